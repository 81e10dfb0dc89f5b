// Curve operations on one curve: parameters, points, derivatives, lengths, closest points,
// splitting, area and extents. Offsets are in gecurveoffset.cpp, intersections in
// gecurveintersect.cpp.
#include "ge/gecurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ge/gecurvespan.h"
#include "ge/gegbl.h"

namespace zr::ge {

namespace {
// Parameter bound of the unbounded kinds: rays end at +∞, and xlines run from -∞ to +∞.
constexpr double kInf = std::numeric_limits<double>::infinity();
// Bulges smaller than this in magnitude are treated as straight sides everywhere in this file.
constexpr double kBulgeZero = 1e-12;

double maxAbs(const AcGePoint3d& p) { return std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}); }
}  // namespace

// The tolerance scales with the point's largest coordinate: a point near 1e6 gets 1e-6 unless the
// global point tolerance is larger. getParamAtPoint uses it to decide whether a point lies on the
// curve.
double onCurveTolerance(const AcGePoint3d& p) {
  // Points computed on a curve carry rounding that grows with the coordinates' magnitude
  // (survey coordinates around 1e6 lose about 1e-10 per operation).
  return std::max(AcGeContext::gTol.equalPoint(), 1e-12 * maxAbs(p));
}

// ---- construction ----

Curve Curve::line(const AcGePoint3d& start, const AcGePoint3d& end) {
  Curve c;
  c.kind_ = CurveKind::kLine;
  c.lineBase_ = start;
  // The direction keeps the full length, so a line's parameter is distance from start and endParam
  // is that length. A zero-length line is still marked valid.
  c.lineDir_ = end - start;
  c.valid_ = true;
  return c;
}

Curve Curve::ray(const AcGePoint3d& base, const AcGeVector3d& direction) {
  Curve c;
  c.kind_ = CurveKind::kRay;
  c.lineBase_ = base;
  // Rays and xlines store a unit direction, so their parameter is also a distance; a zero
  // direction marks the curve invalid.
  c.lineDir_ = direction.normal();
  c.valid_ = !direction.isZeroLength();
  return c;
}

Curve Curve::xline(const AcGePoint3d& base, const AcGeVector3d& direction) {
  // An xline is built as a ray and then only the kind changes, so it shares the ray's
  // unit-direction rule.
  Curve c = ray(base, direction);
  c.kind_ = CurveKind::kXline;
  return c;
}

Curve Curve::arc(const AcGeCircArc3d& arc) {
  Curve c;
  c.kind_ = CurveKind::kArc;
  c.arc_ = arc;
  c.normal_ = arc.normal();
  c.valid_ = arc.isValid();
  return c;
}

Curve Curve::circle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
  Curve c;
  c.kind_ = CurveKind::kCircle;
  c.arc_.set(center, normal, radius);
  c.normal_ = c.arc_.normal();
  // Validity is tested on the given radius, while the stored arc keeps its magnitude, so a
  // negative radius gives an invalid circle.
  c.valid_ = radius > 0.0;
  return c;
}

Curve Curve::polyline(const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges, bool closed,
                      const AcGeVector3d& normal) {
  Curve c;
  c.kind_ = CurveKind::kPolyline;
  c.vertices_ = vertices;
  c.bulges_ = bulges;
  // Bulge i belongs to the side from vertex i to vertex i + 1. The list is resized to one bulge
  // per vertex, with missing entries set to zero (straight) and extra ones dropped.
  c.bulges_.setLogicalLength(vertices.length());
  for (int i = bulges.length(); i < vertices.length(); ++i) c.bulges_[i] = 0.0;
  c.closed_ = closed;
  c.normal_ = normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal();
  // One vertex is enough for a valid polyline; it has no sides and every parameter maps to that
  // vertex.
  c.valid_ = vertices.length() >= 1;
  return c;
}

Curve Curve::nurbs(const AcGeNurbCurve3d& curve) {
  Curve c;
  c.kind_ = CurveKind::kNurbs;
  c.nurbs_ = curve;
  c.valid_ = curve.isValid();
  return c;
}

// ---- sides ----

int Curve::numSides() const {
  switch (kind_) {
    case CurveKind::kPolyline: {
      int n = vertices_.length();
      // A closed polyline has a side from its last vertex back to the first; fewer than two
      // vertices give no sides.
      return n < 2 ? 0 : (closed_ ? n : n - 1);
    }
    case CurveKind::kNurbs:
      // NURBS curves are not split into sides, so side-based code yields nothing for them.
      return 0;
    default:
      return 1;
  }
}

