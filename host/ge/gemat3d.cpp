// Affine transformations of space.
#include "ge/gemat3d.h"

#include <algorithm>
#include <cstring>

#include "ge/geextents.h"

const AcGeMatrix3d AcGeMatrix3d::kIdentity;

// Homogeneous 4x4 form: points are columns and the translation sits in the last column.
AcGeMatrix3d& AcGeMatrix3d::setToIdentity() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) entry[r][c] = (r == c) ? 1.0 : 0.0;
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v) {
  setToIdentity();
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  setToIdentity();
  AcGeVector3d u = axis.normal();
  // A zero axis leaves the identity.
  if (u.isZeroLength()) return *this;
  // Rodrigues' formula: R = cI + s[u]x + (1-c) u u^T.
  double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  // For example, the Z axis and angle pi/2 give entry[0][1] = -1 and entry[1][0] = 1, so X turns
  // into Y.
  entry[0][0] = c + t * u.x * u.x;
  entry[0][1] = t * u.x * u.y - s * u.z;
  entry[0][2] = t * u.x * u.z + s * u.y;
  entry[1][0] = t * u.x * u.y + s * u.z;
  entry[1][1] = c + t * u.y * u.y;
  entry[1][2] = t * u.y * u.z - s * u.x;
  entry[2][0] = t * u.x * u.z - s * u.y;
  entry[2][1] = t * u.y * u.z + s * u.x;
  entry[2][2] = c + t * u.z * u.z;
  // Keep the centre fixed: translation = center - R * center.
  AcGeVector3d rc = center.asVector();
  // The translation entries are still zero here, so this gives R * center.
  rc.transformBy(*this);
  entry[0][3] = center.x - rc.x;
  entry[1][3] = center.y - rc.y;
  entry[2][3] = center.z - rc.z;
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double scale, const AcGePoint3d& center) {
  setToIdentity();
  for (int i = 0; i < 3; ++i) {
    entry[i][i] = scale;
    // The translation (1 - scale) * center keeps the centre fixed for every factor.
    entry[i][3] = (1.0 - scale) * center[i];
  }
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& point) { return setToScaling(-1.0, point); }

AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& x,
                                           const AcGeVector3d& y, const AcGeVector3d& z) {
  setToIdentity();
  for (int r = 0; r < 3; ++r) {
    // The axes and origin become columns, so the matrix maps local coordinates to world
    // coordinates.
    entry[r][0] = x[r];
    entry[r][1] = y[r];
    entry[r][2] = z[r];
    entry[r][3] = origin[r];
  }
  return *this;
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y,
                                  AcGeVector3d& z) const {
  for (int r = 0; r < 3; ++r) {
    x[r] = entry[r][0];
    y[r] = entry[r][1];
    z[r] = entry[r][2];
    origin[r] = entry[r][3];
  }
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX,
                                               const AcGeVector3d& fromY, const AcGeVector3d& fromZ,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toX,
                                               const AcGeVector3d& toY, const AcGeVector3d& toZ) {
  AcGeMatrix3d from, to;
  from.setCoordSystem(fromOrigin, fromX, fromY, fromZ);
  to.setCoordSystem(toOrigin, toX, toY, toZ);
  // Same composition as in the plane: into the from-system's local coordinates, then out through
  // the to-system.
  return *this = to * from.inverse();
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) { return AcGeMatrix3d().setToTranslation(v); }
AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToRotation(angle, axis, center);
}
AcGeMatrix3d AcGeMatrix3d::scaling(double scale, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToScaling(scale, center);
}
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& point) { return AcGeMatrix3d().setToMirroring(point); }
AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX,
                                         const AcGeVector3d& fromY, const AcGeVector3d& fromZ,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toX,
                                         const AcGeVector3d& toY, const AcGeVector3d& toZ) {
  return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromX, fromY, fromZ, toOrigin, toX, toY, toZ);
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal) {
  AcGeVector3d n = normal.normal();
  if (n.isZeroLength()) n = AcGeVector3d::kZAxis;
  // Builds a right-handed frame with n as Z; a zero normal falls back to the world Z axis, and the
  // origin stays fixed.
  AcGeVector3d ax = n.arbitraryXAxis();
  AcGeVector3d ay = n.crossProduct(ax).normal();
  return AcGeMatrix3d().setCoordSystem(AcGePoint3d::kOrigin, ax, ay, n);
}

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal) {
  // The plane-to-world matrix is orthonormal: its inverse is its transpose.
  return planeToWorld(normal).transpose();
}

