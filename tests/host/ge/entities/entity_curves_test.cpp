// Curve operations through the drawing's entities: every curve kind held in a database, its
// operations called as the plug-ins call them, checked by properties (points on both curves,
// no crossing missed against dense sampling, split pieces end to end with the whole length,
// offsets at their distance).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/acdb.h"
#include "ge/gelinear2d.h"
#include "ge/geplane.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Each test gets a fresh database made the working one; curves added through add stay open for
// read until TearDown closes them, and only then is the database deleted.
class EntityCurves : public ::testing::Test {
 protected:
  void SetUp() override {
    db = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override {
    // Closing every curve opened by add comes before the delete, while the database holding them
    // still exists; tests must not close these pointers themselves.
    for (AcDbCurve* c : open) c->close();
    delete db;
  }
  // Appends to model space and reopens for read; closed at the end of the test.
  AcDbCurve* add(AcDbCurve* curve) {
    AcDbBlockTableRecord* ms = nullptr;
    // Model space is opened for write only long enough to append. It and the new curve are closed
    // at once, so the curve can be reopened by its id for read.
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, curve), Acad::eOk);
    ms->close();
    curve->close();
    AcDbCurve* c = nullptr;
    EXPECT_EQ(acdbOpenObject(c, id, AcDb::kForRead), Acad::eOk);
    // Recorded so that TearDown closes it.
    open.push_back(c);
    return c;
  }

  // One of each kind, around survey coordinates, crossing a common area.
  std::vector<std::pair<std::string, AcDbCurve*>> allKinds() {
    // Every shape sits around (1e6, 2e6), so the operations are exercised with large survey
    // coordinates.
    const AcGeVector3d o(1e6, 2e6, 0);
    auto lw = new AcDbPolyline();
    lw->addVertexAt(0, AcGePoint2d(1e6 - 20, 2e6 - 5));
    // A vertex's bulge shapes the side that starts at it: the side from vertex 1 to 2 bulges one
    // way (0.4), the side from 2 to 3 the other way (-0.7).
    lw->addVertexAt(1, AcGePoint2d(1e6 - 5, 2e6 - 5), 0.4);
    lw->addVertexAt(2, AcGePoint2d(1e6 + 8, 2e6 + 2), -0.7);
    lw->addVertexAt(3, AcGePoint2d(1e6 + 20, 2e6 + 4));
    AcGePoint3dArray p2{AcGePoint3d(-18, 9, 0) + o, AcGePoint3d(-2, -12, 0) + o, AcGePoint3d(15, 10, 0) + o};
    AcGePoint3dArray p3{AcGePoint3d(-15, -15, 0) + o, AcGePoint3d(0, 14, 0) + o, AcGePoint3d(16, -10, 0) + o};
    AcGePoint3dArray ctrl{AcGePoint3d(-20, 0, 0) + o, AcGePoint3d(-10, 20, 0) + o, AcGePoint3d(0, -20, 0) + o,
                          AcGePoint3d(10, 20, 0) + o, AcGePoint3d(20, 0, 0) + o};
    // Degree 3 with five control points needs 5 + 3 + 1 = 9 knots. These are clamped at 0 and 2
    // with one inner knot at 1, so the spline's parameter runs from 0 to 2.
    AcGeDoubleArray knots{0, 0, 0, 0, 1, 2, 2, 2, 2};
    return {
        {"line", add(new AcDbLine(AcGePoint3d(-20, -20, 0) + o, AcGePoint3d(20, 18, 0) + o))},
        {"arc", add(new AcDbArc(AcGePoint3d(2, 1, 0) + o, 11.0, 0.3, 4.0))},
        {"circle", add(new AcDbCircle(AcGePoint3d(-3, 2, 0) + o, AcGeVector3d::kZAxis, 8.0))},
        {"lwpolyline", add(lw)},
        {"2d polyline", add(new AcDb2dPolyline(AcDb::k2dSimplePoly, p2))},
        {"3d polyline", add(new AcDb3dPolyline(AcDb::k3dSimplePoly, p3))},
        {"spline", add(new AcDbSpline(3, false, false, false, ctrl, knots, AcGeDoubleArray()))},
    };
  }

  AcDbDatabase* db = nullptr;
  std::vector<AcDbCurve*> open;
};

