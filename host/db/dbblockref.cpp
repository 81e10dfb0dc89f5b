// Block references with their attributes, and the sub-object iterator.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "db/dbents.h"
#include "db/dbfinite.h"
#include "db/dbfiniteinternal.h"
#include "db/dbinternal.h"
#include "db/dbkept.h"
#include "db/dbsymtb.h"

ACRX_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity, "INSERT")
ACRX_DEFINE_MEMBERS(AcDbMInsertBlock, AcDbBlockReference, "")

using zr::db::pointOf;
using zr::db::stringOf;
using zr::db::vectorOf;

// The iterator starts on the first id that is not erased.
AcDbObjectIterator::AcDbObjectIterator(std::vector<AcDbObjectId> ids) : ids_(std::move(ids)) { start(); }

// From the back, pos_ starts on the last id and moves toward the front past erased ids. Moving
// back from 0 sets pos_ to ids_.size(), the same position that stepping forward past the last id
// reaches. Example: ids [A erased, B, C erased] with atEnd gives pos_ 1, on B.
void AcDbObjectIterator::start(bool atEnd) {
  pos_ = atEnd && !ids_.empty() ? ids_.size() - 1 : 0;
  while (!done() && ids_[pos_].isErased()) atEnd ? (pos_ == 0 ? pos_ = ids_.size() : --pos_) : ++pos_;
}

// Moves at least once unless already done(). With skipErasedObjects it keeps moving past erased
// ids, so several steps may happen in one call.
void AcDbObjectIterator::step(bool backwards, bool skipErasedObjects) {
  do {
    if (done()) return;
    if (backwards) pos_ = pos_ == 0 ? ids_.size() : pos_ - 1;
    else ++pos_;
  } while (skipErasedObjects && !done() && ids_[pos_].isErased());
}

AcDbEntity* AcDbObjectIterator::entity() const { return nullptr; }

// The search ignores erasure, so an erased id can be sought. It lands on the first match, and pos_
// stays unchanged when none matches.
bool AcDbObjectIterator::seek(AcDbObjectId id) {
  for (size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] == id) {
      pos_ = i;
      return true;
    }
  }
  return false;
}

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId block)
    : block_(block), position_(position) {}

AcDbBlockReference::~AcDbBlockReference() = default;

// A negative factor, which mirrors the block, is accepted. A zero in any axis, which would flatten
// the block, is refused.
Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeVector3d& s) {
  if (!zr::db::isFinite(s) || s.x == 0.0 || s.y == 0.0 || s.z == 0.0) return Acad::eInvalidInput;
  scale_ = s;
  return Acad::eOk;
}

// Only a finite, nonzero vector is accepted, and it is stored after safeNormal.
Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& n) {
  if (!zr::db::isFinite(n) || n.isZeroLength()) return Acad::eInvalidInput;
  normal_ = zr::db::safeNormal(n);
  return Acad::eOk;
}

// The matrix maps block coordinates to world coordinates. Its first three columns are the rotated
// and scaled block axes in the reference's ECS, and its last column is the translation.
AcGeMatrix3d AcDbBlockReference::blockTransform() const {
  AcGePoint3d origin;
  // A block that is missing or not a block table record leaves origin at (0,0,0), so the
  // translation is position_ itself.
  if (AcDbStub* s = block_.stub(); s != nullptr) {
    if (auto* btr = AcDbBlockTableRecord::cast(s->object)) origin = btr->origin();
  }
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(normal_, ax, ay);
  const double c = std::cos(rotation_), sn = std::sin(rotation_);
  // Columns: the block's x, y, z axes in the world, scaled; then the translation.
  const AcGeVector3d xw = (ax * c + ay * sn) * scale_.x;
  const AcGeVector3d yw = (ax * -sn + ay * c) * scale_.y;
  const AcGeVector3d zw = normal_ * scale_.z;
  AcGeMatrix3d m;
  for (int r = 0; r < 3; ++r) {
    m(r, 0) = xw[r];
    m(r, 1) = yw[r];
    m(r, 2) = zw[r];
  }
  // position is the image of the block's origin.
  const AcGeVector3d shifted = xw * origin.x + yw * origin.y + zw * origin.z;
  // Subtracting the image of the block's origin makes m * origin equal position_. Example: origin
  // (1,0,0), x scale 2, no rotation: shifted is 2*ax, and the translation is position_ - 2*ax.
  for (int r = 0; r < 3; ++r) m(r, 3) = position_[r] - shifted[r];
  m(3, 0) = m(3, 1) = m(3, 2) = 0.0;
  m(3, 3) = 1.0;
  return m;
}

