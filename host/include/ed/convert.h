// Conversions and point arithmetic of the host: numbers to and from text in the drawing's
// units, polar points, angles, distances and the intersection of two lines.
#pragma once

#include <cstddef>

#include "core/ads.h"
#include "core/points.h"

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
