// Curves as chains of straight and circular pieces, with the parameter ranges of the entity
// they come from: what the curve operations of lines, arcs, circles and polylines run on.
//
// Every piece is uniform in its local t in [0, 1] (a point at t lies at t times the piece's
// length from its start), and the entity's parameter is linear in t on each piece, from p0 to
// p1. A ray or construction line is one unbounded straight piece whose parameter is the
// distance from its base point.
#pragma once

#include <vector>

#include "ge/gearrays.h"
#include "ge/geextents.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

struct ZrPathSeg {
  bool arc = false;
  AcGePoint3d start, end;  // straight piece (and the arc's ends)
  // Arc: centre, radius, plane axes, start angle and signed sweep about xAxis x yAxis.
  AcGePoint3d center;
  double radius = 0.0, startAngle = 0.0, sweep = 0.0;
  AcGeVector3d xAxis = AcGeVector3d(1, 0, 0), yAxis = AcGeVector3d(0, 1, 0);
  double p0 = 0.0, p1 = 1.0;  // parameter range of the piece

  static ZrPathSeg line(const AcGePoint3d& a, const AcGePoint3d& b, double p0, double p1);
  static ZrPathSeg arcOf(const AcGePoint3d& center, double radius, const AcGeVector3d& normal, double startAngle,
                         double sweep, double p0, double p1);
  double length() const;
  AcGePoint3d pointAt(double t) const;
  AcGeVector3d derivAt(double t) const;   // d point / d t
  AcGeVector3d deriv2At(double t) const;  // d2 point / d t2
  // The t of the nearest point; clamped to [0, 1] unless extend (a line without end, an arc
  // as its whole circle: t then outside [0, 1] where the circle goes on).
  double closestT(const AcGePoint3d& p, bool extend) const;
};

class ZrPath {
 public:
  std::vector<ZrPathSeg> segs;
  bool closed = false;
  // Unbounded straight pieces (ray: end; construction line: both).
  bool unboundedStart = false, unboundedEnd = false;
  AcGeVector3d normal = AcGeVector3d(0, 0, 1);

  bool empty() const { return segs.empty(); }
  double startParam() const { return segs.empty() ? 0.0 : segs.front().p0; }
  double endParam() const { return segs.empty() ? 0.0 : segs.back().p1; }
  double length() const;
  // The piece holding a parameter and its t; false outside the range (beyond 1e-9 relative).
  bool locate(double param, size_t& seg, double& t) const;
  bool pointAtParam(double param, AcGePoint3d& p) const;
  bool firstDeriv(double param, AcGeVector3d& d) const;
  bool secondDeriv(double param, AcGeVector3d& d) const;
  bool distAtParam(double param, double& dist) const;
  bool paramAtDist(double dist, double& param) const;
  // Nearest point and its parameter; extend lengthens the first and last pieces.
  void closest(const AcGePoint3d& p, bool extend, AcGePoint3d& onCurve, double& param) const;
  // The same seen along a direction.
  void closestAlong(const AcGePoint3d& p, const AcGeVector3d& dir, bool extend, AcGePoint3d& onCurve,
                    double& param) const;
  // Area of the chain closed from end to start, in the plane of `normal`, unsigned.
  double area() const;
  AcGeExtents3d extents() const;
  // The pieces flattened along `dir` onto the plane through the origin normal to it.
  ZrPath projected(const AcGeVector3d& dir) const;
};

// Intersections of two chains (points on `a`); extendA / extendB lengthen the first and last
// pieces (lines to infinity, arcs to circles). Both are taken in the plane normal to
// `viewDir` when `project` is set, else they must meet in space within `tol`.
void zrIntersect(const ZrPath& a, const ZrPath& b, bool extendA, bool extendB, bool project,
                 const AcGeVector3d& viewDir, double tol, AcGePoint3dArray& points);
