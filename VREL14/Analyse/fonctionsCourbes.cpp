// The contour LISP functions.
#include "fonctionsCourbes.h"

#include "interrogationAltitudes.h"
#include "modeleTriangule.h"
#include "parametresCourbesDcl.h"
#include "placementCourbes.h"

// Always answers RTNORM, whatever the placement did.
int lspPostVrel() {
  placerCourbesNiveau();
  return RTNORM;
}

// RTERROR when there is no current model; otherwise the contour parameters are edited on it.
int lspParamVisu() {
  modeleTerrain* modele = getModeleTerrainCourant();
  if (modele == nullptr) return RTERROR;
  parametrerCourbes(*modele);
  return RTNORM;
}

// Altitude queries run on the current model through surModeleTriangule.
int lspTriAltiPt() {
  return surModeleTriangule([](modeleTerrain& m) { interrogerAltitudes(m); });
}
