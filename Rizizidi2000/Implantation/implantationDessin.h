// The stake-out's table and schematic put into the drawing: the entities a layout lists, created
// in model space in their colours and grouped as asked.
#pragma once

#include <vector>

#include "db/dbid.h"
#include "calcul/implantationAuto.h"
#include "miseEnPageImplantation.h"

class listePointsDuDessin;

// The points of the drawing's table, in table order, as the stake-out engine takes them.
std::vector<pointTableImplantation> pointsTableImplantation(const listePointsDuDessin& table);

// Creates every entity of `dessins` in model space of the working drawing and appends their ids
// to `crees`. Groups: 0 none, 1 one new anonymous group per set-up, 2 one for all of them.
// Entities the drawing refuses are left out. The number created.
int dessinerImplantation(const std::vector<dessinMiseEnStation>& dessins, int modeGroupes, AcDbObjectIdArray& crees);

// The width of a text of the current style at that height, as the drawing measures it.
double largeurTexteDessin(const char* texte, double hauteur);
