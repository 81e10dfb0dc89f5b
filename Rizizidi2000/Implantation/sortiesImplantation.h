// The four outputs of the stake-out, written for the stations of a list (table positions, in the
// order of dialog 129's station list; stations without points are left out): the text report,
// the HTML report, the table placed in the drawing and the schematic.
#pragma once

#include <vector>

#include "db/dbid.h"
#include "Implantation/calcul/implantationAuto.h"
#include "miseEnPageImplantation.h"

// The text report written to `fichier` (created or replaced whole). False after a message box
// when the file cannot be written.
bool exporterTexte(const implantationAuto& moteur, const std::vector<int>& stations, const char* fichier);
// The HTML report written to `fichier`. False after a message box when it cannot be written.
bool exporterHtml(const implantationAuto& moteur, const std::vector<int>& stations, const char* fichier);
// "\nPosition des textes :", then the table with text height h from the point given; nothing
// when none is given. The number of entities made.
int placerTableau(const implantationAuto& moteur, const std::vector<int>& stations, double h);
// The schematic of every candidate station with points, in candidate order; the entities made
// are appended to `crees`.
int dessinerSchema(const implantationAuto& moteur, const parametresDessinImplantation& parametres,
                   AcDbObjectIdArray& crees);
