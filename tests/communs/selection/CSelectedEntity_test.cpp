// Picked entities, polylines and lines read through the running host's editor and entity lists.
#include "CSelectedEntity.h"

#include <gtest/gtest.h>

#include <string>

#include "db/acdb.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "../base/test_support.h"

namespace {

// Builds "#" plus the handle's ASCII form; the tests answer a prompt with it to pick that exact
// entity, and the 20-byte buffer holds the handle's characters and terminator.
std::string handleOf(AcDbObjectId id) {
  char buf[20];
  id.handle().getIntoAsciiBuffer(buf, sizeof buf);
  return std::string("#") + buf;
}

// Uses EXPECT rather than ASSERT because gtest's ASSERT only works in void functions; on failure
// the error is recorded and the default (null) id is returned.
AcDbObjectId ajouter(AcDbEntity* e) {
  AcDbObjectId id;
  EXPECT_EQ(addToModelSpaceGetId(e, &id), Acad::eOk);
  return id;
}

// A 10 by 5 rectangle from the origin; only the segment from vertex 1 (10,0) to vertex 2 (10,5)
// carries a bulge (0.5), so the vertex and inside checks also run on a shape with an arc.
AcDbObjectId rectangleLeger(bool ferme) {
  auto* p = new AcDbPolyline;
  const double pts[4][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
  for (unsigned i = 0; i < 4; ++i) p->addVertexAt(i, AcGePoint2d(pts[i][0], pts[i][1]), i == 1 ? 0.5 : 0.0);
  p->setClosed(ferme);
  return ajouter(p);
}

class Selection : public ::testing::Test {
 protected:
  // Each test gets a fresh drawing, so entities from one test never reach another's picks.
  void SetUp() override { ASSERT_NE(host.newDrawing(), nullptr); }
  zr::test::HostSession host;
};

TEST_F(Selection, FindCodeWalksForwardAndRestartsFromTheHead) {
  const AcDbObjectId id = ajouter(new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0)));
  ads_name n;
  ASSERT_EQ(acdbGetAdsName(n, id), Acad::eOk);
  CSelectedEntity e;
  e.setEname(n);
  ASSERT_EQ(e.entGet(), 1);
  // Looked up twice in a row, code 10 gives the same node. After the failed search for 1234 it is
  // found again, so a search that fails does not leave later searches stuck at the list's end.
  resbuf* dix = e.findCode(10);
  ASSERT_NE(dix, nullptr);
  EXPECT_EQ(e.findCode(10), dix);
  ASSERT_NE(e.findCode(11), nullptr);
  // Group 11 is the line's end point, (3,4,0), so its x is 3.
  EXPECT_EQ(e.findCode(11)->resval.rpoint[0], 3);
  EXPECT_EQ(e.findCode(1234), nullptr);
  EXPECT_EQ(e.findCode(10), dix);
  EXPECT_NE(e.dernierNoeud(), nullptr);
}

TEST_F(Selection, LightweightRectangleByHandle) {
  const AcDbObjectId id = rectangleLeger(true);
  host.answer(handleOf(id));
  CSelectedPolyline p;
  ASSERT_EQ(p.selectPolyline("\nPolyligne : "), 1);
  EXPECT_EQ(p.lightweight, 1);
  EXPECT_EQ(p.closed, 1);
  ASSERT_EQ(p.vertexCount(), 4);
  const double dedans[2] = {5, 2}, dehors[2] = {15, 2};
  EXPECT_EQ(p.isPointInside(dedans), 1);
  EXPECT_EQ(p.isPointInside(dehors), 0);
  AcGePoint3d v;
  // Index 4 is one past the last of the 4 vertices, so it is refused with 0.
  EXPECT_EQ(p.getVertex(4, v), 0);
  ads_name nom;
  EXPECT_EQ(p.getVertexEname(0, nom), 0);  // lightweight vertices have no entity
}

