// C:LTER's merge of the earthworks into the drawing's terrain model.
#pragma once

#include "Analyse/Plateforme/calcul/plateforme.h"
#include "Analyse/Plateforme/calcul/plateformeIntegration.h"

class modeleTerrain;

// Merges `projet` into `reference` through `integrerProjetDansTerrain` (plateformeIntegration.h)
// with the command line's messages and the break key, drawing the gaps of the outline; not
// `reussi` when it failed (the step named) or was stopped, the reference then being as it was.
resultatIntegration integrerDansReference(modeleTerrain& reference, tinPlateforme& projet);
// The same with the platform model of `p` (standing for the project model) and its reference;
// true when either is missing.
bool integrerPlateformeDansReference(plateforme& p);
