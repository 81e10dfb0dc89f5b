// No infinity or NaN enters the database, whatever path a command takes (setters, appends,
// transformations, entity lists, extended data, xrecords): each is refused and leaves the
// drawing as it was, so that a save never meets one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "db/acdb.h"
#include "db_fixture.h"
#include "sample_drawing.h"

namespace {

using zr::test::DbTest;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// Every real and point of every object's entity list (extended data included) is finite.
::testing::AssertionResult everythingFinite(AcDbDatabase* db) {
  resbuf* apps = acutBuildList(RTSTR, "*", 0);
  for (const AcDbObjectId& id : db->allObjectIds()) {
    ads_name n;
    if (acdbGetAdsName(n, id) != Acad::eOk) continue;
    resbuf* list = acdbEntGetX(n, apps);
    for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
      const RbValueKind k = acutRbValueKind(rb->restype);
      const bool finite = k == RbValueKind::Real   ? std::isfinite(rb->resval.rreal)
                          : k == RbValueKind::Point ? std::isfinite(rb->resval.rpoint[0]) &&
                                                          std::isfinite(rb->resval.rpoint[1]) &&
                                                          std::isfinite(rb->resval.rpoint[2])
                                                    : true;
      if (!finite) {
        acutRelRb(list);
        acutRelRb(apps);
        return ::testing::AssertionFailure() << "group " << rb->restype << " of " << id.handle().value();
      }
    }
    acutRelRb(list);
  }
  acutRelRb(apps);
  return ::testing::AssertionSuccess();
}

class FiniteTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    s = zr::test::buildSampleDrawing(db);
  }
  // Runs `change` on the entity opened for write.
  template <class T>
  Acad::ErrorStatus onEntity(AcDbObjectId id, const std::function<Acad::ErrorStatus(T*)>& change) {
    T* e = nullptr;
    EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    if (e == nullptr) return Acad::eNullObjectPointer;
    const Acad::ErrorStatus es = change(e);
    e->close();
    return es;
  }
  Acad::ErrorStatus append(AcDbEntity* ent) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    const Acad::ErrorStatus es = ms->appendAcDbEntity(ent);
    ms->close();
    if (es == Acad::eOk) ent->close();
    else delete ent;
    return es;
  }
  zr::test::SampleDrawing s;
};

TEST_F(FiniteTest, SettersAppendsAndTransformsRefuseWhatIsNotFinite) {
  const AcGePoint3d inf(kInf, 0, 0), nan(0, kNaN, 0);
  AcGeMatrix3d huge;  // finite, but past any coordinate once applied
  huge.entry[0][0] = huge.entry[1][1] = huge.entry[2][2] = 1e308;
  AcGeMatrix3d notFinite;
  notFinite.entry[0][3] = kNaN;
  struct Case {
    const char* what;
    std::function<Acad::ErrorStatus()> attempt;
  };
  const Case cases[] = {
      {"line start", [&] { return onEntity<AcDbLine>(s.line, [&](AcDbLine* l) { return l->setStartPoint(inf); }); }},
      {"line end", [&] { return onEntity<AcDbLine>(s.line, [&](AcDbLine* l) { return l->setEndPoint(nan); }); }},
      {"circle centre", [&] { return onEntity<AcDbCircle>(s.circle, [&](AcDbCircle* c) { return c->setCenter(inf); }); }},
      {"arc angle", [&] { return onEntity<AcDbArc>(s.arc, [&](AcDbArc* a) { return a->setStartAngle(kNaN); }); }},
      {"point", [&] { return onEntity<AcDbPoint>(s.point, [&](AcDbPoint* p) { return p->setPosition(nan); }); }},
      {"text position", [&] { return onEntity<AcDbText>(s.text, [&](AcDbText* t) { return t->setPosition(inf); }); }},
      {"text rotation", [&] { return onEntity<AcDbText>(s.text, [&](AcDbText* t) { return t->setRotation(kNaN); }); }},
      {"lightweight vertex",
       [&] { return onEntity<AcDbPolyline>(s.lwpolyline, [&](AcDbPolyline* p) { return p->setPointAt(0, AcGePoint2d(kInf, 0)); }); }},
      {"lightweight widths",
       [&] { return onEntity<AcDbPolyline>(s.lwpolyline, [&](AcDbPolyline* p) { return p->setWidthsAt(0, kInf, 0); }); }},
      {"3D face corner", [&] { return onEntity<AcDbFace>(s.face, [&](AcDbFace* f) { return f->setVertexAt(2, nan); }); }},
      {"reference scale",
       [&] { return onEntity<AcDbBlockReference>(s.insert, [&](AcDbBlockReference* r) { return r->setScaleFactors(AcGeVector3d(kInf, 1, 1)); }); }},
      {"linetype scale", [&] { return onEntity<AcDbLine>(s.line, [&](AcDbLine* l) { return l->setLinetypeScale(kInf); }); }},
      {"normal", [&] { return onEntity<AcDbCircle>(s.circle, [&](AcDbCircle* c) { return c->setNormal(AcGeVector3d(0, kNaN, 1)); }); }},
      {"spline control point",
       [&] { return onEntity<AcDbSpline>(s.spline, [&](AcDbSpline* sp) { return sp->setControlPointAt(1, inf); }); }},
      {"transform overflowing", [&] { return onEntity<AcDbLine>(s.line, [&](AcDbLine* l) { return l->transformBy(huge); }); }},
      {"transform of a reference",
       [&] { return onEntity<AcDbBlockReference>(s.insert, [&](AcDbBlockReference* r) { return r->transformBy(huge); }); }},
      {"transform of a polyline",
       [&] { return onEntity<AcDb3dPolyline>(s.polyline3d, [&](AcDb3dPolyline* p) { return p->transformBy(notFinite); }); }},
      {"new line", [&] { return append(new AcDbLine(AcGePoint3d(0, 0, 0), inf)); }},
      {"new polyline from points", [&] {
         AcGePoint3dArray pts;
         pts.append(AcGePoint3d(0, 0, 0));
         pts.append(nan);
         return append(new AcDb3dPolyline(AcDb::k3dSimplePoly, pts));
       }},
      {"xrecord", [&] {
         resbuf* chain = acutBuildList(40, kInf, 0);
         AcDbXrecord* x = nullptr;
         EXPECT_EQ(acdbOpenObject(x, s.xrecord, AcDb::kForWrite), Acad::eOk);
         const Acad::ErrorStatus es = x->setFromRbChain(*chain);
         x->close();
         acutRelRb(chain);
         return es;
       }},
      {"extended data", [&] {
         const double p[3] = {1, kNaN, 0};
         resbuf* x = acutBuildList(1001, zr::test::kSampleApp1, 1010, p, 0);
         const Acad::ErrorStatus es = onEntity<AcDbLine>(s.line, [&](AcDbLine* l) { return l->setXData(x); });
         acutRelRb(x);
         return es;
       }},
      {"header variable", [&] {
         resbuf* v = acutBuildList(40, kNaN, 0);
         const Acad::ErrorStatus es = db->setHeaderVar("$ZRTEST", v);
         acutRelRb(v);
         return es;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.attempt(), Acad::eInvalidInput);
    EXPECT_TRUE(everythingFinite(db));
  }
  // What is finite still goes in.
  EXPECT_EQ(onEntity<AcDbLine>(s.line, [&](AcDbLine* l) { return l->setStartPoint(AcGePoint3d(1e300, 0, 0)); }),
            Acad::eOk);
}

TEST_F(FiniteTest, EntityListsRefuseWhatIsNotFinite) {
  ads_name line;
  ASSERT_EQ(acdbGetAdsName(line, s.line), Acad::eOk);
  const double inf[3] = {kInf, 0, 0};
  const double origin[3] = {0, 0, 0};
  resbuf* mod = acutBuildList(-1, line, 10, inf, 0);
  EXPECT_EQ(acdbEntMod(mod), RTERROR);
  acutRelRb(mod);
  resbuf* make = acutBuildList(RTDXF0, "LINE", 10, origin, 11, inf, 0);
  EXPECT_EQ(acdbEntMake(make), RTERROR);
  acutRelRb(make);
  resbuf* circle = acutBuildList(RTDXF0, "CIRCLE", 10, origin, 40, kNaN, 0);
  EXPECT_EQ(acdbEntMake(circle), RTERROR);
  acutRelRb(circle);
  EXPECT_TRUE(everythingFinite(db));
}

}  // namespace

