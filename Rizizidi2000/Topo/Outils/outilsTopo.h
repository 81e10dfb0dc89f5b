// Small services of the survey points: the integer a text starts with, a filtered selection, a
// layer and a text style by name, an entity's colour, and helpers of dialog controls.
#pragma once

#include "compat/cstring.h"
#include "core/ads.h"
#include "db/dbid.h"
#include "db/errorstatus.h"

class AcDbDatabase;
class CAcUiColorComboBox;
class CWnd;

// The integer a text starts with, as atoi reads it (blanks, sign, digits; 0 without digits), a
// number beyond an int held at its bound: texts from files, drawings and the person may hold any.
int entierDuTexte(const char* texte);
// "\nSelectionnez :", then the person selects among the entities whose group `code` (0: the
// entity type) holds one of the values. True when a set was made.
bool selectionnerSelonValeurs(const CStringArray& values, int code, ads_name selection);
// A layer of that name in `database` (null: the working drawing): an existing layer's id goes to
// `id`; an absent one is created with that colour, on, thawed, unlocked and plottable (`id` is
// then left as it was). 1.
int ajouterCalque(AcDbObjectId& id, CString name, AcDbDatabase* database, int colour);
// The id of the text style of that name (null database: the working drawing).
Acad::ErrorStatus idStyleTexte(const char* name, AcDbDatabase* database, AcDbObjectId& id);
// The current viewport entity (a viewport of paper space) centred on (x, y, 0) and the display
// updated; nothing when there is none (model space shown alone) or it cannot be opened.
void centrerVue(double x, double y);
// The entity and its sub-entities take that colour index; nothing when it cannot be opened.
void changerCouleur(AcDbObjectId id, int colour);
// Width in pixels of the control's window; 0 for none.
int largeurControle(CWnd* control);
void selectionnerCouleur(CAcUiColorComboBox* combo, int colour);
// The colour index of the selected entry (-1 when none).
int couleurSelectionnee(CAcUiColorComboBox* combo);
