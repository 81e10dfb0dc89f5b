// The terrain LISP functions: thin bodies over the current model's operations.
#include "Commandes/fonctionsTerrain.h"

#include "Donnees/donneesDessin.h"
#include "core/ads.h"
#include "ed/output.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Terrain/modeleTerrainDessin.h"
#include "Analyse/modeleTriangule.h"

namespace {

// The current model, triangulated or not (the operation fills it).
modeleTerrain* modeleCourant() {
  modeleTerrain* modele = getModeleTerrainCourant();
  if (modele == nullptr) acutPrintf("\nPas de dessin courant.");
  return modele;
}

// Zooms on the model and draws it again when it has triangles.
int redessinerSiTriangule(modeleTerrain* modele) {
  if (modele->tin().nbTriangles() > 0) redessiner(*modele);
  return RTNORM;
}

}  // namespace

int lspTriangul() {
  modeleTerrain* modele = modeleCourant();
  if (modele == nullptr) return RTERROR;
  triangulerSelection(*modele);
  return RTNORM;
}

int lspTriangulFXYZ() {
  modeleTerrain* modele = modeleCourant();
  if (modele == nullptr) return RTERROR;
  triangulerFichier(*modele, 0);
  return redessinerSiTriangule(modele);
}

int lspTriangulFNXYZ() {
  modeleTerrain* modele = modeleCourant();
  if (modele == nullptr) return RTERROR;
  triangulerFichier(*modele, 1);
  return redessinerSiTriangule(modele);
}

int lspLoadTri() {
  modeleTerrain* modele = modeleCourant();
  if (modele == nullptr) return RTERROR;
  chargerFichierTri(*modele);
  return redessinerSiTriangule(modele);
}

int lspSaveTri() {
  modeleTerrain* modele = modeleCourant();
  if (modele == nullptr) return RTERROR;
  sauverFichierTri(*modele);
  return redessinerSiTriangule(modele);
}

int lspVniv() {
  return surModeleTriangule([](modeleTerrain& m) { dessinerCourbes(m); });
}

int lspVtri() {
  return surModeleTriangule([](modeleTerrain& m) { dessinerSegments(m); });
}

int lspCacheTri() {
  return surModeleTriangule([](modeleTerrain& m) { basculerTriangle(m); });
}

int lsp3DTriTN() {
  return surModeleTriangule([](modeleTerrain& m) { dessinerPface(m); });
}

int lspTn3DMaille() {
  return surModeleTriangule([](modeleTerrain& m) { genererMaillage(m); });
}

int lspStatTriang() {
  return surModeleTriangule([](modeleTerrain& m) { afficherStatistiques(m, false); });
}

int lspStatTriangVisibles() {
  return surModeleTriangule([](modeleTerrain& m) { afficherStatistiques(m, true); });
}

int lspGererMnt() {
  listeModelesTerrain* liste = donneesCourantes.modeles;
  if (liste == nullptr) return RTERROR;
  gererModelesTerrain(liste, &liste->indiceCourant);
  return RTNORM;
}
