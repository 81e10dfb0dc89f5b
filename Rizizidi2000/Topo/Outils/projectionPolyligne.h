// A polyline drawn roughly along a line of surveyed points (a kerb, a fence, a ditch edge)
// rebuilt so that it runs exactly through them, in their order along it.
#pragma once

#include "ge/gearrays.h"

class AcDbPolyline;

// The points whose distance to `polyligne` (open for write), seen along its normal, is below
// `distance` (every point when it is 0 or less) are taken in the order of their positions along
// it, points closer than 1e-6 in parameter to the one before counting once; with at least two,
// the polyline's vertices become exactly those points, every side straight. 1 when it changed,
// else 0; the polyline is closed in every case.
int projeterPolyligne(AcDbPolyline* polyligne, const AcGePoint3dArray& points, double distance, bool extension);
