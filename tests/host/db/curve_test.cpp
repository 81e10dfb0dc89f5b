// Curve operations: parameters, distances, nearest points, splitting, offsets, areas and
// intersections on lines, arcs, circles, polylines and splines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "db/acdb.h"
#include "ge/gearc2d.h"
#include "ge/geplane.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

bool isPlanNormal(const AcGeVector3d& n) { return n.x == 0.0 && n.y == 0.0 && n.z == 1.0; }

// A closed square 10 x 10, counter-clockwise, with the top side a half circle bulging out.
std::unique_ptr<AcDbPolyline> squareWithArc() {
  auto pl = std::make_unique<AcDbPolyline>();
  pl->addVertexAt(0, AcGePoint2d(0, 0));
  pl->addVertexAt(1, AcGePoint2d(10, 0));
  pl->addVertexAt(2, AcGePoint2d(10, 10), 1.0);  // half circle from (10,10) to (0,10) about (5,10)
  pl->addVertexAt(3, AcGePoint2d(0, 10));
  pl->setClosed(true);
  return pl;
}

struct CurveCase {
  const char* what;
  std::function<AcDbCurve*()> make;
  double startParam, endParam, length;
};

// Expected values by hand: a line of length 5; an arc of radius 2 from 350 to 10 degrees;
// a circle of radius 3; the square with its half circle: 3 sides of 10 and 5 pi.
const CurveCase kCurves[] = {
    {"line", [] { return new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(4, 5, 0)); }, 0.0, 5.0, 5.0},
    {"arc", [] { return new AcDbArc(AcGePoint3d(0, 0, 0), 2.0, 350 * kPi / 180, 10 * kPi / 180); },
     350 * kPi / 180, 370 * kPi / 180, 2.0 * 20 * kPi / 180},
    {"circle", [] { return new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 0, 1), 3.0); }, 0.0, 2 * kPi,
     6 * kPi},
    {"polyline", [] { return squareWithArc().release(); }, 0.0, 4.0, 30 + 5 * kPi},
};

TEST(Curves, ParametersPointsAndDistancesAgree) {
  for (const CurveCase& c : kCurves) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<AcDbCurve> curve(c.make());
    double s, e, len;
    ASSERT_EQ(curve->getStartParam(s), Acad::eOk);
    ASSERT_EQ(curve->getEndParam(e), Acad::eOk);
    EXPECT_NEAR(s, c.startParam, 1e-12);
    EXPECT_NEAR(e, c.endParam, 1e-12);
    ASSERT_EQ(curve->getDistAtParam(e, len), Acad::eOk);
    EXPECT_NEAR(len, c.length, 1e-9);
    // Point at parameter and back, distance at parameter and back, at several places.
    for (double f : {0.0, 0.13, 0.5, 0.77, 1.0}) {
      const double p = s + f * (e - s);
      AcGePoint3d pt;
      ASSERT_EQ(curve->getPointAtParam(p, pt), Acad::eOk);
      double back = 0, dist = 0, p2 = 0;
      ASSERT_EQ(curve->getParamAtPoint(pt, back), Acad::eOk);
      // A closed curve's end is its start.
      if (!(curve->isClosed() && f == 1.0)) {
        EXPECT_NEAR(back, p, 1e-9) << f;
      }
      ASSERT_EQ(curve->getDistAtParam(p, dist), Acad::eOk);
      ASSERT_EQ(curve->getParamAtDist(dist, p2), Acad::eOk);
      EXPECT_NEAR(p2, p, 1e-9) << f;
    }
    AcGePoint3d pt;
    EXPECT_EQ(curve->getPointAtParam(e + 0.1 * (e - s), pt), Acad::eInvalidInput);
    EXPECT_EQ(curve->getParamAtPoint(AcGePoint3d(100, 100, 100), s), Acad::eInvalidInput);
  }
}

