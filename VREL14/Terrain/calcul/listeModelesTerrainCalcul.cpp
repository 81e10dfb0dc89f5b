// The model list's first model, lookups, deletions and exchange.
#include "Terrain/calcul/listeModelesTerrain.h"

#include <utility>

#include "Terrain/calcul/modeleTerrain.h"

listeModelesTerrain::listeModelesTerrain() { indiceCourant = ajouter(new modeleTerrain(kCapaciteModele)); }

void listeModelesTerrain::supprimer(int i) {
  if (i < 0 || i >= modeles.GetSize()) return;
  delete modeles[i];
  modeles.RemoveAt(i);
}

void listeModelesTerrain::supprimerTout() {
  for (int i = 0; i < modeles.GetSize(); ++i) delete modeles[i];
  modeles.RemoveAll();
}

modeleTerrain* listeModelesTerrain::trouverParId(const identifiant& id) const {
  for (int i = 0; i < modeles.GetSize(); ++i)
    if (modeles.GetAt(i)->id() == id) return modeles.GetAt(i);
  return nullptr;
}

void listeModelesTerrain::echanger(listeModelesTerrain& autre) {
  CArray<modeleTerrain*, modeleTerrain*> tampon;
  tampon.Copy(modeles);
  modeles.Copy(autre.modeles);
  autre.modeles.Copy(tampon);
  std::swap(indiceCourant, autre.indiceCourant);
}
