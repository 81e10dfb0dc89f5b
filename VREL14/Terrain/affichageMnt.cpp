// Display of a terrain model as temporary graphics: edges, contour segments, zoom, and the
// visibility of a picked triangle.
#include <cmath>

#include "CUndoMark.h"
#include "Geometrie.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "modeleTerrain.h"

namespace {

// Most contour levels one triangle may cross: beyond, the intervals are too fine for the model's
// heights and the triangle is passed over rather than looping on and on.
constexpr double kMaxNiveauxTriangle = 100000.0;

void signalerEcranPlein() {
  acutPrintf("\nAffichage arrêté : l'écran ne peut pas montrer davantage de graphismes temporaires.");
}

}  // namespace

bool modeleTerrain::intervallesCourbesValides(bool signaler) const {
  const bool valides = std::isfinite(intervalleSecondaire) && std::isfinite(intervalleMaitre) &&
                       intervalleSecondaire > 0.0 && intervalleMaitre > 0.0;
  if (!valides && signaler)
    acutPrintf("\nIntervalles des courbes de niveau incorrects (%g, %g) : courbes non dessinées.",
               intervalleSecondaire, intervalleMaitre);
  return valides;
}

bool modeleTerrain::dessinerCourbesTriangle(int t, int dessiner) {
  if (t < 0 || t >= nbTriangles || !intervallesCourbesValides(false)) return true;
  const int secondaire = dessiner ? couleurSecondaire : 0;
  const int maitresse = dessiner ? couleurMaitresse : 0;
  const int cotes[3] = {cote(t, 0), cote(t, 1), cote(t, 2)};
  int s[3];
  sommetsTriangle(t, s);
  // The records are packed: their altitudes are read by value.
  double zBas = sommets[s[0]].z, zHaut = zBas;
  for (int k = 1; k < 3; ++k) {
    const double z = sommets[s[k]].z;
    zBas = std::min(zBas, z);
    zHaut = std::max(zHaut, z);
  }
  const double pas = intervalleSecondaire;
  // Levels are counted from zero: n pas, n truncated toward zero from the lowest corner.
  const double premier = std::trunc(zBas / pas);
  if (!std::isfinite(premier) || (zHaut - premier * pas) / pas > kMaxNiveauxTriangle) return true;
  const double rapport = std::trunc(intervalleMaitre / pas);
  const long long r = rapport >= 1.0 && rapport < 1e15 ? static_cast<long long>(rapport) : 1;
  for (long long n = static_cast<long long>(premier);; ++n) {
    const double z = static_cast<double>(n) * pas;
    if (!(z < zHaut)) break;
    const int couleur = n % r == 0 ? maitresse : secondaire;
    for (int i = 0; i < 3; ++i) {
      if (!traverseNiveau(cotes[i], z)) continue;
      for (int j = i + 1; j < 3; ++j) {
        if (!traverseNiveau(cotes[j], z)) continue;
        const segmentMnt& a = segments[cotes[i]];
        const segmentMnt& b = segments[cotes[j]];
        sommetMnt p{}, q{};
        if (!pointAAltitude(&p, &sommets[a.p1], &sommets[a.p2], nullptr, z)) continue;
        if (!pointAAltitude(&q, &sommets[b.p1], &sommets[b.p2], &p, z)) continue;
        const ads_point de = {p.x, p.y, p.z}, vers = {q.x, q.y, q.z};
        if (grDrawVector(de, vers, couleur, 0) != RTNORM) return false;
      }
    }
  }
  return true;
}

void modeleTerrain::dessinerCourbes() {
  if (!intervallesCourbesValides(true)) return;
  for (int t = 0; t < nbTriangles; ++t) {
    if (t % 100 == 0 && acedUsrBrk()) return;
    if (triangles[t].visible != 0 && !dessinerCourbesTriangle(t, 1)) {
      signalerEcranPlein();
      return;
    }
  }
}

bool modeleTerrain::dessinerSegments() const {
  for (int e = 0; e < nbSegments; ++e) {
    if (!dessinerSegment(e)) {
      signalerEcranPlein();
      return false;
    }
  }
  return true;
}

void modeleTerrain::redessiner() {
  if (nbTriangles <= 0) return;
  zoomWindow(AcGePoint3d(xmin, ymin, zmin), AcGePoint3d(xmax, ymax, zmax));
  if (dessinerSegments()) dessinerCourbes();
}

void modeleTerrain::basculerTriangle() {
  ads_point p;
  if (acedGetPoint(nullptr, "\nInterieur du triangle a cacher:", p) != RTNORM) return;
  const int t = localiserTriangle(p);
  if (t < 0) return;
  triangles[t].visible = triangles[t].visible == 0 ? 1 : 0;
  dessinerCourbesTriangle(t, triangles[t].visible);
}
