// The stations of a work profile in the drawing: each station's plan marker. The stations
// themselves (`Profil/calcul/pointsCotes.h`) hold the distances, kinds and labels.
#pragma once

#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "Profil/calcul/pointsCotes.h"

// The plan marker of `station`, drawn into model space: a line across the alignment, w =
// `largeurReperes` each side of `point` (the station's point on the alignment, `direction` the
// tangent there, radians), and, when the label is not empty, its text of height h =
// `tailleTextes` at point + (w + h/2, -h/2) turned by direction - pi/2 about the point. Both
// carry the extended data "ZUREREV4" {1071 idProfil, 1070 3, 1040 distance, 1005 the handle of
// the other one}; a line without text has no 1005. `ids` (when given) receives the new
// entities. 1 when the line was drawn.
int dessinerRepere(const pointCote& station, int idProfil, double d, const AcGePoint3d& point, double direction,
                   const parametresNumerotation& params, AcDbObjectIdArray* ids);
