// Exact orientation and in-circle tests on double coordinates: a floating-point evaluation
// with a proven error bound decides the clear cases, and exact expansion arithmetic (sums of
// non-overlapping doubles) decides the rest, so every answer is the sign of the true value.
#pragma once

// Points are read as (x, y) from the first two doubles.
//
// The sign of the doubled area of abc: +1 when a, b, c turn counter-clockwise, -1 clockwise,
// 0 exactly collinear.
int orientationExacte(const double* a, const double* b, const double* c);

// +1 when d lies strictly inside the circle through a, b, c, -1 strictly outside, 0 exactly on
// it, for a, b, c counter-clockwise (the sign is reversed for clockwise ones; collinear a, b, c
// give the orientation of d against their line, times a factor of the same sign).
int dansCercleExact(const double* a, const double* b, const double* c, const double* d);
