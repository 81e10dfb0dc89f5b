// The platform engine: its model from a contour, the slopes of its segments, and the slope planes
// and corner lines of each border edge.
#include "Analyse/Plateforme/calcul/plateforme.h"

#include <cmath>

#include "Analyse/Plateforme/calcul/triangulateurPolygone.h"
#include "Geometrie.h"
#include "GeometrieGe.h"

namespace {

// Whether the segment pq joins u and v in either direction, each end within `tolerance`.
bool memeSegment(const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& u, const AcGePoint3d& v,
                 double tolerance) {
  // Only x and y are compared, so two segments over the same plan positions match whatever their
  // heights, and a distance equal to the tolerance does not count.
  return (distanceXY(p, u) < tolerance && distanceXY(q, v) < tolerance) ||
         (distanceXY(p, v) < tolerance && distanceXY(q, u) < tolerance);
}

AcGePoint3d point(const mntTriangles& m, int v) {
  return AcGePoint3d(m.sommet(v).x, m.sommet(v).y, m.sommet(v).z);
}

// The plane through a, b and the point of the outward slope above (pente > 0) or below the
// midpoint: `v` is the horizontal step of half the edge's length outwards, lifted by the slope.
plan3d planPente(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& m, double demi, double theta,
                 double pente, AcGePoint3d* sommet) {
  // Worked case: a=(0,0,0), b=(10,0,0), theta=-π/2, demi=5, pente=1 gives s=(5,-5,5), 5 up over 5
  // outwards; a negative pente puts s below the midpoint instead.
  const AcGePoint3d s(m.x + demi * std::cos(theta), m.y + demi * std::sin(theta), m.z + demi * pente);
  const double pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z}, ps[3] = {s.x, s.y, s.z};
  if (sommet != nullptr) *sommet = s;
  return plan3d(pa, pb, ps);
}

}  // namespace

std::unique_ptr<tinPlateforme> tinPlateforme::dupliquer() const {
  auto copie = std::make_unique<tinPlateforme>();
  // The environment is set on the empty copy before the layers are copied into it; on a failed
  // copy the unique_ptr frees the copy and null is returned.
  copie->definirEnvironnement(&environnement());
  if (!copie->copier(*this, 300)) return nullptr;
  return copie;
}

// The model is the one thing the engine owns; debutsNonCalculables, pentes and reference are not
// freed here.
plateforme::~plateforme() { delete modele_; }

void plateforme::remplacerModele(tinPlateforme* modele) {
  // Without this guard, passing the current model would delete it and keep the dangling pointer.
  if (modele == modele_) return;
  delete modele_;
  modele_ = modele;
}

void plateforme::creerDepuisContour() {
  // The old model goes first, so any failure below leaves the engine with no model rather than a
  // stale one.
  remplacerModele(nullptr);
  while (contour.length() >= 3 && distanceXY(contour.last(), contour.first()) < 1e-6) contour.removeLast();
  if (contour.length() <= 2) return;
  triangulateurPolygone t;
  if (!t.triangulerPoints(contour)) return;
  auto modele = std::make_unique<tinPlateforme>();
  // modele_ is null here (set so above), so the new model is adopted directly; when construireTin
  // fails the unique_ptr frees it.
  if (t.construireTin(*modele)) modele_ = modele.release();
}

void plateforme::nouveauContour(const AcGePoint3dArray& points) {
  pentes.clear();
  debutsNonCalculables.removeAll();
  finsNonCalculables.removeAll();
  reference = nullptr;
  remplacerModele(nullptr);
  // The contour is stored before building because creerDepuisContour reads and trims the member
  // itself.
  contour = points;
  creerDepuisContour();
}

void plateforme::nouveauModele(tinPlateforme* modele) {
  pentes.clear();
  // With the contour emptied, a later creerDepuisContour would build nothing and leave no model.
  contour.removeAll();
  reference = nullptr;
  remplacerModele(modele);
}

void plateforme::fixerCote(double z) {
  if (modele_ == nullptr) return;
  // One z per vertex, so every vertex, inner ones included, ends up at the same level.
  modele_->definirAltitudes(std::vector<double>(static_cast<size_t>(modele_->nbSommets()), z));
}

std::vector<int> plateforme::aretesBord() const {
  std::vector<int> bords;
  // The null test sits in the loop condition, so without a model the result is simply empty.
  for (int e = 0; modele_ != nullptr && e < modele_->nbSegments(); ++e)
    if (modele_->estBord(e)) bords.push_back(e);
  return bords;
}

bool plateforme::extremitesArete(int e, AcGePoint3d& a, AcGePoint3d& b) const {
  // The range check covers every segment index, border or not.
  if (modele_ == nullptr || e < 0 || e >= modele_->nbSegments()) return false;
  a = point(*modele_, modele_->segment(e).p1);
  b = point(*modele_, modele_->segment(e).p2);
  return true;
}