// The entities' own conventions at the edges: angles from the normal's arbitrary-axis x axis,
// points within 1e-6 of the curve's size count as on it, parameters a hair beyond an end are
// the end, distances along unbounded lines, and a one-vertex polyline as a point.
TEST(Curves, EntityConventionsAtTheEdges) {
  const AcGeVector3d east(1, 0, 0);  // axes: x along world y, y along world z
  AcDbArc arc(AcGePoint3d(0, 0, 0), east, 2.0, 0.0, kPi / 2);
  AcGePoint3d p;
  ASSERT_EQ(arc.getPointAtParam(kPi / 4, p), Acad::eOk);
  EXPECT_LT(p.distanceTo(AcGePoint3d(0, std::sqrt(2.0), std::sqrt(2.0))), 1e-12);
  AcDbCircle circle(AcGePoint3d(0, 0, 0), east, 2.0);
  ASSERT_EQ(circle.getPointAtParam(0.0, p), Acad::eOk);
  EXPECT_LT(p.distanceTo(AcGePoint3d(0, 2, 0)), 1e-12);

  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
  double param = 0;
  EXPECT_EQ(line.getParamAtPoint(AcGePoint3d(1.5, 2.0, 1e-6), param), Acad::eOk);
  EXPECT_NEAR(param, 2.5, 1e-9);
  EXPECT_EQ(line.getParamAtPoint(AcGePoint3d(1.5, 2.0, 1e-4), param), Acad::eInvalidInput);
  ASSERT_EQ(line.getPointAtParam(5.0 + 1e-10, p), Acad::eOk);
  EXPECT_LT(p.distanceTo(AcGePoint3d(3, 4, 0)), 1e-12);

  AcDbXline xline;
  xline.setBasePoint(AcGePoint3d(1, 1, 0));
  xline.setUnitDir(AcGeVector3d(0, 1, 0));
  AcDbRay ray;
  ray.setBasePoint(AcGePoint3d(1, 1, 0));
  double lo = 0, hi = 0, dist = 0;
  ASSERT_EQ(xline.getStartParam(lo), Acad::eOk);
  ASSERT_EQ(xline.getEndParam(hi), Acad::eOk);
  EXPECT_EQ(lo, -1e300);
  EXPECT_EQ(hi, 1e300);
  EXPECT_EQ(xline.getStartPoint(p), Acad::eNotApplicable);
  ASSERT_EQ(xline.getDistAtParam(-3.0, dist), Acad::eOk);
  EXPECT_EQ(dist, 3.0);
  ASSERT_EQ(xline.getParamAtDist(-3.0, param), Acad::eOk);
  EXPECT_EQ(param, -3.0);
  ASSERT_EQ(ray.getStartPoint(p), Acad::eOk);
  EXPECT_EQ(ray.getEndPoint(p), Acad::eNotApplicable);
  EXPECT_EQ(ray.getParamAtDist(-1.0, param), Acad::eInvalidInput);
  EXPECT_EQ(ray.getPointAtParam(-1.0, p), Acad::eInvalidInput);
  AcDbExtents box;
  EXPECT_EQ(xline.getGeomExtents(box), Acad::eInvalidExtents);

  AcDbPolyline dot;
  dot.addVertexAt(0, AcGePoint2d(2, 3));
  AcGeVector3d d;
  ASSERT_EQ(dot.getFirstDeriv(0.0, d), Acad::eOk);
  EXPECT_TRUE(d.isZeroLength());
  ASSERT_EQ(dot.getParamAtPoint(AcGePoint3d(2, 3, 0), param), Acad::eOk);
  EXPECT_EQ(param, 0.0);
  AcDbPolyline empty;
  EXPECT_EQ(empty.getStartParam(lo), Acad::eNotImplementedYet);
}

