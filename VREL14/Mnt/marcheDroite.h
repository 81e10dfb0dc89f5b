// The walk of a straight segment across the terrain TIN, from the start (or its entry on the
// border) to the end, crossing edge after edge.
//
// Which edge or vertex comes next is decided by exact orientation signs of the vertices against
// the line start -> end: the line meets a triangle's boundary in at most two places, so from the
// edge it came through it leaves by the side whose ends lie on both sides of the line, or through
// the corner on it. Only the crossing points themselves are computed in floating point. A walk
// thus visits each triangle along the line at most once; the number of steps is capped all the
// same (edges plus vertices of the network when the walk started), and its parameter along the
// segment never goes back.
#pragma once

#include <vector>

#include "mntTriangles.h"

// Where a walk stands.
struct positionMarche {
  enum : int { kHors = 0, kDansTriangle = 1, kSurSegment = 2, kSurSommet = 3 };
  int type = kHors;
  // kDansTriangle: the triangle holding the point. kSurSegment: the triangle the walk goes into
  // next (-1 past a border edge). kSurSommet: a triangle around the vertex, or -1.
  int triangle = -1;
  int segment = -1;  // kSurSegment: the edge the point lies on
  int sommet = -1;   // kSurSommet: the vertex
  double t = 0.0;    // parameter of the point along start -> end
  double point[3] = {0.0, 0.0, 0.0};  // on the segment in XY (a vertex's own x, y); z on the TIN
  bool fin = false;  // the point is the end of the segment
};

class marcheDroite {
 public:
  // tolSommet: a crossing or a start this close (XY) to a vertex is taken at that vertex. The
  // start is located from the network's own `triangleCourant()`, which follows.
  marcheDroite(mntTriangles& tin, const double* depart, const double* arrivee, double tolSommet);
  // The same walk over a network it leaves unchanged: the start is located from `repere`, which
  // follows instead (it must outlive the walk).
  marcheDroite(const mntTriangles& tin, repereLocalisation& repere, const double* depart, const double* arrivee,
               double tolSommet);

  // The first position: the start when the model holds it, else the segment's first crossing of
  // a border edge. False when the segment does not reach the model.
  bool commencer(positionMarche& p);
  // Moves p to the next crossing, vertex or the end. False when the walk is over: the end was
  // reached before, the segment leaves the model, or the step cap is spent.
  bool avancer(positionMarche& p);

  // When p stands on a vertex the line does not pass through exactly (a vertex snapped to, or
  // one made at a crossing computed in floating point), the rest of the walk becomes the
  // segment from that vertex to the end, so that the way out of the vertex is decided exactly;
  // p's parameter is then 0 on it. Nothing otherwise.
  void repartirDuSommet(positionMarche& p);

  // The altitude at p (x, y) from the corners of triangle t.
  void altitudeDansTriangle(int t, double* p) const;
  // The parameter of p's projection on the line start -> end (0 at the start, 1 at the end).
  double parametre(const double* p) const;

 private:
  // Sign of vertex v against the directed line depart -> arrivee (exact).
  int signe(int v) const;
  // The point where the line crosses the side a-b (signs sa, sb of opposite sign or zero).
  void croisement(int a, int b, int sa, int sb, double* x) const;
  // p becomes the point x of triangle t: at a corner within tolSommet, on a side it lies exactly
  // on, or inside; z on the TIN.
  void placerDans(int t, const double* x, positionMarche& p) const;
  // p becomes the end, located in triangle t.
  void placerFin(int t, positionMarche& p) const;
  // p becomes the crossing x of edge e, at one of its ends when within tolSommet; `devant` is
  // the triangle beyond e in the walk's direction.
  void placerSurSegment(int e, int devant, const double* x, positionMarche& p) const;
  void placerSurSommet(int v, int t, positionMarche& p) const;
  // p becomes the crossing of side a-b of t (signs sa, sb of opposite sign), facing the
  // triangle beyond it.
  bool traverserCote(int t, int a, int b, int sa, int sb, positionMarche& p);
  bool depuisTriangle(positionMarche& p);
  bool depuisSegment(positionMarche& p);
  bool depuisSommet(positionMarche& p);
  // depuisSommet for a vertex on the line: exact signs alone choose the triangle around it
  // that the rest of the segment goes into.
  bool depuisSommetSurLigne(positionMarche& p);

  const mntTriangles& tin_;
  // Where the start is located from: the network's own hint (modele_), or a reader's (repere_).
  mntTriangles* modele_ = nullptr;
  repereLocalisation* repere_ = nullptr;
  double depart_[3];
  double arrivee_[3];
  double tolSommet_;
  long long pasRestants_;
  std::vector<int> eventail_;
};
