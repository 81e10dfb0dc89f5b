// The terrain model's construction, arrays, copy, destruction, emptying and exchange of its TIN.
#include "Terrain/calcul/modeleTerrain.h"

#include "mntRapport.h"

modeleTerrain::modeleTerrain(int capacite) {
  // The process's environment: in the program its layers report on the command line and draw on
  // the screen.
  definirEnvironnement(&environnementMntParDefaut());
  viderBoite();
  allouer(capacite);
  nom = "Terrain Naturel";
}

void modeleTerrain::allouer(int n) {
  if (n < 5) n = 5;
  allouerSommets(n, n);
  allouerSegments(3 * n + 50, 3 * n + 50);
  allouerTriangles(2 * n + 50, 2 * n + 50);
  definirLignesCaracteristiques(0);
  oublierTriangleCourant();
  if (capaciteSommets() == 0 || capaciteSegments() == 0 || capaciteTriangles() == 0) {
    mntEchec("\nAttention, memoire insuffisante !");
    libererTableaux();
  }
}

modeleTerrain* modeleTerrain::dupliquer() const {
  auto* copie = new modeleTerrain(kCapaciteModele);
  if (!copie->copier(*this, 300)) {
    delete copie;
    return nullptr;
  }
  return copie;
}

modeleTerrain::~modeleTerrain() { libererTableaux(); }

void modeleTerrain::libererTableaux() {
  libererTriangles();
  libererSegments();
  libererSommets();
}

void modeleTerrain::viderBoite() {
  viderLimites(kBoiteVide);
}

void modeleTerrain::echangerTin(modeleTerrain& autre) { echanger(autre); }
