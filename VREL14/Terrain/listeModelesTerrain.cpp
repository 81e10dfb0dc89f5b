// The current model of the current drawing.
#include "listeModelesTerrainDessin.h"

#include "Terrain/donneesCourantes.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/calcul/modeleTerrain.h"

modeleTerrain* getModeleTerrainCourant() {
  listeModelesTerrain* liste = donneesCourantes.modeles;
  if (liste == nullptr) return nullptr;
  if (liste->indiceCourant < 0 || liste->indiceCourant >= liste->nbModeles()) liste->indiceCourant = 0;
  if (liste->nbModeles() == 0) liste->ajouter(new modeleTerrain(kCapaciteModele));
  return liste->getModele(liste->indiceCourant);
}
