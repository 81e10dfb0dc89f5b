// The contour LISP functions.
#include "Commandes/fonctionsCourbes.h"

#include "Analyse/Courbes/parametresCourbesDcl.h"
#include "Analyse/Courbes/placementCourbes.h"
#include "Ptrav/calcul/etatProjet.h"
#include "Analyse/interrogationAltitudes.h"
#include "Analyse/modeleTriangule.h"
#include "Terrain/modeleTerrainDessin.h"

int lspPostVrel() {
  // No triangulated model: said, and the command gives up.
  if (modeleTriangule() == nullptr) return RTERROR;
  placerCourbesNiveau();
  return RTNORM;
}

int lspParamVisu() {
  if (!verifierEtatProjet(kEtapeTerrain)) return RTERROR;
  modeleTerrain* modele = getModeleTerrainCourant();
  if (modele == nullptr) return RTERROR;
  parametrerCourbes(*modele);
  // The contours shown again with the settings as they now are.
  dessinerCourbes(*modele);
  return RTNORM;
}

int lspTriAltiPt() {
  return surModeleTriangule([](modeleTerrain& m) { interrogerAltitudes(m); });
}
