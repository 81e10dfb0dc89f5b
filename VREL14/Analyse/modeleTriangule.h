// The current terrain model for the LISP bodies that need it triangulated.
#pragma once

#include "core/ads.h"
#include "ed/output.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "Terrain/modeleTerrainDessin.h"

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

// The same for an operation that may edit the model: when it changed it, `commande`'s note goes
// into the undo step (UNDO does not take a model back), which makes the drawing one to save.
template <typename Edition>
int editerModeleTriangule(const char* commande, Edition edition) {
  return surModeleTriangule([&](modeleTerrain& m) { editerEtNoter(m, commande, edition); });
}
