// Incremental Delaunay triangulation in a compact working form, then its transcription into
// the edge and triangle layers.
//
// Working form. A face holds its three vertices counter-clockwise and the three faces across
// its sides; side i is the one opposite vertex i:
//
//              v2
//             /  \          voisin[0] lies across v1-v2,
//   voisin[1]/    \voisin[0] voisin[1] across v2-v0,
//           v0----v1         voisin[2] across v0-v1.
//             voisin[2]
//
// One symbolic vertex at infinity closes the plane: each hull edge carries an infinite face
// (a, b, infinity) lying on its outer side, so every face has three neighbours and a point
// outside the hull falls in an infinite face. Vertices are numbered by insertion rank and their
// coordinates copied in that order, so a walk reads nearby memory.
//
// Insertion (Bowyer-Watson): a walk finds the face holding the point; the faces whose
// circumcircle holds it strictly (the cavity: connected, and star-shaped from the point) are
// replaced by the fan joining the point to the cavity's outline. A face whose circle passes
// exactly through the point is in the cavity or not by the tie rule of `dansCercleDepartage`
// (the points as if lowered by infinitesimal amounts ordered by (x, y)): the insertion then
// builds the one triangulation of the points so lifted, whatever their order, and nothing can
// flip back and forth. The outline's vertices are exactly the point's future neighbours, its
// nearest vertex among them: a point within the duplicate distance of one of them is merged
// instead of inserted.
#include "constructionDelaunay.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

#include "Geometrie.h"
#include "grilleDelaunay.h"
#include "memoire.h"
#include "mntMemoire.h"
#include "mntRapport.h"
#include "predicatsExacts.h"
#include "travauxParalleles.h"

namespace {

using face = faceDelaunay;

inline int suivant(int i) { return i == 2 ? 0 : i + 1; }
inline int precedent(int i) { return i == 0 ? 2 : i - 1; }

// Position of (x, y) on a Hilbert curve over a 2^16 x 2^16 grid. Each step turns the quadrant
// by masks rather than branches (the quadrants of scattered points are not predictable): in the
// lower half, the right quadrant is mirrored (s - 1 - x, s - 1 - y, modulo 2^32), then x and y
// trade places.
uint32_t indiceHilbert(uint32_t x, uint32_t y) {
  uint32_t d = 0;
  for (uint32_t s = 1u << 15; s > 0; s >>= 1) {
    const uint32_t rx = (x & s) ? 1 : 0, ry = (y & s) ? 1 : 0;
    d += s * s * ((3 * rx) ^ ry);
    const uint32_t miroir = 0u - (rx & (ry ^ 1u));  // all ones when mirrored
    const uint32_t echange = 0u - (ry ^ 1u);        // all ones when x and y trade places
    const uint32_t mx = x ^ ((x ^ (s - 1 - x)) & miroir), my = y ^ ((y ^ (s - 1 - y)) & miroir);
    x = mx ^ ((mx ^ my) & echange);
    y = my ^ ((mx ^ my) & echange);
  }
  return d;
}

// Points a piece of the passes over every point holds; the pieces, not the threads, fix what
// each computes, so the outcome is the same whatever the threads.
constexpr int kPointsMorceau = 1 << 16;
int nbMorceaux(int n) { return (n + kPointsMorceau - 1) / kPointsMorceau; }
// Runs tache(debut, fin) on each piece of [0, n) on the computation's threads.
template <class Tache>
void parMorceaux(int n, const Tache& tache) {
  executerEnParallele(nbMorceaux(n), filsCalculDisponibles(), [&](int k) {
    const int debut = k * kPointsMorceau;
    tache(debut, std::min(n, debut + kPointsMorceau));
  });
}

// Sorts n keys by their upper 32 bits, keeping the order of equal ones (two passes of a
// 16-bit radix sort); the lower 32 bits hold each point's index, so the keys are all different
// and their order is the same on every run (a plain sort of small sets gives the same order).
// Each pass counts and places its digits by slices of the keys on the computation's threads.
void trierParCle(std::unique_ptr<uint64_t[]>& cles, size_t n) {
  if (n < (size_t{1} << 16)) {  // below the size of the radix tables, a comparison sort
    std::sort(cles.get(), cles.get() + n);
    return;
  }
  constexpr size_t kChiffres = 65536;
  const unsigned fils = filsCalculDisponibles();
  const size_t tranches = fils;
  auto tampon = std::make_unique_for_overwrite<uint64_t[]>(n);
  std::vector<size_t> debut(kChiffres * tranches);
  auto bornes = [&](size_t t) { return std::pair<size_t, size_t>{n * t / tranches, n * (t + 1) / tranches}; };
  for (int decalage : {32, 48}) {
    executerEnParallele(static_cast<int>(tranches), fils, [&](int t) {
      size_t* compte = &debut[kChiffres * static_cast<size_t>(t)];
      std::fill(compte, compte + kChiffres, 0);
      const auto [de, a] = bornes(static_cast<size_t>(t));
      for (size_t i = de; i < a; ++i) ++compte[(cles[i] >> decalage) & 0xffff];
    });
    // Each digit's keys slice after slice: the places stay in the keys' order.
    size_t somme = 0;
    for (size_t c = 0; c < kChiffres; ++c)
      for (size_t t = 0; t < tranches; ++t) {
        size_t& d = debut[kChiffres * t + c];
        const size_t nb = d;
        d = somme;
        somme += nb;
      }
    executerEnParallele(static_cast<int>(tranches), fils, [&](int t) {
      size_t* place = &debut[kChiffres * static_cast<size_t>(t)];
      const auto [de, a] = bornes(static_cast<size_t>(t));
      for (size_t i = de; i < a; ++i) tampon[place[(cles[i] >> decalage) & 0xffff]++] = cles[i];
    });
    std::swap(cles, tampon);
  }
}

// Outcome of one insertion.
enum class insertion { faite, fusionnee, echec };

class constructeur {
 public:
  // The points are m's vertices, or those of `sous` alone when it is not empty.
  constructeur(const mntTriangles& m, double distanceDoublon, localisationPoints localisation,
               std::span<const int32_t> sous = {})
      : m_(m), sous_(sous), n_(sous.empty() ? m.nbSommets() : static_cast<int>(sous.size())), infini_(n_),
        doublon2_(distanceDoublon * distanceDoublon), balayageSeul_(localisation == localisationPoints::balayage) {}
  ~constructeur() { libererMemoire(faces_); }
  constructeur(const constructeur&) = delete;
  constructeur& operator=(const constructeur&) = delete;