TEST(Curves, PolylineExtentsReachTheArcsAndTheElevation) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<AcDbPolyline>()> make;
    AcGePoint3d lo, hi;
  };
  const Case cases[] = {
      {"straight sides at an elevation",
       [] {
         auto pl = std::make_unique<AcDbPolyline>();
         pl->addVertexAt(0, AcGePoint2d(0, 0));
         pl->addVertexAt(1, AcGePoint2d(10, -2));
         pl->addVertexAt(2, AcGePoint2d(3, 7));
         pl->setElevation(5.0);
         return pl;
       },
       {0, -2, 5}, {10, 7, 5}},
      {"a half circle beyond the vertices", [] { return squareWithArc(); }, {0, 0, 0}, {10, 15, 0}},
      {"straight sides in a tilted plane",
       [] {
         auto pl = std::make_unique<AcDbPolyline>();
         pl->addVertexAt(0, AcGePoint2d(0, 0));
         pl->addVertexAt(1, AcGePoint2d(4, 0));
         pl->setNormal(AcGeVector3d(1, 0, 0));  // the plane's x axis is the world's y
         return pl;
       },
       {0, 0, 0}, {0, 4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbExtents e;
    ASSERT_EQ(c.make()->getGeomExtents(e), Acad::eOk);
    EXPECT_TRUE(e.minPoint().isEqualTo(c.lo, AcGeTol(1e-9, 1e-9))) << e.minPoint().x << " " << e.minPoint().y;
    EXPECT_TRUE(e.maxPoint().isEqualTo(c.hi, AcGeTol(1e-9, 1e-9))) << e.maxPoint().x << " " << e.maxPoint().y;
  }
}

TEST(Curves, PolylineSegmentsAndDerivatives) {
  std::unique_ptr<AcDbPolyline> pl = squareWithArc();
  EXPECT_EQ(pl->segType(0), AcDbPolyline::kLine);
  EXPECT_EQ(pl->segType(2), AcDbPolyline::kArc);
  EXPECT_EQ(pl->segType(4), AcDbPolyline::kEmpty);
  AcGeCircArc2d arc;
  ASSERT_EQ(pl->getArcSegAt(2, arc), Acad::eOk);
  EXPECT_NEAR(arc.center().x, 5.0, 1e-12);
  EXPECT_NEAR(arc.center().y, 10.0, 1e-12);
  EXPECT_NEAR(arc.radius(), 5.0, 1e-12);
  AcGePoint3d top;
  ASSERT_EQ(pl->getPointAtParam(2.5, top), Acad::eOk);  // the middle of the half circle
  EXPECT_NEAR(top.x, 5.0, 1e-9);
  EXPECT_NEAR(top.y, 15.0, 1e-9);
  AcGeVector3d d;
  ASSERT_EQ(pl->getFirstDeriv(0.5, d), Acad::eOk);
  EXPECT_NEAR(d.x, 10.0, 1e-9);  // one parameter unit runs a whole 10-unit side
  double area;
  ASSERT_EQ(pl->getArea(area), Acad::eOk);
  EXPECT_NEAR(area, 100 + 12.5 * kPi, 1e-9);
  AcDbPolyline single;
  single.addVertexAt(0, AcGePoint2d(1, 1));
  EXPECT_EQ(single.segType(0), AcDbPolyline::kPoint);
}

// Plain vertices are held without bulge or widths: the first vertex that has some, inserted or
// set anywhere, must leave every other vertex its own.
TEST(Curves, PolylineVerticesKeepTheirBulgesAndWidthsWhereverChanged) {
  AcDbPolyline pl;
  for (unsigned i = 0; i < 4; ++i) pl.addVertexAt(i, AcGePoint2d(i, 0));
  ASSERT_EQ(pl.addVertexAt(2, AcGePoint2d(1.5, 1), 0.5), Acad::eOk);  // 0 1 (1.5) 2 3
  ASSERT_EQ(pl.setWidthsAt(4, 2.0, 3.0), Acad::eOk);
  ASSERT_EQ(pl.addVertexAt(0, AcGePoint2d(-1, 0)), Acad::eOk);  // -1 0 1 (1.5) 2 3
  ASSERT_EQ(pl.removeVertexAt(2), Acad::eOk);                  // -1 0 (1.5) 2 3
  ASSERT_EQ(pl.setBulgeAt(1, -0.25), Acad::eOk);
  const struct {
    double x, y, bulge, debut, fin;
  } attendus[] = {{-1, 0, 0, 0, 0}, {0, 0, -0.25, 0, 0}, {1.5, 1, 0.5, 0, 0}, {2, 0, 0, 0, 0}, {3, 0, 0, 2, 3}};
  ASSERT_EQ(pl.numVerts(), 5u);
  for (unsigned i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    AcGePoint2d p;
    double bulge = -1, debut = -1, fin = -1;
    ASSERT_EQ(pl.getPointAt(i, p), Acad::eOk);
    ASSERT_EQ(pl.getBulgeAt(i, bulge), Acad::eOk);
    ASSERT_EQ(pl.getWidthsAt(i, debut, fin), Acad::eOk);
    EXPECT_EQ(p, AcGePoint2d(attendus[i].x, attendus[i].y));
    EXPECT_EQ(bulge, attendus[i].bulge);
    EXPECT_EQ(debut, attendus[i].debut);
    EXPECT_EQ(fin, attendus[i].fin);
  }
  EXPECT_FALSE(pl.isOnlyLines());
  double largeur;
  EXPECT_EQ(pl.getConstantWidth(largeur), Acad::eNotApplicable);
}

TEST(Curves, ClosestPointsSeenAlongADirection) {
  // A 3D line seen from above: the foot of (5, 5, 100) along z.
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 10));
  AcGePoint3d foot;
  ASSERT_EQ(line.getClosestPointTo(AcGePoint3d(5, 5, 100), AcGeVector3d(0, 0, 1), foot), Acad::eOk);
  EXPECT_NEAR(foot.x, 5.0, 1e-9);
  EXPECT_NEAR(foot.z, 5.0, 1e-9);
  // Beyond the end: clamped unless extended.
  ASSERT_EQ(line.getClosestPointTo(AcGePoint3d(20, 0, 0), AcGeVector3d(0, 0, 1), foot), Acad::eOk);
  EXPECT_NEAR(foot.x, 10.0, 1e-9);
  ASSERT_EQ(line.getClosestPointTo(AcGePoint3d(20, 0, 0), AcGeVector3d(0, 0, 1), foot, /*extend=*/true), Acad::eOk);
  EXPECT_NEAR(foot.x, 20.0, 1e-9);
  EXPECT_NEAR(foot.z, 20.0, 1e-9);
  // On a polyline's arc.
  std::unique_ptr<AcDbPolyline> pl = squareWithArc();
  ASSERT_EQ(pl->getClosestPointTo(AcGePoint3d(5, 30, 0), foot), Acad::eOk);
  EXPECT_NEAR(foot.y, 15.0, 1e-9);
  EXPECT_EQ(line.getClosestPointTo(AcGePoint3d(), AcGeVector3d(0, 0, 0), foot), Acad::eInvalidInput);
}

