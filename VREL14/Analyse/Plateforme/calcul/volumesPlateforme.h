// The cut and fill volumes between the reference terrain and the finished project (the platform
// with its slope faces), through the comparison of the two TINs.
#pragma once

#include "suiviCalcul.h"

class mntTriangles;
class plateforme;

enum resultatVolumesPlateforme : int {
  kRienACalculer = 0,       // no platform, or a project without triangles (or a stop)
  kReferenceVide = -1,      // the reference has no triangle: no volume to give
  kVolumesCalcules = 1,
};

struct volumesPlateforme {
  int resultat = kRienACalculer;
  double deblai = 0.0;
  double remblai = 0.0;
};

// The engine. Cut: where the terrain lies above the project; fill: where it lies below. The model
// with the larger mean triangle area is the one cut by the other's triangles. `suivi` follows the
// project's edges, then the comparison, and may stop either (the volumes of a stopped comparison
// are those gathered until then).
volumesPlateforme calculerVolumes(const plateforme& p, const mntTriangles& reference, suiviCalcul& suivi);