  // Orders the points and makes the first triangle; false with `bilan` filled when the
  // points give no triangle or memory is short.
  bool demarrer(bilanConstruction& bilan);
  // Inserts every other point in order; false when one could not be placed or the user stopped.
  bool insererTout(bilanConstruction& bilan, suiviCalcul& suivi);
  // The finite faces, packed to the front of the working block, with vertex indices and -1
  // across the hull; the block is the caller's afterwards (the working coordinates are freed).
  face* facesFinies(int& nb);

 private:
  const double* pt(int32_t v) const { return &xy_[2 * static_cast<size_t>(v)]; }
  // The vertex of m that is point k.
  const sommetMnt& sommet(int k) const { return m_.sommet(indice(k)); }
  int32_t indice(int k) const { return sous_.empty() ? k : sous_[static_cast<size_t>(k)]; }
  int indiceInfini(const face& f) const {
    return f.v[0] == infini_ ? 0 : (f.v[1] == infini_ ? 1 : (f.v[2] == infini_ ? 2 : -1));
  }
  bool estDoublon(int32_t v, const double* q) const {
    const double dx = pt(v)[0] - q[0], dy = pt(v)[1] - q[1];
    return dx * dx + dy * dy <= doublon2_;
  }
  bool enConflit(const face& f, const double* q) const;
  int localiser(const double* q) const;
  int balayer(const double* q) const;
  insertion inserer(int32_t rang);
  void oublierCavite() {
    for (int32_t f : cavite_) dansCavite_[static_cast<size_t>(f)] = 0;
  }

