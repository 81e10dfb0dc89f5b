// The classes behind POLYLINE and VERTEX entries, as the DXF reader asks for them.
#pragma once

#include "db/dbpoly.h"

namespace zr::db {
// The class behind a POLYLINE entry, from its flags.
AcRxClass* polylineClassFor(int flags);
// The class behind a VERTEX entry: the kind of the polyline it follows decides (`owner`, null
// when unknown), then the flags tell a face record from a vertex in a polyface mesh; without an
// owner the flags alone decide.
AcRxClass* vertexClassFor(int flags, const AcDbObject* owner = nullptr);
}  // namespace zr::db
