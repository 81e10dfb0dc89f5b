// The earthworks drawn: the engine's results on fixed layers as the result flags ask, and
// C:LTER's computation over the drawing's terrain model.
#pragma once

#include "Analyse/Plateforme/calcul/plateforme.h"
#include "db/dbid.h"

class modeleTerrain;

// The earthwork computation of `p` against `reference` with the result flags of `plateforme`,
// drawn; the project added to the drawing's models or merged into `reference` when the flags ask.
// The ids of everything drawn are appended to `ids` (may be null). Returns 0.
int calculerPlateforme(plateforme& p, modeleTerrain* reference, int drapeaux, AcDbObjectIdArray* ids);

// The results drawn as the result flags ask (the daylight lines, the faces' outlines, the faces'
// triangles), the ids appended to `ids` (may be null).
void dessinerResultatsPlateforme(const resultatsPlateforme& resultats, int drapeaux, AcDbObjectIdArray* ids);