Curve::Side Curve::sideAt(int i) const {
  // The cached sides from derived() are used whenever they exist, which is only for valid
  // polylines.
  if (const Derived* d = derived()) return d->sides[size_t(i)];
  // Only arc sides of a polyline need its plane.
  if (kind_ != CurveKind::kPolyline || std::fabs(bulges_[i]) < kBulgeZero)
    return sideAt(i, AcGeMatrix3d::kIdentity, AcGeMatrix3d::kIdentity);
  // Only polyline arc sides need the plane matrices; for every other side the identity matrices
  // are never used.
  return sideAt(i, AcGeMatrix3d::worldToPlane(normal_), AcGeMatrix3d::planeToWorld(normal_));
}

void Curve::getSides(std::vector<Side>& sides) const {
  if (const Derived* d = derived()) {
    sides = d->sides;
    return;
  }
  computeSides(sides);
}

void Curve::computeSides(std::vector<Side>& sides) const {
  sides.clear();
  int n = numSides();
  if (n == 0) return;
  sides.reserve(static_cast<size_t>(n));
  AcGeMatrix3d toOcs, toWorld;
  bool anyArc = false;
  // The plane matrices are built once, and only when some bulge is large enough to make an arc
  // side.
  for (double b : bulges_) anyArc = anyArc || std::fabs(b) >= kBulgeZero;
  if (kind_ == CurveKind::kPolyline && anyArc) {
    toOcs = AcGeMatrix3d::worldToPlane(normal_);
    toWorld = AcGeMatrix3d::planeToWorld(normal_);
  }
  for (int i = 0; i < n; ++i) sides.push_back(sideAt(i, toOcs, toWorld));
}

Curve::Side Curve::sideAt(int i, const AcGeMatrix3d& toOcs, const AcGeMatrix3d& toWorld) const {
  Side s;
  switch (kind_) {
    case CurveKind::kLine:
    case CurveKind::kRay:
    case CurveKind::kXline:
      s.start = lineBase_;
      // Line-like kinds report one side from the base one direction step on; for rays and xlines
      // that step is a unit length.
      s.end = lineBase_ + lineDir_;
      return s;
    case CurveKind::kArc:
    case CurveKind::kCircle:
      s.isArc = true;
      s.arc = arc_;
      s.start = arc_.startPoint();
      s.end = arc_.endPoint();
      return s;
    case CurveKind::kPolyline:
      break;
    case CurveKind::kNurbs:
      return s;
  }
  int n = vertices_.length();
  s.start = vertices_[i];
  // The modulo makes the closing side of a closed polyline end at vertex 0.
  s.end = vertices_[(i + 1) % n];
  double b = bulges_[i];
  // A tiny bulge or a zero-length side stays straight, which avoids building an arc through a
  // single point.
  if (std::fabs(b) < kBulgeZero || s.start.isEqualTo(s.end, AcGeTol(0.0, 0.0))) return s;
  // The arc in the polyline's plane: work in its object coordinates, where the sides are 2D.
  AcGePoint3d a = s.start, e = s.end;
  a.transformBy(toOcs);
  e.transformBy(toOcs);
  // The arc is built in the polyline's object coordinates, where start and end share the same
  // elevation, which is kept for the centre.
  AcGeCircArc2d a2(a.convert2d(), e.convert2d(), b);
  AcGePoint3d centre(a2.center().x, a2.center().y, a.z);
  centre.transformBy(toWorld);
  // A negative bulge runs clockwise, so its arc gets the flipped normal; every side arc therefore
  // starts at s.start at angle 0 and sweeps a2.sweep() counter-clockwise about its own normal.
  AcGeVector3d arcNormal = b > 0.0 ? normal_ : -normal_;
  s.isArc = true;
  s.arc.set(centre, arcNormal, s.start - centre, a2.radius(), 0.0, a2.sweep());
  return s;
}

void Curve::locate(double param, int& side, double& fraction) const {
  int n = numSides();
  // Each polyline side spans one unit of parameter. Example: param 2.25 gives side 2, fraction
  // 0.25; with three sides param 3 gives side 2, fraction 1. Parameters outside the range clamp
  // the side, so the fraction can fall outside [0, 1].
  side = std::clamp(static_cast<int>(std::floor(param)), 0, std::max(n - 1, 0));
  fraction = param - side;
}

AcGePoint3d Curve::sidePoint(const Side& s, double fraction) const {
  if (!s.isArc) return s.start + (s.end - s.start) * fraction;
  // The fraction is spread over the sweep, which is proportional to arc length, so equal fractions
  // cover equal lengths.
  return s.arc.evalPoint(s.arc.startAng() + fraction * s.arc.sweep());
}

// ---- parameters and points ----

double Curve::startParam() const {
  switch (kind_) {
    // Other line kinds start at 0, as do circles and polylines.
    case CurveKind::kXline: return -kInf;
    case CurveKind::kArc: return arc_.startAng();
    case CurveKind::kNurbs: return nurbs_.startParam();
    default: return 0.0;
  }
}