TEST(Curves, SplitAtParametersAndPoints) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  AcDbVoidPtrArray pieces;
  AcGeDoubleArray params;
  params.append(7.0);
  params.append(3.0);
  params.append(3.0);   // repeated: ignored
  params.append(42.0);  // outside: ignored
  ASSERT_EQ(line.getSplitCurves(params, pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 3);
  double total = 0;
  for (void* p : pieces) {
    std::unique_ptr<AcDbCurve> c(static_cast<AcDbCurve*>(p));
    double e, len;
    c->getEndParam(e);
    c->getDistAtParam(e, len);
    total += len;
  }
  EXPECT_NEAR(total, 10.0, 1e-12);

  // A circle cut at two points gives two arcs making the whole turn.
  AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1.0);
  AcGePoint3dArray at;
  at.append(AcGePoint3d(0, 1, 0));
  at.append(AcGePoint3d(0, -1, 0));
  AcDbVoidPtrArray arcs;
  ASSERT_EQ(circle.getSplitCurves(at, arcs), Acad::eOk);
  ASSERT_EQ(arcs.length(), 2);
  double sweep = 0;
  for (void* p : arcs) {
    std::unique_ptr<AcDbArc> a(AcDbArc::cast(static_cast<AcDbCurve*>(p)));
    ASSERT_NE(a, nullptr);
    sweep += a->sweep();
  }
  EXPECT_NEAR(sweep, 2 * kPi, 1e-12);

  // A polyline cut inside its arc keeps the arc's shape on both sides.
  std::unique_ptr<AcDbPolyline> pl = squareWithArc();
  AcGeDoubleArray mid;
  mid.append(2.5);
  AcDbVoidPtrArray halves;
  ASSERT_EQ(pl->getSplitCurves(mid, halves), Acad::eOk);
  ASSERT_EQ(halves.length(), 1);  // a closed curve cut once opens at the cut
  std::unique_ptr<AcDbPolyline> open(AcDbPolyline::cast(static_cast<AcDbCurve*>(halves[0])));
  ASSERT_NE(open, nullptr);
  EXPECT_FALSE(open->isClosed());
  double e, len;
  open->getEndParam(e);
  open->getDistAtParam(e, len);
  EXPECT_NEAR(len, 30 + 5 * kPi, 1e-9);
  AcGePoint3d start;
  open->getStartPoint(start);
  EXPECT_NEAR(start.y, 15.0, 1e-9);
}

