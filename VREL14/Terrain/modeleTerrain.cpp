// The terrain model's construction in the host (its environment, the failure report of its
// arrays) and its copy; the rest of its life is in calcul/modeleTerrainCalcul.cpp.
#include "modeleTerrain.h"

#include "Terrain/calcul/couchesTin.h"
#include "ed/output.h"
#include "environnementMntHote.h"

modeleTerrain::modeleTerrain(int capacite) {
  // The model runs in the host: its layers report on the command line and draw on the screen.
  environnement = &environnementMntHote();
  viderBoite();
  allouer(capacite);
  nom = "Terrain Naturel";
}

void modeleTerrain::allouer(int n) {
  if (n < 5) n = 5;
  mntSommets::allouer(n, n);
  mntSegments::allouer(3 * n + 50, 3 * n + 50);
  mntTriangles::allouer(2 * n + 50, 2 * n + 50);
  nbLignesCaracteristiques = 0;
  triangleCourant = -1;
  if (sommets == nullptr || segments == nullptr || triangles == nullptr) {
    acdbFail("\nAttention, memoire insuffisante !");
    libererTableaux();
  }
}

modeleTerrain* modeleTerrain::dupliquer() const {
  auto* copie = new modeleTerrain(kCapaciteModele);
  if (!copierCouchesTin(*this, *copie)) {
    delete copie;
    return nullptr;
  }
  return copie;
}
