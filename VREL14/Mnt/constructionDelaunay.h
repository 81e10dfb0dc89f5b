// The Delaunay triangulation of a whole vertex layer, built in a compact working form and then
// written into the edge and triangle layers (private to the kernel; `triangulateurMnt`
// drives it).
#pragma once

#include <cstdint>
#include <span>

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
  bool grille = false;       // made from a grid's cells (see trianglerGrille)
};

// Replaces m's edges and triangles by the Delaunay triangulation of its vertices: every vertex
// is a vertex of the network except those within `distanceDoublon` (in XY) of a vertex
// inserted before them, which stay in the layer without edges and are counted. Points are
// inserted in Hilbert order; every test is exact; where four points are cocircular the
// diagonal kept is the one that touches the first of them in (x, y) order
// (`dansCercleDepartage`), so the triangles are the same whatever order the points come in. The
// nodes of a grid (every point on the crossings of a set of x values and a set of y values,
// none missing or some) are triangulated straight from the grid: each whole cell split by its
// diagonal from its south-west corner to its north-east one, the rest of the hull (holes,
// notches, missing corners) built as above from the points around it; the same triangles as
// the insertion gives, numbered cell by cell. The outline is the convex hull. The vertex layer is not changed. On a
// failure (a point that cannot be placed, an allocation refused, a coordinate out of bounds), on
// the user's stop or when the points all lie within toleranceMnt of one line, m has no edges and
// no triangles afterwards. `suivi` is moved on every 100 points inserted (the rank of the point)
// and asked then whether to stop; the stage is the caller's to begin and end.
bilanConstruction construireDelaunay(mntTriangles& m, double distanceDoublon, suiviCalcul& suivi);
// How each new point's face is found: a walk from the last face (a scan of every face takes
// over when a walk runs past its bound), or that scan alone (slow; the network is the same: it
// checks the scan, which the walk almost never leaves to).
enum class localisationPoints { marche, balayage };
// Whether a grid may be triangulated straight from its cells (with the scan, never: the scan
// checks the insertion).
enum class cheminGrille { permis, exclu };
bilanConstruction construireDelaunay(mntTriangles& m, double distanceDoublon, suiviCalcul& suivi,
                                     localisationPoints localisation, cheminGrille grille = cheminGrille::permis);
// The same, reporting to m's environment.
bilanConstruction construireDelaunay(mntTriangles& m, double distanceDoublon);

// What the builds share (the grid's and the insertion's).
//
// A finite face: its vertices (indices in the vertex layer) counter-clockwise, and the face
// across each side (side k is the one opposite v[k]), -1 on the hull.
struct faceDelaunay {
  int32_t v[3];
  int32_t voisin[3];
};
static_assert(sizeof(faceDelaunay) == 24, "a working face is six 32-bit indices");

// The edge and triangle arrays a build hands to the TIN (allocated by allocMem).
struct couchesConstruites {
  segmentMnt* segments = nullptr;
  int nbSegments = 0;
  triangleMnt* triangles = nullptr;
  int nbTriangles = 0;
};

// The edge and triangle records of nb finite faces (the triangles in the faces' order, each
// edge numbered by the lower-numbered of its faces, in side order), the block of faces
// (allocated by allocMem) taken as working memory: it is freed or becomes the edge array. False
// on an allocation failure (the block freed, nothing made).
bool ecrireFacesDansCouches(faceDelaunay* faces, int nb, couchesConstruites& couches);

// Asks the system to back a large working array with huge pages (a hint).
void grandesPages(void* debut, size_t octets);

// The Delaunay triangulation of the vertices `sommets` of m alone (indices, all different),
// as construireDelaunay makes it, given as its finite faces (a block allocated by allocMem, the
// caller's to free; vertex indices of m): null, with `bilan` saying why, when it cannot be made
// (as construireDelaunay).
faceDelaunay* trianglerSousEnsemble(const mntTriangles& m, std::span<const int32_t> sommets, double distanceDoublon,
                                   suiviCalcul& suivi, bilanConstruction& bilan, int& nb);
