// Geometry in the horizontal plane for the terrain model: orientation, inclusion, crossings,
// angles, distances, areas and altitude interpolation along an edge.
//
// Points are consecutive doubles x, y (and z where said): terrain vertex records, host 3D
// points and ads_point arrays all pass as `const double*`. Unless said otherwise a function
// reads x and y only and never changes its inputs. Angles are radians, counter-clockwise
// from +x. An arc runs counter-clockwise from its start angle to its end angle.
#pragma once

#include "sommetMnt.h"

// The tolerance of this library.
constexpr double tolerance1e8Geometrie = 1e-8;

// Angles and distances ----------------------------------------------------------------------

// atan2(dy, dx) brought into [0, 2 pi) by reduireTour (gisement.h): a direction a hair below
// east is east (0), never 2 pi.
double atan2Positive(double dy, double dx);
// The horizontal distance between a and b (hypot of the x and y differences; z is not read):
// the one distance of the system's computations, on arrays, on two coordinate pairs, and on
// any two points with members x and y (host points, records). Symmetric to the last bit; a
// non-finite coordinate gives a non-finite distance (an infinite one gives +inf).
double distanceXY(const double* a, const double* b);
double distanceXY(double xa, double ya, double xb, double yb);
template <class P, class Q>
  requires requires(const P& p, const Q& q) { p.x + p.y + q.x + q.y; }
double distanceXY(const P& a, const Q& b) {
  return distanceXY(static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(b.x),
                    static_cast<double>(b.y));
}
// The distance in space between a and b (x, y and z read): the square root of the sum of the
// squared differences, which coordinates within the model's bounds (kCoordonneeMaxMnt) never
// overflow. Symmetric; a non-finite coordinate gives a non-finite distance.
double distanceXYZ(const double* a, const double* b);
template <class P, class Q>
  requires requires(const P& p, const Q& q) { p.x + p.y + p.z + q.x + q.y + q.z; }
double distanceXYZ(const P& a, const Q& b) {
  const double p[3] = {static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(a.z)};
  const double q[3] = {static_cast<double>(b.x), static_cast<double>(b.y), static_cast<double>(b.z)};
  return distanceXYZ(p, q);
}
// 1 when the direction from `centre` to `p` lies in the counter-clockwise sweep from `debut`
// to `fin`.
int angleDansSecteur(const double* centre, double debut, double fin, const double* p);
// The angle at `sommet` between the directions to p1 and p2, in [0, pi].
double angleAuSommet(const double* sommet, const double* p1, const double* p2);
// Moves p (x, y) to distance d from `origine` along the direction origine -> p. A p equal to
// `origine` has no direction: it is moved along +x.
void placerADistance(double* p, const double* origine, double d);
// The sweep of an arc reduced by reduireTour (gisement.h) into (0, 2 pi]: a sweep within 1e-6
// of 0 (or a hair below it) is a full circle, 2 pi.
double normaliserBalayage(double x);
// Parameter of the orthogonal projection of p on the line ab. When a and b coincide the line
// has no direction: the result is 0 (the foot is a).
double parametreProjection(const double* p, const double* a, const double* b);
// Squared distance from p to the infinite line ab, and through t (may be null) the parameter
// of the foot. When a = b exactly: t = 1e36 and the squared distance from p to a.
double distance2PointLineParam(const double* p, const double* a, const double* b, double* t);
double distance2PointLine(const double* p, const double* a, const double* b);

// Orientation and inclusion ------------------------------------------------------------------

// The turn at p2 on the way p1 -> p2 -> p3, on L1-normalised vectors: > 0 clockwise (right),
// < 0 counter-clockwise (left), 0 when a vector is null or |value| < 1e-8.
double orientationPoints(const double* p1, const double* p2, const double* p3);
// 1 when p is inside triangle abc or on its border.
int pointDansTriangle(const double* a, const double* b, const double* c, const double* p);
// The tolerant test of the terrain model (areas, corners within 1e-8, then orientations).
int pointDansTriangleTol(const double* p, const double* a, const double* b, const double* c);
// 1 when p lies in the bounding rectangle of ab widened by 1e-6.
int dansRectangleSegment(const double* a, const double* b, const double* p);
// 1 when p lies on the segment ab.
int pointSurSegment(const double* a, const double* b, const double* p);

// Intersections --------------------------------------------------------------------------------

