// The platform engine's TINs and the drawing's terrain models, both ways, and the engine's
// computations run on the drawing's models.
#pragma once

#include "Analyse/Plateforme/calcul/plateforme.h"
#include "suiviCalcul.h"

class modeleTerrain;

// A platform TIN (owned by the caller) copied from a terrain model, its name included; its
// layers report on the command line. Null when memory is short.
tinPlateforme* tinDepuisModele(const modeleTerrain& modele);
// A terrain model (owned by the caller) copied from a platform TIN, with the TIN's name when
// asked (else the default name). Null when memory is short.
modeleTerrain* modeleDepuisTin(const tinPlateforme& tin, bool avecNom);

// The project model of `p` over `reference` as a terrain model (owned by the caller) without
// drawing; null without a platform or a reference, or when `suivi` stopped it.
modeleTerrain* calculerModeleProjet(plateforme& p, modeleTerrain* reference, suiviCalcul& suivi);
// The volumes of `p` against `reference` (`calculerVolumes`, volumesPlateforme.h), the platform's
// layers reporting on the command line; the dialog gives `suiviCalculDialogue` over its progress
// window (the break key stops it). Returns the engine's result.
int calculerVolumesPlateforme(plateforme& p, modeleTerrain& reference, suiviCalcul& suivi, double* deblai,
                              double* remblai);
