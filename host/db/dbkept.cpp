// Kept groups and kept objects: what the database holds without modelling it.
#include "db/dbfiniteinternal.h"
#include "db/dbkept.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbinternal.h"
#include "db/dbkeptinternal.h"

// The four kept classes register with an empty DXF name; each reports its type through dxfTypeName
// from the type it read.
ACRX_DEFINE_MEMBERS(ZrKeptEntity, AcDbEntity, "")
ACRX_DEFINE_MEMBERS(ZrKeptObject, AcDbObject, "")
ACRX_DEFINE_MEMBERS(ZrKeptTableRecord, AcDbSymbolTableRecord, "")
ACRX_DEFINE_MEMBERS(ZrKeptSymbolTable, AcDbSymbolTable, "")

namespace zr::db {

// Codes 10–18, 110–112, the normal 210 and the extended-data points 1010–1013 carry three doubles
// in rpoint.
bool isPointItem(int code) {
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 ||
         (code >= 1010 && code <= 1013);
}

namespace {

bool isCopyOrSnapshot(const AcDbDxfFiler* filer) {
  // Copy and undo filers get kept items unchanged, including the NaN z, and the type in group 0,
  // so a copy reads back exactly what was held.
  return filer->filerType() == AcDbDxfFiler::kCopyFiler || filer->filerType() == AcDbDxfFiler::kUndoFiler;
}

}  // namespace

// A point code whose z is NaN counts as flat, whatever put the NaN there.
bool isFlatPoint(const resbuf& item) { return isPointItem(item.restype) && std::isnan(item.resval.rpoint[2]); }

void setFlatPoint(resbuf& item) { item.resval.rpoint[2] = std::numeric_limits<double>::quiet_NaN(); }

void showKeptPoint(resbuf& item) {
  if (isFlatPoint(item)) item.resval.rpoint[2] = 0.0;
}

Acad::ErrorStatus writeKeptItem(AcDbDxfFiler* filer, const resbuf& item) {
  // There are three paths: copies and snapshots write the item unchanged, files write x and y
  // only, and other filers such as entity lists get a copy with z set to 0.
  if (!isFlatPoint(item) || isCopyOrSnapshot(filer)) return filer->writeResBuf(item);
  if (filer->filerType() == AcDbDxfFiler::kFileFiler)
    return filer->writePoint2d(item.restype, AcGePoint2d(item.resval.rpoint[0], item.resval.rpoint[1]));
  // The copy is changed rather than the item, so the kept point stays flat for the next write.
  resbuf copy = item;
  copy.rbnext = nullptr;
  showKeptPoint(copy);
  return filer->writeResBuf(copy);
}

// ---- Unread groups -------------------------------------------------------------------------

UnreadGroups::~UnreadGroups() {
  // Each group owns its item copy.
  for (Group& g : groups_) acutRelRb(g.item);
}

bool UnreadGroups::add(std::string_view marker, int occurrence, int position, const resbuf& item, bool flat) {
  resbuf* copy = acutCopyRb(&item);
  if (copy == nullptr) return false;
  // `flat` marks only point codes; it has no effect on other codes.
  if (flat && isPointItem(copy->restype)) setFlatPoint(*copy);
  groups_.push_back(Group{std::string(marker), occurrence, position, copy});
  return true;
}

UnreadGroups* UnreadGroups::copy() const {
  // An empty set gives null rather than an empty copy; if a copy fails midway, everything built so
  // far is deleted and null comes back as well.
  if (groups_.empty()) return nullptr;
  auto* out = new UnreadGroups();
  for (const Group& g : groups_) {
    if (!out->add(g.marker, g.occurrence, g.position, *g.item)) {
      delete out;
      return nullptr;
    }
  }
  return out;
}

// ---- Kept chains ---------------------------------------------------------------------------

void KeptChain::clear() {
  acutRelRb(head_);
  head_ = nullptr;
}

void KeptChain::append(resbuf* chain) {
  // Walks a pointer to the link, so an empty chain takes `chain` as its head.
  resbuf** end = &head_;
  while (*end != nullptr) end = &(*end)->rbnext;
  *end = chain;
}

Acad::ErrorStatus KeptChain::read(AcDbDxfFiler* filer, std::string* type) {
  // The old chain is detached but kept until the end, so its flat points can be compared item by
  // item with the new ones.
  resbuf* previous = head_;
  head_ = nullptr;
  resbuf* tail = nullptr;
  // old moves one item forward for each item kept, so items are matched by position: an item added
  // or removed earlier shifts every later comparison.
  const resbuf* old = previous;  // the previous item at this place
  const bool fromList = filer->filerType() == AcDbDxfFiler::kResBufFiler;
  resbuf item{};
  Acad::ErrorStatus es;
  while ((es = filer->readItem(&item)) == Acad::eOk) {
    // Extended data ends the kept groups; it is pushed back for the reader of extended data.
    if (item.restype == 1001 || item.restype == -3) {
      filer->pushBackItem();
      break;
    }
    // Group 0 is taken as the type only when a type is asked for; otherwise it is kept like any
    // other item.
    if (item.restype == 0 && type != nullptr) {
      *type = stringOf(item);
      continue;
    }
    resbuf* copy = acutCopyRb(&item);
    // On memory failure, the groups copied so far stay held and eOutOfMemory comes back.
    if (copy == nullptr) {
      es = Acad::eOutOfMemory;
      break;
    }
    if (isPointItem(copy->restype)) {
      // Entity lists give every point three coordinates; a point that was flat at that place
      // stays flat when its z comes back as 0.
      const bool wasFlat = old != nullptr && old->restype == copy->restype && isFlatPoint(*old);
      // A hatch point read from a file as (1,2) is held as (1,2,NaN) and shown in an entity list
      // as (1,2,0). When the list comes back with (1,2,0) at the same place and code, the point is
      // flat again, while (1,2,5) makes it a three-coordinate point.
      if (filer->zrLastPointIsFlat() || (fromList && wasFlat && copy->resval.rpoint[2] == 0.0))
        setFlatPoint(*copy);
    }
    if (tail == nullptr) head_ = copy;
    else tail->rbnext = copy;
    tail = copy;
    if (old != nullptr) old = old->rbnext;
  }
  // The old chain is freed only now, after the last comparison with old.
  acutRelRb(previous);
  // End of file is the normal end; any other failure is passed on.
  return es == Acad::eEndOfFile ? Acad::eOk : es;
}

Acad::ErrorStatus KeptChain::write(AcDbDxfFiler* filer, const std::string& type) const {
  // For copies and snapshots, the type goes out first as group 0, matching read, which takes group
  // 0 into the type.
  if (isCopyOrSnapshot(filer)) filer->writeString(0, type);
  for (const resbuf* rb = head_; rb != nullptr; rb = rb->rbnext) {
    Acad::ErrorStatus es = writeKeptItem(filer, *rb);
    if (es != Acad::eOk) return es;
  }
  // Returns the filer's status, so an error set during the writes is seen.
  return filer->filerStatus();
}

}  // namespace zr::db

