// The main entities as selections walk them.
#pragma once

#include "db/entlist.h"

namespace zr::db {
// What selections walk: the main entity after `ent` (as acdbEntNext, but never a vertex,
// attribute or sequence end: after one of those, the entity after its owner). RTNORM, or
// RTERROR at the end.
int entNextMain(const ads_name ent, ads_name result);
// The main entity of a live entity: itself, or the polyline, mesh or block reference that owns
// a vertex or attribute. RTNORM, or RTERROR for a name of no live entity.
int entMain(const ads_name ent, ads_name result);
}  // namespace zr::db
