// The record of a drawn profile: its defaults, stretch lookups, conversions between profile values
// and drawing coordinates, interpolation of the value pairs. Plain computation on its arrays.
#include "profilPlong.h"

#include <cmath>

const char* const kClesGroupesPlong[kNbGroupesPlong] = {"HTN", "HASS", "HVOIRIE", "HAEP", "HGEN", "HTERRA", "HPROJ"};

namespace {
constexpr double kTolGeometrique = 1e-12;
constexpr double kTolBorne = 1e-5;
}  // namespace

// The 1e-8 margin lets a distance that lands exactly on a pair's distance, give or take rounding,
// fall in both neighbouring segments.
bool segmentInterpolation::contientAbscisse(double x) const { return x0 - 1e-8 <= x && x <= x1 + 1e-8; }

bool segmentInterpolation::interpoler(double x, double* y) const {
  // Two pairs at almost the same distance cannot be divided between. interpolerValeur uses the
  // mean that is returned here and ignores the false.
  if (std::fabs(x1 - x0) < 1e-10) {
    *y = (y0 + y1) / 2.0;
    return false;
  }
  *y = y0 + (y1 - y0) * ((x - x0) / (x1 - x0));
  return true;
}

void profilPlong::reinitialiser() {
  // A handle of 0 means the group is absent. Every array is emptied, so each lookup below falls
  // back to its 0 result until new data is read.
  handlesGroupes.fill(0);
  donneesInconnues = 0;
  distancesPC.setLogicalLength(0);
  niveauxPC.setLogicalLength(0);
  distancesValeurs.setLogicalLength(0);
  valeurs.setLogicalLength(0);
  idBloc.setNull();
  for (idDessin& g : idsGroupes) g.setNull();
  distanceDebut = 0.0;
  echelleVerticale = 10.0;
  hauteurTexte = 2.5;
  id = identifiant(-1);
  pointInsertion = AcGePoint3d();
}

double profilPlong::getLongueur() const {
  const int n = distancesValeurs.length();
  return n > 0 ? distancesValeurs[n - 1] : 0.0;
}

double profilPlong::niveauSimple(double r) const {
  const int m = niveauxPC.length();
  if (m == 0) return 0.0;
  int i = 0;
  // i counts the boundaries lying strictly below r. With b = {0, 10, 25} and PC = {100, 95}: r 0
  // gives i 0 and PC[0]; r 10 gives i 1 and still 100, because a boundary belongs to the stretch
  // on its left; r 12 gives 95; r 30 gives i 3, clamped to the last level, 95.
  for (int k = 0; k < distancesPC.length(); ++k) {
    if (distancesPC[k] + kTolGeometrique < r) ++i;
  }
  if (i == 0) return niveauxPC[0];
  return i - 1 < m ? niveauxPC[i - 1] : niveauxPC[m - 1];
}

double profilPlong::niveauAuxBornes(double r) const {
  const int m = niveauxPC.length();
  const int nb = distancesPC.length();
  if (m == 0) return 0.0;
  // A distance before or at the first boundary, or a profile without boundaries, takes the first
  // level.
  if (nb == 0 || distancesPC[0] >= r) return niveauxPC[0];
  const int n = nb - 1;  // index of the last boundary
  if (r >= distancesPC[n]) return niveauxPC[m - 1];
  int i = 0;
  while (i < n - 1 && r > distancesPC[i + 1]) ++i;
  // A chain with fewer levels than stretches keeps its last level for the stretches after it.
  const auto niveau = [&](int k) { return niveauxPC[k < m ? k : m - 1]; };
  if (r - distancesPC[i] < kTolBorne && i > 0) return std::fmin(niveau(i - 1), niveau(i));
  return niveau(i);
}

double profilPlong::getPCEnDistance(double d) const { return niveauSimple(d - distanceDebut); }

bool profilPlong::profilVersDessin(double d, double z, double* x, double* y) const {
  const double r = d - distanceDebut;
  // Outside the profile's range x and y are left untouched and false is returned.
  if (r < -kTolGeometrique || r > getLongueur() + kTolGeometrique) return false;
  *x = r + pointInsertion.x;
  *y = (z - niveauSimple(r)) * echelleVerticale + pointInsertion.y;
  return true;
}

double profilPlong::altitudeVersY(double r, double z) const {
  return (z - niveauAuxBornes(r)) * echelleVerticale + pointInsertion.y;
}

double profilPlong::yVersAltitude(double y, double pc) const {
  // This is the inverse of altitudeVersY for a known level pc. It divides by echelleVerticale,
  // which lireDepuisBloc never sets to 0.
  return (y - pointInsertion.y) / echelleVerticale + pc;
}

int profilPlong::getIndiceTroncon(double x) const {
  const int nb = distancesPC.length();
  const double r = x - pointInsertion.x;
  if (nb == 0 || r <= 0.0) return 0;
  if (r >= distancesPC[nb - 1]) return nb - 1;
  int a = 0;
  while (distancesPC[a] < r) ++a;
  return a - 1 < 0 ? 0 : a - 1;
}

double profilPlong::interpolerValeur(double x) const {
  // n is the shorter of the two lengths, so arrays of unequal size are never read past either end.
  const int n = valeurs.length() < distancesValeurs.length() ? valeurs.length() : distancesValeurs.length();
  if (n == 0) return 0.0;
  if (n == 1) return valeurs[0];
  const double r = x - pointInsertion.x;
  int k = -1;
  // Before the first distance the first segment is used, and after the last one the last segment
  // (n - 2). interpoler then extrapolates along that segment's line.
  if (r <= distancesValeurs[0]) {
    k = 0;
  } else if (r >= distancesValeurs[n - 1]) {
    k = n - 2;
  } else {
    for (int j = 0; j + 1 < n && k < 0; ++j) {
      const segmentInterpolation s{distancesValeurs[j], valeurs[j], distancesValeurs[j + 1], valeurs[j + 1]};
      if (s.contientAbscisse(r)) k = j;
    }
    // When no segment contains r, 0 is returned.
    if (k < 0) return 0.0;
  }
  const segmentInterpolation s{distancesValeurs[k], valeurs[k], distancesValeurs[k + 1], valeurs[k + 1]};
  double v = 0.0;
  s.interpoler(r, &v);
  return v;
}
