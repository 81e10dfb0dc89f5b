// The TIN cursor: walks a straight segment across the terrain TIN from triangle to triangle,
// optionally inserting a vertex at every point it stops at (each edge crossed, the start and the
// end), so that the segment becomes a chain of edges. A path is the list of its stops.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "marcheDroite.h"

class messagesCalcul;

#pragma pack(push, 1)
// One stop of a path: a copy of the cursor after a move.
struct etapeChemin {
  uint8_t etat;
  int32_t triangle;
  int32_t sommet;
  int32_t segment;
  double point[3];
};
#pragma pack(pop)
static_assert(sizeof(etapeChemin) == 37, "etapeChemin is a packed 37-byte record");

using cheminMnt = std::vector<etapeChemin>;

class curseurMnt {
 public:
  enum : int { kEchec = 0, kDansTriangle = 1, kSurSegment = 2, kSurSommet = 3 };

  // Starts at `debut` towards `fin`; 1 when the start lies on the model (then settled with
  // `ajuster`), 0 otherwise.
  int demarrer(mntTriangles* modele, const double* debut, const double* fin, int inserer);
  // Moves to the next edge, vertex or the end; 1 when it moved, 0 at the end or when it cannot
  // go on. Each move goes forward along the segment, and a walk has at most as many moves as
  // the network had edges and vertices when it started.
  int avancer(int inserer);
  // Settles the cursor after a move: at a vertex, on an edge or inside a triangle, with its z;
  // with `inserer`, a vertex is added at a point on an edge or inside a triangle.
  void ajuster(int inserer);
  etapeChemin etape() const;

  int triangle = -1;
  int segment = -1;
  int sommet = -1;
  int etat = kEchec;
  mntTriangles* modele = nullptr;
  uint8_t termine = 0;
  double depart[3] = {0.0, 0.0, 0.0};
  double arrivee[3] = {0.0, 0.0, 0.0};
  double courant[3] = {0.0, 0.0, 0.0};

 private:
  std::unique_ptr<marcheDroite> marche_;
  positionMarche position_;
};

// The stops of a cursor from `debut` to `fin` appended to `chemin` (a stop at the vertex of the
// path's last stop, or within toleranceMnt of a last stop that is no vertex, is not repeated).
// With `inserer` every stop becomes a vertex. 1 when the end was reached (within toleranceMnt in
// XY), or with `tolerant` when the walk added more than one stop; otherwise 0, with "\nEchec !"
// said to `messages` when the end was not reached and the walk is not tolerant.
int cheminSurTin(mntTriangles& tin, const double* debut, const double* fin, cheminMnt& chemin, int inserer,
                 int tolerant, messagesCalcul& messages);
