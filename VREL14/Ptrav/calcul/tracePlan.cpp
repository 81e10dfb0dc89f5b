// The plan drawing of the assigned cross sections, computed along the alignment.
#include "tracePlan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Alignements/calcul/axeEnPlan.h"
#include "Ptrav/calcul/affectationsPtrav.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "PtravType/calcul/tableModelesPtravType.h"

namespace {

struct itemPlan {
  double pk;
  identifiant type;
};

// The items with an item at each end of the alignment: the first item's type from the start,
// the last one's up to the end. The ends are added to a copy: the assignment never holds them,
// whatever happens while drawing. An item within the assignment's tolerance of an end stands for
// that end (the assignment would have replaced it).
std::vector<itemPlan> itemsAuxExtremites(const affectationsPtrav& affectations, double longueur, double toleranceDebut) {
  std::vector<itemPlan> items;
  for (int i = 0; i < affectations.nbAffect(); ++i)
    items.push_back({affectations.getAt(i)->getPk(), affectations.getAt(i)->getIdType()});
  if (items.empty()) return items;
  if (items.front().pk > toleranceDebut) {
    if (items.front().pk < kToleranceAffectation)
      items.front().pk = 0.0;
    else
      items.insert(items.begin(), {0.0, items.front().type});
  }
  const double fin = plancherChainage(longueur, 1e8);
  if (items.back().pk < longueur - 1e-8) {
    if (fin - items.back().pk < kToleranceAffectation && items.size() > 1)
      items.back().pk = fin;
    else
      items.push_back({fin, items.back().type});
  }
  return items;
}

// The sample stations of every element, from its start station, in one list.
std::vector<double> stationsEchantillon(const axeEnPlan& trace) {
  AcArray<double> pks;
  double debut = 0.0;
  for (int i = 0; i < trace.nbElements(); ++i) {
    const elementAxePlan* e = trace.getElement(i);
    e->echantillonnerPk(debut, kErreurCordeTracePlan, pks);
    debut += e->longueur();
  }
  return std::vector<double>(pks.begin(), pks.end());
}

// Walks the alignment element by element and, within each element, each stretch between two
// consecutive items: `paire(m)` is told of each pair (m, m + 1) before its stations (false skips
// the pair), then `station(m, s, t, P, direction)` of each station s of the stretch (its start,
// the sample stations strictly inside, its end) that has a point, t being its weight between
// the two items.
template <class Paire, class Station>
void parcourir(const axeEnPlan& trace, const std::vector<itemPlan>& items, Paire&& paire, Station&& station) {
  if (items.size() < 2) return;
  const std::vector<double> echantillons = stationsEchantillon(trace);
  const int dernier = static_cast<int>(items.size()) - 1;
  double c = 0.0;
  for (int i = 0; i < trace.nbElements(); ++i) {
    const double len = trace.getElement(i)->longueur();
    int u = 0;
    while (u <= dernier && items[u].pk < c) ++u;
    u = std::max(u - 1, 0);
    int v = u + 1;
    while (v < dernier && items[v].pk < c + len) ++v;
    v = std::min(v, dernier);
    for (int m = u; m < v; ++m) {
      const double a = std::max(items[m].pk, c), b = std::min(items[m + 1].pk, c + len);
      if (b < a || !paire(m)) continue;
      std::vector<double> stations{a};
      for (double s : echantillons)
        if (s > a && s < b) stations.push_back(s);
      stations.push_back(b);
      const double ecart = items[m + 1].pk - items[m].pk;
      for (double s : stations) {
        AcGePoint3d P;
        double direction = 0.0;
        if (!trace.pointEtAngleAPk(s, P, direction)) continue;
        station(m, s, ecart > 0.0 ? (s - items[m].pk) / ecart : 0.0, P, direction);
      }
    }
    c += len;
  }
}

void garder(tracePlanCalcule& resultat, polylignePlan& p) {
  if (p.sommets.size() >= 2) resultat.polylignes.push_back(std::move(p));
  p.sommets.clear();
}

// The shape of layer h of a type; null when the type or its shape is missing or empty.
const formePtrav* formeCouche(const ptravType* type, int h) {
  if (type == nullptr || h >= type->pts.GetSize() || type->pts[h] == nullptr || type->pts[h]->GetSize() == 0)
    return nullptr;
  return type->pts[h];
}

}  // namespace

