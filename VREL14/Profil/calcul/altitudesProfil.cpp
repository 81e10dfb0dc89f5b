// Altitudes read across the lines of a profile (its ground lines, then its project line): the
// lowest of their ends, and the lowest and highest at one distance.
#include <algorithm>

#include "altitudesProfil.h"

namespace {

// The ground lines in order, then the project line.
template <class F>
void pourChaqueLigne(const profilTravail& p, F f) {
  for (int i = 0; i < p.nbElevationsTn(); ++i) f(*p.getElevationTn(i));
  f(*p.getElevationProjet());
}

}  // namespace

bool aDesAltitudes(const profilTravail& profil) {
  bool oui = false;
  pourChaqueLigne(profil, [&](const axeElevation& l) { oui = oui || l.nbElements() > 0; });
  return oui;
}

double altitudeMinimaleLignes(const profilTravail& profil) {
  double zmin = 1e36;
  pourChaqueLigne(profil, [&](const axeElevation& l) {
    for (int k = 0; k < l.nbElements(); ++k) {
      const elementAxeElevation& e = *l.getElement(k);
      zmin = std::min({zmin, e.getZDebut(), e.getZFin()});
    }
  });
  return zmin;
}

int altitudesExtremes(const profilTravail& profil, double d, double* zmin, double* zmax) {
  bool trouve = false;
  double bas = 0.0, haut = 0.0;
  pourChaqueLigne(profil, [&](const axeElevation& l) {
    double z = 0.0;
    if (!l.calculerZ(d, &z, false)) return;
    bas = trouve ? std::min(bas, z) : z;
    haut = trouve ? std::max(haut, z) : z;
    trouve = true;
  });
  if (!trouve) return 0;
  *zmin = bas;
  *zmax = haut;
  return 1;
}