// ---- Points of kept entities ---------------------------------------------------------------

namespace {

// How the points of a kept entity's type lie: in world coordinates, or in the entity's own
// coordinate system (its normal, group 210) with the elevation as z.
enum class PointSpace { World, Object };

// One row per type: the space its points lie in, the point codes that count, and whether a pure
// translation may move it.
struct PointRule {
  const char* type;
  PointSpace space;
  const char* codes;   // point codes counted, as "10 11"; "10+" for every 10 but the first
  bool movable;        // a translation moves every point of the type (nothing depends on
                       // geometry kept elsewhere, such as a dimension's block)
};

// The types whose points are known. A dimension's or a table's look lives in a block: their
// points count for extents but a move would leave the block behind.
const PointRule kPointRules[] = {
    {"SOLID", PointSpace::Object, "10 11 12 13", true},
    {"HATCH", PointSpace::Object, "10+", true},
    {"MPOLYGON", PointSpace::Object, "10+", true},
    {"LEADER", PointSpace::World, "10", true},
    {"MLINE", PointSpace::World, "10 11", true},
    {"TOLERANCE", PointSpace::World, "10", true},
    {"SHAPE", PointSpace::Object, "10", true},
    {"LIGHT", PointSpace::World, "10", true},
    {"OLE2FRAME", PointSpace::World, "10 11", true},
    {"MESH", PointSpace::World, "10", true},
    {"MULTILEADER", PointSpace::World, "10", false},
    {"DIMENSION", PointSpace::World, "10 13 14 15", false},
    {"ARC_DIMENSION", PointSpace::World, "10 13 14 15", false},
    {"ACAD_TABLE", PointSpace::World, "10", false},
};

// Searches linearly by exact, case-sensitive name; types not in the table get null.
const PointRule* ruleFor(const char* type) {
  for (const PointRule& r : kPointRules)
    if (std::strcmp(r.type, type) == 0) return &r;
  return nullptr;
}

bool ruleHasCode(const PointRule& rule, int code, bool& skipFirst) {
  skipFirst = false;
  const char* p = rule.codes;
  while (*p != '\0') {
    char* end = nullptr;
    // "10 11 12 13" parses to 10, 11, 12 and 13; "10+" parses to 10 and sets skipFirst for it;
    // parsing stops at the first text that is not a number.
    const long c = std::strtol(p, &end, 10);
    if (end == p) break;
    const bool plus = *end == '+';
    if (c == code) {
      skipFirst = plus;
      return true;
    }
    p = end + (plus ? 1 : 0);
    while (*p == ' ') ++p;
  }
  return false;
}

AcGeVector3d normalOf(const resbuf* chain) {
  // The first group 210 decides and is made unit length; without one the normal is world z.
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext)
    if (rb->restype == 210) return zr::db::safeNormal(zr::db::vectorOf(*rb));
  return AcGeVector3d(0, 0, 1);
}

