// The chi-square distribution, for the global test of an adjustment: with weights of 1 / sigma^2,
// the sum of P v^2 of sound observations follows it with the redundancy as degrees of freedom.
#pragma once

// The regularised lower incomplete gamma function P(a, x) (a > 0, x >= 0).
double gammaIncompleteRegularisee(double a, double x);
// The value the chi-square sum of `degres` degrees of freedom stays below with the probability
// `probabilite` (0 < p < 1), within 1e-10 relative; 0 for degrees below 1.
double quantileKhi2(double probabilite, int degres);