// Samples n + 1 evenly spaced parameters from start to end, so n = 300 steps by (e - s) / 300. A
// point whose evaluation fails is dropped, so fewer than n + 1 points can come back.
std::vector<AcGePoint3d> dense(const AcDbCurve* c, int n) {
  double s = 0, e = 0;
  c->getStartParam(s);
  c->getEndParam(e);
  std::vector<AcGePoint3d> pts;
  for (int i = 0; i <= n; ++i) {
    AcGePoint3d p;
    if (c->getPointAtParam(s + (e - s) * i / n, p) == Acad::eOk) pts.push_back(p);
  }
  return pts;
}

double gap(const AcDbCurve* c, const AcGePoint3d& p) {
  AcGePoint3d q;
  // A failed lookup gives 1e300, so any EXPECT_LT on the gap fails instead of passing.
  if (c->getClosestPointTo(p, q) != Acad::eOk) return 1e300;
  return q.distanceTo(p);
}

TEST_F(EntityCurves, IntersectionsOfEveryPairLieOnBothAndMissNothing) {
  auto kinds = allKinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    for (size_t j = i + 1; j < kinds.size(); ++j) {
      SCOPED_TRACE(kinds[i].first + " x " + kinds[j].first);
      const AcDbCurve* a = kinds[i].second;
      const AcDbCurve* b = kinds[j].second;
      AcGePoint3dArray pts;
      ASSERT_EQ(a->intersectWith(b, AcDb::kOnBothOperands, pts), Acad::eOk);
      for (const auto& p : pts) {
        EXPECT_LT(gap(a, p), 1e-6);
        EXPECT_LT(gap(b, p), 1e-6);
      }
      // Consecutive samples form 2D chords, and z is dropped since every curve lies at z = 0.
      // Wherever a chord of one curve crosses a chord of the other, a found point must lie within
      // 0.1, which allows for chords straying from the true curves.
      std::vector<AcGePoint3d> sa = dense(a, 300), sb = dense(b, 300);
      for (size_t u = 0; u + 1 < sa.size(); ++u) {
        AcGeLineSeg2d s1(sa[u].convert2d(), sa[u + 1].convert2d());
        for (size_t v = 0; v + 1 < sb.size(); ++v) {
          AcGePoint2d x;
          if (!s1.intersectWith(AcGeLineSeg2d(sb[v].convert2d(), sb[v + 1].convert2d()), x, AcGeTol(0, 1e-12))) continue;
          double best = 1e300;
          for (const auto& p : pts) best = std::min(best, p.convert2d().distanceTo(x));
          EXPECT_LT(best, 0.1) << "crossing near " << x.x - 1e6 << "," << x.y - 2e6 << " missed";
        }
      }
    }
  }
}

TEST_F(EntityCurves, SplitPiecesMeetEndToEndWithTheWholeLength) {
  for (auto& [name, c] : allKinds()) {
    SCOPED_TRACE(name);
    double s = 0, e = 0, whole = 0;
    ASSERT_EQ(c->getStartParam(s), Acad::eOk);
    ASSERT_EQ(c->getEndParam(e), Acad::eOk);
    // The whole length is the distance along the curve at its end parameter.
    ASSERT_EQ(c->getDistAtParam(e, whole), Acad::eOk);
    AcGePoint3d p1, p2;
    ASSERT_EQ(c->getPointAtParam(s + 0.3 * (e - s), p1), Acad::eOk);
    ASSERT_EQ(c->getPointAtParam(s + 0.8 * (e - s), p2), Acad::eOk);
    AcDbVoidPtrArray pieces;
    // The points are given against the order of their parameters (0.8 before 0.3), so the split
    // must not depend on the order of its input.
    ASSERT_EQ(c->getSplitCurves(AcGePoint3dArray{p2, p1}, pieces), Acad::eOk);
    // A closed circle cut at two points gives two arcs; each open kind gives three pieces.
    ASSERT_EQ(pieces.length(), name == "circle" ? 2 : 3);
    double total = 0;
    AcGePoint3d prevEnd;
    for (int k = 0; k < pieces.length(); ++k) {
      // Pieces come back as new objects; unique_ptr deletes each one at the end of its iteration.
      std::unique_ptr<AcDbCurve> piece(static_cast<AcDbCurve*>(pieces[k]));
      double ps = 0, pe = 0, len = 0;
      ASSERT_EQ(piece->getStartParam(ps), Acad::eOk);
      ASSERT_EQ(piece->getEndParam(pe), Acad::eOk);
      ASSERT_EQ(piece->getDistAtParam(pe, len), Acad::eOk);
      total += len;
      AcGePoint3d a, b;
      piece->getStartPoint(a);
      piece->getEndPoint(b);
      if (k > 0) {
        EXPECT_LT(a.distanceTo(prevEnd), 1e-6) << "piece " << k;
      }
      // Each later piece must start within 1e-6 of where the previous piece ended.
      prevEnd = b;
    }
    // The tolerance is relative: 1e-6 of the whole length.
    EXPECT_NEAR(total, whole, 1e-6 * whole);
  }
}

