// PLVERSAXE's work on the plan.
#pragma once

#include "descripteurPlong.h"
#include "Profil/calcul/parametresTransfert.h"

// The network blocks of the drawn profile's drainage and water-supply parts inserted on the plan
// along the alignment of the work profile it was made from, as the sections of `params` name
// them. Nothing without that profile or without sections.
void transfererElementsStatiques(const descripteurPlong& d, const parametresTransfert& params);