TEST(Curves, OffsetPolylineKeepsItsVertices) {
  std::unique_ptr<AcDbPolyline> square = std::make_unique<AcDbPolyline>();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
    square->addVertexAt(square->numVerts(), AcGePoint2d(x, y));
  square->setClosed(true);
  for (double d : {1.0, -1.0}) {
    AcDbVoidPtrArray out;
    ASSERT_EQ(square->getOffsetCurves(d, out), Acad::eOk);
    ASSERT_EQ(out.length(), 1);
    std::unique_ptr<AcDbPolyline> off(AcDbPolyline::cast(static_cast<AcDbCurve*>(out[0])));
    EXPECT_EQ(off->numVerts(), 4u);
    double area;
    off->getArea(area);
    // Counter-clockwise: a positive offset goes outside.
    EXPECT_NEAR(area, (10 + 2 * d) * (10 + 2 * d), 1e-9) << d;
  }
  // The half circle grows by the offset too.
  std::unique_ptr<AcDbPolyline> pl = squareWithArc();
  AcDbVoidPtrArray out;
  ASSERT_EQ(pl->getOffsetCurves(1.0, out), Acad::eOk);
  std::unique_ptr<AcDbPolyline> off(AcDbPolyline::cast(static_cast<AcDbCurve*>(out[0])));
  AcGePoint3d top;
  off->getPointAtParam(2.5, top);
  EXPECT_NEAR(top.y, 16.0, 1e-9);
  // An arc that would vanish is refused.
  AcDbVoidPtrArray none;
  EXPECT_EQ(pl->getOffsetCurves(-6.0, none), Acad::eDegenerateGeometry);
  EXPECT_EQ(none.length(), 0);
}

