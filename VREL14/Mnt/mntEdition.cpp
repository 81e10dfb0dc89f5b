// The edits of vertex positions and count, edge marks and links, and triangle visibility that
// keep the TIN's invariants: indices checked, coordinates admitted, no edge left naming a vertex
// dropped, and the bounding box equal to the vertices' bounds afterwards.
#include <algorithm>
#include <cstddef>

#include "mntTriangles.h"

namespace {

// Whether (x, y, z) lies on a face of the box: moving such a vertex inward may shrink the box.
bool surLimites(const limitesMnt& b, double x, double y, double z) {
  return x <= b.xmin || x >= b.xmax || y <= b.ymin || y >= b.ymax || z <= b.zmin || z >= b.zmax;
}

}  // namespace

bool mntTriangles::deplacerSommet(int v, double x, double y, double z) {
  if (v < 0 || v >= nbSommets() || !coordonneesAdmises(x, y, z)) return false;
  sommetMnt& s = sommets_.sommet(v);
  const bool recalculer = surLimites(limites(), s.x, s.y, s.z);
  s.x = x;
  s.y = y;
  s.z = z;
  if (recalculer) {
    sommets_.recalculerLimites();
  } else {
    const limitesMnt& b = limites();
    sommets_.definirLimites({std::min(b.xmin, x), std::max(b.xmax, x), std::min(b.ymin, y), std::max(b.ymax, y),
                             std::min(b.zmin, z), std::max(b.zmax, z)});
  }
  return true;
}

bool mntTriangles::definirAltitude(int v, double z) {
  if (v < 0 || v >= nbSommets()) return false;
  return deplacerSommet(v, sommet(v).x, sommet(v).y, z);
}

bool mntTriangles::definirAltitudes(std::span<const double> z) {
  if (z.size() != static_cast<size_t>(nbSommets())) return false;
  for (int v = 0; v < nbSommets(); ++v)
    if (!coordonneesAdmises(sommet(v).x, sommet(v).y, z[static_cast<size_t>(v)])) return false;
  for (int v = 0; v < nbSommets(); ++v) sommets_.sommet(v).z = z[static_cast<size_t>(v)];
  sommets_.recalculerLimites();
  return true;
}

bool mntTriangles::translaterSommets(double dx, double dy, double dz) {
  for (const sommetMnt& s : sommets())
    if (!coordonneesAdmises(s.x + dx, s.y + dy, s.z + dz)) return false;
  for (sommetMnt& s : sommets_.sommets()) {
    s.x += dx;
    s.y += dy;
    s.z += dz;
  }
  sommets_.recalculerLimites();
  return true;
}

bool mntTriangles::tronquerSommets(int n) {
  if (n < 0) return false;
  if (n >= nbSommets()) return true;
  for (const segmentMnt& g : segments())
    if (g.p1 >= n || g.p2 >= n) return false;
  sommets_.tronquer(n);
  sommets_.recalculerLimites();
  return true;
}

bool mntTriangles::viderLimites(double borne) {
  if (nbSommets() > 0) return false;
  sommets_.definirLimites({borne, -borne, borne, -borne, borne, -borne});
  return true;
}

bool mntTriangles::definirVisibilite(int t, bool visible) {
  if (t < 0 || t >= nbTriangles_) return false;
  triangles_[t].visible = visible ? 1 : 0;
  return true;
}

bool mntTriangles::lierCoteLibre(int e, int t) {
  if (e < 0 || e >= nbSegments() || t < 0 || t >= nbTriangles_) return false;
  segmentMnt& g = segments_.segment(e);
  if (g.tri1 < 0)
    g.tri1 = t;
  else if (g.tri2 < 0)
    g.tri2 = t;
  else
    return false;
  return true;
}

bool mntTriangles::definirMarque(int e, uint8_t marque) {
  if (e < 0 || e >= nbSegments()) return false;
  segments_.segment(e).marque = marque;
  return true;
}
