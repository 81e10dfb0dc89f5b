// Names of a DXF file's structure, read as meant.
#include "dxf/dxfnames.h"

namespace zr::dxf {
namespace {

// The one of `names` that `text` spells, spaces and tabs around it and the case of its
// letters aside.
template <size_t N>
const char* meant(std::string_view text, const char* const (&names)[N]) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  for (const char* name : names) {
    const std::string_view n(name);
    if (n.size() != text.size()) continue;
    bool same = true;
    for (size_t i = 0; i < n.size() && same; ++i) {
      char c = text[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      same = c == n[i];
    }
    if (same) return name;
  }
  return nullptr;
}

const char* const kSections[] = {"HEADER",  "CLASSES", "TABLES",         "BLOCKS",
                                 "ENTITIES", "OBJECTS", "THUMBNAILIMAGE", "ACDSDATA"};
const char* const kTables[] = {"VPORT", "LTYPE", "LAYER",    "STYLE",       "VIEW",
                               "UCS",   "APPID", "DIMSTYLE", "BLOCK_RECORD"};
const char* const kStructure[] = {"SECTION", "ENDSEC", "TABLE", "ENDTAB", "BLOCK", "ENDBLK", "SEQEND", "EOF"};

// The entity types of the versions a file may have: a type spelt in another case or with
// spaces is one of them (a polyline's vertices must be read as vertices).
const char* const kEntities[] = {
    "3DFACE",   "3DSOLID",  "ACAD_PROXY_ENTITY", "ACAD_TABLE", "ARC",       "ARCALIGNEDTEXT", "ATTDEF",
    "ATTRIB",   "BODY",     "CIRCLE",            "DIMENSION",  "ELLIPSE",   "HATCH",          "HELIX",
    "IMAGE",    "INSERT",   "LEADER",            "LIGHT",      "LINE",      "LWPOLYLINE",     "MESH",
    "MLINE",    "MTEXT",    "MULTILEADER",       "OLE2FRAME",  "OLEFRAME",  "POINT",          "POLYLINE",
    "RAY",      "REGION",   "SHAPE",     "SOLID",          "SPLINE",
    "SURFACE",  "TEXT",     "TOLERANCE",         "TRACE",      "UNDERLAY",  "VERTEX",         "VIEWPORT",
    "WIPEOUT",  "XLINE"};

// The object types of the versions a file may have: a dictionary spelt in lower case is the
// root of the objects all the same.
const char* const kObjects[] = {
    "ACAD_EVALUATION_GRAPH", "ACAD_PROXY_OBJECT", "ACDBDETAILVIEWSTYLE", "ACDBDICTIONARYWDFLT",
    "ACDBPLACEHOLDER",       "ACDBSECTIONVIEWSTYLE", "CELLSTYLEMAP",     "DATATABLE",
    "DBCOLOR",               "DGNDEFINITION",     "DICTIONARY",          "DICTIONARYVAR",
    "DIMASSOC",              "DWFDEFINITION",     "FIELD",               "GEODATA",
    "GROUP",                 "IDBUFFER",          "IMAGEDEF",            "IMAGEDEF_REACTOR",
    "LAYER_FILTER",          "LAYER_INDEX",       "LAYOUT",              "LIGHTLIST",
    "MATERIAL",              "MENTALRAYRENDERSETTINGS", "MLEADERSTYLE",  "MLINESTYLE",
    "OBJECT_PTR",            "PDFDEFINITION",     "PLOTSETTINGS",        "RASTERVARIABLES",
    "RENDERENVIRONMENT",     "RENDERGLOBAL",      "SCALE",               "SECTIONMANAGER",
    "SECTIONSETTINGS",       "SORTENTSTABLE",     "SPATIAL_FILTER",      "SPATIAL_INDEX",
    "SUN",                   "SUNSTUDY",          "TABLECONTENT",        "TABLEGEOMETRY",
    "TABLESTYLE",            "UNDERLAYDEFINITION", "VBA_PROJECT",        "VISUALSTYLE",
    "WIPEOUTVARIABLES",      "XRECORD"};

}  // namespace

const char* meantObjectName(std::string_view text) { return meant(text, kObjects); }
const char* meantEntityName(std::string_view text) { return meant(text, kEntities); }
const char* meantSectionName(std::string_view text) { return meant(text, kSections); }
const char* meantTableName(std::string_view text) { return meant(text, kTables); }
const char* meantStructureName(std::string_view text) { return meant(text, kStructure); }

}  // namespace zr::dxf
