// Chains of straight and circular pieces: evaluation, distances, nearest points, areas,
// extents and intersections.
#include "db/zrpath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "db/dbinternal.h"

namespace {
// Full turn, used to measure the other way round a circle when an angle falls past an arc's end.
constexpr double kTwoPi = 2.0 * M_PI;
// The t bound of an open end in tRange: large enough that any candidate t lies inside it while
// comparisons stay plain arithmetic.
constexpr double kHuge = 1e300;

double dot(const AcGeVector3d& a, const AcGeVector3d& b) { return a.dotProduct(b); }
}  // namespace

ZrPathSeg ZrPathSeg::line(const AcGePoint3d& a, const AcGePoint3d& b, double p0, double p1) {
  ZrPathSeg s;
  s.start = a;
  s.end = b;
  s.p0 = p0;
  s.p1 = p1;
  return s;
}

// The axes come from the normal first and the angles are set before pointAt runs, so start and end
// are exactly the arc's points at t 0 and 1.
ZrPathSeg ZrPathSeg::arcOf(const AcGePoint3d& center, double radius, const AcGeVector3d& normal, double startAngle,
                           double sweep, double p0, double p1) {
  ZrPathSeg s;
  s.arc = true;
  s.center = center;
  s.radius = radius;
  zr::db::ecsAxes(normal, s.xAxis, s.yAxis);
  s.startAngle = startAngle;
  s.sweep = sweep;
  s.p0 = p0;
  s.p1 = p1;
  s.start = s.pointAt(0.0);
  s.end = s.pointAt(1.0);
  return s;
}

// An arc's length is its unsigned sweep times its radius, e.g. sweep -pi/2 with radius 2 gives pi.
double ZrPathSeg::length() const { return arc ? std::fabs(sweep) * radius : start.distanceTo(end); }

// The angle is linear in t, so points on an arc are spaced uniformly by t like those on a line.
AcGePoint3d ZrPathSeg::pointAt(double t) const {
  if (!arc) return start + (end - start) * t;
  const double a = startAngle + sweep * t;
  return center + xAxis * (radius * std::cos(a)) + yAxis * (radius * std::sin(a));
}

// Derivative with respect to t: constant for a line; for an arc the tangent of the unit angle
// scaled by the sweep.
AcGeVector3d ZrPathSeg::derivAt(double t) const {
  if (!arc) return end - start;
  const double a = startAngle + sweep * t;
  return (xAxis * (-radius * std::sin(a)) + yAxis * (radius * std::cos(a))) * sweep;
}

// Points to the centre with length radius times sweep squared; zero for a line.
AcGeVector3d ZrPathSeg::deriv2At(double t) const {
  if (!arc) return AcGeVector3d(0, 0, 0);
  const double a = startAngle + sweep * t;
  return (xAxis * (-radius * std::cos(a)) + yAxis * (-radius * std::sin(a))) * (sweep * sweep);
}

// A line projects p onto its direction, divided by the squared length; a piece of zero length
// gives 0.
double ZrPathSeg::closestT(const AcGePoint3d& p, bool extend) const {
  if (!arc) {
    const AcGeVector3d d = end - start;
    const double l2 = d.lengthSqrd();
    if (l2 <= 0.0) return 0.0;
    double t = dot(p - start, d) / l2;
    return extend ? t : std::clamp(t, 0.0, 1.0);
  }
  // A zero sweep has no span to divide by.
  if (sweep == 0.0) return 0.0;
  const AcGeVector3d v = p - center;
  double a = std::atan2(dot(v, yAxis), dot(v, xAxis));
  // Angle from the start in the direction of the sweep, in [0, 2 pi).
  double rel = zr::db::normalizeAngle(sweep > 0 ? a - startAngle : startAngle - a);
  const double span = std::fabs(sweep);
  // Within the sweep, e.g. sweep pi/2 and p at pi/4 from the start gives rel pi/4 and t 0.5; the
  // min keeps the 1e-12 slack from pushing t past 1.
  if (rel <= span + 1e-12) return std::min(rel / span, 1.0);
  if (extend) {
    // Beyond the end or before the start, whichever is nearer along the circle.
    const double past = rel - span, before = kTwoPi - rel;
    // E.g. span pi/2 and rel 3pi/2: past is pi, before is pi/2, so t is -1, a quarter turn before
    // the start.
    return past <= before ? 1.0 + past / span : -before / span;
  }
  // Nearer end point.
  return p.distanceTo(pointAt(0.0)) <= p.distanceTo(pointAt(1.0)) ? 0.0 : 1.0;
}

