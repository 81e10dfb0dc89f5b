// The terrain model: construction, sizing, emptying, copy and exchange of its TIN.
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

modeleTerrain::~modeleTerrain() { libererTableaux(); }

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

void modeleTerrain::libererTableaux() {
  mntTriangles::libererTableau();
  mntSegments::libererTableau();
  mntSommets::libererTableau();
}

void modeleTerrain::vider() { nbSommets = nbSegments = nbTriangles = 0; }

void modeleTerrain::viderBoite() {
  xmin = ymin = zmin = kBoiteVide;
  xmax = ymax = zmax = -kBoiteVide;
}

modeleTerrain* modeleTerrain::dupliquer() const {
  auto* copie = new modeleTerrain(kCapaciteModele);
  if (!copierCouchesTin(*this, *copie)) {
    delete copie;
    return nullptr;
  }
  return copie;
}

void modeleTerrain::echangerTin(modeleTerrain& autre) { echangerCouchesTin(*this, autre); }
