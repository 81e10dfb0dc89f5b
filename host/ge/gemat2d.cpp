// Affine transformations of the plane.
#include "ge/gemat2d.h"

#include <algorithm>

const AcGeMatrix2d AcGeMatrix2d::kIdentity;

// Homogeneous 3x3 form: points are columns and the translation sits in the last column.
AcGeMatrix2d& AcGeMatrix2d::setToIdentity() {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) entry[r][c] = (r == c) ? 1.0 : 0.0;
  return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToTranslation(const AcGeVector2d& v) {
  setToIdentity();
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}

// The translation keeps the centre fixed; for example, angle pi/2 about (1,0) gives translation
// (1,-1), and (1,0) maps to (0 + 1, 1 - 1) = (1,0).
AcGeMatrix2d& AcGeMatrix2d::setToRotation(double angle, const AcGePoint2d& center) {
  setToIdentity();
  double c = std::cos(angle), s = std::sin(angle);
  entry[0][0] = c;
  entry[0][1] = -s;
  entry[1][0] = s;
  entry[1][1] = c;
  entry[0][2] = center.x - (c * center.x - s * center.y);
  entry[1][2] = center.y - (s * center.x + c * center.y);
  return *this;
}

// The translation (1 - scale) * center keeps the centre fixed; for example, scale 2 about (1,1)
// gives (-1,-1), and (1,1) maps to (2 - 1, 2 - 1).
AcGeMatrix2d& AcGeMatrix2d::setToScaling(double scale, const AcGePoint2d& center) {
  setToIdentity();
  entry[0][0] = entry[1][1] = scale;
  entry[0][2] = (1.0 - scale) * center.x;
  entry[1][2] = (1.0 - scale) * center.y;
  return *this;
}

// Mirroring in a point is scaling by -1 about it.
AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGePoint2d& point) { return setToScaling(-1.0, point); }

AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGePoint2d& point, const AcGeVector2d& direction) {
  setToIdentity();
  AcGeVector2d u = direction.normal();
  // A zero direction leaves the identity.
  if (u.isZeroLength()) return *this;
  // Reflection about a line through the origin along u: 2 u u^T - I.
  entry[0][0] = 2.0 * u.x * u.x - 1.0;
  entry[0][1] = 2.0 * u.x * u.y;
  entry[1][0] = 2.0 * u.x * u.y;
  entry[1][1] = 2.0 * u.y * u.y - 1.0;
  // The same fixed-point rule as rotation: translation = point - L * point.
  entry[0][2] = point.x - (entry[0][0] * point.x + entry[0][1] * point.y);
  entry[1][2] = point.y - (entry[1][0] * point.x + entry[1][1] * point.y);
  return *this;
}

// The columns are the axes and the origin, so the matrix maps local coordinates to world
// coordinates.
AcGeMatrix2d& AcGeMatrix2d::setCoordSystem(const AcGePoint2d& origin, const AcGeVector2d& x, const AcGeVector2d& y) {
  setToIdentity();
  entry[0][0] = x.x;
  entry[1][0] = x.y;
  entry[0][1] = y.x;
  entry[1][1] = y.y;
  entry[0][2] = origin.x;
  entry[1][2] = origin.y;
  return *this;
}

void AcGeMatrix2d::getCoordSystem(AcGePoint2d& origin, AcGeVector2d& x, AcGeVector2d& y) const {
  x.set(entry[0][0], entry[1][0]);
  y.set(entry[0][1], entry[1][1]);
  origin.set(entry[0][2], entry[1][2]);
}

AcGeMatrix2d& AcGeMatrix2d::setToAlignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromX,
                                               const AcGeVector2d& fromY, const AcGePoint2d& toOrigin,
                                               const AcGeVector2d& toX, const AcGeVector2d& toY) {
  AcGeMatrix2d from, to;
  from.setCoordSystem(fromOrigin, fromX, fromY);
  to.setCoordSystem(toOrigin, toX, toY);
  // from.inverse() takes world points into the from-system's local coordinates, and `to` maps
  // those out again; a singular from-system yields the result of a default-constructed inverse.
  return *this = to * from.inverse();
}

AcGeMatrix2d AcGeMatrix2d::translation(const AcGeVector2d& v) { return AcGeMatrix2d().setToTranslation(v); }
AcGeMatrix2d AcGeMatrix2d::rotation(double angle, const AcGePoint2d& center) {
  return AcGeMatrix2d().setToRotation(angle, center);
}
AcGeMatrix2d AcGeMatrix2d::scaling(double scale, const AcGePoint2d& center) {
  return AcGeMatrix2d().setToScaling(scale, center);
}
AcGeMatrix2d AcGeMatrix2d::mirroring(const AcGePoint2d& point, const AcGeVector2d& direction) {
  return AcGeMatrix2d().setToMirroring(point, direction);
}
AcGeMatrix2d AcGeMatrix2d::alignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromX,
                                         const AcGeVector2d& fromY, const AcGePoint2d& toOrigin,
                                         const AcGeVector2d& toX, const AcGeVector2d& toY) {
  return AcGeMatrix2d().setToAlignCoordSys(fromOrigin, fromX, fromY, toOrigin, toX, toY);
}

