// A symbol table made from a TABLE entry, as the DXF reader asks for it.
#pragma once

#include "db/dbsymtb.h"

namespace zr::db {
// A new, empty symbol table for a TABLE's group 2 ("LAYER", "BLOCK_RECORD" ...), or null.
AcDbSymbolTable* newSymbolTable(const char* tableName);
}  // namespace zr::db