TEST(Curves, OffsetPolylineWithRepeatedVertices) {
  // Each case: the vertices (x, y, bulge), closed, and the vertices of its offset by 1.
  struct Case {
    std::vector<std::array<double, 3>> vertices;
    bool closed;
    std::vector<std::array<double, 2>> offset;
  };
  const Case cases[] = {
      // A repeat in the middle takes the offset of the vertex it repeats.
      {{{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}}, false, {{0, -1}, {10, -1}, {10, -1}, {20, -1}}},
      // A repeat at the start, and the corner of two sides met after it.
      {{{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false, {{0, -1}, {0, -1}, {11, -1}, {11, 10}}},
      // The last vertex of a closed square repeats the first.
      {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, true,
       {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}}},
  };
  for (const Case& c : cases) {
    AcDbPolyline pl;
    for (const auto& v : c.vertices) pl.addVertexAt(pl.numVerts(), AcGePoint2d(v[0], v[1]), v[2]);
    pl.setClosed(c.closed);
    AcDbVoidPtrArray out;
    // To the right of the direction of travel: outwards for the counter-clockwise square.
    ASSERT_EQ(pl.getOffsetCurves(1.0, out), Acad::eOk);
    ASSERT_EQ(out.length(), 1);
    std::unique_ptr<AcDbPolyline> off(AcDbPolyline::cast(static_cast<AcDbCurve*>(out[0])));
    ASSERT_EQ(off->numVerts(), c.offset.size());
    EXPECT_EQ(off->isClosed(), c.closed);
    for (unsigned i = 0; i < off->numVerts(); ++i) {
      AcGePoint2d p;
      off->getPointAt(i, p);
      EXPECT_NEAR(p.x, c.offset[i][0], 1e-9) << i;
      EXPECT_NEAR(p.y, c.offset[i][1], 1e-9) << i;
    }
  }
  // An arc after a repeated vertex keeps its bulge on the vertex that starts it.
  AcDbPolyline arc;
  arc.addVertexAt(0, AcGePoint2d(0, 0));
  arc.addVertexAt(1, AcGePoint2d(0, 0), 1.0);
  arc.addVertexAt(2, AcGePoint2d(10, 0));
  AcDbVoidPtrArray out;
  ASSERT_EQ(arc.getOffsetCurves(-2.0, out), Acad::eOk);
  std::unique_ptr<AcDbPolyline> off(AcDbPolyline::cast(static_cast<AcDbCurve*>(out[0])));
  double b0 = 0, b1 = 0;
  off->getBulgeAt(0, b0);
  off->getBulgeAt(1, b1);
  EXPECT_EQ(b0, 0.0);
  EXPECT_NEAR(b1, 1.0, 1e-9);
  AcGePoint3d bottom;
  off->getPointAtParam(1.5, bottom);
  EXPECT_NEAR(bottom.y, -3.0, 1e-9);  // a radius of 5 - 2
  // Nothing but repeats of one vertex has no offset.
  AcDbPolyline dot;
  dot.addVertexAt(0, AcGePoint2d(1, 1));
  dot.addVertexAt(1, AcGePoint2d(1, 1));
  AcDbVoidPtrArray none;
  EXPECT_EQ(dot.getOffsetCurves(1.0, none), Acad::eDegenerateGeometry);
  EXPECT_EQ(none.length(), 0);
}

TEST(Curves, IntersectionsOnBothExtendedAndProjected) {
  AcDbLine a(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
  AcDbLine b(AcGePoint3d(0, 10, 0), AcGePoint3d(4, 6, 0));  // stops short of a
  AcGePoint3dArray pts;
  ASSERT_EQ(a.intersectWith(&b, AcDb::kOnBothOperands, pts), Acad::eOk);
  EXPECT_EQ(pts.length(), 0);
  ASSERT_EQ(a.intersectWith(&b, AcDb::kExtendArg, pts), Acad::eOk);
  ASSERT_EQ(pts.length(), 1);
  EXPECT_NEAR(pts[0].x, 5.0, 1e-9);
  pts.removeAll();
  ASSERT_EQ(a.intersectWith(&b, AcDb::kExtendThis, pts), Acad::eOk);
  EXPECT_EQ(pts.length(), 0);

  // Lines at different heights meet only seen along the plane's normal.
  AcDbLine high(AcGePoint3d(0, 10, 5), AcGePoint3d(10, 0, 5));
  pts.removeAll();
  ASSERT_EQ(a.intersectWith(&high, AcDb::kOnBothOperands, pts), Acad::eOk);
  EXPECT_EQ(pts.length(), 0);
  ASSERT_EQ(a.intersectWith(&high, AcDb::kOnBothOperands, AcGePlane(), pts), Acad::eOk);
  ASSERT_EQ(pts.length(), 1);
  EXPECT_NEAR(pts[0].z, 0.0, 1e-9);  // the point lies on the entity asked

  // A vertical construction line across the polyline with its half circle: bottom side and arc.
  AcDbXline x;
  x.setBasePoint(AcGePoint3d(3, 0, 0));
  x.setUnitDir(AcGeVector3d(0, 1, 0));
  std::unique_ptr<AcDbPolyline> pl = squareWithArc();
  pts.removeAll();
  ASSERT_EQ(pl->intersectWith(&x, AcDb::kOnBothOperands, pts), Acad::eOk);
  ASSERT_EQ(pts.length(), 2);
  const double yArc = 10 + std::sqrt(25.0 - 4.0);
  EXPECT_TRUE((std::fabs(pts[0].y) < 1e-9 && std::fabs(pts[1].y - yArc) < 1e-9) ||
              (std::fabs(pts[1].y) < 1e-9 && std::fabs(pts[0].y - yArc) < 1e-9));
  // Arc and circle.
  AcDbArc arc(AcGePoint3d(0, 0, 0), 5.0, 0.0, kPi);
  AcDbCircle circle(AcGePoint3d(5, 0, 0), AcGeVector3d(0, 0, 1), 5.0);
  pts.removeAll();
  ASSERT_EQ(arc.intersectWith(&circle, AcDb::kOnBothOperands, pts), Acad::eOk);
  ASSERT_EQ(pts.length(), 1);  // the lower crossing is off the upper half arc
  EXPECT_NEAR(pts[0].x, 2.5, 1e-9);
  EXPECT_GT(pts[0].y, 0.0);
}

TEST(Curves, TransformsKeepTheShape) {
  // A mirror in x turns an arc the other way: same points, still counter-clockwise.
  AcDbArc arc(AcGePoint3d(0, 0, 0), 1.0, 0.0, kPi / 2);
  AcGeMatrix3d mirror;
  mirror(0, 0) = -1.0;
  ASSERT_EQ(arc.transformBy(mirror), Acad::eOk);
  AcGePoint3d s, e;
  arc.getStartPoint(s);
  arc.getEndPoint(e);
  EXPECT_NEAR(s.x, 0.0, 1e-12);
  EXPECT_NEAR(s.y, 1.0, 1e-12);
  EXPECT_NEAR(e.x, -1.0, 1e-12);
  EXPECT_NEAR(arc.sweep(), kPi / 2, 1e-12);
  // A mirrored polyline keeps its half circle bulging outwards.
  std::unique_ptr<AcDbPolyline> mirrored = squareWithArc();
  ASSERT_EQ(mirrored->transformBy(mirror), Acad::eOk);
  EXPECT_TRUE(isPlanNormal(mirrored->normal()));
  AcGePoint3d top;
  mirrored->getPointAtParam(2.5, top);
  EXPECT_NEAR(top.x, -5.0, 1e-9);
  EXPECT_NEAR(top.y, 15.0, 1e-9);
  // Scaling a polyline scales its arcs and widths.
  std::unique_ptr<AcDbPolyline> pl = squareWithArc();
  pl->setWidthsAt(0, 1.0, 1.0);
  AcGeMatrix3d twice;
  twice(0, 0) = twice(1, 1) = twice(2, 2) = 2.0;
  ASSERT_EQ(pl->transformBy(twice), Acad::eOk);
  double area, w0, w1;
  pl->getArea(area);
  EXPECT_NEAR(area, 4 * (100 + 12.5 * kPi), 1e-9);
  pl->getWidthsAt(0, w0, w1);
  EXPECT_DOUBLE_EQ(w0, 2.0);
}

TEST(Curves, SplineDataAndEvaluation) {
  AcGePoint3dArray cps;
  for (const auto& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0), AcGePoint3d(3, 2, 0), AcGePoint3d(4, 0, 0)})
    cps.append(p);
  AcDbSpline spline(3, false, false, false, cps, AcGeDoubleArray(), AcGeDoubleArray());
  AcGePoint3d s, e, mid;
  ASSERT_EQ(spline.getStartPoint(s), Acad::eOk);
  ASSERT_EQ(spline.getEndPoint(e), Acad::eOk);
  EXPECT_EQ(s, AcGePoint3d(0, 0, 0));  // clamped: through the end control points
  EXPECT_EQ(e, AcGePoint3d(4, 0, 0));
  // A single Bezier span: at 0.5 the point is (1/8)(P0 + 3 P1 + 3 P2 + P3).
  ASSERT_EQ(spline.getPointAtParam(0.5, mid), Acad::eOk);
  EXPECT_NEAR(mid.x, 2.0, 1e-12);
  EXPECT_NEAR(mid.y, 1.5, 1e-12);
  int degree;
  bool rational, closed, periodic;
  AcGePoint3dArray gotCps;
  AcGeDoubleArray knots, weights;
  double cpTol, kTol;
  ASSERT_EQ(spline.getNurbsData(degree, rational, closed, periodic, gotCps, knots, weights, cpTol, kTol), Acad::eOk);
  EXPECT_EQ(knots.length(), 8);
  // Inconsistent data is refused and the spline stays as it was.
  AcGeDoubleArray shortKnots;
  shortKnots.append(0);
  shortKnots.append(1);
  EXPECT_EQ(spline.setNurbsData(3, false, false, false, cps, shortKnots, weights), Acad::eInvalidInput);
  AcGeDoubleArray badWeights;
  for (int i = 0; i < 4; ++i) badWeights.append(i == 2 ? 0.0 : 1.0);
  EXPECT_EQ(spline.setNurbsData(3, true, false, false, cps, knots, badWeights), Acad::eInvalidInput);
  EXPECT_EQ(spline.numControlPoints(), 4);
  AcDbExtents ext;
  ASSERT_EQ(spline.getGeomExtents(ext), Acad::eOk);
  EXPECT_NEAR(ext.maxPoint().y, 1.5, 1e-3);
}

