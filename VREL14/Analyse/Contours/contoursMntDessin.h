// The outline of a terrain model in the drawing: drawn as closed polylines, and the cutting of a
// curve where it crosses the model's border.
#pragma once

#include "Analyse/Contours/calcul/contoursMnt.h"

// C:LIMITESTN (mode3d 0: closed lightweight polylines at elevation 0) and C:LIMITESTN3D (mode3d
// 1: closed 3D polylines at the vertices' heights): one polyline per loop, added to model space
// with the drawing's current settings. 1 when drawn; 0, drawing nothing, when the tracing failed.
int dessinerLimites(const mntTriangles& m, int mode3d);
// C:COUPERENTITE: asks for a curve and splits it where it crosses the border edges, seen from
// above (a curve at any elevation is cut in projection). The first piece keeps the curve's
// identity and handle; the others are added to model space. A curve that does not cross the
// border, or only at its ends, is left unchanged; an entity that is no curve is refused with
// "\nEchec, commande impossible a utiliser avec cet element".
void couperEntiteParLimites(const mntTriangles& m);
