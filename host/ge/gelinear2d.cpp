// Straight entities of the plane.
#include "ge/gelinear2d.h"

#include <algorithm>
#include <limits>

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
}

double AcGeLine2d::lowerBound() const { return -kInf; }
double AcGeLine2d::upperBound() const { return kInf; }
double AcGeRay2d::upperBound() const { return kInf; }

// Parameter in units of the direction's length; for example, base (0,0), dir (2,0) and p (3,1)
// give 6 / 4 = 1.5. A zero direction gives 0.
double AcGeLinearEnt2d::paramOf(const AcGePoint2d& p) const {
  double len2 = dir_.lengthSqrd();
  if (len2 == 0.0) return 0.0;
  return (p - base_).dotProduct(dir_) / len2;
}

AcGePoint2d AcGeLinearEnt2d::closestPointTo(const AcGePoint2d& p) const {
  // Clamping to the entity's bounds makes segments and rays stop at their ends, while a line is
  // left unbounded.
  double t = std::clamp(paramOf(p), lowerBound(), upperBound());
  return evalPoint(t);
}

bool AcGeLinearEnt2d::paramWithin(double t, const AcGeTol& tol) const {
  double len = dir_.length();
  // The distance tolerance is turned into parameter slack; a zero direction gets none.
  double slack = len > 0.0 ? tol.equalPoint() / len : 0.0;
  return t >= lowerBound() - slack && t <= upperBound() + slack;
}

bool AcGeLinearEnt2d::isOn(const AcGePoint2d& p, const AcGeTol& tol) const {
  // A degenerate entity is a single point, so it is compared as a point.
  if (dir_.lengthSqrd() == 0.0) return p.isEqualTo(base_, tol);
  double t = paramOf(p);
  if (!paramWithin(t, tol)) return false;
  return evalPoint(t).distanceTo(p) <= tol.equalPoint();
}

bool AcGeLinearEnt2d::intersectWith(const AcGeLinearEnt2d& other, AcGePoint2d& point, const AcGeTol& tol) const {
  if (dir_.isZeroLength(tol) || other.dir_.isZeroLength(tol)) return false;
  if (isParallelTo(other, tol)) return false;
  // base + s*dir = other.base + t*other.dir, solved by cross products.
  double denom = dir_.crossProduct(other.dir_);
  AcGeVector2d w = other.base_ - base_;
  double s = w.crossProduct(other.dir_) / denom;
  double t = w.crossProduct(dir_) / denom;
  // Each parameter must fall within its own entity's bounds, so segments that miss each other
  // return false.
  if (!paramWithin(s, tol) || !other.paramWithin(t, tol)) return false;
  // The mean of both evaluations halves the rounding of either.
  AcGePoint2d a = evalPoint(s), b = other.evalPoint(t);
  point.set(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
  return true;
}

AcGeLineSeg2d& AcGeLineSeg2d::transformBy(const AcGeMatrix2d& m) {
  AcGePoint2d a = startPoint(), b = endPoint();
  return set(a.transformBy(m), b.transformBy(m));
}