double Curve::endParam() const {
  switch (kind_) {
    // A line's parameter is a distance along it, so the range ends at its length; a polyline's
    // range ends at its side count.
    case CurveKind::kLine: return lineDir_.length();
    case CurveKind::kRay:
    case CurveKind::kXline: return kInf;
    case CurveKind::kArc: return arc_.endAng();
    case CurveKind::kCircle: return AcGe::kTwoPi;
    case CurveKind::kPolyline: return numSides();
    case CurveKind::kNurbs: return nurbs_.endParam();
  }
  return 0.0;
}

AcGePoint3d Curve::startPoint() const {
  AcGePoint3d p = lineBase_;
  // An xline has no start point, so its base point is returned; an invalid curve also falls back
  // to lineBase_ because the evaluation fails.
  if (kind_ != CurveKind::kXline) getPointAtParam(startParam(), p);
  return p;
}

AcGePoint3d Curve::endPoint() const {
  AcGePoint3d p = lineBase_;
  if (kind_ != CurveKind::kXline && kind_ != CurveKind::kRay) getPointAtParam(endParam(), p);
  return p;
}

bool Curve::isClosed() const {
  switch (kind_) {
    case CurveKind::kCircle: return true;
    case CurveKind::kPolyline:
      // The closed flag counts only with at least two vertices; an open polyline whose last vertex
      // repeats the first is also reported closed.
      if (closed_) return vertices_.length() >= 2;
      return vertices_.length() >= 2 && vertices_.first().isEqualTo(vertices_.last());
    case CurveKind::kNurbs: return nurbs_.isClosed();
    default: return false;
  }
}

namespace {
// Parameter within the curve's range, with a little slack for rounding at the ends.
bool inRange(double t, double lo, double hi) {
  // The slack is relative: with hi = 1000 the parameter may exceed it by up to 1e-9, which absorbs
  // rounding from points computed at the ends.
  double slack = 1e-12 * std::max({1.0, std::fabs(lo), std::fabs(hi)});
  return t >= lo - slack && t <= hi + slack;
}
}  // namespace

bool Curve::getPointAtParam(double param, AcGePoint3d& point) const {
  if (!valid_ || !inRange(param, startParam(), endParam())) return false;
  switch (kind_) {
    case CurveKind::kLine: {
      double len = lineDir_.length();
      // The parameter is divided by the length to get a fraction of the direction vector; a
      // zero-length line always gives its base.
      point = len > 0.0 ? lineBase_ + lineDir_ * (param / len) : lineBase_;
      return true;
    }
    case CurveKind::kRay:
    case CurveKind::kXline: point = lineBase_ + lineDir_ * param; return true;
    case CurveKind::kArc:
    case CurveKind::kCircle: point = arc_.evalPoint(param); return true;
    case CurveKind::kNurbs: point = nurbs_.evalPoint(param); return true;
    case CurveKind::kPolyline: break;
  }
  if (numSides() == 0) {
    point = vertices_[0];
    return true;
  }
  int i = 0;
  double f = 0.0;
  locate(param, i, f);
  // Clamping keeps parameters inside the slack at either end on the first or last side's endpoint.
  point = sidePoint(sideAt(i), std::clamp(f, 0.0, 1.0));
  return true;
}

bool Curve::getFirstDeriv(double param, AcGeVector3d& deriv) const {
  if (!valid_ || !inRange(param, startParam(), endParam())) return false;
  switch (kind_) {
    // The derivative is taken with respect to distance, so it is the unit direction; a zero-length
    // line gives the zero vector.
    case CurveKind::kLine: deriv = lineDir_.normal(); return true;
    case CurveKind::kRay:
    case CurveKind::kXline: deriv = lineDir_; return true;
    case CurveKind::kArc:
    // tangentAt differentiates with respect to the angle, which is this curve's parameter, so the
    // vector has length radius.
    case CurveKind::kCircle: deriv = arc_.tangentAt(param); return true;
    case CurveKind::kNurbs: {
      AcGeVector3dArray d;
      nurbs_.evalPoint(param, 1, d);
      deriv = d[0];
      return true;
    }
    case CurveKind::kPolyline: break;
  }
  if (numSides() == 0) return false;
  int i = 0;
  double f = 0.0;
  locate(param, i, f);
  Side s = sideAt(i);
  if (!s.isArc) {
    deriv = s.end - s.start;
  } else {
    // A side's parameter runs from 0 to 1 while its angle runs over the sweep, so the chain rule
    // multiplies the angle tangent by the sweep.
    deriv = s.arc.tangentAt(s.arc.startAng() + f * s.arc.sweep()) * s.arc.sweep();
  }
  return true;
}

