// The polyline under construction of the common library (one per plug-in) and rectangles.
#pragma once

#include "db/errorstatus.h"

// Starts a new empty lightweight polyline (abandoning one not yet ended) with that closed flag.
void startPolyline(int closed);
// Appends vertex (x, y), bulge 0, default widths. Nothing when no polyline was started.
void addPolylineVertex(double x, double y);
// Appends the polyline under construction to model space; eNullObjectPointer when none.
Acad::ErrorStatus endPolyline();
// Closed lightweight polyline (x, y) (x+dx, y) (x+dx, y+dy) (x, y+dy) in model space.
Acad::ErrorStatus addRectangle(double x, double y, double dx, double dy);
