// The curve operations behind the drawing's curves (lines, rays, construction lines, arcs,
// circles, polylines of lines and arcs, splines): one value type, zr::ge::Curve, that each
// entity builds from its own data, and free functions for the operations between two curves.
//
// Parameters follow the host's convention per kind, since callers compute with them:
//   line            distance from the start point, [0, length]
//   ray, xline      distance from the base point along the unit direction ([0, inf), (-inf, inf))
//   arc             angle from the reference vector about the normal, [start, end]
//   circle          angle, [0, 2*pi] (periodic)
//   polyline        vertex index plus the fraction of the side: [0, n - 1], or [0, n] closed;
//                   on an arc side the fraction is the fraction of its sweep (and of its length)
//   spline (NURBS)  the knot parameter
//
// Distances (offsets, closest points) are measured in space; "right" of a curve is
// direction x normal, so a positive offset moves a counter-clockwise circle or polyline
// outwards, as the host does.
//
// Every operation returns false (and leaves its outputs empty) when it cannot do its job: a
// parameter outside the curve, a point that is not on it, an offset that degenerates.
#pragma once

#include <memory>
#include <vector>

#include "ge/gearc3d.h"
#include "ge/genurb3d.h"

namespace zr::ge {

enum class CurveKind { kLine, kRay, kXline, kArc, kCircle, kPolyline, kNurbs };

// Which operands intersectWith may prolong: kOnBothOperands keeps points lying on both, the
// others extend an open curve beyond its ends (a line becomes infinite, an arc a full circle,
// the end sides of a polyline continue).
enum class Extend { kOnBothOperands, kExtendThis, kExtendArg, kExtendBoth };

class Curve {
public:
  Curve() = default;

  static Curve line(const AcGePoint3d& start, const AcGePoint3d& end);
  static Curve ray(const AcGePoint3d& base, const AcGeVector3d& direction);
  static Curve xline(const AcGePoint3d& base, const AcGeVector3d& direction);
  static Curve arc(const AcGeCircArc3d& arc);
  static Curve circle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  // A polyline of straight and arc sides: bulges[i] belongs to the side from vertex i to vertex
  // i + 1 (the last one closes a closed polyline); missing bulges count as 0. Arc sides lie in
  // planes of the given normal (the polyline's own normal). A 3D polyline is the same with no
  // bulges.
  static Curve polyline(const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges, bool closed,
                        const AcGeVector3d& normal = AcGeVector3d::kZAxis);
  static Curve nurbs(const AcGeNurbCurve3d& curve);

  CurveKind kind() const { return kind_; }
  bool isValid() const { return valid_; }

  double startParam() const;
  double endParam() const;
  AcGePoint3d startPoint() const;
  AcGePoint3d endPoint() const;
  bool isClosed() const;
  bool isPeriodic() const { return kind_ == CurveKind::kCircle || kind_ == CurveKind::kXline; }
  // The normal of a planar curve (arcs, circles, polylines with their normal; the Z axis for
  // lines and splines).
  AcGeVector3d normal() const { return normal_; }

