// The terrain model's sections, their messages sent through the model's environment (the host's
// command line for the models of a drawing).
#include "Analyse/calcul/coupeTerrain.h"
#include "Terrain/calcul/modeleTerrain.h"

int modeleTerrain::pointsCoupeTn(const double* debut, const double* fin, AcGePoint3dArray& points,
                                 bool partielAdmis) const {
  return ::pointsCoupeTn(*this, debut, fin, points, partielAdmis, environnement->messages());
}

int modeleTerrain::coupeTnSegments(const double* debut, const double* fin, CArray<segment2d>& ligne,
                                   bool partielAdmis) const {
  const std::vector<AcGePoint2d> profil = profilCoupeTn(*this, debut, fin, partielAdmis, environnement->messages());
  if (profil.empty()) return 0;
  for (size_t i = 0; i + 1 < profil.size(); ++i)
    ligne.Add(segment2d(profil[i].x, profil[i].y, profil[i + 1].x, profil[i + 1].y, 1));
  return 1;
}
