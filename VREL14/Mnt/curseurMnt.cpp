// The TIN cursor (see curseurMnt.h).
#include "curseurMnt.h"

#include <cmath>

#include "Geometrie.h"
#include "predicatsExacts.h"
#include "suiviCalcul.h"

namespace {

// Whether splitting edge e at x leaves every new triangle turning the way the old one did. A
// crossing computed in floating point lies a rounding error off the edge: near an end of a thin
// triangle that may put it past another side.
bool coupureValide(const mntTriangles& m, int e, const double* x) {
  const segmentMnt& s = m.segment(e);
  double a[3], b[3];
  m.coord(s.p1, a);
  m.coord(s.p2, b);
  for (int cote : {1, 2}) {
    const int o = m.sommetExclu(e, cote);
    if (o < 0) continue;
    double c[3];
    m.coord(o, c);
    const int sens = orientationExacte(a, b, c);
    if (sens == 0 || orientationExacte(a, x, c) != sens || orientationExacte(x, b, c) != sens) return false;
  }
  return true;
}

// Whether p lies strictly inside triangle t (exact).
bool dansTriangleStrict(const mntTriangles& m, int t, const double* p) {
  double a[3], b[3], c[3];
  m.coordonneesTriangle(t, a, b, c);
  const int sens = orientationExacte(a, b, c);
  return sens != 0 && orientationExacte(a, b, p) == sens && orientationExacte(b, c, p) == sens &&
         orientationExacte(c, a, p) == sens;
}

}  // namespace

int curseurMnt::demarrer(mntTriangles* m, const double* debut, const double* fin, int inserer) {
  modele = m;
  termine = 0;
  triangle = segment = sommet = -1;
  etat = kEchec;
  for (int k = 0; k < 3; ++k) {
    depart[k] = debut[k];
    arrivee[k] = fin[k];
    courant[k] = debut[k];
  }
  marche_ = std::make_unique<marcheDroite>(*m, debut, fin, toleranceMnt);
  if (m->localiserTriangle(debut) < 0 || !marche_->commencer(position_)) return 0;
  ajuster(inserer);
  return 1;
}

void curseurMnt::ajuster(int inserer) {
  mntTriangles& m = *modele;
  for (int k = 0; k < 3; ++k) courant[k] = position_.point[k];
  // The triangle the walk came through, beside the edge it stops on.
  const int derriere = position_.type != positionMarche::kSurSegment ? -1
                       : m.segment(position_.segment).tri1 == position_.triangle ? m.segment(position_.segment).tri2
                                                                                  : m.segment(position_.segment).tri1;
  if (position_.type == positionMarche::kSurSegment && position_.triangle < 0)
    position_.triangle = m.segment(position_.segment).tri1;
  if (inserer && position_.type == positionMarche::kSurSegment && position_.fin && derriere >= 0 &&
      !coupureValide(m, position_.segment, courant) && dansTriangleStrict(m, derriere, arrivee)) {
    // The end a rounding error beside the edge, in the triangle the walk came through: the end
    // itself is put there.
    for (int k = 0; k < 3; ++k) courant[k] = arrivee[k];
    marche_->altitudeDansTriangle(derriere, courant);
    position_.type = positionMarche::kDansTriangle;
    position_.triangle = derriere;
    position_.segment = -1;
  }
  if (inserer && position_.type != positionMarche::kSurSommet) {
    const int v = m.ajouterSommet(courant[0], courant[1], courant[2]);
    int t1 = -1;
    const int coupe = v < 0 ? 0
                      : position_.type == positionMarche::kSurSegment
                          ? m.couperSegment(position_.segment, v, &t1, nullptr, nullptr, nullptr)
                          : m.couperTriangle(position_.triangle, v, &t1, nullptr, nullptr);
    if (coupe) {
      position_.type = positionMarche::kSurSommet;
      position_.sommet = v;
      position_.segment = -1;
      position_.triangle = t1;
    } else if (v >= 0 && v == m.nbSommets() - 1) {
      m.tronquerSommets(m.nbSommets() - 1);  // the split failed: the vertex goes with it
    }
  }
  triangle = position_.triangle;
  switch (position_.type) {
    case positionMarche::kSurSommet: {
      etat = kSurSommet;
      sommet = position_.sommet;
      segment = -1;
      if (triangle >= 0 && triangle < m.nbTriangles()) {
        for (int k = 0; k < 3 && segment < 0; ++k) {
          const segmentMnt& s = m.segment(m.cote(triangle, k));
          if (s.p1 == sommet || s.p2 == sommet) segment = m.cote(triangle, k);
        }
      }
      m.coord(sommet, courant);
      break;
    }
    case positionMarche::kSurSegment:
      etat = kSurSegment;
      segment = position_.segment;
      break;
    default:
      etat = kDansTriangle;
      break;
  }
  if (position_.fin) termine = 1;
  // Leaving a vertex off the segment's line, the walk goes on straight from it to the end.
  if (etat == kSurSommet) marche_->repartirDuSommet(position_);
}

int curseurMnt::avancer(int inserer) {
  if (termine) return 0;
  if (etat == kEchec || modele == nullptr) return 0;
  if (distanceXY(courant, arrivee) < toleranceMnt) {
    termine = 1;
    return 0;
  }
  if (!marche_->avancer(position_)) return 0;
  ajuster(inserer);
  return 1;
}

etapeChemin curseurMnt::etape() const {
  etapeChemin e{};
  e.etat = static_cast<uint8_t>(etat);
  e.triangle = triangle;
  e.sommet = sommet;
  e.segment = segment;
  for (int k = 0; k < 3; ++k) e.point[k] = courant[k];
  return e;
}

int cheminSurTin(mntTriangles& tin, const double* debut, const double* fin, cheminMnt& chemin, int inserer,
                 int tolerant, messagesCalcul& messages) {
  curseurMnt curseur;
  if (!curseur.demarrer(&tin, debut, fin, inserer)) return 0;
  const size_t depart = chemin.size();
  // A stop at the vertex of the stop before (the end of the previous element) is noted once.
  // Two vertices are told apart by their indices, not their distance: a walk may make a vertex
  // very near the one it leaves, and the chain of edges must go through both.
  auto noter = [&]() {
    const etapeChemin e = curseur.etape();
    if (!chemin.empty()) {
      const etapeChemin& d = chemin.back();
      const bool sommets = d.etat == curseurMnt::kSurSommet && e.etat == curseurMnt::kSurSommet;
      if (sommets ? d.sommet == e.sommet
                  : distanceXY(d.point[0], d.point[1], e.point[0], e.point[1]) < toleranceMnt)
        return;
    }
    chemin.push_back(e);
  };
  noter();
  while (curseur.avancer(inserer)) noter();
  const bool arrive = distanceXY(curseur.courant, fin) <= toleranceMnt;
  if (!arrive && !tolerant) messages.message("\nEchec !");
  return arrive || (tolerant && chemin.size() - depart > 1) ? 1 : 0;
}
