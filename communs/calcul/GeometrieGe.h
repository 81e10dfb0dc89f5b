// Plane geometry that goes through the host's geometry library: crossings of a segment with
// an arc and the host-point forms of the plane geometry functions (what draws is in
// GeometrieGeDessin.h).
#pragma once

#include "ge/gearrays.h"
#include "ge/gepnt3d.h"

// The crossings of the segment s1s2 with an arc (centre, radius, counter-clockwise from
// `debut` to `fin`): the points go to pt1, then pt2 (x, y, z = 0). Without `extremites`,
// points within 1e-8 of the arc's ends are not counted (they stay in their slots). The
// result is the number counted (0, 1 or 2).
int intersectionSegmentArc(const double* s1, const double* s2, const double* centre, double rayon,
                           double debut, double fin, double* pt1, double* pt2, int extremites);
// Area of the polygon of the points taken cyclically (airePolygone on the host's 2D points).
double airePolygone(const AcGePoint2dArray& points);
// intersectionSegments with the crossing point as a host 3D point.
int intersectionSegments(const double* a1, const double* a2, const double* b1, const double* b2,
                         AcGePoint3d* pt, int lignes, double* ta, double* tb);
// distanceXY on host points: the horizontal distance, z not read.
double distanceXY(const AcGePoint3d& a, const AcGePoint3d& b);
// Squared XY distance from p to the line ab (see distance2PointLineParam).
double distance2PointLinePts(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b);