// Row-by-column product; with column points, a * b applies b first.
AcGeMatrix2d AcGeMatrix2d::operator*(const AcGeMatrix2d& m) const {
  AcGeMatrix2d r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0.0;
      for (int k = 0; k < 3; ++k) s += entry[i][k] * m.entry[k][j];
      r.entry[i][j] = s;
    }
  return r;
}

// preMultBy applies `left` after the current transform, and postMultBy applies `right` before it.
AcGeMatrix2d& AcGeMatrix2d::preMultBy(const AcGeMatrix2d& left) { return *this = left * *this; }
AcGeMatrix2d& AcGeMatrix2d::postMultBy(const AcGeMatrix2d& right) { return *this = *this * right; }

// Determinant of the linear 2x2 part; the translation does not change it.
double AcGeMatrix2d::det() const { return entry[0][0] * entry[1][1] - entry[0][1] * entry[1][0]; }

bool AcGeMatrix2d::isSingular(const AcGeTol& tol) const {
  double m = std::max({std::fabs(entry[0][0]), std::fabs(entry[0][1]), std::fabs(entry[1][0]),
                       std::fabs(entry[1][1])});
  if (m == 0.0) return true;
  // The threshold scales with the square of the largest entry, so uniformly scaling a matrix does
  // not change the verdict.
  return std::fabs(det()) <= tol.equalVector() * m * m;
}

AcGeMatrix2d AcGeMatrix2d::inverse() const {
  // A singular matrix yields a default-constructed matrix instead of dividing by a near-zero
  // determinant.
  if (isSingular()) return AcGeMatrix2d();
  double d = det();
  AcGeMatrix2d r;
  r.entry[0][0] = entry[1][1] / d;
  r.entry[0][1] = -entry[0][1] / d;
  r.entry[1][0] = -entry[1][0] / d;
  r.entry[1][1] = entry[0][0] / d;
  // Translation of the inverse is -A^-1 t, using the inverse linear part just built.
  r.entry[0][2] = -(r.entry[0][0] * entry[0][2] + r.entry[0][1] * entry[1][2]);
  r.entry[1][2] = -(r.entry[1][0] * entry[0][2] + r.entry[1][1] * entry[1][2]);
  return r;
}

AcGeMatrix2d& AcGeMatrix2d::invert() { return *this = inverse(); }

AcGeMatrix2d AcGeMatrix2d::transpose() const {
  AcGeMatrix2d r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.entry[i][j] = entry[j][i];
  return r;
}

bool AcGeMatrix2d::isEqualTo(const AcGeMatrix2d& m, const AcGeTol& tol) const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (std::fabs(entry[i][j] - m.entry[i][j]) > tol.equalVector()) return false;
  return true;
}

// Length of the longer linear column; for a non-uniform scale this is the larger factor.
double AcGeMatrix2d::scale() const {
  return std::max(std::hypot(entry[0][0], entry[1][0]), std::hypot(entry[0][1], entry[1][1]));
}

bool AcGeMatrix2d::isUniScaledOrtho(const AcGeTol& tol) const {
  AcGeVector2d c0(entry[0][0], entry[1][0]), c1(entry[0][1], entry[1][1]);
  double s = c0.length();
  if (s <= tol.equalVector()) return false;
  // Relative bounds: products of rotations built from computed angles are orthogonal only to
  // a few ulps.
  double rel = std::max(tol.equalVector(), 1e-10);
  // Columns must have equal length and be orthogonal, both relative to s, with 1e-10 as the floor.
  return std::fabs(c1.length() - s) <= rel * s && std::fabs(c0.dotProduct(c1)) <= rel * s * s;
}

bool AcGeMatrix2d::isConformal(double& scale, double& angle, bool& isMirror, AcGeVector2d& reflex) const {
  if (!isUniScaledOrtho()) return false;
  // First column = scale * (cos angle, sin angle) for both the plain and the mirrored case
  // (mirroring is taken about the local X axis, before the rotation).
  scale = std::hypot(entry[0][0], entry[1][0]);
  angle = AcGeVector2d(entry[0][0], entry[1][0]).angle();
  // A negative determinant marks a mirror; for example, the columns (0,1) and (1,0) give det -1,
  // angle pi/2 and scale 1.
  isMirror = det() < 0.0;
  // reflex is the unit vector at `angle`, and a default vector when there is no mirror.
  reflex = isMirror ? AcGeVector2d(std::cos(angle), std::sin(angle)) : AcGeVector2d();
  return true;
}
