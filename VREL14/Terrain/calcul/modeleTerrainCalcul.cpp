// The terrain model's destruction, emptying and exchange of its TIN.
#include "Terrain/modeleTerrain.h"

#include "Terrain/calcul/couchesTin.h"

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
