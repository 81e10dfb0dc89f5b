// A point of the plane.
#pragma once

#include "ge/gevec2d.h"

// Only a declaration is needed here, because transformBy takes the matrix by reference.
class AcGeMatrix2d;

class AcGePoint2d {
public:
  double x = 0.0;
  double y = 0.0;

  constexpr AcGePoint2d() = default;
  constexpr AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const AcGePoint2d kOrigin;

  double operator[](int i) const { return i == 0 ? x : y; }
  // Any index other than 0 selects y, so 1, 2 and -1 all address y.
  double& operator[](int i) { return i == 0 ? x : y; }
  AcGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

  AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  // Subtracting two points gives a vector, and adding a vector to a point gives a point; there is
  // no point + point.
  AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
  AcGePoint2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
  AcGePoint2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  AcGePoint2d operator*(double s) const { return {x * s, y * s}; }
  AcGeVector2d asVector() const { return {x, y}; }

  double distanceTo(const AcGePoint2d& p) const { return std::hypot(x - p.x, y - p.y); }
  // The default tolerance is read from AcGeContext::gTol at each call, so changing gTol changes
  // every later comparison that uses the default.
  bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }

  AcGePoint2d& transformBy(const AcGeMatrix2d& m);
  AcGePoint2d& rotateBy(double angle, const AcGePoint2d& center = kOrigin);
  AcGePoint2d& scaleBy(double factor, const AcGePoint2d& center = kOrigin);
  // Reflection about the line through `point` along `direction`.
  AcGePoint2d& mirror(const AcGePoint2d& point, const AcGeVector2d& direction);

  // This equality allows a tolerance, so it is not transitive: with equalPoint 1e-10, (0,0) ==
  // (0.6e-10,0) and (0.6e-10,0) == (1.2e-10,0), but (0,0) != (1.2e-10,0).
  bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }
};

// Scales both coordinates about the origin, the same as p * s.
inline AcGePoint2d operator*(double s, const AcGePoint2d& p) { return p * s; }
