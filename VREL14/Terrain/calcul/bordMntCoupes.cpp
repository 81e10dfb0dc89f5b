// Whether paths cross the terrain model's border: straight segments and arcs, through the
// border's index or by a sweep of every edge.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "GeometrieGe.h"
#include "Geometrie.h"
#include "Terrain/calcul/bordMntCoupes.h"
#include "core/points.h"

namespace {

// The border edge from a to b (XY) crosses the segment from p1 to p2 away from the segment's ends.
bool areteCoupeSegment(const double* p1, const double* p2, double ax, double ay, double bx, double by) {
  const ads_point debut = {ax, ay, 0.0}, fin = {bx, by, 0.0};
  ads_point croisement;
  if (acdbInters(p1, p2, debut, fin, 1, croisement) != RTNORM) return false;
  if (distanceXY(croisement, p1) < toleranceMnt) return false;
  if (distanceXY(croisement, p2) < toleranceMnt) return false;
  return true;
}

}  // namespace

// Only the border edges whose box meets the segment's can cross it.
int segmentCoupeBord(const mntTriangles& tin, const double* a, const double* b) {
  const bordMnt& bordure = tin.bord();
  std::vector<int32_t> candidats;
  bordure.dansBoite(std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[0], b[0]), std::max(a[1], b[1]),
                    candidats);
  for (const int32_t k : candidats) {
    const bordMnt::arete& r = bordure.aretes()[static_cast<size_t>(k)];
    if (areteCoupeSegment(a, b, r.x1, r.y1, r.x2, r.y2)) return 1;
  }
  return 0;
}

int segmentCoupeBordParBalayage(const mntTriangles& tin, const double* a, const double* b) {
  for (int e = 0; e < tin.nbSegments(); ++e) {
    if (!tin.estBord(e)) continue;
    const sommetMnt& s1 = tin.sommet(tin.segment(e).p1);
    const sommetMnt& s2 = tin.sommet(tin.segment(e).p2);
    if (areteCoupeSegment(a, b, s1.x, s1.y, s2.x, s2.y)) return 1;
  }
  return 0;
}

// Only the border edges whose box meets the circle's can cross the arc.
int arcCoupeBord(const mntTriangles& tin, const double* centre, double rayon, double debut, double fin) {
  const bordMnt& bordure = tin.bord();
  const double r = std::fabs(rayon) * (1.0 + 1e-9);
  std::vector<int32_t> candidats;
  bordure.dansBoite(centre[0] - r, centre[1] - r, centre[0] + r, centre[1] + r, candidats);
  for (const int32_t k : candidats) {
    const int e = bordure.aretes()[static_cast<size_t>(k)].e;
    double a[3], b[3], p1[3], p2[3];
    tin.coord(tin.segment(e).p1, a);
    tin.coord(tin.segment(e).p2, b);
    if (intersectionSegmentArc(a, b, centre, rayon, debut, fin, p1, p2, 0) > 0) return 1;
  }
  return 0;
}

int arcCoupeBordParBalayage(const mntTriangles& tin, const double* centre, double rayon, double debut, double fin) {
  for (int e = 0; e < tin.nbSegments(); ++e) {
    if (!tin.estBord(e)) continue;
    double a[3], b[3], p1[3], p2[3];
    tin.coord(tin.segment(e).p1, a);
    tin.coord(tin.segment(e).p2, b);
    if (intersectionSegmentArc(a, b, centre, rayon, debut, fin, p1, p2, 0) > 0) return 1;
  }
  return 0;
}