  const mntTriangles& m_;
  const std::span<const int32_t> sous_;
  const int n_;
  const int32_t infini_;
  const double doublon2_;
  const bool balayageSeul_;
  std::unique_ptr<double[]> xy_;     // coordinates by rank
  std::unique_ptr<int32_t[]> ordre_;  // rank -> vertex index
  int32_t premiers_[3] = {-1, -1, -1};  // ranks of the first triangle
  face* faces_ = nullptr;
  int nbFaces_ = 0, capaciteFaces_ = 0;
  int32_t derniere_ = 0;         // where the next walk starts
  std::vector<uint8_t> dansCavite_;
  std::vector<int32_t> cavite_, pile_;
  struct bord {
    int32_t a, b;     // the outline edge a -> b, the cavity on its left
    int32_t dehors;   // the face across it, outside the cavity
    int32_t cote;     // the side of `dehors` facing the cavity
  };
  std::vector<bord> bords_;
};

bool constructeur::enConflit(const face& f, const double* q) const {
  const int j = indiceInfini(f);
  if (j < 0) return dansCercleDepartage(pt(f.v[0]), pt(f.v[1]), pt(f.v[2]), q) > 0;
  // Infinite face: its circle is the open half-plane beyond the hull edge a -> b (on its left),
  // plus the open edge itself.
  const double* a = pt(f.v[suivant(j)]);
  const double* b = pt(f.v[precedent(j)]);
  const int o = orientationExacte(a, b, q);
  if (o != 0) return o > 0;
  if (a[0] != b[0]) return std::min(a[0], b[0]) < q[0] && q[0] < std::max(a[0], b[0]);
  return std::min(a[1], b[1]) < q[1] && q[1] < std::max(a[1], b[1]);
}

// Visibility walk: from the current face, cross a side that has q strictly on its far side;
// a finite face with none holds q (border included), an infinite face holding q ends the walk
// outside the hull. On a Delaunay triangulation such a walk cannot cycle; the step count is
// bounded all the same and a scan of every face takes over past it.
int constructeur::localiser(const double* q) const {
  if (balayageSeul_) return balayer(q);
  int32_t f = derniere_, venu = -1;
  for (long long pas = 0, limite = 4LL * nbFaces_ + 16; pas < limite; ++pas) {
    const face& F = faces_[f];
    const int j = indiceInfini(F);
    if (j >= 0) {
      if (enConflit(F, q)) return f;
      venu = f;
      f = F.voisin[j];
      continue;
    }
    int32_t vers = -1;
    for (int s = 0; s < 3; ++s) {
      if (F.voisin[s] == venu) continue;
      if (orientationExacte(pt(F.v[suivant(s)]), pt(F.v[precedent(s)]), q) < 0) {
        vers = F.voisin[s];
        break;
      }
    }
    if (vers < 0) return f;
    venu = f;
    f = vers;
  }
  return balayer(q);
}

int constructeur::balayer(const double* q) const {
  for (int f = 0; f < nbFaces_; ++f) {
    const face& F = faces_[f];
    if (indiceInfini(F) >= 0) {
      if (enConflit(F, q)) return f;
      continue;
    }
    bool dedans = true;
    for (int s = 0; s < 3 && dedans; ++s)
      dedans = orientationExacte(pt(F.v[suivant(s)]), pt(F.v[precedent(s)]), q) >= 0;
    if (dedans) return f;
  }
  return -1;
}

bool constructeur::demarrer(bilanConstruction& bilan) {
  // The box by pieces, then the pieces' boxes in order (the same bounds as one pass).
  struct boite {
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  };
  std::vector<boite> boites(static_cast<size_t>(nbMorceaux(n_)));
  parMorceaux(n_, [&](int debut, int fin) {
    boite b;
    for (int i = debut; i < fin; ++i) {
      const double x = sommet(i).x, y = sommet(i).y;
      b.xmin = std::min(b.xmin, x);
      b.xmax = std::max(b.xmax, x);
      b.ymin = std::min(b.ymin, y);
      b.ymax = std::max(b.ymax, y);
    }
    boites[static_cast<size_t>(debut / kPointsMorceau)] = b;
  });
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (const boite& b : boites) {
    xmin = std::min(xmin, b.xmin);
    xmax = std::max(xmax, b.xmax);
    ymin = std::min(ymin, b.ymin);
    ymax = std::max(ymax, b.ymax);
  }
  const double w = xmax - xmin, h = ymax - ymin;
  // The curve position is computed in the box's own units: a box that overflows has none.
  if (!std::isfinite(w) || !std::isfinite(h) || std::fabs(xmin) > kCoordonneeMaxMnt || std::fabs(xmax) > kCoordonneeMaxMnt ||
      std::fabs(ymin) > kCoordonneeMaxMnt || std::fabs(ymax) > kCoordonneeMaxMnt) {
    bilan.horsLimites = true;
    return false;
  }
  {
    // Hilbert order over the bounding box; the key is the curve position, then the index.
    auto cles = std::make_unique_for_overwrite<uint64_t[]>(static_cast<size_t>(n_));
    parMorceaux(n_, [&](int debut, int fin) {
      for (int i = debut; i < fin; ++i) {
        const double u = w > 0.0 ? (sommet(i).x - xmin) / w : 0.0;
        const double v = h > 0.0 ? (sommet(i).y - ymin) / h : 0.0;
        const uint32_t hx = static_cast<uint32_t>(std::clamp(u, 0.0, 1.0) * 65535.0);
        const uint32_t hy = static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 65535.0);
        cles[static_cast<size_t>(i)] = (static_cast<uint64_t>(indiceHilbert(hx, hy)) << 32) |
                                       static_cast<uint32_t>(i);
      }
    });
    trierParCle(cles, static_cast<size_t>(n_));
    ordre_ = std::make_unique_for_overwrite<int32_t[]>(static_cast<size_t>(n_));
    xy_ = std::make_unique_for_overwrite<double[]>(2 * static_cast<size_t>(n_));
    grandesPages(xy_.get(), 2 * static_cast<size_t>(n_) * sizeof(double));
    parMorceaux(n_, [&](int debut, int fin) {
      for (int r = debut; r < fin; ++r) {
        const int32_t i = static_cast<int32_t>(cles[static_cast<size_t>(r)] & 0xffffffffu);
        ordre_[static_cast<size_t>(r)] = indice(i);
        xy_[2 * static_cast<size_t>(r)] = sommet(i).x;
        xy_[2 * static_cast<size_t>(r) + 1] = sommet(i).y;
      }
    });
  }

