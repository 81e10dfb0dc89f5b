// Station points and bearings.
#include "Polygonales/calcul/pointStation.h"

#include "gisement.h"

// Differences are taken toward `autre`, so the bearing points from here to it.
double pointStation::gisementVers(const pointStation& autre, int unite) const {
  return gisement(autre.X - X, autre.Y - Y, unite);
}
