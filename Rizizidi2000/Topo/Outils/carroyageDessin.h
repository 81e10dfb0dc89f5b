// The coordinate grid of a closed region drawn in model space (the grid itself is computed by
// `carroyage.h`).
#pragma once

class AcDbPolyline;

// Draws the grid of a closed region: a cross at every node strictly inside it, and where each
// grid line leaves it a tick and the line's coordinate (first and last crossing only), inside or
// outside the region; everything made joins one anonymous group. An open polyline counts as
// closed by a straight side. The region is not changed. A grid the computation refuses or the
// user stops is said and nothing is drawn. The number of entities made.
int dessinerCarroyage(const AcDbPolyline& region, double pasX, double pasY, double tailleCroix, double tailleTextes,
                      bool ecrituresInternes, int decimales);
