// Circular arcs and full circles of the plane.
//
// An arc is a centre, a radius, a reference vector and two angles. The parameter of a point
// is its angle from the reference vector, counter-clockwise, or clockwise for a clockwise arc;
// the arc runs from startAng() to endAng() with 0 <= endAng() - startAng() <= 2*pi. A full
// circle is the arc [0, 2*pi].
//
//          ^ +y                 start = angle of the start point from refVec
//          |    . - end         sweep = endAng - startAng, in the sense of the arc
//        . | '
//       (  C-----> refVec
//         ' . .  start
#pragma once

#include "ge/gelinear2d.h"

class AcGeCircArc2d {
public:
  AcGeCircArc2d() = default;
  // A full circle.
  AcGeCircArc2d(const AcGePoint2d& center, double radius);
  AcGeCircArc2d(const AcGePoint2d& center, double radius, double startAng, double endAng,
                const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
  // The arc from startPoint through pnt to endPoint. Collinear points leave a degenerate arc
  // of radius 0 (check isValid()). The reference vector points to the start point: the
  // angles run from 0 to the sweep.
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& pnt, const AcGePoint2d& endPoint);
  // The arc of a polyline side: from start to end with the given bulge (tan of a quarter of
  // the sweep; negative for clockwise). A bulge of 0 leaves a degenerate arc. As above, the
  // reference vector points to the start point and the angles run from 0 to the sweep.
  AcGeCircArc2d(const AcGePoint2d& start, const AcGePoint2d& end, double bulge, bool bulgeFlag = true);

  AcGeCircArc2d& set(const AcGePoint2d& center, double radius);
  AcGeCircArc2d& set(const AcGePoint2d& center, double radius, double startAng, double endAng,
                     const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& pnt, const AcGePoint2d& endPoint);
  AcGeCircArc2d& set(const AcGePoint2d& start, const AcGePoint2d& end, double bulge, bool bulgeFlag = true);

  bool isValid() const { return radius_ > 0.0; }
  AcGePoint2d center() const { return center_; }
  double radius() const { return radius_; }
  double startAng() const { return startAng_; }
  double endAng() const { return endAng_; }
  AcGeVector2d refVec() const { return refVec_; }
  bool isClockWise() const { return clockwise_; }
  bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
  void setCenter(const AcGePoint2d& c) { center_ = c; }
  void setRadius(double r) { radius_ = r; }
  void setRefVec(const AcGeVector2d& v);
  // Sets the angles; an end before the start is moved up by whole turns, and a sweep above a
  // full turn is cut to one turn.
  AcGeCircArc2d& setAngles(double startAng, double endAng);

  AcGePoint2d evalPoint(double angle) const;
  AcGeVector2d tangentAt(double angle) const;  // derivative with respect to the angle
  AcGePoint2d startPoint() const { return evalPoint(startAng_); }
  AcGePoint2d endPoint() const { return evalPoint(endAng_); }
  // Angle parameter of the direction from the centre to p, brought into [startAng, startAng+2pi).
  double paramOf(const AcGePoint2d& p) const;
  double sweep() const { return endAng_ - startAng_; }
  double length() const { return radius_ * sweep(); }
  // Signed area between the chord and the arc, positive for counter-clockwise arcs.
  double segmentArea() const;

  // Whether the angle lies on the arc, the ends widened by tol.equalPoint() of arc length.
  bool paramWithin(double angle, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isOn(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  AcGePoint2d closestPointTo(const AcGePoint2d& p) const;

  // Intersections with a line, ray or segment: n is 0, 1 (tangency within tol.equalPoint(),
  // or one crossing within bounds) or 2; the points are ordered along the linear entity.
  bool intersectWith(const AcGeLinearEnt2d& line, int& n, AcGePoint2d& p1, AcGePoint2d& p2,
                     const AcGeTol& tol = AcGeContext::gTol) const;
  // Intersections with another arc or circle. Coincident circles give false (infinitely many
  // points); otherwise n as above.
  bool intersectWith(const AcGeCircArc2d& arc, int& n, AcGePoint2d& p1, AcGePoint2d& p2,
                     const AcGeTol& tol = AcGeContext::gTol) const;

  AcGeCircArc2d& transformBy(const AcGeMatrix2d& m);  // conformal matrices only
  AcGeCircArc2d& reverseParam();

private:
  AcGePoint2d center_;
  double radius_ = 0.0;
  double startAng_ = 0.0;
  double endAng_ = AcGe2dFullTurn();
  AcGeVector2d refVec_{1.0, 0.0};
  bool clockwise_ = false;
  static constexpr double AcGe2dFullTurn() { return 6.28318530717958647692; }
};
