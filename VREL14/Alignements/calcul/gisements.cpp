// The bearing of a cross-section line.
#include "gisements.h"

#include <cmath>
#include <numbers>

double gisementCoupeGrades(double direction) {
  constexpr double kPi = std::numbers::pi;
  double g = (kPi - direction) * 200.0 / kPi;
  if (g < 0.0) g += 400.0;
  if (g > 400.0) g -= 400.0;
  return g;
}
