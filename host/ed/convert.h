// Conversions and point arithmetic of the host: numbers to and from text in the drawing's
// units, polar points, angles, distances and the intersection of two lines.
#pragma once

#include <cstddef>

#include "core/ads.h"

// Writes `val` in `unit` (1 scientific, 2 decimal, 3 engineering, 4 architectural,
// 5 fractional; -1 the drawing's LUNITS) with `prec` places (-1: LUPREC) into `str`, which must
// hold at least 64 characters (the second form takes the size). Decimal output follows DIMZIN
// (bit 4 drops the leading zero, bit 8 the trailing zeros). RTNORM; RTERROR for a unit outside
// 1..5 or a precision outside 0..8.
int acdbRToS(ads_real val, int unit, int prec, char* str);
int acdbRToS(ads_real val, int unit, int prec, char* str, size_t bufLen);
// Reads a distance written in `unit` (as above). Every unit accepts plain decimal and
// scientific numbers; 3 and 4 also feet and inches ("2'3.5\"", "2'-3 1/2\""), 4 and 5 fractions
// ("3 1/2"). RTNORM; RTERROR for any other text, which leaves `v` untouched.
int acdbDisToF(const char* str, int unit, ads_real* v);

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
