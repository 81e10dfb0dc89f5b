// The names that give a DXF file its structure (sections, tables, their entries), and the name
// a file means when it spells one in another case or with spaces around it, as a text editor
// may leave it: other readers take "block_record" or "BLOCKS " for what they look like.
#pragma once

#include <cstddef>
#include <string_view>

namespace zr::dxf {

// The section of that name ("HEADER", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS", "CLASSES",
// "THUMBNAILIMAGE", "ACDSDATA"), however `text` spells it; null for any other name.
const char* meantSectionName(std::string_view text);
// The symbol table of that name ("LAYER", "BLOCK_RECORD" ...), which is also the type of its
// records, however `text` spells it; null for any other name.
const char* meantTableName(std::string_view text);
// The type of a structure entry ("SECTION", "ENDSEC", "TABLE", "ENDTAB", "BLOCK", "ENDBLK",
// "SEQEND", "EOF"), however `text` spells it; null for any other type.
const char* meantStructureName(std::string_view text);
// The entity type of that name ("LINE", "POLYLINE", "VERTEX" ...), however `text` spells it;
// null for a type of another name.
const char* meantEntityName(std::string_view text);
// The object type of that name ("DICTIONARY", "LAYOUT", "XRECORD" ...), however `text` spells
// it; null for a type of another name.
const char* meantObjectName(std::string_view text);

}  // namespace zr::dxf