// Row-by-column product; a * b applies b first to column points.
AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const {
  AcGeMatrix3d r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += entry[i][k] * m.entry[k][j];
      r.entry[i][j] = s;
    }
  return r;
}

AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& left) { return *this = left * *this; }
AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& right) { return *this = *this * right; }
AcGeMatrix3d& AcGeMatrix3d::setToProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b) { return *this = a * b; }

double AcGeMatrix3d::det() const {
  // Every matrix here is affine (last row 0 0 0 1): the determinant is that of the 3x3 part.
  const auto& e = entry;
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) - e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

// The threshold scales with the cube of the largest linear entry, matching the determinant's
// degree.
bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const {
  double m = 0.0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m = std::max(m, std::fabs(entry[r][c]));
  if (m == 0.0) return true;
  return std::fabs(det()) <= tol.equalVector() * m * m * m;
}

bool AcGeMatrix3d::inverse(AcGeMatrix3d& result, double tol) const {
  // Gauss-Jordan elimination with partial pivoting on the full 4x4 matrix.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = entry[r][c];
      a[r][c + 4] = (r == c) ? 1.0 : 0.0;
    }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    // A pivot within tol of zero means failure; result is written only at the end, so on false it
    // is left untouched.
    if (std::fabs(a[pivot][col]) <= tol) return false;
    if (pivot != col)
      for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
    double p = a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] /= p;
    for (int r = 0; r < 4; ++r) {
      // Rows already zero in this column need no elimination.
      if (r == col || a[r][col] == 0.0) continue;
      double f = a[r][col];
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) result.entry[r][c] = a[r][c + 4];
  return true;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const {
  AcGeMatrix3d r;
  // The relative singularity test screens near-singular matrices before the elimination, which
  // with tol 0 fails only on an exact zero pivot; either failure yields a default-constructed
  // matrix.
  if (isSingular() || !inverse(r, 0.0)) return AcGeMatrix3d();
  return r;
}

AcGeMatrix3d& AcGeMatrix3d::invert() { return *this = inverse(); }

AcGeMatrix3d AcGeMatrix3d::transpose() const {
  AcGeMatrix3d r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.entry[i][j] = entry[j][i];
  return r;
}

AcGeMatrix3d& AcGeMatrix3d::transposeIt() { return *this = transpose(); }

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (std::fabs(entry[i][j] - m.entry[i][j]) > tol.equalVector()) return false;
  return true;
}

double AcGeMatrix3d::scale() const {
  double s = 0.0;
  for (int c = 0; c < 3; ++c)
    s = std::max(s, std::sqrt(entry[0][c] * entry[0][c] + entry[1][c] * entry[1][c] + entry[2][c] * entry[2][c]));
  return s;
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const {
  AcGeVector3d col[3];
  for (int c = 0; c < 3; ++c) col[c].set(entry[0][c], entry[1][c], entry[2][c]);
  double s = col[0].length();
  if (s <= tol.equalVector()) return false;
  // Relative comparisons: the columns of a conformal linear part are orthogonal and of equal
  // length.
  double rel = std::max(tol.equalVector(), 1e-10);
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(col[i].length() - s) > rel * s) return false;
    for (int j = i + 1; j < 3; ++j)
      if (std::fabs(col[i].dotProduct(col[j])) > rel * s * s) return false;
  }
  return true;
}

void AcGeExtents3d::transformBy(const AcGeMatrix3d& m) {
  // Invalid extents stay as they are.
  if (!isValid()) return;
  AcGeExtents3d out;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose max or min for x, y and z; for example, i = 5 is (max x, min y,
    // max z). Boxing all eight transformed corners encloses the transformed box.
    AcGePoint3d p((i & 1) ? max_.x : min_.x, (i & 2) ? max_.y : min_.y, (i & 4) ? max_.z : min_.z);
    out.addPoint(p.transformBy(m));
  }
  *this = out;
}