// ---- ZrPath --------------------------------------------------------------------------------

double ZrPath::length() const {
  double l = 0.0;
  for (const ZrPathSeg& s : segs) l += s.length();
  return l;
}

// Finds the piece by its parameter range, with a tolerance relative to the range's magnitude so
// large parameters are not rejected by rounding.
bool ZrPath::locate(double param, size_t& seg, double& t) const {
  if (segs.empty() || !std::isfinite(param)) return false;
  const double lo = startParam(), hi = endParam();
  const double tol = 1e-9 * std::max({1.0, std::fabs(lo), std::fabs(hi)});
  if (unboundedStart || unboundedEnd) {
    // One unbounded straight piece whose parameter is the distance from its start.
    if ((!unboundedStart && param < lo - tol) || (!unboundedEnd && param > hi + tol)) return false;
    seg = 0;
    // An unbounded chain has one piece, and t is set to the parameter itself.
    t = param;
    return true;
  }
  if (param < lo - tol || param > hi + tol) return false;
  // Values within the tolerance outside the range are pulled onto the nearest end.
  param = std::clamp(param, lo, hi);
  for (size_t i = 0; i < segs.size(); ++i) {
    const ZrPathSeg& s = segs[i];
    // The first piece whose p1 reaches the parameter; the last piece takes whatever rounding
    // leaves. A piece with equal p0 and p1 gives t 0.
    if (param <= s.p1 || i + 1 == segs.size()) {
      seg = i;
      t = s.p1 != s.p0 ? (param - s.p0) / (s.p1 - s.p0) : 0.0;
      return true;
    }
  }
  return false;
}

bool ZrPath::pointAtParam(double param, AcGePoint3d& p) const {
  size_t i;
  double t;
  if (!locate(param, i, t)) return false;
  p = segs[i].pointAt(t);
  return true;
}

bool ZrPath::firstDeriv(double param, AcGeVector3d& d) const {
  size_t i;
  double t;
  if (!locate(param, i, t)) return false;
  const ZrPathSeg& s = segs[i];
  // Dividing by the piece's parameter span turns d/dt into d/dparam, e.g. a line of length 3
  // spanning parameters 2 to 4 has derivative length 1.5.
  const double dp = (unboundedStart || unboundedEnd) ? 1.0 : s.p1 - s.p0;
  d = dp != 0.0 ? s.derivAt(t) / dp : AcGeVector3d(0, 0, 0);
  return true;
}

bool ZrPath::secondDeriv(double param, AcGeVector3d& d) const {
  size_t i;
  double t;
  if (!locate(param, i, t)) return false;
  const ZrPathSeg& s = segs[i];
  const double dp = (unboundedStart || unboundedEnd) ? 1.0 : s.p1 - s.p0;
  // The chain rule squares the span for the second derivative.
  d = dp != 0.0 ? s.deriv2At(t) / (dp * dp) : AcGeVector3d(0, 0, 0);
  return true;
}

bool ZrPath::distAtParam(double param, double& dist) const {
  size_t i;
  double t;
  if (!locate(param, i, t)) return false;
  if (unboundedStart || unboundedEnd) {
    // The parameter is the distance from the base, so a point before the base of a construction
    // line still gets a positive distance.
    dist = std::fabs(param);
    return true;
  }
  dist = 0.0;
  // Lengths of the earlier pieces plus the fraction t of this one, exact because t is uniform
  // along each piece.
  for (size_t k = 0; k < i; ++k) dist += segs[k].length();
  dist += t * segs[i].length();
  return true;
}

