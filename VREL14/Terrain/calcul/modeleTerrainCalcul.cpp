// The terrain model's construction, arrays, copy, destruction, emptying and exchange of its TIN.
#include "Terrain/calcul/modeleTerrain.h"

#include "mntRapport.h"

modeleTerrain::modeleTerrain(int capacite) {
  // The process's environment: in the program its layers report on the command line and draw on
  // the screen.
  tin_.definirEnvironnement(&environnementMntParDefaut());
  viderBoite();
  allouer(capacite);
  nom_ = "Terrain Naturel";
}

void modeleTerrain::allouer(int n) {
  if (n < 5) n = 5;
  tin_.allouerSommets(n, n);
  tin_.allouerSegments(3 * n + 50, 3 * n + 50);
  tin_.allouerTriangles(2 * n + 50, 2 * n + 50);
  tin_.definirLignesCaracteristiques(0);
  tin_.oublierTriangleCourant();
  if (tin_.capaciteSommets() == 0 || tin_.capaciteSegments() == 0 || tin_.capaciteTriangles() == 0) {
    tin_.environnement().echec("\nAttention, memoire insuffisante !");
    libererTableaux();
  }
}

modeleTerrain* modeleTerrain::dupliquer() const {
  auto* copie = new modeleTerrain(kCapaciteModele);
  if (!copie->tin_.copier(tin_, 300)) {
    delete copie;
    return nullptr;
  }
  return copie;
}

modeleTerrain::~modeleTerrain() { libererTableaux(); }

void modeleTerrain::libererTableaux() {
  tin_.libererTriangles();
  tin_.libererSegments();
  tin_.libererSommets();
}

void modeleTerrain::viderBoite() {
  tin_.viderLimites(kBoiteVide);
}

void modeleTerrain::echangerTin(modeleTerrain& autre) { tin_.echanger(autre.tin_); }
