// Writing a long list of entities with several threads: consecutive runs of entities are
// formatted apart, each into memory of its own, and put in the file in the list's order, so
// that the file is the one a single thread writes.
#pragma once

#include <cstddef>
#include <vector>

#include "db/dbmain.h"
#include "dxf/objectwriter.h"

namespace zr::dxf {

// Writes the entities `ids` (with their sub-objects and SEQEND) through `out`, as calling
// out.writeEntity on each in turn does; false with out.error() the first failure in the list's
// order. Short lists, and a machine of one processor, are written by the calling thread.
bool writeEntityList(AcDbDatabase* db, const std::vector<AcDbObjectId>& ids, ObjectWriter& out);

}  // namespace zr::dxf
