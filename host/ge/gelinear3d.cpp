// Straight entities of space.
#include "ge/gelinear3d.h"

#include <algorithm>
#include <limits>

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
}

double AcGeLine3d::lowerBound() const { return -kInf; }
double AcGeLine3d::upperBound() const { return kInf; }
double AcGeRay3d::upperBound() const { return kInf; }

// Same projection as in the plane: dot product over squared length, and 0 for a zero direction.
double AcGeLinearEnt3d::paramOf(const AcGePoint3d& p) const {
  double len2 = dir_.lengthSqrd();
  if (len2 == 0.0) return 0.0;
  return (p - base_).dotProduct(dir_) / len2;
}

AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGePoint3d& p) const {
  return evalPoint(std::clamp(paramOf(p), lowerBound(), upperBound()));
}

bool AcGeLinearEnt3d::paramWithin(double t, const AcGeTol& tol) const {
  double len = dir_.length();
  double slack = len > 0.0 ? tol.equalPoint() / len : 0.0;
  return t >= lowerBound() - slack && t <= upperBound() + slack;
}

bool AcGeLinearEnt3d::isOn(const AcGePoint3d& p, const AcGeTol& tol) const {
  if (dir_.lengthSqrd() == 0.0) return p.isEqualTo(base_, tol);
  double t = paramOf(p);
  // Both tests are needed: the parameter range alone ignores distance from the line, and the
  // distance alone ignores the bounds.
  return paramWithin(t, tol) && evalPoint(t).distanceTo(p) <= tol.equalPoint();
}

bool AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& point, const AcGeTol& tol) const {
  if (dir_.isZeroLength(tol) || other.dir_.isZeroLength(tol) || isParallelTo(other, tol)) return false;
  // Closest points of the two carrying lines.
  AcGeVector3d w = base_ - other.base_;
  // Normal equations for the closest points of the two carrying lines: den is |d1|^2 |d2|^2 - (d1
  // . d2)^2, which is zero only for parallel directions.
  double a = dir_.dotProduct(dir_), b = dir_.dotProduct(other.dir_), c = other.dir_.dotProduct(other.dir_);
  double d = dir_.dotProduct(w), e = other.dir_.dotProduct(w);
  double den = a * c - b * b;
  if (den == 0.0) return false;
  double s = (b * e - c * d) / den;
  double t = (a * e - b * d) / den;
  AcGePoint3d p = evalPoint(s), q = other.evalPoint(t);
  // Skew lines farther apart than the point tolerance do not meet.
  if (p.distanceTo(q) > tol.equalPoint()) return false;
  if (!paramWithin(s, tol) || !other.paramWithin(t, tol)) return false;
  // The midpoint of the two closest points splits the remaining gap.
  point.set(0.5 * (p.x + q.x), 0.5 * (p.y + q.y), 0.5 * (p.z + q.z));
  return true;
}
