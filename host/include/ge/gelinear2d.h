// Straight entities of the plane: the infinite line, the segment and the ray. All three share
// a base point and a direction; the parameter of a point is t in base + t * direction, with
// the direction of a segment running from its start to its end (t in [0, 1]) and the
// direction of a line or ray as given.
#pragma once

#include "ge/gemat2d.h"

class AcGeCircArc2d;

class AcGeLinearEnt2d {
public:
  virtual ~AcGeLinearEnt2d() = default;

  AcGePoint2d pointOnLine() const { return base_; }
  AcGeVector2d direction() const { return dir_; }
  // Parameter range: [lower, upper]; infinite ends are +-infinity.
  virtual double lowerBound() const = 0;
  virtual double upperBound() const = 0;

  AcGePoint2d evalPoint(double t) const { return base_ + dir_ * t; }
  // Parameter of the foot of p on the carrying line (no bound applied).
  double paramOf(const AcGePoint2d& p) const;
  // Nearest point of the entity (bounds applied).
  AcGePoint2d closestPointTo(const AcGePoint2d& p) const;
  double distanceTo(const AcGePoint2d& p) const { return closestPointTo(p).distanceTo(p); }
  // On the entity within tol.equalPoint() (the bounds widened by the same distance).
  bool isOn(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGeLinearEnt2d& other, const AcGeTol& tol = AcGeContext::gTol) const {
    return dir_.isParallelTo(other.dir_, tol);
  }
  // The single crossing point of the two entities, bounds of both applied with the tolerance.
  // False for parallel entities (collinear overlaps included) and when the crossing lies
  // outside either entity.
  bool intersectWith(const AcGeLinearEnt2d& other, AcGePoint2d& point,
                     const AcGeTol& tol = AcGeContext::gTol) const;
  // Intersections with an arc or circle, as AcGeCircArc2d::intersectWith gives them (points
  // ordered along this entity).
  bool intersectWith(const AcGeCircArc2d& arc, int& n, AcGePoint2d& p1, AcGePoint2d& p2,
                     const AcGeTol& tol = AcGeContext::gTol) const;
  // Whether t lies within the bounds, widened by tol.equalPoint() along the entity.
  bool paramWithin(double t, const AcGeTol& tol = AcGeContext::gTol) const;

protected:
  AcGeLinearEnt2d() = default;
  AcGeLinearEnt2d(const AcGePoint2d& base, const AcGeVector2d& dir) : base_(base), dir_(dir) {}
  AcGePoint2d base_;
  AcGeVector2d dir_{1.0, 0.0};
};

class AcGeLine2d : public AcGeLinearEnt2d {
public:
  AcGeLine2d() = default;
  AcGeLine2d(const AcGePoint2d& point, const AcGeVector2d& direction) : AcGeLinearEnt2d(point, direction) {}
  static AcGeLine2d throughPoints(const AcGePoint2d& a, const AcGePoint2d& b) { return {a, b - a}; }
  AcGeLine2d& set(const AcGePoint2d& point, const AcGeVector2d& direction) {
    base_ = point;
    dir_ = direction;
    return *this;
  }
  double lowerBound() const override;
  double upperBound() const override;
};

class AcGeRay2d : public AcGeLinearEnt2d {
public:
  AcGeRay2d() = default;
  AcGeRay2d(const AcGePoint2d& point, const AcGeVector2d& direction) : AcGeLinearEnt2d(point, direction) {}
  AcGeRay2d& set(const AcGePoint2d& point, const AcGeVector2d& direction) {
    base_ = point;
    dir_ = direction;
    return *this;
  }
  double lowerBound() const override { return 0.0; }
  double upperBound() const override;
};

class AcGeLineSeg2d : public AcGeLinearEnt2d {
public:
  AcGeLineSeg2d() = default;
  AcGeLineSeg2d(const AcGePoint2d& start, const AcGePoint2d& end) : AcGeLinearEnt2d(start, end - start) {}
  AcGeLineSeg2d& set(const AcGePoint2d& start, const AcGePoint2d& end) {
    base_ = start;
    dir_ = end - start;
    return *this;
  }
  AcGePoint2d startPoint() const { return base_; }
  AcGePoint2d endPoint() const { return base_ + dir_; }
  AcGePoint2d midPoint() const { return base_ + dir_ * 0.5; }
  double length() const { return dir_.length(); }
  double lowerBound() const override { return 0.0; }
  double upperBound() const override { return 1.0; }
  AcGeLineSeg2d& transformBy(const AcGeMatrix2d& m);
};
