// Circular arcs and circles of space: a centre, a normal, a reference vector in the arc's
// plane and a radius; the parameter is the angle from the reference vector, counter-clockwise
// seen from the tip of the normal, from startAng() to endAng() (sweep in [0, 2*pi]).
#pragma once

#include "ge/gearc2d.h"
#include "ge/geplane.h"

class AcGeCircArc3d {
public:
  AcGeCircArc3d() = default;
  AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                double radius, double startAng, double endAng);
  // The arc from a through b to c; collinear points leave radius 0 (check isValid()).
  AcGeCircArc3d(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c);

  AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                     double radius, double startAng, double endAng);
  AcGeCircArc3d& set(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c);
  AcGeCircArc3d& setAngles(double startAng, double endAng);

  bool isValid() const { return radius_ > 0.0; }
  AcGePoint3d center() const { return center_; }
  AcGeVector3d normal() const { return normal_; }
  AcGeVector3d refVec() const { return refVec_; }
  double radius() const { return radius_; }
  double startAng() const { return startAng_; }
  double endAng() const { return endAng_; }
  double sweep() const { return endAng_ - startAng_; }
  double length() const { return radius_ * sweep(); }
  AcGePlane plane() const { return {center_, refVec_, normal_.crossProduct(refVec_)}; }

  AcGePoint3d evalPoint(double angle) const;
  AcGeVector3d tangentAt(double angle) const;  // derivative with respect to the angle
  AcGePoint3d startPoint() const { return evalPoint(startAng_); }
  AcGePoint3d endPoint() const { return evalPoint(endAng_); }
  double paramOf(const AcGePoint3d& p) const;  // in [startAng, startAng + 2pi)
  bool paramWithin(double angle, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  AcGePoint3d closestPointTo(const AcGePoint3d& p) const;
  // The same arc in its own plane coordinates (centre at the 2D image of the centre).
  AcGeCircArc2d toPlane2d() const;

  AcGeCircArc3d& transformBy(const AcGeMatrix3d& m);  // uniform scale, rotation, mirror, move

private:
  AcGePoint3d center_;
  AcGeVector3d normal_{0.0, 0.0, 1.0};
  AcGeVector3d refVec_{1.0, 0.0, 0.0};
  double radius_ = 0.0;
  double startAng_ = 0.0;
  double endAng_ = 6.28318530717958647692;
};