bool Curve::getSecondDeriv(double param, AcGeVector3d& deriv) const {
  if (!valid_ || !inRange(param, startParam(), endParam())) return false;
  switch (kind_) {
    case CurveKind::kLine:
    case CurveKind::kRay:
    case CurveKind::kXline: deriv = AcGeVector3d::kIdentity; return true;
    case CurveKind::kArc:
    // Differentiating r(cos t, sin t) twice gives the vector from the point back to the centre, of
    // length radius.
    case CurveKind::kCircle: deriv = arc_.center() - arc_.evalPoint(param); return true;
    case CurveKind::kNurbs: {
      AcGeVector3dArray d;
      nurbs_.evalPoint(param, 2, d);
      deriv = d[1];
      return true;
    }
    case CurveKind::kPolyline: break;
  }
  if (numSides() == 0) return false;
  int i = 0;
  double f = 0.0;
  locate(param, i, f);
  Side s = sideAt(i);
  if (!s.isArc) {
    deriv = AcGeVector3d::kIdentity;
  } else {
    double sw = s.arc.sweep();
    // The same chain rule as the first derivative applies twice, giving a factor of sweep squared.
    deriv = (s.arc.center() - s.arc.evalPoint(s.arc.startAng() + f * sw)) * (sw * sw);
  }
  return true;
}

namespace {
double sideLength(const Curve::Side& s) { return s.isArc ? s.arc.length() : s.start.distanceTo(s.end); }
}  // namespace

namespace {
// Declared ahead because derived() uses it for polyline boxes before its definition below.
void addArcExtents(const AcGeCircArc3d& a, AcGeExtents3d& box);
}  // namespace

const Curve::Derived* Curve::derived() const {
  if (kind_ != CurveKind::kPolyline || !valid_) return nullptr;
  if (derived_ != nullptr) return derived_.get();
  // The cache is built once per valid polyline and dropped by transformBy and reverse; any other
  // method that changes vertices or bulges must also reset derived_.
  auto d = std::make_shared<Derived>();
  computeSides(d->sides);
  d->distBefore.reserve(d->sides.size() + 1);
  d->distBefore.push_back(0.0);
  // distBefore holds cumulative lengths with a leading zero: sides of lengths 3 and 4 give {0, 3,
  // 7}, and its last entry is the total length.
  for (const Side& s : d->sides) d->distBefore.push_back(d->distBefore.back() + sideLength(s));
  for (const auto& v : vertices_) d->box.addPoint(v);
  for (const Side& s : d->sides)
    if (s.isArc) addArcExtents(s.arc, d->box);
  polylineSpans(d->sides, /*extendStart=*/false, /*extendEnd=*/false, d->spans);
  derived_ = std::move(d);
  return derived_.get();
}

double Curve::length() const {
  if (!valid_) return 0.0;
  switch (kind_) {
    case CurveKind::kLine: return lineDir_.length();
    case CurveKind::kRay:
    case CurveKind::kXline: return kInf;
    case CurveKind::kArc:
    case CurveKind::kCircle: return arc_.length();
    case CurveKind::kNurbs: return nurbs_.length();
    case CurveKind::kPolyline: break;
  }
  // derived() is not null here because the curve is a valid polyline; with no sides distBefore is
  // {0}, so the length is zero.
  return derived()->distBefore.back();
}

bool Curve::getDistAtParam(double param, double& dist) const {
  if (!valid_ || !inRange(param, startParam(), endParam()) || kind_ == CurveKind::kXline) return false;
  switch (kind_) {
    case CurveKind::kLine:
    // Negative parameters accepted by the range slack count as distance 0.
    case CurveKind::kRay: dist = std::max(param, 0.0); return true;
    case CurveKind::kArc:
    // Arc length is radius times the angle travelled from the start angle; a circle starts at 0.
    case CurveKind::kCircle: dist = arc_.radius() * std::max(param - startParam(), 0.0); return true;
    case CurveKind::kNurbs: dist = nurbs_.length(nurbs_.startParam(), param); return true;
    default: break;
  }
  int i = 0;
  double f = 0.0;
  locate(std::clamp(param, 0.0, endParam()), i, f);
  const Derived& d = *derived();
  dist = 0.0;
  // Interpolating linearly in distance is exact even for arc sides, because the fraction is a
  // fraction of the sweep. With {0, 3, 7}, param 1.5 gives 3 + 4 × 0.5 = 5.
  if (!d.sides.empty()) dist = d.distBefore[size_t(i)] + (d.distBefore[size_t(i) + 1] - d.distBefore[size_t(i)]) * std::clamp(f, 0.0, 1.0);
  return true;
}

