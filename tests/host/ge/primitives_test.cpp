// Lines, segments, rays, arcs and planes: known intersections, tangencies and constructions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ge/gearc3d.h"
#include "ge/gegbl.h"

namespace {

// Alias of the library's pi constant, used for arc angles and expected lengths throughout the
// file.
constexpr double kPi = AcGe::kPi;
// Height of the crossing points of two unit circles whose centres are one unit apart: x = 0.5, so
// y = ±sqrt(1 - 0.25) = ±0.866.
const double kS3 = std::sqrt(3.0) / 2.0;

TEST(GeArc2d, ArcArcAndCircleCircleKnownValues) {
  struct Case {
    const char* what;
    AcGeCircArc2d a, b;
    int n;
    AcGePoint2d p1, p2;
  };
  // Tangency cases pick radii that make the distance between centres equal to their sum (1 + 2 =
  // 3, touching at (1,0)) or their difference (3 - 2 = 1, touching at (3,0)); both orders of the
  // inner pair are listed so either circle can be the bigger one.
  const Case cases[] = {
      {"two unit circles a unit apart", {{0, 0}, 1}, {{1, 0}, 1}, 2, {0.5, kS3}, {0.5, -kS3}},
      {"outer tangency", {{0, 0}, 1}, {{3, 0}, 2}, 1, {1, 0}, {}},
      {"inner tangency, small inside big", {{0, 0}, 3}, {{1, 0}, 2}, 1, {3, 0}, {}},
      {"inner tangency, big second", {{1, 0}, 2}, {{0, 0}, 3}, 1, {3, 0}, {}},
      {"too far apart", {{0, 0}, 1}, {{2.5, 0}, 1}, 0, {}, {}},
      {"one inside the other", {{0, 0}, 5}, {{1, 0}, 1}, 0, {}, {}},
      {"upper half arc keeps the upper point", {{0, 0}, 1, 0, kPi}, {{1, 0}, 1}, 1, {0.5, kS3}, {}},
      {"clockwise arc from 0 to pi/2 runs below", {{0, 0}, 1, 0, kPi / 2, AcGeVector2d::kXAxis, true},
       {{1, 0}, 1}, 1, {0.5, -kS3}, {}},
      {"survey coordinates", {{1e6, 2e6}, 1}, {{1e6 + 1, 2e6}, 1}, 2, {1e6 + 0.5, 2e6 + kS3}, {1e6 + 0.5, 2e6 - kS3}},
  };
  for (const auto& c : cases) {
    // Starts at -1 so that a call which never sets the count fails the assertion below instead of
    // matching an expected 0.
    int n = -1;
    AcGePoint2d p1, p2;
    c.a.intersectWith(c.b, n, p1, p2);
    ASSERT_EQ(n, c.n) << c.what;
    const AcGeTol loose(1e-7, 1e-9);
    // The second point is compared only when two crossings are expected, so a tangency's unused p2
    // is never checked.
    if (n >= 1) {
      EXPECT_TRUE(p1.isEqualTo(c.p1, loose)) << c.what << " " << p1.x << "," << p1.y;
    }
    if (n == 2) {
      EXPECT_TRUE(p2.isEqualTo(c.p2, loose)) << c.what << " " << p2.x << "," << p2.y;
    }
  }
  int n = -1;
  AcGePoint2d p1, p2;
  // Identical circles share every point, so the call returns false and reports a count of 0 rather
  // than any finite number of crossings.
  EXPECT_FALSE(AcGeCircArc2d({0, 0}, 1).intersectWith(AcGeCircArc2d({0, 0}, 1), n, p1, p2));
  EXPECT_EQ(n, 0);
}

TEST(GeArc2d, LineTangencyAndSegmentBounds) {
  AcGeCircArc2d circle({0, 0}, 2);
  struct Case {
    const char* what;
    AcGePoint2d a, b;  // segment
    int n;
    AcGePoint2d p1, p2;
  };
  const Case cases[] = {
      {"tangent at the top", {-5, 2}, {5, 2}, 1, {0, 2}, {}},
      {"just inside the tolerance", {-5, 2 + 5e-11}, {5, 2 + 5e-11}, 1, {0, 2}, {}},
      {"through the centre, ordered along the segment", {3, 0}, {-3, 0}, 2, {2, 0}, {-2, 0}},
      {"segment ends inside", {0, 0}, {5, 0}, 1, {2, 0}, {}},
      {"segment ends exactly on the circle", {2, 0}, {5, 0}, 1, {2, 0}, {}},
      {"misses", {-5, 2.1}, {5, 2.1}, 0, {}, {}},
      {"short segment inside", {-1, 0}, {1, 0}, 0, {}, {}},
  };
  for (const auto& c : cases) {
    int n = -1;
    AcGePoint2d p1, p2;
    circle.intersectWith(AcGeLineSeg2d(c.a, c.b), n, p1, p2);
    ASSERT_EQ(n, c.n) << c.what;
    if (n >= 1) {
      EXPECT_TRUE(p1.isEqualTo(c.p1, AcGeTol(1e-9, 1e-9))) << c.what;
    }
    if (n == 2) {
      EXPECT_TRUE(p2.isEqualTo(c.p2, AcGeTol(1e-9, 1e-9))) << c.what;
    }
  }
  // A ray from inside meets the circle once; the line through the same points twice.
  int n = 0;
  AcGePoint2d p1, p2;
  // The ray starts at the centre and points up, so only (0,2) is reached; the unbounded line
  // through the same points also meets (0,-2).
  circle.intersectWith(AcGeRay2d({0, 0}, {0, 1}), n, p1, p2);
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(p1.isEqualTo({0, 2}));
  circle.intersectWith(AcGeLine2d({0, 0}, {0, 1}), n, p1, p2);
  EXPECT_EQ(n, 2);
  // The same asked from the segment's side.
  AcGeLineSeg2d(AcGePoint2d(3, 0), AcGePoint2d(-3, 0)).intersectWith(circle, n, p1, p2);
  // Asked from the segment's side, the first point is still the one nearer the segment's start
  // (3,0).
  ASSERT_EQ(n, 2);
  EXPECT_TRUE(p1.isEqualTo({2, 0}));
}

TEST(GeArc2d, ThreePointsAndBulge) {
  struct Case { AcGePoint2d a, b, c, centre; double radius; bool clockwise; };
  // In the last case the points go over the top from (0,0) to (2,0) around the centre (1,0), which
  // is a clockwise turn.
  const Case cases[] = {
      {{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1, false},
      {{-1, 0}, {0, 1}, {1, 0}, {0, 0}, 1, true},
      {{1e6 + 5, 2e6}, {1e6, 2e6 + 5}, {1e6 - 5, 2e6}, {1e6, 2e6}, 5, false},
      {{0, 0}, {1, 1}, {2, 0}, {1, 0}, 1, true},
  };
  for (const auto& c : cases) {
    AcGeCircArc2d arc(c.a, c.b, c.c);
    ASSERT_TRUE(arc.isValid());
    EXPECT_TRUE(arc.center().isEqualTo(c.centre, AcGeTol(1e-8, 1e-9)));
    EXPECT_NEAR(arc.radius(), c.radius, 1e-9);
    EXPECT_EQ(arc.isClockWise(), c.clockwise);
    EXPECT_TRUE(arc.startPoint().isEqualTo(c.a, AcGeTol(1e-8, 1e-9)));
    EXPECT_TRUE(arc.endPoint().isEqualTo(c.c, AcGeTol(1e-8, 1e-9)));
    EXPECT_TRUE(arc.isOn(c.b, AcGeTol(1e-8, 1e-9)));
  }
  // Collinear points define no circle, so the arc is invalid.
  EXPECT_FALSE(AcGeCircArc2d({0, 0}, {1, 1}, {2, 2}).isValid());

  // Bulge 1 from (0,0) to (2,0): the lower half circle through (1,-1), counter-clockwise.
  AcGeCircArc2d half({0, 0}, {2, 0}, 1.0);
  // With bulge 1 the chord from (0,0) to (2,0) becomes a diameter: centre (1,0), radius 1, and the
  // sign puts the arc below the chord.
  EXPECT_TRUE(half.center().isEqualTo({1, 0}));
  EXPECT_NEAR(half.radius(), 1, 1e-15);
  EXPECT_TRUE(half.isOn({1, -1}));
  EXPECT_FALSE(half.isOn({1, 1}));
  AcGeCircArc2d cw({0, 0}, {2, 0}, -1.0);
  EXPECT_TRUE(cw.isClockWise());
  EXPECT_TRUE(cw.isOn({1, 1}));
  EXPECT_TRUE(cw.startPoint().isEqualTo({0, 0}));
  EXPECT_TRUE(cw.endPoint().isEqualTo({2, 0}));
  // A quarter circle: bulge tan(pi/8), length pi/2 * r, segment area (pi/4 - 1/2) r^2.
  AcGeCircArc2d quarter({1, 0}, {0, 1}, std::tan(kPi / 8));
  // The bulge is tan(sweep / 4), so tan(pi/8) gives a quarter turn; the segment area is the sector
  // pi/4 minus the triangle 1/2.
  EXPECT_NEAR(quarter.length(), kPi / 2, 1e-12);
  EXPECT_NEAR(quarter.segmentArea(), kPi / 4 - 0.5, 1e-12);
  EXPECT_TRUE(quarter.center().isEqualTo({0, 0}));
  // Two quarter arcs of one circle merged by setting the angles to 0 and the total sweep: the
  // result still starts at the first arc's start (angles count from the start point).
  for (double sign : {1.0, -1.0}) {
    // With sign -1 the arc runs clockwise from (1,0) to (0,-1), mirroring the counter-clockwise
    // case.
    AcGeCircArc2d first({1, 0}, {0, sign}, sign * std::tan(kPi / 8));
    // The start angle 0 counts from the start point (1,0), so only the end moves: the sweep grows
    // to pi and the arc ends at (-1,0).
    first.setAngles(0, first.sweep() + kPi / 2);
    EXPECT_TRUE(first.startPoint().isEqualTo({1, 0})) << sign;
    EXPECT_TRUE(first.endPoint().isEqualTo({-1, 0}, AcGeTol(1e-12, 1e-12))) << sign;
    EXPECT_TRUE(first.isOn({0, sign})) << sign;
  }
}

TEST(GeArc2d, SetAnglesAndIsOnAcrossZero) {
  AcGeCircArc2d arc({0, 0}, 1, 1.5 * kPi, 0.5 * kPi);  // end before start: one turn is added
  // End 0.5pi is below start 1.5pi, so the sweep is 0.5pi + 2pi - 1.5pi = pi, running through
  // (1,0) but not (-1,0).
  EXPECT_NEAR(arc.sweep(), kPi, 1e-15);
  EXPECT_TRUE(arc.isOn({1, 0}));
  EXPECT_FALSE(arc.isOn({-1, 0}));
  // A zero sweep still holds its start point.
  arc.setAngles(0, 0);
  EXPECT_EQ(arc.sweep(), 0.0);
  EXPECT_TRUE(arc.isOn({1, 0}));
  // A sweep past one turn is held at a full circle.
  arc.setAngles(0, 10 * kPi);
  EXPECT_NEAR(arc.sweep(), 2 * kPi, 1e-15);
}

TEST(GeLinear2d, IntersectWithBounds) {
  struct Case { const char* what; AcGeLineSeg2d a, b; bool meets; AcGePoint2d p; };
  // Collinear overlap has no single crossing and is reported as not meeting, as is a zero-length
  // segment.
  const Case cases[] = {
      {"cross", {{0, 0}, {2, 0}}, {{1, -1}, {1, 1}}, true, {1, 0}},
      {"touch at an end", {{0, 0}, {2, 0}}, {{1, 0}, {1, 1}}, true, {1, 0}},
      {"short of it", {{0, 0}, {1, 0}}, {{2, -1}, {2, 1}}, false, {}},
      {"parallel", {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, false, {}},
      {"collinear overlap", {{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}, false, {}},
      {"zero length", {{1, 0}, {1, 0}}, {{1, -1}, {1, 1}}, false, {}},
  };
  for (const auto& c : cases) {
    AcGePoint2d p;
    ASSERT_EQ(c.a.intersectWith(c.b, p), c.meets) << c.what;
    if (c.meets) {
      EXPECT_TRUE(p.isEqualTo(c.p)) << c.what;
    }
  }
  // Lines (unbounded) meet where segments do not.
  AcGePoint2d p;
  // The unbounded lines meet at (2,0), where a segment ending at (1,0) would fall short.
  EXPECT_TRUE(AcGeLine2d({0, 0}, {1, 0}).intersectWith(AcGeLine2d({2, -1}, {0, 1}), p));
  EXPECT_TRUE(p.isEqualTo({2, 0}));
  // The ray points along -x from the origin, so it never reaches x = 2.
  EXPECT_FALSE(AcGeRay2d({0, 0}, {-1, 0}).intersectWith(AcGeLine2d({2, -1}, {0, 1}), p));
}

TEST(GePlane, PlanePlaneLines) {
  struct Case { AcGePlane a, b; AcGeVector3d dir; };
  // The second case's normals (0,0,1) and (1,1,1) have the cross product (-1,1,0), parallel to the
  // expected direction.
  const Case cases[] = {
      {AcGePlane(0, 0, 1, -5), AcGePlane(1, 0, 0, -2), {0, 1, 0}},  // z = 5 and x = 2
      {AcGePlane(AcGePoint3d(1e6, 2e6, 100), AcGeVector3d(0, 0, 1)),
       AcGePlane(AcGePoint3d(1e6, 2e6, 100), AcGeVector3d(1, 1, 1)), {1, -1, 0}},
  };
  for (const auto& c : cases) {
    AcGeLine3d line;
    ASSERT_TRUE(c.a.intersectWith(c.b, line));
    EXPECT_TRUE(line.direction().isParallelTo(c.dir, AcGeTol(1e-9, 1e-9)));
    // Points on either side of the line's base are checked against both planes, not only its
    // direction.
    for (double t : {-10.0, 0.0, 7.0}) {
      AcGePoint3d p = line.evalPoint(t);
      EXPECT_LT(c.a.distanceTo(p), 1e-8);
      EXPECT_LT(c.b.distanceTo(p), 1e-8);
    }
  }
  AcGeLine3d line;
  // z = 0 and 2z + 7 = 0 are parallel, so there is no line.
  EXPECT_FALSE(AcGePlane(0, 0, 1, 0).intersectWith(AcGePlane(0, 0, 2, 7), line));
  EXPECT_FALSE(AcGePlane(0, 0, 0, 1).isValid());
  // Mirroring about a plane is its own inverse and fixes the plane's points.
  AcGePlane pl(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 1, 0));
  AcGeMatrix3d m = AcGeMatrix3d::mirroring(pl);
  // Mirroring twice must give back the identity, and a point on the plane must stay put.
  EXPECT_TRUE((m * m).isEqualTo(AcGeMatrix3d::kIdentity, AcGeTol(1e-9, 1e-9)));
  EXPECT_TRUE((m * AcGePoint3d(1, 2, 3)).isEqualTo({1, 2, 3}, AcGeTol(1e-9, 1e-9)));
}

TEST(GeArc3d, ThreePointsPlaneAndTransforms) {
  AcGeCircArc3d arc(AcGePoint3d(1, 0, 5), AcGePoint3d(0, 1, 5), AcGePoint3d(-1, 0, 5));
  ASSERT_TRUE(arc.isValid());
  EXPECT_TRUE(arc.center().isEqualTo({0, 0, 5}, AcGeTol(1e-9, 1e-9)));
  EXPECT_NEAR(arc.radius(), 1, 1e-12);
  EXPECT_NEAR(arc.sweep(), kPi, 1e-12);
  EXPECT_TRUE(arc.normal().isEqualTo({0, 0, 1}));
  EXPECT_TRUE(arc.isOn({0, 1, 5}, AcGeTol(1e-9, 1e-9)));
  EXPECT_FALSE(arc.isOn({0, -1, 5}, AcGeTol(1e-9, 1e-9)));
  // Taken before the mirror, so it is the original midpoint (0,1,5).
  AcGePoint3d mid = arc.evalPoint(arc.startAng() + arc.sweep() / 2);
  // The plane x = 0 swaps (1,0,5) and (-1,0,5) and fixes (0,1,5), so the arc's start moves to
  // (-1,0,5) while its top point stays on it.
  arc.transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis)));
  EXPECT_TRUE(arc.isOn({0, 1, 5}, AcGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(arc.startPoint().isEqualTo({-1, 0, 5}, AcGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(mid.isEqualTo({0, 1, 5}, AcGeTol(1e-9, 1e-9)));
}

}  // namespace
