// Delaunay triangulation of the terrain vertices, and the two ways of inserting one vertex.
#include "triangulateurMnt.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "Geometrie.h"
#include "constructionDelaunay.h"
#include "mntRapport.h"
#include "predicatsExacts.h"

namespace {

// std::clock measures processor time used by the program, not elapsed wall time.
double secondesDepuis(std::clock_t debut) {
  return static_cast<double>(std::clock() - debut) / CLOCKS_PER_SEC;
}

}  // namespace

// A qsort comparator that ignores `indice`. Ring 1 puts sector 2 before sector 5; ring 2 puts
// sector 5 before sector 2.
int comparerPointsOrdonnes(const void* a, const void* b) {
  const auto* u = static_cast<const pointOrdonne*>(a);
  const auto* v = static_cast<const pointOrdonne*>(b);
  if (u->anneau != v->anneau) return u->anneau < v->anneau ? -1 : 1;
  if (u->secteur == v->secteur) return 0;
  bool croissant = (u->anneau % 2) != 0;
  if (croissant) return u->secteur < v->secteur ? -1 : 1;
  return u->secteur > v->secteur ? -1 : 1;
}

double tolerance1e8Triangulation() { return 1e-8; }

// The cursor starts at -1 so that the first triangle stored lands in slot 0.
triangulateurMnt::triangulateurMnt() : curseurDerniers_(-1) {
  std::fill(std::begin(derniersTriangles_), std::end(derniersTriangles_), -1);
}

void triangulateurMnt::preparerInsertion(int capacite) {
  std::fill(std::begin(derniersTriangles_), std::end(derniersTriangles_), -1);
  curseurDerniers_ = -1;
  pileLegalisation_.allouer(capacite);
  pileLegalisation_.vider();
}

// A ring buffer of the last 24 distinct triangles. A triangle already held is not added again, so
// it cannot push out others; past 24, the oldest slot is overwritten.
void triangulateurMnt::memoriserTriangle(int t) {
  for (int slot : derniersTriangles_)
    if (slot == t) return;
  curseurDerniers_ = (curseurDerniers_ + 1) % kNbDerniers;
  derniersTriangles_[curseurDerniers_] = t;
}

int triangulateurMnt::localiserPourInsertion(const sommetMnt* point, int* triangle, int* segment,
                                             int* sommet, int* trouve) {
  *segment = -1;
  const double p[3] = {point->x, point->y, point->z};
  int depart = nbTriangles() - 1;
  double meilleur = 1e38;
  // Slots fill from 0 onward, so the first -1 ends the filled part. A slot that holds p is used as
  // the start at once; otherwise the start is the slot with the corner nearest to p (squared XY
  // distance).
  for (int slot : derniersTriangles_) {
    if (slot < 0) break;
    if (slot >= nbTriangles()) continue;
    if (dansTriangle(slot, p)) {
      depart = slot;
      break;
    }
    double c[3][3];
    coordonneesTriangle(slot, c[0], c[1], c[2]);
    for (int k = 0; k < 3; ++k) {
      double d = (c[k][0] - p[0]) * (c[k][0] - p[0]) + (c[k][1] - p[1]) * (c[k][1] - p[1]);
      if (d < meilleur) {
        meilleur = d;
        depart = slot;
      }
    }
  }
  // If the walk fails, each other stored triangle is tried as a start, then a scan of all
  // triangles.
  int t = marcherVersPoint(depart, p, nullptr, nullptr);
  for (int k = 0; t < 0 && k < kNbDerniers; ++k) {
    int slot = derniersTriangles_[k];
    if (slot < 0) break;
    if (slot == depart || slot >= nbTriangles()) continue;
    t = marcherVersPoint(slot, p, nullptr, nullptr);
  }
  if (t < 0) t = triangleParBalayage(p);
  // On failure only *segment has been written.
  if (t < 0) return 0;
  // The location is exact; the tolerances apply to what it found: a corner within
  // toleranceMnt is the same vertex, and only a point exactly on a side splits that side (a
  // point merely near it would fold the triangle beyond).
  int s[3];
  double c[3][3];
  sommetsTriangle(t, s);
  for (int k = 0; k < 3; ++k) coord(s[k], c[k]);
  for (int k = 0; k < 3; ++k) {
    // The corner test comes first: a point near a corner that also lies on a side is taken as that
    // vertex, because the side loop runs only while *sommet is still -1.
    if (distanceXY(c[k], p) < toleranceMnt) {
      *sommet = s[k];
      break;
    }
  }
  for (int k = 0; k < 3 && *sommet < 0; ++k) {
    const int e = cote(t, k);
    double a[3], b[3];
    coord(this->segment(e).p1, a);
    coord(this->segment(e).p2, b);
    // An exactly zero orientation puts p on the side's line; since t holds p, p is on the side
    // itself.
    if (orientationExacte(a, b, p) == 0) {
      *segment = e;
      break;
    }
  }
  *triangle = t;
  *trouve = 1;
  return 1;
}

