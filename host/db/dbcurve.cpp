// The curve operations shared by every curve, run on the curve as a geometry-library curve;
// and intersections between entities.
#include "db/dbcurve.h"

#include <algorithm>
#include <cmath>

#include "db/dbinternal.h"
#include "db/dbspline.h"
#include "ge/gecurve.h"
#include "ge/geplane.h"

// Registers AcDbCurve as an abstract class under AcDbEntity, so that AcDbCurve::cast, used below
// for intersections, recognises every curve entity.
ACRX_DEFINE_ABSTRACT_MEMBERS(AcDbCurve, AcDbEntity)

namespace {
using zr::ge::Curve;
using zr::ge::CurveKind;

// Finite value reported for an open end, so callers can still do arithmetic on ranges: an xline
// reports -1e300 to 1e300, and a ray reports its own start to 1e300.
constexpr double kUnbounded = 1e300;

// Only rays and xlines have an open end; every other kind is handled as bounded.
bool isUnbounded(const Curve& c) { return c.kind() == CurveKind::kRay || c.kind() == CurveKind::kXline; }

// Points closer than this to a curve count as on it (relative to the curve's size).
double onCurveTol(const Curve& c) {
  AcGeExtents3d e;
  // The tolerance follows the diagonal of the curve's box, with 1 as the floor: a diagonal of 500
  // gives 5e-4, and one of 0.2 gives 1e-6. Failed or invalid extents count as size 1.
  const double size = c.getGeomExtents(e) && e.isValid() ? e.minPoint().distanceTo(e.maxPoint()) : 1.0;
  return 1e-6 * std::max(1.0, size);
}

// The parameter range with unbounded ends as +-1e300, as callers expect.
double startOf(const Curve& c) { return c.kind() == CurveKind::kXline ? -kUnbounded : c.startParam(); }
// A ray is open only at its end, so startOf keeps its real start parameter while endOf reports
// 1e300 for both rays and xlines.
double endOf(const Curve& c) { return isUnbounded(c) ? kUnbounded : c.endParam(); }

// A parameter within the curve's range, up to 1e-9 relative beyond its ends (brought back
// onto the end); false outside.
bool clampParam(const Curve& c, double& param) {
  // NaN fails both range comparisons below and would otherwise be accepted, so non-finite values
  // are turned away first.
  if (!std::isfinite(param)) return false;
  const double lo = startOf(c), hi = endOf(c);
  // Open curves are not clamped: a ray takes any parameter from its start on, and an xline takes
  // any finite value not below -1e300.
  if (isUnbounded(c)) return param >= lo;
  // With a range of 0..100 the tolerance is 1e-7, so 100.00000005 is accepted and brought back to
  // 100, while 100.001 is rejected.
  const double tol = 1e-9 * std::max({1.0, std::fabs(lo), std::fabs(hi)});
  if (param < lo - tol || param > hi + tol) return false;
  param = std::clamp(param, lo, hi);
  return true;
}

// A polyline of one vertex: a point, with zero derivatives.
bool isPointLike(const Curve& c) { return c.kind() == CurveKind::kPolyline && c.numSides() == 0; }
}  // namespace

namespace {
// The curves keeping their geometry, in the order they were kept; the next slot is reused.
struct KeptCurves {
  // Ring of the curves currently holding a cached copy; a slot is null once its curve drops the
  // copy.
  const AcDbCurve* slots[AcDbCurve::kZrKeptCurves] = {};
  // Next slot to fill, wrapping to 0, so that when the ring is full the oldest cached curve is
  // evicted.
  int next = 0;
};
// A single ring, made on first use and shared by every AcDbCurve of every database.
KeptCurves& keptCurves() {
  static KeptCurves kept;
  return kept;
}
}  // namespace

AcDbCurve::AcDbCurve() = default;
// Dropping the copy on destruction keeps the ring from holding a pointer to a destroyed curve.
AcDbCurve::~AcDbCurve() { dropKeptCurve(); }

// Frees this curve's ring slot and its cached copy. Resetting keptSlot_ to -1 makes a second call
// harmless; it is const, so these members are mutable.
void AcDbCurve::dropKeptCurve() const {
  if (keptSlot_ >= 0) keptCurves().slots[keptSlot_] = nullptr;
  keptSlot_ = -1;
  kept_.reset();
}

