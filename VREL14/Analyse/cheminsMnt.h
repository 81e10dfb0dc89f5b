// Lines and curves brought onto a terrain model's vertices: a line or lightweight polyline snapped
// to the nearest vertices (C:PROJSURPTSMNT), and a curve replaced by the path through the vertices
// lying within a corridor around it (C:CHEMINSURMNT). With the two plain sort comparators of the
// terrain analysis.
#pragma once

#include "db/dbid.h"

class modeleTerrain;

// qsort comparators: doubles ascending (-1, 0, 1); points given as x then y doubles, by x and then
// by y, without tolerance.
int comparerReels(const void* a, const void* b);
int comparerPoints2d(const void* a, const void* b);

// The deviation of C:CHEMINSURMNT when none is given, and the smallest one taken.
constexpr double kEcartCheminDefaut = 0.1;
constexpr double kEcartCheminMin = 1e-12;

// C:PROJSURPTSMNT on one entity: a LINE gets its ends on the nearest vertices (z 0), a lightweight
// polyline its vertices; a line whose ends fall on one vertex, or a polyline that would shrink to
// no length, is left as it was. 1 when changed.
int projeterSurSommets(const modeleTerrain& m, AcDbObjectId entite);
// C:CHEMINSURMNT on one curve: the vertices within `ecart` (plan) of the curve, ordered along it,
// become a lightweight polyline that replaces the curve (the same entity for a lightweight
// polyline, else a new one taking its handle). Fewer than two such vertices, or an entity that is
// not a curve, change nothing. 1 when replaced.
int cheminSurSommets(const modeleTerrain& m, AcDbObjectId courbe, double ecart);

// The command bodies, with their prompts.
void projeterSurSommetsPointes(const modeleTerrain& m);
void cheminsSurSommetsPointes(const modeleTerrain& m);
