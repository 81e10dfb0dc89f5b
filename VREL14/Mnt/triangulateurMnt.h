// The Delaunay triangulation of a terrain model's vertices (exact incremental insertion in
// Hilbert order), the two single-vertex insertions and the edge legalisation.
#pragma once

#include <cstdint>

#include "mntTriangles.h"
#include "pileEntiers.h"

// The ring-and-sector ordering record of a vertex (the whole-layer triangulation now inserts in
// Hilbert order; the record and its comparison stay for callers).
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

// XY distance under which a point is merged with a vertex already in the network when the
// whole layer is triangulated (squared, 1e-8: the triangulation's own tolerance).
constexpr double kDistanceDoublon = 1e-4;

// A TIN that triangulates its vertices: the Delaunay construction, the two single-vertex
// insertions and the legalisation, over the data structure it derives from (a terrain model is
// one).
class triangulateurMnt : public mntTriangles {
 public:
  triangulateurMnt();

  // Replaces the edges and triangles by the Delaunay triangulation of the vertices (exact
  // tests; where four points are cocircular either diagonal is Delaunay). Every vertex is a
  // vertex of the network except those within kDistanceDoublon of a vertex inserted before
  // them: these stay in the layer without edges and their count is printed. The outline is the
  // convex hull. Fewer than 3 vertices: nothing. No three points off one line, a non-finite
  // coordinate, a point that cannot be placed or memory refused: no edges and no triangles, with
  // a message. The vertex count is unchanged. Progress goes to the environment's `suivi`: the
  // stages "Tri des données" (4 steps) and "Triangulation" (one step per point, moved every 100
  // points), whose stop leaves no edges and no triangles, with "\nTriangulation interrompue :
  // aucun triangle.".
  void trianguler();
  // The same with the progress and stop of `suivi`.
  void trianguler(suiviCalcul& suivi);
  // The two single-vertex insertions. Both take a vertex already in the layer, find the
  // triangle holding it with exact tests, change nothing when none does, and split a side or the
  // triangle; they differ in what they keep.
  //
  // insererPoint keeps the Delaunay property: v is located from the triangles last made (the
  // triangulation's own insertion order), a corner within toleranceMnt in XY is v itself (the
  // network is unchanged, v stays without edges, the corner keeps its coordinates), a point
  // exactly on a side splits that side, and the sides facing v are then flipped until the
  // empty-circle property holds again: a network that was Delaunay stays so. The flips ignore
  // characteristic lines: a marked edge facing v may be replaced. 1 when inserted or coinciding,
  // 0 when no triangle holds v (message printed).
  int insererPoint(int v);
  // insererSommet keeps every edge where it lies: nothing is flipped, so characteristic lines,
  // the outline and the faces built edge by edge (platforms, slopes) stay as they are, and the
  // network is Delaunay afterwards only if it happens to be. Tolerances apply to v's distance to
  // the sides: within toleranceMnt of a side near one of its ends, that corner moves to v's x, y
  // and z and v stays without edges; within toleranceMnt of a side elsewhere, the side is split
  // (the half from v to the side's higher vertex is a new, unmarked edge); else the triangle is
  // split. 1 when v lies on the model, 0 otherwise (nothing said).
  int insererSommet(int v);
  // The triangle holding `point` (exact test, border included), with the side it lies exactly
  // on (or -1) and the corner within toleranceMnt of it (or -1, set by the caller beforehand);
  // 1 on success, 0 when no triangle holds it.
  int localiserPourInsertion(const sommetMnt* point, int* triangle, int* segment, int* sommet,
                             int* trouve);
  // Deletes every triangle that uses one of the last three vertices.
  void supprimerSuperTriangle();
  void preparerInsertion(int capacite);
  void memoriserTriangle(int t);
  // Flips inner edge e when its quadrilateral is strictly convex and the apex across lies
  // strictly inside the circle of the triangle on this side (exact tests): cocircular points
  // keep their diagonal. 1 when flipped. `superSommets`: the last three vertices are those of
  // an enclosing triangle, and an edge from one of them to an ordinary vertex between two
  // ordinary apexes goes first; no other edge touching them is flipped.
  int basculerSiNonDelaunay(int e, int superSommets);
  // Re-tests every edge, then the edges around the previous pass's flips, until a pass makes
  // no flip (or 1000 passes). Each pass is a stage "Affiner: ( k )" of the environment's
  // `suivi` in 20 steps; a stop asked at a step ends the optimisation there, the network sound
  // (every flip is whole).
  void optimiser(int superSommets);

  // Durations of the last run, in seconds (insertion, optimisation).
  double dureeInsertion() const { return dureeInsertion_; }
  double dureeOptimisation() const { return dureeOptimisation_; }
  // Passes made by the last optimisation.
  int dernierNombrePasses() const { return dernierNombrePasses_; }
  // Points merged as duplicates by the last triangulation.
  int dernierNombreDoublons() const { return dernierNombreDoublons_; }

 private:
  bool estSuperSommet(int v) const { return v >= nbSommets() - 3; }

  static constexpr int kNbDerniers = 24;
  int derniersTriangles_[kNbDerniers];
  int curseurDerniers_;
  pileEntiers pileLegalisation_;
  double dureeInsertion_ = 0.0;
  double dureeOptimisation_ = 0.0;
  int dernierNombrePasses_ = 0;
  int dernierNombreDoublons_ = 0;
};
