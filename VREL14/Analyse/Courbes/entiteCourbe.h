// The entity of a traced contour line: a polyline through its points, a polyline sampled on a
// quadratic B-spline of them, or a spline entity of that B-spline.
#pragma once

#include <vector>

#include "Analyse/Courbes/calcul/courbesNiveau.h"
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

// One knot span of a quadratic B-spline as a quadratic Bezier curve (b1 the middle point of a
// straight side), over the spline's parameters [t0, t1].
struct arcQuadratique {
  AcGePoint2d b0, b1, b2;
  double t0, t1;
};
// The spans of the quadratic B-spline of those control points and knots (as many knots as
// control points + 3), empty spans left out; empty for other data.
std::vector<arcQuadratique> arcsQuadratiques(const AcGePoint2dArray& controle, const AcGeDoubleArray& noeuds);
// The same into `arcs` (cleared first), whose memory may serve again.
void arcsQuadratiques(const AcGePoint2dArray& controle, const AcGeDoubleArray& noeuds, std::vector<arcQuadratique>& arcs);

// The entity of the line at elevation `elevation`, not in any database (the caller owns it);
// null when the line has fewer than 2 points or gives no curve.
//   kSansLissage: lightweight polyline through the points (closed when the line is, without its
//     repeated last point), simplified with tolerances 1e-4;
//   kPolyligneLissee: the B-spline sampled within 0.01 (each span, a parabola, in equal steps
//     whose chords stay that close to it), a polyline not flagged closed, simplified with
//     tolerances 0.01 then 1e-4;
//   kSplineLissee: a degree-2 rational spline of the B-spline (weights 1), closed and periodic
//     when the line is closed, not simplified.
AcDbCurve* construireEntiteCourbe(const courbeNiveau& courbe, int lissage, double elevation);

// Most points of a line drawn as one spline: its knots, about twice its points, are counted on
// 16 bits in the drawing file.
constexpr size_t kMaxPointsSpline = 16000;

// A line cut into open lines of at most `maxPoints` points (at least 3), each ending at the
// middle of a side where the next one starts, so that their smooth curves join as the whole
// line's would (straight there); a ring is cut starting from the middle of its first side. A
// line of at most `maxPoints` points is given back as it is.
std::vector<courbeNiveau> morceauxCourbe(const courbeNiveau& courbe, size_t maxPoints);

// The entities of the line (the caller owns them): one, but for a spline of a line of more than
// kMaxPointsSpline points, which is drawn as the splines of its pieces (morceauxCourbe).
std::vector<AcDbCurve*> construireEntitesCourbe(const courbeNiveau& courbe, int lissage, double elevation);