  // Points all within toleranceMnt of the line through the two farthest apart along the
  // longer side of the box make no triangle (only slivers narrower than the tolerance).
  {
    auto rang = [&](int i) { return w >= h ? sommet(i).x : sommet(i).y; };
    int ia = 0, ib = 0;
    for (int i = 1; i < n_; ++i) {
      if (rang(i) < rang(ia)) ia = i;
      if (rang(i) > rang(ib)) ib = i;
    }
    const double ax = sommet(ia).x, ay = sommet(ia).y;
    const double dx = sommet(ib).x - ax, dy = sommet(ib).y - ay;
    const double longueur = distanceXY(sommet(ia), sommet(ib));
    bool aligne = true;
    for (int i = 0; i < n_ && aligne; ++i)
      aligne = std::fabs(dx * (sommet(i).y - ay) - dy * (sommet(i).x - ax)) <=
               toleranceMnt * longueur;
    if (aligne) {
      bilan.aligne = true;
      return false;
    }
  }

  // The first triangle: the first point, the first one apart from it, then the first one off
  // their line (and apart from both).
  int32_t r1 = -1, r2 = -1;
  for (int32_t r = 1; r < n_ && r1 < 0; ++r)
    if (!estDoublon(0, pt(r))) r1 = r;
  for (int32_t r = r1 + 1; r1 > 0 && r < n_ && r2 < 0; ++r)
    if (orientationExacte(pt(0), pt(r1), pt(r)) != 0 && !estDoublon(0, pt(r)) &&
        !estDoublon(r1, pt(r)))
      r2 = r;
  if (r2 < 0) {
    bilan.aligne = true;
    return false;
  }

  // Exactly 2 k - 2 faces for k points inserted (the infinite ones included).
  capaciteFaces_ = 2 * n_;
  if (static_cast<long long>(capaciteFaces_) * static_cast<long long>(sizeof(face)) > INT_MAX) {
    bilan.memoire = true;
    return false;
  }
  faces_ = static_cast<face*>(allocMem(capaciteFaces_ * static_cast<int>(sizeof(face))));
  if (!faces_) {
    bilan.memoire = true;
    return false;
  }
  grandesPages(faces_, static_cast<size_t>(capaciteFaces_) * sizeof(face));
  dansCavite_.assign(static_cast<size_t>(capaciteFaces_), 0);