TEST_F(EntityCurves, LightweightPolylineWithArcsSplitAtTwoPointsAndOffsetBothWays) {
  auto lw = new AcDbPolyline();
  lw->addVertexAt(0, AcGePoint2d(1e6, 2e6));
  // A bulge is the tangent of a quarter of the included angle, so tan(pi/8) makes this side a
  // quarter circle (pi/2) of radius 10 to (20, 10).
  lw->addVertexAt(1, AcGePoint2d(1e6 + 10, 2e6), std::tan(kPi / 8));
  // A bulge of -1 makes a clockwise half circle from (20, 10) to (20, 30).
  lw->addVertexAt(2, AcGePoint2d(1e6 + 20, 2e6 + 10), -1.0);
  lw->addVertexAt(3, AcGePoint2d(1e6 + 20, 2e6 + 30));
  AcDbCurve* pl = add(lw);
  AcGePoint3d a, b;
  ASSERT_EQ(pl->getPointAtParam(0.5, a), Acad::eOk);
  ASSERT_EQ(pl->getPointAtParam(2.25, b), Acad::eOk);
  AcDbVoidPtrArray pieces;
  // Parameter 0.5 lies on the straight side and 2.25 on the half circle, so the cut gives three
  // pieces.
  ASSERT_EQ(pl->getSplitCurves(AcGePoint3dArray{a, b}, pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 3);
  for (int k = 0; k < pieces.length(); ++k) {
    std::unique_ptr<AcDbCurve> piece(static_cast<AcDbCurve*>(pieces[k]));
    EXPECT_TRUE(piece->isKindOf(AcDbPolyline::desc())) << k;
    // Every point of a piece is a point of the polyline.
    double s = 0, e = 0;
    piece->getStartParam(s);
    piece->getEndParam(e);
    for (int i = 0; i <= 20; ++i) {
      AcGePoint3d q;
      ASSERT_EQ(piece->getPointAtParam(s + (e - s) * i / 20, q), Acad::eOk);
      EXPECT_LT(gap(pl, q), 1e-6) << "piece " << k << " at " << i;
    }
  }
  for (double d : {2.0, -2.0}) {
    SCOPED_TRACE(d);
    AcDbVoidPtrArray offs;
    ASSERT_EQ(pl->getOffsetCurves(d, offs), Acad::eOk);
    ASSERT_EQ(offs.length(), 1);
    // cast gives null when the offset is not a lightweight polyline, which the next check catches.
    std::unique_ptr<AcDbPolyline> off(AcDbPolyline::cast(static_cast<AcDbObject*>(offs[0])));
    ASSERT_NE(off, nullptr);
    // Four vertices means no side vanished and no side was added at distance 2.
    EXPECT_EQ(off->numVerts(), 4u);
    // Right of travel for a positive distance: the first side runs along +x.
    AcGePoint3d start;
    off->getStartPoint(start);
    // A positive distance goes to the right of travel; the first side runs along +x, so the offset
    // lies at y = -d.
    EXPECT_NEAR(start.y - 2e6, -d, 1e-9);
    for (double t = 0.2; t < 3.0; t += 0.1) {
      // Parameters within 0.15 of a vertex are skipped, for example 0.9, 1.0 and 1.1.
      if (std::fabs(t - std::round(t)) < 0.15) continue;  // mitred corners lie farther
      AcGePoint3d q;
      ASSERT_EQ(off->getPointAtParam(t, q), Acad::eOk);
      EXPECT_NEAR(gap(pl, q), std::fabs(d), 1e-6) << t;
    }
  }
}

}  // namespace
