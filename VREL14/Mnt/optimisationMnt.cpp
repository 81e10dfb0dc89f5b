// Edge legalisation of the terrain TIN: the local flip rules and the optimisation passes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Geometrie.h"
#include "mntRapport.h"
#include "predicatsExacts.h"
#include "triangulateurMnt.h"

// Twice the area by the shoelace formula, each x weighted by the difference of the other two y
// values; for a = (0, 0), b = (1, 0), c = (0, 1) the sum is 0 + (0 - 1) * 1 + 0 = -1, so the
// result is 1. Anything under 1e-8 counts as a flat triangle and gives 0.
double doubleAireTriangle(const double* a, const double* b, const double* c) {
  double v = std::fabs((c[1] - b[1]) * a[0] + (a[1] - c[1]) * b[0] + (b[1] - a[1]) * c[0]);
  return v < 1e-8 ? 0.0 : v;
}

double angleInterieur(const double* p, const double* q, const double* r) {
  return angleAuSommet(q, p, r);
}

int triangulateurMnt::basculerSiNonDelaunay(int e, int superSommets) {
  const segmentMnt& s = segment(e);
  // A border edge has no triangle across it, so there is nothing to flip.
  if (s.tri2 < 0) return 0;
  const int ia = s.p1, ib = s.p2;
  const int ic1 = sommetExclu(e, 1), ic2 = sommetExclu(e, 2);
  // Without both apexes there is no quadrilateral to test.
  if (ic1 < 0 || ic2 < 0) return 0;
  double a[3], b[3], c1[3], c2[3];
  coord(ia, a);
  coord(ib, b);
  coord(ic1, c1);
  coord(ic2, c2);
  // Strictly convex quadrilateral A C1 B C2: each diagonal separates the two other corners.
  const int o1 = orientationExacte(a, b, c1), o2 = orientationExacte(a, b, c2);
  // C1 and C2 must lie strictly on opposite sides of AB, and none of them on it.
  if (o1 == 0 || o2 == 0 || o1 == o2) return 0;
  const int oa = orientationExacte(c1, c2, a), ob = orientationExacte(c1, c2, b);
  // With this second test the quadrilateral is strictly convex; flipping a non-convex one would
  // make the two new triangles overlap.
  if (oa == 0 || ob == 0 || oa == ob) return 0;

  if (superSommets) {
    const bool sa = estSuperSommet(ia), sb = estSuperSommet(ib);
    const bool sc1 = estSuperSommet(ic1), sc2 = estSuperSommet(ic2);
    // An edge from exactly one super vertex to an ordinary vertex, with two ordinary apexes, is
    // flipped whatever the circle test says, so the new diagonal joins two ordinary vertices.
    if (sa != sb && !sc1 && !sc2) return retournerDiagonale(e);
    if (sa || sb || sc1 || sc2) return 0;
  }

  // C2 strictly inside the circle through A, B, C1 (taken counter-clockwise).
  if (o1 * dansCercleExact(a, b, c1, c2) <= 0) return 0;
  return retournerDiagonale(e);
}

void triangulateurMnt::optimiser(int superSommets) {
  const int nbAretes = nbSegments();
  suiviCalcul& suivi = mntSuivi();
  suivi.debut("Optimisation", nbAretes > 0 ? nbAretes - 1 : 0);
  suivi.avancer(0);
  pileEntiers courante, suivante;
  courante.allouer(nbAretes + 1);
  suivante.allouer(nbAretes + 1);
  // Marks the edges already queued for the next pass, so each edge goes on that stack at most once
  // per pass.
  std::vector<uint8_t> marques(static_cast<size_t>(nbAretes), 0);
  for (int e = 0; e < nbAretes; ++e) courante.empiler(e, 1);

  pileEntiers* cur = &courante;
  pileEntiers* next = &suivante;
  int passe = 0, bascules = 0;
  bool interrompue = false;
  do {
    bascules = 0;
    std::fill(marques.begin(), marques.end(), 0);
    next->vider();
    char libelle[64];
    std::snprintf(libelle, sizeof libelle, "Affiner: ( %d )", passe);
    // The stack shrinks by one on every pop, because pushes go to `next`; with 400 edges the step
    // is 20, which gives one tick at 400, 380, ..., 20, matching the 20 steps of the stage.
    int pas = cur->getNombre() / 20;
    if (pas == 0) pas = 1;
    suivi.debut(libelle, 20);
    suivi.avancer(0);
    int k = 0;
    while (!cur->estVide()) {
      int c = cur->getNombre();
      if (c % pas == 0) {
        suivi.avancer(++k);
        // A stop is only checked before a pop, so no flip is left half done.
        if (suivi.interrompu()) {
          interrompue = true;
          break;
        }
      }
      int e = cur->depiler();
      if (!basculerSiNonDelaunay(e, superSommets)) continue;
      ++bascules;
      // After the flip, e is the new diagonal and its two triangles are the new ones; their sides
      // are the edges whose test may have changed.
      for (int tri : {segment(e).tri1, segment(e).tri2}) {
        if (tri < 0) continue;
        for (int j = 0; j < 3; ++j) {
          int cote3 = cote(tri, j);
          if (!marques[static_cast<size_t>(cote3)]) next->empiler(cote3, 1);
        }
        for (int j = 0; j < 3; ++j) marques[static_cast<size_t>(cote(tri, j))] = 1;
      }
    }
    suivi.fin();
    std::swap(cur, next);
    ++passe;
  } while (!interrompue && passe < 1000 && bascules > 0);
  dernierNombrePasses_ = passe;
}
