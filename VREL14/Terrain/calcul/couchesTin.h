// The layers of a terrain TIN taken whole: copied into another TIN, or exchanged with it. The
// terrain model's copy and exchange go through them, as do the platform's TINs and the merge of
// the earthworks, which keeps a copy of the terrain to put back on failure.
#pragma once

#include "mntTriangles.h"

// Makes `cible`'s layers a copy of `source`'s (records, counts, box, characteristic-line count,
// whether edges were ever made) with room for 300 more records in each, each growing by half
// its count; the current triangle is forgotten. False when memory is short (`cible` then holds
// no record).
bool copierCouchesTin(const mntTriangles& source, mntTriangles& cible);
// Exchanges the layers of two TINs: records, counts, capacities, growth steps, box, current
// triangle, characteristic-line count.
void echangerCouchesTin(mntTriangles& a, mntTriangles& b);