bool Curve::getParamAtDist(double dist, double& param) const {
  if (!valid_ || kind_ == CurveKind::kXline || dist < 0.0) return false;
  double total = length();
  double slack = 1e-12 * std::max(1.0, total);
  if (dist > total + slack) return false;
  // Distances just past the total, within the slack, are treated as the end of the curve.
  dist = std::min(dist, total);
  switch (kind_) {
    case CurveKind::kLine:
    case CurveKind::kRay: param = dist; return true;
    case CurveKind::kArc:
    case CurveKind::kCircle: param = startParam() + dist / arc_.radius(); return true;
    case CurveKind::kNurbs: param = nurbs_.paramAtLength(nurbs_.startParam(), dist); return true;
    default: break;
  }
  // The first side whose end is at or beyond the distance.
  const std::vector<double>& before = derived()->distBefore;
  const int n = static_cast<int>(before.size()) - 1;
  if (n == 0) {
    param = 0.0;
    return true;
  }
  // lower_bound from the second entry finds the first side end not below dist. With {0, 3, 7},
  // dist 5 finds 7, so side 1 and param 1 + (5 - 3)/4 = 1.5; dist 3 finds the first 3, giving
  // param 1 on side 0.
  const int i = std::min(int(std::lower_bound(before.begin() + 1, before.end(), dist) - before.begin()) - 1, n - 1);
  const double len = before[size_t(i) + 1] - before[size_t(i)];
  // A zero-length side maps to its start, avoiding a division by zero.
  param = i + (len > 0.0 ? std::clamp((dist - before[size_t(i)]) / len, 0.0, 1.0) : 0.0);
  return true;
}

bool Curve::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  double t = 0.0;
  // Fails when the point is not on the curve within onCurveTolerance, as well as when the
  // parameter is out of range.
  return getParamAtPoint(point, t) && getDistAtParam(t, dist);
}

bool Curve::getPointAtDist(double dist, AcGePoint3d& point) const {
  double t = 0.0;
  return getParamAtDist(dist, t) && getPointAtParam(t, point);
}

// ---- closest points ----

bool Curve::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  if (!valid_) return false;
  std::vector<Span> local;
  double best = kInf, bestParam = 0.0;
  // Searches the curve's spans without extension; local only supplies storage when unextendedSpans
  // needs it.
  for (const Span& s : unextendedSpans(*this, local)) {
    double f = s.closestFraction(point, nullptr);
    double d = s.pointAt(f).distanceTo(point);
    // A strict comparison keeps the first span on ties, so a point on a shared vertex maps to the
    // earlier side's parameter.
    if (d < best) {
      best = d;
      bestParam = s.paramAt(f);
    }
  }
  // The nearest span point must lie within the magnitude-scaled tolerance; otherwise the point
  // counts as off the curve.
  if (best > onCurveTolerance(point)) return false;
  param = std::clamp(bestParam, startParam(), endParam());
  return true;
}

bool Curve::getClosestPointTo(const AcGePoint3d& point, AcGePoint3d& closest, bool extend) const {
  return getClosestPointTo(point, AcGeVector3d::kIdentity, closest, extend);
}

bool Curve::getClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& direction, AcGePoint3d& closest,
                              bool extend) const {
  if (!valid_) return false;
  AcGeVector3d dir = direction.normal();
  // A zero direction means plain 3D distance; otherwise distances are measured perpendicular to
  // the direction, as seen looking along it.
  const AcGeVector3d* along = dir.isZeroLength() ? nullptr : &dir;
  std::vector<Span> local;
  // With extend, a SpanSet extended at both ends is copied into local, so closest points may lie
  // beyond the curve's own ends.
  const std::vector<Span>& spans = extend ? (local = SpanSet(*this, extend, extend).spans) : unextendedSpans(*this, local);
  double best = kInf;
  for (const Span& s : spans) {
    double f = s.closestFraction(point, along);
    AcGePoint3d p = s.pointAt(f);
    AcGeVector3d v = p - point;
    if (along) v = v - *along * v.dotProduct(*along);
    double d = v.length();
    if (d < best) {
      best = d;
      closest = p;
    }
  }
  // Fails only when there were no spans to search.
  return best < kInf;
}

// ---- splitting ----

namespace {

// A bulge is tan(sweep / 4), so a piece covering fraction f1 - f0 of a side scales that quarter
// angle: bulge 1 (a half circle) halved gives tan(π/8) ≈ 0.414.
double partialBulge(double bulge, double f0, double f1) { return std::tan(std::atan(bulge) * (f1 - f0)); }

}  // namespace

