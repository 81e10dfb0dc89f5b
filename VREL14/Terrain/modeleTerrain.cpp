// The terrain model: construction, sizing, emptying, copy and exchange of its TIN.
#include "modeleTerrain.h"


#include <cstring>
#include <utility>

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
  copie->mntSommets::allouer(nbSommets + 300, nbSommets / 2);
  copie->mntSegments::allouer(nbSegments + 300, nbSegments / 2);
  copie->mntTriangles::allouer(nbTriangles + 300, nbTriangles / 2);
  if (copie->capaciteSommets < nbSommets + 300 || copie->capaciteSegments < nbSegments + 300 ||
      copie->capaciteTriangles < nbTriangles + 300) {
    delete copie;
    return nullptr;
  }
  if (nbSommets > 0) std::memcpy(copie->sommets, sommets, sizeof(sommetMnt) * static_cast<size_t>(nbSommets));
  if (nbSegments > 0) std::memcpy(copie->segments, segments, sizeof(segmentMnt) * static_cast<size_t>(nbSegments));
  if (nbTriangles > 0)
    std::memcpy(copie->triangles, triangles, sizeof(triangleMnt) * static_cast<size_t>(nbTriangles));
  copie->nbSommets = nbSommets;
  copie->nbSegments = nbSegments;
  copie->nbTriangles = nbTriangles;
  copie->nbLignesCaracteristiques = nbLignesCaracteristiques;
  copie->xmin = xmin;
  copie->xmax = xmax;
  copie->ymin = ymin;
  copie->ymax = ymax;
  copie->zmin = zmin;
  copie->zmax = zmax;
  copie->triangleCourant = -1;
  return copie;
}

void modeleTerrain::echangerTin(modeleTerrain& autre) {
  std::swap(pasSommets, autre.pasSommets);
  std::swap(capaciteSommets, autre.capaciteSommets);
  std::swap(nbSommets, autre.nbSommets);
  std::swap(sommets, autre.sommets);
  std::swap(xmin, autre.xmin);
  std::swap(xmax, autre.xmax);
  std::swap(ymin, autre.ymin);
  std::swap(ymax, autre.ymax);
  std::swap(zmin, autre.zmin);
  std::swap(zmax, autre.zmax);
  std::swap(pasSegments, autre.pasSegments);
  std::swap(capaciteSegments, autre.capaciteSegments);
  std::swap(nbSegments, autre.nbSegments);
  std::swap(nbLignesCaracteristiques, autre.nbLignesCaracteristiques);
  std::swap(segments, autre.segments);
  std::swap(aEuDesSegments, autre.aEuDesSegments);
  std::swap(pasTriangles, autre.pasTriangles);
  std::swap(capaciteTriangles, autre.capaciteTriangles);
  std::swap(nbTriangles, autre.nbTriangles);
  std::swap(triangleCourant, autre.triangleCourant);
  std::swap(triangles, autre.triangles);
}
