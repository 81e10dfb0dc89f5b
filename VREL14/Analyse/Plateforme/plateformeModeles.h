// The platform engine's TINs and the drawing's terrain models, both ways.
#pragma once

#include "Analyse/Plateforme/calcul/plateforme.h"

class modeleTerrain;

// A platform TIN (owned by the caller) copied from a terrain model, its name included; its
// layers report on the command line. Null when memory is short.
tinPlateforme* tinDepuisModele(const modeleTerrain& modele);
// A terrain model (owned by the caller) copied from a platform TIN, with the TIN's name when
// asked (else the default name). Null when memory is short.
modeleTerrain* modeleDepuisTin(const tinPlateforme& tin, bool avecNom);
