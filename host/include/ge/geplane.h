// Infinite planes of space: a point, a unit normal and two in-plane axes (the DXF
// arbitrary-axis frame of the normal), so that points convert to plane coordinates and back.
#pragma once

#include "ge/gelinear3d.h"

class AcGePlane {
public:
  // The XY plane through the origin.
  AcGePlane() = default;
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
  // The plane a*x + b*y + c*z + d = 0. A zero (a, b, c) leaves the XY plane (check isValid()).
  AcGePlane(double a, double b, double c, double d);
  // The plane through origin spanned by the two axes.
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);

  static const AcGePlane kXYPlane;

  bool isValid() const { return valid_; }
  AcGePoint3d pointOnPlane() const { return origin_; }
  AcGeVector3d normal() const { return normal_; }
  // Coefficients of a*x + b*y + c*z + d = 0 with (a, b, c) the unit normal.
  void getCoefficients(double& a, double& b, double& c, double& d) const;
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const;

  double signedDistanceTo(const AcGePoint3d& p) const { return (p - origin_).dotProduct(normal_); }
  double distanceTo(const AcGePoint3d& p) const { return std::fabs(signedDistanceTo(p)); }
  bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }
  AcGePoint3d closestPointTo(const AcGePoint3d& p) const { return p - normal_ * signedDistanceTo(p); }
  // Projection of p onto the plane along `direction`; false when the direction is parallel
  // to the plane.
  bool project(const AcGePoint3d& p, const AcGeVector3d& direction, AcGePoint3d& out,
               const AcGeTol& tol = AcGeContext::gTol) const;
  // Plane coordinates (along the two axes from the origin) and back.
  AcGePoint2d paramOf(const AcGePoint3d& p) const;
  AcGePoint3d evalPoint(const AcGePoint2d& uv) const { return origin_ + uAxis_ * uv.x + vAxis_ * uv.y; }

  // The common line of two planes; false when they are parallel (coincident included).
  bool intersectWith(const AcGePlane& other, AcGeLine3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  // The point where a line crosses the plane; false when parallel.
  bool intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGePlane& other, const AcGeTol& tol = AcGeContext::gTol) const {
    return normal_.isParallelTo(other.normal_, tol);
  }

  AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
  AcGePlane& transformBy(const AcGeMatrix3d& m);

private:
  AcGePoint3d origin_;
  AcGeVector3d normal_{0.0, 0.0, 1.0};
  AcGeVector3d uAxis_{1.0, 0.0, 0.0};
  AcGeVector3d vAxis_{0.0, 1.0, 0.0};
  bool valid_ = true;
};