// The base class has no geometry, so zrCurve yields null and every method using ZR_WITH_CURVE
// returns eNotImplementedYet unless a subclass fills the curve.
bool AcDbCurve::zrGeCurve(zr::ge::Curve&) const { return false; }

// The result points either at the cached copy or into the caller's scratch, so the caller must
// keep scratch alive for as long as it uses the pointer.
const Curve* AcDbCurve::zrCurve(Curve& scratch) const {
  // An entity outside a database, or open for write, may change between two calls unseen.
  const bool keep = !isNewObject() && !isWriteEnabled();
  // A cached copy stays valid only while the object is closed for write; zrNoteChange drops it
  // when the geometry changes.
  if (keep && kept_ != nullptr) return kept_.get();
  // Any stale copy is dropped before rebuilding, which also frees this curve's slot so the new
  // copy enters at the current next position.
  dropKeptCurve();
  if (!zrGeCurve(scratch) || !scratch.isValid()) return nullptr;
  if (!keep) return &scratch;
  KeptCurves& all = keptCurves();
  // Evicting the occupant nulls its slot and frees its copy before this curve takes the slot.
  if (const AcDbCurve* oldest = all.slots[all.next]) oldest->dropKeptCurve();
  all.slots[all.next] = this;
  keptSlot_ = all.next;
  all.next = (all.next + 1) % kZrKeptCurves;
  // scratch is moved into the heap copy; only kept_ is returned afterwards, never the moved-from
  // scratch.
  kept_ = std::make_unique<Curve>(std::move(scratch));
  return kept_.get();
}

// Called when the geometry changes, so the next zrCurve rebuilds from the entity.
void AcDbCurve::zrNoteChange() { dropKeptCurve(); }

// Closed subclasses override this, which turns on zrPeriod and the seam-wrapping split.
bool AcDbCurve::isClosed() const { return false; }

// For a closed curve with parameters 0..2π the period is 2π; an open curve, or one whose
// parameters fail, gives 0.
double AcDbCurve::zrPeriod() const {
  if (!isClosed()) return 0.0;
  double s, e;
  if (getStartParam(s) != Acad::eOk || getEndParam(e) != Acad::eOk) return 0.0;
  return e - s;
}

// With no sub-curves from the base class, getSplitCurves returns eNotImplementedYet.
AcDbCurve* AcDbCurve::zrSubCurve(double, double) const { return nullptr; }