bool ZrPath::paramAtDist(double dist, double& param) const {
  if (segs.empty() || !std::isfinite(dist)) return false;
  if (unboundedStart || unboundedEnd) {
    if (dist < 0 && !unboundedStart) return false;
    param = dist;
    return true;
  }
  const double total = length();
  const double tol = 1e-9 * std::max(1.0, total);
  if (dist < -tol || dist > total + tol) return false;
  double acc = 0.0;
  for (const ZrPathSeg& s : segs) {
    const double l = s.length();
    // E.g. pieces of lengths 3 and 1 with parameters 0 to 1 and 1 to 2: distance 3.5 stops at the
    // second piece with acc 3, t 0.5, parameter 1.5.
    if (dist <= acc + l || &s == &segs.back()) {
      const double t = l > 0.0 ? std::clamp((dist - acc) / l, 0.0, 1.0) : 0.0;
      param = s.p0 + t * (s.p1 - s.p0);
      return true;
    }
    acc += l;
  }
  return false;
}

// Tries each piece and keeps the strictly nearer point, so on a tie the earlier piece wins; with
// no pieces the outputs are left as they were.
void ZrPath::closest(const AcGePoint3d& p, bool extend, AcGePoint3d& onCurve, double& param) const {
  double best = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < segs.size(); ++i) {
    const ZrPathSeg& s = segs[i];
    const bool unbounded = unboundedStart || unboundedEnd;
    // Only the first and last pieces of an open chain extend, and only when asked; an unbounded
    // piece always extends.
    bool ext = unbounded || (extend && !closed && (i == 0 || i + 1 == segs.size()));
    double t = s.closestT(p, ext);
    // A single piece is both first and last, so neither of its ends is clamped back.
    if (!unbounded && ext) {
      // Only the free end of the first / last piece goes on.
      if (i != 0 && t < 0) t = 0;
      if (i + 1 != segs.size() && t > 1) t = 1;
    }
    // A ray does not go on before its base.
    if (unboundedStart && !unboundedEnd) t = std::max(t, 0.0);
    const AcGePoint3d q = s.pointAt(t);
    const double d = q.distanceTo(p);
    if (d < best) {
      best = d;
      onCurve = q;
      // For an unbounded piece the parameter is a distance, so t is scaled by the piece's length.
      param = unbounded ? t * (s.end - s.start).length() : s.p0 + t * (s.p1 - s.p0);
    }
  }
}

// flat drops each point's component along n. Lines stay lines, arcs whose plane normal is parallel
// to n keep radius and angles with moved points, and other arcs become chords; every result keeps
// its piece's parameter range, so a parameter on the flat path names the same place on this one.
ZrPath ZrPath::projected(const AcGeVector3d& dir) const {
  const AcGeVector3d n = zr::db::safeNormal(dir);
  auto flat = [&](const AcGePoint3d& q) { return q - n * dot(q.asVector(), n); };
  ZrPath out;
  out.closed = closed;
  out.unboundedStart = unboundedStart;
  out.unboundedEnd = unboundedEnd;
  out.normal = n;
  for (const ZrPathSeg& s : segs) {
    const AcGeVector3d sn = s.xAxis.crossProduct(s.yAxis);
    if (!s.arc) {
      out.segs.push_back(ZrPathSeg::line(flat(s.start), flat(s.end), s.p0, s.p1));
    } else if (sn.isParallelTo(n)) {
      ZrPathSeg a = s;
      a.center = flat(s.center);
      a.start = flat(s.start);
      a.end = flat(s.end);
      out.segs.push_back(a);
    } else {
      // Seen askew an arc is an ellipse: followed by short chords.
      const int n = 64;
      for (int k = 0; k < n; ++k) {
        const double t0 = double(k) / n, t1 = double(k + 1) / n;
        out.segs.push_back(ZrPathSeg::line(flat(s.pointAt(t0)), flat(s.pointAt(t1)), s.p0 + t0 * (s.p1 - s.p0),
                                           s.p0 + t1 * (s.p1 - s.p0)));
      }
    }
  }
  return out;
}

