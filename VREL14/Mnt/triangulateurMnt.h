// The Delaunay triangulation of a terrain model's vertices (incremental insertion in bucket
// order inside a removable super-triangle, local flips, then optimisation passes).
#pragma once

#include <cstdint>

#include "mntTriangles.h"

// The ordering record of one input vertex during a run.
struct pointOrdonne {
  int32_t indice;
  int16_t secteur;
  int16_t anneau;
};

// Ring ascending; within a ring, sector ascending on odd rings and descending on even ones.
int comparerPointsOrdonnes(const void* a, const void* b);
double tolerance1e8Triangulation();
// Twice the XY area of abc, 0 when below 1e-8.
double doubleAireTriangle(const double* a, const double* b, const double* c);
// The angle at q between q->p and q->r, in [0, pi].
double angleInterieur(const double* p, const double* q, const double* r);

// The triangulation facet of a terrain model; it reaches the layers through the shared base.
class triangulateurMnt : public virtual mntTriangles {
 public:
  triangulateurMnt();

  // Replaces the edges and triangles by the Delaunay triangulation of the vertices. Fewer
  // than 3 vertices, or no extent in x or in y: no triangles. The vertex count is unchanged;
  // duplicates (within 1e-4) stay in the layer without edges.
  void trianguler();
  // Inserts existing vertex v; 1 when inserted or coinciding with a vertex already in the
  // triangulation, 0 when no triangle holds it (message printed).
  int insererPoint(int v);
  // The triangle holding `point`, with the edge it lies on (or -1) and the vertex it coincides
  // with (or -1, set by the caller beforehand); 1 on success.
  int localiserPourInsertion(const sommetMnt* point, int* triangle, int* segment, int* sommet,
                             int* trouve);
  // Deletes every triangle that uses a super vertex.
  void supprimerSuperTriangle();
  // Closes the pockets that the super-triangle's removal can leave along the border (a
  // border vertex where the outline turns inwards), so the outline is the convex hull.
  // Returns the number of triangles added; the new edges are legalised.
  int completerEnveloppe();
  void preparerInsertion(int capacite);
  void memoriserTriangle(int t);
  // Flips e when the local Delaunay rules ask for it; 1 when flipped. `superSommets`: the last
  // three vertices are the super-triangle's.
  int basculerSiNonDelaunay(int e, int superSommets);
  // Re-tests every edge, then the edges around the previous pass's flips, until a pass makes
  // at most one flip (or 1000 passes).
  void optimiser(int superSommets);

  // Durations of the last run, in seconds (insertion, optimisation).
  double dureeInsertion = 0.0;
  double dureeOptimisation = 0.0;
  // Passes made by the last optimisation.
  int dernierNombrePasses = 0;

 protected:
  bool estSuperSommet(int v) const { return v >= nbSommets - 3; }

  static constexpr int kNbDerniers = 24;
  int derniersTriangles[kNbDerniers];
  int curseurDerniers;
  pileEntiers pileLegalisation;
};
