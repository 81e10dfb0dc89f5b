// Geometric tolerance: the distances under which two points, or two vectors, count as equal,
// and the process-wide default (AcGeContext::gTol) that every comparison uses unless given one.
#pragma once

class AcGeTol {
public:
  AcGeTol() = default;
  AcGeTol(double equalPoint, double equalVector) : equalPoint_(equalPoint), equalVector_(equalVector) {}

  // Two points are equal when their distance is at most equalPoint().
  double equalPoint() const { return equalPoint_; }
  // Two vectors are equal when the length of their difference is at most equalVector();
  // directions are compared on unit vectors with the same bound.
  double equalVector() const { return equalVector_; }
  void setEqualPoint(double value) { equalPoint_ = value; }
  void setEqualVector(double value) { equalVector_ = value; }

private:
  double equalPoint_ = 1e-10;
  double equalVector_ = 1e-12;
};

// The global geometric context. Callers may save gTol, set a looser tolerance for a computation
// and restore it afterwards; every default tolerance argument reads it at the call.
struct AcGeContext {
  static AcGeTol gTol;
};