Curve Curve::subCurve(double from, double to) const {
  switch (kind_) {
    case CurveKind::kLine:
    case CurveKind::kRay:
    case CurveKind::kXline: {
      AcGeVector3d unit = kind_ == CurveKind::kLine ? lineDir_.normal() : lineDir_;
      if (std::isinf(to) && std::isinf(from)) return *this;
      // An infinite parameter turns the piece into a ray, pointing forward from 'from' or backward
      // from 'to'; both infinite returns the whole curve unchanged.
      if (std::isinf(to)) return ray(lineBase_ + unit * from, unit);
      if (std::isinf(from)) return ray(lineBase_ + unit * to, -unit);
      return line(lineBase_ + unit * from, lineBase_ + unit * to);
    }
    case CurveKind::kArc:
    case CurveKind::kCircle: {
      AcGeCircArc3d a = arc_;
      // setAngles folds a backward range forward and caps it at a full turn; the result is always
      // an arc, even when cut from a circle.
      a.setAngles(from, to);
      if (to - from >= AcGe::kTwoPi) a.setAngles(from, from + AcGe::kTwoPi);
      return arc(a);
    }
    case CurveKind::kNurbs: {
      AcGeNurbCurve3d piece;
      // A failed NURBS split gives a default-constructed curve.
      if (!nurbs_.subCurve(from, to, piece)) return Curve();
      return nurbs(piece);
    }
    case CurveKind::kPolyline: break;
  }
  int n = vertices_.length();
  int i0 = 0, i1 = 0;
  double f0 = 0.0, f1 = 0.0;
  locate(from, i0, f0);
  locate(to, i1, f1);
  // An end exactly on a vertex belongs to the side before it.
  if (f1 <= 0.0 && i1 > 0) {
    --i1;
    // Example: to = 2.0 locates side 2 with fraction 0, and is moved to side 1 with fraction 1, so
    // the result does not end with a zero-length side.
    f1 = 1.0;
  }
  AcGePoint3dArray pts;
  AcGeDoubleArray bs;
  AcGePoint3d p;
  getPointAtParam(from, p);
  pts.append(p);
  // The first piece runs from the point at 'from' to the end of side i0, or to f1 when both ends
  // are on the same side, so its bulge covers only that fraction.
  bs.append(partialBulge(bulges_[i0], f0, i0 == i1 ? f1 : 1.0));
  for (int k = i0 + 1; k <= i1; ++k) {
    pts.append(vertices_[k % n]);
    bs.append(partialBulge(bulges_[k % n], 0.0, k == i1 ? f1 : 1.0));
  }
  getPointAtParam(to, p);
  pts.append(p);
  // The final point starts no side, so its bulge is zero and the result is an open polyline in the
  // same plane.
  bs.append(0.0);
  return polyline(pts, bs, /*closed=*/false, normal_);
}

bool Curve::getSplitCurves(const AcGeDoubleArray& params, std::vector<Curve>& out) const {
  out.clear();
  if (!valid_) return false;
  double lo = startParam(), hi = endParam();
  std::vector<double> ts;
  bool periodic = kind_ == CurveKind::kCircle;
  for (double t : params) {
    if (!std::isfinite(t)) continue;
    if (periodic) {
      // Circle cuts are wrapped into [0, 2π); for other kinds, cuts outside the range are dropped.
      t = std::fmod(t, AcGe::kTwoPi);
      if (t < 0.0) t += AcGe::kTwoPi;
    } else if (!inRange(t, lo, hi)) {
      continue;
    }
    ts.push_back(std::clamp(t, lo, hi));
  }
  std::sort(ts.begin(), ts.end());
  // Cuts closer than 1e-10 × max(1, |hi|) are merged: with hi = 100, cuts within 1e-8 count as
  // one. For open kinds, cuts this close to either end are dropped, since they would make empty
  // pieces.
  double eps = 1e-10 * std::max(1.0, std::isinf(hi) ? 1.0 : std::fabs(hi));
  std::vector<double> cuts;
  for (double t : ts) {
    if (!cuts.empty() && t - cuts.back() <= eps) continue;
    if (!periodic && (t - lo <= eps || hi - t <= eps)) continue;
    cuts.push_back(t);
  }
  if (periodic) {
    // A last cut just below 2π is the same point as a first cut near 0 across the seam, so it is
    // dropped.
    if (cuts.size() >= 2 && cuts.front() + AcGe::kTwoPi - cuts.back() <= eps) cuts.pop_back();
    if (cuts.empty()) {
      out.push_back(*this);
      return true;
    }
    for (size_t i = 0; i < cuts.size(); ++i) {
      // Each piece runs to the next cut, and the last wraps round to the first cut plus 2π, so n
      // cuts on a circle give n arcs.
      double a = cuts[i], b = i + 1 < cuts.size() ? cuts[i + 1] : cuts[0] + AcGe::kTwoPi;
      out.push_back(subCurve(a, b));
    }
    return true;
  }
  double prev = lo;
  for (double t : cuts) {
    out.push_back(subCurve(prev, t));
    prev = t;
  }
  // With no cuts the whole curve is returned; otherwise the last piece runs from the final cut to
  // the end.
  out.push_back(cuts.empty() ? *this : subCurve(prev, hi));
  for (const Curve& c : out)
    if (!c.isValid()) {
      out.clear();
      return false;
    }
  return true;
}

