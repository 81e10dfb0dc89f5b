// The traverses drawn in model space: as measured (red, open) and as adjusted (green).
#pragma once

#include <vector>

#include "Polygonales/calcul/observationPolygonale.h"

// The traverse as measured, before any correction: from (x0, y0), each leg in turn with the
// bearing carried by the measured angles, the first leg along `premierGisement` (in the unit
// `unite`). Open, colour 1, n + 1 vertices (the last falls on the start of a closed traverse
// when the observations close).
void dessinerPolygonaleMesuree(double x0, double y0, double premierGisement, int unite,
                               const observationsPolygonale& lignes);
// The adjusted closed traverse: the stations in order, closed, colour 3.
void dessinerPolygonaleFermeeCompensee(const std::vector<double>& X, const std::vector<double>& Y);
// The adjusted open traverse: (x0, y0) then the end of each leg, open, colour 3.
void dessinerPolygonaleOuverteCompensee(double x0, double y0, const std::vector<double>& X,
                                        const std::vector<double>& Y);
