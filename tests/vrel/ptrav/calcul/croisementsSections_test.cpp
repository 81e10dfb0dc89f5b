// Consecutive cross sections that cross in plan on the inside of a bend: radial sections of a
// circle of radius 40 meet at its centre, 40 m from the axis on the inside (by hand), when they
// reach that far; shorter ones, and sections along a straight, never cross.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Profil/calcul/profilTravail.h"
#include "Ptrav/calcul/croisementsSections.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Ptrav/calcul/listePtrav.h"

namespace {

// One project list of flat sections from -gauche to droite at each axis point and bearing.
struct StationVirage {
  double x, y, rotation;
};
void remplirVirage(ensemblePtravCalcules& ens, const std::vector<StationVirage>& stations, double gauche, double droite) {
  const identifiant projet(7);
  listePtrav& liste = *ens.getListe(ens.ajouterListe("Projet", projet, 0));
  for (size_t i = 0; i < stations.size(); ++i) {
    const StationVirage& s = stations[i];
    elementPtrav& e = *liste.getElement(liste.ajouterElement(projet, 0, AcGePoint2d(s.x, s.y), 10.0 * double(i), s.rotation));
    e.ajouterPointFin(-gauche, 0, 2);
    e.ajouterPointFin(droite, 0, 2);
  }
}

// Stations every 10 degrees on a circle of radius 40 around the origin, turning left (counter-
// clockwise: the centre on the left) or right.
std::vector<StationVirage> virage(bool aGauche) {
  std::vector<StationVirage> s;
  for (int k = 0; k <= 4; ++k) {
    const double phi = (aGauche ? 1.0 : -1.0) * k * std::numbers::pi / 18.0;
    s.push_back({40.0 * std::cos(phi), 40.0 * std::sin(phi), phi + (aGauche ? 1.0 : -1.0) * std::numbers::pi / 2.0});
  }
  return s;
}

TEST(CroisementsSections, SectionsLongerThanTheRadiusCrossOnTheInside) {
  struct Cas {
    const char* nom;
    std::vector<StationVirage> stations;
    double gauche, droite;
    int croisements;
    double ecart;  // where each pair crosses (by hand: the circle's centre)
  };
  const Cas cas[] = {
      {"left bend, 50 m on each side", virage(true), 50, 50, 4, -40.0},
      {"right bend, 50 m on each side", virage(false), 50, 50, 4, 40.0},
      {"left bend, 50 m on the outside only", virage(true), 30, 50, 0, 0.0},
      {"right bend, 50 m on the outside only", virage(false), 50, 30, 0, 0.0},
      {"a straight", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 50, 50, 0, 0.0},
  };
  profilTravail profil("Route", PROFIL_ROUTES);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ensemblePtravCalcules ens;
    remplirVirage(ens, c.stations, c.gauche, c.droite);
    const std::vector<croisementSections> trouves = sectionsQuiSeCroisent(ens, profil);
    ASSERT_EQ(static_cast<int>(trouves.size()), c.croisements);
    for (size_t i = 0; i < trouves.size(); ++i) {
      EXPECT_EQ(trouves[i].station, static_cast<int>(i));
      EXPECT_NEAR(trouves[i].ecartA, c.ecart, 1e-9);
      EXPECT_NEAR(trouves[i].ecartB, c.ecart, 1e-9);
    }
  }
}

}  // namespace
