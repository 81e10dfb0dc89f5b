// Consecutive cross sections that cross in plan.
#include "Ptrav/calcul/croisementsSections.h"

#include <algorithm>
#include <cmath>

#include "Geometrie.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Ptrav/calcul/listePtrav.h"

namespace {

// A station's project sections across the axis: the axis point, the unit direction of positive
// offsets (to the right) and the first and last offsets reached.
struct travers {
  double x = 0.0, y = 0.0, ux = 0.0, uy = 0.0, debut = 0.0, fin = 0.0, pk = 0.0;
  bool connu = false;  // the station has a project section
};

travers traversA(const ensemblePtravCalcules& ens, const profilTravail& profil, int station) {
  travers t;
  for (int l = 0; l < ens.nbListes(); ++l) {
    const listePtrav* liste = ens.getListe(l);
    if (ensemblePtravCalcules::estTerrain(liste->idParent, profil)) continue;
    const elementPtrav* e = liste->getElement(station);
    if (e == nullptr || e->nbSegments() == 0) continue;
    if (!t.connu) {
      // The direction rotation - pi/2: positive offsets lie to the right.
      t = travers{e->x, e->y, std::sin(e->rotation), -std::cos(e->rotation), e->xDebut(), e->xFin(), e->pk, true};
    } else {
      t.debut = std::min(t.debut, e->xDebut());
      t.fin = std::max(t.fin, e->xFin());
    }
  }
  return t;
}

}  // namespace

std::vector<croisementSections> sectionsQuiSeCroisent(const ensemblePtravCalcules& ens, const profilTravail& profil) {
  std::vector<croisementSections> croisements;
  travers precedent = ens.nbProfils() > 0 ? traversA(ens, profil, 0) : travers{};
  for (int i = 0; i + 1 < ens.nbProfils(); ++i) {
    const travers suivant = traversA(ens, profil, i + 1);
    if (precedent.connu && suivant.connu) {
      const travers& a = precedent;
      const travers& b = suivant;
      // a.P + s a.u = b.P + t b.u, solved for the offsets s and t.
      const double pa[2] = {a.x, a.y}, ua[2] = {a.ux, a.uy}, pb[2] = {b.x, b.y}, ub[2] = {b.ux, b.uy};
      const droitesCroisees k = croiserDirections(pa, ua, pb, ub);
      if (std::fabs(k.det) > 1e-12) {
        const double s = k.numA / k.det;
        const double t = k.numB / k.det;
        if (s >= a.debut && s <= a.fin && t >= b.debut && t <= b.fin) croisements.push_back({i, a.pk, b.pk, s, t});
      }
    }
    precedent = suivant;
  }
  return croisements;
}
