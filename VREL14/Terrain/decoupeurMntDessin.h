// A terrain model's sections along the drawing's lines and polylines, cut by the model's cutter
// (`Terrain/calcul/decoupeurMnt.h`).
#pragma once

#include "Terrain/calcul/decoupeurMnt.h"

class CSelectedLine;
class CSelectedPolyline;

// The section along a line: 1 with the arrays (malloc'd, the caller frees them) when the cut
// has a status other than 0 (a line that starts or ends on the model, or whose walk stops on a
// border edge); 0 without, also for a line whose walk crosses the model and leaves it with
// both ends off it (status 0).
int couperLigne(decoupeurMnt& decoupeur, const CSelectedLine* ligne, int* nbElements, int* nbPointsTotal,
                elementChemin** elements, pointCoupe** points);
// The section along a polyline (bulges as arcs; closed: with the closing element). Returns 0 on
// success (with malloc'd arrays the caller frees) and 1 on failure: an element that does not
// run on the model from its start to its end, or a record that could not be stored; the
// outputs are then left as they were.
int couperPolyligne(decoupeurMnt& decoupeur, const CSelectedPolyline* polyligne, int* nbElements,
                    int* nbPointsTotal, elementChemin** elements, pointCoupe** points);
