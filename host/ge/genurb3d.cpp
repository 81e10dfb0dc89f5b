// NURBS curves: evaluation by basis functions and their derivatives (the classic span search
// and triangular basis tables), sampling, length by quadrature, knot insertion, degree
// elevation by resampling-free Bezier steps, and joining.
#include "ge/genurb3d.h"

#include "ge/gelinear3d.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Largest degree that validate accepts. basisDerivs keeps degree+1 basis values in arrays of 16,
// so degree 15 is the most those arrays can hold.
constexpr int kMaxDegree = 15;

// Homogeneous control point: (w x, w y, w z, w).
struct H {
  // The coordinates are premultiplied by w. A linear blend of H values, followed by division by w,
  // therefore gives the rational blend of the points.
  double x, y, z, w;
};

H toH(const AcGePoint3d& p, double w) { return {p.x * w, p.y * w, p.z * w, w}; }

// 5-point Gauss-Legendre on [a, b].
double gauss5(const AcGeNurbCurve3d& c, double a, double b) {
  // The nodes and weights are for [-1, 1]. Each node maps to m + h*x, and the sum is scaled by h,
  // the Jacobian of that map. The rule is exact when the speed is a polynomial of degree 9 or
  // less.
  static const double xs[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
  static const double ws[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                               0.2369268850561891};
  double h = 0.5 * (b - a), m = 0.5 * (a + b), s = 0.0;
  AcGeVector3dArray d;
  for (int i = 0; i < 5; ++i) {
    // With one derivative requested, d[0] is C'(t), so its length is the speed being integrated.
    c.evalPoint(m + h * xs[i], 1, d);
    s += ws[i] * d[0].length();
  }
  return s * h;
}

// Compares the two half estimates with the caller's estimate for the whole interval and splits
// further where they disagree. Each half gets half the tolerance, so the total allowance for the
// interval stays at eps.
double adaptiveLength(const AcGeNurbCurve3d& c, double a, double b, double whole, double eps, int depth) {
  double m = 0.5 * (a + b);
  double left = gauss5(c, a, m), right = gauss5(c, m, b);
  // The depth bound stops the halving where rounding noise in the speed (survey coordinates)
  // would keep the two estimates from ever agreeing: at most 2^14 pieces per knot span.
  if (depth >= 14 || std::fabs(left + right - whole) <= eps) return left + right;
  return adaptiveLength(c, a, m, left, eps * 0.5, depth + 1) + adaptiveLength(c, m, b, right, eps * 0.5, depth + 1);
}

}  // namespace

// Passes an empty weight array, which validate accepts as "no weights".
AcGeNurbCurve3d::AcGeNurbCurve3d(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& controlPoints,
                                 bool isPeriodic) {
  set(degree, knots, controlPoints, AcGeDoubleArray(), isPeriodic);
}

AcGeNurbCurve3d::AcGeNurbCurve3d(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& controlPoints,
                                 const AcGeDoubleArray& weights, bool isPeriodic) {
  set(degree, knots, controlPoints, weights, isPeriodic);
}

// The fields are stored even when validate rejects them; callers learn the outcome only through
// valid_.
AcGeNurbCurve3d& AcGeNurbCurve3d::set(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& controlPoints,
                                      const AcGeDoubleArray& weights, bool isPeriodic) {
  degree_ = degree;
  knots_ = knots;
  ctrl_ = controlPoints;
  weights_ = weights;
  periodic_ = isPeriodic;
  validate();
  return *this;
}

// Example: degree 3 with 4 control points needs 8 knots, and the curve runs from knots[3] to
// knots[4], which must differ. The negated comparisons also reject NaN knots and NaN weights.
void AcGeNurbCurve3d::validate() {
  valid_ = false;
  int n = ctrl_.length();
  if (degree_ < 1 || degree_ > kMaxDegree || n <= degree_ || knots_.length() != n + degree_ + 1) return;
  if (!weights_.isEmpty() && weights_.length() != n) return;
  for (int i = 1; i < knots_.length(); ++i)
    if (!(knots_[i] >= knots_[i - 1])) return;
  for (double w : weights_)
    if (!(w > 0.0)) return;
  if (!(knots_[n] > knots_[degree_])) return;
  valid_ = true;
}

