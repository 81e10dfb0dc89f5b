// Bearings and angle units of the survey computations.
#include "gisement.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDeuxPi = 2.0 * std::numbers::pi;

}  // namespace

double tourUnite(int unite) {
  switch (unite) {
    case kUniteDegres: return 360.0;
    case kUniteRadians: return kDeuxPi;
    default: return 400.0;
  }
}

double versUnite(double radians, int unite) {
  switch (unite) {
    case kUniteDegres: return radians * 180.0 / std::numbers::pi;
    case kUniteRadians: return radians;
    default: return radians * 200.0 / std::numbers::pi;
  }
}

double depuisUnite(double valeur, int unite) {
  switch (unite) {
    case kUniteDegres: return valeur * std::numbers::pi / 180.0;
    case kUniteRadians: return valeur;
    default: return valeur * std::numbers::pi / 200.0;
  }
}

double reduireTour(double radians) {
  double a = std::fmod(radians, kDeuxPi);
  if (a < 0.0) a += kDeuxPi;
  // A hair below 0 raised by a turn rounds to 2 pi: it is 0.
  return a < kDeuxPi ? a : 0.0;
}

double ecartAntihoraire(double debut, double fin) {
  const double s = fin - debut;
  return s < 0.0 ? s + kDeuxPi : s;
}

double positiveModulo(double a, double m) {
  if (m == 0.0) return a;
  double r = a - m * std::floor(a / m);
  if (m > 0.0) {
    if (r < 0.0) r += m;
    return r >= m ? 0.0 : r;
  }
  return r <= m ? 0.0 : r;
}

double reduireDemiTour(double a, double tour) {
  double r = std::fmod(a, tour);
  if (r > tour / 2) r -= tour;
  else if (r <= -tour / 2) r += tour;
  return r;
}

double gisement(double dx, double dy, int unite) {
  const double g = versUnite(reduireTour(std::numbers::pi / 2.0 - std::atan2(dy, dx)), unite);
  // The conversion may round a bearing just under a turn up to the turn.
  return g < tourUnite(unite) ? g : 0.0;
}
