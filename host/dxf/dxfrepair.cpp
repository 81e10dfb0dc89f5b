// Repairs of groups written by other programs.
#include "dxf/dxfrepair.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "db/entlist.h"
#include "dxf/dxfvalue.h"
#include "dxf/groupcode.h"

namespace zr::dxf {
namespace {

// The tags of an old file's entity go to subclasses as later files give them: the entity's
// own properties, then the type's first subclass, which takes every code not listed for a
// later one. Codes of a point are named by their x code.
struct Subclass {
  const char* marker;
  const char* codes;  // "50 51"; empty for the first subclass, which takes the rest
};

struct TypeSubclasses {
  const char* type;
  std::vector<Subclass> subclasses;
};

const std::vector<TypeSubclasses>& typeSubclasses() {
  static const std::vector<TypeSubclasses> kTypes = {
      {"LINE", {{"AcDbLine", ""}}},
      {"POINT", {{"AcDbPoint", ""}}},
      {"CIRCLE", {{"AcDbCircle", ""}}},
      {"ARC", {{"AcDbCircle", ""}, {"AcDbArc", "50 51"}}},
      {"TRACE", {{"AcDbTrace", ""}}},
      {"SOLID", {{"AcDbTrace", ""}}},
      {"3DFACE", {{"AcDbFace", ""}}},
      {"TEXT", {{"AcDbText", ""}, {"AcDbText", "73"}}},
      {"SHAPE", {{"AcDbShape", ""}}},
      {"ATTDEF", {{"AcDbText", ""}, {"AcDbAttributeDefinition", "3 2 70 73 74"}}},
      {"ATTRIB", {{"AcDbText", ""}, {"AcDbAttribute", "2 70 73 74"}}},
      {"VIEWPORT", {{"AcDbViewport", ""}}},
      // Later types that small exporters write without markers all the same.
      {"ELLIPSE", {{"AcDbEllipse", ""}}},
      {"LWPOLYLINE", {{"AcDbPolyline", ""}}},
      {"SPLINE", {{"AcDbSpline", ""}}},
      {"MTEXT", {{"AcDbMText", ""}}},
  };
  return kTypes;
}

// Codes an old file's entity gives for the properties every entity has.
bool isEntityPropertyCode(int code) { return code == 8 || code == 6 || code == 62 || code == 67 || code == 60; }

// The x code of a coordinate (20 -> 10, 31 -> 11, 220 -> 210); the code itself otherwise.
int pointBase(int code) {
  if (code >= 20 && code <= 28) return code - 10;
  if (code >= 30 && code <= 37) return code - 20;
  if (code == 220 || code == 230) return 210;
  if (code >= 1020 && code <= 1023) return code - 10;
  if (code >= 1030 && code <= 1033) return code - 20;
  return code;
}

bool listHas(const char* codes, int code) {
  const char* p = codes;
  while (*p != '\0') {
    char* end = nullptr;
    const long c = std::strtol(p, &end, 10);
    if (end == p) return false;
    if (c == code) return true;
    p = end;
  }
  return false;
}

int intOf(const std::vector<Tag>& group, int code, int fallback = 0) {
  for (size_t i = 1; i < group.size(); ++i)
    if (group[i].code == code && group[i].kind != TagKind::String) return int(group[i].integer);
  return fallback;
}

Tag stringTag(int code, const char* text, size_t line) {
  Tag t;
  t.code = code;
  t.kind = TagKind::String;
  t.text = text;
  t.line = line;
  return t;
}

Tag markerTag(const char* name, size_t line) { return stringTag(100, name, line); }

// The subclasses of an old file's group of that type, or empty when unknown.
std::vector<Subclass> subclassesOf(std::string_view type, const std::vector<Tag>& group) {
  if (type == "INSERT") {
    // An insert of rows and columns.
    const bool grid = intOf(group, 70, 1) > 1 || intOf(group, 71, 1) > 1;
    return {{grid ? "AcDbMInsertBlock" : "AcDbBlockReference", ""}};
  }
  if (type == "POLYLINE") {
    const int flags = intOf(group, 70);
    const char* m = (flags & 64) ? "AcDbPolyFaceMesh" : (flags & 16) ? "AcDbPolygonMesh"
                    : (flags & 8) ? "AcDb3dPolyline" : "AcDb2dPolyline";
    return {{m, ""}};
  }
  if (type == "VERTEX") {
    const int flags = intOf(group, 70);
    const char* m = (flags & 128) ? ((flags & 64) ? "AcDbPolyFaceMeshVertex" : "AcDbFaceRecord")
                    : (flags & 64) ? "AcDbPolygonMeshVertex"
                    : (flags & 32) ? "AcDb3dPolylineVertex"
                                   : "AcDb2dVertex";
    return {{"AcDbVertex", "-1"}, {m, ""}};
  }
  if (type == "DIMENSION") {
    switch (intOf(group, 70) & 7) {
      case 0: return {{"AcDbDimension", ""}, {"AcDbAlignedDimension", "13 14 50"}, {"AcDbRotatedDimension", "-1"}};
      case 1: return {{"AcDbDimension", ""}, {"AcDbAlignedDimension", "13 14 50"}};
      case 2: return {{"AcDbDimension", ""}, {"AcDb2LineAngularDimension", "13 14 15 16"}};
      case 3: return {{"AcDbDimension", ""}, {"AcDbDiametricDimension", "15 40"}};
      case 4: return {{"AcDbDimension", ""}, {"AcDbRadialDimension", "15 40"}};
      case 5: return {{"AcDbDimension", ""}, {"AcDb3PointAngularDimension", "13 14 15 16"}};
      default: return {{"AcDbDimension", ""}, {"AcDbOrdinateDimension", "13 14"}};
    }
  }
  for (const TypeSubclasses& t : typeSubclasses())
    if (type == t.type) return t.subclasses;
  return {};
}

const char* recordMarkerOf(std::string_view table) {
  static const char* const kMarkers[][2] = {
      {"LAYER", "AcDbLayerTableRecord"},      {"LTYPE", "AcDbLinetypeTableRecord"},
      {"STYLE", "AcDbTextStyleTableRecord"},  {"APPID", "AcDbRegAppTableRecord"},
      {"VPORT", "AcDbViewportTableRecord"},   {"VIEW", "AcDbViewTableRecord"},
      {"UCS", "AcDbUCSTableRecord"},          {"DIMSTYLE", "AcDbDimStyleTableRecord"},
      {"BLOCK_RECORD", "AcDbBlockTableRecord"}};
  for (const auto& m : kMarkers)
    if (table == m[0]) return m[1];
  return nullptr;
}

// Where the head of a group ends: its handle, application groups and owner.
size_t headEnd(const std::vector<Tag>& group) {
  size_t i = 1;
  while (i < group.size()) {
    const int c = group[i].code;
    if (c == 5 || c == 105 || c == 330 || c == 360) {
      ++i;
    } else if (c == 102) {
      ++i;
      while (i < group.size() && group[i].code != 102) ++i;
      if (i < group.size()) ++i;
    } else {
      break;
    }
  }
  return i;
}

// Extended data begins with its application's name: a group of its codes before that one is
// none of it (see repairXDataPlaces).
constexpr int kXDataStart = 1001;

// Where the extended data begins (or the end).
size_t xdataStart(const std::vector<Tag>& group, size_t from) {
  for (size_t i = from; i < group.size(); ++i)
    if (group[i].code == kXDataStart) return i;
  return group.size();
}

// Gives an entity of an old file the subclass markers later files have.
void addEntityMarkers(std::vector<Tag>& group) {
  const std::vector<Subclass> subclasses = subclassesOf(group[0].text, group);
  const size_t head = headEnd(group), end = xdataStart(group, head);
  const size_t line = group[0].line;
  std::vector<Tag> props, rest;
  std::vector<std::vector<Tag>> buckets(subclasses.size());
  for (size_t i = head; i < end; ++i) {
    const Tag& t = group[i];
    if (isEntityPropertyCode(t.code)) {
      props.push_back(t);
      continue;
    }
    const int base = pointBase(t.code);
    size_t target = 0;
    for (size_t s = 1; s < subclasses.size(); ++s)
      if (listHas(subclasses[s].codes, base)) target = s;
    if (subclasses.empty()) rest.push_back(t);
    else buckets[target].push_back(t);
  }
  std::vector<Tag> out(group.begin(), group.begin() + long(head));
  out.push_back(markerTag("AcDbEntity", line));
  out.insert(out.end(), props.begin(), props.end());
  // A vertex's first subclass takes nothing ("-1"); the last one takes the rest.
  for (size_t s = 0; s < subclasses.size(); ++s) {
    out.push_back(markerTag(subclasses[s].marker, line));
    if (std::strcmp(subclasses[s].codes, "-1") == 0 && s + 1 < subclasses.size()) {
      buckets[s + 1].insert(buckets[s + 1].begin(), buckets[s].begin(), buckets[s].end());
      continue;
    }
    out.insert(out.end(), buckets[s].begin(), buckets[s].end());
  }
  out.insert(out.end(), rest.begin(), rest.end());
  out.insert(out.end(), group.begin() + long(end), group.end());
  group.swap(out);
}

// A table record's two markers (AcDbSymbolTableRecord, then its own), when they are missing.
void addRecordMarkers(std::vector<Tag>& group, std::string_view table) {
  const char* marker = recordMarkerOf(table);
  if (marker == nullptr) return;
  const size_t line = group[0].line;
  for (size_t i = 1; i < group.size(); ++i) {
    if (group[i].code != 100) continue;
    if (group[i].text != "AcDbSymbolTableRecord") return;
    // The common marker alone: the record's own goes right after it.
    if (i + 1 >= group.size() || group[i + 1].code != 100)
      group.insert(group.begin() + long(i + 1), markerTag(marker, line));
    return;
  }
  const size_t head = headEnd(group);
  group.insert(group.begin() + long(head), {markerTag("AcDbSymbolTableRecord", line), markerTag(marker, line)});
}

std::string shown(std::string_view text) { return std::string(text.substr(0, 40)); }

// Handles and references written as text where a handle belongs.
void repairHandleText(std::vector<Tag>& group, GroupPlace place, const RepairContext& context) {
  size_t first = 1;
  while (first < group.size() && (group[first].kind != TagKind::String || tagKindOf(group[first].code) != TagKind::Handle))
    ++first;
  if (first == group.size()) return;  // the usual case: nothing to repair
  const bool dimStyle = place == GroupPlace::TableRecord && context.table == "DIMSTYLE";
  size_t kept = first;
  for (size_t i = first; i < group.size(); ++i) {
    group[kept] = group[i];
    Tag& t = group[kept++];
    if (t.kind != TagKind::String || tagKindOf(t.code) != TagKind::Handle) continue;
    const bool reference = (t.code >= 330 && t.code <= 369) || (t.code >= 390 && t.code <= 399) ||
                           t.code == 480 || t.code == 481;
    if (t.code == 5 && dimStyle) continue;  // older dimension styles keep a block name there
    if (t.code == 5 || t.code == 105) {
      if (context.warn) context.warn(t.line, "handle « " + shown(t.text) + " » invalide, remplacé");
      --kept;
      continue;
    }
    if (!reference) continue;  // handles kept as text (320-329, 1005)
    uint64_t handle = 0;
    bool objectKey = false;
    if (dimStyle && t.code == 340 && context.textStyleHandle) handle = context.textStyleHandle(t.text, objectKey);
    if (handle == 0 && context.warn)
      context.warn(t.line, "référence « " + shown(t.text) + " » invalide pour le code de groupe " +
                               std::to_string(t.code) + ", ignorée");
    t.kind = TagKind::Handle;
    t.handle = handle;
    t.objectKey = objectKey;
  }
  group.resize(kept);
}

// Binary chunks of an odd number of digits lose their last digit.
void repairBinary(std::vector<Tag>& group, const RepairContext& context) {
  for (Tag& t : group) {
    if (t.kind != TagKind::Binary || t.rawBytes) continue;
    std::string_view v = t.text;
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    if (v.size() % 2 == 0) continue;
    t.text = v.substr(0, v.size() - 1);
    if (context.warn)
      context.warn(t.line, "données binaires de longueur impaire (code de groupe " + std::to_string(t.code) +
                               ") : dernier chiffre ignoré");
  }
}

// Extended data under a name no application can have: the run is dropped.
void repairXDataApps(std::vector<Tag>& group, const RepairContext& context) {
  size_t first = 1;
  while (first < group.size() && group[first].code != 1001) ++first;
  if (first == group.size()) return;  // no extended data
  size_t kept = first;
  bool dropping = false;
  for (size_t i = first; i < group.size(); ++i) {
    if (group[i].code == 1001) {
      std::string name;
      appendCaretDecoded(name, group[i].text);
      dropping = !isValidApplicationName(name);
      if (dropping && context.warn)
        context.warn(group[i].line, "données étendues de l'application « " + shown(name) + " » invalide, ignorées");
    }
    if (!dropping) group[kept++] = group[i];
  }
  group.resize(kept);
}

// Entity properties written before the entity's own marker (100 AcDbEntity): the marker goes
// first, so that the properties are read as the entity's.
void repairEntityMarker(std::vector<Tag>& group) {
  const size_t head = headEnd(group);
  for (size_t i = head; i < group.size(); ++i) {
    if (group[i].code != 100) continue;
    if (i > head && group[i].text == "AcDbEntity") {
      const Tag marker = group[i];
      group.erase(group.begin() + long(i));
      group.insert(group.begin() + long(head), marker);
    }
    return;
  }
}

// An entity's handle written among its properties: it goes to the head, where it is the
// entity's and not a group kept as read.
void repairLateHandle(std::vector<Tag>& group) {
  const size_t head = headEnd(group);
  for (size_t i = 1; i < head; ++i)
    if (group[i].code == 5) return;  // in its place
  for (size_t i = head; i < group.size(); ++i) {
    const int c = group[i].code;
    if (c == kXDataStart) return;
    if (c != 5) continue;
    const Tag handle = group[i];
    group.erase(group.begin() + long(i));
    group.insert(group.begin() + 1, handle);
    return;
  }
}

// Multiline text whose layer, colour ... come after its own marker (some programs write them
// there): they go back to the entity's part, in their order, so that they are read as the
// entity's properties. The text's own codes never use these numbers; an embedded object (101)
// ends the search, its codes mean other things.
void repairLateEntityProperties(std::vector<Tag>& group) {
  const size_t head = headEnd(group);
  size_t entity = group.size(), own = group.size();
  for (size_t i = head; i < group.size() && own == group.size(); ++i) {
    if (group[i].code != 100) continue;
    if (entity == group.size() && group[i].text == "AcDbEntity") entity = i;
    else if (entity != group.size()) own = i;
  }
  if (own == group.size()) return;
  std::vector<Tag> moved, rest;
  for (size_t i = own + 1; i < group.size(); ++i) {
    const int c = group[i].code;
    if (c == 101 || c == kXDataStart) {
      rest.insert(rest.end(), group.begin() + long(i), group.end());
      break;
    }
    const bool property = c == 8 || c == 6 || c == 62 || c == 67 || c == 60 || c == 370 || c == 420 ||
                          c == 48 || c == 440;
    (property ? moved : rest).push_back(group[i]);
  }
  if (moved.empty()) return;
  std::vector<Tag> out(group.begin(), group.begin() + long(own));
  out.insert(out.end(), moved.begin(), moved.end());
  out.push_back(group[own]);
  out.insert(out.end(), rest.begin(), rest.end());
  group.swap(out);
}

// A point's y (and z) given elsewhere than right after its x (old files write "10 11 20 21"):
// brought back behind it, in one pass (each search stops at the next x of the same code). A y
// that never comes is left for the reader to report.
void repairPointOrder(std::vector<Tag>& group) {
  bool ordered = true;
  for (size_t i = 1; i + 1 < group.size() && ordered; ++i)
    ordered = !isPointCode(group[i].code) || group[i].kind != TagKind::Double || group[i + 1].code == group[i].code + 10;
  if (ordered) return;
  std::vector<bool> moved(group.size(), false);
  std::vector<Tag> out;
  out.reserve(group.size());
  for (size_t i = 0; i < group.size(); ++i) {
    if (moved[i]) continue;
    out.push_back(group[i]);
    const int x = group[i].code;
    if (i == 0 || !isPointCode(x) || group[i].kind != TagKind::Double) continue;
    for (int axis = 1; axis <= 2; ++axis) {
      const int want = x + 10 * axis;
      size_t j = i + 1;
      while (j < group.size() && (moved[j] || (group[j].code != want && group[j].code != x && group[j].code < 1000))) ++j;
      if (j >= group.size() || group[j].code != want) break;
      moved[j] = true;
      out.push_back(group[j]);
    }
  }
  group.swap(out);
}

// The subclass parts of the entity types whose groups other writers put in another part: each
// part's marker, the codes its class reads there (null: every code but the entity's own
// properties), and those of them a part holds once, which are brought back to it from another
// part. Points are named by their x code.
struct Part {
  const char* marker;
  const char* reads;
  const char* once;
};

struct TypeParts {
  const char* type;
  std::vector<Part> parts;
};

// The entity's own part: what every entity has there, and the properties it holds once.
constexpr Part kEntityPart = {"AcDbEntity", "8 6 62 67 60 370 420 430 440 48 347 348 380 390 284 92 160 310 410",
                              "8 6 62 67 60 370 420 430 440 48"};

const std::vector<TypeParts>& typeParts() {
  constexpr const char* kText = "1 7 10 11 39 40 41 50 51 71 72 210";
  static const std::vector<TypeParts> kTypes = {
      {"LINE", {{"AcDbLine", "10 11 39 210", "10 11 39 210"}}},
      {"POINT", {{"AcDbPoint", "10 39 50 210", "10 39 50 210"}}},
      {"CIRCLE", {{"AcDbCircle", "10 39 40 210", "10 39 40 210"}}},
      {"ARC", {{"AcDbCircle", "10 39 40 210", "10 39 40 210"}, {"AcDbArc", "50 51", "50 51"}}},
      {"TRACE", {{"AcDbTrace", "10 11 12 13 39 210", "10 11 12 13 39 210"}}},
      {"SOLID", {{"AcDbTrace", "10 11 12 13 39 210", "10 11 12 13 39 210"}}},
      {"3DFACE", {{"AcDbFace", "10 11 12 13 70", "10 11 12 13 70"}}},
      // Both of a text's AcDbText parts read every text code; groups come back to the first.
      {"TEXT", {{"AcDbText", "1 7 10 11 39 40 41 50 51 71 72 73 210", "1 7 10 11 39 40 41 50 51 71 72 73 210"}}},
      // An attribute's own part holds more than its class reads (some writers give alignment and
      // generation groups of their own there): nothing but the entity's properties leaves it.
      {"ATTDEF", {{"AcDbText", kText, kText}, {"AcDbAttributeDefinition", nullptr, "2 3 70"}}},
      {"ATTRIB", {{"AcDbText", kText, kText}, {"AcDbAttribute", nullptr, "2 70"}}},
      {"INSERT",
       {{"AcDbBlockReference", "2 10 41 42 43 44 45 50 66 70 71 210", "2 10 41 42 43 44 45 50 66 70 71 210"},
        {"AcDbMInsertBlock", "2 10 41 42 43 44 45 50 66 70 71 210", "2 10 41 42 43 44 45 50 66 70 71 210"}}},
      {"LWPOLYLINE", {{"AcDbPolyline", "10 38 39 40 41 42 43 70 90 91 210", "38 39 43 70 90 210"}}},
      {"SPLINE",
       {{"AcDbSpline", "10 11 12 13 40 41 42 43 44 70 71 72 73 74 210", "12 13 42 43 44 70 71 72 73 74 210"}}},
      {"ELLIPSE", {{"AcDbEllipse", "10 11 40 41 42 210", "10 11 40 41 42 210"}}},
      {"RAY", {{"AcDbRay", "10 11", "10 11"}}},
      {"XLINE", {{"AcDbXline", "10 11", "10 11"}}},
      // Their own parts take the entity's properties back, and nothing else moves.
      {"POLYLINE",
       {{"AcDb2dPolyline", nullptr, ""}, {"AcDb3dPolyline", nullptr, ""}, {"AcDbPolygonMesh", nullptr, ""},
        {"AcDbPolyFaceMesh", nullptr, ""}}},
      {"VERTEX",
       {{"AcDbVertex", nullptr, ""}, {"AcDb2dVertex", nullptr, ""}, {"AcDb3dPolylineVertex", nullptr, ""},
        {"AcDbPolygonMeshVertex", nullptr, ""}, {"AcDbPolyFaceMeshVertex", nullptr, ""}, {"AcDbFaceRecord", nullptr, ""}}},
      {"DIMENSION",
       {{"AcDbDimension", nullptr, ""}, {"AcDbAlignedDimension", nullptr, ""}, {"AcDbRotatedDimension", nullptr, ""},
        {"AcDb2LineAngularDimension", nullptr, ""}, {"AcDb3PointAngularDimension", nullptr, ""},
        {"AcDbDiametricDimension", nullptr, ""}, {"AcDbRadialDimension", nullptr, ""},
        {"AcDbOrdinateDimension", nullptr, ""}}},
  };
  return kTypes;
}

// Entity types whose own parts use none of the codes of the entity's properties (layer, colour,
// linetype ...): such a code in one of their parts is the entity's, whatever the part's marker.
// Other types the database keeps as read (tables, multileaders, surfaces) give some of those
// codes meanings of their own.
constexpr Part kOwnPart = {"", nullptr, ""};
bool partsReadNoPropertyCode(std::string_view type) {
  static const char* const kTypes[] = {"HATCH",     "LEADER",        "MLINE",       "IMAGE",       "WIPEOUT",
                                       "VIEWPORT",  "SHAPE",         "TOLERANCE",   "REGION",      "3DSOLID",
                                       "BODY",      "MESH",          "OLE2FRAME",   "LIGHT",       "ARC_DIMENSION",
                                       "PDFUNDERLAY", "DWFUNDERLAY", "DGNUNDERLAY"};
  for (const char* t : kTypes)
    if (type == t) return true;
  return false;
}

// The tags of one value at `at`: a point's x with its y and z when they follow, else one.
size_t valueTags(const std::vector<Tag>& group, size_t at, size_t end) {
  if (!isPointCode(group[at].code) || group[at].kind != TagKind::Double) return 1;
  size_t n = 1;
  if (at + 1 < end && group[at + 1].code == group[at].code + 10) {
    n = 2;
    if (at + 2 < end && group[at + 2].code == group[at].code + 20) n = 3;
  }
  return n;
}

bool sameValue(const std::vector<Tag>& group, size_t a, size_t b, size_t tags) {
  for (size_t k = 0; k < tags; ++k) {
    const Tag& x = group[a + k];
    const Tag& y = group[b + k];
    if (x.code != y.code || x.kind != y.kind) return false;
    switch (x.kind) {
      case TagKind::Double: if (x.real != y.real) return false; break;
      case TagKind::Int16: case TagKind::Int32: case TagKind::Int64: case TagKind::Bool:
        if (x.integer != y.integer) return false;
        break;
      case TagKind::Handle: if (x.handle != y.handle) return false; break;
      default: if (trimBlanks(x.text) != trimBlanks(y.text)) return false; break;
    }
  }
  return true;
}

// An entity's groups written in another subclass part than the one whose class reads them (the
// layer after the line's marker, a text's string before the text's marker, a grid reference's
// block name before its own): each goes to the end of its part, so that the class reads it and
// writes it once. Where its part holds a value of that code already, that one stays and the
// other is left out (`conflict` says which); the same value given twice is written once.
void repairStrayGroups(std::vector<Tag>& group, const RepairContext& context) {
  const TypeParts* type = nullptr;
  for (const TypeParts& t : typeParts()) {
    if (group[0].text != t.type) continue;
    type = &t;
    break;
  }
  const bool anyPart = type == nullptr && partsReadNoPropertyCode(group[0].text);
  if (type == nullptr && !anyPart) return;
  // The parts of the group: each marker's groups up to the next marker, an embedded object
  // (101) or the extended data; application groups inside are passed over.
  struct Segment {
    const Part* part;  // null: a part no class reads here
    size_t begin, end;
  };
  // Reused from one entity to the next: most entities move nothing, and a mesh has millions.
  static thread_local std::vector<Segment> segments;
  segments.clear();
  size_t i = headEnd(group);
  bool entitySeen = false;
  while (i < group.size() && group[i].code != kXDataStart) {
    if (group[i].code != 100) {
      ++i;
      continue;
    }
    const Part* part = nullptr;
    if (group[i].text == kEntityPart.marker) {
      part = entitySeen ? nullptr : &kEntityPart;
      entitySeen = true;
    } else if (anyPart) {
      part = &kOwnPart;
    } else {
      for (const Part& p : type->parts)
        if (group[i].text == p.marker) part = &p;
    }
    size_t end = i + 1;
    while (end < group.size() && group[end].code != 100 && group[end].code != 101 && group[end].code != kXDataStart)
      ++end;
    segments.push_back({part, i + 1, end});
    i = end;
  }
  if (!entitySeen) return;
  auto partReads = [](const Part& p, int code) {
    if (p.reads == nullptr) return !listHas(kEntityPart.once, code);
    return listHas(p.reads, code);
  };
  // The segment a stray value of `code` in `from` belongs to; npos when none (or more than one).
  auto targetOf = [&](size_t from, int code) -> size_t {
    const Part& here = *segments[from].part;
    if (&here != &kEntityPart && listHas(kEntityPart.once, code)) {
      for (size_t s = 0; s < segments.size(); ++s)
        if (segments[s].part == &kEntityPart) return s;
    }
    if (partReads(here, code)) return std::string::npos;
    size_t found = std::string::npos;
    const Part* foundPart = nullptr;
    for (size_t s = 0; s < segments.size(); ++s) {
      const Part* p = segments[s].part;
      if (p == nullptr || p == &here || !listHas(p->once, code)) continue;
      if (foundPart == p) continue;  // a second part of that marker: the first takes it
      if (foundPart != nullptr) return std::string::npos;
      found = s;
      foundPart = p;
    }
    return found;
  };
  struct Move {
    size_t at, tags, target;
  };
  static thread_local std::vector<Move> moves;
  moves.clear();
  for (size_t s = 0; s < segments.size(); ++s) {
    if (segments[s].part == nullptr) continue;
    for (size_t t = segments[s].begin; t < segments[s].end;) {
      if (group[t].code == 102) {
        // An application group inside the part: passed over whole.
        ++t;
        while (t < segments[s].end && group[t].code != 102) ++t;
        if (t < segments[s].end) ++t;
        continue;
      }
      const size_t n = valueTags(group, t, segments[s].end);
      const size_t target = targetOf(s, group[t].code);
      if (target != std::string::npos) moves.push_back({t, n, target});
      t += n;
    }
  }
  if (moves.empty()) return;  // the usual case
  std::vector<bool> leaving(group.size(), false);
  for (const Move& m : moves)
    for (size_t k = 0; k < m.tags; ++k) leaving[m.at + k] = true;
  // Per target segment, the values it takes, in the file's order; those its part holds already
  // stay out.
  std::vector<std::vector<const Move*>> arriving(segments.size());
  for (const Move& m : moves) {
    const Segment& seg = segments[m.target];
    size_t held = std::string::npos;
    for (size_t t = seg.begin; t < seg.end && held == std::string::npos; ++t)
      if (!leaving[t] && group[t].code == group[m.at].code) held = t;
    for (const Move* other : arriving[m.target])
      if (held == std::string::npos && group[other->at].code == group[m.at].code) held = other->at;
    if (held == std::string::npos) {
      arriving[m.target].push_back(&m);
      continue;
    }
    if (!sameValue(group, held, m.at, std::min(m.tags, valueTags(group, held, group.size()))) && context.conflict)
      context.conflict(group[held], group[m.at]);
  }
  std::vector<Tag> out;
  out.reserve(group.size());
  size_t s = 0;
  for (size_t t = 0; t < group.size(); ++t) {
    // The values a segment takes go at its end.
    while (s < segments.size() && t == segments[s].end) {
      for (const Move* m : arriving[s]) out.insert(out.end(), group.begin() + long(m->at), group.begin() + long(m->at + m->tags));
      ++s;
    }
    if (!leaving[t]) out.push_back(group[t]);
  }
  for (; s < segments.size(); ++s)
    for (const Move* m : arriving[s]) out.insert(out.end(), group.begin() + long(m->at), group.begin() + long(m->at + m->tags));
  group.swap(out);
}

bool isXDataCode(int code) { return code >= 1000 && code <= 1071; }

// "LINE (handle 2A)": the group's type and handle, for messages.
std::string groupLabel(const std::vector<Tag>& group) {
  std::string out = std::string(group[0].text.substr(0, 40));
  for (size_t i = 1; i < group.size(); ++i) {
    if ((group[i].code != 5 && group[i].code != 105) || group[i].kind != TagKind::Handle) continue;
    out += " (handle ";
    appendHandle(out, group[i].handle);
    out += ")";
    break;
  }
  return out;
}

// Application groups ({NAME ... }) of a group's head and body. An xrecord's groups after its
// marker are its data, whatever they are.
size_t applicationGroupsEnd(const std::vector<Tag>& group) {
  if (group[0].text != "XRECORD") return group.size();
  for (size_t i = 1; i < group.size(); ++i)
    if (group[i].code == 100) return i;
  return group.size();
}

// Groups of the object written after its extended data (a dictionary's entry, an entity's
// transparency): extended data holds none of their codes, and readers drop or move them. They go
// back before the extended data, in their order, and before an embedded object (multiline
// text's columns, which end the object's own groups), and are read as the object's. A group of
// an extended data code before the first application's name is no extended data: kept in its
// place (read past by the object's class). Both are said.
void repairXDataPlaces(std::vector<Tag>& group, const RepairContext& context) {
  const std::string label = groupLabel(group);
  // An xrecord's groups after its marker are its data, whatever their codes.
  const size_t dataFrom = applicationGroupsEnd(group);
  size_t start = group.size();
  for (size_t i = 1; i < group.size() && start == group.size(); ++i) {
    if (group[i].code == kXDataStart) start = i;
    else if (isXDataCode(group[i].code) && i < dataFrom && context.warn)
      context.warn(group[i].line, label + " : groupe " + std::to_string(group[i].code) +
                                      " hors des données étendues, gardé à sa place");
  }
  std::vector<Tag> moved, xdata;
  for (size_t i = start; i < group.size(); ++i) (isXDataCode(group[i].code) ? xdata : moved).push_back(group[i]);
  if (moved.empty()) return;
  if (context.warn) context.warn(moved.front().line, label + " : groupes après les données étendues lus avec ceux de l'objet");
  group.resize(start);
  group.insert(group.end(), xdata.begin(), xdata.end());
  size_t at = start;
  if (group[0].text != "XRECORD")
    for (size_t i = 1; i < start; ++i)
      if (group[i].code == 101) at = std::min(at, i);
  group.insert(group.begin() + long(at), moved.begin(), moved.end());
}

// An opening or closing brace, whatever spaces or tabs a writer left around it.
bool opensGroup(const Tag& t) { return t.code == 102 && trimBlanks(t.text).starts_with('{'); }
bool closesGroup(const Tag& t) { return t.code == 102 && trimBlanks(t.text) == "}"; }

// Braces written with spaces ("102 / {ACAD_REACTORS ", "102 / } ") are written back bare, as
// every reader expects them: with its spaces, a closing brace would read as the opening of
// another group, and an opening one as no group at all.
void repairBraces(std::vector<Tag>& group) {
  const size_t end = applicationGroupsEnd(group);
  for (size_t i = 1; i < end; ++i)
    if (group[i].code == 102 && group[i].kind == TagKind::String && (opensGroup(group[i]) || closesGroup(group[i])))
      group[i].text = trimBlanks(group[i].text);
}

// Whether `t` belongs in the open application group `name`: reactors are owners (330), an
// extension dictionary is one (360); other applications' groups end where a subclass starts.
bool belongsIn(std::string_view name, const Tag& t) {
  if (name == "{ACAD_REACTORS") return t.code == 330;
  if (name == "{ACAD_XDICTIONARY") return t.code == 360;
  return t.code != 100 && t.code != 102 && t.code != 0;
}

// An application group left open, opened inside another or closed twice would take the
// object's own groups (its owner, layer, colour ...) or leave the saved groups unbalanced: each
// group is closed where the object's groups resume, a closing brace with nothing open is dropped.
void repairApplicationGroups(std::vector<Tag>& group, const RepairContext& context) {
  const size_t end = applicationGroupsEnd(group);
  // The usual case: every group closed, holding what it should.
  bool sound = true;
  {
    std::string_view open;
    for (size_t i = 1; i < end && sound; ++i) {
      const Tag& t = group[i];
      if (opensGroup(t)) {
        sound = open.empty();
        open = t.text;
      } else if (closesGroup(t)) {
        sound = !open.empty();
        open = {};
      } else if (!open.empty()) {
        sound = belongsIn(open, t);
      }
    }
    sound = sound && open.empty();
  }
  if (sound) return;
  auto warn = [&](size_t line, const std::string& what) {
    if (context.warn) context.warn(line, what);
  };
  auto closing = [](size_t line) { return stringTag(102, "}", line); };
  // An owner (330) in the head outside any application group.
  bool headOwner = false;
  {
    bool inGroup = false;
    for (size_t i = 1; i < end && group[i].code != 100; ++i) {
      if (group[i].code == 102) inGroup = opensGroup(group[i]);
      else if (!inGroup && group[i].code == 330) headOwner = true;
    }
  }
  std::vector<Tag> out(group.begin(), group.begin() + 1);
  out.reserve(group.size() + 2);
  std::string_view open;
  size_t openedAt = 0;  // where in `out` the open group's first member stands
  bool sawMarker = false;
  auto close = [&](size_t line, const Tag* before) {
    // Reactors that run into the object's first subclass hold its owner last, when the head
    // has no other: it goes back out of the group.
    Tag owner;
    const bool ownerInside = open == "{ACAD_REACTORS" && before != nullptr && before->code == 100 && !headOwner &&
                             !sawMarker && out.size() > openedAt && out.back().code == 330;
    if (ownerInside) {
      owner = out.back();
      out.pop_back();
    }
    out.push_back(closing(line));
    if (ownerInside) out.push_back(owner);
    open = {};
  };
  for (size_t i = 1; i < group.size(); ++i) {
    const Tag& t = group[i];
    if (i < end) {
      if (opensGroup(t)) {
        if (!open.empty()) {
          warn(t.line, "groupe « " + shown(open) + " » non fermé avant « " + shown(t.text) + " » : fermé là");
          close(t.line, &t);
        }
        open = t.text;
        out.push_back(t);
        openedAt = out.size();
        continue;
      }
      if (closesGroup(t)) {
        if (open.empty()) {
          warn(t.line, "« } » sans groupe ouvert, ignoré");
          continue;
        }
        open = {};
        out.push_back(t);
        continue;
      }
      if (!open.empty() && !belongsIn(open, t)) {
        warn(t.line, "groupe « " + shown(open) + " » non fermé : fermé avant le code de groupe " + std::to_string(t.code));
        close(t.line, &t);
      }
      if (t.code == 100 && open.empty()) sawMarker = true;
    } else if (!open.empty()) {
      warn(t.line, "groupe « " + shown(open) + " » non fermé : fermé avant le code de groupe " + std::to_string(t.code));
      close(t.line, &t);
    }
    out.push_back(t);
  }
  if (!open.empty()) {
    warn(group.back().line, "groupe « " + shown(open) + " » non fermé : fermé à la fin de « " + shown(group[0].text) + " »");
    close(group.back().line, nullptr);
  }
  group.swap(out);
}

}  // namespace

bool RepairWatch::clean(const std::vector<Tag>& tags, size_t from) {
  // The same looks as repairGroup's, for an object (no subclass markers added there).
  for (size_t i = from; i < tags.size(); ++i) {
    const Tag& t = tags[i];
    // A code no format has is left out of a whole group only.
    if (t.kind == TagKind::Invalid) return false;
    // Groups on the wrong side of the start of the extended data (repairXDataPlaces).
    if (t.code == kXDataStart) inXData_ = true;
    else if (inXData_ != isXDataCode(t.code)) return false;
    if (pendingPoint_ != 0) {
      if (t.code != pendingPoint_ + 10) return false;
      pendingPoint_ = 0;
    }
    if (!pastHead_) {
      // The application groups before the first marker, as repairApplicationGroups sees them.
      if (t.code == 100) {
        if (!openGroup_.empty()) return false;
        pastHead_ = true;
      } else if (opensGroup(t)) {
        if (!openGroup_.empty() || t.text != trimBlanks(t.text)) return false;
        openGroup_ = std::string(t.text);
      } else if (closesGroup(t)) {
        if (openGroup_.empty() || t.text != "}") return false;
        openGroup_.clear();
      } else if (!openGroup_.empty() && !belongsIn(openGroup_, t)) {
        return false;
      }
    }
    switch (t.kind) {
      case TagKind::String:
        if (tagKindOf(t.code) == TagKind::Handle) return false;
        if (t.code == 1001) {
          std::string name;
          appendCaretDecoded(name, t.text);
          if (!isValidApplicationName(name)) return false;
        }
        break;
      case TagKind::Binary:
        if (!t.rawBytes && t.text.size() % 2 != 0) return false;
        break;
      case TagKind::Double:
        if (isPointCode(t.code)) pendingPoint_ = t.code;
        break;
      default:
        break;
    }
  }
  return true;
}

bool isValidApplicationName(std::string_view name) {
  return acdbSNValid(std::string(name).c_str(), /*pipeAllowed=*/1) == 1;
}

void repairGroup(std::vector<Tag>& group, GroupPlace place, const RepairContext& context) {
  if (group.empty()) return;
  // One look over the group tells which repairs it needs: most groups need none.
  bool handleText = false, oddBinary = false, xdata = false, pointsApart = false, marker = false, appGroups = false;
  // Groups of extended data codes before the extended data, other groups after it.
  bool xdataPlaces = false;
  for (size_t i = 1; i < group.size(); ++i) {
    const Tag& t = group[i];
    xdataPlaces = xdataPlaces || (xdata ? !isXDataCode(t.code) : isXDataCode(t.code) && t.code != kXDataStart);
    switch (t.kind) {
      case TagKind::String:
        handleText = handleText || tagKindOf(t.code) == TagKind::Handle;
        xdata = xdata || t.code == 1001;
        marker = marker || t.code == 100;
        appGroups = appGroups || t.code == 102;
        break;
      case TagKind::Binary:
        oddBinary = oddBinary || (!t.rawBytes && t.text.size() % 2 != 0);
        break;
      case TagKind::Double:
        pointsApart = pointsApart || (isPointCode(t.code) && (i + 1 == group.size() || group[i + 1].code != t.code + 10));
        break;
      default:
        break;
    }
  }
  // First, so that the groups brought back before the extended data have the repairs of their
  // places.
  if (xdataPlaces) repairXDataPlaces(group, context);
  if (handleText) repairHandleText(group, place, context);
  if (appGroups) {
    repairBraces(group);
    repairApplicationGroups(group, context);
  }
  if (oddBinary) repairBinary(group, context);
  if (xdata) repairXDataApps(group, context);
  // An xrecord's data is another application's: its groups stay in their order.
  if (pointsApart && group[0].text != "XRECORD") repairPointOrder(group);
  if (place == GroupPlace::TableRecord) addRecordMarkers(group, context.table);
  if (place != GroupPlace::Entity) return;
  repairLateHandle(group);
  if (!marker) {
    addEntityMarkers(group);
    // Multiline text is a later type: its writer may give the later properties too (line
    // weight, true colour ...), which the markers just added put in the text's part.
    if (group[0].text == "MTEXT") repairLateEntityProperties(group);
    return;
  }
  repairEntityMarker(group);
  if (group[0].text == "MTEXT") repairLateEntityProperties(group);
  repairStrayGroups(group, context);
}

}  // namespace zr::dxf
