// The entity of a traced contour line: a polyline through its points, a polyline sampled on a
// quadratic B-spline of them, or a spline entity of that B-spline.
#pragma once

#include "courbesNiveau.h"
#include "ge/gearrays.h"

class AcDbCurve;

// The control points and knots of the quadratic B-spline of a line. The curve keeps to the
// traced polygon: straight along the middle of each side, turning at each vertex from the
// three-quarter point of the side before to the quarter point of the side after.
//   open p0 .. pn-1: p0, then for each side its midpoint and its end;
//   closed (first point repeated at the end, which is dropped with any trailing point within
//   1e-8 of p0 while more than 2 remain): the midpoint of p0p1, then each pk (k >= 1) followed
//   by the midpoint of pk pk+1 but for the last, then p0 and the midpoint of p0p1 again.
// The knots are 0, 0, 0, 1, 2, ..., m - 3, m - 2, m - 2, m - 2 for m control points. False for
// fewer than 2 points.
bool splineCourbe(const courbeNiveau& courbe, AcGePoint2dArray& controle, AcGeDoubleArray& noeuds);

// The entity of the line at elevation `elevation`, not in any database (the caller owns it);
// null when the line has fewer than 2 points or gives no curve.
//   kSansLissage: lightweight polyline through the points (closed when the line is, without its
//     repeated last point), simplified with tolerances 1e-4;
//   kPolyligneLissee: the B-spline sampled within 0.01, a polyline not flagged closed, simplified
//     with tolerances 0.01 then 1e-4;
//   kSplineLissee: a degree-2 rational spline of the B-spline (weights 1), closed and periodic
//     when the line is closed, not simplified.
AcDbCurve* construireEntiteCourbe(const courbeNiveau& courbe, int lissage, double elevation);
