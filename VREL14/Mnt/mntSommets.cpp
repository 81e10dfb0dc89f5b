// The vertex layer of the terrain TIN.
#include "mntSommets.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>

#include "Geometrie.h"
#include "memoire.h"
#include "mntMemoire.h"
#include "mntRapport.h"

namespace {

// The step a layer really grows by: a step below 1 (a small loaded layer, or a caller's 0)
// would leave a full array full, so it grows by half its size instead.
int pasEffectif(int pas, int capacite) { return pas > 0 ? pas : std::max(16, capacite / 2); }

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

mntSommets::mntSommets()
    : pasSommets(10), capaciteSommets(0), nbSommets(0), sommets(nullptr) {
  viderLimites();
}

mntSommets::~mntSommets() {
  libererMemoire(sommets);
  sommets = nullptr;
  capaciteSommets = 0;
  nbSommets = 0;
  pasSommets = 10;
}

void mntSommets::viderLimites() {
  xmin = ymin = zmin = 1e36;
  xmax = ymax = zmax = -1e36;
}

void mntSommets::allouer(int n, int pas) {
  libererMemoire(sommets);
  sommets = nullptr;
  capaciteSommets = 0;
  nbSommets = 0;
  pasSommets = pas;
  viderLimites();
  if (n <= 0 || n > INT_MAX / static_cast<int>(sizeof(sommetMnt))) return;
  sommets = static_cast<sommetMnt*>(allocMem(n * static_cast<int>(sizeof(sommetMnt))));
  if (sommets) capaciteSommets = n;
}

void mntSommets::libererTableau() {
  libererMemoire(sommets);
  sommets = nullptr;
  capaciteSommets = 0;
  nbSommets = 0;
}

bool mntSommets::agrandirSommets() {
  if (nbSommets < capaciteSommets) return true;
  int n = capaciteAgrandie(capaciteSommets, pasSommets, sizeof(sommetMnt));
  void* p = n < 0 ? nullptr : reallocMem(sommets, n * static_cast<int>(sizeof(sommetMnt)));
  if (!p) {
    mntEchec("\nEchec: memoire insuffisante !");
    return false;
  }
  sommets = static_cast<sommetMnt*>(p);
  capaciteSommets = n;
  return true;
}

int mntSommets::ajouterSommet(double x, double y, double z, int sansLimites) {
  if (!agrandirSommets()) return -1;
  sommetMnt& s = sommets[nbSommets];
  s.x = x;
  s.y = y;
  s.z = z;
  s.utilise = 1;
  s.reserve = 0;
  if (!sansLimites) {
    if (x < xmin) xmin = x;
    if (x > xmax) xmax = x;
    if (y < ymin) ymin = y;
    if (y > ymax) ymax = y;
    if (z < zmin) zmin = z;
    if (z > zmax) zmax = z;
  }
  return nbSommets++;
}

int mntSommets::ajouterSommet3d(const double* p, int sansLimites) {
  return ajouterSommet(p[0], p[1], p[2], sansLimites);
}

int mntSommets::chercherSommet(const double* p) const {
  for (int i = 0; i < nbSommets; ++i) {
    if (std::hypot(sommets[i].x - p[0], sommets[i].y - p[1]) < toleranceSommet) return i;
  }
  return -1;
}

int mntSommets::sommetLePlusProche(const double* p) const {
  int meilleur = -1;
  double dmin = 0.0;
  for (int i = 0; i < nbSommets; ++i) {
    double dx = sommets[i].x - p[0], dy = sommets[i].y - p[1];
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
  for (int i = 0; i < nbSommets; ++i) {
    // Copies: the records are packed, so their fields cannot bind to references.
    const double x = sommets[i].x, y = sommets[i].y, z = sommets[i].z;
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
    zmin = std::min(zmin, z);
    zmax = std::max(zmax, z);
  }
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

int mntSommets::comparerSommets(int a, int b) const {
  const sommetMnt& u = sommets[a];
  const sommetMnt& v = sommets[b];
  if (u.x < v.x) return -1;
  if (u.x > v.x) return 1;
  if (u.y < v.y) return -1;
  if (u.y > v.y) return 1;
  return 0;
}
