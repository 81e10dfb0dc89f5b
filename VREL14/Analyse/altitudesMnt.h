// Altitudes of a terrain model's vertices estimated from their neighbours: the smoothing of every
// vertex (C:ADOUCIRTN) and the approximation of one (C:APPROXPNT), both by inverse-distance
// weighting.
#pragma once

#include <vector>

class mntTriangles;
class modeleTerrain;

// The weight d^-p (p >= 0) of a sample at plan distance d, taken relative to the nearest sample
// at distance `proche` so that no power overflows. A sample closer than toleranceMnt stands where
// the mean is taken: when the nearest is that close, the samples at that place alone weigh (1).
double poidsInverseDistance(double distance, double proche, double puissance);

// C:ADOUCIRTN's computation: every vertex of a triangle (visible or hidden) takes the weighted
// mean of the altitudes its neighbours had before, each neighbour counted once per triangle the
// two share; the other vertices keep theirs. The box follows. What changed is handed back: the
// vertices set, and the one that moved most (-1 when none was set, or when an altitude the model
// cannot hold left the model as it was).
struct bilanAdoucissement {
  int sommets = 0;
  double ecart = 0.0;
  int sommet = -1;
  double avant = 0.0, apres = 0.0;
};
bilanAdoucissement adoucirAltitudes(mntTriangles& m, double puissance);
// The other ends of the edges of v that have a triangle, each once.
std::vector<int> voisinsSommet(const mntTriangles& m, int v);
// The weighted mean of v's neighbours' altitudes; false when v has none.
bool estimerAltitude(const mntTriangles& m, int v, double puissance, double* z);

// The command bodies: they ask their values and change the model, redrawing its contours.
void adoucirModele(modeleTerrain& m);
void approximerSommet(modeleTerrain& m);