  bool getPointAtParam(double param, AcGePoint3d& point) const;
  bool getParamAtPoint(const AcGePoint3d& point, double& param) const;
  bool getDistAtParam(double param, double& dist) const;
  bool getParamAtDist(double dist, double& param) const;
  bool getDistAtPoint(const AcGePoint3d& point, double& dist) const;
  bool getPointAtDist(double dist, AcGePoint3d& point) const;
  bool getFirstDeriv(double param, AcGeVector3d& deriv) const;
  bool getSecondDeriv(double param, AcGeVector3d& deriv) const;
  // Nearest point of the curve (extended as intersectWith extends it when `extend`).
  bool getClosestPointTo(const AcGePoint3d& point, AcGePoint3d& closest, bool extend = false) const;
  // Nearest point as seen along `direction`: the curve point whose projection on the plane
  // normal to direction is nearest the projection of `point`.
  bool getClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& direction, AcGePoint3d& closest,
                         bool extend = false) const;
  // Offset curves at signed distance (positive to the right, see above): lines, rays, xlines,
  // arcs and circles give one curve of the same kind; a planar polyline gives one polyline with
  // its corners mitred (sides extended or trimmed to meet), or joined by an arc where two
  // sides no longer meet; sides that vanish are dropped. Splines are not offset.
  bool getOffsetCurves(double distance, std::vector<Curve>& out) const;
  // Pieces between consecutive parameters (sorted, duplicates and the curve's own ends
  // dropped); pieces keep the kind (a split circle gives arcs, a split closed polyline open
  // polylines). A closed polyline or circle split at k inner parameters gives k + 1 or k
  // pieces respectively.
  bool getSplitCurves(const AcGeDoubleArray& params, std::vector<Curve>& out) const;
  // Same, at the parameters of points on the curve (points off the curve are ignored).
  bool getSplitCurves(const AcGePoint3dArray& points, std::vector<Curve>& out) const;
  // Area enclosed by a planar curve closed by its chord (positive); lines and rays give false.
  bool getArea(double& area) const;
  // Box of the curve; false for rays and xlines.
  bool getGeomExtents(AcGeExtents3d& box) const;
  double length() const;
  Curve& transformBy(const AcGeMatrix3d& m);
  Curve& reverse();

  // The data of each kind, for turning results back into entities.
  AcGePoint3d lineStart() const { return lineBase_; }
  AcGeVector3d lineDirection() const { return lineDir_; }  // unit for rays and xlines
  const AcGeCircArc3d& arcData() const { return arc_; }
  const AcGePoint3dArray& vertices() const { return vertices_; }
  const AcGeDoubleArray& bulges() const { return bulges_; }  // one per vertex
  bool polylineClosed() const { return closed_; }
  const AcGeNurbCurve3d& nurbsData() const { return nurbs_; }

  // One smooth side of a polyline (or the whole of a line or arc): internal to the
  // operations, exposed for tests.
  struct Side {
    bool isArc = false;
    AcGePoint3d start, end;
    // When isArc: run counter-clockwise about arc.normal() from start to end (a clockwise
    // side of a polyline has the opposite normal).
    AcGeCircArc3d arc;
  };
  int numSides() const;
  Side sideAt(int i) const;
  // All sides at once (the plane conversion of arc sides computed once).
  void getSides(std::vector<Side>& sides) const;

  // Internal: what a polyline's operations derive from its vertices (sides, distances along
  // it, box, unextended spans), built on first use. Copies share it; transformBy and reverse
  // drop it. Null for other kinds.
  struct Derived;
  const Derived* derived() const;

private:
  Side sideAt(int i, const AcGeMatrix3d& toOcs, const AcGeMatrix3d& toWorld) const;
  void computeSides(std::vector<Side>& sides) const;
  // Side index and fraction along it for a polyline parameter.
  void locate(double param, int& side, double& fraction) const;
  AcGePoint3d sidePoint(const Side& s, double fraction) const;
  // The piece between two parameters, from < to (arcs and circles: to - from <= 2 pi).
  Curve subCurve(double from, double to) const;

  CurveKind kind_ = CurveKind::kLine;
  bool valid_ = false;
  AcGeVector3d normal_{0.0, 0.0, 1.0};
  AcGePoint3d lineBase_;
  AcGeVector3d lineDir_;  // line: end - start
  AcGeCircArc3d arc_;
  AcGePoint3dArray vertices_;
  AcGeDoubleArray bulges_;
  bool closed_ = false;
  AcGeNurbCurve3d nurbs_;
  mutable std::shared_ptr<const Derived> derived_;
};

// Intersection points of two curves, appended to `points` (as points of `a`). With a
// projection plane both curves are seen projected on it (along its normal) and the points
// are given on `a`. Tangent contacts count once. Coincident overlaps give no points.
// Returns false only for invalid curves.
bool intersectWith(const Curve& a, const Curve& b, Extend mode, AcGePoint3dArray& points,
                   const AcGePlane* projection = nullptr);

}  // namespace zr::ge