TEST_F(Selection, PickByPointAndOldStylePolylinesSkipSplineFrame) {
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(10, 0, 0));
  pts.append(AcGePoint3d(5, 1, 0));
  pts.append(AcGePoint3d(0, 0, 0));
  auto* p2d = new AcDb2dPolyline(AcDb::k2dSimplePoly, pts);
  const AcDbObjectId id2d = ajouter(p2d);
  {
    // A spline frame control point added at the end must not count as a vertex.
    AcDbObjectPointer<AcDb2dPolyline> pl(id2d, AcDb::kForWrite);
    ASSERT_EQ(pl.openStatus(), Acad::eOk);
    auto* cadre = new AcDb2dVertex(AcGePoint3d(50, 50, 0));
    cadre->setFlags(16);
    ASSERT_EQ(pl->appendVertex(cadre), Acad::eOk);
    cadre->close();
  }
  // "5,1" is the polyline's middle vertex, so this picks by point rather than by handle.
  host.answer("5,1");
  CSelectedPolyline p;
  ASSERT_EQ(p.selectPolyline("\nPolyligne : "), 1);
  EXPECT_EQ(p.lightweight, 0);
  ASSERT_EQ(p.vertexCount(), 3);
  ads_name nom;
  // Old-style vertices are entities of their own, unlike the lightweight ones above, so an entity
  // name comes back.
  EXPECT_EQ(p.getVertexEname(0, nom), 1);
  // The x values run 10, 5, 0. orientByX reverses them to 0, 5, 10.
  EXPECT_EQ(p.isXIncreasing(), 0);
  p.orientByX();
  AcGePoint3d v;
  p.getVertex(0, v);
  EXPECT_EQ(v.x, 0);
  p.getVertex(2, v);
  EXPECT_EQ(v.x, 10);
  EXPECT_EQ(p.isXIncreasing(), 1);

  auto* p3d = new AcDb3dPolyline;
  const AcDbObjectId id3d = ajouter(p3d);
  {
    AcDbObjectPointer<AcDb3dPolyline> pl(id3d, AcDb::kForWrite);
    ASSERT_EQ(pl.openStatus(), Acad::eOk);
    for (int i = 0; i < 3; ++i) {
      // The vertices sit at z = 0, 1, 2, so the third vertex read back must keep z 2 rather than
      // flatten to the plane.
      auto* s = new AcDb3dPolylineVertex(AcGePoint3d(100 + i, 0, i));
      ASSERT_EQ(pl->appendVertex(s), Acad::eOk);
      s->close();
    }
  }
  host.answer(handleOf(id3d));
  CSelectedPolyline q;
  ASSERT_EQ(q.selectPolyline("\nPolyligne : "), 1);
  ASSERT_EQ(q.vertexCount(), 3);
  q.getVertex(2, v);
  EXPECT_EQ(v.z, 2);
}

TEST_F(Selection, OrientByXMovesBulgesWithTheirSegments) {
  auto* p = new AcDbPolyline;
  p->addVertexAt(0, AcGePoint2d(10, 0), 0.5);
  p->addVertexAt(1, AcGePoint2d(5, 0), 0.0);
  p->addVertexAt(2, AcGePoint2d(0, 0), 0.0);
  const AcDbObjectId id = ajouter(p);
  ads_name n;
  acdbGetAdsName(n, id);
  CSelectedPolyline pl;
  ASSERT_EQ(pl.open(n), 1);
  pl.orientByX();
  // Seeded with 9 so that a getBulge that wrote nothing would show up as a failure rather than a
  // lucky 0.
  double b0 = 9, b1 = 9;
  pl.getBulge(0, b0);
  pl.getBulge(1, b1);
  EXPECT_EQ(b0, 0.0);
  EXPECT_EQ(b1, -0.5);  // the arc 10 -> 5 is now the second segment, run from 5 to 10
}

// Every pair of consecutive vertices counts, the last one included: x 0, 1, 2, 1.5 steps back at
// its end and is refused, deliberately, where a check of all pairs but the last would take it.
TEST_F(Selection, XIncreasingComparesEveryPair) {
  struct Cas {
    std::vector<double> xs;
    int attendu;
  };
  const Cas cas[] = {{{0, 1, 2, 1.5}, 0},  // the last vertex steps back: refused
                     {{0, 2, 1, 3}, 0},
                     {{0, 1.0000005, 1, 2}, 1},  // a step back under 1e-6
                     {{0, 1, 2, 1.9999995}, 1},  // the same at the end
                     {{0, 1, 2}, 1}};
  // A fresh polyline for each case; y is just the vertex index, so only x decides the result.
  for (const auto& c : cas) {
    auto* p = new AcDbPolyline;
    for (unsigned i = 0; i < c.xs.size(); ++i) p->addVertexAt(i, AcGePoint2d(c.xs[i], i));
    ads_name n;
    acdbGetAdsName(n, ajouter(p));
    CSelectedPolyline pl;
    ASSERT_EQ(pl.open(n), 1);
    EXPECT_EQ(pl.isXIncreasing(), c.attendu);
  }
}

// A polyline object that never held vertices frees nothing: no false freeing error is logged.
TEST_F(Selection, NonPolylineLogsNoFreeingError) {
  // The scratch directory receives MESSAGES.MSG; an empty file after both objects are destroyed
  // means neither one logged anything.
  ScratchDir dir;
  ads_name n;
  ASSERT_EQ(acdbGetAdsName(n, ajouter(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)))), Acad::eOk);
  {
    CSelectedPolyline pl;
    // A line is not a polyline, so open fails with 0 and no vertices are ever held.
    EXPECT_EQ(pl.open(n), 0);
  }
  { CSelectedPolyline unused; }
  EXPECT_EQ(dir.read("MESSAGES.MSG"), "");
}

TEST_F(Selection, LinePickRefusesOtherKinds) {
  const AcDbObjectId ligne = ajouter(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 4, 1)));
  const AcDbObjectId cercle = ajouter(new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d(0, 0, 1), 2));
  CSelectedLine l;
  host.answer(handleOf(cercle));
  // The circle's handle names an entity that is not a line, so the pick is refused with 0.
  EXPECT_EQ(l.pick("\nLigne : "), 0);
  host.answer("2,2");
  // (2,2) lies on the line from (0,0,0) to (4,4,1). end[2] is the end point's z, 1.
  ASSERT_EQ(l.pick("\nLigne : "), 1);
  EXPECT_EQ(l.end[2], 1);
  (void)ligne;
  // A cancelled prompt makes pick return 0 as well.
  host.answer("*cancel*");
  EXPECT_EQ(l.pick("\nLigne : "), 0);
}

}  // namespace
