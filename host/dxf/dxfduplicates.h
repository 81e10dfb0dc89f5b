// References a file made by a handle that two of its objects had: the object read second got
// another handle, and what of the file expected that object follows it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "db/dbid.h"

class AcDbDatabase;

namespace zr::dxf {

// `renumbered` holds, for each object read with a handle an object read before had, that handle
// and the object (which has its own handle now). A reference by that handle that expects an
// object of another kind than the first one's, and of the second one's (a dictionary's entry,
// which names no entity; a block record's layout; a layout's block record; the owner of an
// object that is no entity's extension dictionary), is pointed at the second. Returns what was
// repaired, one line per handle.
std::vector<std::string> repairDuplicateReferences(AcDbDatabase* db,
                                                   const std::vector<std::pair<uint64_t, AcDbObjectId>>& renumbered);

}  // namespace zr::dxf
