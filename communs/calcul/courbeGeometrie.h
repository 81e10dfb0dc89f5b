// Geometry of arcs and points on plain values: bulges and sweeps of 2D arcs, point in polygon,
// nearest point, ordering of points and interpolation at a height. What works on the drawing's
// polylines and curves is in courbeGeometrieDessin.h.
#pragma once

#include "ge/gearc2d.h"
#include "ge/gearrays.h"
#include "ge/gepnt3d.h"

// The zero test of these utilities is tolerance1e12() (memoire.h), that of every length and
// distance of the common library.

// The bulge written on a polyline vertex for this arc: tan(sweep / 4), negative when clockwise.
// Arcs of more than half a turn get a magnitude above 1, so that merged arcs keep their geometry.
double getArcBulge(const AcGeCircArc2d& arc);
// (radius - distance from the centre to the chord's midpoint) / (chord / 4); 1e-12 for a null
// chord; negated when clockwise.
double getArcSagittaRatio(const AcGeCircArc2d& arc);
// End angle - start angle, plus 2 pi when negative.
double getArcSweep(const AcGeCircArc2d& arc);

// Even-odd crossing rule in XY; the last vertex joins the first.
bool isPointInPolygon(const AcGePoint3d& point, const AcGePoint3dArray& polygon);
// qsort comparator on AcGePoint3d: by x, then by y, equal within 1e-8.
int comparePointsXY(const void* a, const void* b);
// Index of the point nearest to `point` (first of equal distances), -1 for an empty array.
int indexOfNearestPoint(const AcGePoint2d& point, const AcGePoint2dArray& points);
// The point at height z on the line p1-p2; a level line (z1 = z2) gives p1 at height z.
void interpolateAtZ(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePoint3d* out, double z);
