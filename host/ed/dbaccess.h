// The editor's view of the working drawing database: entity iteration, data lists, extents,
// pick distances and window tests over the database's entities, and its highlighted entities.
#pragma once

#include "ed/edstate.h"

namespace zr::ed {

// Reads the working database (acdbHostApplicationServices()->workingDatabase()) at each call,
// so one instance serves every document. Set it as EdDocState::entities.
EntityAccess* databaseEntities();

// Installs the editor's view as the database's highlight: AcDbEntity::highlight and unhighlight
// then show an entity highlighted, or not, in the current document's view (acedRedraw's modes 3
// and 4). Called wherever the editor is given a drawing (each document, the tests' fixtures).
void installHighlight();

}  // namespace zr::ed
