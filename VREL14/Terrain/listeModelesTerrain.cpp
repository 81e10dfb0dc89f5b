// The current model of the current drawing, and the models commands add to a list.
#include "listeModelesTerrainDessin.h"

#include "Terrain/donneesCourantes.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "Terrain/modeleTerrainDessin.h"
#include "ed/output.h"

modeleTerrain* getModeleTerrainCourant() {
  listeModelesTerrain* liste = donneesCourantes.modeles;
  if (liste == nullptr) return nullptr;
  // An index out of range, including any index when the list is empty, is reset to 0 first, so the
  // model added on the next line is the one index 0 then names.
  if (liste->indiceCourant < 0 || liste->indiceCourant >= liste->nbModeles()) liste->indiceCourant = 0;
  if (liste->nbModeles() == 0) liste->ajouter(new modeleTerrain(kCapaciteModele));
  return liste->getModele(liste->indiceCourant);
}

int ajouterModeleNomme(listeModelesTerrain& liste, modeleTerrain* modele, const char* commande) {
  const CString voulu = modele->nom();
  const CString nom = liste.nomLibre(voulu);
  // The message and the renaming happen only when the name the list finds free differs from the
  // model's own.
  if (nom != voulu) {
    acutPrintf("\nModèle nommé « %s » : « %s » est déjà le nom d'un autre modèle.", nom.GetString(), voulu.GetString());
    modele->definirNom(nom);
  }
  noterModeleHorsAnnulation(*modele, commande);
  // The list's result is returned as the new model's index.
  return liste.ajouter(modele);
}
