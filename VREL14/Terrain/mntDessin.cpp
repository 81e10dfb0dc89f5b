// Transient display of TIN edges and triangles by a vector display.
#include "Terrain/mntDessin.h"

namespace {

// Reads the coordinates of both ends by vertex number and passes the tracer's answer through, so a
// false from the screen reaches the caller.
bool tracer(traceurVecteurs& traceur, const mntTriangles& tin, const segmentMnt& s, int couleur, int surbrillance) {
  double a[3], b[3];
  tin.coord(s.p1, a);
  tin.coord(s.p2, b);
  return traceur.tracer(a, b, couleur, surbrillance);
}

}  // namespace

bool dessinerSegment(const mntTriangles& tin, int e, traceurVecteurs& traceur) {
  if (e < 0 || e >= tin.nbSegments()) return true;
  const segmentMnt& s = tin.segment(e);
  int couleur;
  // Both triangles negative means no triangle, one negative means border: a marked edge with tri1
  // = 5 and tri2 = -1 is drawn in 4, an unmarked one in 1.
  if (s.tri1 < 0 && s.tri2 < 0)
    couleur = 0;
  else if (s.marque)
    couleur = (s.tri1 < 0 || s.tri2 < 0) ? 4 : 3;
  else
    couleur = (s.tri1 < 0 || s.tri2 < 0) ? 1 : 253;
  return tracer(traceur, tin, s, couleur, 0);
}

void dessinerTousSegments(const mntTriangles& tin, traceurVecteurs& traceur) {
  for (const segmentMnt& s : tin.segments()) tracer(traceur, tin, s, s.tri2 < 0 ? 1 : 2, 0);
}

void dessinerTriangle(const mntTriangles& tin, int t, int couleur, int surbrillance, traceurVecteurs& traceur) {
  if (t < 0 || t >= tin.nbTriangles()) return;
  // Each side is drawn through its edge, and a false from the tracer does not stop the loop.
  for (int k = 0; k < 3; ++k) tracer(traceur, tin, tin.segment(tin.cote(t, k)), couleur, surbrillance);
}