int triangulateurMnt::insererPoint(int v) {
  int t = -1, e = -1, coincident = -1, trouve = 0;
  sommetMnt point = sommet(v);
  if (!localiserPourInsertion(&point, &t, &e, &coincident, &trouve)) {
    mntAfficher("\nEchec dans l'insertion du point numéro %d %.4f,%.4f,%.4f\nVeuillez prendre "
                "sauvegarder ces données et les envoyer \nA l'equipe de developpement. Merci !",
                v, point.x, point.y, point.z);
    return 0;
  }
  // A coincident vertex counts as success, but v keeps no edges.
  if (coincident >= 0) return 1;
  int r[4] = {-1, -1, -1, -1};
  // The new triangles come back in r; entries not used stay -1.
  if (e < 0) {
    if (!couperTriangle(t, v, &r[0], &r[1], &r[2])) return 0;
  } else if (!couperSegment(e, v, &r[0], &r[1], &r[2], &r[3])) {
    return 0;
  }
  // Legalisation: only the sides facing v can have lost the empty-circle property; a flip
  // makes two new sides facing v. Each flip lowers the lifted surface strictly, so the loop
  // ends; the bound only guards a network that was not Delaunay to begin with.
  pileLegalisation_.vider();
  // Pushes only the sides of tri that do not touch v, which are the sides facing v.
  auto empilerFaceA = [&](int tri) {
    if (tri < 0) return;
    for (int k = 0; k < 3; ++k) {
      const int c = cote(tri, k);
      if (segment(c).p1 != v && segment(c).p2 != v) pileLegalisation_.empiler(c, 0);
    }
  };
  for (int tri : r) {
    if (tri < 0) continue;
    // Storing the new triangles lets the next insertion start its walk near this one.
    memoriserTriangle(tri);
    empilerFaceA(tri);
  }
  // The bound is in pops: with 1000 edges, at most 4064 edges are tested.
  for (long long reste = 4LL * nbSegments() + 64; !pileLegalisation_.estVide() && reste > 0; --reste) {
    const int arete = pileLegalisation_.depiler();
    // Both triangles of a flipped edge have v as a corner, so their sides facing v are tested
    // next.
    if (!basculerSiNonDelaunay(arete, 0)) continue;
    empilerFaceA(segment(arete).tri1);
    empilerFaceA(segment(arete).tri2);
  }
  return 1;
}

int triangulateurMnt::insererSommet(int v) {
  if (v < 0 || v >= nbSommets()) return 0;
  double p[3];
  coord(v, p);
  int t = localiserTriangle(p);
  if (t < 0) return 0;
  for (int k = 0; k < 3; ++k) {
    int e = cote(t, k);
    double a[3], b[3], u = 0.0;
    coord(segment(e).p1, a);
    coord(segment(e).p2, b);
    // u places the foot of p on the line through a and b: near 0 means near p1, near 1 means near
    // p2.
    if (distance2PointLineParam(p, a, b, &u) >= toleranceMnt * toleranceMnt) continue;
    int coin = -1;
    if (std::fabs(u) < toleranceMnt) coin = segment(e).p1;
    if (std::fabs(u - 1.0) < toleranceMnt) coin = segment(e).p2;
    if (coin >= 0) {
      sommetModifiable(coin).x = p[0];
      sommetModifiable(coin).y = p[1];
      sommetModifiable(coin).z = p[2];
      return 1;
    }
    // On the edge's line but beyond its span: the point is in the triangle, so another side
    // holds it; look on.
    if (u < 0.0 || u > 1.0) continue;
    // No triangles are reported back and no flips follow, so every existing edge stays where it
    // is.
    couperSegment(e, v, nullptr, nullptr, nullptr, nullptr);
    return 1;
  }
  couperTriangle(t, v, nullptr, nullptr, nullptr);
  return 1;
}

