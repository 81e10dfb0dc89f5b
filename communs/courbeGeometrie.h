// Polyline and curve geometry: bulges and sweeps of 2D arcs, polyline simplification and
// self-intersection, point in polygon, projected intersections with a set of entities, nearest
// point, splitting a curve at a point and interpolation at a height.
#pragma once

#include "db/dbcurve.h"
#include "db/dbpl.h"
#include "ge/gearc2d.h"
#include "ge/gearrays.h"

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

// Merges consecutive collinear line segments and consecutive arcs of one circle, in place, under
// the given point and vector tolerances (the global tolerance is restored afterwards).
void simplifyPolyline(AcDbPolyline* polyline, double pointTolerance, double vectorTolerance);
// True when two non-adjacent segments intersect (the first and last segments count as adjacent
// only when the polyline is closed).
bool polylineSelfIntersects(const AcDbPolyline* polyline);
// Even-odd crossing rule in XY; the last vertex joins the first.
bool isPointInPolygon(const AcGePoint3d& point, const AcGePoint3dArray& polygon);
// Distinct intersections (projected on the XY plane) of `curve` with each entity, sorted by x then
// y, appended to `out`; returns the length of `out`.
int getProjectedIntersections(const AcDbCurve* curve, AcArray<AcDbEntity*> entities, AcGePoint2dArray& out);
// qsort comparator on AcGePoint3d: by x, then by y, equal within 1e-8.
int comparePointsXY(const void* a, const void* b);
// Index of the point nearest to `point` (first of equal distances), -1 for an empty array.
int indexOfNearestPoint(const AcGePoint2d& point, const AcGePoint2dArray& points);
// Splits a non-periodic curve (open for write) at `point`: the first piece takes the curve's place
// (same id and handle) and the object `curve` points to is deleted; the other pieces go to model
// space. When nothing is split the curve is only closed.
void splitCurveAtPoint(AcDbCurve* curve, const AcGePoint3d& point);
// The point at height z on the line p1-p2; a level line (z1 = z2) gives p1 at height z.
void interpolateAtZ(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePoint3d* out, double z);
