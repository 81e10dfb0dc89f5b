// Consistency check of the terrain TIN and the purge of unused vertices and hidden triangles.
#include <algorithm>
#include <vector>

#include "Geometrie.h"
#include "mntRapport.h"
#include "mntTriangles.h"
#include "predicatsExacts.h"

int mntTriangles::verifier() {
  int resultat = 1;
  bool indicesValides = true;
  for (int e = 0; e < nbSegments(); ++e) {
    const segmentMnt& s = segment(e);
    if (s.p1 >= nbSommets() || s.p2 >= nbSommets() || s.tri1 >= nbTriangles_ ||
        s.tri2 >= nbTriangles_ || s.p1 < 0 || s.p2 < 0 || s.tri1 < -1 || s.tri2 < -1) {
      mntAfficher("\nMauvais entete pour le segment %d Nbtri=%d,nbPts=%d,p1%d,p2=%d,tri1=%d tri2=%d",
                  e, nbTriangles_, nbSommets(), s.p1, s.p2, s.tri1, s.tri2);
      resultat = 0;
      indicesValides = false;
    }
  }
  std::vector<bool> trianglesValides(static_cast<size_t>(nbTriangles_), true);
  for (int t = 0; t < nbTriangles_; ++t) {
    for (int k = 0; k < 3; ++k) {
      int e = cote(t, k);
      if (e < 0 || e >= nbSegments()) {
        mntAfficher("\nProbleme: Le triangle %d a pour cotes %d %d %d nbseg=%d", t, triangle(t).s1,
                    triangle(t).s2, triangle(t).s3, nbSegments());
        resultat = 0;
        indicesValides = false;
        trianglesValides[static_cast<size_t>(t)] = false;
      }
    }
  }
  for (int e = 0; e < nbSegments(); ++e) {
    const segmentMnt& s = segment(e);
    const int tris[2] = {s.tri1, s.tri2};
    for (int i = 0; i < 2; ++i) {
      int t = tris[i];
      if (t < 0 || t >= nbTriangles_) continue;
      const triangleMnt& r = triangle(t);
      if (r.s1 != e && r.s2 != e && r.s3 != e) {
        mntAfficher(i == 0 ? "\nProbleme de liaison entre le cote %d et son 1er triangle: (%d %d %d)"
                           : "\nProbleme de liaison entre le cote %d et son 2eme triangle: (%d %d %d)",
                    e, r.s1, r.s2, r.s3);
        resultat = 0;
      }
    }
  }
  for (int t = 0; t < nbTriangles_; ++t) {
    for (int k = 0; k < 3; ++k) {
      int e = cote(t, k);
      if (e < 0 || e >= nbSegments()) continue;
      const segmentMnt& s = segment(e);
      if (s.tri1 != t && s.tri2 != t) {
        mntAfficher("\nErreur sur le triangle %d: Avec le cote %d, on retrouve tris=%d %d", t, e,
                    s.tri1, s.tri2);
        resultat = 0;
      }
    }
  }
  // Repairs walk the links (a deletion renumbers through them), so they run only on a
  // network whose indices and links are all sound; a faulty one is reported and left as is.
  if (!indicesValides || !resultat) return resultat;

  // A border triangle is flat when its corners are exactly collinear. An area threshold would
  // also take the thin but real triangles that a hull through nearly collinear points has, so a
  // model would lose triangles each time it is read back.
  for (int t = 0; t < nbTriangles_;) {
    bool plat = false, bord = false;
    double a[3], b[3], c[3];
    coordonneesTriangle(t, a, b, c);
    plat = orientationExacte(a, b, c) == 0;
    for (int k = 0; k < 3 && plat; ++k)
      if (segment(cote(t, k)).tri2 < 0) bord = true;
    if (plat && bord) {
      supprimerTriangle(t);
      t = 0;
    } else {
      ++t;
    }
  }
  purgerSommets();
  return resultat;
}

void mntTriangles::purgerSommets() {
  // Vertices never triangulated are the model's data; a network whose edges are all gone has
  // nothing left to keep.
  if (nbSegments() == 0 && !segments_.aEuDesSegments()) return;
  for (int i = 0; i < nbSommets(); ++i) sommetModifiable(i).utilise = 0;
  int utilises = 0;
  for (int e = 0; e < nbSegments(); ++e) {
    for (int v : {segment(e).p1, segment(e).p2}) {
      if (v < 0 || v >= nbSommets()) continue;
      if (!sommet(v).utilise) ++utilises;
      sommetModifiable(v).utilise = 1;
    }
  }
  if (utilises == 0) {
    vider();
    return;
  }
  if (utilises == nbSommets()) return;
  // Said with why: a model read back purges the points merged with another when it was
  // triangulated, which no triangle uses; the model is unchanged.
  mntAfficher("\nSuppression de %d points: sommets d'aucun triangle (points confondus avec un autre à la "
              "triangulation), retirés sans changer le modèle.",
              nbSommets() - utilises);
  while (nbSommets() > 0 && !sommet(nbSommets() - 1).utilise) sommets_.tronquer(nbSommets() - 1);
  // Which edge ends name each vertex, so each move renumbers without a scan of every edge.
  std::vector<int> premier(static_cast<size_t>(nbSommets()), -1);
  std::vector<int> suivant(static_cast<size_t>(nbSegments()) * 2, -1);
  for (int e = 0; e < nbSegments(); ++e) {
    for (int k = 0; k < 2; ++k) {
      int v = k == 0 ? segment(e).p1 : segment(e).p2;
      if (v < 0 || v >= nbSommets()) continue;
      int code = 2 * e + k;
      suivant[static_cast<size_t>(code)] = premier[static_cast<size_t>(v)];
      premier[static_cast<size_t>(v)] = code;
    }
  }
  for (int i = nbSommets() - 1; i >= 0; --i) {
    if (sommet(i).utilise) continue;
    int dernier = nbSommets() - 1;
    if (i != dernier) {
      sommetModifiable(i) = sommetModifiable(dernier);
      for (int code = premier[static_cast<size_t>(dernier)]; code >= 0;
           code = suivant[static_cast<size_t>(code)]) {
        segmentMnt& s = segmentModifiable(code / 2);
        if (code % 2 == 0)
          s.p1 = i;
        else
          s.p2 = i;
      }
      premier[static_cast<size_t>(i)] = premier[static_cast<size_t>(dernier)];
    }
    // Every vertex above i is used now: the moved one was the last, a used vertex.
    sommets_.tronquer(nbSommets() - 1);
  }
  // The vertices gone may have been the box's bounds.
  recalculerLimites();
  for (int e = 0; e < nbSegments(); ++e) {
    segmentMnt& s = segmentModifiable(e);
    if (s.p1 > s.p2) {
      const int bas = s.p2;
      s.p2 = s.p1;
      s.p1 = bas;
    }
    if (s.p1 == s.p2) mntAfficher("\nErreur sur segment !");
  }
}

void mntTriangles::supprimerTrianglesCaches() {
  for (int t = nbTriangles_ - 1; t >= 0; --t)
    if (t < nbTriangles_ && triangle(t).visible == 0) supprimerTriangle(t);
  purgerSommets();
}
