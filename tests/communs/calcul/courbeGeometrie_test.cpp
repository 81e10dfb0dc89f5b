// Arc bulges, point in polygon, nearest point, ordering of points and interpolation at a height,
// without a drawing.
#include "courbeGeometrie.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A chord of length 2 on the x axis, so the sagitta is the bulge times half the chord.
AcGeCircArc2d arcDeBulge(double bulge) {
  return AcGeCircArc2d(AcGePoint2d(0, 0), AcGePoint2d(2, 0), bulge, true);
}

// The bulge is tan(sweep / 4): tan(pi/8) is a quarter turn, 1 a half turn, and 2.5 or -3 sweep
// more than half a turn. The sign gives the direction, and each must survive the round trip.
TEST(CourbeGeometrie, BulgeOfArcsUpToAlmostAFullTurn) {
  const double cases[] = {1.0, -1.0, std::tan(M_PI / 8), -std::tan(M_PI / 8), 0.2, 2.5, -3.0};
  for (double b : cases) EXPECT_NEAR(getArcBulge(arcDeBulge(b)), b, 1e-9) << b;
  const AcGeCircArc2d quart(AcGePoint2d(0, 0), 1.0, 0.0, M_PI / 2);
  // A quarter arc of radius 1 gives tan(pi/8) = 0.41421356237.
  EXPECT_NEAR(getArcBulge(quart), 0.41421356237, 1e-10);
  EXPECT_NEAR(getArcSweep(quart), M_PI / 2, 1e-15);
  EXPECT_NEAR(getArcSagittaRatio(arcDeBulge(1.0)), 2.0, 1e-9);  // sagitta 1 over a quarter chord 0.5
}

// The z coordinate is ignored (z = 9 still counts as inside). The left edge x = 0 is counted
// inside and the right edge x = 1 outside.
TEST(CourbeGeometrie, PointInPolygonEdgesFollowTheCrossingRule) {
  AcGePoint3dArray carre;
  carre.append(AcGePoint3d(0, 0, 0));
  carre.append(AcGePoint3d(1, 0, 0));
  carre.append(AcGePoint3d(1, 1, 0));
  carre.append(AcGePoint3d(0, 1, 0));
  EXPECT_TRUE(isPointInPolygon(AcGePoint3d(0.5, 0.5, 9), carre));
  EXPECT_FALSE(isPointInPolygon(AcGePoint3d(1.5, 0.5, 0), carre));
  EXPECT_TRUE(isPointInPolygon(AcGePoint3d(0, 0.5, 0), carre));
  EXPECT_FALSE(isPointInPolygon(AcGePoint3d(1, 0.5, 0), carre));
}

TEST(CourbeGeometrie, NearestPointComparatorAndInterpolation) {
  AcGePoint2dArray pts;
  // With no points there is no index, and -1 is returned.
  EXPECT_EQ(indexOfNearestPoint(AcGePoint2d(0, 0), pts), -1);
  pts.append(AcGePoint2d(5, 0));
  pts.append(AcGePoint2d(1, 1));
  pts.append(AcGePoint2d(-1, 1));
  EXPECT_EQ(indexOfNearestPoint(AcGePoint2d(0, 0), pts), 1);  // first of equal distances
  // b's x is only 5e-9 above a's, yet a compares greater, so x values that close count as equal
  // and y decides (2 > 1). c's smaller x puts it first despite its larger y.
  const AcGePoint3d a(1, 2, 0), b(1 + 5e-9, 1, 0), c(0.5, 9, 0);
  EXPECT_GT(comparePointsXY(&a, &b), 0);
  EXPECT_LT(comparePointsXY(&c, &a), 0);
  EXPECT_EQ(comparePointsXY(&a, &a), 0);
  AcGePoint3d out;
  // z = 15 lies halfway from 10 to 20, so x and y move halfway along: (5, 10).
  interpolateAtZ(AcGePoint3d(0, 0, 10), AcGePoint3d(10, 20, 20), &out, 15);
  EXPECT_DOUBLE_EQ(out.x, 5);
  EXPECT_DOUBLE_EQ(out.y, 10);
  // When both heights are equal, the first point's x and y are kept and z takes the asked height.
  interpolateAtZ(AcGePoint3d(1, 2, 10), AcGePoint3d(10, 20, 10), &out, 15);  // level: no NaN
  EXPECT_EQ(out.x, 1);
  EXPECT_EQ(out.z, 15);
}

}  // namespace
