// Internal to the curve operations: a curve cut into smooth spans (a straight side, an arc
// side, or a whole NURBS), each with the mapping from a local fraction to the curve's own
// parameter, and the extension of the end spans when an operation prolongs the curve.
#pragma once

#include <vector>

#include "ge/gecurve.h"

namespace zr::ge {

// Largest distance at which a computed point still counts as lying on a curve.
double onCurveTolerance(const AcGePoint3d& p);

struct Span {
  enum Kind { kLine, kArc, kNurbs } kind = kLine;
  // Line: P(f) = base + dir * f. Arc: angle = arc.startAng() + f * arc.sweep(), counter-clockwise
  // about arc.normal(). NURBS: f is the knot parameter itself.
  AcGePoint3d base;
  AcGeVector3d dir;
  AcGeCircArc3d arc;
  const AcGeNurbCurve3d* nurbs = nullptr;
  double fLo = 0.0, fHi = 1.0;  // allowed fractions (infinite for prolonged lines)
  bool fullCircle = false;      // a prolonged arc: any angle
  double param0 = 0.0, paramScale = 1.0;  // curve parameter = param0 + paramScale * f

  AcGePoint3d pointAt(double f) const;
  AcGeVector3d derivAt(double f) const;
  double paramAt(double f) const { return param0 + paramScale * f; }
  // The fraction of the point nearest to p, or nearest seen along `along` (unit) when given.
  double closestFraction(const AcGePoint3d& p, const AcGeVector3d* along) const;
  // Whether f lies on the span, with tol (a distance) of slack at the ends.
  bool contains(double f, double tol) const;
};

struct SpanSet {
  SpanSet(const Curve& c, bool extendStart, bool extendEnd);
  std::vector<Span> spans;
};

// The spans of a polyline's sides (side i is span i, parameters i to i + 1).
void polylineSpans(const std::vector<Curve::Side>& sides, bool extendStart, bool extendEnd, std::vector<Span>& spans);

struct Curve::Derived {
  std::vector<Curve::Side> sides;
  std::vector<double> distBefore;  // length of the sides before side i; one more than sides
  AcGeExtents3d box;
  std::vector<Span> spans;  // not extended
};

// The curve's spans not extended: a polyline's kept ones, or those built into `local`.
const std::vector<Span>& unextendedSpans(const Curve& c, std::vector<Span>& local);

}  // namespace zr::ge
