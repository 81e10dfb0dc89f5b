// Splines through the geometry library's NURBS curves: exact nearest points, parameters at
// points, lengths and pieces, and intersections of a spline with any curve (the other curve
// taken from its chain of straight and circular pieces).
#include <algorithm>
#include <cmath>
#include <memory>

#include "db/dbents.h"
#include "db/dbspline.h"
#include "db/zrpath.h"
#include "ge/gecurve.h"
#include "ge/gegbl.h"

namespace {

AcGeNurbCurve3d nurbsOf(const AcDbSpline* s) {
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  AcGePoint3dArray ctrl;
  AcGeDoubleArray knots, weights;
  double ctrlTol = 0.0, knotTol = 0.0;
  s->getNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, ctrlTol, knotTol);
  return AcGeNurbCurve3d(degree, knots, ctrl, rational ? weights : AcGeDoubleArray(), periodic);
}

// A curve entity as a geometry-library curve: splines exactly, the others from their chain of
// pieces (straight sides and arcs; a lone full arc is a circle; unbounded pieces are rays or
// construction lines).
bool geCurveOf(const AcDbEntity* ent, zr::ge::Curve& out) {
  if (const AcDbSpline* s = AcDbSpline::cast(ent)) {
    out = zr::ge::Curve::nurbs(nurbsOf(s));
    return out.isValid();
  }
  const AcDbCurve* c = AcDbCurve::cast(ent);
  if (c == nullptr) return false;
  std::unique_ptr<ZrPath> path(c->zrPath());
  if (!path || path->empty()) return false;
  const ZrPathSeg& first = path->segs.front();
  if (path->unboundedStart || path->unboundedEnd) {
    AcGeVector3d dir = first.end - first.start;
    out = path->unboundedStart && path->unboundedEnd ? zr::ge::Curve::xline(first.start, dir)
                                                     : zr::ge::Curve::ray(first.start, dir);
    return out.isValid();
  }
  if (path->segs.size() == 1 && first.arc) {
    AcGeVector3d n = first.xAxis.crossProduct(first.yAxis);
    if (std::fabs(first.sweep) >= AcGe::kTwoPi - 1e-12) {
      out = zr::ge::Curve::circle(first.center, first.sweep > 0 ? n : -n, first.radius);
      return out.isValid();
    }
  }
  AcGeVector3d normal = path->normal.isZeroLength() ? AcGeVector3d::kZAxis : path->normal.normal();
  AcGePoint3dArray vertices;
  AcGeDoubleArray bulges;
  for (const ZrPathSeg& s : path->segs) {
    vertices.append(s.start);
    double b = 0.0;
    if (s.arc) {
      // The sweep is signed about xAxis x yAxis; the bulge is signed about the chain's normal.
      double about = s.xAxis.crossProduct(s.yAxis).dotProduct(normal) >= 0.0 ? 1.0 : -1.0;
      b = std::tan(s.sweep * about / 4.0);
    }
    bulges.append(b);
  }
  if (!path->closed) {
    vertices.append(path->segs.back().end);
    bulges.append(0.0);
  }
  out = zr::ge::Curve::polyline(vertices, bulges, path->closed, normal);
  return out.isValid();
}

}  // namespace

namespace zr::db {

Acad::ErrorStatus intersectWithGe(const AcDbEntity* self, const AcDbEntity* other, AcDb::Intersect type,
                                  bool project, const AcGeVector3d& viewDir, AcGePoint3dArray& points) {
  if (other == nullptr) return Acad::eNullEntityPointer;
  zr::ge::Curve a, b;
  if (!geCurveOf(self, a) || !geCurveOf(other, b)) return Acad::eNotImplementedYet;
  zr::ge::Extend mode = zr::ge::Extend::kOnBothOperands;
  if (type == AcDb::kExtendThis) mode = zr::ge::Extend::kExtendThis;
  if (type == AcDb::kExtendArg) mode = zr::ge::Extend::kExtendArg;
  if (type == AcDb::kExtendBoth) mode = zr::ge::Extend::kExtendBoth;
  AcGePlane plane(AcGePoint3d::kOrigin, viewDir.isZeroLength() ? AcGeVector3d::kZAxis : viewDir);
  zr::ge::intersectWith(a, b, mode, points, project ? &plane : nullptr);
  return Acad::eOk;
}

}  // namespace zr::db

Acad::ErrorStatus AcDbSpline::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  zr::ge::Curve c = zr::ge::Curve::nurbs(nurbsOf(this));
  if (!c.isValid()) return Acad::eDegenerateGeometry;
  return c.getParamAtPoint(point, param) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbSpline::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend) const {
  zr::ge::Curve c = zr::ge::Curve::nurbs(nurbsOf(this));
  if (!c.isValid()) return Acad::eDegenerateGeometry;
  return c.getClosestPointTo(given, onCurve, extend) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbSpline::getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction,
                                                AcGePoint3d& onCurve, bool extend) const {
  zr::ge::Curve c = zr::ge::Curve::nurbs(nurbsOf(this));
  if (!c.isValid()) return Acad::eDegenerateGeometry;
  return c.getClosestPointTo(given, direction, onCurve, extend) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbSpline::getDistAtParam(double param, double& dist) const {
  zr::ge::Curve c = zr::ge::Curve::nurbs(nurbsOf(this));
  if (!c.isValid()) return Acad::eDegenerateGeometry;
  return c.getDistAtParam(param, dist) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbSpline::getParamAtDist(double dist, double& param) const {
  zr::ge::Curve c = zr::ge::Curve::nurbs(nurbsOf(this));
  if (!c.isValid()) return Acad::eDegenerateGeometry;
  return c.getParamAtDist(dist, param) ? Acad::eOk : Acad::eInvalidInput;
}

AcDbCurve* AcDbSpline::zrSubCurve(double p0, double p1) const {
  AcGeNurbCurve3d whole = nurbsOf(this);
  if (!whole.isValid()) return nullptr;
  AcGeNurbCurve3d piece;
  const double lo = whole.startParam(), hi = whole.endParam();
  if (p1 <= hi) {
    if (!whole.subCurve(p0, p1, piece)) return nullptr;
  } else {
    // A closed spline cut across its seam: the stretch to the end, then from the start.
    AcGeNurbCurve3d tail;
    if (!whole.subCurve(p0, hi, piece) || !whole.subCurve(lo, std::min(p1 - (hi - lo), hi), tail)) return nullptr;
    if (!piece.joinWith(tail, AcGeTol(1e-6, 1e-6))) return nullptr;
  }
  auto* s = new AcDbSpline(piece.degree(), piece.isRational(), false, false, piece.controlPoints(), piece.knots(),
                           piece.isRational() ? piece.weights() : AcGeDoubleArray());
  return s;
}
