// Which contour levels are master lines.
#pragma once

#include <cstdint>

// The master rule of the contour levels, the one rule of the drawn contour lines (niveauxCourbes,
// POSTVREL) and of the quick display of C:Vniv (modeleTerrain::dessinerCourbesTriangle): level
// number n, the level n x intervalle, is a master line when n is a multiple of the ratio
// trunc(intervalleMaitre / intervalle). When that ratio is not a whole number from 1 to 1e15 (a
// master interval finer than the interval, or not finite) there is none, and the two displays
// have always differed: the drawn lines then have no master line, the quick display shows every
// level in the master colour. `siAucunRapport` is the ratio used then: 0 (no master line) or 1
// (every level a master line).
int64_t rapportMaitresses(double intervalle, double intervalleMaitre, int64_t siAucunRapport);
// Whether level number n is a master line for that ratio (0: none is).
inline bool niveauMaitre(int64_t n, int64_t rapport) { return rapport != 0 && n % rapport == 0; }