// The new id is dropped; the caller gets only the status.
Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* attr) {
  AcDbObjectId id;
  return appendAttribute(id, attr);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& id, AcDbAttribute* attr) {
  // id is cleared first so that every failure leaves it null. The checks run before the database
  // is touched, and the id is listed only after adding succeeds, so a failure leaves attributes_
  // as it was.
  id.setNull();
  if (attr == nullptr) return Acad::eNullObjectPointer;
  if (database() == nullptr) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!attr->objectId().isNull()) return Acad::eAlreadyInDb;
  Acad::ErrorStatus es = database()->addAcDbObject(id, attr, objectId());
  if (es != Acad::eOk) return es;
  attr->setDatabaseDefaults(database());
  attributes_.push_back(id);
  return Acad::eOk;
}

std::shared_ptr<const ZrAttributeModels> ZrAttributeModels::make(std::vector<std::unique_ptr<AcDbAttribute>> attributes,
                                                                 Acad::ErrorStatus& es) {
  // es is set to eInvalidInput before any check, so every early nullptr return reports it. A batch
  // must be non-empty, and each attribute must be non-null, not in a database, tagged and finite.
  es = Acad::eInvalidInput;
  if (attributes.empty()) return nullptr;
  for (const auto& a : attributes)
    if (a == nullptr || !a->objectId().isNull() || a->tagConst()[0] == '\0' || !zr::db::objectIsFinite(*a, nullptr))
      return nullptr;
  auto models = std::make_shared<ZrAttributeModels>();
  models->attributes_ = std::move(attributes);
  es = Acad::eOk;
  return models;
}

namespace {
// A model's place moved to a reference at `base`.
AcGePoint3d placed(const AcGePoint3d& base, const AcGePoint3d& p) {
  // A model's points are offsets added to the base as they stand, with no scale, rotation or
  // normal applied. Example: base (10,5,0) and model point (1,2,0) give (11,7,0).
  return AcGePoint3d(base.x + p.x, base.y + p.y, base.z + p.z);
}
}  // namespace

Acad::ErrorStatus AcDbBlockReference::zrAppendAttributes(std::shared_ptr<const ZrAttributeModels> models,
                                                         const std::vector<std::string>& texts) {
  AcDbDatabase* db = database();
  if (db == nullptr) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Every text is checked before anything changes, so a refused call leaves the reference as it
  // was.
  if (models == nullptr || models->size() != texts.size()) return Acad::eInvalidInput;
  for (size_t k = 0; k < texts.size(); ++k) {
    const AcDbAttribute& m = (*models)[k];
    // An embedded NUL is refused because the texts are stored NUL-separated and partText splits
    // them at each NUL.
    if (texts[k].find('\0') != std::string::npos || !zr::db::isFinite(placed(position_, m.position())) ||
        !zr::db::isFinite(placed(position_, m.alignmentPoint())))
      return Acad::eInvalidInput;
  }
  // One batch a reference: the one before is made into objects first.
  makeEveryPart();
  // Only one unmade batch is held in notMade_, so the previous one must exist as objects before
  // notMade_ is replaced.
  auto parts = std::make_unique<AttributesNotMade>();
  parts->models = std::move(models);
  parts->base = position_;
  // Each text is stored with its terminator: {"A", "BC"} becomes "A\0BC\0".
  for (const std::string& t : texts) parts->texts.append(t.c_str(), t.size() + 1);
  parts->texts.shrink_to_fit();
  const size_t listed = attributes_.size();
  // zrAddLazyObjects appends the new ids to attributes_. On failure the list is cut back to its
  // earlier length.
  const Acad::ErrorStatus es = db->zrAddLazyObjects(texts.size(), objectId(), attributes_);
  if (es != Acad::eOk) {
    attributes_.resize(listed);
    return es;
  }
  // partOf maps a stub to its model by key - firstKey, so the batch's keys are taken as
  // consecutive from the first new id's key.
  parts->firstKey = attributes_[listed].asOldId();
  notMade_ = std::move(parts);
  return Acad::eOk;
}

