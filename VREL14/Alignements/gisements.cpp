// The bearings of an axis and of a cross-section line.
#include "gisements.h"

#include <cmath>
#include <numbers>

// Bearing from north, clockwise, in grades from 0 up to but not including 400. For B due east of
// A, atan2 = 0 and g = π/2, giving 100 grades.
double gisementEnGrades(const AcGePoint2d& A, const AcGePoint2d& B) {
  constexpr double pi = std::numbers::pi;
  double g = pi / 2.0 - std::atan2(B.y - A.y, B.x - A.x);
  while (g < 0.0) g += 2.0 * pi;
  while (g >= 2.0 * pi) g -= 2.0 * pi;
  return g * 200.0 / pi;
}

double gisementCoupeGrades(double direction) {
  constexpr double pi = std::numbers::pi;
  // A direction of π gives 0 grades.
  double g = (pi - direction) * 200.0 / pi;
  if (g < 0.0) g += 400.0;
  if (g > 400.0) g -= 400.0;
  return g;
}
