// Plane geometry through the host's geometry library: the crossings of a segment and an arc,
// the arc's ends included or not.
#include "GeometrieGe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(SegmentArc, CrossingsAndArcEnds) {
  const double c[2] = {0, 0};
  double p1[3], p2[3];
  const double a[2] = {-2, 0}, b[2] = {2, 0};
  ASSERT_EQ(intersectionSegmentArc(a, b, c, 1, 0, 2 * kPi, p1, p2, 1), 2);
  EXPECT_NEAR(std::fabs(p1[0]), 1, 1e-12);
  EXPECT_NEAR(std::fabs(p2[0]), 1, 1e-12);
  // The upper half arc starts at (1, 0) and ends at (-1, 0): both crossings are its ends.
  EXPECT_EQ(intersectionSegmentArc(a, b, c, 1, 0, kPi, p1, p2, 1), 2);
  EXPECT_EQ(intersectionSegmentArc(a, b, c, 1, 0, kPi, p1, p2, 0), 0);
  const double v1[2] = {0.5, -2}, v2[2] = {0.5, 2};
  EXPECT_EQ(intersectionSegmentArc(v1, v2, c, 1, 0, kPi, p1, p2, 0), 1);
  EXPECT_GT(p1[1], 0);
  const double l1[2] = {3, -2}, l2[2] = {3, 2};
  EXPECT_EQ(intersectionSegmentArc(l1, l2, c, 1, 0, 2 * kPi, p1, p2, 1), 0);
}

}  // namespace
