// 2D segment figures drawn into the drawing: a triangle or a quadrilateral marked by the sign of
// the quantity it shows (red when negative, yellow otherwise).
#pragma once

#include "db/errorstatus.h"
#include "ge/gepnt2d.h"

// A closed lightweight polyline through the points, appended to model space of the working
// database: colour 1 (red) when `signe` is negative, 2 (yellow) otherwise; each point inserted
// at vertex 0, so that the vertices run in the reverse order of the arguments; bulge 0, no width.
// The status of closing it, or the first failing status (the polyline is then deleted).
Acad::ErrorStatus tracerTriangleSigne(AcGePoint2d a, AcGePoint2d b, AcGePoint2d c, int signe);
Acad::ErrorStatus tracerQuadrilatereSigne(AcGePoint2d a, AcGePoint2d b, AcGePoint2d c, AcGePoint2d d, int signe);
