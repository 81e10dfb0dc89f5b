// Straight entities of space: the infinite line, the segment and the ray, with the same
// parameter convention as in the plane: base + t * direction, a segment's t in [0, 1].
#pragma once

#include "ge/gemat3d.h"

// Keeps a base point and a direction vector in an abstract base, with the line, ray and segment
// differing only in the parameter bounds they report and in the segment's end accessors. Every set
// method stores the direction as given, unnormalized, so its length fixes the scale of the
// parameter t.
class AcGePlane;

// Abstract through the pure virtual bounds, with protected constructors, so only the three
// subclasses are created.
class AcGeLinearEnt3d {
public:
  virtual ~AcGeLinearEnt3d() = default;

  AcGePoint3d pointOnLine() const { return base_; }
  AcGeVector3d direction() const { return dir_; }
  virtual double lowerBound() const = 0;
  virtual double upperBound() const = 0;

  AcGePoint3d evalPoint(double t) const { return base_ + dir_ * t; }
  double paramOf(const AcGePoint3d& p) const;
  AcGePoint3d closestPointTo(const AcGePoint3d& p) const;
  double distanceTo(const AcGePoint3d& p) const { return closestPointTo(p).distanceTo(p); }
  bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  bool paramWithin(double t, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const {
    return dir_.isParallelTo(other.dir_, tol);
  }
  // The crossing point of two entities that meet within tol.equalPoint() in space (bounds
  // applied); false for parallel or skew entities.
  bool intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& point,
                     const AcGeTol& tol = AcGeContext::gTol) const;

protected:
  AcGeLinearEnt3d() = default;
  AcGeLinearEnt3d(const AcGePoint3d& base, const AcGeVector3d& dir) : base_(base), dir_(dir) {}
  AcGePoint3d base_;
  // The default direction is the unit x vector: a default segment runs from the origin to (1, 0,
  // 0).
  AcGeVector3d dir_{1.0, 0.0, 0.0};
};

class AcGeLine3d : public AcGeLinearEnt3d {
public:
  AcGeLine3d() = default;
  AcGeLine3d(const AcGePoint3d& point, const AcGeVector3d& direction) : AcGeLinearEnt3d(point, direction) {}
  // The direction is not normalized: a direction of (2, 0, 0) puts t = 1 two units from the base
  // point.
  AcGeLine3d& set(const AcGePoint3d& point, const AcGeVector3d& direction) {
    base_ = point;
    dir_ = direction;
    return *this;
  }
  double lowerBound() const override;
  double upperBound() const override;
};

class AcGeRay3d : public AcGeLinearEnt3d {
public:
  AcGeRay3d() = default;
  AcGeRay3d(const AcGePoint3d& point, const AcGeVector3d& direction) : AcGeLinearEnt3d(point, direction) {}
  AcGeRay3d& set(const AcGePoint3d& point, const AcGeVector3d& direction) {
    base_ = point;
    dir_ = direction;
    return *this;
  }
  // A ray starts at its base point, t = 0.
  double lowerBound() const override { return 0.0; }
  double upperBound() const override;
};

class AcGeLineSeg3d : public AcGeLinearEnt3d {
public:
  AcGeLineSeg3d() = default;
  // The direction is end - start, so t = 1 reaches the end; start (1, 1, 0) and end (4, 5, 0) give
  // direction (3, 4, 0), length 5 and midpoint (2.5, 3, 0).
  AcGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end) : AcGeLinearEnt3d(start, end - start) {}
  AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGePoint3d& end) {
    base_ = start;
    dir_ = end - start;
    return *this;
  }
  AcGePoint3d startPoint() const { return base_; }
  AcGePoint3d endPoint() const { return base_ + dir_; }
  AcGePoint3d midPoint() const { return base_ + dir_ * 0.5; }
  double length() const { return dir_.length(); }
  double lowerBound() const override { return 0.0; }
  double upperBound() const override { return 1.0; }
};
