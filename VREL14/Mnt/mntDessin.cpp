// Transient display of TIN edges and triangles, through the environment's vectors.
#include "mntRapport.h"
#include "mntTriangles.h"

// An out-of-range index draws nothing and returns true. Colours: 0 when the edge has no triangle;
// 1, or 4 if marked, when one side is free; 253, or 3 if marked, when both sides are taken.
bool mntSegments::dessinerSegment(int e) const {
  if (e < 0 || e >= nbSegments) return true;
  const segmentMnt& s = segments[e];
  int couleur;
  if (s.tri1 < 0 && s.tri2 < 0)
    couleur = 0;
  else if (s.marque)
    couleur = (s.tri1 < 0 || s.tri2 < 0) ? 4 : 3;
  else
    couleur = (s.tri1 < 0 || s.tri2 < 0) ? 1 : 253;
  double a[3], b[3];
  coord(s.p1, a);
  coord(s.p2, b);
  return mntTracerVecteur(a, b, couleur, 0);
}

void mntSegments::dessinerTousSegments() const {
  for (int e = 0; e < nbSegments; ++e) {
    double a[3], b[3];
    coord(segments[e].p1, a);
    coord(segments[e].p2, b);
    // Here the colour depends on tri2 alone: 1 when it is free, else 2. Marks and tri1 are
    // ignored.
    mntTracerVecteur(a, b, segments[e].tri2 < 0 ? 1 : 2, 0);
  }
}

void mntTriangles::dessinerTriangle(int t, int couleur, int surbrillance) const {
  if (t < 0 || t >= nbTriangles) return;
  for (int k = 0; k < 3; ++k) {
    const segmentMnt& s = segments[cote(t, k)];
    double a[3], b[3];
    coord(s.p1, a);
    coord(s.p2, b);
    mntTracerVecteur(a, b, couleur, surbrillance);
  }
}
