// The curve operations shared by every curve, run on the curve's chain of pieces; and
// intersections between entities.
#include "db/dbcurve.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "db/dbinternal.h"
#include "db/dbspline.h"
#include "db/zrpath.h"
#include "ge/geplane.h"

ACRX_DEFINE_ABSTRACT_MEMBERS(AcDbCurve, AcDbEntity)

namespace {
// Points closer than this to a curve count as on it (relative to the curve's size).
double onCurveTol(const ZrPath& path) {
  const AcGeExtents3d e = path.extents();
  const double size = e.isValid() ? e.minPoint().distanceTo(e.maxPoint()) : 1.0;
  return 1e-6 * std::max(1.0, size);
}
}  // namespace

bool AcDbCurve::isClosed() const { return false; }

double AcDbCurve::zrPeriod() const {
  if (!isClosed()) return 0.0;
  double s, e;
  if (getStartParam(s) != Acad::eOk || getEndParam(e) != Acad::eOk) return 0.0;
  return e - s;
}

AcDbCurve* AcDbCurve::zrSubCurve(double, double) const { return nullptr; }

#define ZR_WITH_PATH(path)                                       \
  std::unique_ptr<ZrPath> path(zrPath());                        \
  if (!path || path->empty()) return Acad::eNotImplementedYet

