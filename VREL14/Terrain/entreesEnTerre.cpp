// Daylight lines: where a side slope starting at a horizontal platform edge meets the terrain,
// found on sections cut across the edge at every station and joined by lines (red in cut,
// yellow in fill).
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "entreesEnTerre.h"

#include "Geometrie.h"
#include "db/acdb.h"
#include "gisement.h"
#include "Terrain/calcul/decoupeurMnt.h"
#include "dessinUtil.h"
#include "ed/convert.h"
#include "ed/output.h"
#include "ed/userio.h"

namespace {

constexpr double kLongueurSection = 10000.0;
constexpr double kDemiPi = 1.5707963267948966;
// Most sections one edge is cut into.
constexpr double kMaxStations = 1e6;

// A real with a default: RTNORM with the value (Enter gives the default), else the host's status.
int reelOuDefaut(const char* invite, double defaut, double* valeur) {
  const int r = acedGetReal(invite, valeur);
  if (r == RTNONE) {
    *valeur = defaut;
    return RTNORM;
  }
  return r;
}

void ligneDaylight(const double* de, const double* vers, int couleur) {
  auto* ligne = new AcDbLine(AcGePoint3d(de[0], de[1], 0.0), AcGePoint3d(vers[0], vers[1], 0.0));
  ligne->setColorIndex(static_cast<Adesk::UInt16>(couleur));
  addToModelSpaceOwned(ligne);
}

}  // namespace

void entreesEnTerre(decoupeurMnt& decoupeur) {
  ads_point debut, fin;
  if (acedGetPoint(nullptr, "\nPoint de depart:", debut) != RTNORM) return;
  if (acedGetPoint(debut, "\nPoint d'arrivee:", fin) != RTNORM) return;
  double coteZ = 0.0, pas = 1.0, direction = 0.0, deblai = 100.0, remblai = 150.0;
  if (acedGetReal("\nCote Z:", &coteZ) != RTNORM) return;
  for (;;) {
    const int r = acedGetDist(debut, "\nPas d'interpolation <1.00>", &pas);
    if (r == RTNONE) pas = 1.0;
    else if (r != RTNORM) return;
    if (pas > 0.0) break;
    acutPrintf("\nLe pas doit être positif.");
  }
  if (acedGetOrient(debut, "\nDirection:", &direction) != RTNORM) return;
  if (reelOuDefaut("\nPente en deblais (exprimee en %) <100 %>:", 100.0, &deblai) != RTNORM) return;
  if (reelOuDefaut("\nPente en remblais (exprimee en %) <150 %>:", 150.0, &remblai) != RTNORM) return;
  const double a = atan2Positive(fin[1] - debut[1], fin[0] - debut[0]);
  const double delta = ecartAntihoraire(a, direction);
  const double sens = delta > std::numbers::pi ? a - kDemiPi : a + kDemiPi;
  calculerEntreesEnTerre(decoupeur, debut, fin, pas, coteZ, sens, deblai / 100.0, remblai / -100.0);
}

