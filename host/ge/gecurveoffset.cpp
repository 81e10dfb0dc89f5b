// Offset curves: lines, rays and xlines moved sideways, arcs and circles with a changed
// radius, and planar polylines side by side in their own plane, the offset sides joined where
// their prolongations meet (mitred corners) or, where they no longer meet, by an arc around
// the original corner.
#include <algorithm>
#include <cmath>
#include <optional>

#include "ge/gecurvespan.h"
#include "ge/gegbl.h"

namespace zr::ge {

namespace {

// One side of the polyline in its plane, moved by the offset.
struct OffsetSide {
  // Set only for arc sides; a straight side keeps start and end as the moved points and has no
  // center or radius.
  bool isArc = false;
  AcGePoint2d start, end;          // moved end points (before joining)
  AcGePoint2d cornerStart, cornerEnd;  // the original vertices
  AcGePoint2d center;
  // The radius after the offset, not the original one.
  double radius = 0.0;
  // The sense of travel, from the sign of the bulge; it decides whether a positive offset grows or
  // shrinks the radius.
  bool ccw = true;
};

// Meeting points of the full lines or circles that carry two offset sides: none for parallel
// lines, one for two lines, up to two when a circle is involved; an empty result makes the caller
// fillet the corner.
std::vector<AcGePoint2d> prolongedMeets(const OffsetSide& a, const OffsetSide& b) {
  std::vector<AcGePoint2d> out;
  AcGeTol tol(1e-9, 1e-12);
  if (!a.isArc && !b.isArc) {
    AcGePoint2d p;
    if (AcGeLine2d(a.start, a.end - a.start).intersectWith(AcGeLine2d(b.start, b.end - b.start), p, tol))
      out.push_back(p);
    return out;
  }
  int n = 0;
  AcGePoint2d p[2];
  if (a.isArc && b.isArc) {
    AcGeCircArc2d(a.center, a.radius).intersectWith(AcGeCircArc2d(b.center, b.radius), n, p[0], p[1], tol);
  } else {
    const OffsetSide& l = a.isArc ? b : a;
    const OffsetSide& c = a.isArc ? a : b;
    AcGeCircArc2d(c.center, c.radius).intersectWith(AcGeLine2d(l.start, l.end - l.start), n, p[0], p[1], tol);
  }
  for (int i = 0; i < n; ++i) out.push_back(p[i]);
  return out;
}

// The bulge is tan(sweep / 4), with the sweep measured in the side's sense and wrapped into [0,
// 2pi). For example, a counter-clockwise quarter from angle 0 to pi/2 gives tan(pi/8), about
// 0.414, and the same side clockwise gives -0.414. Equal points give a sweep of 0, not a full
// circle.
double bulgeOf(const OffsetSide& s, const AcGePoint2d& from, const AcGePoint2d& to) {
  if (!s.isArc) return 0.0;
  double a0 = (from - s.center).angle(), a1 = (to - s.center).angle();
  double sweep = s.ccw ? a1 - a0 : a0 - a1;
  if (sweep < 0.0) sweep += AcGe::kTwoPi;
  double b = std::tan(sweep / 4.0);
  return s.ccw ? b : -b;
}

}  // namespace

bool Curve::getOffsetCurves(double distance, std::vector<Curve>& out) const {
  out.clear();
  if (!valid_) return false;
  // A zero offset returns an unchanged copy.
  if (distance == 0.0) {
    out.push_back(*this);
    return true;
  }
  switch (kind_) {
    case CurveKind::kLine:
    case CurveKind::kRay:
    case CurveKind::kXline: {
      // With direction (1,0,0) and normal Z, right is (0,-1,0). A direction along the normal gives
      // a zero vector and the call fails.
      AcGeVector3d right = lineDir_.crossProduct(normal_);
      if (right.isZeroLength()) return false;
      Curve c = *this;
      c.lineBase_ += right.normal() * distance;
      out.push_back(c);
      return true;
    }
    case CurveKind::kArc:
    case CurveKind::kCircle: {
      // Right of a counter-clockwise travel is outwards.
      double r = arc_.radius() + distance;
      // A radius of 5 offset by -5 gives r = 0 and fails rather than producing a degenerate arc.
      if (r <= 1e-12 * std::max(1.0, arc_.radius())) return false;
      Curve c = *this;
      c.arc_.set(arc_.center(), arc_.normal(), arc_.refVec(), r, arc_.startAng(), arc_.endAng());
      out.push_back(c);
      return true;
    }
    case CurveKind::kNurbs: return false;
    case CurveKind::kPolyline: break;
  }
  int n = numSides();
  if (n == 0) return false;
  // All work is done in 2D plane coordinates. The first vertex's height is reused for every output
  // vertex.
  AcGeMatrix3d toOcs = AcGeMatrix3d::worldToPlane(normal_);
  std::vector<AcGePoint2d> v;
  double elevation = 0.0;
  double magnitude = 1.0;
  for (int i = 0; i < vertices_.length(); ++i) {
    AcGePoint3d p = vertices_[i];
    p.transformBy(toOcs);
    if (i == 0) elevation = p.z;
    v.push_back(p.convert2d());
    magnitude = std::max({magnitude, std::fabs(p.x), std::fabs(p.y)});
  }
  // The threshold scales with the largest coordinate, never below 1e-12.
  const double tiny = 1e-12 * magnitude;
  std::vector<OffsetSide> sides;
  for (int i = 0; i < n; ++i) {
    OffsetSide s;
    // The modulo closes the last side of a closed polyline back to vertex 0.
    AcGePoint2d a = v[i], b = v[(i + 1) % v.size()];
    s.cornerStart = a;
    s.cornerEnd = b;
    double bulge = bulges_[i];
    if (a.distanceTo(b) <= tiny) continue;  // a repeated vertex: no side
    if (std::fabs(bulge) < 1e-12) {
      AcGeVector2d dir = (b - a).normal();
      // This matches direction x normal, so (1,0) gives (0,-1).
      AcGeVector2d right(dir.y, -dir.x);
      s.start = a + right * distance;
      s.end = b + right * distance;
    } else {
      AcGeCircArc2d arc(a, b, bulge);
      s.isArc = true;
      s.ccw = bulge > 0.0;
      s.center = arc.center();
      // A clockwise arc shrinks for a positive distance: radius 2 offset by 3 gives -1, and the
      // side is dropped.
      s.radius = arc.radius() + (s.ccw ? distance : -distance);
      if (s.radius <= tiny) continue;  // the arc shrinks to nothing: dropped
      // The ends are moved radially, so they stay on the rays from the center through the original
      // vertices.
      s.start = s.center + (a - s.center).normal() * s.radius;
      s.end = s.center + (b - s.center).normal() * s.radius;
    }
    sides.push_back(s);
  }
  if (sides.empty()) return false;

  // Join consecutive sides: newStart/newEnd, and a fillet after side k when needed.
  size_t m = sides.size();
  std::vector<AcGePoint2d> newStart(m), newEnd(m);
  std::vector<bool> filletAfter(m, false);
  for (size_t k = 0; k < m; ++k) {
    newStart[k] = sides[k].start;
    newEnd[k] = sides[k].end;
  }
  // An open polyline has one join fewer, because its last side has no successor.
  size_t joins = closed_ ? m : m - 1;
  for (size_t k = 0; k < joins; ++k) {
    size_t j = (k + 1) % m;
    const OffsetSide& a = sides[k];
    const OffsetSide& b = sides[j];
    // Tangent or collinear neighbours already touch, and they share the point as it is.
    if (a.end.distanceTo(b.start) <= std::max(tiny, 1e-10)) {
      newEnd[k] = newStart[j] = a.end;
      continue;
    }
    std::vector<AcGePoint2d> meets = prolongedMeets(a, b);
    if (meets.empty()) {
      filletAfter[k] = true;
      continue;
    }
    // When a circle gives two candidates, the one nearest the original vertex is kept.
    AcGePoint2d corner = a.cornerEnd;
    AcGePoint2d best = meets[0];
    for (const auto& p : meets)
      if (p.distanceTo(corner) < best.distanceTo(corner)) best = p;
    newEnd[k] = newStart[j] = best;
  }

  // Vertices and bulges in order.
  std::vector<AcGePoint2d> pts;
  std::vector<double> bs;
  for (size_t k = 0; k < m; ++k) {
    pts.push_back(newStart[k]);
    bs.push_back(bulgeOf(sides[k], newStart[k], newEnd[k]));
    if (filletAfter[k]) {
      size_t j = (k + 1) % m;
      AcGePoint2d c = sides[k].cornerEnd;
      // The signed angle at the original corner, from the end of side k to the start of the next
      // side, found via atan2(cross, dot). The fillet starts at a vertex inserted at newEnd[k].
      double sweep = std::atan2((newEnd[k] - c).crossProduct(newStart[j] - c), (newEnd[k] - c).dotProduct(newStart[j] - c));
      pts.push_back(newEnd[k]);
      bs.push_back(std::tan(sweep / 4.0));
    }
  }
  if (!closed_) {
    // An open polyline needs its final vertex, with a zero bulge for the side that does not exist.
    pts.push_back(newEnd[m - 1]);
    bs.push_back(0.0);
  }
  AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(normal_);
  AcGePoint3dArray verts;
  AcGeDoubleArray bulges;
  for (size_t i = 0; i < pts.size(); ++i) {
    AcGePoint3d p(pts[i].x, pts[i].y, elevation);
    verts.append(p.transformBy(toWorld));
    bulges.append(bs[i]);
  }
  // The result is rebuilt through polyline(), keeping the closed flag and the normal.
  out.push_back(polyline(verts, bulges, closed_, normal_));
  return true;
}

}  // namespace zr::ge