namespace {

// The drawing's extents hold every entity: a line from -1e308 to 1e308 counts by its ends (its
// direction, end minus start, is no number), and a circle or an arc whose box passes the largest
// double is refused. Expected boxes by hand: centre plus or minus the radius where the curve
// reaches that side.
TEST_F(DbTest, ExtentsHoldEveryEntityOrItIsRefused) {
  constexpr double kPi = 3.14159265358979323846;
  const struct {
    const char* what;
    std::function<AcDbEntity*()> make;
    Acad::ErrorStatus appended;
    AcGePoint3d lo, hi;
  } cases[] = {
      {"line across every number", [] { return new AcDbLine(AcGePoint3d(-1e308, 0, 0), AcGePoint3d(1e308, 0, 0)); },
       Acad::eOk, AcGePoint3d(-1e308, 0, 0), AcGePoint3d(1e308, 0, 0)},
      {"circle reaching past the largest double", [] { return new AcDbCircle(AcGePoint3d(1e308, 0, 0), AcGeVector3d::kZAxis, 1e308); },
       Acad::eInvalidInput, {}, {}},
      {"circle reaching just short of it", [] { return new AcDbCircle(AcGePoint3d(1e308, 0, 0), AcGeVector3d::kZAxis, 7e307); },
       Acad::eOk, AcGePoint3d(3e307, -7e307, 0), AcGePoint3d(1.7e308, 7e307, 0)},
      {"upper half of a circle too large", [] { return new AcDbArc(AcGePoint3d(0, 1e308, 0), 1e308, 0, kPi); },
       Acad::eInvalidInput, {}, {}},
      {"lower half of the same circle", [] { return new AcDbArc(AcGePoint3d(0, 1e308, 0), 1e308, kPi, 2 * kPi); },
       Acad::eOk, AcGePoint3d(-1e308, 0, 0), AcGePoint3d(1e308, 1e308, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase drawing(/*buildDefaultDrawing=*/true, /*noDocument=*/true);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, drawing.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbEntity* ent = c.make();
    const Acad::ErrorStatus es = ms->appendAcDbEntity(ent);
    ms->close();
    EXPECT_EQ(es, c.appended);
    if (es != Acad::eOk) {
      delete ent;
      EXPECT_EQ(drawing.updateExt(), Acad::eInvalidExtents);  // nothing in model space
      continue;
    }
    ent->close();
    ASSERT_EQ(drawing.updateExt(), Acad::eOk);
    for (int k = 0; k < 3; ++k) {  // to 12 digits of the numbers at play (1e308)
      EXPECT_NEAR(drawing.extmin()[k], c.lo[k], 1e296) << k;
      EXPECT_NEAR(drawing.extmax()[k], c.hi[k], 1e296) << k;
    }
  }
}

}  // namespace
