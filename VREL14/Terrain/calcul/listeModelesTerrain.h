// listeModelesTerrain: the terrain models of a data set with the index of the current one, the
// accessor of the current model of the current drawing, and the two dialogs over the list: the
// chooser "Sélectionnez un MNT" (109) and the management dialog "Modeles TN" (133).
#pragma once

#include "compat/afxtempl.h"
#include "identifiant.h"

class modeleTerrain;

class listeModelesTerrain {
 public:
  // One new model ("Terrain Naturel", capacity 10000), current.
  listeModelesTerrain();
  // Deletes the models it still holds.
  ~listeModelesTerrain() { supprimerTout(); }
  listeModelesTerrain(const listeModelesTerrain&) = delete;
  listeModelesTerrain& operator=(const listeModelesTerrain&) = delete;

  int nbModeles() const { return modeles.GetSize(); }
  // The model at a valid index i.
  modeleTerrain* getModele(int i) const { return modeles.GetAt(i); }
  // Appends a model, which the list then owns; its index. The current index does not change.
  int ajouter(modeleTerrain* modele) { return modeles.Add(modele); }
  // Deletes the model at a valid index (the following ones move down); nothing otherwise. The
  // current index does not change.
  void supprimer(int i);
  // Deletes every model; the current index does not change.
  void supprimerTout();
  // The first model with that identifier; null when none has it.
  modeleTerrain* trouverParId(const identifiant& id) const;
  modeleTerrain* chercherModele(const identifiant& id) const { return trouverParId(id); }
  bool contientId(const identifiant& id) const { return trouverParId(id) != nullptr; }
  // Exchanges the models and current indices of two lists.
  void echanger(listeModelesTerrain& autre);

  CArray<modeleTerrain*, modeleTerrain*> modeles;
  int indiceCourant = 0;
};

// The current model of the current drawing's data set: the current index is brought back to 0
// when it does not name a model, and an empty list gets a new "Terrain Naturel" model. Null only
// when no drawing has been made current.
modeleTerrain* getModeleTerrainCourant();
// Dialog 109 on the current list: a copy of the chosen model (the current one when no row was
// chosen), owned by the caller; null when the list is empty or the dialog is cancelled.
modeleTerrain* choisirModeleTerrain(const char* invite);
// Dialog 133 on a list: creates, deletes, renames, duplicates models and chooses the current one,
// starting from *indice and writing the index chosen back when the dialog closes.
void gererModelesTerrain(listeModelesTerrain* liste, int* indice);
// Registers the templates of dialogs 109 and 133 for the module's resources (the dialogs do it
// when they are built).
void enregistrerModelesDialoguesMnt();
