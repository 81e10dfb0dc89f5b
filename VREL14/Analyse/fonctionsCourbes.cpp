// The contour LISP functions.
#include "fonctionsCourbes.h"

#include "core/ads.h"
#include "ed/output.h"
#include "interrogationAltitudes.h"
#include "listeModelesTerrain.h"
#include "modeleTerrain.h"
#include "parametresCourbesDcl.h"
#include "placementCourbes.h"

int lspPostVrel() {
  placerCourbesNiveau();
  return RTNORM;
}

int lspParamVisu() {
  modeleTerrain* modele = getModeleTerrainCourant();
  if (modele == nullptr) return RTERROR;
  parametrerCourbes(*modele);
  return RTNORM;
}

int lspTriAltiPt() {
  modeleTerrain* modele = getModeleTerrainCourant();
  if (modele == nullptr || modele->nbTriangles <= 0) {
    acedAlert("\nTerrain non spécifié");
    return RTERROR;
  }
  interrogerAltitudes(*modele);
  return RTNORM;
}