bool Curve::getSplitCurves(const AcGePoint3dArray& points, std::vector<Curve>& out) const {
  AcGeDoubleArray params;
  for (const auto& p : points) {
    double t = 0.0;
    // Points farther from the curve than onCurveTolerance are skipped without any error.
    if (getParamAtPoint(p, t)) params.append(t);
  }
  return getSplitCurves(params, out);
}

// ---- area and extents ----

bool Curve::getArea(double& area) const {
  if (!valid_) return false;
  switch (kind_) {
    case CurveKind::kLine:
    case CurveKind::kRay:
    case CurveKind::kXline: return false;
    case CurveKind::kCircle: area = AcGe::kPi * arc_.radius() * arc_.radius(); return true;
    case CurveKind::kArc: {
      double s = arc_.sweep(), r = arc_.radius();
      // The area between the arc and its chord is r²/2 × (s - sin s); sweep π on radius 1 gives
      // π/2, a half disc.
      area = 0.5 * r * r * (s - std::sin(s));
      return true;
    }
    default: break;
  }
  // Shoelace in the curve's plane, plus the circular segments of arc sides.
  AcGeMatrix3d toOcs = AcGeMatrix3d::worldToPlane(normal_);
  AcGePoint3dArray pts;
  double arcs = 0.0;
  if (kind_ == CurveKind::kNurbs) {
    AcGeDoubleArray ts;
    AcGeExtents3d box = nurbs_.boundBlock();
    double size = box.minPoint().distanceTo(box.maxPoint());
    // A NURBS curve is sampled to 1e-7 of its bounding block's diagonal (at least 1e-7), and only
    // the sample points enter the shoelace sum.
    nurbs_.getSamplePoints(nurbs_.startParam(), nurbs_.endParam(), std::max(size, 1.0) * 1e-7, pts, ts);
  } else {
    std::vector<Side> sides;
    getSides(sides);
    for (const Side& s : sides) {
      pts.append(s.start);
      if (s.isArc) {
        double sw = s.arc.sweep(), r = s.arc.radius();
        double seg = 0.5 * r * r * (sw - std::sin(sw));
        // Green's theorem: a counter-clockwise arc adds its segment to the chord's share.
        arcs += s.arc.normal().dotProduct(normal_) > 0.0 ? seg : -seg;
      }
    }
    // An open polyline is closed by the chord from its last vertex back to its first.
    if (!closed_ && vertices_.length() > 0) pts.append(vertices_.last());
  }
  if (pts.length() < 3 && arcs == 0.0) {
    area = 0.0;
    return true;
  }
  AcGePoint3d origin = pts[0];
  // The sum is taken relative to the first point in the plane's coordinates, keeping large survey
  // coordinates from cancelling each other.
  origin.transformBy(toOcs);
  double twice = 0.0;
  for (int i = 0; i < pts.length(); ++i) {
    AcGePoint3d a = pts[i], b = pts[(i + 1) % pts.length()];
    a.transformBy(toOcs);
    b.transformBy(toOcs);
    twice += (a.x - origin.x) * (b.y - origin.y) - (b.x - origin.x) * (a.y - origin.y);
  }
  // The absolute value makes the result independent of the direction in which the outline runs.
  area = std::fabs(0.5 * twice + arcs);
  return true;
}

namespace {

void addArcExtents(const AcGeCircArc3d& a, AcGeExtents3d& box) {
  box.addPoint(a.startPoint());
  box.addPoint(a.endPoint());
  // x and y are the arc's unit in-plane axes, so coordinate k of a point at angle t is the
  // centre's plus r × (x_k cos t + y_k sin t).
  AcGeVector3d x = a.refVec(), y = a.normal().crossProduct(a.refVec());
  for (int k = 0; k < 3; ++k) {
    // Coordinate k is c + r (x_k cos t + y_k sin t): extreme where tan t = y_k / x_k.
    if (x[k] == 0.0 && y[k] == 0.0) continue;
    double t0 = std::atan2(y[k], x[k]);
    // Both the maximum and the minimum lie half a turn apart. Example: an arc in the XY plane with
    // refVec along X has x extremes at angles 0 and π, and each counts only if paramWithin finds
    // it inside the sweep.
    for (double t : {t0, t0 + AcGe::kPi}) {
      if (a.paramWithin(t, AcGeTol(0.0, 0.0))) box.addPoint(a.evalPoint(t));
    }
  }
}

}  // namespace

