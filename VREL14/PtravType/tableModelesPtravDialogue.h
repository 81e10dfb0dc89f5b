// The dialogs over a drawing's table of cross-section types: the chooser of a type and the
// editing of the models and types. The table itself is the calculation library's
// (`PtravType/calcul/tableModelesPtravType.h`).
#pragma once

#include <functional>

class identifiant;
class tableModelesPtravType;

// What the drawing's work profiles use of the table, by model and type identifiers: whether a
// profile whose assignment is on model `modele` assigns type `type` along it, and whether a
// profile's assignment is on model `modele`. An empty function: nothing is used.
struct utilisationsPtravTypes {
  std::function<bool(int modele, int type)> typeUtilise;
  std::function<bool(int modele)> modeleUtilise;
};

// CDlgChoixPtravType.cpp: dialog 150 "Choisir un profil en travers type": the types of the model
// *modele (-1: any model, chosen in the dialog), *typeInitial selected when it is one of them. On
// OK writes the model shown and the type selected (-1 when none is) and returns true; Cancel
// returns false and writes nothing.
bool choisirType(tableModelesPtravType& table, identifiant* modele, identifiant* typeInitial,
                 identifiant* typeChoisi);
// CDlgPtravTypes.cpp: dialog 137 "Profils en travers type" on the table: models and types created
// and deleted, layer records edited, every change applied at once. `utilisations` tell which types
// and models are in use and may not be deleted.
void editerTypesPtrav(tableModelesPtravType& table, const utilisationsPtravTypes& utilisations);
