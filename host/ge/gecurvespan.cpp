// Spans of a curve: evaluation, closest points and the prolonged end spans.
#include "ge/gecurvespan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ge/gegbl.h"

namespace zr::ge {

namespace {
// Bound used for the fraction range of unbounded lines, so clamping and range tests need no
// special case for rays and xlines.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Removes the component of v along `along`, so lengths are measured in the plane across that
// direction; a null `along` leaves v as it is.
AcGeVector3d flatten(const AcGeVector3d& v, const AcGeVector3d* along) {
  return along ? v - *along * v.dotProduct(*along) : v;
}
}  // namespace

// An arc maps f = 0 to its start angle and f = 1 to its end angle; for example, start 0 with sweep
// pi puts f = 0.5 at angle pi/2.
AcGePoint3d Span::pointAt(double f) const {
  switch (kind) {
    case kLine: return base + dir * f;
    case kArc: return arc.evalPoint(arc.startAng() + f * arc.sweep());
    case kNurbs: return nurbs->evalPoint(f);
  }
  return base;
}

AcGeVector3d Span::derivAt(double f) const {
  switch (kind) {
    case kLine: return dir;
    // By the chain rule the angle changes by sweep per unit of f, so the tangent is scaled by the
    // sweep.
    case kArc: return arc.tangentAt(arc.startAng() + f * arc.sweep()) * arc.sweep();
    case kNurbs: {
      AcGeVector3dArray d;
      // One derivative is requested, and d[0] is taken as the first derivative.
      nurbs->evalPoint(f, 1, d);
      return d[0];
    }
  }
  return dir;
}

bool Span::contains(double f, double tol) const {
  switch (kind) {
    case kLine: {
      // Line spans from polylineSpans keep the side vector unnormalised, so the distance tol is
      // divided by its length; for example, length 10 and tol 0.01 give slack 0.001.
      double len = dir.length();
      double slack = len > 0.0 ? tol / len : 0.0;
      return f >= fLo - slack && f <= fHi + slack;
    }
    case kArc: {
      if (fullCircle) return true;
      double sw = arc.sweep();
      if (sw <= 0.0) return false;
      // tol as a fraction of the arc length radius * sweep; for example, radius 2, sweep pi/2 and
      // tol 0.01 give about 0.0032.
      double slack = tol / (arc.radius() * sw);
      // wrap is the fraction of one full turn, so with sweep pi/2, f = 4 lands on the same angle
      // as f = 0.
      double wrap = AcGe::kTwoPi / sw;
      return (f >= -slack && f <= 1.0 + slack) || f >= wrap - slack || f <= -wrap + 1.0 + slack;
    }
    case kNurbs: {
      // Parameter slack for NURBS is relative to the span's parameter range and does not use tol.
      double slack = 1e-9 * std::max(1.0, fHi - fLo);
      return f >= fLo - slack && f <= fHi + slack;
    }
  }
  return false;
}

double Span::closestFraction(const AcGePoint3d& p, const AcGeVector3d* along) const {
  if (kind == kLine) {
    AcGeVector3d d = flatten(dir, along), w = flatten(p - base, along);
    double dd = d.lengthSqrd();
    // Projection onto the flattened direction; for example, base at the origin, dir (2,0,0) and p
    // (1,5,0) give 2 / 4 = 0.5. A direction that flattens to zero gives 0 before clamping.
    double f = dd > 0.0 ? w.dotProduct(d) / dd : 0.0;
    if (dd == 0.0 && std::isinf(fLo) && std::isinf(fHi)) return 0.0;
    return std::clamp(f, fLo, fHi);
  }
  // Only without `along`, or with `along` parallel to the arc normal, do flattened distances keep
  // the arc's own geometry, so the angle of p gives the answer directly.
  bool analytic = kind == kArc && (!along || along->isParallelTo(arc.normal(), AcGeTol(1e-12, 1e-12)));
  if (analytic) {
    double sw = arc.sweep();
    if (sw <= 0.0 || arc.radius() <= 0.0) return 0.0;
    AcGeVector3d v = (p - arc.center()).orthoProject(arc.normal());
    // p lies on the arc's axis, where every angle is equally near, so the start is returned.
    if (v.isZeroLength(AcGeTol(0.0, 0.0))) return 0.0;
    double a = arc.paramOf(p);  // in [start, start + 2 pi)
    // Outside the sweep, the nearer end wins, measured in the flattened plane.
    if (fullCircle || a <= arc.endAng()) return (a - arc.startAng()) / sw;
    double ds = flatten(arc.startPoint() - p, along).length(), de = flatten(arc.endPoint() - p, along).length();
    return ds <= de ? 0.0 : 1.0;
  }
  // Without `along` a NURBS uses the library's own projection.
  if (kind == kNurbs && !along) return nurbs->paramOf(p);
  // Numerical: the best of evenly spread samples, then golden-section search around it.
  double lo = fLo, hi = fHi;
  // A prolonged arc is searched over one full turn, expressed in fractions.
  if (kind == kArc && fullCircle) {
    lo = 0.0;
    hi = AcGe::kTwoPi / arc.sweep();
  }
  // Squared flattened distance, which has the same minimum as the distance and needs no square
  // root.
  auto cost = [&](double f) { return flatten(pointAt(f) - p, along).lengthSqrd(); };
  // 257 evenly spaced samples, so a narrow dip between samples can be missed only if it is
  // narrower than one step.
  const int n = 256;
  int best = 0;
  double bestCost = kInf;
  for (int i = 0; i <= n; ++i) {
    double c = cost(lo + (hi - lo) * i / n);
    if (c < bestCost) {
      bestCost = c;
      best = i;
    }
  }
  // Bracket of the best sample's neighbours, cut at the ends of the range.
  double a = lo + (hi - lo) * std::max(best - 1, 0) / n, b = lo + (hi - lo) * std::min(best + 1, n) / n;
  // g is about 0.618: each step drops the worse side of the bracket and reuses one interior cost,
  // so each iteration needs one new evaluation.
  const double g = 0.5 * (std::sqrt(5.0) - 1.0);
  double x1 = b - g * (b - a), x2 = a + g * (b - a);
  double c1 = cost(x1), c2 = cost(x2);
  // Stops after 100 steps or when the bracket is within 1e-15 relative to |a|, with 1 as the
  // floor.
  for (int it = 0; it < 100 && b - a > 1e-15 * std::max(1.0, std::fabs(a)); ++it) {
    if (c1 < c2) {
      b = x2;
      x2 = x1;
      c2 = c1;
      x1 = b - g * (b - a);
      c1 = cost(x1);
    } else {
      a = x1;
      x1 = x2;
      c1 = c2;
      x2 = a + g * (b - a);
      c2 = cost(x2);
    }
  }
  return 0.5 * (a + b);
}

SpanSet::SpanSet(const Curve& c, bool extendStart, bool extendEnd) {
  // An invalid curve leaves spans empty.
  if (!c.isValid()) return;
  // Closed curves have no ends to prolong.
  bool open = !c.isClosed();
  extendStart = extendStart && open;
  extendEnd = extendEnd && open;
  switch (c.kind()) {
    case CurveKind::kLine:
    case CurveKind::kRay:
    case CurveKind::kXline: {
      Span s;
      s.base = c.lineStart();
      double len = c.lineDirection().length();
      // The unit direction makes f the distance from lineStart, so a segment ends at fHi = len.
      s.dir = len > 0.0 ? c.lineDirection() / len : AcGeVector3d::kIdentity;
      s.fLo = c.kind() == CurveKind::kXline || extendStart ? -kInf : 0.0;
      s.fHi = c.kind() == CurveKind::kLine && !extendEnd ? len : kInf;
      spans.push_back(s);
      return;
    }
    case CurveKind::kArc:
    case CurveKind::kCircle: {
      Span s;
      s.kind = Span::kArc;
      s.arc = c.arcData();
      s.param0 = s.arc.startAng();
      s.paramScale = s.arc.sweep();
      // Either prolongation turns the arc into its whole circle, since an arc has no straight
      // continuation.
      s.fullCircle = extendStart || extendEnd;
      spans.push_back(s);
      return;
    }
    case CurveKind::kNurbs: {
      Span s;
      s.kind = Span::kNurbs;
      // The span keeps the address of c.nurbsData(), so it relies on that object staying alive.
      s.nurbs = &c.nurbsData();
      s.fLo = s.nurbs->startParam();
      s.fHi = s.nurbs->endParam();
      spans.push_back(s);
      return;
    }
    case CurveKind::kPolyline: break;
  }
  int n = c.numSides();
  // A polyline without sides becomes a single point: a zero-length line span at its first vertex
  // with fHi = 0.
  if (n == 0) {
    Span s;
    s.base = c.vertices()[0];
    s.fHi = 0.0;
    spans.push_back(s);
    return;
  }
  std::vector<Curve::Side> computed;
  const Curve::Derived* d = c.derived();
  // Sides kept in the derived data are reused; otherwise they are computed into a local vector.
  if (d == nullptr) c.getSides(computed);
  polylineSpans(d != nullptr ? d->sides : computed, extendStart, extendEnd, spans);
}

void polylineSpans(const std::vector<Curve::Side>& sides, bool extendStart, bool extendEnd, std::vector<Span>& spans) {
  const int n = static_cast<int>(sides.size());
  spans.reserve(spans.size() + sides.size());
  for (int i = 0; i < n; ++i) {
    const Curve::Side& side = sides[i];
    Span s;
    // paramScale stays 1, so side i covers curve parameters i to i + 1; the unnormalised side
    // vector puts its end at f = 1.
    s.param0 = i;
    if (side.isArc) {
      s.kind = Span::kArc;
      s.arc = side.arc;
      // Only the first and last sides are prolonged; a single side can be prolonged at both ends.
      s.fullCircle = (i == 0 && extendStart) || (i == n - 1 && extendEnd);
    } else {
      s.base = side.start;
      s.dir = side.end - side.start;
      if (i == 0 && extendStart) s.fLo = -kInf;
      if (i == n - 1 && extendEnd) s.fHi = kInf;
    }
    spans.push_back(s);
  }
}

const std::vector<Span>& unextendedSpans(const Curve& c, std::vector<Span>& local) {
  // The returned reference may point into `local`, so the caller's vector must outlive its use.
  if (const Curve::Derived* d = c.derived(); d != nullptr && !d->spans.empty()) return d->spans;
  local = SpanSet(c, /*extendStart=*/false, /*extendEnd=*/false).spans;
  return local;
}

}  // namespace zr::ge
