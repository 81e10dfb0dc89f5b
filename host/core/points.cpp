// Point arithmetic: polar points, angles, distances and line intersections.
#include "core/points.h"

#include <cmath>

// The new x and y are worked out before anything is stored, so `result` may be the same array as
// `pt`. Z is carried over unchanged and the angle is in radians from the +X axis.
void acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result) {
  const double x = pt[0] + dist * std::cos(angle), y = pt[1] + dist * std::sin(angle);
  result[2] = pt[2];
  result[0] = x;
  result[1] = y;
}

// Only X and Y are used, and atan2's (-π, π] is moved to [0, 2π). For example, pt2 straight below
// pt1 gives atan2(-1, 0) = -π/2, which becomes 3π/2.
ads_real acutAngle(const ads_point pt1, const ads_point pt2) {
  double a = std::atan2(pt2[1] - pt1[1], pt2[0] - pt1[0]);
  if (a < 0) a += 2 * M_PI;
  return a;
}

// A 3D distance: unlike acutAngle, the Z difference counts.
ads_real acutDistance(const ads_point pt1, const ads_point pt2) {
  const double dx = pt2[0] - pt1[0], dy = pt2[1] - pt1[1], dz = pt2[2] - pt1[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Solves from1 + t·a = from2 + u·b in the XY plane by Cramer's rule, and Z follows the first line
// at t. For example, (0,0)-(2,0) against (1,-1)-(1,1) gives cross = 4, t = u = 0.5 and result
// (1,0). A nonzero `teston` keeps both t and u within [0,1], give or take kEps.
int acdbInters(const ads_point from1, const ads_point to1, const ads_point from2,
               const ads_point to2, int teston, ads_point result) {
  const double ax = to1[0] - from1[0], ay = to1[1] - from1[1];
  const double bx = to2[0] - from2[0], by = to2[1] - from2[1];
  const double cross = ax * by - ay * bx;
  // cross = |a||b|·sin θ, so the test below rejects |sin θ| ≤ 1e-12 whatever the segments'
  // lengths.
  const double scale = std::hypot(ax, ay) * std::hypot(bx, by);
  // Parallel (or degenerate) below a relative tolerance: no single intersection.
  if (scale == 0 || std::fabs(cross) <= 1e-12 * scale) return RTNONE;
  const double cx = from2[0] - from1[0], cy = from2[1] - from1[1];
  const double t = (cx * by - cy * bx) / cross;
  const double u = (cx * ay - cy * ax) / cross;
  constexpr double kEps = 1e-10;
  if (teston != 0 && (t < -kEps || t > 1 + kEps || u < -kEps || u > 1 + kEps)) return RTNONE;
  result[0] = from1[0] + t * ax;
  result[1] = from1[1] + t * ay;
  result[2] = from1[2] + t * (to1[2] - from1[2]);
  return RTNORM;
}
