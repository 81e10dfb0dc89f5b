// Each way of writing around the toolkit once, beside what the check lets pass.
#pragma once
#include <cmath>
#include <numbers>

constexpr double kDeuxPi = 2.0 * std::numbers::pi;
constexpr double kPleinTour = std::numbers::pi * 2;

inline double essai(double a, double b, double xa, double ya, double xb, double yb, double A, double R) {
  double r = std::fmod(a, 2.0 * std::numbers::pi);
  if (r < 0.0) r += kDeuxPi;
  double s = std::remainder(b - a, kDeuxPi);
  const double d = std::hypot(xb - xa, yb - ya);
  const double dx = xb - xa;
  const double dy = yb - ya, dz = b - a;
  const double e = std::hypot(dx, dy);
  const double f = std::sqrt((xb - xa) * (xb - xa) + (yb - ya) * (yb - ya));
  const double g = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (s < 0.0) s = s + 2 * M_PI;
  double grades = a;
  if (grades < 0.0) grades += 400;
  if (b < 0.0) b += M_PI + M_PI;
  const double t = std::fmod(a, kPleinTour);
  const double u = std::fmod(b, 360.0);
  const double gisement = std::atan2(dx, dy);
  const double L = A * A / R;
  // Let pass: a reduction by another modulus, a hypot of values, a negated value, half a turn,
  // a direction as atan2(dy, dx), a turn scaled, texts and comments: std::fmod(a, kDeuxPi),
  // r += 2 * M_PI, std::hypot(xb - xa, yb - ya), std::atan2(dx, dy).
  const double h = std::fmod(a, 7.0) + std::hypot(xa, -ya) + std::hypot(f * 2.0, ya * 2.0) + std::atan2(dy, dx);
  const double k = std::sqrt(xa * xa + ya * ya) + (a += M_PI) + (b -= 400 * A) + A * A / 2.0;
  const char* texte = "r += kDeuxPi; std::hypot(xb - xa, yb - ya)";
  /* s -= 2 * M_PI; */
  return r + s + d + e + f + g + grades + t + u + gisement + L + h + k + texte[0];
}