  int32_t a = 0, b = r1, c = r2;
  if (orientationExacte(pt(a), pt(b), pt(c)) < 0) std::swap(b, c);
  premiers_[0] = a;
  premiers_[1] = b;
  premiers_[2] = c;
  // Face 0 = (a, b, c); faces 1, 2, 3 are the infinite ones across its sides 0, 1, 2.
  const int32_t I = infini_;
  faces_[0] = face{{a, b, c}, {1, 2, 3}};
  faces_[1] = face{{c, b, I}, {3, 2, 0}};
  faces_[2] = face{{a, c, I}, {1, 3, 0}};
  faces_[3] = face{{b, a, I}, {2, 1, 0}};
  nbFaces_ = 4;
  derniere_ = 0;
  return true;
}

insertion constructeur::inserer(int32_t p) {
  const double* q = pt(p);
  const int32_t depart = localiser(q);
  if (depart < 0) return insertion::echec;
  const face& F = faces_[depart];
  if (indiceInfini(F) < 0) {
    for (int k = 0; k < 3; ++k)
      if (estDoublon(F.v[k], q)) return insertion::fusionnee;
  }
  if (!enConflit(F, q)) return insertion::echec;

  // The cavity: every face connected to the start whose circle holds q strictly.
  cavite_.clear();
  pile_.clear();
  cavite_.push_back(depart);
  pile_.push_back(depart);
  dansCavite_[static_cast<size_t>(depart)] = 1;
  while (!pile_.empty()) {
    const int32_t f = pile_.back();
    pile_.pop_back();
    for (int s = 0; s < 3; ++s) {
      const int32_t g = faces_[f].voisin[s];
      if (dansCavite_[static_cast<size_t>(g)] || !enConflit(faces_[g], q)) continue;
      dansCavite_[static_cast<size_t>(g)] = 1;
      cavite_.push_back(g);
      pile_.push_back(g);
    }
  }

  // Its outline, in order: from each outline edge, turn around its end inside the cavity to
  // the next one.
  bords_.clear();
  int32_t f0 = -1, s0 = -1;
  for (int32_t f : cavite_) {
    for (int s = 0; s < 3 && f0 < 0; ++s)
      if (!dansCavite_[static_cast<size_t>(faces_[f].voisin[s])]) f0 = f, s0 = s;
    if (f0 >= 0) break;
  }
  const size_t attendus = cavite_.size() + 2;
  int32_t f = f0, s = s0;
  bool boucle = false;
  for (size_t tour = 0; f0 >= 0 && tour <= 4 * attendus; ++tour) {
    const face& G = faces_[f];
    const int32_t dehors = G.voisin[s];
    int cote = 0;
    while (cote < 3 && faces_[dehors].voisin[cote] != f) ++cote;
    bords_.push_back(bord{G.v[suivant(s)], G.v[precedent(s)], dehors, cote});
    // Turn around b = G.v[precedent(s)]: the side starting at b in each face met.
    int32_t h = f;
    int jb = precedent(s);
    int cote2 = precedent(jb);
    for (size_t k = 0; dansCavite_[static_cast<size_t>(faces_[h].voisin[cote2])] &&
                       k <= cavite_.size();
         ++k) {
      const int32_t b = faces_[h].v[jb];
      h = faces_[h].voisin[cote2];
      jb = faces_[h].v[0] == b ? 0 : (faces_[h].v[1] == b ? 1 : 2);
      cote2 = precedent(jb);
    }
    f = h;
    s = cote2;
    if (f == f0 && s == s0) {
      boucle = true;
      break;
    }
  }
  bool sain = boucle && bords_.size() == attendus;
  for (size_t k = 0; sain && k < bords_.size(); ++k) sain = bords_[k].cote < 3;
  if (!sain) {
    oublierCavite();
    return insertion::echec;
  }
  for (const bord& e : bords_) {
    if (e.a != infini_ && estDoublon(e.a, q)) {
      oublierCavite();
      return insertion::fusionnee;
    }
  }

  // The fan: face k = (a_k, b_k, p) reuses the cavity's slots, then two new ones.
  const size_t m = bords_.size();
  oublierCavite();
  while (cavite_.size() < m) cavite_.push_back(nbFaces_++);
  for (size_t k = 0; k < m; ++k) {
    const bord& e = bords_[k];
    const int32_t id = cavite_[k];
    faces_[e.dehors].voisin[e.cote] = id;
    const int32_t suivante = cavite_[k + 1 == m ? 0 : k + 1];
    const int32_t precedente = cavite_[k == 0 ? m - 1 : k - 1];
    faces_[id] = face{{e.a, e.b, p}, {suivante, precedente, e.dehors}};
  }
  derniere_ = cavite_[m - 1];
  return insertion::faite;
}