// Weights that are all equal within 1e-12 cancel in the quotient, so such a curve counts as
// non-rational. An empty weight array also gives false.
bool AcGeNurbCurve3d::isRational() const {
  for (double w : weights_)
    if (std::fabs(w - weights_[0]) > 1e-12) return true;
  return false;
}

bool AcGeNurbCurve3d::isClosed(const AcGeTol& tol) const {
  return valid_ && startPoint().isEqualTo(endPoint(), tol);
}

void AcGeNurbCurve3d::getDefinitionData(int& degree, bool& rational, bool& periodic, AcGeKnotVector& knots,
                                        AcGePoint3dArray& controlPoints, AcGeDoubleArray& weights) const {
  degree = degree_;
  rational = isRational();
  periodic = periodic_;
  knots = knots_;
  controlPoints = ctrl_;
  weights = weights_;
}

double AcGeNurbCurve3d::startParam() const { return valid_ ? knots_[degree_] : 0.0; }
double AcGeNurbCurve3d::endParam() const { return valid_ ? knots_[ctrl_.length()] : 0.0; }

// Returns the index s of the span holding t, with knots[s] < knots[s+1]; basisDerivs and
// insertKnot treat it as the last of the p+1 control points acting there. Example: degree 2, knots
// {0,0,0,1,2,2,2}, t = 1.5 starts with lo=2, hi=4; mid=3 has knots[3]=1 <= t, so lo=3 and the span
// is 3.
int AcGeNurbCurve3d::findSpan(double t) const {
  int n = ctrl_.length() - 1;
  // At or past the end, scanning back skips zero-length trailing spans, so the span returned has
  // positive width.
  if (t >= knots_[n + 1]) {
    // The last non-empty span.
    int s = n;
    while (s > degree_ && !(knots_[s] < knots_[s + 1])) --s;
    return s;
  }
  // At or before the start, scanning forward skips zero-length leading spans in the same way.
  if (t <= knots_[degree_]) {
    int s = degree_;
    while (s < n && !(knots_[s] < knots_[s + 1])) ++s;
    return s;
  }
  // The loop keeps knots[lo] <= t < knots[hi] until hi = lo + 1.
  int lo = degree_, hi = n + 1;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (t < knots_[mid]) hi = mid;
    else lo = mid;
  }
  return lo;
}

