// The TIN cursor (see curseurMnt.h).
#include "curseurMnt.h"

#include <cmath>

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
  if (position_.type == positionMarche::kSurSegment && position_.triangle < 0)
    position_.triangle = m.segments[position_.segment].tri1;
  if (inserer && position_.type != positionMarche::kSurSommet) {
    const int v = m.ajouterSommet(courant[0], courant[1], courant[2], 1);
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
    } else if (v >= 0 && v == m.nbSommets - 1) {
      --m.nbSommets;  // the split failed: the vertex goes with it
    }
  }
  triangle = position_.triangle;
  switch (position_.type) {
    case positionMarche::kSurSommet: {
      etat = kSurSommet;
      sommet = position_.sommet;
      segment = -1;
      if (triangle >= 0 && triangle < m.nbTriangles) {
        for (int k = 0; k < 3 && segment < 0; ++k) {
          const segmentMnt& s = m.segments[m.cote(triangle, k)];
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
}

int curseurMnt::avancer(int inserer) {
  if (termine) return 0;
  if (etat == kEchec || modele == nullptr) return 0;
  if (std::hypot(courant[0] - arrivee[0], courant[1] - arrivee[1]) < toleranceMnt) {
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
