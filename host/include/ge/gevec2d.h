// A vector of the plane: direction and length, with angles measured counter-clockwise from +X.
#pragma once

#include <cmath>

#include "ge/getol.h"

class AcGeMatrix2d;

class AcGeVector2d {
public:
  double x = 0.0;
  double y = 0.0;

  constexpr AcGeVector2d() = default;
  constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const AcGeVector2d kIdentity;  // the zero vector
  static const AcGeVector2d kXAxis;
  static const AcGeVector2d kYAxis;

  double operator[](int i) const { return i == 0 ? x : y; }
  double& operator[](int i) { return i == 0 ? x : y; }
  AcGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

  AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  AcGeVector2d operator-() const { return {-x, -y}; }
  AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
  AcGeVector2d operator/(double s) const { return {x / s, y / s}; }
  AcGeVector2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
  AcGeVector2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  AcGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
  AcGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }
  AcGeVector2d& negate() { x = -x; y = -y; return *this; }

  double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
  // z component of the 3D cross product: positive when v lies counter-clockwise of this.
  double crossProduct(const AcGeVector2d& v) const { return x * v.y - y * v.x; }
  double length() const { return std::hypot(x, y); }
  double lengthSqrd() const { return x * x + y * y; }

  // Angle of the vector from +X, in [0, 2*pi). The zero vector gives 0.
  double angle() const;
  // Unsigned angle between the two vectors, in [0, pi].
  double angleTo(const AcGeVector2d& v) const;
  // The vector turned a quarter turn counter-clockwise: (-y, x).
  AcGeVector2d perpVector() const { return {-y, x}; }

  // Unit vector of the same direction; a vector shorter than tol.equalVector() is returned
  // unchanged (the zero vector stays zero).
  AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol);
  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const { return length() <= tol.equalVector(); }
  bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const {
    return std::fabs(length() - 1.0) <= tol.equalVector();
  }
  bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const {
    return (*this - v).length() <= tol.equalVector();
  }
  // Directions compared on unit vectors; a zero-length vector is parallel to nothing.
  bool isParallelTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;

  AcGeVector2d& rotateBy(double angle);
  AcGeVector2d& transformBy(const AcGeMatrix2d& m);  // linear part only
  AcGeVector2d& mirror(const AcGeVector2d& line);    // reflect about a direction

  bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }
};

inline AcGeVector2d operator*(double s, const AcGeVector2d& v) { return v * s; }
