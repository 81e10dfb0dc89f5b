// Station points and bearings.
#include "pointStation.h"

#include <cmath>
#include <numbers>

#include "observationPolygonale.h"

double pointStation::gisementVers(const pointStation& autre, int unite) const {
  double g = std::numbers::pi / 2 - std::atan2(autre.Y - Y, autre.X - X);
  if (g < 0) g += 2 * std::numbers::pi;
  // A direction a hair west of north gives g a hair below 0, which rounds to 2 pi once a turn is
  // added.
  if (g >= 2 * std::numbers::pi) g -= 2 * std::numbers::pi;
  return g / uniteAngles(unite).versRadians;
}
