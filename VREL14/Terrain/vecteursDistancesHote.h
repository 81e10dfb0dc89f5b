// What the terrain commands take from the host beside the kernel's reports: the screen's
// transient vectors for the cutter's crosses and the edges shown, and the host's distance parser
// for the point files.
#pragma once

#include "Terrain/calcul/traceurVecteurs.h"

// The drawing's screen (shared); the plug-in installs it as the default where it starts.
traceurVecteurs& traceurVecteursHote();
// A distance that is no plain decimal number, in architectural units ("3'2-1/2\""), as the point
// files of the system were always read; false when the text is none.
bool lireDistanceHote(const char* texte, double* valeur);