void ZrPath::closestAlong(const AcGePoint3d& p, const AcGeVector3d& dir, bool extend, AcGePoint3d& onCurve,
                          double& param) const {
  // Parameters are shared with the flattened chain, so the one found there is looked up again on
  // this chain.
  const ZrPath flat = projected(dir);
  const AcGeVector3d n = zr::db::safeNormal(dir);
  AcGePoint3d q;
  flat.closest(p - n * dot(p.asVector(), n), extend, q, param);
  // Fails only when an extension took the parameter outside the chain's range.
  if (!pointAtParam(param, onCurve)) {
    // An extended end: the point on the original piece, carried on.
    size_t i = param < startParam() ? 0 : segs.size() - 1;
    const ZrPathSeg& s = segs[i];
    // The t of the parameter on the first or last piece, past 0 or 1.
    const double t = (unboundedStart || unboundedEnd) ? param / std::max((s.end - s.start).length(), 1e-300)
                                                      : (param - s.p0) / (s.p1 - s.p0);
    onCurve = s.pointAt(t);
  }
}

// Twice the area as a shoelace sum over the chords in the normal's plane, plus each arc's circular
// segment, plus the edge closing the last end to the first start; unbounded or empty chains give
// 0.
double ZrPath::area() const {
  if (segs.empty() || unboundedStart || unboundedEnd) return 0.0;
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(normal, ax, ay);
  auto u = [&](const AcGePoint3d& q) { return dot(q.asVector(), ax); };
  auto v = [&](const AcGePoint3d& q) { return dot(q.asVector(), ay); };
  double twice = 0.0;
  for (const ZrPathSeg& s : segs) {
    twice += u(s.start) * v(s.end) - u(s.end) * v(s.start);
    if (s.arc) {
      // The circular segment between the chord and the arc, signed by the sweep seen from `normal`.
      const double orient = dot(s.xAxis.crossProduct(s.yAxis), zr::db::safeNormal(normal)) >= 0 ? 1.0 : -1.0;
      const double th = s.sweep;
      // Twice a segment's area is r^2 (theta - sin theta); for sweep pi, radius 1 that is pi, half
      // a unit disc. The term has the sign of the sweep, flipped when the arc's plane faces away
      // from normal.
      twice += orient * s.radius * s.radius * (th - std::sin(th));
    }
  }
  const ZrPathSeg& first = segs.front();
  const ZrPathSeg& last = segs.back();
  // The closing edge adds nothing when the chain already ends at its start.
  twice += u(last.end) * v(first.start) - u(first.start) * v(last.end);
  return std::fabs(twice) / 2.0;
}

// The end points, plus each arc's extreme points; with no pieces the extents stay as constructed.
AcGeExtents3d ZrPath::extents() const {
  AcGeExtents3d e;
  for (const ZrPathSeg& s : segs) {
    e.addPoint(s.start);
    e.addPoint(s.end);
    if (!s.arc) continue;
    // The arc's extreme points along each world axis, where they fall within the sweep.
    for (int axis = 0; axis < 3; ++axis) {
      const double cx = s.xAxis[axis], cy = s.yAxis[axis];
      if (std::fabs(cx) < 1e-15 && std::fabs(cy) < 1e-15) continue;
      // Along a world axis the arc's coordinate varies as cx cos a + cy sin a, extreme at this
      // angle and the opposite one; an axis both plane axes are normal to is constant and skipped.
      const double a0 = std::atan2(cy, cx);
      for (double a : {a0, a0 + M_PI}) {
        const double rel = zr::db::normalizeAngle(s.sweep > 0 ? a - s.startAngle : s.startAngle - a);
        if (rel <= std::fabs(s.sweep)) e.addPoint(s.pointAt(rel / std::fabs(s.sweep)));
      }
    }
  }
  return e;
}

// ---- Intersections -------------------------------------------------------------------------