int plateforme::bordLePlusProche(const double* p) const {
  int meilleur = -1;
  double dmin = 0.0;
  for (int e : aretesBord()) {
    double a[3], b[3], t = 0.0;
    modele_->coord(modele_->segment(e).p1, a);
    modele_->coord(modele_->segment(e).p2, b);
    const double d = distance2PointLineParam(p, a, b, &t);
    // An edge whose foot from p falls beyond its ends is skipped even when it is the nearest; the
    // small margins keep a foot exactly on an end vertex.
    if (t < -1e-6 || t > 1.00001) continue;
    // Strict < keeps the first edge met on equal distances.
    if (meilleur < 0 || d < dmin) {
      meilleur = e;
      dmin = d;
    }
  }
  return meilleur;
}

void plateforme::rendreCalculable(const AcGePoint3d& p, const AcGePoint3d& q) {
  int i = -1;
  // Each round removes the last matching entry and searches again, so duplicates are all removed;
  // both lists lose the same index to keep starts and ends paired.
  while (estNonCalculable(p, q, &i)) {
    debutsNonCalculables.removeAt(i);
    finsNonCalculables.removeAt(i);
  }
}

void plateforme::rendreNonCalculable(const AcGePoint3d& p, const AcGePoint3d& q) {
  // A segment already listed in either direction is not added twice.
  if (estNonCalculable(p, q, nullptr)) return;
  debutsNonCalculables.append(p);
  finsNonCalculables.append(q);
}

void plateforme::toutCalculable() {
  debutsNonCalculables.removeAll();
  finsNonCalculables.removeAll();
}

void plateforme::toutNonCalculable() {
  // Clearing first means no earlier entry survives beside the ones appended here.
  toutCalculable();
  for (int e : aretesBord()) {
    AcGePoint3d a, b;
    // The result is not checked because aretesBord only yields valid edge indices.
    extremitesArete(e, a, b);
    debutsNonCalculables.append(a);
    finsNonCalculables.append(b);
  }
}

void plateforme::oublierReglagesSegments() {
  toutCalculable();
  pentes.clear();
}

bool plateforme::estNonCalculable(const AcGePoint3d& p, const AcGePoint3d& q, int* indice) const {
  bool trouve = false;
  // The shorter list bounds the scan, so unpaired entries are ignored.
  const int n = std::min(debutsNonCalculables.length(), finsNonCalculables.length());
  for (int i = 0; i < n; ++i) {
    if (!memeSegment(p, q, debutsNonCalculables[i], finsNonCalculables[i], 1e-6)) continue;
    trouve = true;
    // Scanning continues after a match, so `indice` ends on the last matching entry, which
    // rendreCalculable relies on.
    if (indice != nullptr) *indice = i;
  }
  return trouve;
}

bool plateforme::chercherPentes(const AcGePoint3d& p, const AcGePoint3d& q, int* indice) const {
  for (size_t i = 0; i < pentes.size(); ++i) {
    // The 1e-8 tolerance is tighter than the 1e-6 of the non-calculable lists.
    if (!memeSegment(p, q, pentes[i].debut, pentes[i].fin, 1e-8)) continue;
    if (indice != nullptr) *indice = static_cast<int>(i);
    return true;
  }
  return false;
}

void plateforme::getPentes(const AcGePoint3d& p, const AcGePoint3d& q, pentesSegment& resultat) const {
  int i = -1;
  if (chercherPentes(p, q, &i)) {
    resultat = pentes[static_cast<size_t>(i)];
    return;
  }
  resultat.deblai = penteDeblai;
  resultat.remblai = penteRemblai;
  resultat.debut = p;
  resultat.fin = q;
}

void plateforme::setPentes(const AcGePoint3d& p, const AcGePoint3d& q, const pentesSegment& valeurs) {
  int i = -1;
  if (chercherPentes(p, q, &i)) {
    // An existing record takes `valeurs` whole, its ends included; only a new record gets p and q
    // as its ends.
    pentes[static_cast<size_t>(i)] = valeurs;
    return;
  }
  pentesSegment nouveau = valeurs;
  nouveau.debut = p;
  nouveau.fin = q;
  pentes.push_back(nouveau);
}

