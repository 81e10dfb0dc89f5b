// Plane geometry drawn into the drawing: a polyline through points, and the area of a polygon
// clipped by a contour, which draws both first.
#pragma once

#include "db/errorstatus.h"
#include "ge/gearrays.h"

// The area of the part of `polygone` inside `contour` (each closed if it is not). Both are
// drawn in model space first, `polygone` in red (1) and `contour` in green (3). When the
// contour cannot clip (fewer than three distinct points, no area) the alert "ERROR #1" is
// shown and the result is 0.
double aireDecoupee(const AcGePoint2dArray& polygone, const AcGePoint2dArray& contour);
// An open lightweight polyline through the points (bulge 0, no width) in colour `couleur`,
// appended to model space of the working database; the status of closing it, or the first
// failing status (the polyline is then deleted).
Acad::ErrorStatus dessinerPolylignePoints(const AcGePoint2dArray& points, int couleur);