namespace {

// Coordinates in the plane normal to n, through the origin.
struct Frame {
  AcGeVector3d u, v, n;
  double x(const AcGePoint3d& p) const { return dot(p.asVector(), u); }
  double y(const AcGePoint3d& p) const { return dot(p.asVector(), v); }
};

// The t range a piece may take: [0, 1], opened at the ends the chain extends.
void tRange(const ZrPath& path, size_t i, bool extend, double& lo, double& hi) {
  lo = 0.0;
  hi = 1.0;
  const bool first = i == 0, last = i + 1 == path.segs.size();
  // A closed chain never extends by the flag; the unbounded flags open their ends regardless.
  if (path.unboundedStart || (extend && first && !path.closed)) lo = -kHuge;
  if (path.unboundedEnd || (extend && last && !path.closed)) hi = kHuge;
}

// A circle piece's t of a point of its circle, within [lo, hi] if possible (a full circle when
// extended both ways).
bool arcTOf(const ZrPathSeg& s, const AcGePoint3d& p, double lo, double hi, double& t) {
  const AcGeVector3d w = p - s.center;
  const double a = std::atan2(dot(w, s.yAxis), dot(w, s.xAxis));
  const double span = std::fabs(s.sweep);
  // A zero sweep has no t for any point.
  if (span == 0.0) return false;
  double rel = zr::db::normalizeAngle(s.sweep > 0 ? a - s.startAngle : s.startAngle - a);
  const double eps = 1e-9;
  t = rel / span;
  // A point on the arc itself counts only within [lo, hi].
  if (t <= 1.0 + eps) return t >= lo - eps && t <= hi + eps;
  // Past the end: as an extension beyond 1, or before 0 going the other way.
  if (hi > 1.0) return true;
  t = -(kTwoPi - rel) / span;
  return lo < 0.0 && t >= lo;
}

// A linear scan: the first point kept within tol stands for the others.
void addUnique(AcGePoint3dArray& points, const AcGePoint3d& p, double tol) {
  for (const AcGePoint3d& q : points) {
    if (q.distanceTo(p) <= tol) return;
  }
  points.append(p);
}

}  // namespace

