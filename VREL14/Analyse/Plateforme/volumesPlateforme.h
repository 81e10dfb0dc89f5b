// The cut and fill volumes between the reference terrain and the finished project (the platform
// with its slope faces), through the comparison of the two models.
#pragma once

class CDlgProgression;
class modeleTerrain;
class plateforme;

enum resultatVolumesPlateforme : int {
  kRienACalculer = 0,       // no platform, or a project without triangles
  kReferenceVide = -1,      // the reference has no triangle: no volume to give
  kVolumesCalcules = 1,
};

// Cut: where the terrain lies above the project; fill: where it lies below. The model with the
// larger mean triangle area is the one cut by the other's triangles. `progression` may be null.
int calculerVolumesPlateforme(plateforme& p, modeleTerrain& reference, CDlgProgression* progression, double* deblai,
                              double* remblai);