TEST(Curves, SplineThroughFitPointsKeepsItsDegree) {
  AcGePoint3dArray fits;
  for (const auto& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(3, 1, 0),
                        AcGePoint3d(5, 0, 1)})
    fits.append(p);
  AcDbSpline spline;
  ASSERT_EQ(spline.setFitData(fits, 3, 0.0, AcGeVector3d(), AcGeVector3d()), Acad::eOk);
  EXPECT_EQ(spline.degree(), 3);
  EXPECT_EQ(spline.numFitPoints(), 5);
  for (const AcGePoint3d& f : fits) {
    AcGePoint3d onCurve;
    ASSERT_EQ(spline.getClosestPointTo(f, onCurve), Acad::eOk);
    EXPECT_LT(onCurve.distanceTo(f), 1e-3);  // on the sampled curve
  }
  AcGePoint3d end;
  spline.getEndPoint(end);
  EXPECT_NEAR(end.distanceTo(AcGePoint3d(5, 0, 1)), 0.0, 1e-12);
  // Two points make a straight line of degree 1; coincident points are refused.
  AcGePoint3dArray two;
  two.append(AcGePoint3d(0, 0, 0));
  two.append(AcGePoint3d(1, 0, 0));
  ASSERT_EQ(spline.setFitData(two, 3, 0.0, AcGeVector3d(), AcGeVector3d()), Acad::eOk);
  EXPECT_EQ(spline.degree(), 1);
  AcGePoint3dArray same;
  same.append(AcGePoint3d(1, 1, 0));
  same.append(AcGePoint3d(1, 1, 0));
  EXPECT_EQ(spline.setFitData(same, 3, 0.0, AcGeVector3d(), AcGeVector3d()), Acad::eInvalidInput);
}

}  // namespace

