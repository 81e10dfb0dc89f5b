// The vertex layer of the terrain TIN.
#include "mntSommets.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "Geometrie.h"
#include "memoire.h"
#include "mntMemoire.h"
#include "mntRapport.h"
#include "travauxParalleles.h"

namespace {

// The step a layer really grows by: a step below 1 (a small loaded layer, or a caller's 0)
// would leave a full array full, so it grows by half its size instead.
int pasEffectif(int pas, int capacite) { return pas > 0 ? pas : std::max(16, capacite / 2); }

// A vertex just added.
void ecrireSommet(sommetMnt& s, double x, double y, double z) {
  s.x = x;
  s.y = y;
  s.z = z;
  s.utilise = 1;
  s.reserve = 0;
}

// The box widened to (x, y, z); of equal bounds (zeros of both signs) the one there stays.
void elargir(limitesMnt& b, double x, double y, double z) {
  if (x < b.xmin) b.xmin = x;
  if (x > b.xmax) b.xmax = x;
  if (y < b.ymin) b.ymin = y;
  if (y > b.ymax) b.ymax = y;
  if (z < b.zmin) b.zmin = z;
  if (z > b.zmax) b.zmax = z;
}

}  // namespace

bool coordonneesAdmises(double x, double y, double z) {
  return std::fabs(x) <= kCoordonneeMaxMnt && std::fabs(y) <= kCoordonneeMaxMnt && std::fabs(z) <= kCoordonneeMaxMnt;
}

void libererMemoire(void* p) {
  if (p) freeMem(p);
}

int capaciteAgrandie(int capacite, int pas, size_t tailleRecord) {
  long long n = static_cast<long long>(capacite) + pasEffectif(pas, capacite);
  if (n > INT_MAX / static_cast<long long>(tailleRecord)) return -1;
  return static_cast<int>(n);
}

mntSommets::mntSommets() { viderLimites(); }

mntSommets::~mntSommets() {
  libererMemoire(sommets_);
  sommets_ = nullptr;
  capaciteSommets_ = 0;
  nbSommets_ = 0;
  pasSommets_ = 10;
}

void mntSommets::viderLimites() { limites_ = {1e36, -1e36, 1e36, -1e36, 1e36, -1e36}; }

void mntSommets::allouer(int n, int pas) {
  libererMemoire(sommets_);
  sommets_ = nullptr;
  capaciteSommets_ = 0;
  nbSommets_ = 0;
  pasSommets_ = pas;
  viderLimites();
  if (n <= 0 || n > INT_MAX / static_cast<int>(sizeof(sommetMnt))) return;
  sommets_ = static_cast<sommetMnt*>(allocMem(n * static_cast<int>(sizeof(sommetMnt))));
  if (sommets_) capaciteSommets_ = n;
}

bool mntSommets::copier(const mntSommets& source, int place) {
  const int n = source.nbSommets_;
  allouer(n + place, n / 2);
  if (capaciteSommets_ < n + place) return false;
  if (n > 0) std::memcpy(sommets_, source.sommets_, sizeof(sommetMnt) * static_cast<size_t>(n));
  nbSommets_ = n;
  limites_ = source.limites_;
  return true;
}

void mntSommets::libererTableau() {
  libererMemoire(sommets_);
  sommets_ = nullptr;
  capaciteSommets_ = 0;
  nbSommets_ = 0;
}

bool mntSommets::agrandirSommets() {
  if (nbSommets_ < capaciteSommets_) return true;
  int n = capaciteAgrandie(capaciteSommets_, pasSommets_, sizeof(sommetMnt));
  void* p = n < 0 ? nullptr : reallocMem(sommets_, n * static_cast<int>(sizeof(sommetMnt)));
  if (!p) {
    environnement_->echec("\nEchec: memoire insuffisante !");
    return false;
  }
  sommets_ = static_cast<sommetMnt*>(p);
  capaciteSommets_ = n;
  return true;
}

int mntSommets::ajouterSommet(double x, double y, double z) {
  if (!agrandirSommets()) return -1;
  ecrireSommet(sommets_[nbSommets_], x, y, z);
  elargir(limites_, x, y, z);
  return nbSommets_++;
}

int mntSommets::ajouterSommet3d(const double* p) { return ajouterSommet(p[0], p[1], p[2]); }

bool mntSommets::reserver(int n) {
  if (n <= capaciteSommets_) return true;
  if (n > INT_MAX / static_cast<int>(sizeof(sommetMnt))) return false;
  void* p = reallocMem(sommets_, n * static_cast<int>(sizeof(sommetMnt)));
  if (!p) return false;
  sommets_ = static_cast<sommetMnt*>(p);
  capaciteSommets_ = n;
  return true;
}

bool mntSommets::ajouterSommets(const double* xyz, int n) {
  const std::span<const double> seul(xyz, n > 0 ? 3 * static_cast<size_t>(n) : 0);
  return n >= 0 && ajouterSommets(std::span<const std::span<const double>>(&seul, 1));
}

