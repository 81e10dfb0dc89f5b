// The model list and the current model of the current drawing.
#include "listeModelesTerrain.h"

#include <utility>

#include "Terrain/Donnees/donneesDessin.h"
#include "modeleTerrain.h"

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
    if (modeles.GetAt(i)->id == id) return modeles.GetAt(i);
  return nullptr;
}

void listeModelesTerrain::echanger(listeModelesTerrain& autre) {
  CArray<modeleTerrain*, modeleTerrain*> tampon;
  tampon.Copy(modeles);
  modeles.Copy(autre.modeles);
  autre.modeles.Copy(tampon);
  std::swap(indiceCourant, autre.indiceCourant);
}

modeleTerrain* getModeleTerrainCourant() {
  listeModelesTerrain* liste = donneesCourantes.modeles;
  if (liste == nullptr) return nullptr;
  if (liste->indiceCourant < 0 || liste->indiceCourant >= liste->nbModeles()) liste->indiceCourant = 0;
  if (liste->nbModeles() == 0) liste->ajouter(new modeleTerrain(kCapaciteModele));
  return liste->getModele(liste->indiceCourant);
}
