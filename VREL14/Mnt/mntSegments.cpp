// The edge layer of the terrain TIN.
#include "mntSegments.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "Geometrie.h"
#include "memoire.h"
#include "mntMemoire.h"
#include "mntRapport.h"


mntSegments::mntSegments()
    : pasSegments(25), capaciteSegments(0), nbSegments(0), nbLignesCaracteristiques(0),
      segments(nullptr) {}

mntSegments::~mntSegments() {
  libererMemoire(segments);
  segments = nullptr;
  capaciteSegments = 0;
  nbSegments = 0;
  pasSegments = 25;
}

void mntSegments::allouer(int n, int pas) {
  libererMemoire(segments);
  segments = nullptr;
  capaciteSegments = 0;
  nbSegments = 0;
  aEuDesSegments = false;
  pasSegments = pas;
  if (n <= 0 || n > INT_MAX / static_cast<int>(sizeof(segmentMnt))) return;
  segments = static_cast<segmentMnt*>(allocMem(n * static_cast<int>(sizeof(segmentMnt))));
  if (segments) capaciteSegments = n;
}

void mntSegments::libererTableau() {
  libererMemoire(segments);
  segments = nullptr;
  capaciteSegments = 0;
  nbSegments = 0;
  aEuDesSegments = false;
}

int mntSegments::chercherSegment(int a, int b) const {
  int p1 = std::min(a, b), p2 = std::max(a, b);
  for (int e = nbSegments - 1; e >= 0; --e) {
    if (segments[e].p1 == p1 && segments[e].p2 == p2) return e;
  }
  return -1;
}

int mntSegments::ajouterSegment(int a, int b, int tri1, int tri2) {
  if (nbSegments >= capaciteSegments) {
    int n = capaciteAgrandie(capaciteSegments, pasSegments, sizeof(segmentMnt));
    void* p = n < 0 ? nullptr : reallocMem(segments, n * static_cast<int>(sizeof(segmentMnt)));
    if (!p) {
      mntEchec("\nMemoire insuffisante !");
      return -1;
    }
    segments = static_cast<segmentMnt*>(p);
    capaciteSegments = n;
  }
  segmentMnt& s = segments[nbSegments];
  s.p1 = std::min(a, b);
  s.p2 = std::max(a, b);
  s.tri1 = tri1;
  s.tri2 = tri2;
  s.creation = 1;
  s.marque = 0;
  aEuDesSegments = true;
  return nbSegments++;
}

int mntSegments::segmentLePlusProche(const double* p) const {
  int meilleur = -1;
  double dmin = 0.0;
  for (int e = 0; e < nbSegments; ++e) {
    double a[3], b[3], t = 0.0;
    coord(segments[e].p1, a);
    coord(segments[e].p2, b);
    double d = distance2PointLineParam(p, a, b, &t);
    if (t < 0.0 || t > 1.0) continue;
    if (meilleur < 0 || d < dmin) {
      meilleur = e;
      dmin = d;
    }
  }
  return meilleur;
}

int mntSegments::traverseNiveau(int e, double z) const {
  double z1 = sommets[segments[e].p1].z, z2 = sommets[segments[e].p2].z;
  return z >= std::min(z1, z2) && z <= std::max(z1, z2);
}

int mntSegments::segmentLibre(int a, int b) const {
  for (int e = 0; e < nbSegments; ++e) {
    const segmentMnt& s = segments[e];
    if (s.p1 == a || s.p2 == b) continue;
    if (segmentsSeCroisent(a, b, s.p1, s.p2)) return 0;
  }
  return 1;
}
