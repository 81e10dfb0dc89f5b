// The dialogs over a drawing's table of cross-section types: the chooser of a type and the
// editing of the models and types. The table itself is the calculation library's
// (`PtravType/calcul/tableModelesPtravType.h`).
#pragma once

class identifiant;
class listeProfils;
class tableModelesPtravType;

// CDlgChoixPtravType.cpp: dialog 150 "Choisir un profil en travers type": the types of the model
// *modele (-1: any model, chosen in the dialog), *typeInitial selected when it is one of them. On
// OK writes the model shown and the type selected (-1 when none is) and returns true; Cancel
// returns false and writes nothing.
bool choisirType(tableModelesPtravType& table, identifiant* modele, identifiant* typeInitial,
                 identifiant* typeChoisi);
// CDlgPtravTypes.cpp: dialog 137 "Profils en travers type" on the table: models and types created
// and deleted, layer records edited, every change applied at once. `profils`, the drawing's work
// profiles (null for none), tell which types and models are in use and may not be deleted.
void editerTypesPtrav(tableModelesPtravType& table, listeProfils* profils);
