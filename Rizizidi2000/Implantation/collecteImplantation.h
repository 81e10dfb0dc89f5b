// The points to stake out taken from the entities of a selection set: the vertices of old-style
// polylines, the insertion points of blocks, drawing points, and lines, arcs, polylines and
// clothoid polylines densified by the module's settings.
#pragma once

#include "core/ads.h"
#include "Implantation/calcul/densificationImplantation.h"

// Appends the points of every entity of the set, in the set's order, to `densification`.
// Entities that cannot be opened and kinds that give no point are passed over.
void collecterPointsImplantation(const ads_name selection, densificationImplantation& densification);