AcGePoint3d itemPoint(const resbuf& item) {
  return AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1],
                     zr::db::isFlatPoint(item) ? 0.0 : item.resval.rpoint[2]);
}

// Calls fn(item, elevation) for each point of the rule; `elevation` is the z of a flat point
// in the object's system (the elevation point's z for hatches, else 0).
template <class Fn>
void forEachRulePoint(const PointRule& rule, resbuf* chain, Fn fn) {
  // seen counts the items of each code, so only the first item of a "+" code is taken as the
  // elevation point.
  std::map<int, int> seen;
  double elevation = 0.0;
  for (resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
    bool skipFirst = false;
    if (!zr::db::isPointItem(rb->restype) || !ruleHasCode(rule, rb->restype, skipFirst)) continue;
    // For a hatch, the first 10 is the elevation point (0, 0, elevation): it is not reported, and
    // its z becomes the z of the flat points after it. Rules without "+" keep an elevation of 0.
    if (skipFirst && seen[rb->restype]++ == 0) {
      elevation = zr::db::isFlatPoint(*rb) ? 0.0 : rb->resval.rpoint[2];
      continue;
    }
    fn(*rb, elevation);
  }
}

// The corners of an ellipse's box: centre 10, major axis 11 (from the centre), ratio 40.
bool ellipseExtents(const resbuf* chain, AcDbExtents& extents) {
  AcGePoint3d center;
  AcGeVector3d major;
  double ratio = 1.0;
  bool haveCenter = false, haveMajor = false;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 10) center = itemPoint(*rb), haveCenter = true;
    if (rb->restype == 11) major = itemPoint(*rb).asVector(), haveMajor = true;
    // The last 10, 11 and 40 win; a missing ratio leaves 1.
    if (rb->restype == 40) ratio = rb->resval.rreal;
  }
  if (!haveCenter || !haveMajor) return false;
  // With major axis (2,0,0), normal z and ratio 0.5, the minor axis is z × (2,0,0) × 0.5 = (0,1,0)
  // and half is (2,1,0), so a centre at the origin gives the box (-2,-1,0) to (2,1,0).
  const AcGeVector3d minor = normalOf(chain).crossProduct(major) * ratio;
  // Each coordinate of the ellipse spans centre +- sqrt(major_i^2 + minor_i^2).
  const AcGeVector3d half(std::hypot(major.x, minor.x), std::hypot(major.y, minor.y), std::hypot(major.z, minor.z));
  extents.set(center - half, center + half);
  return true;
}

// The corners of an image or a wipeout: insertion 10, pixel vectors 11 and 12, size 13.
bool imageExtents(const resbuf* chain, AcDbExtents& extents) {
  AcGePoint3d origin, size;
  AcGeVector3d u, v;
  int found = 0;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 10) origin = itemPoint(*rb), found |= 1;
    if (rb->restype == 11) u = itemPoint(*rb).asVector(), found |= 2;
    if (rb->restype == 12) v = itemPoint(*rb).asVector(), found |= 4;
    if (rb->restype == 13) size = itemPoint(*rb), found |= 8;
  }
  // Each code sets one bit, so 15 means all four were seen.
  if (found != 15) return false;
  extents.reset();
  extents.addPoint(origin);
  // Sizes are in pixels and the vectors are per pixel: u = (0.01,0,0) with a size x of 640 spans
  // 6.4 along x.
  extents.addPoint(origin + u * size.x);
  extents.addPoint(origin + v * size.y);
  extents.addPoint(origin + u * size.x + v * size.y);
  return true;
}

}  // namespace

