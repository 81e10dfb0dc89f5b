// A cross section cut through a terrain model: its vertices are where the section's line crosses
// the model's edges. No drawing here: the cut marks nothing on screen.
#include "Ptrav/calcul/coupeProgressive.h"
#include "Terrain/calcul/decoupeurMnt.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Terrain/calcul/modeleTerrain.h"

int elementPtrav::couperMnt(const modeleTerrain& mnt) {
  decoupeurMnt decoupeur(mnt.tin());
  return couperMnt(decoupeur);
}

int elementPtrav::couperMnt(decoupeurMnt& decoupeur) {
  coupeProgressive coupe;
  coupe.commencer(decoupeur, *this, porteeSection::kInfinie);
  return nbSegments();
}
