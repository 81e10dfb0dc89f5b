// Each way of writing around the toolkit once, beside what the check lets pass.
#pragma once
#include <cmath>
#include <numbers>

constexpr double kDeuxPi = 2.0 * std::numbers::pi;

inline double essai(double a, double b, double xa, double ya, double xb, double yb) {
  double r = std::fmod(a, 2.0 * std::numbers::pi);
  if (r < 0.0) r += kDeuxPi;
  double s = std::remainder(b - a, kDeuxPi);
  const double d = std::hypot(xb - xa, yb - ya);
  // Let pass: a reduction by another modulus, a hypot of values, a negated value, texts and
  // comments: std::fmod(a, kDeuxPi), r += 2 * M_PI, std::hypot(xb - xa, yb - ya).
  const double g = std::fmod(a, 400.0) + std::hypot(xa, -ya) + std::hypot(f(xa - 1.0), ya * 2.0);
  const char* texte = "r += kDeuxPi; std::hypot(xb - xa, yb - ya)";
  /* s -= 2 * M_PI; */
  return r + s + d + g + texte[0];
}
