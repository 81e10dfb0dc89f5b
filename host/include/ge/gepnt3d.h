// A point of space.
#pragma once

#include "ge/gepnt2d.h"
#include "ge/gevec3d.h"

// Only a declaration is needed here, because transformBy takes the matrix by reference.
class AcGeMatrix3d;

class AcGePoint3d {
public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr AcGePoint3d() = default;
  constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const AcGePoint3d kOrigin;

  // Any index other than 0 or 1 selects z, so 2, 3 and -1 all address z.
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  AcGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }

  AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  AcGePoint3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  AcGePoint3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  AcGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGeVector3d asVector() const { return {x, y, z}; }

  // The distance is the length of the difference vector, a plain square root of the summed
  // squares.
  double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
  bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }

  AcGePoint3d& transformBy(const AcGeMatrix3d& m);
  AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& center = kOrigin);
  AcGePoint3d& scaleBy(double factor, const AcGePoint3d& center = kOrigin);
  // Drops z.
  AcGePoint2d convert2d() const { return {x, y}; }

  // This equality allows a tolerance, so it is not transitive: with equalPoint 1e-10, (0,0,0) ==
  // (0.6e-10,0,0) and (0.6e-10,0,0) == (1.2e-10,0,0), but the first and third points differ.
  bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }
};

// Scales all three coordinates about the origin, the same as p * s.
inline AcGePoint3d operator*(double s, const AcGePoint3d& p) { return p * s; }

// Conversions between the ads point arrays and the geometry types.
inline AcGePoint3d asPnt3d(const double* p) { return {p[0], p[1], p[2]}; }
// Reads only p[0] and p[1], so an array of two doubles is enough.
inline AcGePoint2d asPnt2d(const double* p) { return {p[0], p[1]}; }
inline AcGeVector3d asVec3d(const double* p) { return {p[0], p[1], p[2]}; }
// The pointer addresses the point's own x, so writes through it change the point, and it is valid
// only while p exists.
inline double* asDblArray(AcGePoint3d& p) { return &p.x; }
inline const double* asDblArray(const AcGePoint3d& p) { return &p.x; }
// The pointer addresses the vector's own x, so writes through it change the vector, and it is
// valid only while v exists.
inline double* asDblArray(AcGeVector3d& v) { return &v.x; }
inline const double* asDblArray(const AcGeVector3d& v) { return &v.x; }
// A 2D point holds only x and y, so callers may use just two doubles through this pointer.
inline double* asDblArray(AcGePoint2d& p) { return &p.x; }
inline const double* asDblArray(const AcGePoint2d& p) { return &p.x; }
