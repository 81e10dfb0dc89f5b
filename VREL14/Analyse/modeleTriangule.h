// The current terrain model for the LISP bodies that need it triangulated.
#pragma once

#include "core/ads.h"
#include "ed/output.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Terrain/calcul/modeleTerrain.h"

// The current model when it has triangles; otherwise the alert "\nTerrain non spécifié" and null.
inline modeleTerrain* modeleTriangule() {
  modeleTerrain* modele = getModeleTerrainCourant();
  if (modele == nullptr || modele->tin().nbTriangles() <= 0) {
    acedAlert("\nTerrain non spécifié");
    return nullptr;
  }
  return modele;
}

// Runs the operation on the triangulated current model: RTNORM, or RTERROR after the alert.
template <typename Operation>
int surModeleTriangule(Operation operation) {
  modeleTerrain* modele = modeleTriangule();
  if (modele == nullptr) return RTERROR;
  operation(*modele);
  return RTNORM;
}