bool Curve::getGeomExtents(AcGeExtents3d& box) const {
  box = AcGeExtents3d();
  if (!valid_) return false;
  switch (kind_) {
    case CurveKind::kRay:
    // Rays and xlines are unbounded and have no box.
    case CurveKind::kXline: return false;
    case CurveKind::kLine:
      box.addPoint(lineBase_);
      box.addPoint(lineBase_ + lineDir_);
      return true;
    case CurveKind::kArc:
    case CurveKind::kCircle: addArcExtents(arc_, box); return true;
    case CurveKind::kNurbs: {
      AcGePoint3dArray pts;
      AcGeDoubleArray ts;
      AcGeExtents3d hull = nurbs_.boundBlock();
      double size = hull.minPoint().distanceTo(hull.maxPoint());
      // The box is built from sample points taken to 1e-6 of the bounding block's diagonal, not
      // from the bounding block itself.
      nurbs_.getSamplePoints(nurbs_.startParam(), nurbs_.endParam(), std::max(size, 1.0) * 1e-6, pts, ts);
      for (const auto& p : pts) box.addPoint(p);
      return true;
    }
    case CurveKind::kPolyline: break;
  }
  // The polyline box comes from the cache: its vertices plus the axis extremes of its arc sides.
  box = derived()->box;
  return true;
}

Curve& Curve::transformBy(const AcGeMatrix3d& m) {
  // Cached sides, distances and box would be stale after the change, so they are dropped first.
  derived_.reset();
  switch (kind_) {
    case CurveKind::kLine:
    case CurveKind::kRay:
    case CurveKind::kXline: {
      AcGePoint3d a = lineBase_;
      a.transformBy(m);
      lineDir_.transformBy(m);
      lineBase_ = a;
      // Rays and xlines are renormalized so their parameter stays a distance; a line keeps its
      // transformed length, which becomes its new endParam.
      if (kind_ != CurveKind::kLine) lineDir_.normalize();
      break;
    }
    case CurveKind::kArc:
    case CurveKind::kCircle:
      arc_.transformBy(m);
      normal_ = arc_.normal();
      break;
    case CurveKind::kNurbs: nurbs_.transformBy(m); break;
    case CurveKind::kPolyline: {
      for (auto& v : vertices_) v.transformBy(m);
      AcGeVector3d n = normal_;
      n.transformBy(m);
      normal_ = n.normal();
      // A mirror turns every arc's sense about the (transformed) normal.
      if (m.det() < 0.0)
        for (auto& b : bulges_) b = -b;
      break;
    }
  }
  return *this;
}

Curve& Curve::reverse() {
  derived_.reset();
  switch (kind_) {
    case CurveKind::kLine:
      lineBase_ = lineBase_ + lineDir_;
      lineDir_ = -lineDir_;
      break;
    // A ray is left as it is.
    case CurveKind::kRay: break;
    case CurveKind::kXline: lineDir_ = -lineDir_; break;
    case CurveKind::kArc:
    case CurveKind::kCircle: {
      AcGePoint3d e = arc_.endPoint();
      double sw = arc_.sweep();
      // The arc restarts at the old end with the same sweep about the flipped normal, so it covers
      // the same points in the opposite order; a circle simply starts at the same point and runs
      // the other way.
      arc_.set(arc_.center(), -arc_.normal(), e - arc_.center(), arc_.radius(), 0.0, sw);
      normal_ = arc_.normal();
      break;
    }
    case CurveKind::kNurbs: nurbs_.reverseParam(); break;
    case CurveKind::kPolyline: {
      int n = vertices_.length();
      if (n < 2) break;
      AcGePoint3dArray v;
      AcGeDoubleArray b;
      if (closed_) {
        // Keep vertex 0 first: 0, n-1, ..., 1; side k of the result is side n-1-k reversed.
        v.append(vertices_[0]);
        for (int i = n - 1; i >= 1; --i) v.append(vertices_[i]);
        // Example with n = 4: the new order is 0, 3, 2, 1, and new side 0 (vertex 0 to 3) is old
        // side 3, so its bulge is -bulges_[3]; negating the bulge keeps the arc on the same side.
        for (int k = 0; k < n; ++k) b.append(-bulges_[(n - 1 - k + n) % n]);
      } else {
        for (int i = n - 1; i >= 0; --i) v.append(vertices_[i]);
        // For an open polyline, new side k is old side n - 2 - k, and the last bulge starts no
        // side, so it is set to zero.
        for (int k = 0; k < n - 1; ++k) b.append(-bulges_[n - 2 - k]);
        b.append(0.0);
      }
      vertices_ = v;
      bulges_ = b;
      break;
    }
  }
  return *this;
}

}  // namespace zr::ge
