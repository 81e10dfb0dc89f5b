// Vectors and points of the plane and of space: the operations that are not inline.
#include "ge/gemat2d.h"
#include "ge/gemat3d.h"
#include "ge/gegbl.h"

#include <algorithm>

// kIdentity for vectors is the zero vector.
const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);
const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);
const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);
const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

// ---- AcGeVector2d ----

double AcGeVector2d::angle() const {
  // The result lies in [0, 2π), measured counterclockwise from +x; the zero vector gives 0.
  if (x == 0.0 && y == 0.0) return 0.0;
  double a = std::atan2(y, x);
  if (a < 0.0) a += AcGe::kTwoPi;
  if (a >= AcGe::kTwoPi) a = 0.0;  // -tiny + 2*pi rounds to 2*pi
  return a;
}

// The result is unsigned, in [0, π].
double AcGeVector2d::angleTo(const AcGeVector2d& v) const {
  // atan2 of cross and dot keeps full precision for nearly parallel vectors, unlike acos.
  return std::fabs(std::atan2(crossProduct(v), dotProduct(v)));
}

// Vectors no longer than equalVector are returned unchanged, not made unit length.
AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const {
  double len = length();
  if (len <= tol.equalVector()) return *this;
  return {x / len, y / len};
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol) { return *this = normal(tol); }

bool AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  // Zero-length vectors are never parallel, codirectional or perpendicular. The test compares the
  // sine of the angle between the unit vectors with the tolerance, so opposite directions count as
  // parallel.
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs(normal(tol).crossProduct(v.normal(tol))) <= tol.equalVector();
}

// Only the same direction passes: (1,0) and (-1,0) are parallel but not codirectional.
bool AcGeVector2d::isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return normal(tol).isEqualTo(v.normal(tol), tol);
}

bool AcGeVector2d::isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

AcGeVector2d& AcGeVector2d::rotateBy(double a) {
  // A positive a turns counterclockwise: (1, 0) rotated by π/2 gives (0, 1).
  double c = std::cos(a), s = std::sin(a);
  return set(c * x - s * y, s * x + c * y);
}

// Uses only the 2x2 linear part, so vectors take no translation.
AcGeVector2d& AcGeVector2d::transformBy(const AcGeMatrix2d& m) {
  return set(m.entry[0][0] * x + m.entry[0][1] * y, m.entry[1][0] * x + m.entry[1][1] * y);
}

// Reflects across the line's direction as 2(v·u)u - v; (1, 1) across (1, 0) gives (1, -1). A zero
// line direction leaves the vector as it is.
AcGeVector2d& AcGeVector2d::mirror(const AcGeVector2d& line) {
  AcGeVector2d u = line.normal();
  if (u.isZeroLength()) return *this;
  AcGeVector2d along = u * dotProduct(u);
  return *this = along * 2.0 - *this;
}

// ---- AcGePoint2d ----

AcGePoint2d& AcGePoint2d::transformBy(const AcGeMatrix2d& m) {
  // The third column is the translation, which is applied to points only.
  return set(m.entry[0][0] * x + m.entry[0][1] * y + m.entry[0][2],
             m.entry[1][0] * x + m.entry[1][1] * y + m.entry[1][2]);
}

AcGePoint2d& AcGePoint2d::rotateBy(double a, const AcGePoint2d& center) {
  AcGeVector2d v = (*this - center).rotateBy(a);
  return *this = center + v;
}

AcGePoint2d& AcGePoint2d::scaleBy(double factor, const AcGePoint2d& center) {
  return *this = center + (*this - center) * factor;
}

AcGePoint2d& AcGePoint2d::mirror(const AcGePoint2d& point, const AcGeVector2d& direction) {
  // Mirrors the point across the line through point along direction.
  AcGeVector2d v = (*this - point).mirror(direction);
  return *this = point + v;
}

// ---- AcGeVector3d ----

double AcGeVector3d::angleTo(const AcGeVector3d& v) const {
  // Unsigned, in [0, π], found as atan2 of |cross| and dot.
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

// Goes past π when the cross product points against reference, giving [0, 2π). Example: +x to +y
// with reference -z gives 3π/2.
double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const {
  double a = angleTo(v);
  if (crossProduct(v).dotProduct(reference) < 0.0) a = AcGe::kTwoPi - a;
  if (a >= AcGe::kTwoPi) a = 0.0;
  return a;
}

// Example: the normal +z counts as near Z, so Y × Z gives +x; the normal +x gives Z × X = +y.
AcGeVector3d AcGeVector3d::arbitraryXAxis() const {
  AcGeVector3d n = normal();
  if (n.isZeroLength()) return kXAxis;
  // DXF arbitrary-axis algorithm: the threshold 1/64 decides whether the normal is close to
  // the world Z axis.
  constexpr double kLimit = 1.0 / 64.0;
  AcGeVector3d ax = (std::fabs(n.x) < kLimit && std::fabs(n.y) < kLimit) ? kYAxis.crossProduct(n)
                                                                          : kZAxis.crossProduct(n);
  return ax.normal();
}

// The zero vector gives the zero vector.
AcGeVector3d AcGeVector3d::perpVector() const {
  if (isZeroLength()) return kIdentity;
  return arbitraryXAxis();
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
  double len = length();
  if (len <= tol.equalVector()) return *this;
  return {x / len, y / len, z / len};
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol) { return *this = normal(tol); }

bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return normal(tol).crossProduct(v.normal(tol)).length() <= tol.equalVector();
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return normal(tol).isEqualTo(v.normal(tol), tol);
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

// Removes the component along the normal; a zero normal returns the vector unchanged.
AcGeVector3d AcGeVector3d::orthoProject(const AcGeVector3d& planeNormal) const {
  AcGeVector3d n = planeNormal.normal();
  if (n.isZeroLength()) return *this;
  return *this - n * dotProduct(n);
}

AcGeVector3d& AcGeVector3d::rotateBy(double a, const AcGeVector3d& axis) {
  return transformBy(AcGeMatrix3d::rotation(a, axis));
}

// Ignores the translation column, unlike the point version.
AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) {
  const auto& e = m.entry;
  return set(e[0][0] * x + e[0][1] * y + e[0][2] * z, e[1][0] * x + e[1][1] * y + e[1][2] * z,
             e[2][0] * x + e[2][1] * y + e[2][2] * z);
}

AcGeVector2d AcGeVector3d::convert2d() const { return {x, y}; }

// ---- AcGePoint3d ----

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) {
  // Uses the fourth column as the translation.
  const auto& e = m.entry;
  return set(e[0][0] * x + e[0][1] * y + e[0][2] * z + e[0][3],
             e[1][0] * x + e[1][1] * y + e[1][2] * z + e[1][3],
             e[2][0] * x + e[2][1] * y + e[2][2] * z + e[2][3]);
}

AcGePoint3d& AcGePoint3d::rotateBy(double a, const AcGeVector3d& axis, const AcGePoint3d& center) {
  return transformBy(AcGeMatrix3d::rotation(a, axis, center));
}

AcGePoint3d& AcGePoint3d::scaleBy(double factor, const AcGePoint3d& center) {
  return *this = center + (*this - center) * factor;
}

// Asserts there is no padding, so arrays of these types can be read as flat runs of doubles.
static_assert(sizeof(AcGePoint3d) == 3 * sizeof(double), "points are read as double[3]");
static_assert(sizeof(AcGeVector3d) == 3 * sizeof(double), "vectors are read as double[3]");
static_assert(sizeof(AcGePoint2d) == 2 * sizeof(double), "points are read as double[2]");
