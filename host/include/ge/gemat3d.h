// A 4x4 affine transformation of space, applied to column vectors: p' = M * p.
// entry[row][col]; the last row is (0, 0, 0, 1) for every matrix this library builds.
#pragma once

#include "ge/gepnt3d.h"

class AcGePlane;

class AcGeMatrix3d {
public:
  double entry[4][4];

  // The identity; constexpr so that kIdentity is ready before any other static initializer.
  constexpr AcGeMatrix3d() : entry{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}
  static const AcGeMatrix3d kIdentity;

  double operator()(int row, int col) const { return entry[row][col]; }
  double& operator()(int row, int col) { return entry[row][col]; }

  AcGeMatrix3d& setToIdentity();
  AcGeMatrix3d& setToTranslation(const AcGeVector3d& v);
  // Rotation by `angle` (radians, counter-clockwise looking down `axis`) about the line
  // through `center` along `axis`. A zero axis gives the identity.
  AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis,
                              const AcGePoint3d& center = AcGePoint3d::kOrigin);
  AcGeMatrix3d& setToScaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  AcGeMatrix3d& setToMirroring(const AcGePoint3d& point);  // point reflection
  AcGeMatrix3d& setToMirroring(const AcGePlane& plane);
  // The matrix taking the first coordinate system (origin and axes) onto the second: a point
  // with coordinates (a, b, c) in the first system goes to the point with the same coordinates
  // in the second. Axes need not be unit or orthogonal, but must be independent.
  AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX,
                                   const AcGeVector3d& fromY, const AcGeVector3d& fromZ,
                                   const AcGePoint3d& toOrigin, const AcGeVector3d& toX,
                                   const AcGeVector3d& toY, const AcGeVector3d& toZ);
  // From the world to the system (origin, x, y, z) given in world coordinates, and back:
  // setCoordSystem builds the matrix whose columns are the axes and the origin.
  AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& x,
                               const AcGeVector3d& y, const AcGeVector3d& z);
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const;

  static AcGeMatrix3d translation(const AcGeVector3d& v);
  static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                               const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d scaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d mirroring(const AcGePoint3d& point);
  static AcGeMatrix3d mirroring(const AcGePlane& plane);
  static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX,
                                    const AcGeVector3d& fromY, const AcGeVector3d& fromZ,
                                    const AcGePoint3d& toOrigin, const AcGeVector3d& toX,
                                    const AcGeVector3d& toY, const AcGeVector3d& toZ);
  // From the object coordinate system of `normal` (DXF arbitrary-axis rule) to the world,
  // and back.
  static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
  static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);

  // The translation part (last column).
  AcGeVector3d translation() const { return {entry[0][3], entry[1][3], entry[2][3]}; }

  AcGeMatrix3d operator*(const AcGeMatrix3d& m) const;
  AcGeMatrix3d& operator*=(const AcGeMatrix3d& m) { return postMultBy(m); }
  AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left);    // this = left * this
  AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right);  // this = this * right
  AcGeMatrix3d& setToProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b);

  double det() const;
  // A matrix is singular when its determinant's magnitude is at most tol.equalVector()
  // relative to the size of its entries.
  bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
  // The inverse; a singular matrix gives the identity (check isSingular first).
  AcGeMatrix3d inverse() const;
  bool inverse(AcGeMatrix3d& result, double tol) const;  // false when singular
  AcGeMatrix3d& invert();
  AcGeMatrix3d transpose() const;
  AcGeMatrix3d& transposeIt();

  bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;
  // True when the linear part is a rotation (or reflection) times a uniform scale.
  bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  // The uniform scale factor (largest column length of the linear part).
  double scale() const;
  // Determinant of the linear part is negative: the transform mirrors.
  bool isMirroring() const { return det() < 0.0; }

  bool operator==(const AcGeMatrix3d& m) const { return isEqualTo(m); }
  bool operator!=(const AcGeMatrix3d& m) const { return !isEqualTo(m); }
};

inline AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p) {
  AcGePoint3d r(p);
  return r.transformBy(m);
}
