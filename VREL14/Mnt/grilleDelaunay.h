// The Delaunay triangulation of the nodes of a grid, made from its cells rather than by
// inserting the points one by one (private to the kernel; `construireDelaunay` tries it first).
#pragma once

#include "constructionDelaunay.h"

class suiviCalcul;

enum class issueGrille {
  faite,         // the network's records are made
  pasUneGrille,  // the points are not the nodes of a grid: nothing changed, the insertion goes on
  arretee,       // the user stopped it or memory was short (`bilan` says which): no network
};

// When every vertex of m lies on a crossing of a set of x values and a set of y values (each
// crossing at most once, some missing or none; at least one cell with its four corners), with
// the columns and the rows further apart than `distanceDoublon`: the edges and triangles of the
// triangulation the insertion gives. Each whole cell is split by its diagonal from its
// south-west corner to its north-east one, which is the tie rule of `dansCercleDepartage`, and
// the rest of the hull is the insertion's triangulation of the vertices that are not inside
// the whole cells: a whole cell's circle holds no other node, so its two triangles are
// Delaunay ones, and the triangles outside the whole cells are Delaunay among the nodes around
// them alone. The triangles are numbered cell by cell, row after row from the south, then
// those outside the cells.
// The records are handed over in `couches` (the caller's to adopt), m is not changed. They are
// written straight from the cells, or from the faces through ecrireFacesDansCouches (slower, and
// more memory: the tests' reference for the same records).
enum class ecritureGrille { directe, parFaces };
issueGrille trianglerGrille(const mntTriangles& m, double distanceDoublon, suiviCalcul& suivi, bilanConstruction& bilan,
                            couchesConstruites& couches, ecritureGrille ecriture = ecritureGrille::directe);
