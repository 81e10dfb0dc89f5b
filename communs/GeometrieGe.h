// Plane geometry that goes through the host's geometry library: crossings of a segment with
// an arc, the area of a polygon clipped by a contour, and the host-point forms of the plane
// geometry functions.
#pragma once

#include "db/errorstatus.h"
#include "ge/gearrays.h"
#include "ge/gepnt3d.h"

// The crossings of the segment s1s2 with an arc (centre, radius, counter-clockwise from
// `debut` to `fin`): the points go to pt1, then pt2 (x, y, z = 0). Without `extremites`,
// points within 1e-8 of the arc's ends are not counted (they stay in their slots). The
// result is the number counted (0, 1 or 2).
int intersectionSegmentArc(const double* s1, const double* s2, const double* centre, double rayon,
                           double debut, double fin, double* pt1, double* pt2, int extremites);
// The area of the part of `polygone` inside `contour` (each closed if it is not). Both are
// drawn in model space first, `polygone` in red (1) and `contour` in green (3). When the
// contour cannot clip (fewer than three distinct points, no area) the alert "ERROR #1" is
// shown and the result is 0.
double aireDecoupee(const AcGePoint2dArray& polygone, const AcGePoint2dArray& contour);
// Area of the polygon of the points taken cyclically (airePolygone on the host's 2D points).
double airePolygone(const AcGePoint2dArray& points);
// An open lightweight polyline through the points (bulge 0, no width) in colour `couleur`,
// appended to model space of the working database; the status of closing it, or the first
// failing status (the polyline is then deleted).
Acad::ErrorStatus dessinerPolylignePoints(const AcGePoint2dArray& points, int couleur);
// intersectionSegments with the crossing point as a host 3D point.
int intersectionSegments(const double* a1, const double* a2, const double* b1, const double* b2,
                         AcGePoint3d* pt, int lignes, double* ta, double* tb);
// Squared XY distance from p to the line ab (see distance2PointLineParam).
double distance2PointLinePts(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b);
