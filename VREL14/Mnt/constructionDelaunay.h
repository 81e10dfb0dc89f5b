// The Delaunay triangulation of a whole vertex layer, built in a compact working form and then
// written into the edge and triangle layers (private to the kernel; `triangulateurMnt`
// drives it).
#pragma once

#include "mntTriangles.h"

class suiviCalcul;

// What a build did.
struct bilanConstruction {
  int doublons = 0;       // points merged with a vertex already in the network
  int pointEnEchec = -1;  // a point no exact location could place (the build stopped); -1 none
  bool memoire = false;   // the build stopped on an allocation failure
  bool aligne = false;    // no three points make a triangle: no network
  bool horsLimites = false;  // a coordinate is not finite or beyond kCoordonneeMaxMnt: no network
  bool interrompue = false;  // the user stopped the build: no network
};

// Replaces m's edges and triangles by the Delaunay triangulation of its vertices: every vertex
// is a vertex of the network except those within `distanceDoublon` (in XY) of a vertex
// inserted before them, which stay in the layer without edges and are counted. Points are
// inserted in Hilbert order; every test is exact; when four points are cocircular the diagonal
// already there stays. The outline is the convex hull. The vertex layer is not changed. On a
// failure (a point that cannot be placed, an allocation refused, a coordinate out of bounds), on
// the user's stop or when the points all lie within toleranceMnt of one line, m has no edges and
// no triangles afterwards. `suivi` is moved on every 100 points inserted (the rank of the point)
// and asked then whether to stop; the stage is the caller's to begin and end.
bilanConstruction construireDelaunay(mntTriangles& m, double distanceDoublon, suiviCalcul& suivi);
// How each new point's face is found: a walk from the last face (a scan of every face takes
// over when a walk runs past its bound), or that scan alone (slow; the network is the same: it
// checks the scan, which the walk almost never leaves to).
enum class localisationPoints { marche, balayage };
bilanConstruction construireDelaunay(mntTriangles& m, double distanceDoublon, suiviCalcul& suivi,
                                     localisationPoints localisation);
// The same, reporting to m's environment.
bilanConstruction construireDelaunay(mntTriangles& m, double distanceDoublon);
