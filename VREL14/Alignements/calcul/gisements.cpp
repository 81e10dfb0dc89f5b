// The bearing of a cross-section line.
#include "gisements.h"

#include <numbers>

#include "gisement.h"

double gisementCoupeGrades(double direction) {
  constexpr double kPi = std::numbers::pi;
  // In [0, 400): a line due north is 0, never 400.
  return positiveModulo((kPi - direction) * 200.0 / kPi, tourUnite(kUniteGrades));
}
