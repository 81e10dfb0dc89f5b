// Infinite planes of space.
#include "ge/geplane.h"

const AcGePlane AcGePlane::kXYPlane;

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal) { set(origin, normal); }

// Plane a x + b y + c z + d = 0; a zero (a, b, c) leaves valid_ false. Example: (0, 0, 2, -4) has
// len 2 and gives the point (0, 0, 2), which satisfies 2*2 - 4 = 0.
AcGePlane::AcGePlane(double a, double b, double c, double d) {
  AcGeVector3d n(a, b, c);
  double len = n.length();
  if (len == 0.0) {
    valid_ = false;
    return;
  }
  // The point of the plane nearest the origin.
  set(AcGePoint3d::kOrigin + n * (-d / (len * len)), n);
}

// Zero or parallel axes leave the plane invalid. Otherwise uAxis_ is the normalized first axis,
// and normal_ × uAxis_ is a unit vector in the plane, because the normal is perpendicular to
// uAxis.
AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis) {
  AcGeVector3d n = uAxis.crossProduct(vAxis);
  if (n.isZeroLength()) {
    valid_ = false;
    return;
  }
  set(origin, n);
  uAxis_ = uAxis.normal();
  vAxis_ = normal_.crossProduct(uAxis_);
}

// A zero normal marks the plane invalid, but unit axes are still filled in from the Z axis.
AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal) {
  origin_ = origin;
  valid_ = !normal.isZeroLength();
  normal_ = valid_ ? normal.normal() : AcGeVector3d::kZAxis;
  uAxis_ = normal_.arbitraryXAxis();
  vAxis_ = normal_.crossProduct(uAxis_).normal();
  return *this;
}

// With d = -n·origin, every point x on the plane satisfies n·x + d = 0.
void AcGePlane::getCoefficients(double& a, double& b, double& c, double& d) const {
  a = normal_.x;
  b = normal_.y;
  c = normal_.z;
  d = -normal_.dotProduct(origin_.asVector());
}

void AcGePlane::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const {
  origin = origin_;
  axis1 = uAxis_;
  axis2 = vAxis_;
}

// Moves p along direction onto the plane. Fails when the direction is parallel to the plane within
// tolerance. Dividing the signed distance by den = dir·n gives the travel along dir.
bool AcGePlane::project(const AcGePoint3d& p, const AcGeVector3d& direction, AcGePoint3d& out,
                        const AcGeTol& tol) const {
  AcGeVector3d dir = direction.normal();
  double den = dir.dotProduct(normal_);
  if (std::fabs(den) <= tol.equalVector()) return false;
  out = p - dir * (signedDistanceTo(p) / den);
  return true;
}

AcGePoint2d AcGePlane::paramOf(const AcGePoint3d& p) const {
  AcGeVector3d v = p - origin_;
  return {v.dotProduct(uAxis_), v.dotProduct(vAxis_)};
}

bool AcGePlane::intersectWith(const AcGePlane& other, AcGeLine3d& line, const AcGeTol& tol) const {
  AcGeVector3d dir = normal_.crossProduct(other.normal_);
  if (dir.length() <= tol.equalVector()) return false;
  // The point of the line nearest this plane's origin: solve n1.x = d1, n2.x = d2 with
  // x = origin + a*n1 + b*n2.
  double d1 = 0.0;  // this plane through origin_
  double d2 = other.signedDistanceTo(origin_) * -1.0;
  double n12 = normal_.dotProduct(other.normal_);
  // det = 1 - n12^2 is the squared sine of the angle between the unit normals, and it is positive
  // because dir is not near zero.
  double det = 1.0 - n12 * n12;
  double a = (d1 - d2 * n12) / det;
  double b = (d2 - d1 * n12) / det;
  AcGePoint3d p = origin_ + normal_ * a + other.normal_ * b;
  line.set(p, dir.normal());
  return true;
}

bool AcGePlane::intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& point, const AcGeTol& tol) const {
  AcGeVector3d dir = line.direction();
  double den = dir.dotProduct(normal_);
  if (dir.isZeroLength(tol) || std::fabs(den) <= tol.equalVector() * dir.length()) return false;
  double t = -signedDistanceTo(line.pointOnLine()) / den;
  if (!line.paramWithin(t, tol)) return false;
  point = line.evalPoint(t);
  return true;
}

// The normal is rebuilt from the transformed axes rather than by transforming normal_, so it stays
// perpendicular under non-uniform scaling.
AcGePlane& AcGePlane::transformBy(const AcGeMatrix3d& m) {
  AcGePoint3d o = origin_;
  AcGeVector3d u = uAxis_, v = vAxis_;
  o.transformBy(m);
  u.transformBy(m);
  v.transformBy(m);
  *this = AcGePlane(o, u, v);
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePlane& plane) {
  // Householder reflection I - 2 n n^T about the plane through its origin.
  setToIdentity();
  AcGeVector3d n = plane.normal();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) entry[r][c] -= 2.0 * n[r] * n[c];
  AcGePoint3d o = plane.pointOnPlane();
  // A point x reflects to x - 2(n·x - n·o)n, so the constant part of the map is 2(n·o)n.
  double k = 2.0 * n.dotProduct(o.asVector());
  for (int r = 0; r < 3; ++r) entry[r][3] = k * n[r];
  return *this;
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePlane& plane) { return AcGeMatrix3d().setToMirroring(plane); }
