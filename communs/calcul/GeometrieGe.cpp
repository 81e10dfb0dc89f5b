// Plane geometry through the host's geometry library.
#include "GeometrieGe.h"

#include <cmath>
#include <vector>

#include "Geometrie.h"
#include "ge/gearc2d.h"
#include "ge/gelinear2d.h"

int intersectionSegmentArc(const double* s1, const double* s2, const double* centre, double rayon,
                           double debut, double fin, double* pt1, double* pt2, int extremites) {
  // The host arc is built from the centre, the radius and the two angles, and the segment from the
  // first two values of s1 and s2, so the crossing is computed in the plane only.
  AcGeCircArc2d arc(AcGePoint2d(centre[0], centre[1]), rayon, debut, fin);
  AcGeLineSeg2d segment(AcGePoint2d(s1[0], s1[1]), AcGePoint2d(s2[0], s2[1]));
  int n = 0;
  AcGePoint2d p[2];
  // When the host reports no crossing or fails, the result is 0 and pt1 and pt2 are not written.
  if (!arc.intersectWith(segment, n, p[0], p[1]) || n <= 0) return 0;
  double* sorties[2] = {pt1, pt2};
  // At most two crossings are copied. Each output receives three values (z = 0), so pt1 and pt2
  // must each hold three doubles. With n = 1 only pt1 is written.
  for (int i = 0; i < n && i < 2; ++i) {
    sorties[i][0] = p[i].x;
    sorties[i][1] = p[i].y;
    sorties[i][2] = 0.0;
  }
  // With `extremites` set, every crossing counts, so the result is n.
  if (extremites) return n;
  // The arc's end points come from centre + rayon (cos, sin) of each angle. A crossing counts as
  // on an end only within an absolute 1e-8 of one.
  const AcGePoint2d bouts[2] = {
      AcGePoint2d(centre[0] + rayon * std::cos(debut), centre[1] + rayon * std::sin(debut)),
      AcGePoint2d(centre[0] + rayon * std::cos(fin), centre[1] + rayon * std::sin(fin))};
  int compte = 0;
  // A crossing at the arc's start plus one inside gives n = 2 and compte = 1. Both points stay in
  // pt1 and pt2, so the count alone does not tell which slot holds the counted point.
  for (int i = 0; i < n && i < 2; ++i) {
    bool surBout = p[i].distanceTo(bouts[0]) < 1e-8 || p[i].distanceTo(bouts[1]) < 1e-8;
    if (!surBout) ++compte;
  }
  return compte;
}

double airePolygone(const AcGePoint2dArray& points) {
  std::vector<double> xy;
  xy.reserve(2 * static_cast<size_t>(points.length()));
  for (const AcGePoint2d& p : points) {
    xy.push_back(p.x);
    xy.push_back(p.y);
  }
  // The points are flattened into consecutive x, y pairs, and the array overload gets their number
  // from the array's length.
  return airePolygone(xy.data(), points.length());
}

int intersectionSegments(const double* a1, const double* a2, const double* b1, const double* b2,
                         AcGePoint3d* pt, int lignes, double* ta, double* tb) {
  double p[3] = {0.0, 0.0, 0.0};
  // The crossing is written to `pt` only on a nonzero result and when `pt` is given; `ta` and `tb`
  // go straight through.
  int r = intersectionSegments(a1, a2, b1, b2, p, lignes, ta, tb);
  if (r && pt) *pt = AcGePoint3d(p[0], p[1], p[2]);
  return r;
}

double distance2PointLinePts(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  // The z coordinates are dropped, so the distance is measured in XY.
  const double pp[2] = {p.x, p.y}, aa[2] = {a.x, a.y}, bb[2] = {b.x, b.y};
  return distance2PointLine(pp, aa, bb);
}

double distanceXY(const AcGePoint3d& a, const AcGePoint3d& b) {
  const double aa[2] = {a.x, a.y}, bb[2] = {b.x, b.y};
  return distanceXY(aa, bb);
}
