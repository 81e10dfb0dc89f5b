// Operations on a list of triangles of a terrain model: hide, show, delete, and the charts of the
// cut and fill volumes and of the height-capacity and height-surface curves of the area they
// cover.
#include <algorithm>
#include <cmath>
#include <functional>

#include "CGraphique.h"
#include "Geometrie.h"
#include "courbeGeometrie.h"
#include "ed/graphics.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/modeleTerrainDessin.h"

namespace {

// The graduations of a chart over the ranges rx and ry (scales 10^ceil(log10(100 / range))).
struct echelles {
  // With range 37, 100/37 ≈ 2.70, log10 ≈ 0.43, ceil 1, scale 10; with range 250, 0.4 gives log10
  // ≈ -0.40, ceil 0, scale 1. Callers add 1.0 to each range, so a range is at least 1 and a scale
  // at most 100.
  double cx, cy;
  echelles(double rx, double ry)
      : cx(std::pow(10.0, std::ceil(std::log10(100.0 / rx)))), cy(std::pow(10.0, std::ceil(std::log10(100.0 / ry)))) {}
};

}  // namespace

int traiterTriangles(modeleTerrain& mnt, int operation, const std::vector<int>& liste) {
  // Both charts return at once, without a redraw. Hiding, deleting, showing and kAucuneOperation
  // reach the redraw below; an unknown code returns 1 with nothing done.
  switch (operation) {
    case kCourbeVolumes:
      courbeVolumes(mnt, liste);
      return 1;
    case kCourbesHauteurCapacite:
      courbesHauteurCapacite(mnt, liste);
      return 1;
    case kMasquerTriangles:
      masquerTriangles(mnt, liste);
      break;
    case kSupprimerTriangles:
      supprimerTriangles(mnt, liste);
      break;
    case kMontrerTriangles:
      for (int t : liste) mnt.modifierTin().definirVisibilite(t, true);
      break;
    case kAucuneOperation:
      break;
    default:
      return 1;
  }
  // The redraw clears what is on the screen, so the contours are drawn again over the hidden,
  // deleted or shown triangles.
  acedRedraw(nullptr, 1);
  dessinerCourbes(mnt);
  return 1;
}

void masquerTriangles(modeleTerrain& mnt, const std::vector<int>& liste) {
  for (int t : liste) mnt.modifierTin().definirVisibilite(t, false);
}

void supprimerTriangles(modeleTerrain& mnt, const std::vector<int>& liste) {
  std::vector<int> ordre(liste);
  // std::unique only drops neighbouring duplicates, so the sort comes first: {3, 7, 3} becomes {7,
  // 3, 3}, then {7, 3}, and triangle 3 is deleted once.
  std::sort(ordre.begin(), ordre.end(), std::greater<int>());
  ordre.erase(std::unique(ordre.begin(), ordre.end()), ordre.end());
  for (int t : ordre) mnt.modifierTin().supprimerTriangle(t);
}

namespace {

// The levels of the listed triangles after "\nDonnees de base:..."; empty, with a message for a
// flat area, when there is no curve to draw.
std::vector<niveauVolumes> niveauxAffiches(const mntTriangles& m, const std::vector<int>& liste) {
  // The first level holds Zmin and the last Zmax. An empty result returns without any message, and
  // a single level means the area is flat.
  std::vector<niveauVolumes> niveaux = niveauxVolumes(m, liste);
  if (niveaux.empty()) return niveaux;
  acutPrintf("\nDonnees de base:Zmin=%f zmax=%f", niveaux.front().e, niveaux.back().e);
  if (niveaux.size() < 2) {
    acutPrintf("\nZone horizontale (Zmin = Zmax) : pas de courbe a tracer.");
    niveaux.clear();
  }
  return niveaux;
}

}  // namespace

