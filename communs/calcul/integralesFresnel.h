// The Fresnel integrals C(x) = int_0^x cos(pi u^2 / 2) du and S(x) = int_0^x sin(pi u^2 / 2) du
// by rational approximations, and the polynomial evaluations they use.
#pragma once

// Largest argument evaluated; beyond it both integrals are taken as their limit 0.5 (the
// oscillation left is below 1e-5 there, and the phase pi x^2 / 2 is no longer meaningful).
constexpr double kFresnelArgumentMax = 36974.0;

// c[0] x^degre + c[1] x^(degre-1) + ... + c[degre] (Horner; degre + 1 coefficients).
double evaluerPolynome(double x, const double* c, int degre);
// x^degre + c[0] x^(degre-1) + ... + c[degre-1]: the leading coefficient 1 is implicit.
double evaluerPolynomeUnitaire(double x, const double* c, int degre);

// S(x) and C(x) for any x (odd functions: a negative x gives both negated). Relative error a few
// units of the last place where the values are not tiny; exactly +-0.5 for |x| > 36974. A NaN
// argument gives NaN.
void integralesFresnel(double x, double& S, double& C);
