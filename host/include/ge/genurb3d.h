// NURBS curves of space and of the plane: degree, control points, optional weights (a curve
// without weights, or with all weights equal, is not rational), a knot vector of
// (control points + degree + 1) values, and a periodic flag kept for the caller (evaluation
// always follows the knot vector as given). The parameter runs from knot[degree] to
// knot[numControlPoints].
#pragma once

#include "ge/gearrays.h"
#include "ge/geextents.h"

class AcGeNurbCurve3d {
public:
  AcGeNurbCurve3d() = default;
  AcGeNurbCurve3d(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& controlPoints,
                  bool isPeriodic = false);
  AcGeNurbCurve3d(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& controlPoints,
                  const AcGeDoubleArray& weights, bool isPeriodic = false);

  AcGeNurbCurve3d& set(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& controlPoints,
                       const AcGeDoubleArray& weights, bool isPeriodic = false);

  // A curve is valid when degree >= 1, there are more control points than the degree, the
  // knot vector has the right length and never decreases, and every weight is positive.
  bool isValid() const { return valid_; }
  int degree() const { return degree_; }
  int order() const { return degree_ + 1; }
  bool isRational() const;
  bool isPeriodic() const { return periodic_; }
  bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
  int numControlPoints() const { return ctrl_.length(); }
  AcGePoint3d controlPointAt(int i) const { return ctrl_[i]; }
  double weightAt(int i) const { return weights_.isEmpty() ? 1.0 : weights_[i]; }
  int numKnots() const { return knots_.length(); }
  double knotAt(int i) const { return knots_[i]; }
  const AcGeKnotVector& knots() const { return knots_; }
  const AcGePoint3dArray& controlPoints() const { return ctrl_; }
  const AcGeDoubleArray& weights() const { return weights_; }
  // Degree, rationality, periodicity and the arrays at once.
  void getDefinitionData(int& degree, bool& rational, bool& periodic, AcGeKnotVector& knots,
                         AcGePoint3dArray& controlPoints, AcGeDoubleArray& weights) const;

  double startParam() const;
  double endParam() const;
  AcGePoint3d startPoint() const { return evalPoint(startParam()); }
  AcGePoint3d endPoint() const { return evalPoint(endParam()); }
  // The point at t (clamped to the interval); derivs receives the first numDeriv derivatives
  // (up to 2).
  AcGePoint3d evalPoint(double t) const;
  AcGePoint3d evalPoint(double t, int numDeriv, AcGeVector3dArray& derivs) const;

  // Points from `from` to `to`, both included, such that the chord between consecutive points
  // stays within approxEps of the curve; params receives their parameters. approxEps is
  // bounded below by 1e-9 of the curve's size so that a zero tolerance cannot run away.
  void getSamplePoints(double from, double to, double approxEps, AcGePoint3dArray& points,
                       AcGeDoubleArray& params) const;
  // Arc length between two parameters (negative when to < from), by adaptive Gauss-Legendre
  // quadrature to about 1e-10 relative.
  double length(double from, double to) const;
  double length() const { return length(startParam(), endParam()); }
  // Parameter at arc length `dist` from `from`.
  double paramAtLength(double from, double dist) const;
  // Parameter of the curve point nearest to p (global search on samples, then Newton).
  double paramOf(const AcGePoint3d& p) const;
  AcGePoint3d closestPointTo(const AcGePoint3d& p) const { return evalPoint(paramOf(p)); }
  bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;

  // Appends `other` when it starts where this ends (within tol): the result has degree
  // max of both (the lower one is elevated), knots shifted to continue this curve's. False,
  // and this curve unchanged, when the ends do not meet or either curve is invalid.
  bool joinWith(const AcGeNurbCurve3d& other, const AcGeTol& tol = AcGeContext::gTol);
  // The piece between two parameters (from < to, inside the interval), clamped at both ends;
  // false when the range is empty or outside.
  bool subCurve(double from, double to, AcGeNurbCurve3d& piece) const;
  // Inserts a knot (multiplicity one more) without changing the shape.
  void insertKnot(double t);
  // Raises the degree by one without changing the shape (clamped curves only).
  bool elevateDegree();
  AcGeNurbCurve3d& reverseParam();
  AcGeNurbCurve3d& transformBy(const AcGeMatrix3d& m);
  AcGeExtents3d boundBlock() const;  // box of the control points: holds the curve

private:
  int findSpan(double t) const;
  void basisDerivs(int span, double t, int n, double ders[3][16]) const;
  void validate();

  int degree_ = 0;
  AcGeKnotVector knots_;
  AcGePoint3dArray ctrl_;
  AcGeDoubleArray weights_;  // empty: all 1
  bool periodic_ = false;
  bool valid_ = false;
};

// The same curve in the plane (z dropped).
class AcGeNurbCurve2d {
public:
  AcGeNurbCurve2d() = default;
  AcGeNurbCurve2d(int degree, const AcGeKnotVector& knots, const AcGePoint2dArray& controlPoints,
                  bool isPeriodic = false);
  AcGeNurbCurve2d(int degree, const AcGeKnotVector& knots, const AcGePoint2dArray& controlPoints,
                  const AcGeDoubleArray& weights, bool isPeriodic = false);

  bool isValid() const { return curve_.isValid(); }
  int degree() const { return curve_.degree(); }
  bool isRational() const { return curve_.isRational(); }
  bool isPeriodic() const { return curve_.isPeriodic(); }
  bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const { return curve_.isClosed(tol); }
  int numControlPoints() const { return curve_.numControlPoints(); }
  AcGePoint2d controlPointAt(int i) const { return curve_.controlPointAt(i).convert2d(); }
  double weightAt(int i) const { return curve_.weightAt(i); }
  int numKnots() const { return curve_.numKnots(); }
  double knotAt(int i) const { return curve_.knotAt(i); }
  double startParam() const { return curve_.startParam(); }
  double endParam() const { return curve_.endParam(); }
  AcGePoint2d startPoint() const { return curve_.startPoint().convert2d(); }
  AcGePoint2d endPoint() const { return curve_.endPoint().convert2d(); }
  AcGePoint2d evalPoint(double t) const { return curve_.evalPoint(t).convert2d(); }
  AcGePoint2d evalPoint(double t, int numDeriv, AcGeVector2dArray& derivs) const;
  void getSamplePoints(double from, double to, double approxEps, AcGePoint2dArray& points,
                       AcGeDoubleArray& params) const;
  void getSamplePoints(double from, double to, double approxEps, AcGePoint2dArray& points) const {
    AcGeDoubleArray params;
    getSamplePoints(from, to, approxEps, points, params);
  }
  double length(double from, double to) const { return curve_.length(from, to); }
  double paramOf(const AcGePoint2d& p) const { return curve_.paramOf({p.x, p.y, 0.0}); }
  bool joinWith(const AcGeNurbCurve2d& other, const AcGeTol& tol = AcGeContext::gTol) {
    return curve_.joinWith(other.curve_, tol);
  }
  bool subCurve(double from, double to, AcGeNurbCurve2d& piece) const {
    return curve_.subCurve(from, to, piece.curve_);
  }
  const AcGeNurbCurve3d& as3d() const { return curve_; }

private:
  AcGeNurbCurve3d curve_;
};
