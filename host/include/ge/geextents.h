// Axis-aligned boxes in space and in the plane. A default box is empty (invalid) and grows
// with each point or box added.
#pragma once

#include <algorithm>
#include <limits>

#include "ge/gepnt3d.h"

// Keeps each box as its min and max corners, with an empty box starting at min = the largest
// double and max = its negative. The first addPoint therefore sets both corners to that point, and
// later points only widen them. addExt, expandBy and intersects skip or reject invalid boxes, so
// an empty box merges as nothing and meets nothing.
class AcGeMatrix3d;

class AcGeExtents3d {
public:
  AcGeExtents3d() = default;
  // Both points pass through addPoint, so the corners may come in any order; equal points give a
  // valid box of zero size.
  AcGeExtents3d(const AcGePoint3d& a, const AcGePoint3d& b) { addPoint(a); addPoint(b); }

  // An empty box has min > max.
  bool isValid() const { return min_.x <= max_.x && min_.y <= max_.y && min_.z <= max_.z; }
  const AcGePoint3d& minPoint() const { return min_; }
  const AcGePoint3d& maxPoint() const { return max_; }
  // Sets the box to the two corners, in any order.
  void set(const AcGePoint3d& a, const AcGePoint3d& b) { reset(); addPoint(a); addPoint(b); }
  // Assigning a default box restores the sentinel corners, which is what makes set() ignore the
  // previous contents.
  void reset() { *this = AcGeExtents3d(); }

  // Per-axis min and max; on an empty box adding (1, 2, 3) gives min = max = (1, 2, 3), because
  // min(kBig, 1) = 1 and max(-kBig, 1) = 1.
  void addPoint(const AcGePoint3d& p) {
    min_.set(std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z));
    max_.set(std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z));
  }
  void addExt(const AcGeExtents3d& e) {
    // The skip is needed: an empty box's corners are kBig and -kBig, and adding them would stretch
    // this box over the whole double range.
    if (!e.isValid()) return;
    addPoint(e.min_);
    addPoint(e.max_);
  }
  // Grows every side by `margin`.
  void expandBy(double margin) {
    // A negative margin shrinks the box, and one larger than half a side leaves min above max, so
    // the box becomes invalid.
    if (!isValid()) return;
    min_ -= AcGeVector3d(margin, margin, margin);
    max_ += AcGeVector3d(margin, margin, margin);
  }
  // There is no validity test: on an empty box p.x >= kBig - tol fails for finite points with an
  // ordinary tol, so the result is false.
  bool contains(const AcGePoint3d& p, double tol = 0.0) const {
    return p.x >= min_.x - tol && p.x <= max_.x + tol && p.y >= min_.y - tol && p.y <= max_.y + tol &&
           p.z >= min_.z - tol && p.z <= max_.z + tol;
  }
  // Boxes that only touch count as meeting; tol widens the test on both sides.
  bool intersects(const AcGeExtents3d& e, double tol = 0.0) const {
    return isValid() && e.isValid() && e.min_.x <= max_.x + tol && min_.x <= e.max_.x + tol &&
           e.min_.y <= max_.y + tol && min_.y <= e.max_.y + tol && e.min_.z <= max_.z + tol &&
           min_.z <= e.max_.z + tol;
  }
  // The box of the eight transformed corners.
  void transformBy(const AcGeMatrix3d& m);

private:
  static constexpr double kBig = std::numeric_limits<double>::max();
  AcGePoint3d min_{kBig, kBig, kBig};
  AcGePoint3d max_{-kBig, -kBig, -kBig};
};

// Same scheme as AcGeExtents3d in two coordinates, without transformBy.
class AcGeExtents2d {
public:
  AcGeExtents2d() = default;
  AcGeExtents2d(const AcGePoint2d& a, const AcGePoint2d& b) { addPoint(a); addPoint(b); }

  bool isValid() const { return min_.x <= max_.x && min_.y <= max_.y; }
  const AcGePoint2d& minPoint() const { return min_; }
  const AcGePoint2d& maxPoint() const { return max_; }
  void set(const AcGePoint2d& a, const AcGePoint2d& b) { reset(); addPoint(a); addPoint(b); }
  void reset() { *this = AcGeExtents2d(); }
  void addPoint(const AcGePoint2d& p) {
    min_.set(std::min(min_.x, p.x), std::min(min_.y, p.y));
    max_.set(std::max(max_.x, p.x), std::max(max_.y, p.y));
  }
  void addExt(const AcGeExtents2d& e) {
    if (!e.isValid()) return;
    addPoint(e.min_);
    addPoint(e.max_);
  }
  void expandBy(double margin) {
    if (!isValid()) return;
    min_ -= AcGeVector2d(margin, margin);
    max_ += AcGeVector2d(margin, margin);
  }
  bool contains(const AcGePoint2d& p, double tol = 0.0) const {
    return p.x >= min_.x - tol && p.x <= max_.x + tol && p.y >= min_.y - tol && p.y <= max_.y + tol;
  }
  bool intersects(const AcGeExtents2d& e, double tol = 0.0) const {
    return isValid() && e.isValid() && e.min_.x <= max_.x + tol && min_.x <= e.max_.x + tol &&
           e.min_.y <= max_.y + tol && min_.y <= e.max_.y + tol;
  }

private:
  static constexpr double kBig = std::numeric_limits<double>::max();
  AcGePoint2d min_{kBig, kBig};
  AcGePoint2d max_{-kBig, -kBig};
};