Acad::ErrorStatus ZrKeptEntity::getGeomExtents(AcDbExtents& extents) const {
  extents.reset();
  // forEachRulePoint takes a non-const chain; nothing is changed here.
  auto* chain = const_cast<resbuf*>(groups_.head());
  // Ellipses, images and wipeouts hold vectors and sizes among their points, so they get their own
  // box; any other type needs a row in the point table.
  if (type_ == "ELLIPSE") return ellipseExtents(chain, extents) ? Acad::eOk : Acad::eInvalidExtents;
  if (type_ == "IMAGE" || type_ == "WIPEOUT")
    return imageExtents(chain, extents) ? Acad::eOk : Acad::eInvalidExtents;
  const PointRule* rule = ruleFor(type_.c_str());
  if (rule == nullptr) return Acad::eInvalidExtents;
  const AcGeVector3d normal = normalOf(chain);
  forEachRulePoint(*rule, chain, [&](const resbuf& item, double elevation) {
    AcGePoint3d p = itemPoint(item);
    // A flat point takes the elevation, which is the z of the hatch's elevation point, or 0.
    if (zr::db::isFlatPoint(item)) p.z = elevation;
    extents.addPoint(rule->space == PointSpace::Object ? zr::db::ecsToWorld(normal, p) : p);
  });
  // If no point of the rule is found, the extents stay invalid.
  return extents.isValid() ? Acad::eOk : Acad::eInvalidExtents;
}

Acad::ErrorStatus ZrKeptEntity::transformBy(const AcGeMatrix3d& xform) {
  // The finite check and the write check come before the shape check; a refused matrix changes
  // nothing.
  if (!zr::db::transformStaysFinite(*this, xform)) return Acad::eInvalidInput;
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  // Only a translation: the last column moves, the rest is the identity.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      if (xform(r, c) != (r == c ? 1.0 : 0.0)) return Acad::eNotApplicable;
  // Columns 0–2 of rows 0–3 must match the identity and m(3,3) must be 1; rotations, scales and
  // projective weights are refused with eNotApplicable.
  if (xform(3, 3) != 1.0) return Acad::eNotApplicable;
  const AcGeVector3d move(xform(0, 3), xform(1, 3), xform(2, 3));
  resbuf* chain = groups_.head();
  const bool twoPointed = type_ == "ELLIPSE" || type_ == "IMAGE" || type_ == "WIPEOUT";
  // For these types, only the first 10 moves.
  if (twoPointed) {
    // Only the insertion (10) moves: the other points are vectors or sizes.
    for (resbuf* rb = chain; rb != nullptr; rb = rb->rbnext)
      if (rb->restype == 10) {
        for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] += move[i];
        break;
      }
    return Acad::eOk;
  }
  const PointRule* rule = ruleFor(type_.c_str());
  // Types outside the table stay put, and so do dimensions, multileaders and tables, whose look
  // lives in a block.
  if (rule == nullptr || !rule->movable) return Acad::eNotApplicable;
  AcGeVector3d local = move;
  const AcGeVector3d normal = normalOf(chain);
  if (rule->space == PointSpace::Object) {
    AcGeVector3d ax, ay;
    zr::db::ecsAxes(normal, ax, ay);
    // A type in object space gets the move in its own axes: with normal (1,0,0) the axes are
    // (0,1,0) and (0,0,1), so a world move of (5,0,0) becomes the local (0,0,5), a change of
    // elevation.
    local = AcGeVector3d(move.dotProduct(ax), move.dotProduct(ay), move.dotProduct(normal));
  }
  // As in forEachRulePoint, seen picks out the first item of a "+" code, so a hatch's elevation
  // point is told apart from its boundary points.
  std::map<int, int> seen;
  for (resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
    bool skipFirst = false;
    if (!zr::db::isPointItem(rb->restype) || !ruleHasCode(*rule, rb->restype, skipFirst)) continue;
    if (skipFirst && seen[rb->restype]++ == 0) {
      // The elevation point of a hatch: (0, 0, elevation).
      if (!zr::db::isFlatPoint(*rb)) rb->resval.rpoint[2] += local.z;
      continue;
    }
    rb->resval.rpoint[0] += local.x;
    rb->resval.rpoint[1] += local.y;
    // A flat point's NaN z is left as it is.
    if (!zr::db::isFlatPoint(*rb)) rb->resval.rpoint[2] += local.z;
  }
  // A hatch pattern's lines start at base points (43, 44) that move with the boundary.
  if (type_ == "HATCH" || type_ == "MPOLYGON") {
    for (resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
      // These base points are single reals, moved by the local x and y.
      if (rb->restype == 43) rb->resval.rreal += local.x;
      if (rb->restype == 44) rb->resval.rreal += local.y;
    }
  }
  return Acad::eOk;
}

