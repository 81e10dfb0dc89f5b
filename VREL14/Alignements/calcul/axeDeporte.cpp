// Offset points of an alignment's stations and the rows of their table.
#include "axeDeporte.h"

#include <cmath>
#include <numbers>

#include "Alignements/calcul/axeEnPlan.h"
#include "Alignements/calcul/gisements.h"
#include "courbeGeometrie.h"

namespace {

// Two directions are the same when their unit vectors differ by at most this.
constexpr double kToleranceDirection = 0.01;

bool absent(const AcGePoint2d& p) { return p.x > 1e30; }

// |Q - P|, negative when Q - P does not point the way of `sens` (a null vector counts as
// pointing that way).
double distanceSignee(const AcGePoint2d& P, const AcGePoint2d& Q, const AcGeVector2d& sens) {
  AcGeVector2d v(Q.x - P.x, Q.y - P.y);
  const double longueur = v.length();
  if (longueur < 1e-12) return 0.0;
  v /= longueur;
  return (v - sens).length() <= kToleranceDirection ? longueur : -longueur;
}

}  // namespace

AcGeVector2d normaleGauche(double direction) {
  return AcGeVector2d(std::cos(direction + std::numbers::pi / 2.0), std::sin(direction + std::numbers::pi / 2.0));
}

std::vector<stationDeport> stationsDeport(const axeEnPlan& axe, const std::vector<double>& distances) {
  std::vector<stationDeport> stations(distances.size());
  for (size_t k = 0; k < distances.size(); ++k) {
    AcGePoint3d P;
    double direction = 0.0;
    if (!axe.pointEtAngleAPk(distances[k], P, direction)) continue;
    stations[k].axe.set(P.x, P.y);
    stations[k].direction = direction;
  }
  return stations;
}

void deporterADistances(std::vector<stationDeport>& stations, double gauche, double droite) {
  for (stationDeport& s : stations) {
    if (absent(s.axe)) continue;
    const AcGeVector2d n = normaleGauche(s.direction);
    s.gauche.set(s.axe.x + gauche * n.x, s.axe.y + gauche * n.y);
    s.droite.set(s.axe.x - droite * n.x, s.axe.y - droite * n.y);
  }
}

bool pointLimite(const AcGePoint2d& axe, const AcGePoint2dArray& croisements, double maximum, AcGePoint2d& point) {
  const int indice = indexOfNearestPoint(axe, croisements);
  if (indice < 0) return false;
  point = croisements[indice];
  const double d = axe.distanceTo(point);
  if (d > maximum) {
    const double f = maximum / d;
    point.set(axe.x + (point.x - axe.x) * f, axe.y + (point.y - axe.y) * f);
  }
  return true;
}

std::vector<ligneTableauDeport> lignesTableauDeport(const std::vector<stationDeport>& stations,
                                                    const std::vector<CString>& libelles,
                                                    const std::vector<double>& pks) {
  std::vector<ligneTableauDeport> lignes;
  for (size_t k = 0; k < stations.size() && k < libelles.size() && k < pks.size(); ++k) {
    const stationDeport& s = stations[k];
    if (s.direction > 1e36) continue;
    const AcGeVector2d gauche = normaleGauche(s.direction);
    ligneTableauDeport l;
    l.numero = libelles[k];
    l.pk = pks[k];
    l.gisement = gisementCoupeGrades(s.direction);
    l.x = s.axe.x;
    l.y = s.axe.y;
    l.xGauche = s.gauche.x;
    l.yGauche = s.gauche.y;
    l.distanceGauche = absent(s.gauche) ? 1e36 : distanceSignee(s.axe, s.gauche, gauche);
    l.xDroite = s.droite.x;
    l.yDroite = s.droite.y;
    // The right point counts positive when the axis point lies on its left.
    l.distanceDroite = absent(s.droite) ? 1e36 : distanceSignee(s.droite, s.axe, gauche);
    lignes.push_back(l);
  }
  return lignes;
}
