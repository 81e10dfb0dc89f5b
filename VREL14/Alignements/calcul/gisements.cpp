// The bearing of a cross-section line.
#include "gisements.h"

#include <cmath>
#include <numbers>

double gisementCoupeGrades(double direction) {
  constexpr double pi = std::numbers::pi;
  double g = (pi - direction) * 200.0 / pi;
  if (g < 0.0) g += 400.0;
  if (g > 400.0) g -= 400.0;
  return g;
}