bool plateforme::plansTalus(int e, plan3d& deblai, plan3d& remblai, AcGePoint3d& R) const {
  if (modele_ == nullptr || !modele_->estBord(e)) return false;
  const segmentMnt& s = modele_->segment(e);
  // A border edge has one triangle, read through tri1; its third vertex tells which side is
  // inside.
  const int c = modele_->sommetOppose(s.tri1, e);
  if (c < 0) return false;
  const AcGePoint3d a = point(*modele_, s.p1), b = point(*modele_, s.p2), pc = point(*modele_, c);
  pentesSegment p;
  getPentes(a, b, p);
  // Outwards is the side of ab away from the triangle.
  double theta = atan2Positive(b.y - a.y, b.x - a.x);
  // Worked case: a=(0,0), b=(10,0), c=(5,5) lies left (+1), so theta goes from 0 to -π/2, pointing
  // towards negative y, away from the triangle.
  theta += cotePoint(a, b, pc) > 0 ? -M_PI_2 : M_PI_2;
  const double demi = distanceXY(a, b) / 2.0;
  const AcGePoint3d m((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
  deblai = planPente(a, b, m, demi, theta, p.deblai, nullptr);
  AcGePoint3d sommetRemblai;
  // The fill slope is negated so its plane falls outwards while the cut plane rises.
  remblai = planPente(a, b, m, demi, theta, -p.remblai, &sommetRemblai);
  // R is halfway between the midpoint and the fill apex: for a 10-long edge, 2.5 outwards and half
  // the fill drop below m.
  R.set((m.x + sommetRemblai.x) / 2.0, (m.y + sommetRemblai.y) / 2.0, (m.z + sommetRemblai.z) / 2.0);
  return true;
}

bool plateforme::preparerTalus(int e, talusSegment& talus) const {
  if (modele_ == nullptr || !modele_->estBord(e)) return false;
  const int a = modele_->segment(e).p1, b = modele_->segment(e).p2;
  talus.A = point(*modele_, a);
  talus.B = point(*modele_, b);
  // Non-calculable segments are rejected before any plane is built.
  if (estNonCalculable(talus.A, talus.B, nullptr)) return false;
  const double longueur = (talus.B - talus.A).length();
  if (!plansTalus(e, talus.planDeblai, talus.planRemblai, talus.R)) return false;
  // The side R lies on is the outward side every corner must end up on.
  const int coteR = cotePoint(talus.A, talus.B, talus.R);
  bool poses[4] = {false, false, false, false};  // cut at A, cut at B, fill at A, fill at B
  AcGePoint3d* coins[4] = {&talus.coinDeblaiA, &talus.coinDeblaiB, &talus.coinRemblaiA, &talus.coinRemblaiB};
  // The scan stops once all four corners are set.
  for (int j = 0; j < modele_->nbSegments() && !(poses[0] && poses[1] && poses[2] && poses[3]); ++j) {
    if (j == e || !modele_->estBord(j)) continue;
    const segmentMnt& s = modele_->segment(j);
    for (int extremite = 0; extremite < 2; ++extremite) {
      const int sommet = extremite == 0 ? a : b;
      if (s.p1 != sommet && s.p2 != sommet) continue;
      const AcGePoint3d v = extremite == 0 ? talus.A : talus.B;
      const AcGePoint3d autre = extremite == 0 ? talus.B : talus.A;
      plan3d deblaiJ, remblaiJ;
      AcGePoint3d rJ;
      // A neighbouring border edge that yields no planes makes the whole edge fail.
      if (!plansTalus(j, deblaiJ, remblaiJ, rJ)) return false;
      for (int face = 0; face < 2; ++face) {
        const plan3d& ici = face == 0 ? talus.planDeblai : talus.planRemblai;
        const plan3d& la = face == 0 ? deblaiJ : remblaiJ;
        double origine[3], d[3];
        if (ici.intersecterAvec(la, origine, d)) {
          const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
          // The intersection direction is scaled to unit length so that `longueur` below sets the
          // corner's reach.
          for (double& x : d) x /= n;
        } else {
          // Collinear neighbours: the corner line runs square to the edge, on the neighbour's
          // plane.
          double q[3] = {v.x - (v.y - autre.y), v.y + (v.x - autre.x), 0.0};
          // q lies beside v, square to the edge in XY, with its z taken from the neighbour's
          // plane.
          la.calculerZ(q);
          d[0] = q[0] - v.x;
          d[1] = q[1] - v.y;
          d[2] = q[2] - v.z;
        }
        AcGePoint3d coin(v.x + d[0] * longueur, v.y + d[1] * longueur, v.z + d[2] * longueur);
        // A direction pointing inwards (corner on the side opposite R) is reversed.
        if (cotePoint(talus.A, talus.B, coin) * coteR < 0)
          coin.set(v.x - d[0] * longueur, v.y - d[1] * longueur, v.z - d[2] * longueur);
        const int k = face * 2 + extremite;
        *coins[k] = coin;
        poses[k] = true;
      }
    }
  }
  // A vertex with no other border edge through it leaves its corners unset, so the edge gets no
  // slopes.
  return poses[0] && poses[1] && poses[2] && poses[3];
}