bool mntSommets::ajouterSommets(std::span<const std::span<const double>> morceaux) {
  std::vector<int> places(morceaux.size() + 1, nbSommets_);
  for (size_t k = 0; k < morceaux.size(); ++k) {
    const size_t n = morceaux[k].size() / 3;
    if (n > static_cast<size_t>(INT_MAX - places[k])) return false;
    places[k + 1] = places[k] + static_cast<int>(n);
  }
  const int total = places.back();
  if (total > capaciteSommets_) {
    // Grown as one point at a time would grow it, at the least.
    const int pas = capaciteAgrandie(capaciteSommets_, pasSommets_, sizeof(sommetMnt));
    if (!reserver(std::max(total, pas)) && !reserver(total)) return false;
  }
  // Each array's box, then the boxes in order: the strict comparisons keep, of equal bounds (zeros
  // of both signs), the first met, as one pass does.
  constexpr double kInfini = std::numeric_limits<double>::infinity();
  std::vector<limitesMnt> boites(morceaux.size(), limitesMnt{kInfini, -kInfini, kInfini, -kInfini, kInfini, -kInfini});
  executerEnParallele(static_cast<int>(morceaux.size()), filsCalculDisponibles(), [&](int k) {
    const double* xyz = morceaux[static_cast<size_t>(k)].data();
    // The box in locals: the records could alias it, so the compiler would store it at each point.
    limitesMnt b = boites[static_cast<size_t>(k)];
    sommetMnt* s = sommets_ + places[static_cast<size_t>(k)];
    for (int i = places[static_cast<size_t>(k)]; i < places[static_cast<size_t>(k) + 1]; ++i, xyz += 3, ++s) {
      ecrireSommet(*s, xyz[0], xyz[1], xyz[2]);
      elargir(b, xyz[0], xyz[1], xyz[2]);
    }
    boites[static_cast<size_t>(k)] = b;
  });
  for (const limitesMnt& b : boites) {
    if (b.xmin < limites_.xmin) limites_.xmin = b.xmin;
    if (b.xmax > limites_.xmax) limites_.xmax = b.xmax;
    if (b.ymin < limites_.ymin) limites_.ymin = b.ymin;
    if (b.ymax > limites_.ymax) limites_.ymax = b.ymax;
    if (b.zmin < limites_.zmin) limites_.zmin = b.zmin;
    if (b.zmax > limites_.zmax) limites_.zmax = b.zmax;
  }
  nbSommets_ = total;
  return true;
}

int mntSommets::chercherSommet(const double* p) const {
  for (int i = 0; i < nbSommets_; ++i) {
    if (distanceXY(sommets_[i].x, sommets_[i].y, p[0], p[1]) < toleranceSommet) return i;
  }
  return -1;
}

int mntSommets::sommetLePlusProche(const double* p) const {
  int meilleur = -1;
  double dmin = 0.0;
  for (int i = 0; i < nbSommets_; ++i) {
    double dx = sommets_[i].x - p[0], dy = sommets_[i].y - p[1];
    double d = dx * dx + dy * dy;
    if (meilleur < 0 || d < dmin) {
      meilleur = i;
      dmin = d;
    }
  }
  return meilleur;
}

void mntSommets::recalculerLimites() {
  viderLimites();
  // The box in locals: the records could alias it, so the compiler would store it at each vertex.
  limitesMnt b = limites_;
  for (int i = 0; i < nbSommets_; ++i) {
    // Copies: the records are packed, so their fields cannot bind to references.
    const double x = sommets_[i].x, y = sommets_[i].y, z = sommets_[i].z;
    b.xmin = std::min(b.xmin, x);
    b.xmax = std::max(b.xmax, x);
    b.ymin = std::min(b.ymin, y);
    b.ymax = std::max(b.ymax, y);
    b.zmin = std::min(b.zmin, z);
    b.zmax = std::max(b.zmax, z);
  }
  limites_ = b;
}

int mntSommets::segmentsSeCroisent(int a, int b, int c, int d) const {
  if (a == c || a == d || b == c || b == d) return 0;
  double pa[3], pb[3], pc[3], pd[3];
  coord(a, pa);
  coord(b, pb);
  coord(c, pc);
  coord(d, pd);
  return segmentsSeCoupent(pa, pb, pc, pd);
}

double mntSommets::angleEnSommet(int a, int b, int c) const {
  double pa[3], pb[3], pc[3];
  coord(a, pa);
  coord(b, pb);
  coord(c, pc);
  return angleAuSommet(pb, pa, pc);
}

double mntSommets::angleEnPoint(const double* sommet, const double* p1, const double* p2) {
  return angleAuSommet(sommet, p1, p2);
}

void mntSommets::echanger(mntSommets& autre) {
  std::swap(pasSommets_, autre.pasSommets_);
  std::swap(capaciteSommets_, autre.capaciteSommets_);
  std::swap(nbSommets_, autre.nbSommets_);
  std::swap(sommets_, autre.sommets_);
  std::swap(limites_, autre.limites_);
}

int mntSommets::comparerSommets(int a, int b) const {
  const sommetMnt& u = sommets_[a];
  const sommetMnt& v = sommets_[b];
  if (u.x < v.x) return -1;
  if (u.x > v.x) return 1;
  if (u.y < v.y) return -1;
  if (u.y > v.y) return 1;
  return 0;
}
