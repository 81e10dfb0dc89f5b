// The terrain models in the drawing: the current model of the current drawing
// (listeModelesTerrain.cpp), and the two dialogs over a list (dialoguesMnt.cpp): the chooser
// "Sélectionnez un MNT" (109) and the management dialog "Modeles TN" (133). The list itself
// (`Terrain/calcul/listeModelesTerrain.h`) holds the models.
#pragma once

#include "Terrain/calcul/listeModelesTerrain.h"

// The current model of the current drawing's data set: the current index is brought back to 0
// when it does not name a model, and an empty list gets a new "Terrain Naturel" model. Null only
// when no drawing has been made current.
modeleTerrain* getModeleTerrainCourant();
// Appends a model a command made (the list owns it afterwards) under its name, or the first free
// name after it ("NOM (2)" ...) when another model holds it, which is said; UNDO, which does not
// take the model away, says so (`commande` named). Its index.
int ajouterModeleNomme(listeModelesTerrain& liste, modeleTerrain* modele, const char* commande);
// Dialog 109 on the current list: a copy of the chosen model (the current one when no row was
// chosen), owned by the caller; null when the list is empty or the dialog is cancelled.
modeleTerrain* choisirModeleTerrain(const char* invite);
// Dialog 133 on a list: creates, deletes, renames, duplicates models and chooses the current one,
// starting from *indice and writing the index chosen back when the dialog closes.
void gererModelesTerrain(listeModelesTerrain* liste, int* indice);
// Registers the templates of dialogs 109 and 133 for the module's resources (the dialogs do it
// when they are built).
void enregistrerModelesDialoguesMnt();