bool AcDbBlockReference::partOf(const AcDbStub* stub, size_t& index) const {
  // Example: with firstKey 100 and three models, key 102 is part 2, while keys 99 and 103 belong
  // to no part of this batch.
  if (notMade_ == nullptr || stub == nullptr || stub->key < notMade_->firstKey) return false;
  const size_t k = static_cast<size_t>(stub->key - notMade_->firstKey);
  if (k >= notMade_->models->size()) return false;
  index = k;
  return true;
}

const char* AcDbBlockReference::partText(size_t index) const {
  // The text is found by skipping index NUL-terminated strings, in time linear in index. Callers
  // pass an index that partOf accepted, with notMade_ set.
  const char* t = notMade_->texts.c_str();
  for (size_t i = 0; i < index; ++i) t += std::strlen(t) + 1;
  return t;
}

bool AcDbBlockReference::zrAttributeNotMade(AcDbObjectId id, const char*& tag, const char*& text) const {
  const AcDbStub* s = id.stub();
  size_t k = 0;
  // Only a lazy, not-erased stub of the current batch qualifies. The returned pointers point into
  // the models and notMade_->texts, so they are kept only as long as that batch is.
  if (s == nullptr || !s->lazy || s->erased || !partOf(s, k)) return false;
  tag = (*notMade_->models)[k].tagConst();
  text = partText(k);
  return true;
}

// The part is built from a copy of the model, with the batch's text and with points offset from
// the base recorded when the batch was added. The alignment point is set only when the model does
// not use the default alignment. getGeomExtents frees such a copy itself.
AcDbAttribute* AcDbBlockReference::zrMakePart(const AcDbStub* stub) const {
  size_t k = 0;
  if (!partOf(stub, k)) return nullptr;
  const AcDbAttribute& model = (*notMade_->models)[k];
  auto* part = AcDbAttribute::cast(zr::db::copyEntity(&model, database()));
  if (part == nullptr) return nullptr;
  part->setTextString(partText(k));
  part->setPosition(placed(notMade_->base, model.position()));
  if (!model.isDefaultAlignment()) part->setAlignmentPoint(placed(notMade_->base, model.alignmentPoint()));
  return part;
}

void AcDbBlockReference::makeEveryPart() {
  // notMade_ is left in place here; zrAppendAttributes replaces it with the next batch.
  if (notMade_ == nullptr) return;
  for (const AcDbObjectId& id : attributes_)
    if (id.stub() != nullptr && id.stub()->lazy) id.database()->zrMakeLazyObject(id.stub());
}

// The iterator holds a copy of the id list taken now, so attributes appended later are not seen by
// it.
AcDbObjectIterator* AcDbBlockReference::attributeIterator() const { return new AcDbObjectIterator(attributes_); }

AcDbObjectIdArray AcDbBlockReference::subObjectIds() const {
  // Erased ids are listed too.
  AcDbObjectIdArray ids;
  for (const AcDbObjectId& id : attributes_) ids.append(id);
  return ids;
}