tracePlanCalcule calculerTracePlanStandard(const axeEnPlan& trace, const affectationsPtrav& affectations,
                                           const modelePtravType& modele) {
  tracePlanCalcule resultat;
  const std::vector<itemPlan> items = itemsAuxExtremites(affectations, trace.longueur(), 0.0);
  for (int h = 0; h < modele.getNbCouches(); ++h) {
    resultat.calques.push_back({std::string(kPrefixeCalqueTracePlan) + modele.getNomCouche(h), h % 255 + 1});
    std::vector<polylignePlan> ouvertes;
    const formePtrav* formeA = nullptr;
    const formePtrav* formeB = nullptr;
    const auto paire = [&](int m) {
      ptravType* a = nullptr;
      ptravType* b = nullptr;
      modele.elems.chercherType(items[m].type, &a);
      modele.elems.chercherType(items[m + 1].type, &b);
      formeA = formeCouche(a, h);
      formeB = formeCouche(b, h);
      if (formeA == nullptr) formeA = formeB;
      if (formeB == nullptr) formeB = formeA;
      if (formeA == nullptr) return false;
      const size_t n = static_cast<size_t>(std::max(formeA->GetSize(), formeB->GetSize())) + 1;
      if (ouvertes.size() != n) {
        for (polylignePlan& p : ouvertes) garder(resultat, p);
        ouvertes.assign(n, polylignePlan{h, {}});
      }
      return true;
    };
    const auto station = [&](int, double, double t, const AcGePoint3d& P, double direction) {
      const int p = formeA->GetSize(), q = formeB->GetSize();
      const int H = static_cast<int>(ouvertes.size()) - 1;
      // To the right of the direction of travel.
      const double ux = std::cos(direction - std::numbers::pi / 2.0), uy = std::sin(direction - std::numbers::pi / 2.0);
      for (int k = 0; k <= H; ++k) {
        const double x = k < H ? (1.0 - t) * formeA->GetAt(k * p / H).segment.x1 + t * formeB->GetAt(k * q / H).segment.x1
                               : (1.0 - t) * formeA->GetAt(p - 1).segment.x2 + t * formeB->GetAt(q - 1).segment.x2;
        const AcGePoint2d sommet(P.x + x * ux, P.y + x * uy);
        std::vector<AcGePoint2d>& s = ouvertes[k].sommets;
        if (!s.empty() && s.back().distanceTo(sommet) < 0.01) continue;
        s.push_back(sommet);
      }
    };
    parcourir(trace, items, paire, station);
    for (polylignePlan& p : ouvertes) garder(resultat, p);
  }
  return resultat;
}

void decalagesBordsVoirie(const paramsPtravRoute& set, double d[10]) {
  const auto cote = [&](const voieRoute& voie, double tpc, double* bords) {
    bords[0] = set.diametreBuse / 2.0;
    bords[1] = tpc;
    bords[2] = bords[1] + voie.largeur;
    bords[3] = bords[2] + voie.surlargeur;
    bords[4] = bords[3] + voie.accotement;
  };
  cote(set.voieGauche, set.tpcLargeurGauche, d);
  cote(set.voieDroite, set.tpcLargeurDroite, d + 5);
}

tracePlanCalcule calculerTracePlanVoirie(const axeEnPlan& trace, const affectationsPtrav& affectations,
                                         const CArray<paramsPtravRoute>& sets) {
  tracePlanCalcule resultat;
  resultat.calques.push_back({kCalqueTracePlanVoirie, 7});
  // An edge is drawn when the width that defines it is positive in some set.
  bool garde[10] = {};
  for (int i = 0; i < sets.GetSize(); ++i) {
    const paramsPtravRoute& s = sets[i];
    const double largeurs[10] = {s.diametreBuse, s.tpcLargeurGauche, s.voieGauche.largeur, s.voieGauche.surlargeur,
                                 s.voieGauche.accotement, s.diametreBuse, s.tpcLargeurDroite, s.voieDroite.largeur,
                                 s.voieDroite.surlargeur, s.voieDroite.accotement};
    for (int k = 0; k < 10; ++k) garde[k] = garde[k] || largeurs[k] > 0.0;
  }
  const auto chercher = [&](const identifiant& id) -> const paramsPtravRoute* {
    for (int i = 0; i < sets.GetSize(); ++i)
      if (sets[i].getId() == id.getValue()) return &sets[i];
    return nullptr;
  };
  const std::vector<itemPlan> items = itemsAuxExtremites(affectations, trace.longueur(), 1e-8);
  std::vector<polylignePlan> bords(10, polylignePlan{0, {}});
  const paramsPtravRoute* a = nullptr;
  const paramsPtravRoute* b = nullptr;
  const auto paire = [&](int m) {
    a = chercher(items[m].type);
    b = chercher(items[m + 1].type);
    return a != nullptr && b != nullptr;
  };
  const auto station = [&](int m, double s, double, const AcGePoint3d& P, double direction) {
    paramsPtravRoute ici = *a;
    ici.interpoler(s, *a, items[m].pk, *b, items[m + 1].pk);
    double decalages[10];
    decalagesBordsVoirie(ici, decalages);
    // The left of the direction of travel; the right edges go the other way.
    const double ux = std::cos(direction + std::numbers::pi / 2.0), uy = std::sin(direction + std::numbers::pi / 2.0);
    for (int k = 0; k < 10; ++k) {
      if (!garde[k]) continue;
      const double x = k < 5 ? decalages[k] : -decalages[k];
      bords[k].sommets.emplace_back(P.x + x * ux, P.y + x * uy);
    }
  };
  parcourir(trace, items, paire, station);
  for (polylignePlan& p : bords) garder(resultat, p);
  return resultat;
}