// ---- Filing --------------------------------------------------------------------------------

Acad::ErrorStatus ZrKeptEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  // The base class writes its common groups first; the kept groups follow in the order they were
  // read.
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  return groups_.write(filer, type_);
}

Acad::ErrorStatus ZrKeptEntity::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // type_ is filled from group 0 when the filer gives one, as copies and snapshots do.
  return groups_.read(filer, &type_);
}

AcDbObjectIdArray ZrKeptEntity::subObjectIds() const {
  AcDbObjectIdArray ids;
  // Only attributes adopted while reading count as sub-objects.
  for (const AcDbObjectId& id : attributes_) ids.append(id);
  return ids;
}

Acad::ErrorStatus ZrKeptEntity::adoptReadChild(AcDbObjectId child) {
  // Only an INSERT adopts children, and only attributes; adopting the same id twice keeps one
  // entry.
  if (type_ != "INSERT" || !AcDbAttribute::cast(child.stub()->object)) return Acad::eWrongObjectType;
  if (std::find(attributes_.begin(), attributes_.end(), child) == attributes_.end()) attributes_.push_back(child);
  return Acad::eOk;
}

bool ZrKeptEntity::zrSaysAttributesFollow() const {
  if (type_ != "INSERT") return false;
  // The first group 66 decides; without a 66, no attributes follow.
  for (const resbuf* rb = groups_.head(); rb != nullptr; rb = rb->rbnext)
    if (rb->restype == 66) return rb->resval.rint != 0;
  return false;
}

Acad::ErrorStatus ZrKeptObject::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  return groups_.write(filer, type_);
}

Acad::ErrorStatus ZrKeptObject::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  return groups_.read(filer, &type_);
}

// A DIMSTYLE record writes its handle under 105; every other kept record writes it under 5.
int ZrKeptTableRecord::zrHandleCode() const { return type_ == "DIMSTYLE" ? 105 : 5; }

void ZrKeptTableRecord::readRecordSubclass(AcDbDxfFiler* filer) {
  resbuf item{};
  // If nothing can be read, nothing is pushed back and the marker stays as it was.
  if (filer->readItem(&item) != Acad::eOk) return;
  if (item.restype == 100) {
    marker_ = zr::db::stringOf(item);
    return;
  }
  // Any item other than a marker is returned for the kept groups.
  filer->pushBackItem();
}

const char* ZrKeptTableRecord::recordSubclass() const {
  // The marker read wins; otherwise the table's own marker is chosen by type, or an empty one for
  // other tables.
  if (!marker_.empty()) return marker_.c_str();
  // A record read without its own marker (an old file) is written with the one of its table.
  static const char* const kMarkers[][2] = {{"VPORT", "AcDbViewportTableRecord"},
                                            {"VIEW", "AcDbViewTableRecord"},
                                            {"UCS", "AcDbUCSTableRecord"},
                                            {"DIMSTYLE", "AcDbDimStyleTableRecord"}};
  for (const auto& m : kMarkers)
    if (type_ == m[0]) return m[1];
  return "";  // a table of another kind: its records have the common marker alone
}

Acad::ErrorStatus ZrKeptTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  return groups_.write(filer, type_);
}

Acad::ErrorStatus ZrKeptTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  return groups_.read(filer, &type_);
}

Acad::ErrorStatus ZrKeptSymbolTable::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbSymbolTable::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  if (filer->filerType() == AcDbDxfFiler::kCopyFiler || filer->filerType() == AcDbDxfFiler::kUndoFiler)
    filer->writeString(0, name_);
  return filer->filerStatus();
}

Acad::ErrorStatus ZrKeptSymbolTable::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTable::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  resbuf item{};
  // A failed read is ignored and leaves the name as it was; a group other than 0 is pushed back.
  if (filer->readItem(&item) == Acad::eOk) {
    if (item.restype == 0) name_ = zr::db::stringOf(item);
    else filer->pushBackItem();
  }
  return Acad::eOk;
}
