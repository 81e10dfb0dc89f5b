// Plane geometry through the host's geometry library.
#include "GeometrieGe.h"

#include <cmath>
#include <vector>

#include "Geometrie.h"
#include "dessinUtil.h"
#include "db/dbpl.h"
#include "ed/output.h"
#include "ge/gearc2d.h"
#include "ge/geclip2d.h"
#include "ge/gelinear2d.h"

int intersectionSegmentArc(const double* s1, const double* s2, const double* centre, double rayon,
                           double debut, double fin, double* pt1, double* pt2, int extremites) {
  // Angles are in radians, the arc running counter-clockwise from debut to fin.
  AcGeCircArc2d arc(AcGePoint2d(centre[0], centre[1]), rayon, debut, fin);
  AcGeLineSeg2d segment(AcGePoint2d(s1[0], s1[1]), AcGePoint2d(s2[0], s2[1]));
  int n = 0;
  AcGePoint2d p[2];
  // No crossing returns 0 and leaves pt1 and pt2 untouched.
  if (!arc.intersectWith(segment, n, p[0], p[1]) || n <= 0) return 0;
  double* sorties[2] = {pt1, pt2};
  // At most two crossings are copied; pt1 receives the first the library reports.
  for (int i = 0; i < n && i < 2; ++i) {
    sorties[i][0] = p[i].x;
    sorties[i][1] = p[i].y;
    sorties[i][2] = 0.0;
  }
  // With extremites, the library's count is returned as is.
  if (extremites) return n;
  // The arc's end points are rebuilt from centre, radius and the two angles to compare crossings
  // against them.
  const AcGePoint2d bouts[2] = {
      AcGePoint2d(centre[0] + rayon * std::cos(debut), centre[1] + rayon * std::sin(debut)),
      AcGePoint2d(centre[0] + rayon * std::cos(fin), centre[1] + rayon * std::sin(fin))};
  int compte = 0;
  for (int i = 0; i < n && i < 2; ++i) {
    // Example: centre (0,0), radius 1, debut 0, fin pi/2 and segment (0,0)-(2,0) cross at (1,0),
    // the start end; pt1 holds (1,0) but the result is 0.
    bool surBout = p[i].distanceTo(bouts[0]) < 1e-8 || p[i].distanceTo(bouts[1]) < 1e-8;
    if (!surBout) ++compte;
  }
  return compte;
}

namespace {

AcGePoint2dArray ferme(const AcGePoint2dArray& points) {
  AcGePoint2dArray r = points;
  // An empty array stays empty; a closing copy of the first point is added only when first and
  // last are more than 1e-8 apart.
  if (r.length() > 0 && r.first().distanceTo(r.last()) > 1e-8) r.append(r.first());
  return r;
}

}  // namespace

double airePolygone(const AcGePoint2dArray& points) {
  std::vector<double> xy;
  xy.reserve(2 * static_cast<size_t>(points.length()));
  for (const AcGePoint2d& p : points) {
    xy.push_back(p.x);
    xy.push_back(p.y);
  }
  // Delegates to the flat x, y form, passing the point count rather than the array size.
  return airePolygone(xy.data(), points.length());
}

Acad::ErrorStatus dessinerPolylignePoints(const AcGePoint2dArray& points, int couleur) {
  auto* polyligne = new AcDbPolyline(static_cast<unsigned>(points.length()));
  // Vertex i goes to index i with no bulge and no width, so the polyline follows the points in
  // order.
  for (int i = 0; i < points.length(); ++i) polyligne->addVertexAt(static_cast<unsigned>(i), points[i], 0.0, 0.0, 0.0);
  polyligne->setColorIndex(static_cast<uint16_t>(couleur));
  return addToModelSpaceOwned(polyligne);
}

double aireDecoupee(const AcGePoint2dArray& polygoneBrut, const AcGePoint2dArray& contourBrut) {
  const AcGePoint2dArray polygone = ferme(polygoneBrut);
  const AcGePoint2dArray contour = ferme(contourBrut);
  // Both are drawn before any clipping, so even a failed clip leaves the two polylines in the
  // drawing.
  dessinerPolylignePoints(polygone, 1);
  dessinerPolylignePoints(contour, 3);
  auto echec = [] {
    acedAlert("ERROR #1");
    return 0.0;
  };
  AcGeClipBoundary2d bord;
  if (bord.set(contour) != AcGe::eOk) return echec();
  AcGePoint2dArray decoupe;
  AcGe::ClipCondition condition = AcGe::kInvalid;
  if (bord.clipPolygon(polygone, decoupe, condition) != AcGe::eOk) return echec();
  // All inside: the polygon's own area; crossing: the clipped part; outside with zero winds: the
  // clipped part if any, else 0; odd or even winds: the contour's area.
  switch (condition) {
    case AcGe::kAllSegmentsInside:
      return airePolygone(polygone);
    case AcGe::kSegmentsIntersect:
      return airePolygone(decoupe);
    case AcGe::kAllSegmentsOutsideZeroWinds:
      return decoupe.length() > 0 ? airePolygone(decoupe) : 0.0;
    case AcGe::kAllSegmentsOutsideOddWinds:
    case AcGe::kAllSegmentsOutsideEvenWinds:
      return airePolygone(contour);
    default:
      return echec();
  }
}

int intersectionSegments(const double* a1, const double* a2, const double* b1, const double* b2,
                         AcGePoint3d* pt, int lignes, double* ta, double* tb) {
  double p[3] = {0.0, 0.0, 0.0};
  // Only a nonzero result with a non-null pt writes the 3D point; z comes from the flat form's
  // third coordinate.
  int r = intersectionSegments(a1, a2, b1, b2, p, lignes, ta, tb);
  if (r && pt) *pt = AcGePoint3d(p[0], p[1], p[2]);
  return r;
}

double distance2PointLinePts(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  // z is dropped: the distance is taken in XY only.
  const double pp[2] = {p.x, p.y}, aa[2] = {a.x, a.y}, bb[2] = {b.x, b.y};
  return distance2PointLine(pp, aa, bb);
}
