// Splines through the geometry library's NURBS curves: exact nearest points, parameters at
// points, lengths and pieces.
#include <algorithm>
#include <cmath>
#include <memory>

#include "db/dbents.h"
#include "db/dbspline.h"
#include "ge/gecurve.h"
#include "ge/gegbl.h"

namespace {

// Rebuilds the spline as a geometry-library NURBS curve from its own NURBS data, passing weights
// only for a rational spline and an empty array otherwise. Each method below calls this again, so
// it always sees the spline's current data.
AcGeNurbCurve3d nurbsOf(const AcDbSpline* s) {
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  AcGePoint3dArray ctrl;
  AcGeDoubleArray knots, weights;
  double ctrlTol = 0.0, knotTol = 0.0;
  s->getNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, ctrlTol, knotTol);
  return AcGeNurbCurve3d(degree, knots, ctrl, rational ? weights : AcGeDoubleArray(), periodic);
}

}  // namespace

// out is assigned even when the curve is invalid; the return value tells the caller whether it can
// be used.
bool AcDbSpline::zrGeCurve(zr::ge::Curve& out) const {
  out = zr::ge::Curve::nurbs(nurbsOf(this));
  return out.isValid();
}

// The area is that of a polyline through sampled points, not of the exact curve; it is closed and
// oriented by the spline's own closed_ and normal_. No samples gives eNotImplementedYet, while a
// polyline that yields no area gives eOk with 0.
Acad::ErrorStatus AcDbSpline::getArea(double& area) const {
  std::vector<AcGePoint3d> pts;
  zrSample(0.0, pts);
  if (pts.empty()) return Acad::eNotImplementedYet;
  AcGePoint3dArray vertices;
  for (const AcGePoint3d& p : pts) vertices.append(p);
  zr::ge::Curve chain = zr::ge::Curve::polyline(vertices, AcGeDoubleArray(), closed_, normal_);
  if (!chain.getArea(area)) area = 0.0;
  return Acad::eOk;
}

// Like the queries after it, this maps an invalid curve to eDegenerateGeometry and a failed
// geometry query to eInvalidInput.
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

// Returns a new spline the caller owns, or nullptr when the curve is invalid or cutting or joining
// fails. Parameters past endParam wrap around to the start: with lo 0 and hi 10, p0 8 and p1 12
// give the piece 8..10 joined to the tail 0..2; min() stops the tail at one full turn.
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
  // The piece is always made open and non-periodic, whatever the source spline was.
  auto* s = new AcDbSpline(piece.degree(), piece.isRational(), false, false, piece.controlPoints(), piece.knots(),
                           piece.isRational() ? piece.weights() : AcGeDoubleArray());
  return s;
}
