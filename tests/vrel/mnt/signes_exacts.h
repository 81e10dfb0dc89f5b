// Exact geometric signs for the tests, written apart from the kernel's: a long double
// evaluation with a wide margin settles clear cases, and integer arithmetic settles the rest
// (the doubles are scaled to integers sharing one power of two, which is exact).
#pragma once

// +1 counter-clockwise, -1 clockwise, 0 collinear.
int signeOrientationTest(const double* a, const double* b, const double* c);
// +1 when d lies strictly inside the circle through a, b, c (counter-clockwise), -1 outside,
// 0 on it.
int signeCercleTest(const double* a, const double* b, const double* c, const double* d);