void triangulateurMnt::trianguler() { trianguler(mntSuivi()); }

void triangulateurMnt::trianguler(suiviCalcul& suivi) {
  const int n = nbSommets();
  // With fewer than 3 vertices the existing edges and triangles are left as they are.
  if (n < 3) return;
  suivi.debut("Tri des données", 4);
  suivi.avancer(0);
  recalculerLimites();
  suivi.avancer(1);
  preparerInsertion(68);
  oublierTriangleCourant();
  for (int i = 0; i < n; ++i) {
    const sommetMnt& s = sommet(i);
    // A single refused vertex clears the whole network and ends the run; the message tells a
    // finite but too large coordinate from a non-finite one.
    if (coordonneesAdmises(s.x, s.y, s.z)) continue;
    libererSegments();
    libererTriangles();
    suivi.fin();
    if (std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z))
      mntAfficher("\nPoint numéro %d : coordonnées au-delà de %g, triangulation impossible.", i, kCoordonneeMaxMnt);
    else
      mntAfficher("\nPoint numéro %d : coordonnées non finies, triangulation impossible.", i);
    return;
  }
  suivi.avancer(4);
  suivi.debut("Triangulation", n - 1);
  suivi.avancer(0);

  std::clock_t debut = std::clock();
  bilanConstruction bilan;
  // The extent comes from recalculerLimites above; a layer thinner than 1e-8 in x or in y gets no
  // triangles.
  if (xmax() - xmin() < 1e-8 || ymax() - ymin() < 1e-8) {
    // No extent in one direction: nothing to triangulate.
    libererSegments();
    libererTriangles();
    bilan.aligne = true;
  } else {
    bilan = construireDelaunay(*this, kDistanceDoublon, suivi);
  }
  dureeInsertion_ = secondesDepuis(debut);
  // The stage is only filled to its end when the construction was not stopped.
  if (!bilan.interrompue) suivi.avancer(n - 1);
  suivi.fin();
  dernierNombreDoublons_ = bilan.doublons;
  // The count the message has always shown: the points and the three corners that once
  // enclosed them.
  mntAfficher("\nTriangulation Nbpt= %5d\t T= %10.4f", n + 3, dureeInsertion_);
  // No optimisation pass runs here, so its duration is reported as 0.
  dureeOptimisation_ = 0.0;
  mntAfficher("\t Amélioration = %10.4f", dureeOptimisation_);
  if (bilan.doublons > 0) mntAfficher("\nPoints doubles non insérés : %d", bilan.doublons);
  if (bilan.pointEnEchec >= 0) {
    const sommetMnt& s = sommet(bilan.pointEnEchec);
    mntAfficher("\nEchec dans l'insertion du point numéro %d %.4f,%.4f,%.4f\nVeuillez prendre "
                "sauvegarder ces données et les envoyer \nA l'equipe de developpement. Merci !"
                "\nTriangulation interrompue.",
                bilan.pointEnEchec, s.x, s.y, s.z);
  }
  if (bilan.memoire) mntEchec("\nEchec: memoire insuffisante !");
  if (bilan.aligne) mntAfficher("\nPoints alignés : aucun triangle.");
  if (bilan.horsLimites) mntAfficher("\nCoordonnées hors limites : aucun triangle.");
  if (bilan.interrompue) mntAfficher("\nTriangulation interrompue : aucun triangle.");
}

void triangulateurMnt::supprimerSuperTriangle() {
  // Goes from the last triangle to the first; the bound check skips an index that is no longer
  // valid once deletions have lowered the count.
  for (int t = nbTriangles() - 1; t >= 0; --t) {
    if (t >= nbTriangles()) continue;
    int s[3];
    sommetsTriangle(t, s);
    if (estSuperSommet(s[0]) || estSuperSommet(s[1]) || estSuperSommet(s[2])) supprimerTriangle(t);
  }
}

