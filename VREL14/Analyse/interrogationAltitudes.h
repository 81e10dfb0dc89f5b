// C:TRI_ALTI_PT: the terrain altitude of picked points, printed and written beside a cross.
#pragma once

class modeleTerrain;

// Asks the text size ("\nTaille des textes  (0 pour ne pas reporter) <2.0>:", Enter 2.0, not
// negative), then points until Enter or Escape: each point on the model gets "\t Altitude =%.3f"
// and, with a size s above 0, a cross of two lines of side s on the current layer and the texts
// "X=", "Y=", "Z=" (2 decimals) of height s at its right. Points on no triangle are passed over.
// Points are located from the model's grid (grilleLocalisation.h): a few steps each on any model.
void interrogerAltitudes(modeleTerrain& modele);