void courbeVolumes(modeleTerrain& mnt, const std::vector<int>& liste) {
  initialiserGraphique(2, 2.0, "Altitude", "Volumes", 10.0, 0.001, 1);
  definirSerieGraphique(1, "Deblais ", 2);
  definirSerieGraphique(2, "Remblais", 4);
  const std::vector<niveauVolumes> niveaux = niveauxAffiches(mnt.tin(), liste);
  if (niveaux.empty()) return;
  // Starting at ±1e99 lets the first level set both bounds. The Y range spans both series: cut
  // 0–120 and fill 0–80 give 121, so the Y scale is 1.
  double bas = 1e99, haut = -1e99;
  for (const niveauVolumes& r : niveaux) {
    ajouterPointGraphique(1, r.e, r.deblai);
    ajouterPointGraphique(2, r.e, r.remblai);
    bas = std::min({bas, r.deblai, r.remblai});
    haut = std::max({haut, r.deblai, r.remblai});
  }
  const echelles s(niveaux.back().e - niveaux.front().e + 1.0, std::fabs(haut - bas) + 1.0);
  setEchellesGraphique(s.cx, s.cy);
  // X graduations step by 10/cx and 100/cx: with cx = 10 they are 1 and 10.
  setGraduationXGraphique(10.0 / s.cx, 100.0 / s.cx, 1.0, 2.0, 2.0);
  setGraduationYGraphique(1.0 / s.cy, 10.0 / s.cy, 1.0, 2.0, 2.0);
  ads_point position;
  // A cancelled prompt leaves the chart filled but not drawn.
  if (acedGetPoint(nullptr, "\nPosition", position) == RTNORM) dessinerGraphique(position[0], position[1], 10.0, 10.0);
}

void courbesHauteurCapacite(modeleTerrain& mnt, const std::vector<int>& liste) {
  // Two local charts: the capacity chart plots the fill per level, the surface chart the flooded
  // area.
  CGraphique capacite, surface;
  capacite.initialiser(2, 2.0, "Hauteur", "Capacité", 10.0, 0.001, 1);
  capacite.definirSerie(1, "Capacité", 4);
  surface.initialiser(2, 2.0, "Hauteur", "Surface", 10.0, 10.0, 1);
  surface.definirSerie(1, "Surface", 1);
  const std::vector<niveauVolumes> niveaux = niveauxAffiches(mnt.tin(), liste);
  if (niveaux.empty()) return;
  double bas = 1e99, haut = -1e99, sBas = 1e99, sHaut = -1e99;
  for (const niveauVolumes& r : niveaux) {
    capacite.ajouterPoint(1, r.e, r.remblai);
    surface.ajouterPoint(1, r.e, r.inonde);
    // The capacity chart's Y range counts the cut values too, as in courbeVolumes.
    bas = std::min({bas, r.deblai, r.remblai});
    haut = std::max({haut, r.deblai, r.remblai});
    sBas = std::min(sBas, r.inonde);
    sHaut = std::max(sHaut, r.inonde);
  }
  const double rx = niveaux.back().e - niveaux.front().e + 1.0;
  const echelles s(rx, std::fabs(haut - bas) + 1.0);
  capacite.setEchelles(s.cx, s.cy);
  capacite.setGraduationX(10.0 / s.cx, 100.0 / s.cx, 1.0, 2.0, 2.0);
  capacite.setGraduationY(1.0 / s.cy, 10.0 / s.cy, 1.0, 2.0, 2.0);
  ads_point position;
  // Cancelling the first position draws neither chart. The surface scales are set only once its
  // own position is given, sharing the X range rx.
  if (acedGetPoint(nullptr, "\nPosition Courbe Hauteur Capacité:", position) != RTNORM) return;
  capacite.dessiner(position[0], position[1], 10.0, 10.0);
  if (acedGetPoint(nullptr, "\nPosition Courbe Hauteur Surface:", position) != RTNORM) return;
  // The surface chart's Y scale comes from the flooded areas alone.
  const echelles t(rx, std::fabs(sHaut - sBas) + 1.0);
  surface.setEchelles(t.cx, t.cy);
  surface.setGraduationX(10.0 / t.cx, 100.0 / t.cx, 1.0, 2.0, 2.0);
  surface.setGraduationY(1.0 / t.cy, 10.0 / t.cy, 1.0, 2.0, 2.0);
  surface.dessiner(position[0], position[1], 10.0, 10.0);
}
