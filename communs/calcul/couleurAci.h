// Colours of the host's colour indexes (0 to 255) as RGB, the nearest index of an RGB colour,
// and the hue, saturation and value of an RGB colour. Components are doubles from 0 to 1.
#pragma once

// The colour of index `aci`, built from the structure of the palette: 0 black, 1-6 the primaries
// and secondaries, 7-9 white, 10-249 24 hues x 5 brightnesses x 2 saturations, 250-255 greys.
void aciVersRgb(int aci, double rgb[3]);

// The index (1 to 255) whose colour is nearest to (r, g, b); a grey input is matched among the
// greys 250-255 only. Ties keep the lower index; 255 is answered as 7 (white).
int aciLePlusProche(double r, double g, double b);

// Hue in degrees [0, 360), saturation and value of (r, g, b); the hue is -1 when the saturation
// is 0 (and is then the only output besides saturation and value).
void rgbVersTsv(double r, double g, double b, double* teinte, double* saturation, double* valeur);