bool constructeur::insererTout(bilanConstruction& bilan, suiviCalcul& suivi) {
  for (int32_t r = 1; r < n_; ++r) {
    if (r % 100 == 0) {
      suivi.avancer(r);
      if (suivi.interrompu()) {
        bilan.interrompue = true;
        return false;
      }
    }
    if (r == premiers_[1] || r == premiers_[2]) continue;
    switch (inserer(r)) {
      case insertion::faite:
        break;
      case insertion::fusionnee:
        ++bilan.doublons;
        break;
      case insertion::echec:
        bilan.pointEnEchec = ordre_[static_cast<size_t>(r)];
        return false;
    }
  }
  return true;
}

face* constructeur::facesFinies(int& nb) {
  // 1. Hull sides lose their infinite faces.
  // (Each face changes only its own sides and reads only its neighbours' vertices.)
  auto estInfinie = [&](int32_t f) { return indiceInfini(faces_[f]) >= 0; };
  parMorceaux(nbFaces_, [&](int de, int a) {
    for (int f = de; f < a; ++f) {
      if (estInfinie(f)) continue;
      for (int32_t& g : faces_[f].voisin)
        if (estInfinie(g)) g = -1;
    }
  });
  // 2. The finite faces packed to the front: the last finite face fills each hole.
  int fin = nbFaces_ - 1;
  for (int f = 0; f <= fin; ++f) {
    if (!estInfinie(f)) continue;
    while (fin > f && estInfinie(fin)) --fin;
    if (fin <= f) {
      fin = f - 1;
      break;
    }
    faces_[f] = faces_[fin];
    for (int32_t g : faces_[f].voisin) {
      if (g < 0) continue;
      for (int32_t& retour : faces_[g].voisin)
        if (retour == fin) retour = f;
    }
    --fin;
  }
  const int nbFinies = fin + 1;
  // 3. Ranks back to vertex indices; the working coordinates are no longer needed.
  parMorceaux(nbFinies, [&](int de, int a) {
    for (int f = de; f < a; ++f)
      for (int32_t& v : faces_[f].v) v = ordre_[static_cast<size_t>(v)];
  });
  xy_.reset();
  ordre_.reset();
  std::vector<uint8_t>().swap(dansCavite_);
#ifdef __GLIBC__
  // Hand the freed working arrays back before the layers are allocated (worth a heap walk only
  // when they were large).
  if (n_ >= 100000) malloc_trim(0);
#endif
  nb = nbFinies;
  face* faces = faces_;
  faces_ = nullptr;
  return faces;
}

}  // namespace

// Asks the system to back a large working array with huge pages: the build writes its faces
// and edges once each, and with 4 KB pages the first touch of every page (a fault each) costs as
// much as the geometry. Only a hint: nothing changes where it is not supported.
void grandesPages(void* debut, size_t octets) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t kPage = 4096;
  const uintptr_t a = (reinterpret_cast<uintptr_t>(debut) + kPage - 1) & ~(kPage - 1);
  const uintptr_t b = (reinterpret_cast<uintptr_t>(debut) + octets) & ~(kPage - 1);
  if (b > a + (uintptr_t{2} << 20)) madvise(reinterpret_cast<void*>(a), b - a, MADV_HUGEPAGE);
#else
  (void)debut;
  (void)octets;
#endif
}

