// Geometry on the drawing's polylines and curves: polyline simplification and self-intersection,
// projected intersections with a set of entities and splitting a curve at a point. The geometry
// on plain values (arcs, points) is in courbeGeometrie.h.
#pragma once

#include "courbeGeometrie.h"
#include "db/dbcurve.h"
#include "db/dbpl.h"
#include "ge/gearrays.h"

// Merges consecutive collinear line segments and consecutive arcs of one circle, in place, under
// the given point and vector tolerances (the global tolerance is restored afterwards).
void simplifyPolyline(AcDbPolyline* polyline, double pointTolerance, double vectorTolerance);
// True when two non-adjacent segments intersect (the first and last segments count as adjacent
// only when the polyline is closed).
bool polylineSelfIntersects(const AcDbPolyline* polyline);
// Distinct intersections (projected on the XY plane) of `curve` with each entity, sorted by x then
// y, appended to `out`; returns the length of `out`.
int getProjectedIntersections(const AcDbCurve* curve, AcArray<AcDbEntity*> entities, AcGePoint2dArray& out);
// Splits a non-periodic curve (open for write) at `point`: the first piece takes the curve's place
// (same id and handle) and the object `curve` points to is deleted; the other pieces go to model
// space. When nothing is split the curve is only closed.
void splitCurveAtPoint(AcDbCurve* curve, const AcGePoint3d& point);