Acad::ErrorStatus AcDbCurve::getStartParam(double& param) const {
  ZR_WITH_PATH(path);
  param = path->unboundedStart ? -1e300 : path->startParam();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getEndParam(double& param) const {
  ZR_WITH_PATH(path);
  param = path->unboundedEnd ? 1e300 : path->endParam();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const {
  ZR_WITH_PATH(path);
  if (path->unboundedStart) return Acad::eNotApplicable;
  point = path->segs.front().start;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const {
  ZR_WITH_PATH(path);
  if (path->unboundedEnd) return Acad::eNotApplicable;
  point = path->closed ? path->segs.front().start : path->segs.back().end;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getPointAtParam(double param, AcGePoint3d& point) const {
  ZR_WITH_PATH(path);
  return path->pointAtParam(param, point) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  ZR_WITH_PATH(path);
  AcGePoint3d q;
  path->closest(point, false, q, param);
  return q.distanceTo(point) <= onCurveTol(*path) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCurve::getDistAtParam(double param, double& dist) const {
  ZR_WITH_PATH(path);
  return path->distAtParam(param, dist) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCurve::getParamAtDist(double dist, double& param) const {
  ZR_WITH_PATH(path);
  return path->paramAtDist(dist, param) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  double param;
  Acad::ErrorStatus es = getParamAtPoint(point, param);
  if (es != Acad::eOk) return es;
  return getDistAtParam(param, dist);
}

Acad::ErrorStatus AcDbCurve::getPointAtDist(double dist, AcGePoint3d& point) const {
  double param;
  Acad::ErrorStatus es = getParamAtDist(dist, param);
  if (es != Acad::eOk) return es;
  return getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(double param, AcGeVector3d& deriv) const {
  ZR_WITH_PATH(path);
  return path->firstDeriv(param, deriv) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const {
  double param;
  Acad::ErrorStatus es = getParamAtPoint(point, param);
  if (es != Acad::eOk) return es;
  return getFirstDeriv(param, deriv);
}

Acad::ErrorStatus AcDbCurve::getSecondDeriv(double param, AcGeVector3d& deriv) const {
  ZR_WITH_PATH(path);
  return path->secondDeriv(param, deriv) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend) const {
  ZR_WITH_PATH(path);
  double param;
  path->closest(given, extend, onCurve, param);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction,
                                               AcGePoint3d& onCurve, bool extend) const {
  if (direction.isZeroLength()) return Acad::eInvalidInput;
  ZR_WITH_PATH(path);
  double param;
  path->closestAlong(given, direction, extend, onCurve, param);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getOffsetCurves(double, AcDbVoidPtrArray&) const { return Acad::eNotImplementedYet; }

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curves) const {
  double lo, hi;
  if (getStartParam(lo) != Acad::eOk || getEndParam(hi) != Acad::eOk) return Acad::eNotImplementedYet;
  const double tol = 1e-9 * std::max({1.0, std::fabs(lo), std::fabs(hi)});
  std::vector<double> cuts;
  for (double p : params) {
    if (!std::isfinite(p) || p < lo - tol || p > hi + tol) continue;
    cuts.push_back(std::clamp(p, lo, hi));
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [&](double a, double b) { return std::fabs(a - b) <= tol; }),
             cuts.end());
  const bool closed = isClosed() && zrPeriod() > 0.0;
  std::vector<std::pair<double, double>> stretches;
  if (closed) {
    // A closed curve is cut into as many pieces as cuts, the last one running over the seam.
    if (cuts.empty()) return Acad::eInvalidInput;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) stretches.emplace_back(cuts[i], cuts[i + 1]);
    stretches.emplace_back(cuts.back(), cuts.front() + zrPeriod());
  } else {
    double prev = lo;
    for (double c : cuts) {
      if (c - prev > tol) stretches.emplace_back(prev, c);
      prev = std::max(prev, c);
    }
    if (hi - prev > tol) stretches.emplace_back(prev, hi);
  }
  std::vector<AcDbCurve*> made;
  for (const auto& [a, b] : stretches) {
    AcDbCurve* piece = zrSubCurve(a, b);
    if (piece == nullptr) {
      for (AcDbCurve* c : made) delete c;
      return Acad::eNotImplementedYet;
    }
    piece->setPropertiesFrom(this);
    made.push_back(piece);
  }
  for (AcDbCurve* c : made) curves.append(c);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curves) const {
  AcGeDoubleArray params;
  for (const AcGePoint3d& p : points) {
    double param;
    if (getParamAtPoint(p, param) == Acad::eOk) params.append(param);
  }
  if (params.isEmpty()) return Acad::eInvalidInput;
  return getSplitCurves(params, curves);
}

Acad::ErrorStatus AcDbCurve::getArea(double& area) const {
  ZR_WITH_PATH(path);
  area = path->area();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getGeomExtents(AcDbExtents& extents) const {
  ZR_WITH_PATH(path);
  if (path->unboundedStart || path->unboundedEnd) return Acad::eInvalidExtents;
  extents = path->extents();
  return extents.isValid() ? Acad::eOk : Acad::eInvalidExtents;
}

// ---- Intersections -------------------------------------------------------------------------

namespace {
std::unique_ptr<ZrPath> pathOf(const AcDbEntity* ent) {
  auto* curve = AcDbCurve::cast(ent);
  return std::unique_ptr<ZrPath>(curve != nullptr ? curve->zrPath() : nullptr);
}

Acad::ErrorStatus intersect(const AcDbEntity* self, const AcDbEntity* other, AcDb::Intersect type, bool project,
                            const AcGeVector3d& dir, AcGePoint3dArray& points) {
  if (other == nullptr) return Acad::eNullEntityPointer;
  if (AcDbSpline::cast(self) != nullptr || AcDbSpline::cast(other) != nullptr)
    return zr::db::intersectWithGe(self, other, type, project, dir, points);
  auto a = pathOf(self), b = pathOf(other);
  if (!a || !b || a->empty() || b->empty()) return Acad::eNotImplementedYet;
  const bool extendThis = type == AcDb::kExtendThis || type == AcDb::kExtendBoth;
  const bool extendArg = type == AcDb::kExtendArg || type == AcDb::kExtendBoth;
  const double tol = std::max(onCurveTol(*a), onCurveTol(*b)) * 10.0;
  zrIntersect(*a, *b, extendThis, extendArg, project, dir, tol, points);
  return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                            intptr_t, intptr_t) const {
  return intersect(this, other, type, false, AcGeVector3d(0, 0, 1), points);
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                            AcGePoint3dArray& points, intptr_t, intptr_t) const {
  return intersect(this, other, type, true, projPlane.normal(), points);
}