namespace {

// Extents by hand: an arc's box holds the extreme points its sweep passes; a reference's box
// is its block's box moved by the reference.
TEST(Extents, CurvesTextsAndReferences) {
  AcDbDatabase db;
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  struct Case {
    const char* what;
    AcDbEntity* ent;
    AcGePoint3d lo, hi;
  };
  Case cases[] = {
      {"arc over the top", new AcDbArc(AcGePoint3d(0, 0, 0), 2.0, 0.25 * kPi, 0.75 * kPi),
       AcGePoint3d(-std::sqrt(2.0), std::sqrt(2.0), 0), AcGePoint3d(std::sqrt(2.0), 2, 0)},
      {"circle", new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d(0, 0, 1), 1.0), AcGePoint3d(0, 0, 0),
       AcGePoint3d(2, 2, 0)},
      {"3d line", new AcDbLine(AcGePoint3d(3, -1, 2), AcGePoint3d(-1, 4, 0)), AcGePoint3d(-1, -1, 0),
       AcGePoint3d(3, 4, 2)},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<AcDbEntity> keep(c.ent);
    AcDbExtents e;
    ASSERT_EQ(c.ent->getGeomExtents(e), Acad::eOk);
    EXPECT_LT(e.minPoint().distanceTo(c.lo), 1e-9);
    EXPECT_LT(e.maxPoint().distanceTo(c.hi), 1e-9);
  }
  // A text's box grows with its string and starts at its insertion point.
  AcDbText shortText(AcGePoint3d(10, 10, 0), "A", AcDbObjectId(), 2.0);
  AcDbText longText(AcGePoint3d(10, 10, 0), "AAAAAAAA", AcDbObjectId(), 2.0);
  AcDbExtents es, el;
  ASSERT_EQ(shortText.getGeomExtents(es), Acad::eOk);
  ASSERT_EQ(longText.getGeomExtents(el), Acad::eOk);
  EXPECT_NEAR(es.minPoint().x, 10.0, 1e-9);
  EXPECT_GT(el.maxPoint().x - 10.0, 7.0 * (es.maxPoint().x - 10.0));
  EXPECT_NEAR(el.maxPoint().y, 12.0, 1e-9);

  // A block of one circle of radius 1 at (5, 0), inserted at (100, 50) with scale 2.
  AcDbObjectId block;
  {
    AcDbBlockTablePointer blocks(db.blockTableId(), AcDb::kForWrite);
    auto* rec = new AcDbBlockTableRecord();
    rec->setName("ROND");
    ASSERT_EQ(blocks->add(block, rec), Acad::eOk);
    auto* c = new AcDbCircle(AcGePoint3d(5, 0, 0), AcGeVector3d(0, 0, 1), 1.0);
    ASSERT_EQ(rec->appendAcDbEntity(c), Acad::eOk);
    c->close();
    rec->close();
  }
  AcDbBlockReference ref(AcGePoint3d(100, 50, 0), block);
  ref.setScaleFactors(AcGeVector3d(2, 2, 2));
  AcDbExtents er;
  ASSERT_EQ(ref.getGeomExtents(er), Acad::eOk);
  EXPECT_LT(er.minPoint().distanceTo(AcGePoint3d(108, 48, 0)), 1e-9);
  EXPECT_LT(er.maxPoint().distanceTo(AcGePoint3d(112, 52, 0)), 1e-9);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

}  // namespace
