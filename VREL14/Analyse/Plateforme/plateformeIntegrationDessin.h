// C:LTER's merge of the earthworks into the drawing's terrain model.
#pragma once

#include "Analyse/Plateforme/calcul/plateforme.h"

class modeleTerrain;

// Merges `projet` into `reference` through `integrerProjetDansTerrain` (plateformeIntegration.h)
// with the command line's messages and the break key, drawing the gaps of the outline; false when
// it failed or was stopped, the reference then being as it was.
bool integrerDansReference(modeleTerrain& reference, tinPlateforme& projet);
// The same with the platform model of `p` (standing for the project model) and its reference;
// true when either is missing.
bool integrerPlateformeDansReference(plateforme& p);
