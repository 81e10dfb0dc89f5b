// Geometry of arcs and points, apart from any drawing.
#include "courbeGeometrie.h"

#include <algorithm>
#include <cmath>

#include "gisement.h"
#include "memoire.h"
#include "pointDansPolygone.h"

double getArcSweep(const AcGeCircArc2d& arc) {
  return ecartAntihoraire(arc.startAng(), arc.endAng());
}

double getArcBulge(const AcGeCircArc2d& arc) {
  const AcGePoint2d debut = arc.startPoint();
  const AcGePoint2d fin = arc.endPoint();
  const AcGePoint2d milieu((debut.x + fin.x) / 2, (debut.y + fin.y) / 2);
  const double demiCorde = debut.distanceTo(milieu);
  const double fleche = arc.radius() - arc.center().distanceTo(milieu);
  // An arc whose sagitta is below tolerance is treated as straight.
  if (fleche < tolerance1e12()) return 0.0;
  // The sagitta ratio alone only describes the shorter arc on the chord; the sweep tells which.
  double bulge = std::tan(getArcSweep(arc) / 4);
  // When the chord vanishes or the tangent is not finite (a sweep of 2 pi makes tan(pi / 2)), this
  // falls back on sagitta / half chord. The half chord is held at tolerance or more so the
  // division stays finite.
  if (demiCorde < tolerance1e12() || !std::isfinite(bulge)) bulge = fleche / std::max(demiCorde, tolerance1e12());
  return arc.isClockWise() ? -bulge : bulge;
}

double getArcSagittaRatio(const AcGeCircArc2d& arc) {
  const AcGePoint2d debut = arc.startPoint();
  const AcGePoint2d fin = arc.endPoint();
  const double corde = debut.distanceTo(fin);
  if (corde < tolerance1e12()) return 1e-12;
  const AcGePoint2d milieu((debut.x + fin.x) / 2, (debut.y + fin.y) / 2);
  // For a half circle of radius r the centre lies on the chord's midpoint, so the ratio is r / (2r
  // / 4) = 2, where its bulge would be 1.
  const double ratio = (arc.radius() - arc.center().distanceTo(milieu)) / (corde / 4);
  return arc.isClockWise() ? -ratio : ratio;
}

bool isPointInPolygon(const AcGePoint3d& point, const AcGePoint3dArray& polygon) {
  return pointDansPolygone(point.x, point.y, polygon.length(), [&](int i) -> const AcGePoint3d& { return polygon[i]; });
}

int comparePointsXY(const void* a, const void* b) {
  const auto* p = static_cast<const AcGePoint3d*>(a);
  const auto* q = static_cast<const AcGePoint3d*>(b);
  if (std::fabs(p->x - q->x) >= 1e-8) return p->x < q->x ? -1 : 1;
  if (std::fabs(p->y - q->y) >= 1e-8) return p->y < q->y ? -1 : 1;
  return 0;
}

int indexOfNearestPoint(const AcGePoint2d& point, const AcGePoint2dArray& points) {
  int meilleur = -1;
  double distance = 0;
  for (int i = 0; i < points.length(); ++i) {
    const double d = point.distanceTo(points[i]);
    // Strict comparison keeps the first of equal distances.
    if (meilleur < 0 || d < distance) {
      meilleur = i;
      distance = d;
    }
  }
  return meilleur;
}

void interpolateAtZ(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePoint3d* out, double z) {
  // A level segment would divide by zero, so p1 is taken at the requested height.
  if (p2.z == p1.z) {
    *out = AcGePoint3d(p1.x, p1.y, z);
    return;
  }
  // Worked through with p1.z = 0, p2.z = 10, z = 5: t = 0.5, the midpoint. A z outside the two
  // heights gives a t outside [0, 1], a point on the line beyond the segment.
  const double t = (z - p1.z) / (p2.z - p1.z);
  *out = AcGePoint3d(p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y), z);
}
