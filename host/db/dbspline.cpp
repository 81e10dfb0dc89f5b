// Splines: NURBS data, evaluation (de Boor) and filing.
#include "db/dbfiniteinternal.h"
#include "db/dbspline.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "db/dbfinite.h"
#include "db/dbinternal.h"

// Nothing before this line performs any work; the spline's behaviour lives in the functions below.
ACRX_DEFINE_MEMBERS(AcDbSpline, AcDbCurve, "SPLINE")

using zr::db::pointOf;
using zr::db::vectorOf;

namespace {
// True for an empty array, so an empty weight list passes.
bool allFinite(const AcGePoint3dArray& points) {
  for (int i = 0; i < points.length(); ++i)
    if (!zr::db::isFinite(points[i])) return false;
  return true;
}
bool allFinite(const AcGeDoubleArray& values) {
  for (int i = 0; i < values.length(); ++i)
    if (!zr::db::isFinite(values[i])) return false;
  return true;
}

// Clamped uniform knots for n control points of degree p.
AcGeDoubleArray clampedKnots(int n, int p) {
  AcGeDoubleArray k;
  const int spans = n - p;
  for (int i = 0; i <= p; ++i) k.append(0.0);
  for (int i = 1; i < spans; ++i) k.append(double(i));
  for (int i = 0; i <= p; ++i) k.append(double(spans));
  return k;
}

// Every test is written as a negated comparison, so a NaN knot or weight also fails. Empty weights
// are accepted here; setNurbsData rejects them separately when the spline is rational.
bool consistent(int degree, const AcGePoint3dArray& cps, const AcGeDoubleArray& knots, const AcGeDoubleArray& weights) {
  if (degree < 1 || degree > 25) return false;
  if (cps.length() < degree + 1) return false;
  // The file counts knots and control points on 16 bits.
  if (knots.length() > 32767) return false;
  // The knot count must equal control points plus degree plus one. Five points of degree 3 need
  // nine knots.
  if (knots.length() != cps.length() + degree + 1) return false;
  for (int i = 1; i < knots.length(); ++i) {
    if (!(knots[i] >= knots[i - 1])) return false;
  }
  // The parameter range, knots[degree] to knots[count], must not be empty. In the clamped example
  // it runs from 0 to 2.
  if (!(knots[cps.length()] > knots[degree])) return false;
  if (!weights.isEmpty()) {
    if (weights.length() != cps.length()) return false;
    for (double w : weights) {
      if (!(w > 0.0)) return false;
    }
  }
  return true;
}
}  // namespace

AcDbSpline::AcDbSpline(int degree, bool rational, bool closed, bool periodic, const AcGePoint3dArray& controlPoints,
                       const AcGeDoubleArray& knots, const AcGeDoubleArray& weights, double controlPtTol,
                       double knotTol) {
  // Empty knots with enough control points get clamped uniform knots; otherwise the knots are
  // passed on exactly as given.
  setNurbsData(degree, rational, closed, periodic, controlPoints,
               knots.isEmpty() && controlPoints.length() > degree ? clampedKnots(controlPoints.length(), degree) : knots,
               weights, controlPtTol, knotTol);
}

