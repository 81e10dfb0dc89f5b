// listeModelesTerrain: the terrain models of a data set with the index of the current one. The
// current model of the current drawing and the dialogs over a list are in
// `Terrain/listeModelesTerrainDessin.h`.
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
  // The model named `nom`, `sauf` left out; null when none is.
  const modeleTerrain* modeleNomme(const CString& nom, const modeleTerrain* sauf = nullptr) const;
  // `voulu` when no model holds it, else the first of "voulu (2)", "voulu (3)" ... that none
  // holds; every one within the length the records keep (the wanted name cut first).
  CString nomLibre(const CString& voulu) const;

  CArray<modeleTerrain*, modeleTerrain*> modeles;
  int indiceCourant = 0;
};
