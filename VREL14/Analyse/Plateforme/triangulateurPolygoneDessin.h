// What the plug-in makes of an ear clipping (triangulateurPolygone.h): a terrain model, a 3D
// polyline, an outline in the drawing.
#pragma once

#include "Analyse/Plateforme/calcul/triangulateurPolygone.h"

class AcDb3dPolyline;
class modeleTerrain;

// A new terrain model (owned by the caller) built by `construireTin`; null without triangles or
// when memory is refused.
modeleTerrain* creerModeleTerrain(const triangulateurPolygone& t);
// A new closed simple 3D polyline through every vertex of the vertex array (owned by the caller,
// not in a drawing); null with fewer than two vertices.
AcDb3dPolyline* creerPolyligne3d(const triangulateurPolygone& t);
// Appends to model space an open lightweight polyline through the ring's vertices with that
// colour index.
void dessinerContour2d(const triangulateurPolygone& t, int couleur);
