// Point arithmetic of the host's programming interface: polar points, angles, distances and the
// intersection of two lines. Plain computations on ads_point, usable without a drawing.
#pragma once

#include "core/ads.h"

// The point at `dist` from `pt` in direction `angle` (radians from the X axis, in the XY plane;
// z copied).
void acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result);
// The angle of the line from `pt1` to `pt2` in the XY plane, in [0, 2pi).
ads_real acutAngle(const ads_point pt1, const ads_point pt2);
// The 3D distance between two points.
ads_real acutDistance(const ads_point pt1, const ads_point pt2);
// The intersection of the lines (from1, to1) and (from2, to2) in the XY plane (z interpolated
// along the first line). With `teston` not 0 it must lie on both segments. RTNORM; RTNONE when
// the lines are parallel, a line has no length, or the point is off a segment.
int acdbInters(const ads_point from1, const ads_point to1, const ads_point from2,
               const ads_point to2, int teston, ads_point result);
