// The terrain section between two points.
#include "coupeTerrain.h"

#include <cmath>

#include "Terrain/modeleTerrain.h"

namespace {

// Points closer than this in space are one point of the section.
constexpr double kEcartPoints = 1e-8;

}  // namespace

// `points` is emptied first, so it holds only this section. Consecutive walk points closer than
// 1e-8 keep only the first one.
int pointsCoupeTn(modeleTerrain& modele, const double* debut, const double* fin, AcGePoint3dArray& points,
                  bool partielAdmis) {
  points.removeAll();
  cheminMnt chemin;
  if (!modele.cheminSurMnt(debut, fin, chemin, 0, partielAdmis ? 1 : 0)) return 0;
  for (const etapeChemin& etape : chemin) {
    const AcGePoint3d p(etape.point[0], etape.point[1], etape.point[2]);
    if (points.isEmpty() || points.last().distanceTo(p) > kEcartPoints) points.append(p);
  }
  return 1;
}

// The abscissa is the plan distance from `debut`, not the length along the ground line. For
// example, a point at (3,4) with `debut` at (0,0) gets 5.
int coupeTnSegments(modeleTerrain& modele, const double* debut, const double* fin, CArray<segment2d>& ligne,
                    bool partielAdmis) {
  AcGePoint3dArray points;
  // Segments are added only after this check, so `ligne` stays untouched on failure.
  if (!pointsCoupeTn(modele, debut, fin, points, partielAdmis) || points.length() < 2) return 0;
  auto distance = [debut](const AcGePoint3d& p) { return std::hypot(p.x - debut[0], p.y - debut[1]); };
  for (int i = 0; i + 1 < points.length(); ++i)
    ligne.Add(segment2d(distance(points[i]), points[i].z, distance(points[i + 1]), points[i + 1].z, 1));
  return 1;
}
