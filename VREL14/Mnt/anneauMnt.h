// A ring of points (a contour, a platform's outline) built into the TIN where it lies over it, so
// that no triangle is crossed by it: the zones inside or outside a ring, and a project merged
// into a terrain, are then made of whole triangles.
#pragma once

#include <vector>

#include "ge/gearrays.h"

class messagesCalcul;
class triangulateurMnt;

struct anneauSurMnt {
  // Every stretch of the ring over the TIN built in as a chain of edges.
  bool reussi = false;
  // Part of the ring lies off the TIN (its sides there were left out).
  bool depasse = false;
  // Nothing of the ring lies over the TIN.
  bool horsMnt = true;
  int sommetsAjoutes = 0;
  // The edges along the ring's stretches over the TIN, stretch after stretch.
  std::vector<int> aretes;
};

// The ring's sides (point i to point i + 1, the last to the first; sides shorter than toleranceMnt
// left out) cut where they cross the TIN's border, the stretches over the TIN (along a border edge
// included) walked by the cursor with every stop made a vertex on the surface (an edge or a
// triangle split where it lies: the surface does not change). A crossing is made a vertex of the
// border edge before the walk leaves or reaches it, so that no walk starts a rounding error off
// the network. A side may enter and leave the TIN
// several times; a ring around the whole TIN crosses nothing and builds nothing in. `reussi` is
// false when a walk cannot reach the end of its stretch or two stops are not joined by an edge
// ("\nEchec !" said by the walk): the TIN then holds the vertices made so far, and the caller puts
// it back.
anneauSurMnt insererAnneauSurMnt(triangulateurMnt& tin, const AcGePoint3dArray& points, messagesCalcul& messages);