void zrIntersect(const ZrPath& a0, const ZrPath& b0, bool extendA, bool extendB, bool project,
                 const AcGeVector3d& viewDir, double tol, AcGePoint3dArray& points) {
  // The frame's normal is the view direction when projecting, else a's own normal.
  Frame f;
  f.n = zr::db::safeNormal(project ? viewDir : a0.normal);
  zr::db::ecsAxes(f.n, f.u, f.v);
  // Arcs seen askew become chords.
  const ZrPath a = a0.projected(f.n), b = b0.projected(f.n);
  auto isCircle = [&](const ZrPathSeg& s) { return s.arc; };
  const double eps = 1e-9;
  for (size_t i = 0; i < a.segs.size(); ++i) {
    const ZrPathSeg& sa = a.segs[i];
    double aLo, aHi;
    tRange(a, i, extendA, aLo, aHi);
    for (size_t j = 0; j < b.segs.size(); ++j) {
      const ZrPathSeg& sb = b.segs[j];
      double bLo, bHi;
      tRange(b, j, extendB, bLo, bHi);
      // Candidate points in the frame's plane, as (t on a's piece).
      std::vector<double> tas;
      // Two lines: solved by Cramer's rule for t on each; the parallel test is relative to the
      // squared direction size.
      if (!isCircle(sa) && !isCircle(sb)) {
        const double ax = f.x(sa.start), ay = f.y(sa.start), dax = f.x(sa.end) - ax, day = f.y(sa.end) - ay;
        const double bx = f.x(sb.start), by = f.y(sb.start), dbx = f.x(sb.end) - bx, dby = f.y(sb.end) - by;
        const double den = dax * dby - day * dbx;
        const double scale = std::max({std::fabs(dax), std::fabs(day), std::fabs(dbx), std::fabs(dby), 1e-300});
        if (std::fabs(den) <= 1e-12 * scale * scale) continue;  // parallel (overlaps give no point)
        const double ta = ((bx - ax) * dby - (by - ay) * dbx) / den;
        const double tb = ((bx - ax) * day - (by - ay) * dax) / den;
        if (ta < aLo - eps || ta > aHi + eps || tb < bLo - eps || tb > bHi + eps) continue;
        tas.push_back(ta);
      } else if (isCircle(sa) != isCircle(sb)) {
        // A line and a circle: the line put into the circle's equation gives A t^2 + B t + C = 0
        // in the line's t.
        const ZrPathSeg& ln = isCircle(sa) ? sb : sa;
        const ZrPathSeg& cr = isCircle(sa) ? sa : sb;
        const double lLo = isCircle(sa) ? bLo : aLo, lHi = isCircle(sa) ? bHi : aHi;
        const double cLo = isCircle(sa) ? aLo : bLo, cHi = isCircle(sa) ? aHi : bHi;
        const double px = f.x(ln.start) - f.x(cr.center), py = f.y(ln.start) - f.y(cr.center);
        const double dx = f.x(ln.end) - f.x(ln.start), dy = f.y(ln.end) - f.y(ln.start);
        const double A = dx * dx + dy * dy, B = 2 * (px * dx + py * dy), C = px * px + py * py - cr.radius * cr.radius;
        if (A <= 0.0) continue;
        double disc = B * B - 4 * A * C;
        // Tiny negative discriminants from rounding are taken as tangency.
        if (disc < 0 && disc > -1e-12 * B * B) disc = 0;
        if (disc < 0) continue;
        const double sq = std::sqrt(disc);
        for (double tl : {(-B - sq) / (2 * A), (-B + sq) / (2 * A)}) {
          if (tl < lLo - eps || tl > lHi + eps) continue;
          const AcGePoint3d onLine = ln.pointAt(tl);
          // The point moved to the circle's plane: its frame coordinates with the centre's height
          // along n.
          const AcGePoint3d onCircle = cr.center + f.u * (f.x(onLine) - f.x(cr.center)) + f.v * (f.y(onLine) - f.y(cr.center));
          double tc;
          if (!arcTOf(cr, onCircle, cLo, cHi, tc)) continue;
          tas.push_back(isCircle(sa) ? tc : tl);
          // A tangent gives one root twice; it is kept once.
          if (disc == 0) break;
        }
      } else {
        const double x1 = f.x(sa.center), y1 = f.y(sa.center), x2 = f.x(sb.center), y2 = f.y(sb.center);
        const double dx = x2 - x1, dy = y2 - y1, d = std::hypot(dx, dy);
        const double r1 = sa.radius, r2 = sb.radius;
        // Two circles: concentric, too far apart, or one inside the other within tol gives no
        // point.
        if (d <= 1e-12 || d > r1 + r2 + tol || d < std::fabs(r1 - r2) - tol) continue;
        // along is the distance from the first centre to the common chord, h half its length:
        // radii 5 and 5 at distance 8 give along 4, h 3.
        const double along = (d * d + r1 * r1 - r2 * r2) / (2 * d);
        const double h2 = r1 * r1 - along * along;
        const double h = h2 > 0 ? std::sqrt(h2) : 0.0;
        const double mx = x1 + along * dx / d, my = y1 + along * dy / d;
        for (int sgn : {-1, 1}) {
          const double qx = mx + sgn * h * (-dy / d), qy = my + sgn * h * (dx / d);
          const AcGePoint3d qa = sa.center + f.u * (qx - x1) + f.v * (qy - y1);
          const AcGePoint3d qb = sb.center + f.u * (qx - x2) + f.v * (qy - y2);
          double ta, tb;
          if (!arcTOf(sa, qa, aLo, aHi, ta) || !arcTOf(sb, qb, bLo, bHi, tb)) continue;
          tas.push_back(ta);
          if (h == 0) break;
        }
      }
      for (double ta : tas) {
        // Back on the original chain a: same parameter.
        const double param = (a.unboundedStart || a.unboundedEnd) ? ta : sa.p0 + ta * (sa.p1 - sa.p0);
        AcGePoint3d onA;
        size_t k;
        double tk;
        if (a0.locate(param, k, tk)) {
          onA = a0.segs[k].pointAt(tk);
        } else {
          // Outside a0's range the point comes from the piece at the same index of a0 (or its
          // last), evaluated at ta.
          const ZrPathSeg& s0 = a0.segs[i < a0.segs.size() ? i : a0.segs.size() - 1];
          onA = s0.pointAt(ta);
        }
        if (!project) {
          // In space the other chain must pass there too.
          AcGePoint3d onB;
          double pb;
          // Without projection the flattening was along a's normal, so b0 is checked in space at
          // the point.
          b0.closest(onA, extendB, onB, pb);
          if (onB.distanceTo(onA) > tol) continue;
        }
        addUnique(points, onA, tol);
      }
    }
  }
}
