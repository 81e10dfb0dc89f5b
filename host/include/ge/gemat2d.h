// A 3x3 affine transformation of the plane, applied to column vectors: p' = M * p.
// entry[row][col]; the last row is (0, 0, 1).
#pragma once

#include "ge/gepnt2d.h"

class AcGeMatrix2d {
public:
  double entry[3][3];

  // The identity; constexpr so that kIdentity is ready before any other static initializer.
  constexpr AcGeMatrix2d() : entry{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} {}
  static const AcGeMatrix2d kIdentity;

  double operator()(int row, int col) const { return entry[row][col]; }
  double& operator()(int row, int col) { return entry[row][col]; }

  AcGeMatrix2d& setToIdentity();
  AcGeMatrix2d& setToTranslation(const AcGeVector2d& v);
  // Counter-clockwise rotation by `angle` radians about `center`.
  AcGeMatrix2d& setToRotation(double angle, const AcGePoint2d& center = AcGePoint2d::kOrigin);
  AcGeMatrix2d& setToScaling(double scale, const AcGePoint2d& center = AcGePoint2d::kOrigin);
  AcGeMatrix2d& setToMirroring(const AcGePoint2d& point);
  // Reflection about the line through `point` along `direction`.
  AcGeMatrix2d& setToMirroring(const AcGePoint2d& point, const AcGeVector2d& direction);
  // Takes the system (fromOrigin, fromX, fromY) onto (toOrigin, toX, toY): a point with
  // coordinates (a, b) in the first goes to the point with the same coordinates in the second.
  AcGeMatrix2d& setToAlignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromX,
                                   const AcGeVector2d& fromY, const AcGePoint2d& toOrigin,
                                   const AcGeVector2d& toX, const AcGeVector2d& toY);
  AcGeMatrix2d& setCoordSystem(const AcGePoint2d& origin, const AcGeVector2d& x, const AcGeVector2d& y);
  void getCoordSystem(AcGePoint2d& origin, AcGeVector2d& x, AcGeVector2d& y) const;

  static AcGeMatrix2d translation(const AcGeVector2d& v);
  static AcGeMatrix2d rotation(double angle, const AcGePoint2d& center = AcGePoint2d::kOrigin);
  static AcGeMatrix2d scaling(double scale, const AcGePoint2d& center = AcGePoint2d::kOrigin);
  static AcGeMatrix2d mirroring(const AcGePoint2d& point, const AcGeVector2d& direction);
  static AcGeMatrix2d alignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromX,
                                    const AcGeVector2d& fromY, const AcGePoint2d& toOrigin,
                                    const AcGeVector2d& toX, const AcGeVector2d& toY);

  AcGeVector2d translation() const { return {entry[0][2], entry[1][2]}; }

  AcGeMatrix2d operator*(const AcGeMatrix2d& m) const;
  AcGeMatrix2d& operator*=(const AcGeMatrix2d& m) { return postMultBy(m); }
  AcGeMatrix2d& preMultBy(const AcGeMatrix2d& left);
  AcGeMatrix2d& postMultBy(const AcGeMatrix2d& right);

  double det() const;
  bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
  // The inverse; a singular matrix gives the identity.
  AcGeMatrix2d inverse() const;
  AcGeMatrix2d& invert();
  AcGeMatrix2d transpose() const;

  bool isEqualTo(const AcGeMatrix2d& m, const AcGeTol& tol = AcGeContext::gTol) const;
  // Conformal: the linear part is a rotation, possibly mirrored, times a uniform scale.
  bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  // Splits a conformal matrix into scale, rotation angle, mirroring flag and the translation
  // (M = T * R(angle) * S(scale) * (mirrored ? reflection about X : I)). Returns false, and
  // leaves the outputs unset, when the matrix is not conformal.
  bool isConformal(double& scale, double& angle, bool& isMirror, AcGeVector2d& reflex) const;
  double scale() const;

  bool operator==(const AcGeMatrix2d& m) const { return isEqualTo(m); }
  bool operator!=(const AcGeMatrix2d& m) const { return !isEqualTo(m); }
};

inline AcGePoint2d operator*(const AcGeMatrix2d& m, const AcGePoint2d& p) {
  AcGePoint2d r(p);
  return r.transformBy(m);
}