// Only an attribute, or a kept ATTRIB entity, is accepted; anything else gives eWrongObjectType. A
// child already listed is not added twice, and child.stub() is used without a null check.
Acad::ErrorStatus AcDbBlockReference::adoptReadChild(AcDbObjectId child) {
  // An attribute a file gave that could not be read as one (no height) is kept as read, and
  // stays among the reference's attributes, written back with them.
  AcDbObject* obj = child.stub()->object;
  const auto* kept = ZrKeptEntity::cast(obj);
  const bool keptAttribute = kept != nullptr && std::strcmp(kept->dxfTypeName(), "ATTRIB") == 0;
  if (!AcDbAttribute::cast(obj) && !keptAttribute) return Acad::eWrongObjectType;
  for (const AcDbObjectId& id : attributes_) {
    if (id == child) return Acad::eOk;
  }
  attributes_.push_back(child);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& m) {
  // The reference's x and y directions are mapped through m. Their lengths multiply the scales,
  // the normal of their images becomes the new normal, and a mirror turns that normal over.
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(normal_, ax, ay);
  const AcGeVector3d dx = ax * std::cos(rotation_) + ay * std::sin(rotation_);
  const AcGeVector3d dy = normal_.crossProduct(dx);
  const AcGeVector3d ndx = zr::db::xformVector(m, dx), ndy = zr::db::xformVector(m, dy);
  const AcGeVector3d nz = ndx.crossProduct(ndy);
  // A matrix that flattens the reference's plane is refused before any member changes.
  if (nz.isZeroLength()) return Acad::eInvalidInput;
  position_ = zr::db::xformPoint(m, position_);
  const double sx = ndx.length(), sy = ndy.length();
  const AcGeVector3d nzUnit = nz / nz.length();
  // The z factor is the length of the transformed old normal; a zero length keeps the z scale as
  // it was.
  const double sz = zr::db::xformVector(m, normal_).length();
  normal_ = nzUnit;
  AcGeVector3d nax, nay;
  zr::db::ecsAxes(normal_, nax, nay);
  // The rotation is measured against the axes of the new normal's ECS, so it matches what
  // blockTransform rebuilds.
  rotation_ = zr::db::normalizeAngle(std::atan2(ndx.dotProduct(nay), ndx.dotProduct(nax)));
  scale_ = AcGeVector3d(scale_.x * sx, scale_.y * sy, scale_.z * (sz > 0 ? sz : 1.0));
  // The attributes move with the reference: each kept for undo, its object first.
  makeEveryPart();
  for (const AcDbObjectId& id : attributes_) {
    AcDbStub* s = id.stub();
    if (s == nullptr || s->object == nullptr) continue;
    s->database()->zrRecordBeforeChange(s);
    if (auto* attr = AcDbAttribute::cast(s->object)) attr->transformBy(m);
    // One kept as read follows a move (its points are known to it), not other changes.
    else if (auto* kept = ZrKeptEntity::cast(s->object)) kept->transformBy(m);
  }
  return Acad::eOk;
}

namespace {
// The blocks being looked into, outermost first: a block inserted in itself, directly or not,
// stops there. Nesting is followed this deep, and this many entities are looked at in all for
// one outermost reference (a block inserting the next one twice, thirty times over, would
// take ages).
std::vector<const AcDbBlockTableRecord*> extentsPath;
constexpr size_t kMaxExtentsDepth = 256;
constexpr size_t kMaxExtentsWork = 20'000'000;
// extentsWork is reset only when an outermost call begins, which is when extentsPath is empty. The
// count is therefore shared by every nested reference below it.
size_t extentsWork = 0;
}

