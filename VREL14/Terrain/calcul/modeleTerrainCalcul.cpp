// The terrain model's construction, arrays, copy, destruction, emptying and exchange of its TIN.
#include "Terrain/calcul/modeleTerrain.h"

#include "Terrain/calcul/couchesTin.h"
#include "mntRapport.h"

modeleTerrain::modeleTerrain(int capacite) {
  // The process's environment: in the program its layers report on the command line and draw on
  // the screen.
  environnement = &environnementMntParDefaut();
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
    mntEchec("\nAttention, memoire insuffisante !");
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

modeleTerrain::~modeleTerrain() { libererTableaux(); }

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

void modeleTerrain::echangerTin(modeleTerrain& autre) { echangerCouchesTin(*this, autre); }