// The macro declares scratch_c and curve_c in the enclosing function and returns
// eNotImplementedYet from it when there is no geometry. The reference c is valid only within that
// scope, because scratch lives there.
#define ZR_WITH_CURVE(c)                                     \
  Curve scratch_##c;                                         \
  const Curve* curve_##c = zrCurve(scratch_##c);             \
  if (curve_##c == nullptr) return Acad::eNotImplementedYet; \
  const Curve& c = *curve_##c

Acad::ErrorStatus AcDbCurve::getStartParam(double& param) const {
  ZR_WITH_CURVE(c);
  param = startOf(c);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getEndParam(double& param) const {
  ZR_WITH_CURVE(c);
  param = endOf(c);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const {
  ZR_WITH_CURVE(c);
  // An xline is open at both ends and has no start point; a ray does have one.
  if (c.kind() == CurveKind::kXline) return Acad::eNotApplicable;
  point = c.startPoint();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const {
  ZR_WITH_CURVE(c);
  if (isUnbounded(c)) return Acad::eNotApplicable;
  point = c.endPoint();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getPointAtParam(double param, AcGePoint3d& point) const {
  ZR_WITH_CURVE(c);
  // Clamping first lets a tiny overshoot past an end still evaluate exactly at that end.
  if (!clampParam(c, param)) return Acad::eInvalidInput;
  return c.getPointAtParam(param, point) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  ZR_WITH_CURVE(c);
  AcGePoint3d q;
  // The parameter is taken at the projection, not at the given point, so a point lying a hair off
  // the curve still gets one; anything farther than onCurveTol is rejected.
  if (!c.getClosestPointTo(point, q) || q.distanceTo(point) > onCurveTol(c)) return Acad::eInvalidInput;
  return c.getParamAtPoint(q, param) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCurve::getDistAtParam(double param, double& dist) const {
  ZR_WITH_CURVE(c);
  if (!clampParam(c, param)) return Acad::eInvalidInput;
  // On rays and xlines the distance is taken as |param|, so parameter -3 on an xline gives 3.
  if (isUnbounded(c)) {
    dist = std::fabs(param);
    return Acad::eOk;
  }
  return c.getDistAtParam(param, dist) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCurve::getParamAtDist(double dist, double& param) const {
  ZR_WITH_CURVE(c);
  if (!std::isfinite(dist)) return Acad::eInvalidInput;
  if (isUnbounded(c)) {
    // A ray rejects negative distances; an xline accepts them, and the parameter equals the
    // distance.
    if (dist < 0 && c.kind() == CurveKind::kRay) return Acad::eInvalidInput;
    param = dist;
    return Acad::eOk;
  }
  const double total = c.length();
  // With a length of 50 the tolerance is 5e-8, so 50.00000001 is accepted and clamped to 50.
  const double tol = 1e-9 * std::max(1.0, total);
  if (dist < -tol || dist > total + tol) return Acad::eInvalidInput;
  return c.getParamAtDist(std::clamp(dist, 0.0, total), param) ? Acad::eOk : Acad::eInvalidInput;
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
  ZR_WITH_CURVE(c);
  if (!clampParam(c, param)) return Acad::eInvalidInput;
  // A one-vertex polyline and a zero-length line report a zero vector with eOk, rather than asking
  // the geometry curve for a direction.
  if (isPointLike(c) || (c.kind() == CurveKind::kLine && c.length() <= 0.0)) {
    deriv = AcGeVector3d(0, 0, 0);
    return Acad::eOk;
  }
  return c.getFirstDeriv(param, deriv) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const {
  double param;
  Acad::ErrorStatus es = getParamAtPoint(point, param);
  if (es != Acad::eOk) return es;
  return getFirstDeriv(param, deriv);
}

Acad::ErrorStatus AcDbCurve::getSecondDeriv(double param, AcGeVector3d& deriv) const {
  ZR_WITH_CURVE(c);
  if (!clampParam(c, param)) return Acad::eInvalidInput;
  // Only the one-vertex polyline is special-cased here; a zero-length line goes to the geometry
  // curve.
  if (isPointLike(c)) {
    deriv = AcGeVector3d(0, 0, 0);
    return Acad::eOk;
  }
  return c.getSecondDeriv(param, deriv) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, bool extend) const {
  ZR_WITH_CURVE(c);
  return c.getClosestPointTo(given, onCurve, extend) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction,
                                               AcGePoint3d& onCurve, bool extend) const {
  // A zero direction is rejected before the geometry is built.
  if (direction.isZeroLength()) return Acad::eInvalidInput;
  ZR_WITH_CURVE(c);
  return c.getClosestPointTo(given, direction, onCurve, extend) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCurve::getOffsetCurves(double, AcDbVoidPtrArray&) const { return Acad::eNotImplementedYet; }

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curves) const {
  double lo, hi;
  // Going through the virtual getters lets subclass overrides of the parameter range apply.
  if (getStartParam(lo) != Acad::eOk || getEndParam(hi) != Acad::eOk) return Acad::eNotImplementedYet;
  const double tol = 1e-9 * std::max({1.0, std::fabs(lo), std::fabs(hi)});
  std::vector<double> cuts;
  for (double p : params) {
    // Non-finite or out-of-range cuts are dropped silently; cuts just past an end are clamped onto
    // it.
    if (!std::isfinite(p) || p < lo - tol || p > hi + tol) continue;
    cuts.push_back(std::clamp(p, lo, hi));
  }
  std::sort(cuts.begin(), cuts.end());
  // After sorting, cuts within tol of each other are merged and the first is kept: {2, 2+5e-10, 5}
  // becomes {2, 5}.
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [&](double a, double b) { return std::fabs(a - b) <= tol; }),
             cuts.end());
  const bool closed = isClosed() && zrPeriod() > 0.0;
  std::vector<std::pair<double, double>> stretches;
  if (closed) {
    // A closed curve is cut into as many pieces as cuts, the last one running over the seam.
    if (cuts.empty()) return Acad::eInvalidInput;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) stretches.emplace_back(cuts[i], cuts[i + 1]);
    // With a range of 0..10 and cuts {2, 5}, the pieces are (2, 5) and (5, 12). With the single
    // cut {3}, the one piece (3, 13) reopens the loop at 3. The end passed to zrSubCurve can
    // therefore lie beyond the end parameter.
    stretches.emplace_back(cuts.back(), cuts.front() + zrPeriod());
  } else {
    double prev = lo;
    for (double c : cuts) {
      // Pieces no longer than tol are skipped, so a cut at either end adds no empty piece: a range
      // of 0..10 with cuts {0, 4} gives (0, 4) and (4, 10).
      if (c - prev > tol) stretches.emplace_back(prev, c);
      prev = std::max(prev, c);
    }
    if (hi - prev > tol) stretches.emplace_back(prev, hi);
  }
  std::vector<AcDbCurve*> made;
  for (const auto& [a, b] : stretches) {
    AcDbCurve* piece = zrSubCurve(a, b);
    // All or nothing: the pieces already made are deleted, and curves is left untouched.
    if (piece == nullptr) {
      for (AcDbCurve* c : made) delete c;
      return Acad::eNotImplementedYet;
    }
    // Each piece takes the common entity properties of the source curve.
    piece->setPropertiesFrom(this);
    made.push_back(piece);
  }
  // Pieces are appended only once all have been made; the new curves are not kept here and go to
  // the caller.
  for (AcDbCurve* c : made) curves.append(c);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curves) const {
  AcGeDoubleArray params;
  for (const AcGePoint3d& p : points) {
    double param;
    // Points not on the curve are skipped; the call fails only when none of them lies on it.
    if (getParamAtPoint(p, param) == Acad::eOk) params.append(param);
  }
  if (params.isEmpty()) return Acad::eInvalidInput;
  return getSplitCurves(params, curves);
}

Acad::ErrorStatus AcDbCurve::getArea(double& area) const {
  ZR_WITH_CURVE(c);
  // Lines, rays and points enclose nothing.
  if (!c.getArea(area)) area = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getGeomExtents(AcDbExtents& extents) const {
  ZR_WITH_CURVE(c);
  AcGeExtents3d box;
  // Rays and xlines report eInvalidExtents rather than a box reaching 1e300.
  if (isUnbounded(c) || !c.getGeomExtents(box) || !box.isValid()) return Acad::eInvalidExtents;
  extents = box;
  return Acad::eOk;
}

// ---- Intersections -------------------------------------------------------------------------

namespace {
// Both entities must be curves with geometry, or the result is eNotImplementedYet. Each side has
// its own scratch, since either pointer may point into it.
Acad::ErrorStatus intersect(const AcDbEntity* self, const AcDbEntity* other, AcDb::Intersect type, bool project,
                            const AcGeVector3d& dir, AcGePoint3dArray& points) {
  if (other == nullptr) return Acad::eNullEntityPointer;
  const AcDbCurve* ca = AcDbCurve::cast(self);
  const AcDbCurve* cb = AcDbCurve::cast(other);
  if (ca == nullptr || cb == nullptr) return Acad::eNotImplementedYet;
  Curve scratchA, scratchB;
  const Curve* a = ca->zrCurve(scratchA);
  const Curve* b = cb->zrCurve(scratchB);
  if (a == nullptr || b == nullptr) return Acad::eNotImplementedYet;
  // kOnBothOperands is also what any value not tested below maps to.
  zr::ge::Extend mode = zr::ge::Extend::kOnBothOperands;
  if (type == AcDb::kExtendThis) mode = zr::ge::Extend::kExtendThis;
  if (type == AcDb::kExtendArg) mode = zr::ge::Extend::kExtendArg;
  if (type == AcDb::kExtendBoth) mode = zr::ge::Extend::kExtendBoth;
  // The plane passes through the origin, so only the direction matters; a zero direction falls
  // back to the Z axis, and the plane is used only when projecting.
  AcGePlane plane(AcGePoint3d::kOrigin, dir.isZeroLength() ? AcGeVector3d::kZAxis : dir);
  // The points come from intersectWith; once both curves exist the result is always eOk.
  zr::ge::intersectWith(*a, *b, mode, points, project ? &plane : nullptr);
  return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                            intptr_t, intptr_t) const {
  // Without projection the direction given here is not used.
  return intersect(this, other, type, false, AcGeVector3d(0, 0, 1), points);
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                            AcGePoint3dArray& points, intptr_t, intptr_t) const {
  // Only the normal of projPlane is passed on; the plane is rebuilt through the origin.
  return intersect(this, other, type, true, projPlane.normal(), points);
}