// The lines a1a2 and b1b2 written a1 + ta (a2 - a1) = b1 + tb (b2 - b1): the determinant
// det = (a2 - a1) x (b2 - b1) and the numerators of ta and tb (ta = numA / det, tb = numB / det).
// Every segment crossing of the system goes through it; each caller states the tolerance on
// det under which it calls the lines parallel and the margin on ta, tb at the ends:
//   segmentsSeCoupent     |det| <= 1e-8, ta in [0, 1], tb in [0, 1) (terrain edges: a segment
//                         that ends on another does not cross it);
//   intersectionSegments  |det| < 1e-8 on coordinates moved near 0, ta, tb within 1e-8 of
//                         [0, 1] (crossing points);
//   segment2d::intersection  |det| <= 1e-12 |a2 - a1| |b2 - b1|, ta, tb within 1e-10 of
//                         [0, 1] (profile and section lines, at any scale);
//   the road section's layers  |det| <= 1e-12 |a2 - a1| |b2 - b1|, unbounded lines;
//   the least squares' loci   |det| >= 1e-12 and a crossing angle's sine of at least 1e-3
//                         (|det| >= 1e-3 |a2 - a1| |b2 - b1|), unbounded lines;
// and, by croiserDirections, lines given by a point and a direction:
//   the bends between two lines  |det| <= 1e-12 |u| |v|, a finite crossing;
//   crossing cross sections   |det| > 1e-12 on unit directions, ta, tb within each section.
// Two lines of which one has no direction have det = 0: parallel for every caller.
struct droitesCroisees {
  double det, numA, numB;
};
droitesCroisees croiserDroites(const double* a1, const double* a2, const double* b1, const double* b2);
// The same for the lines a + ta u and b + tb v (croiserDroites is it with u = a2 - a1,
// v = b2 - b1): det = u x v, ta = numA / det, tb = numB / det.
droitesCroisees croiserDirections(const double* a, const double* u, const double* b, const double* v);
// 1 when the segments a1a2 and b1b2 cross (b2 itself does not count); 0 when parallel.
int segmentsSeCoupent(const double* a1, const double* a2, const double* b1, const double* b2);
// The crossing of two segments (of their lines with `lignes`): pt (x, y, z = 0) and the
// parameters ta, tb (each may be null). 0 when parallel (ta, tb untouched) or when the
// crossing lies outside a segment without `lignes`.
int intersectionSegments(const double* a1, const double* a2, const double* b1, const double* b2,
                         double* pt, int lignes, double* ta, double* tb);
// The crossings of two arcs: their number (0, 1, 2) in pt1 then pt2 (x, y, z = 0); 100 for two
// overlapping arcs of the same circle.
int intersectionArcs(const double* c1, double r1, double debut1, double fin1, const double* c2,
                     double r2, double debut2, double fin2, double* pt1, double* pt2);
// The part of the segment ab (2D points) inside a triangle (`triangle`: three consecutive 3D
// vertices, 9 doubles). `out` has room for three 2D points; the result is the number written
// (2, or 3 when the segment passes through a corner), 0 when the segment misses the triangle.
int decouperSegmentParTriangle(const double* a, const double* b, const double* triangle,
                               double* out);
// The arc of a polyline segment from its ends (3D) and bulge. |bulge| < 1e-7 is a straight
// segment: rayon 0, centre the midpoint, debut 0, fin pi.
void arcDepuisBulge(const double* p1, const double* p2, double bulge, double* centre,
                    double* rayon, double* debut, double* fin);

// Altitudes ----------------------------------------------------------------------------------

// Sets p[2] from the 3D segment ab.
void interpolerZSurSegment(const double* a, const double* b, double* p);
// The point of the terrain edge ab at altitude z (for contour tracing). Returns 1 when dst was
// set; 0 when the edge is level and not at z (it has no such point): dst is then unchanged.
int pointAAltitude(sommetMnt* dst, const sommetMnt* a, const sommetMnt* b, const sommetMnt* prev,
                   double z);

// Areas --------------------------------------------------------------------------------------

// Area in XY of abc (coordinates shifted by the floored mean, resp. the floored minimum).
double aireTriangle(const double* a, const double* b, const double* c);
double aireTriangleMin(const double* a, const double* b, const double* c);
// Area in space from the side lengths.
double aireTriangle3D(const double* a, const double* b, const double* c);
// Area of the polygon of n points given as interleaved x, y, taken cyclically (its absolute
// value: either orientation); 0 for fewer than 3 points.
double airePolygone(const double* xy, int n);