bool ecrireFacesDansCouches(faceDelaunay* faces, int nbFinies, couchesConstruites& couches) {
  // 4. Edge numbers, in face order: each edge is numbered by the lower-numbered of its faces
  // (a border edge by its only face); the side then holds -(edge + 2) in both faces. By pieces:
  // each face's count of the sides it numbers, the pieces' first numbers from their counts, the
  // numbers in each piece's own sides, then each side numbered by the face across it takes that
  // face's number (found by the side's two vertices).
  std::vector<uint8_t> numerotees(static_cast<size_t>(nbFinies), 0);
  std::vector<int> premiers(static_cast<size_t>(nbMorceaux(nbFinies)) + 1, 0);
  auto numerote = [&](int f, int s) {
    const int32_t g = faces[f].voisin[s];
    return g == -1 || g > f;
  };
  parMorceaux(nbFinies, [&](int de, int a) {
    int compte = 0;
    for (int f = de; f < a; ++f) {
      const int k = numerote(f, 0) + numerote(f, 1) + numerote(f, 2);
      numerotees[static_cast<size_t>(f)] = static_cast<uint8_t>(k);
      compte += k;
    }
    premiers[static_cast<size_t>(de / kPointsMorceau) + 1] = compte;
  });
  for (size_t k = 1; k < premiers.size(); ++k) premiers[k] += premiers[k - 1];
  const int nbAretes = premiers.back();
  parMorceaux(nbFinies, [&](int de, int a) {
    int suivante = premiers[static_cast<size_t>(de / kPointsMorceau)];
    for (int f = de; f < a; ++f)
      for (int s = 0; s < 3; ++s)
        if (numerote(f, s)) faces[f].voisin[s] = -(suivante++ + 2);
  });
  parMorceaux(nbFinies, [&](int de, int a) {
    for (int f = de; f < a; ++f) {
      for (int s = 0; s < 3; ++s) {
        const int32_t g = faces[f].voisin[s];
        if (g < 0) continue;  // numbered here
        const int32_t a1 = faces[f].v[suivant(s)], b1 = faces[f].v[precedent(s)];
        const face& G = faces[g];
        const int cote = G.v[0] != a1 && G.v[0] != b1 ? 0 : (G.v[1] != a1 && G.v[1] != b1 ? 1 : 2);
        faces[f].voisin[s] = G.voisin[cote];
      }
    }
  });

  // 5. The triangle records.
  auto* triangles = static_cast<triangleMnt*>(allocMem(nbFinies * static_cast<int>(sizeof(triangleMnt))));
  if (!triangles) {
    libererMemoire(faces);
    return false;
  }
  grandesPages(triangles, static_cast<size_t>(nbFinies) * sizeof(triangleMnt));
  parMorceaux(nbFinies, [&](int de, int a) {
    for (int f = de; f < a; ++f) {
      const face& F = faces[f];
      triangles[f] = triangleMnt{-F.voisin[0] - 2, -F.voisin[1] - 2, -F.voisin[2] - 2, 1};
    }
  });

  // 6. The edge records take the working block's place. Only the vertices of each face stay
  // (12 bytes, packed to the front), the block shrinks to them and grows to the edge array, so
  // its old tail is given back before the edges need new memory.
  unsigned char* bloc = reinterpret_cast<unsigned char*>(faces);
  constexpr size_t kSommetsFace = 3 * sizeof(int32_t);
  for (int f = 0; f < nbFinies; ++f) {
    int32_t v[3];
    std::memcpy(v, bloc + sizeof(face) * static_cast<size_t>(f), sizeof v);
    std::memcpy(bloc + kSommetsFace * static_cast<size_t>(f), v, sizeof v);
  }
  const long long octetsAretes = static_cast<long long>(nbAretes) * static_cast<long long>(sizeof(segmentMnt));
  void* reduit = reallocMem(faces, nbFinies * static_cast<int>(kSommetsFace));
  if (reduit) faces = static_cast<face*>(reduit);
  void* agrandi = octetsAretes > INT_MAX ? nullptr : reallocMem(faces, static_cast<int>(octetsAretes));
  if (!agrandi) {
    libererMemoire(triangles);
    libererMemoire(faces);
    return false;
  }
  bloc = static_cast<unsigned char*>(agrandi);
  grandesPages(bloc, static_cast<size_t>(octetsAretes));
  // Last edge first: edge e takes bytes 18 e to 18 e + 18 and is read from the face that
  // numbered it, f(e). The faces before f hold at least 1.5 f edges between them (three sides
  // each, an edge shared by two at most), all numbered before f's, so f(e) <= e / 1.5: its
  // vertices (bytes 12 f(e) to 12 f(e) + 12) lie below every edge written so far, and so do the
  // faces of the edges still to write.
  int f = nbFinies - 1;
  for (int e = nbAretes - 1; e >= 0; --e) {
    while (numerotees[static_cast<size_t>(f)] == 0) --f;
    --numerotees[static_cast<size_t>(f)];
    const triangleMnt& t = triangles[f];
    const int s = t.s1 == e ? 0 : (t.s2 == e ? 1 : 2);
    int32_t v[3];
    std::memcpy(v, bloc + kSommetsFace * static_cast<size_t>(f), sizeof v);
    const int32_t a = v[suivant(s)], b = v[precedent(s)];
    // The lower-numbered triangle of an edge, the one that numbered it, is its first.
    const segmentMnt r{std::min(a, b), std::max(a, b), f, -1, 1, 0};
    std::memcpy(bloc + sizeof(segmentMnt) * static_cast<size_t>(e), &r, sizeof r);
  }
  auto* segments = reinterpret_cast<segmentMnt*>(bloc);
  // 7. The links: the other triangle of an edge is its second (each edge's second written by
  // that triangle alone).
  parMorceaux(nbFinies, [&](int de, int a) {
    for (int t = de; t < a; ++t)
      for (int32_t e : {triangles[t].s1, triangles[t].s2, triangles[t].s3})
        if (segments[e].tri1 != t) segments[e].tri2 = t;
  });

  couches = {segments, nbAretes, triangles, nbFinies};
  return true;
}