Acad::ErrorStatus AcDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                           AcGePoint3dArray& controlPoints, AcGeDoubleArray& knots,
                                           AcGeDoubleArray& weights, double& controlPtTol, double& knotTol) const {
  degree = degree_;
  rational = rational_;
  closed = closed_;
  periodic = periodic_;
  controlPoints = controlPoints_;
  knots = knots_;
  weights = weights_;
  controlPtTol = controlPtTol_;
  knotTol = knotTol_;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                           const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                                           const AcGeDoubleArray& weights, double controlPtTol, double knotTol) {
  // Weights are kept only for a rational spline; a non-rational call drops any weights given.
  const AcGeDoubleArray w = rational ? weights : AcGeDoubleArray();
  // Every check runs before any member is written, so rejected input leaves the spline as it was.
  if (!consistent(degree, controlPoints, knots, w)) return Acad::eInvalidInput;
  if (!allFinite(controlPoints) || !allFinite(knots) || !allFinite(w) || !zr::db::isFinite(controlPtTol) ||
      !zr::db::isFinite(knotTol))
    return Acad::eInvalidInput;
  // Needed because consistent() accepts an empty weight list.
  if (rational && w.isEmpty()) return Acad::eInvalidInput;
  degree_ = degree;
  rational_ = rational;
  closed_ = closed;
  periodic_ = periodic;
  controlPoints_ = controlPoints;
  knots_ = knots;
  weights_ = w;
  controlPtTol_ = controlPtTol;
  knotTol_ = knotTol;
  // Control data is now authoritative, so dxfOutFields writes knots and control points rather than
  // the fit-only form. The fit points themselves are left untouched.
  fitOnly_ = false;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getControlPointAt(int index, AcGePoint3d& p) const {
  if (!controlPoints_.isValid(index)) return Acad::eInvalidIndex;
  p = controlPoints_[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setControlPointAt(int index, const AcGePoint3d& p) {
  if (!controlPoints_.isValid(index)) return Acad::eInvalidIndex;
  if (!zr::db::isFinite(p)) return Acad::eInvalidInput;
  controlPoints_[index] = p;
  // Editing a control point also ends the fit-only form.
  fitOnly_ = false;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getFitPointAt(int index, AcGePoint3d& p) const {
  if (!fitPoints_.isValid(index)) return Acad::eInvalidIndex;
  p = fitPoints_[index];
  return Acad::eOk;
}

namespace {

// The knot span holding u (the last one for u at the end).
int findSpan(int n, int p, double u, const std::vector<double>& U) {
  // Here n is the last control-point index, so U holds n + p + 2 knots. A u at or past U[n + 1]
  // falls in the last span instead of an empty one beyond it.
  if (u >= U[size_t(n + 1)]) return n;
  // Binary search keeping U[lo] <= u < U[hi]. It assumes u >= U[p].
  int lo = p, hi = n + 1, mid = (lo + hi) / 2;
  while (u < U[size_t(mid)] || u >= U[size_t(mid + 1)]) {
    if (u < U[size_t(mid)]) hi = mid;
    else lo = mid;
    mid = (lo + hi) / 2;
  }
  return mid;
}

// The p + 1 non-zero basis functions at u on a span.
void basisFuns(int span, double u, int p, const std::vector<double>& U, std::vector<double>& N) {
  // The Cox–de Boor triangle, built one degree at a time in N, left and right.
  N.assign(size_t(p + 1), 0.0);
  std::vector<double> left(size_t(p + 1)), right(size_t(p + 1));
  N[0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[size_t(j)] = u - U[size_t(span + 1 - j)];
    right[size_t(j)] = U[size_t(span + j)] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      const double den = right[size_t(r + 1)] + left[size_t(j - r)];
      // A zero denominator comes from repeated knots; that term is taken as 0 rather than divided
      // by zero.
      const double tmp = den != 0.0 ? N[size_t(r)] / den : 0.0;
      N[size_t(r)] = saved + right[size_t(r + 1)] * tmp;
      saved = left[size_t(j - r)] * tmp;
    }
    N[size_t(j)] = saved;
  }
}

// The curve of degree p through the points (chord-length parameters, averaged knots): its
// control points and knots. False for coincident points or too many of them to solve here.
bool interpolate(const AcGePoint3dArray& q, int p, AcGePoint3dArray& cps, AcGeDoubleArray& knots) {
  // Here n is the last point index. Fewer than two points, or more than 2001, are refused because
  // the dense system below grows as n squared.
  const int n = q.length() - 1;
  if (n < 1 || n > 2000) return false;
  // The degree is lowered to fit the points: three points at degree 3 give degree 2.
  p = std::min(p, n);
  std::vector<double> u(size_t(n + 1), 0.0);
  double total = 0.0;
  for (int k = 1; k <= n; ++k) total += q[k].distanceTo(q[k - 1]);
  // Only a zero total chord length is caught here. Repeated consecutive points instead tend to
  // make the matrix singular, which the pivot test below catches.
  if (!(total > 0.0)) return false;
  // Chord-length parameters. For (0,0,0), (3,0,0), (3,4,0) the total is 7 and u is 0, 3/7, 1.
  for (int k = 1; k < n; ++k) u[size_t(k)] = u[size_t(k - 1)] + q[k].distanceTo(q[k - 1]) / total;
  u[size_t(n)] = 1.0;
  std::vector<double> U(size_t(n + p + 2), 0.0);
  // The last p + 1 knots are 1; the first p + 1 stay 0 from the initialisation.
  for (int j = 0; j <= p; ++j) U[size_t(n + 1 + j)] = 1.0;
  for (int j = 1; j <= n - p; ++j) {
    double sum = 0.0;
    for (int i = j; i < j + p; ++i) sum += u[size_t(i)];
    // Each interior knot is the mean of p consecutive parameters. In the three-point example n - p
    // is 0, so U is just 0,0,0,1,1,1.
    U[size_t(j + p)] = sum / p;
  }
  // A P = Q, dense Gaussian elimination with partial pivoting.
  const size_t m = size_t(n + 1);
  // A is an (n+1) by (n+1) matrix stored row-major. B holds three right-hand-side columns, for x,
  // y and z.
  std::vector<double> A(m * m, 0.0), B(m * 3);
  std::vector<double> N;
  for (int k = 0; k <= n; ++k) {
    const int span = findSpan(n, p, u[size_t(k)], U);
    basisFuns(span, u[size_t(k)], p, U, N);
    // Row k has at most p + 1 non-zero entries, in columns span - p through span.
    for (int j = 0; j <= p; ++j) A[size_t(k) * m + size_t(span - p + j)] = N[size_t(j)];
    B[size_t(k) * 3] = q[k].x;
    B[size_t(k) * 3 + 1] = q[k].y;
    B[size_t(k) * 3 + 2] = q[k].z;
  }
  for (size_t c = 0; c < m; ++c) {
    size_t piv = c;
    for (size_t r = c + 1; r < m; ++r) {
      if (std::fabs(A[r * m + c]) > std::fabs(A[piv * m + c])) piv = r;
    }
    // A near-zero pivot means the system cannot be solved, and the fit is refused.
    if (std::fabs(A[piv * m + c]) < 1e-14) return false;
    if (piv != c) {
      for (size_t k = 0; k < m; ++k) std::swap(A[c * m + k], A[piv * m + k]);
      for (size_t k = 0; k < 3; ++k) std::swap(B[c * 3 + k], B[piv * 3 + k]);
    }
    for (size_t r = c + 1; r < m; ++r) {
      const double f = A[r * m + c] / A[c * m + c];
      if (f == 0.0) continue;
      for (size_t k = c; k < m; ++k) A[r * m + k] -= f * A[c * m + k];
      for (size_t k = 0; k < 3; ++k) B[r * 3 + k] -= f * B[c * 3 + k];
    }
  }
  std::vector<double> X(m * 3);
  // Back substitution. The `r-- > 0` form counts down over an unsigned index without wrapping.
  for (size_t r = m; r-- > 0;) {
    for (size_t k = 0; k < 3; ++k) {
      double v = B[r * 3 + k];
      for (size_t c = r + 1; c < m; ++c) v -= A[r * m + c] * X[c * 3 + k];
      X[r * 3 + k] = v / A[r * m + r];
    }
  }
  cps.removeAll();
  for (size_t r = 0; r < m; ++r) cps.append(AcGePoint3d(X[r * 3], X[r * 3 + 1], X[r * 3 + 2]));
  knots.removeAll();
  // The result has n + p + 2 knots, which is the control-point count plus p plus one.
  for (double k : U) knots.append(k);
  return true;
}

}  // namespace

Acad::ErrorStatus AcDbSpline::setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                         const AcGeVector3d& startTangent, const AcGeVector3d& endTangent) {
  // The upper limit matches the 16-bit counts in the file, and the degree range matches what
  // evaluate() can hold.
  if (fitPoints.length() < 2 || fitPoints.length() > 32767 || degree < 1 || degree > 25) return Acad::eInvalidInput;
  if (!allFinite(fitPoints) || !zr::db::isFinite(fitTolerance) || !zr::db::isFinite(startTangent) ||
      !zr::db::isFinite(endTangent))
    return Acad::eInvalidInput;
  AcGePoint3dArray cps;
  AcGeDoubleArray knots;
  // The curve runs through the fit points: interpolated at the given degree (lower when there
  // are too few points); end tangents are kept as data only.
  if (!interpolate(fitPoints, degree, cps, knots) || knots.length() > 32767) return Acad::eInvalidInput;
  // The degree is recovered from the array lengths, because interpolate() may have lowered it.
  const int p = knots.length() - cps.length() - 1;
  fitPoints_ = fitPoints;
  fitTol_ = fitTolerance;
  startTangent_ = startTangent;
  endTangent_ = endTangent;
  degree_ = p;
  controlPoints_ = cps;
  knots_ = knots;
  weights_.removeAll();
  rational_ = false;
  // fitOnly_, closed_ and periodic_ are left unchanged; dxfInFields sets fitOnly_ after calling
  // this.
  return Acad::eOk;
}

namespace {
// de Boor in homogeneous coordinates.
bool evaluate(int p, const AcGePoint3dArray& cps, const AcGeDoubleArray& knots, const AcGeDoubleArray& weights, double u,
              AcGePoint3d& out) {
  // Here n is the control-point count, unlike in findSpan.
  const int n = cps.length();
  if (n < p + 1 || knots.length() != n + p + 1) return false;
  const double lo = knots[p], hi = knots[n];
  // A parameter slightly outside the range is clamped onto it.
  u = std::clamp(u, lo, hi);
  int k = p;
  while (k < n - 1 && !(u < knots[k + 1])) ++k;
  // Sized for degree 25, the most consistent() and setFitData allow.
  double d[26][4];
  for (int j = 0; j <= p; ++j) {
    const AcGePoint3d& c = cps[k - p + j];
    const double w = weights.isEmpty() ? 1.0 : weights[k - p + j];
    // Points are multiplied by their weight so that rational blending stays linear; the weight is
    // divided out at the end.
    d[j][0] = c.x * w;
    d[j][1] = c.y * w;
    d[j][2] = c.z * w;
    d[j][3] = w;
  }
  for (int r = 1; r <= p; ++r) {
    for (int j = p; j >= r; --j) {
      const int i = k - p + j;
      const double den = knots[i + p - r + 1] - knots[i];
      // Zero-length knot intervals take factor 0 instead of dividing by zero.
      const double a = den > 0 ? (u - knots[i]) / den : 0.0;
      for (int c = 0; c < 4; ++c) d[j][c] = (1 - a) * d[j - 1][c] + a * d[j][c];
    }
  }
  // A zero blended weight has no point, so evaluation fails.
  if (d[p][3] == 0.0) return false;
  out = AcGePoint3d(d[p][0] / d[p][3], d[p][1] / d[p][3], d[p][2] / d[p][3]);
  return true;
}
}  // namespace

Acad::ErrorStatus AcDbSpline::getStartParam(double& param) const {
  if (knots_.length() <= degree_) return Acad::eDegenerateGeometry;
  // The start is knots[degree]; for the clamped knots 0,0,0,0,1,2,2,2,2 it is 0.
  param = knots_[degree_];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getEndParam(double& param) const {
  if (knots_.length() <= controlPoints_.length()) return Acad::eDegenerateGeometry;
  // The end is knots[control-point count], which is 2 in the same example.
  param = knots_[controlPoints_.length()];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getPointAtParam(double param, AcGePoint3d& point) const {
  double lo, hi;
  if (getStartParam(lo) != Acad::eOk || getEndParam(hi) != Acad::eOk) return Acad::eDegenerateGeometry;
  // The tolerance scales with the parameter magnitudes. For a range of 0 to 2000 it is 2e-6;
  // values accepted just outside the range are clamped by evaluate().
  const double tol = 1e-9 * std::max({1.0, std::fabs(lo), std::fabs(hi)});
  if (!(param >= lo - tol && param <= hi + tol)) return Acad::eInvalidInput;
  return evaluate(degree_, controlPoints_, knots_, weights_, param, point) ? Acad::eOk : Acad::eDegenerateGeometry;
}

Acad::ErrorStatus AcDbSpline::getStartPoint(AcGePoint3d& p) const {
  double u;
  if (Acad::ErrorStatus es = getStartParam(u); es != Acad::eOk) return es;
  return getPointAtParam(u, p);
}

Acad::ErrorStatus AcDbSpline::getEndPoint(AcGePoint3d& p) const {
  double u;
  if (Acad::ErrorStatus es = getEndParam(u); es != Acad::eOk) return es;
  return getPointAtParam(u, p);
}

Acad::ErrorStatus AcDbSpline::getFirstDeriv(double param, AcGeVector3d& deriv) const {
  double lo, hi;
  if (getStartParam(lo) != Acad::eOk || getEndParam(hi) != Acad::eOk) return Acad::eDegenerateGeometry;
  if (param < lo - 1e-9 || param > hi + 1e-9) return Acad::eInvalidInput;
  // Central differences inside the range, one-sided at its ends.
  const double h = 1e-6 * std::max(1.0, hi - lo);
  const double a = std::max(lo, param - h), b = std::min(hi, param + h);
  AcGePoint3d pa, pb;
  evaluate(degree_, controlPoints_, knots_, weights_, a, pa);
  evaluate(degree_, controlPoints_, knots_, weights_, b, pb);
  deriv = (pb - pa) / (b - a);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getSecondDeriv(double param, AcGeVector3d& deriv) const {
  double lo, hi;
  if (getStartParam(lo) != Acad::eOk || getEndParam(hi) != Acad::eOk) return Acad::eDegenerateGeometry;
  if (param < lo - 1e-9 || param > hi + 1e-9) return Acad::eInvalidInput;
  // The centre m is clamped so all three samples stay inside the range. Near the ends, the value
  // returned is the second derivative h away from the end.
  const double h = 1e-4 * std::max(1.0, hi - lo);
  const double m = std::clamp(param, lo + h, hi - h);
  AcGePoint3d a, b, c;
  evaluate(degree_, controlPoints_, knots_, weights_, m - h, a);
  evaluate(degree_, controlPoints_, knots_, weights_, m, b);
  evaluate(degree_, controlPoints_, knots_, weights_, m + h, c);
  // The second difference is (a + c - 2b) / h squared.
  deriv = (a.asVector() + c.asVector() - b.asVector() * 2.0) / (h * h);
  return Acad::eOk;
}

void AcDbSpline::zrSample(double, std::vector<AcGePoint3d>& points, std::vector<double>* params) const {
  points.clear();
  if (params) params->clear();
  double lo, hi;
  if (getStartParam(lo) != Acad::eOk || getEndParam(hi) != Acad::eOk) return;
  // 32 samples per knot span (spans of zero length skipped).
  for (int k = degree_; k < controlPoints_.length(); ++k) {
    const double a = knots_[k], b = knots_[k + 1];
    if (!(b > a)) continue;
    // A degree-1 span is straight, so its start point is enough.
    const int n = degree_ == 1 ? 1 : 32;
    for (int i = 0; i < n; ++i) {
      const double u = a + (b - a) * i / n;
      AcGePoint3d p;
      evaluate(degree_, controlPoints_, knots_, weights_, u, p);
      points.push_back(p);
      if (params) params->push_back(u);
    }
  }
  AcGePoint3d p;
  // The end parameter is added last because each span's loop stops short of b.
  evaluate(degree_, controlPoints_, knots_, weights_, hi, p);
  points.push_back(p);
  if (params) params->push_back(hi);
}

Acad::ErrorStatus AcDbSpline::getGeomExtents(AcDbExtents& extents) const {
  std::vector<AcGePoint3d> pts;
  // The box encloses sampled curve points, not the control polygon. No samples means invalid
  // extents.
  zrSample(0.0, pts);
  extents.reset();
  for (const AcGePoint3d& p : pts) extents.addPoint(p);
  return extents.isValid() ? Acad::eOk : Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbSpline::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  for (AcGePoint3d& p : controlPoints_) p = zr::db::xformPoint(m, p);
  for (AcGePoint3d& p : fitPoints_) p = zr::db::xformPoint(m, p);
  // A zero tangent means none was given, and it stays zero.
  if (!startTangent_.isZeroLength()) startTangent_ = zr::db::xformVector(m, startTangent_);
  if (!endTangent_.isZeroLength()) endTangent_ = zr::db::xformVector(m, endTangent_);
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(normal_, ax, ay);
  // The normal is rebuilt from the transformed ECS axes. This follows non-uniform scaling, and a
  // mirror flips the normal.
  normal_ = zr::db::safeNormal(zr::db::xformVector(m, ax).crossProduct(zr::db::xformVector(m, ay)));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  f->writeSubclass("AcDbSpline");
  // For file output the normal passes through normalRead_, which dxfInFields fills with the vector
  // as read.
  f->writeVector3d(210, f->filerType() == AcDbDxfFiler::kFileFiler ? normalRead_.toWrite(normal_) : normal_);
  // Bits 1, 2 and 4 are derived from the members; the other bits go back out exactly as read.
  int flags = (closed_ ? 1 : 0) | (periodic_ ? 2 : 0) | (rational_ ? 4 : 0) | otherFlags_;
  if (fitOnly_) {
    // Given by its fit points: written as given, for every program to fit the same way.
    f->writeInt16(70, int16_t(flags));
    // fitDegree_ is the degree as read, which can exceed the degree the fit produced. The knot and
    // control counts are written as 0.
    f->writeInt16(71, fitDegree_);
    f->writeInt16(72, 0);
    f->writeInt16(73, 0);
    f->writeInt16(74, fitPoints_.length());
    f->writeDouble(44, fitTol_);
    if (!startTangent_.isZeroLength()) f->writeVector3d(12, startTangent_);
    if (!endTangent_.isZeroLength()) f->writeVector3d(13, endTangent_);
    for (const AcGePoint3d& p : fitPoints_) f->writePoint3d(11, p);
    return f->filerStatus();
  }
  f->writeInt16(70, int16_t(flags));
  f->writeInt16(71, degree_);
  f->writeInt16(72, knots_.length());
  f->writeInt16(73, controlPoints_.length());
  f->writeInt16(74, fitPoints_.length());
  f->writeDouble(42, knotTol_);
  f->writeDouble(43, controlPtTol_);
  f->writeDouble(44, fitTol_);
  if (!startTangent_.isZeroLength()) f->writeVector3d(12, startTangent_);
  if (!endTangent_.isZeroLength()) f->writeVector3d(13, endTangent_);
  // The groups go out in a fixed order: knots, weights, control points, then fit points.
  for (double k : knots_) f->writeDouble(40, k);
  for (double w : weights_) f->writeDouble(41, w);
  for (const AcGePoint3d& p : controlPoints_) f->writePoint3d(10, p);
  for (const AcGePoint3d& p : fitPoints_) f->writePoint3d(11, p);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbSpline::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(f);
  if (es != Acad::eOk) return es;
  int flags = 0, degree = 3;
  AcGePoint3dArray cps, fits;
  AcGeDoubleArray knots, weights;
  // These are reset so that groups absent from the entry do not keep values from before.
  normal_ = AcGeVector3d(0, 0, 1);
  AcGeVector3d normalRead = normal_;
  startTangent_ = endTangent_ = AcGeVector3d();
  es = zr::db::readSubclass(f, "AcDbSpline", [&](const resbuf& it) {
    switch (it.restype) {
      case 210:
        normalRead = vectorOf(it);
        normal_ = zr::db::safeNormal(normalRead);
        break;
      case 70:
        flags = it.resval.rint;
        // Bits other than closed, periodic and rational are kept as read, so they are written back
        // unchanged.
        otherFlags_ = flags & ~(1 | 2 | 4);  // planar, linear, fit method ... kept as read
        break;
      case 71: degree = it.resval.rint; break;
      case 42: knotTol_ = it.resval.rreal; break;
      case 43: controlPtTol_ = it.resval.rreal; break;
      case 44: fitTol_ = it.resval.rreal; break;
      case 12: startTangent_ = vectorOf(it); break;
      case 13: endTangent_ = vectorOf(it); break;
      case 40: knots.append(it.resval.rreal); break;
      case 41: weights.append(it.resval.rreal); break;
      case 10: cps.append(pointOf(it)); break;
      case 11: fits.append(pointOf(it)); break;
      // The counts are not trusted; setNurbsData checks the arrays themselves.
      case 72: case 73: case 74: break;  // counts, checked through the data
      default: return false;
    }
    return true;
  });
  if (es != Acad::eOk) return es;
  if (f->filerType() == AcDbDxfFiler::kFileFiler) normalRead_.remember(normalRead, normal_);
  fitPoints_ = fits;
  // An entry with no control points and at least two fit points is rebuilt by fitting. It is
  // flagged fit-only only when the fit succeeds.
  if (cps.isEmpty() && fits.length() >= 2) {
    es = setFitData(fits, degree, fitTol_, startTangent_, endTangent_);
    fitOnly_ = es == Acad::eOk;
    fitDegree_ = degree;
    return es;
  }
  // An entry is rational only with bit 4 set and weights present. Weights without the flag are
  // dropped by setNurbsData.
  const bool rational = (flags & 4) != 0 && !weights.isEmpty();
  es = setNurbsData(degree, rational, (flags & 1) != 0, (flags & 2) != 0, cps, knots, weights, controlPtTol_, knotTol_);
  // The message is in French, like the other messages of these files.
  if (es != Acad::eOk) f->setError(es, "données NURBS incohérentes (degré, nœuds, points de contrôle, poids)");
  return es;
}
