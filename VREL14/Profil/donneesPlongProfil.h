// What the profile link's LISP functions read from and mark on the drawn profiles.
#pragma once

#include <vector>

#include "db/dbid.h"
#include "descripteurPlong.h"
#include "Profil/calcul/lienPlongCalcul.h"

class profilTravail;

// The project curves of the drawn profile: those of the first group whose project list keeps a
// curve flagged as a project element.
std::vector<courbeProjetPlong> courbesProjetDuPlong(const descripteurPlong& d);

// The drawn profiles of the work profile that load; false (after the warning box) when the
// drawing holds none.
bool plongsDuProfil(const profilTravail& profil, std::vector<descripteurPlong>& plongs);

// The mark of a crossing at chainage c on a drawn profile: a tick up from the ground line and the
// text beside it, upright; a static element of the ground part holding both, its entities also
// appended to `ids` when given. Nothing off the sheet.
void marquerPointTN(const descripteurPlong& d, double c, const char* texte, AcDbObjectIdArray* ids);
