// Groups.
#include "db/dbgroup.h"

#include <algorithm>
#include <unordered_set>

#include "db/dbdict.h"
#include "db/dbinternal.h"

ACRX_DEFINE_MEMBERS(AcDbGroup, AcDbObject, "GROUP")

AcDbGroup::AcDbGroup(const char* description, bool selectable)
    : description_(description != nullptr ? description : ""), selectable_(selectable) {}

Acad::ErrorStatus AcDbGroup::setDescription(const char* text) {
  // A null text is stored as an empty description, as in the constructor.
  description_ = text != nullptr ? text : "";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::setSelectable(bool selectable) {
  selectable_ = selectable;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::setAnonymous() {
  // Only dxfInFields, reading group 70, can set anonymous_ back to false.
  anonymous_ = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::getName(char*& name) const {
  // name is set to null first, so the caller gets null on each failure. The name is the key under
  // which the owning dictionary holds this group, found through nameAt; it is handed out through
  // zr::db::mallocCopy.
  name = nullptr;
  if (objectId().isNull()) return Acad::eNotInDatabase;
  auto* s = ownerId().stub();
  auto* dict = s != nullptr ? AcDbDictionary::cast(s->object) : nullptr;
  std::string key;
  if (dict == nullptr || dict->nameAt(objectId(), key) != Acad::eOk) return Acad::eKeyNotFound;
  name = zr::db::mallocCopy(key);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::append(AcDbObjectId id) { return insertAt(uint32_t(ids_.size()), id); }

Acad::ErrorStatus AcDbGroup::append(const AcDbObjectIdArray& ids) {
  // One set for the whole check: appending many entities stays linear.
  std::unordered_set<AcDbObjectId> present(ids_.begin(), ids_.end());
  // All ids are checked before any is added, so a null or duplicate id leaves the group unchanged,
  // and the set also catches repeats within the array. Example: with A already in the group,
  // appending {B, A} or {B, B} returns eDuplicateKey and adds nothing.
  for (const AcDbObjectId& id : ids) {
    if (id.isNull()) return Acad::eNullObjectId;
    if (!present.insert(id).second) return Acad::eDuplicateKey;
  }
  for (const AcDbObjectId& id : ids) ids_.push_back(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::prepend(AcDbObjectId id) { return insertAt(0, id); }

Acad::ErrorStatus AcDbGroup::insertAt(uint32_t index, AcDbObjectId id) {
  // An index equal to the size appends. Duplicates are found by a linear scan, so each single
  // insert costs the group's length.
  if (id.isNull()) return Acad::eNullObjectId;
  if (index > ids_.size()) return Acad::eInvalidIndex;
  if (std::find(ids_.begin(), ids_.end(), id) != ids_.end()) return Acad::eDuplicateKey;
  ids_.insert(ids_.begin() + index, id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::remove(AcDbObjectId id) {
  // The first matching id is removed; an absent id gives eKeyNotFound.
  auto it = std::find(ids_.begin(), ids_.end(), id);
  if (it == ids_.end()) return Acad::eKeyNotFound;
  ids_.erase(it);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::removeAt(uint32_t index) {
  if (index >= ids_.size()) return Acad::eInvalidIndex;
  ids_.erase(ids_.begin() + index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::clear() {
  ids_.clear();
  return Acad::eOk;
}

// A null entity is never a member.
bool AcDbGroup::has(const AcDbEntity* ent) const { return ent != nullptr && has(ent->objectId()); }

bool AcDbGroup::has(AcDbObjectId id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }

uint32_t AcDbGroup::numEntities() const {
  uint32_t n = 0;
  // Erased or invalid ids stay stored but are not counted, so the count can be smaller than the
  // stored list; a lazily loaded id counts as valid.
  for (const AcDbObjectId& id : ids_) n += id.isErased() || !id.isValid() ? 0 : 1;
  return n;
}

uint32_t AcDbGroup::allEntityIds(AcDbObjectIdArray& ids) const {
  ids.removeAll();
  for (const AcDbObjectId& id : ids_) {
    if (!id.isErased() && id.isValid()) ids.append(id);
  }
  return uint32_t(ids.length());
}

AcDbGroupIterator* AcDbGroup::newIterator() const {
  // The iterator walks a copy of the live ids taken at this point, so members added, removed or
  // erased later do not change it. It is created with new.
  AcDbObjectIdArray live;
  allEntityIds(live);
  return new AcDbGroupIterator(live.vector());
}

Acad::ErrorStatus AcDbGroupIterator::getObject(AcDbObject*& obj, AcDb::OpenMode mode) const {
  obj = nullptr;
  // Past the end, obj stays null and eInvalidIndex is returned.
  if (done()) return Acad::eInvalidIndex;
  return acdbOpenAcDbObject(obj, ids_[pos_], mode);
}

Acad::ErrorStatus AcDbGroup::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeSubclass("AcDbGroup");
  filer->writeString(300, description_);
  filer->writeInt16(70, anonymous_ ? 1 : 0);
  filer->writeInt16(71, selectable_ ? 1 : 0);
  for (const AcDbObjectId& id : ids_) {
    // Only a file drops erased and invalid members; an entity list still carries every stored id.
    if (filer->filerType() == AcDbDxfFiler::kFileFiler && (id.isErased() || !id.isValid())) continue;
    filer->writeObjectId(340, id);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbGroup::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // Members are rebuilt from the list, skipping null ids and repeats so that the first position of
  // each id is kept. Description and flags are not reset, so groups absent from the list leave
  // them as they were.
  ids_.clear();
  std::unordered_set<AcDbObjectId> present;
  return zr::db::readSubclass(filer, "AcDbGroup", [&](const resbuf& item) {
    switch (item.restype) {
      case 300: description_ = zr::db::stringOf(item); break;
      case 70: anonymous_ = item.resval.rint != 0; break;
      case 71: selectable_ = item.resval.rint != 0; break;
      case 340: {
        const AcDbObjectId id = AcDbDxfFiler::idOf(item);
        if (!id.isNull() && present.insert(id).second) ids_.push_back(id);
        break;
      }
      default: return false;
    }
    return true;
  });
}