// Values and derivatives (up to n <= 2) of the degree+1 basis functions non-zero on `span`.
void AcGeNurbCurve3d::basisDerivs(int span, double t, int n, double ders[3][16]) const {
  const int p = degree_;
  double ndu[16][16];
  double left[16], right[16];
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = t - knots_[span + 1 - j];
    right[j] = knots_[span + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      // A zero difference comes from repeated knots, and the term is taken as zero instead of
      // dividing by zero.
      double temp = ndu[j][r] == 0.0 ? 0.0 : ndu[r][j - 1] / ndu[j][r];
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  // Row 0 receives the basis values; for valid knots they sum to 1 on the span.
  for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
  double a[2][16];
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    // a[s1] holds the coefficients of order k-1 and a[s2] those of order k; the swap at the end of
    // each pass exchanges their roles.
    for (int k = 1; k <= n; ++k) {
      double d = 0.0;
      int rk = r - k, pk = p - k;
      if (r >= k) {
        a[s2][0] = ndu[pk + 1][rk] == 0.0 ? 0.0 : a[s1][0] / ndu[pk + 1][rk];
        d = a[s2][0] * ndu[rk][pk];
      }
      // j1 and j2 limit j to the terms of the derivative formula that fall inside the triangle of
      // basis functions non-zero on the span.
      int j1 = rk >= -1 ? 1 : -rk;
      int j2 = (r - 1 <= pk) ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = ndu[pk + 1][rk + j] == 0.0 ? 0.0 : (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = ndu[pk + 1][r] == 0.0 ? 0.0 : -a[s1][k - 1] / ndu[pk + 1][r];
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  // The factor grows as p, then p(p-1). For p = 3, first derivatives are scaled by 3 and second
  // derivatives by 6.
  double f = p;
  for (int k = 1; k <= n; ++k) {
    for (int j = 0; j <= p; ++j) ders[k][j] *= f;
    f *= (p - k);
  }
}

AcGePoint3d AcGeNurbCurve3d::evalPoint(double t) const {
  AcGeVector3dArray unused;
  return evalPoint(t, 0, unused);
}

// numDeriv is clamped to 0..2, and derivs receives exactly that many vectors. A t outside the
// range is evaluated at the nearest end. An invalid curve returns the origin with derivs empty.
AcGePoint3d AcGeNurbCurve3d::evalPoint(double t, int numDeriv, AcGeVector3dArray& derivs) const {
  derivs.removeAll();
  if (!valid_) return AcGePoint3d::kOrigin;
  numDeriv = std::clamp(numDeriv, 0, 2);
  t = std::clamp(t, startParam(), endParam());
  int span = findSpan(t);
  double ders[3][16] = {};
  basisDerivs(span, t, numDeriv, ders);
  // Derivatives of the homogeneous curve, then the quotient rule.
  // Control points relative to the span's first one: derivatives of survey coordinates
  // (around 1e6) would otherwise lose half their digits in the quotient rule.
  const AcGePoint3d origin = ctrl_[span - degree_];
  // a[k] gathers the k-th derivative of the homogeneous curve A = (wC, w).
  H a[3] = {};
  for (int k = 0; k <= numDeriv; ++k) {
    for (int j = 0; j <= degree_; ++j) {
      int i = span - degree_ + j;
      H c = toH(AcGePoint3d::kOrigin + (ctrl_[i] - origin), weightAt(i));
      a[k].x += ders[k][j] * c.x;
      a[k].y += ders[k][j] * c.y;
      a[k].z += ders[k][j] * c.z;
      a[k].w += ders[k][j] * c.w;
    }
  }
  // C = A/w. The next two lines follow from differentiating A = wC: C' = (A' - w'C)/w and C'' =
  // (A'' - 2w'C' - w''C)/w.
  AcGeVector3d c0 = AcGeVector3d(a[0].x, a[0].y, a[0].z) / a[0].w;
  if (numDeriv >= 1) {
    AcGeVector3d c1 = (AcGeVector3d(a[1].x, a[1].y, a[1].z) - c0 * a[1].w) / a[0].w;
    derivs.append(c1);
    if (numDeriv >= 2) {
      AcGeVector3d c2 = (AcGeVector3d(a[2].x, a[2].y, a[2].z) - c1 * (2.0 * a[1].w) - c0 * a[2].w) / a[0].w;
      derivs.append(c2);
    }
  }
  // Only the point needs the origin added back; the derivatives are differences, so the shift does
  // not change them.
  return origin + c0;
}

// Fills params in increasing order with the matching points. Every chord lies within eps of the
// curve at its probe points. Reversed arguments are swapped, so the order never runs backwards.
void AcGeNurbCurve3d::getSamplePoints(double from, double to, double approxEps, AcGePoint3dArray& points,
                                      AcGeDoubleArray& params) const {
  points.removeAll();
  params.removeAll();
  if (!valid_) return;
  from = std::clamp(from, startParam(), endParam());
  to = std::clamp(to, startParam(), endParam());
  if (to < from) std::swap(from, to);
  AcGeExtents3d box = boundBlock();
  double size = box.isValid() ? box.minPoint().distanceTo(box.maxPoint()) : 1.0;
  // The floor of 1e-9 times the box diagonal (never below 1e-9) lets a zero or tiny approxEps
  // still terminate. Example: a diagonal of 1e6 gives eps of at least 1e-3.
  double eps = std::max(approxEps, 1e-9 * std::max(size, 1.0));
  // Start from the knot spans (each split in a few pieces so a bulge between knots is seen),
  // then bisect every interval whose chord strays from the curve by more than eps, probing
  // at its quarter, half and three-quarter points.
  std::vector<double> ts;
  ts.push_back(from);
  // Takes only knots strictly inside (from, to) and larger than the last one taken, so repeated
  // knots add no empty span.
  for (int i = degree_ + 1; i < ctrl_.length(); ++i)
    if (knots_[i] > from && knots_[i] < to && knots_[i] > ts.back()) ts.push_back(knots_[i]);
  ts.push_back(to);
  std::vector<double> seeds;
  for (size_t i = 0; i + 1 < ts.size(); ++i)
    for (int k = 0; k < 4; ++k) seeds.push_back(ts[i] + (ts[i + 1] - ts[i]) * k / 4.0);
  seeds.push_back(to);

  struct Interval { double a, b; int depth; };
  std::vector<Interval> stack;
  params.append(from);
  points.append(evalPoint(from));
  // Intervals are pushed last to first, so the first one is popped first. Because left halves are
  // pushed last at each split, intervals are accepted in increasing order, and each accepted b
  // extends params in order.
  for (size_t i = seeds.size() - 1; i > 0; --i) stack.push_back({seeds[i - 1], seeds[i], 0});
  while (!stack.empty()) {
    Interval iv = stack.back();
    stack.pop_back();
    // Zero-length intervals arise when from equals to; they are dropped, leaving only the start
    // point.
    if (iv.b <= iv.a) continue;
    AcGePoint3d pa = evalPoint(iv.a), pb = evalPoint(iv.b);
    AcGeLineSeg3d chord(pa, pb);
    bool fine = true;
    // Bounded depth and count: a tolerance below the rounding noise must not run away.
    if (iv.depth < 30 && params.length() < 1000000) {
      for (double f : {0.25, 0.5, 0.75}) {
        if (chord.distanceTo(evalPoint(iv.a + (iv.b - iv.a) * f)) > eps) {
          fine = false;
          break;
        }
      }
    }
    if (fine) {
      // Only b is appended; a was appended earlier, either as the previous interval's b or as the
      // initial from.
      params.append(iv.b);
      points.append(pb);
      continue;
    }
    double m = 0.5 * (iv.a + iv.b);
    stack.push_back({m, iv.b, iv.depth + 1});
    stack.push_back({iv.a, m, iv.depth + 1});
  }
}

// Reversed arguments give a negative length. Both ends are clamped to the range after the swap.
double AcGeNurbCurve3d::length(double from, double to) const {
  if (!valid_) return 0.0;
  double sign = 1.0;
  if (to < from) {
    std::swap(from, to);
    sign = -1.0;
  }
  from = std::clamp(from, startParam(), endParam());
  to = std::clamp(to, startParam(), endParam());
  // Integrate span by span: the speed is smooth inside a span only.
  double total = 0.0;
  double a = from;
  // Each b is a span end capped at to. Spans ending at or before a (those before from, and
  // zero-length ones) are skipped, and the loop stops once to is reached.
  for (int i = degree_ + 1; i <= ctrl_.length(); ++i) {
    double b = std::min(knots_[i], to);
    if (b > a) {
      double whole = gauss5(*this, a, b);
      // The tolerance is 1e-11 relative to the span's estimate, or an absolute 1e-11 for spans
      // shorter than 1.
      total += adaptiveLength(*this, a, b, whole, 1e-11 * std::max(1.0, std::fabs(whole)), 0);
      a = b;
    }
    if (a >= to) break;
  }
  return sign * total;
}

// Finds t where the signed length from from equals dist. A positive dist searches [from, endParam]
// and a negative one [startParam, from]. Signed length rises with t in both cases, so f > 0 means
// t is too far. Each step re-integrates from from.
double AcGeNurbCurve3d::paramAtLength(double from, double dist) const {
  if (!valid_) return 0.0;
  double lo = from, hi = dist >= 0 ? endParam() : startParam();
  if (dist < 0) std::swap(lo, hi);
  // Bisection guarded Newton on L(t) - dist.
  double t = from + (dist >= 0 ? 0.5 : -0.5) * std::fabs(hi - lo);
  double a = std::min(lo, hi), b = std::max(lo, hi);
  t = std::clamp(t, a, b);
  for (int it = 0; it < 100; ++it) {
    double f = length(from, t) - dist;
    if (std::fabs(f) <= 1e-10 * std::max(1.0, std::fabs(dist))) break;
    if (f > 0) b = t;
    else a = t;
    AcGeVector3dArray d;
    evalPoint(t, 1, d);
    double speed = d[0].length();
    // The Newton step uses dL/dt = speed. A zero speed, or a step that leaves (a, b), falls back
    // to bisection.
    double next = speed > 0 ? t - f / speed : 0.5 * (a + b);
    t = (next > a && next < b) ? next : 0.5 * (a + b);
    // Stops once the bracket is narrower than 1e-15 relative to t.
    if (b - a <= 1e-15 * std::max(1.0, std::fabs(t))) break;
  }
  return t;
}

// Sampling at a thousandth of the box diagonal picks the starting parameter. Newton then seeks the
// stationary point of the squared distance, using f = (C - p)·C' and f' = |C'|^2 + (C - p)·C''.
// Each step is clamped to the range.
double AcGeNurbCurve3d::paramOf(const AcGePoint3d& p) const {
  if (!valid_) return 0.0;
  AcGePoint3dArray pts;
  AcGeDoubleArray ts;
  AcGeExtents3d box = boundBlock();
  double size = box.isValid() ? box.minPoint().distanceTo(box.maxPoint()) : 1.0;
  getSamplePoints(startParam(), endParam(), size * 1e-3, pts, ts);
  // Best sample segment, then Newton on (C(t) - p) . C'(t) = 0 from its nearest point.
  double best = 1e300, t = startParam();
  for (int i = 0; i + 1 < pts.length(); ++i) {
    AcGeLineSeg3d s(pts[i], pts[i + 1]);
    double u = std::clamp(s.paramOf(p), 0.0, 1.0);
    double d = s.evalPoint(u).distanceTo(p);
    if (d < best) {
      best = d;
      // Interpolates linearly between the segment's end parameters.
      t = ts[i] + u * (ts[i + 1] - ts[i]);
    }
  }
  for (int it = 0; it < 50; ++it) {
    AcGeVector3dArray d;
    AcGePoint3d c = evalPoint(t, 2, d);
    AcGeVector3d r = c - p;
    double f = r.dotProduct(d[0]);
    double df = d[0].dotProduct(d[0]) + r.dotProduct(d[1]);
    // A non-positive f' would send Newton toward a distance maximum, so the current t is kept.
    if (df <= 0.0) break;
    double next = std::clamp(t - f / df, startParam(), endParam());
    if (std::fabs(next - t) <= 1e-15 * std::max(1.0, std::fabs(t))) {
      t = next;
      break;
    }
    t = next;
  }
  return t;
}

bool AcGeNurbCurve3d::isOn(const AcGePoint3d& p, const AcGeTol& tol) const {
  return valid_ && closestPointTo(p).distanceTo(p) <= tol.equalPoint();
}

// Inserts t once in homogeneous coordinates, adding a control point without changing the curve.
// Points up to index k-p are kept, those after k shift up by one, and those between are blended.
// Example: degree 1, knots {0,0,1,1}, points P0 and P1, t=0.5 gives k=1, q[0]=P0, q[2]=P1, and
// q[1] as the midpoint (a=0.5).
void AcGeNurbCurve3d::insertKnot(double t) {
  if (!valid_ || t < startParam() || t > endParam()) return;
  int p = degree_;
  int k = findSpan(t);
  int n = ctrl_.length();
  std::vector<H> q(static_cast<size_t>(n + 1));
  for (int i = 0; i <= n; ++i) {
    if (i <= k - p) {
      q[i] = toH(ctrl_[i], weightAt(i));
    } else if (i > k) {
      q[i] = toH(ctrl_[i - 1], weightAt(i - 1));
    } else {
      // For i from k-p+1 to k, knots[i] <= knots[k] < knots[k+1] <= knots[i+p], so the denominator
      // is positive.
      double a = (t - knots_[i]) / (knots_[i + p] - knots_[i]);
      H c1 = toH(ctrl_[i], weightAt(i)), c0 = toH(ctrl_[i - 1], weightAt(i - 1));
      q[i] = {a * c1.x + (1 - a) * c0.x, a * c1.y + (1 - a) * c0.y, a * c1.z + (1 - a) * c0.z,
              a * c1.w + (1 - a) * c0.w};
    }
  }
  bool hadWeights = !weights_.isEmpty();
  ctrl_.removeAll();
  weights_.removeAll();
  for (const H& h : q) {
    ctrl_.append({h.x / h.w, h.y / h.w, h.z / h.w});
    weights_.append(h.w);
  }
  // A curve stored without weights stays without them.
  if (!hadWeights) weights_.removeAll();
  // knots[k] <= t, so placing t at index k+1 keeps the knots in order.
  knots_.insertAt(k + 1, t);
  validate();
}

// Copies the part between from and to into piece, clamped at both ends and not periodic. Fails
// unless startParam <= from < to <= endParam.
bool AcGeNurbCurve3d::subCurve(double from, double to, AcGeNurbCurve3d& piece) const {
  if (!valid_ || !(from < to) || from < startParam() || to > endParam()) return false;
  AcGeNurbCurve3d c = *this;
  // Give each end knot multiplicity p (the curve passes through a control point there), then
  // keep the control points between. Knots outside [from, to] are dropped.
  const int p = c.degree_;
  for (double t : {from, to}) {
    int mult = 0;
    // Uses exact equality, so a knot that differs from t only by rounding counts as distinct and t
    // is inserted p more times.
    for (double k : c.knots_)
      if (k == t) ++mult;
    for (int i = mult; i < p; ++i) c.insertKnot(t);
  }
  // lastFrom is the last index equal to from and firstTo the first equal to to. Control points
  // lastFrom-p through firstTo-1 act on [from, to]. Example: degree 2, knots {0,0,0,1,2,2,2},
  // piece [0,1]: one insertion at 1 gives lastFrom=2 and firstTo=3, so points 0..2 with knots
  // {0,0,0,1,1,1}.
  int lastFrom = -1, firstTo = -1;
  for (int i = 0; i < c.knots_.length(); ++i) {
    if (c.knots_[i] == from) lastFrom = i;
    if (c.knots_[i] == to && firstTo < 0) firstTo = i;
  }
  int first = lastFrom - p, last = firstTo - 1;
  if (lastFrom < 0 || firstTo < 0 || first < 0 || last >= c.ctrl_.length() || last - first < p) return false;
  AcGeKnotVector knots;
  for (int i = 0; i <= p; ++i) knots.append(from);
  for (double k : c.knots_)
    if (k > from && k < to) knots.append(k);
  for (int i = 0; i <= p; ++i) knots.append(to);
  AcGePoint3dArray pts;
  AcGeDoubleArray ws;
  for (int i = first; i <= last; ++i) {
    pts.append(c.ctrl_[i]);
    if (!c.weights_.isEmpty()) ws.append(c.weights_[i]);
  }
  if (knots.length() != pts.length() + p + 1) return false;
  piece.set(p, knots, pts, ws, false);
  return piece.isValid();
}

// Fails at kMaxDegree, or when a span cannot be cut out as a single Bezier piece.
bool AcGeNurbCurve3d::elevateDegree() {
  if (!valid_ || degree_ >= kMaxDegree) return false;
  // Elevate span by span: split into Bezier pieces, elevate each, and join back with
  // knots of multiplicity p+1-1 = new degree at the inner breaks (C0 joins; the shape is
  // unchanged, which is what joining needs).
  std::vector<double> breaks;
  breaks.push_back(startParam());
  // The breaks are the distinct knot values inside the range, that is, the ends of the non-empty
  // spans.
  for (int i = degree_ + 1; i < ctrl_.length(); ++i)
    if (knots_[i] > breaks.back() && knots_[i] < endParam()) breaks.push_back(knots_[i]);
  breaks.push_back(endParam());
  int p = degree_, q = degree_ + 1;
  AcGePoint3dArray pts;
  AcGeDoubleArray ws;
  AcGeKnotVector knots;
  for (int j = 0; j <= q; ++j) knots.append(breaks.front());
  for (size_t s = 0; s + 1 < breaks.size(); ++s) {
    AcGeNurbCurve3d bez;
    // Cut with end multiplicity p, a single span has exactly p+1 control points.
    if (!subCurve(breaks[s], breaks[s + 1], bez) || bez.ctrl_.length() != p + 1) return false;
    std::vector<H> in, out(static_cast<size_t>(q + 1));
    for (int i = 0; i <= p; ++i) in.push_back(toH(bez.ctrl_[i], bez.weightAt(i)));
    // Bezier degree elevation: Q_i = i/(p+1) P_{i-1} + (1 - i/(p+1)) P_i.
    for (int i = 0; i <= q; ++i) {
      double a = static_cast<double>(i) / q;
      H prev = i > 0 ? in[i - 1] : H{0, 0, 0, 0};
      H cur = i < q ? in[i] : H{0, 0, 0, 0};
      out[i] = {a * prev.x + (1 - a) * cur.x, a * prev.y + (1 - a) * cur.y, a * prev.z + (1 - a) * cur.z,
                a * prev.w + (1 - a) * cur.w};
    }
    // Each later piece begins at the previous piece's end point, which is already appended.
    for (int i = (s == 0 ? 0 : 1); i <= q; ++i) {
      pts.append({out[i].x / out[i].w, out[i].y / out[i].w, out[i].z / out[i].w});
      ws.append(out[i].w);
    }
    // Count check: S pieces give S*q + 1 points and (q+1) + (S-1)*q + (q+1) knots, which is
    // exactly the number of points plus q + 1.
    int mult = (s + 2 < breaks.size()) ? q : q + 1;
    for (int j = 0; j < mult; ++j) knots.append(breaks[s + 1]);
  }
  // Weights are kept only when the original curve was rational; periodic_ is carried over
  // unchanged.
  bool rational = isRational();
  set(q, knots, pts, rational ? ws : AcGeDoubleArray(), periodic_);
  return valid_;
}

// Appends other to this curve, provided other starts within tol of this curve's end. Both curves
// are clamped and raised to the same degree, other's parameters are shifted to begin where this
// curve ends, and the result is non-periodic.
bool AcGeNurbCurve3d::joinWith(const AcGeNurbCurve3d& other, const AcGeTol& tol) {
  if (!valid_ || !other.valid_) return false;
  if (!endPoint().isEqualTo(other.startPoint(), tol)) return false;
  AcGeNurbCurve3d a, b;
  // Clamp both at their ends so the end control points are the end points.
  if (!subCurve(startParam(), endParam(), a) || !other.subCurve(other.startParam(), other.endParam(), b)) return false;
  while (a.degree_ < b.degree_)
    if (!a.elevateDegree()) return false;
  while (b.degree_ < a.degree_)
    if (!b.elevateDegree()) return false;
  int p = a.degree_;
  // Scale the weights of b so that its first weight matches a's last (the shared point).
  double scale = a.weightAt(a.ctrl_.length() - 1) / b.weightAt(0);
  // Example: if a ends at 2 and b starts at 0, b's knots are shifted by 2.
  double shift = a.endParam() - b.startParam();
  AcGePoint3dArray pts = a.ctrl_;
  AcGeDoubleArray ws;
  for (int i = 0; i < a.ctrl_.length(); ++i) ws.append(a.weightAt(i));
  for (int i = 1; i < b.ctrl_.length(); ++i) {
    pts.append(b.ctrl_[i]);
    ws.append(b.weightAt(i) * scale);
  }
  AcGeKnotVector knots;
  for (int i = 0; i < a.knots_.length() - 1; ++i) knots.append(a.knots_[i]);  // last a knot dropped
  // Count check: a contributes na + p knots and b contributes nb knots for na + nb - 1 points,
  // which is the number of points plus p + 1.
  for (int i = p + 1; i < b.knots_.length(); ++i) knots.append(b.knots_[i] + shift);
  // The join knot keeps multiplicity p: a's end knots give p of them (p+1 minus the dropped
  // one), b's first p+1 are skipped.
  bool rational = a.isRational() || b.isRational() || std::fabs(scale - 1.0) > 1e-12;
  set(p, knots, pts, rational ? ws : AcGeDoubleArray(), false);
  return valid_;
}

// Mirrors the knots as a + b - u in reverse order, so the curve runs backwards and the range [s,
// e] becomes [a + b - e, a + b - s]. Example: knots {0,0,1,3,3} become {0,0,2,3,3}. An empty
// weight array stays empty.
AcGeNurbCurve3d& AcGeNurbCurve3d::reverseParam() {
  if (!valid_) return *this;
  double a = knots_.first(), b = knots_.last();
  ctrl_.reverse();
  weights_.reverse();
  AcGeKnotVector k;
  for (int i = knots_.length() - 1; i >= 0; --i) k.append(a + b - knots_[i]);
  knots_ = k;
  return *this;
}

// Only the control points move and the weights are untouched. For an affine m, this maps the curve
// itself, since NURBS curves are invariant under affine maps.
AcGeNurbCurve3d& AcGeNurbCurve3d::transformBy(const AcGeMatrix3d& m) {
  for (auto& p : ctrl_) p.transformBy(m);
  return *this;
}

// Boxes the control points. With the positive weights that validate demands, the curve lies in
// their convex hull, so this box contains it.
AcGeExtents3d AcGeNurbCurve3d::boundBlock() const {
  AcGeExtents3d e;
  for (const auto& p : ctrl_) e.addPoint(p);
  return e;
}

// ---- AcGeNurbCurve2d ----

namespace {
// Places each 2D point in the plane z = 0.
AcGePoint3dArray lift(const AcGePoint2dArray& pts) {
  AcGePoint3dArray out;
  for (const auto& p : pts) out.append({p.x, p.y, 0.0});
  return out;
}
}  // namespace

// Stores a 3D curve in z = 0; the 2D methods drop z from its results.
AcGeNurbCurve2d::AcGeNurbCurve2d(int degree, const AcGeKnotVector& knots, const AcGePoint2dArray& controlPoints,
                                 bool isPeriodic)
    : curve_(degree, knots, lift(controlPoints), isPeriodic) {}

AcGeNurbCurve2d::AcGeNurbCurve2d(int degree, const AcGeKnotVector& knots, const AcGePoint2dArray& controlPoints,
                                 const AcGeDoubleArray& weights, bool isPeriodic)
    : curve_(degree, knots, lift(controlPoints), weights, isPeriodic) {}

AcGePoint2d AcGeNurbCurve2d::evalPoint(double t, int numDeriv, AcGeVector2dArray& derivs) const {
  AcGeVector3dArray d3;
  AcGePoint3d p = curve_.evalPoint(t, numDeriv, d3);
  derivs.removeAll();
  for (const auto& v : d3) derivs.append(v.convert2d());
  return p.convert2d();
}

void AcGeNurbCurve2d::getSamplePoints(double from, double to, double approxEps, AcGePoint2dArray& points,
                                      AcGeDoubleArray& params) const {
  AcGePoint3dArray p3;
  curve_.getSamplePoints(from, to, approxEps, p3, params);
  points.removeAll();
  for (const auto& p : p3) points.append(p.convert2d());
}
