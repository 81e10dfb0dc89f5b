// The neighbourhood of a vertex of the terrain TIN: the triangles around it, and the vertex found
// or made at a picked point.
#include <cmath>

#include "Geometrie.h"
#include "mntTriangles.h"

void mntTriangles::trianglesAutourSommet(int v, int t0, std::vector<int>& out) const {
  out.clear();
  if (t0 < 0 || t0 >= nbTriangles()) return;
  out.push_back(t0);
  int cotesV[2], n = 0;
  for (int k = 0; k < 3 && n < 2; ++k) {
    const segmentMnt& s = segment(cote(t0, k));
    if (s.p1 == v || s.p2 == v) cotesV[n++] = cote(t0, k);
  }
  if (n < 2) return;
  // Each turn crosses one edge around v into the next triangle; a ring has as many triangles as
  // edges around v, so the count of triangles bounds the turns.
  for (int sens = 0; sens < 2; ++sens) {
    int t = t0, e = cotesV[sens];
    for (int tours = 0; tours < nbTriangles(); ++tours) {
      const segmentMnt& s = segment(e);
      const int u = s.tri1 == t ? s.tri2 : s.tri1;
      if (u < 0 || u >= nbTriangles()) break;
      if (u == t0) return;  // the ring is closed: every triangle is in
      out.push_back(u);
      int suivant = -1;
      for (int k = 0; k < 3; ++k) {
        const int f = cote(u, k);
        if (f != e && (segment(f).p1 == v || segment(f).p2 == v)) suivant = f;
      }
      if (suivant < 0) break;
      t = u;
      e = suivant;
    }
  }
}

int mntTriangles::trouverSommet(const double* p) {
  if (nbSommets() <= 0) return -1;
  if (nbTriangles() > 0) {
    const int t = localiserTriangle(p);
    if (t >= 0) {
      int s[3];
      sommetsTriangle(t, s);
      for (int v : s)
        if (distanceXY(sommet(v).x, sommet(v).y, p[0], p[1]) < toleranceMnt) return v;
    }
  }
  return chercherSommet(p);
}

int mntTriangles::placerSommet(const double* p) {
  const int v = trouverSommet(p);
  if (v < 0) return ajouterSommet(p[0], p[1], p[2]);
  sommetModifiable(v).x = p[0];
  sommetModifiable(v).y = p[1];
  sommetModifiable(v).z = p[2];
  recalculerLimites();
  return v;
}