// Why daylight lines are found here by sections and not as the platform command LTER finds them
// (`plateforme::calculer`): here the platform is one straight edge at a given altitude, not a
// terrain model of its own, so there are no neighbouring edges and no corner lines to bound the
// slopes, and the result is a quick sketch on the drawing. The slope is sampled: at each station
// a section of the terrain is cut across the edge, the slope line meets the section's profile in
// its plane, and the first crossing is the station's daylight point; cut or fill is decided once
// per station by the terrain at the edge; the points are joined by lines at elevation 0, as fine
// as the step. LTER instead intersects each edge's two slope planes exactly with every terrain
// triangle, keeps the pieces inside the face bounded by the corner lines shared with the
// neighbouring edges, and builds 3D daylight lines and faces that join a project model (volumes,
// merging into the terrain): no step, and one edge may have both a cut and a fill line.
int calculerEntreesEnTerre(decoupeurMnt& decoupeur, const ads_point debut, const ads_point fin, double pas,
                           double coteZ, double direction, double penteDeblai, double penteRemblai) {
  if (!(pas > 0.0) || !std::isfinite(pas)) {
    acutPrintf("\nLe pas doit être positif.");
    return 0;
  }
  if (!decoupeur.ouvrirFlux()) {
    decoupeur.fermerFlux();
    acutPrintf("\nErreur mémoire !");
    return 0;
  }
  const double a = atan2Positive(fin[1] - debut[1], fin[0] - debut[0]);
  const double longueur = acutDistance(debut, fin);
  if (longueur / pas > kMaxStations) {
    acutPrintf("\nPas trop petit pour cette longueur : plus de %.0f sections.", kMaxStations);
    decoupeur.fermerFlux();
    return 0;
  }
  // The stations, each with the element cut from it; the slope starts at the station.
  std::vector<std::array<double, 2>> stations;
  auto couperSection = [&](const double* q) {
    elementChemin e{};
    e.type = kElementDroite;
    e.droite.debut[0] = q[0];
    e.droite.debut[1] = q[1];
    e.droite.fin[0] = q[0] + kLongueurSection * std::cos(direction);
    e.droite.fin[1] = q[1] + kLongueurSection * std::sin(direction);
    const int statut = decoupeur.couperElement(&e, kLongueurSection);
    if (statut != kCoupeHors && statut != kCoupeErreur) stations.push_back({q[0], q[1]});
  };
  // Stations counted, not accumulated, so that a tiny step cannot stall on rounding.
  const double nbPas = std::ceil(longueur / pas);
  for (double i = 0.0; i < nbPas && i * pas < longueur; i += 1.0) {
    const double s = i * pas;
    const double q[2] = {debut[0] + s * std::cos(a), debut[1] + s * std::sin(a)};
    couperSection(q);
  }
  couperSection(fin);

  int resultat = 0;
  bool precedent = false;
  double dernier[2] = {0.0, 0.0};
  decoupeur.fluxElements->positionner(0);
  int premierPoint = 0;
  elementChemin e;
  for (size_t i = 0;
       decoupeur.fluxElements->lire(&e, sizeof e) == static_cast<int>(sizeof e) && i < stations.size(); ++i) {
    const int n = e.nbPoints;
    std::vector<pointCoupe> points(static_cast<size_t>(std::max(n, 0)));
    decoupeur.fluxPoints->positionner(premierPoint * static_cast<int>(sizeof(pointCoupe)));
    decoupeur.fluxPoints->lire(points.data(), n * static_cast<int>(sizeof(pointCoupe)));
    premierPoint += n;
    resultat = 0;
    if (n == 0) continue;
    const double* base = stations[i].data();
    const bool deblai = points[0].z > coteZ;
    const double pente = deblai ? penteDeblai : penteRemblai;
    const ads_point talus1 = {0.0, coteZ, 0.0};
    const ads_point talus2 = {kLongueurSection, coteZ + kLongueurSection * pente, 0.0};
    ads_point profil = {distanceXY(points[0].x, points[0].y, base[0], base[1]), points[0].z, 0.0};
    for (int k = 1; k < n; ++k) {
      const ads_point suivant = {distanceXY(points[k].x, points[k].y, base[0], base[1]), points[k].z, 0.0};
      ads_point x;
      if (acdbInters(talus1, talus2, profil, suivant, 1, x) != RTNORM) {
        profil[0] = suivant[0];
        profil[1] = suivant[1];
        continue;
      }
      const double ici[2] = {base[0] + x[0] * std::cos(direction), base[1] + x[0] * std::sin(direction)};
      if (precedent) ligneDaylight(dernier, ici, deblai ? 1 : 2);
      dernier[0] = ici[0];
      dernier[1] = ici[1];
      precedent = true;
      resultat = 1;
      break;
    }
  }
  decoupeur.fermerFlux();
  return resultat;
}
