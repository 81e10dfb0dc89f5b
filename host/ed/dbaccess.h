// The editor's view of the working drawing database: entity iteration, data lists, extents,
// pick distances and window tests over the database's entities.
#pragma once

#include "ed/edstate.h"

namespace zr::ed {

// Reads the working database (acdbHostApplicationServices()->workingDatabase()) at each call,
// so one instance serves every document. Set it as EdDocState::entities.
EntityAccess* databaseEntities();

}  // namespace zr::ed