// Each entity's box is mapped corner by corner through blockTransform, so a rotated block gives an
// axis-aligned box around all eight mapped corners. Attribute definitions are skipped, and the
// attributes, invisible ones excepted, are added without the transform.
Acad::ErrorStatus AcDbBlockReference::getGeomExtents(AcDbExtents& extents) const {
  extents.reset();
  AcDbStub* bs = block_.stub();
  auto* btr = bs != nullptr ? AcDbBlockTableRecord::cast(bs->object) : nullptr;
  if (extentsPath.empty()) extentsWork = 0;
  if (btr != nullptr && extentsPath.size() < kMaxExtentsDepth && extentsWork < kMaxExtentsWork &&
      std::find(extentsPath.begin(), extentsPath.end(), btr) == extentsPath.end()) {
    extentsPath.push_back(btr);
    const AcGeMatrix3d m = blockTransform();
    for (const AcDbObjectId& id : btr->entityIds()) {
      AcDbStub* s = id.stub();
      if (s == nullptr || s->erased || s->object == nullptr) continue;
      auto* ent = AcDbEntity::cast(s->object);
      if (ent == nullptr || AcDbAttributeDefinition::cast(ent)) continue;
      // Once over the budget, this loop stops, and every enclosing reference's check also fails,
      // so their remaining entities are skipped as well.
      if (++extentsWork > kMaxExtentsWork) break;
      AcDbExtents e;
      if (ent->getGeomExtents(e) != Acad::eOk || !e.isValid()) continue;
      const AcGePoint3d lo = e.minPoint(), hi = e.maxPoint();
      for (int k = 0; k < 8; ++k) {
        // Bits 0, 1 and 2 of k pick hi or lo on x, y and z: k = 5 gives (hi.x, lo.y, hi.z).
        const AcGePoint3d c((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
        extents.addPoint(zr::db::xformPoint(m, c));
      }
    }
    extentsPath.pop_back();
  }
  for (const AcDbObjectId& id : attributes_) {
    AcDbStub* s = id.stub();
    if (s == nullptr || s->erased) continue;
    // One not made yet is measured on a copy made for the purpose.
    std::unique_ptr<AcDbAttribute> copy(s->lazy ? zrMakePart(s) : nullptr);
    if (s->object == nullptr && copy == nullptr) continue;
    auto* attr = copy != nullptr ? copy.get() : AcDbAttribute::cast(s->object);
    AcDbExtents e;
    if (attr != nullptr && !attr->isInvisible() && attr->getGeomExtents(e) == Acad::eOk) extents.addExt(e);
  }
  // With nothing measured, the extents become the single point position_.
  if (!extents.isValid()) extents.set(position_, position_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  const bool all = f->includesDefaultValues();
  f->writeSubclass(zrReferenceSubclass());
  bool hasAttributes = false;
  // An attribute counts only when its id is valid and not erased.
  for (const AcDbObjectId& id : attributes_) hasAttributes = hasAttributes || (!id.isErased() && id.isValid());
  // A file's reference that said attributes follow says so again, with none left.
  const bool follow = hasAttributes || attributesFollow_;
  // Group 66 is written as 1 when attributes are present or when the file read said they follow.
  // When all values are written it is written anyway, as 0 when neither holds.
  if (all || follow) f->writeInt16(66, follow ? 1 : 0);
  // A missing block is written with an empty name.
  const char* name = "";
  if (AcDbStub* s = block_.stub(); s != nullptr) {
    if (auto* btr = AcDbBlockTableRecord::cast(s->object)) name = btr->name();
  }
  f->writeString(2, name);
  f->writePoint3d(10, zr::db::worldToEcs(normal_, position_));
  if (all || scale_.x != 1.0) f->writeDouble(41, scale_.x);
  if (all || scale_.y != 1.0) f->writeDouble(42, scale_.y);
  if (all || scale_.z != 1.0) f->writeDouble(43, scale_.z);
  const bool file = f->filerType() == AcDbDxfFiler::kFileFiler;
  // In a file, the rotation goes out in degrees through rotationDeg_, which dxfInFields fed with
  // the value read. Other filers get radians.
  if (all || rotation_ != 0.0) f->writeDouble(50, file ? rotationDeg_.toDegrees(rotation_) : rotation_);
  // zrWriteGridGroups and zrReadGridGroup are where AcDbMInsertBlock adds its rows, columns and
  // spacings.
  zrWriteGridGroups(f);
  if (all || !zr::db::isDefaultNormal(normal_)) f->writeVector3d(210, normal_);
  return f->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es != Acad::eOk) return es;
  const bool file = f->filerType() == AcDbDxfFiler::kFileFiler;
  // A scale of 0 (some writers give 43 0 for a flat block) is kept as the file, a snapshot or a
  // copy gives it; an entity list cannot set one, as setScaleFactors cannot.
  const bool zeroScale = f->filerType() != AcDbDxfFiler::kResBufFiler;
  AcGePoint3d ecsPosition = position_;
  // The normal is reset first so that a missing 210 means the z axis. The position is held in ECS
  // until every group is read, because 210 may follow 10.
  normal_ = AcGeVector3d(0, 0, 1);
  if (file) attributesFollow_ = false;
  bool nameRead = false;
  es = zr::db::readSubclass(f, referenceMarker(f), [&](const resbuf& it) {
    switch (it.restype) {
      case 2: {
        nameRead = true;
        AcDbDatabase* db = f->database();
        // An unknown or missing database gives a null id, which stops reading with eKeyNotFound.
        AcDbObjectId id = db != nullptr ? db->blockId(stringOf(it)) : AcDbObjectId();
        if (id.isNull()) {
          f->setError(Acad::eKeyNotFound, std::string("bloc \"") + stringOf(it) + "\" inconnu");
          return false;
        }
        block_ = id;
        break;
      }
      case 10: ecsPosition = pointOf(it); break;
      case 41: if (zeroScale || it.resval.rreal != 0.0) scale_.x = it.resval.rreal; break;
      case 42: if (zeroScale || it.resval.rreal != 0.0) scale_.y = it.resval.rreal; break;
      case 43: if (zeroScale || it.resval.rreal != 0.0) scale_.z = it.resval.rreal; break;
      case 50:
        if (!zr::db::readAngle(f, it.resval.rreal, rotation_)) return false;
        if (file) rotationDeg_.remember(it.resval.rreal, rotation_);
        break;
      case 210: normal_ = zr::db::safeNormal(vectorOf(it)); break;
      case 66:
        // Otherwise it follows from the attributes.
        if (file) attributesFollow_ = it.resval.rint != 0;
        break;
      // Any other group is accepted only when zrReadGridGroup accepts it.
      default: return zrReadGridGroup(it);
    }
    return true;
  });
  position_ = zr::db::ecsToWorld(normal_, ecsPosition);
  // A file's reference naming no block inserts nothing: it is kept as read, as one naming a
  // block the drawing lacks is, and written back without a name.
  if (es == Acad::eOk && file && !nameRead) {
    f->setError(Acad::eKeyNotFound, "nom de bloc (code de groupe 2) absent");
    return Acad::eKeyNotFound;
  }
  return es;
}

const char* AcDbBlockReference::referenceMarker(AcDbDxfFiler* f) const {
  // Some writers give a grid's rows and columns under the plain reference's marker: either
  // marker opens the reference's groups, which are written back under this class's own.
  resbuf first{};
  // The first item is only peeked at: pushBackItem returns it to the filer, so readSubclass sees
  // it again.
  if (f->readItem(&first) != Acad::eOk) return zrReferenceSubclass();
  const char* marker = zrReferenceSubclass();
  if (first.restype == 100 && first.resval.rstring != nullptr) {
    for (const char* name : {"AcDbBlockReference", "AcDbMInsertBlock"})
      if (std::strcmp(first.resval.rstring, name) == 0) marker = name;
  }
  f->pushBackItem();
  return marker;
}

// ---- Grids of block references --------------------------------------------------------------

Acad::ErrorStatus AcDbMInsertBlock::setColumns(uint16_t n) {
  // The range keeps the count within what writeInt16 puts in groups 70 and 71.
  if (n < 1 || n > 32767) return Acad::eInvalidInput;
  columns_ = n;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMInsertBlock::setRows(uint16_t n) {
  if (n < 1 || n > 32767) return Acad::eInvalidInput;
  rows_ = n;
  return Acad::eOk;
}

bool AcDbMInsertBlock::zrReadGridGroup(const resbuf& it) {
  switch (it.restype) {
    // A count below 1 is read as 1.
    case 70: columns_ = uint16_t(it.resval.rint >= 1 ? it.resval.rint : 1); return true;
    case 71: rows_ = uint16_t(it.resval.rint >= 1 ? it.resval.rint : 1); return true;
    case 44: columnSpacing_ = it.resval.rreal; return true;
    case 45: rowSpacing_ = it.resval.rreal; return true;
    default: return false;
  }
}

void AcDbMInsertBlock::zrWriteGridGroups(AcDbDxfFiler* f) const {
  f->writeInt16(70, columns_);
  f->writeInt16(71, rows_);
  f->writeDouble(44, columnSpacing_);
  f->writeDouble(45, rowSpacing_);
}

// The box of one copy is moved by the grid's three far corner offsets, and the moved boxes are
// joined. Example: three columns 10 apart with no rotation add a copy of the box shifted 20 along
// the x axis. A 1 by 1 grid gives offsets of zero, so the box is unchanged.
Acad::ErrorStatus AcDbMInsertBlock::getGeomExtents(AcDbExtents& extents) const {
  AcDbExtents one;
  Acad::ErrorStatus es = AcDbBlockReference::getGeomExtents(one);
  if (es != Acad::eOk) return es;
  // The copies stand along the block's rotated x and y axes, in the reference's plane.
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(normal(), ax, ay);
  const double c = std::cos(rotation()), s = std::sin(rotation());
  const AcGeVector3d colStep = (ax * c + ay * s) * columnSpacing_;
  const AcGeVector3d rowStep = (ay * c - ax * s) * rowSpacing_;
  extents = one;
  for (const AcGeVector3d& corner : {colStep * (columns_ - 1), rowStep * (rows_ - 1),
                                     colStep * (columns_ - 1) + rowStep * (rows_ - 1)}) {
    extents.addPoint(one.minPoint() + corner);
    extents.addPoint(one.maxPoint() + corner);
  }
  return Acad::eOk;
}
