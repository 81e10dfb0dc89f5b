// The symbol-table functions of entity lists: table records as chains of DXF groups, found by
// name or walked in order.
#pragma once

#include "core/resbuf.h"

// A record of a table of the working database as (0 . "LAYER") (2 . name) (70 . flags) and the
// record's own groups below 100 (colour, linetype, heights, font, description ...); a block as
// (0 . "BLOCK") (2 . name) (70 . flags) (10 base point) and (-2 . first entity) when it has
// one. Tables: "LAYER", "LTYPE", "STYLE", "BLOCK", "APPID", in any case. The caller frees the
// chain.
//
// The record named `symbol` (any case; erased records excepted), or null. With `setNext` not 0,
// the next acdbTblNext of that table gives the record after it.
resbuf* acdbTblSearch(const char* table, const char* symbol, int setNext);
// The next record of the table: the first one on the first call and after `rewind` (not 0);
// null once the table's last record was given, until rewound.
resbuf* acdbTblNext(const char* table, int rewind);