faceDelaunay* trianglerSousEnsemble(const mntTriangles& m, std::span<const int32_t> sommets, double distanceDoublon,
                                   suiviCalcul& suivi, bilanConstruction& bilan, int& nb) {
  nb = 0;
  if (sommets.size() < 3) {
    bilan.aligne = true;
    return nullptr;
  }
  constructeur c(m, distanceDoublon, localisationPoints::marche, sommets);
  if (!c.demarrer(bilan) || !c.insererTout(bilan, suivi)) return nullptr;
  return c.facesFinies(nb);
}

bilanConstruction construireDelaunay(mntTriangles& m, double distanceDoublon) {
  return construireDelaunay(m, distanceDoublon, m.environnement().suivi());
}

bilanConstruction construireDelaunay(mntTriangles& m, double distanceDoublon, suiviCalcul& suivi) {
  return construireDelaunay(m, distanceDoublon, suivi, localisationPoints::marche);
}

bilanConstruction construireDelaunay(mntTriangles& m, double distanceDoublon, suiviCalcul& suivi,
                                     localisationPoints localisation, cheminGrille grille) {
  bilanConstruction bilan;
  m.libererSegments();
  m.libererTriangles();
  m.oublierTriangleCourant();
  if (m.nbSommets() < 3) {
    bilan.aligne = true;
    return bilan;
  }
  couchesConstruites couches;
  issueGrille issue = issueGrille::pasUneGrille;
  if (grille == cheminGrille::permis && localisation == localisationPoints::marche)
    issue = trianglerGrille(m, distanceDoublon, suivi, bilan, couches);
  // Stopped or short of memory: no network (nothing was written to the layers yet).
  if (issue == issueGrille::arretee) return bilan;
  if (issue == issueGrille::pasUneGrille) {
    int nb = 0;
    face* faces = nullptr;
    {
      constructeur c(m, distanceDoublon, localisation);
      if (!c.demarrer(bilan) || !c.insererTout(bilan, suivi)) return bilan;
      faces = c.facesFinies(nb);
    }
    if (!ecrireFacesDansCouches(faces, nb, couches)) {
      bilan.memoire = true;
      return bilan;
    }
  }
  m.adopterSegments(couches.segments, couches.nbSegments, 100);
  m.adopterTriangles(couches.triangles, couches.nbTriangles, 50);
  return bilan;
}
