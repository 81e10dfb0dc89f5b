// Display of a terrain model as temporary graphics: edges, contour segments, zoom, and the
// visibility of a picked triangle.
#include <cmath>

#include "Terrain/mntDessin.h"
#include "CUndoMark.h"
#include "Geometrie.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/calcul/regleNiveaux.h"
#include "Terrain/modeleTerrainDessin.h"

namespace {

// Most contour levels one triangle may cross: beyond, the intervals are too fine for the model's
// heights and the triangle is passed over rather than looping on and on.
constexpr double kMaxNiveauxTriangle = 100000.0;

void signalerEcranPlein() {
  acutPrintf("\nAffichage arrêté : l'écran ne peut pas montrer davantage de graphismes temporaires.");
}

}  // namespace

bool intervallesCourbesValides(const modeleTerrain& mnt, bool signaler) {
  const bool valides = std::isfinite(mnt.courbes().intervalleSecondaire) && std::isfinite(mnt.courbes().intervalleMaitre) &&
                       mnt.courbes().intervalleSecondaire > 0.0 && mnt.courbes().intervalleMaitre > 0.0;
  if (!valides && signaler)
    zrGiveUp("\nIntervalles des courbes de niveau incorrects (%g, %g) : courbes non dessinées.",
               mnt.courbes().intervalleSecondaire, mnt.courbes().intervalleMaitre);
  return valides;
}

bool dessinerCourbesTriangle(modeleTerrain& mnt, int t, int dessiner) {
  if (t < 0 || t >= mnt.tin().nbTriangles() || !intervallesCourbesValides(mnt, false)) return true;
  const int secondaire = dessiner ? mnt.courbes().couleurSecondaire : 0;
  const int maitresse = dessiner ? mnt.courbes().couleurMaitresse : 0;
  const int cotes[3] = {mnt.tin().cote(t, 0), mnt.tin().cote(t, 1), mnt.tin().cote(t, 2)};
  int s[3];
  mnt.tin().sommetsTriangle(t, s);
  // The records are packed: their altitudes are read by value.
  double zBas = mnt.tin().sommet(s[0]).z, zHaut = zBas;
  for (int k = 1; k < 3; ++k) {
    const double z = mnt.tin().sommet(s[k]).z;
    zBas = std::min(zBas, z);
    zHaut = std::max(zHaut, z);
  }
  const double pas = mnt.courbes().intervalleSecondaire;
  // The contour lines' rule of levels, from the lowest corner up; without a ratio every level
  // shows in the master colour.
  const regleNiveaux regle(pas, mnt.courbes().intervalleMaitre, 1);
  const double premier = regle.premierNumero(zBas);
  // The level number is counted in an integer: beyond what one holds there is no level to draw.
  if (!regleNiveaux::numeroComptable(premier) || (zHaut - premier * pas) / pas > kMaxNiveauxTriangle) return true;
  // The ends of the three sides, read once (the records are packed).
  sommetMnt bouts[3][2];
  for (int i = 0; i < 3; ++i) {
    bouts[i][0] = mnt.tin().sommet(mnt.tin().segment(cotes[i]).p1);
    bouts[i][1] = mnt.tin().sommet(mnt.tin().segment(cotes[i]).p2);
  }
  const double z0 = mnt.tin().sommet(s[0]).z, z1 = mnt.tin().sommet(s[1]).z, z2 = mnt.tin().sommet(s[2]).z;
  for (int64_t n = static_cast<int64_t>(premier);; ++n) {
    const double z = regle.niveau(n);
    if (!(z < zHaut)) break;
    const int couleur = regle.maitre(n) ? maitresse : secondaire;
    if (z != z0 && z != z1 && z != z2) {
      // No corner on the level: the two sides it crosses give the vector, their points
      // interpolated as pointAAltitude does.
      ads_point bout[2];
      int nb = 0;
      for (int i = 0; i < 3 && nb < 2; ++i) {
        const sommetMnt& a = bouts[i][0];
        const sommetMnt& b = bouts[i][1];
        if (!(a.z <= b.z ? (a.z < z && z < b.z) : (b.z < z && z < a.z))) continue;
        const double t = (z - a.z) / (b.z - a.z);
        bout[nb][0] = a.x + t * (b.x - a.x);
        bout[nb][1] = a.y + t * (b.y - a.y);
        bout[nb][2] = z;
        ++nb;
      }
      if (nb == 2 && grDrawVector(bout[0], bout[1], couleur, 0) != RTNORM) return false;
      continue;
    }
    // A corner on the level: every pair of sides through the level, as they are met.
    for (int i = 0; i < 3; ++i) {
      if (!mnt.tin().traverseNiveau(cotes[i], z)) continue;
      for (int j = i + 1; j < 3; ++j) {
        if (!mnt.tin().traverseNiveau(cotes[j], z)) continue;
        sommetMnt p{}, q{};
        if (!pointAAltitude(&p, &bouts[i][0], &bouts[i][1], nullptr, z)) continue;
        if (!pointAAltitude(&q, &bouts[j][0], &bouts[j][1], &p, z)) continue;
        const ads_point de = {p.x, p.y, p.z}, vers = {q.x, q.y, q.z};
        if (grDrawVector(de, vers, couleur, 0) != RTNORM) return false;
      }
    }
  }
  return true;
}

// Without a screen the contours are not computed: nothing would show them.
void dessinerCourbes(modeleTerrain& mnt) {
  if (!intervallesCourbesValides(mnt, true) || !ecranDisponible()) return;
  for (int t = 0; t < mnt.tin().nbTriangles(); ++t) {
    if (t % 100 == 0 && acedUsrBrk()) return;
    if (mnt.tin().triangle(t).visible != 0 && !dessinerCourbesTriangle(mnt, t, 1)) {
      signalerEcranPlein();
      return;
    }
  }
}

bool dessinerSegments(const modeleTerrain& mnt) {
  if (!ecranDisponible()) return true;
  for (int e = 0; e < mnt.tin().nbSegments(); ++e) {
    if (!dessinerSegment(mnt.tin(), e)) {
      signalerEcranPlein();
      return false;
    }
  }
  return true;
}

// The view moves to the model even without a screen (the drawing keeps its view).
void redessiner(modeleTerrain& mnt) {
  if (mnt.tin().nbTriangles() <= 0) return;
  zoomWindow(AcGePoint3d(mnt.tin().xmin(), mnt.tin().ymin(), mnt.tin().zmin()), AcGePoint3d(mnt.tin().xmax(), mnt.tin().ymax(), mnt.tin().zmax()));
  if (dessinerSegments(mnt)) dessinerCourbes(mnt);
}

void basculerTriangle(modeleTerrain& mnt) {
  ads_point p;
  if (acedGetPoint(nullptr, "\nInterieur du triangle a cacher:", p) != RTNORM) return;
  const int t = mnt.modifierTin().localiserTriangle(p);
  if (t < 0) return;
  mnt.modifierTin().definirVisibilite(t, mnt.tin().triangle(t).visible == 0);
  dessinerCourbesTriangle(mnt, t, mnt.tin().triangle(t).visible);
}
