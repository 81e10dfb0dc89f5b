// Dictionaries.
#include "db/dbdict.h"

#include "db/dbdatabase.h"
#include "db/dbgroup.h"
#include "db/dbinternal.h"

// Maps names to object ids for one database object. Keys are stored upper-cased in entries_, so
// every lookup is case-insensitive, while each Entry keeps the name as given for nameAt, entries()
// and DXF output. Lookups treat an entry whose object is erased as absent, but the entry stays in
// entries_ until it is removed. setAt, both key-based remove forms, remove by id and setName
// refuse unless the dictionary is open for write. dxfInFields rebuilds entries_ from group 3
// names, each followed by a 350 or 360 id.
ACRX_DEFINE_MEMBERS(AcDbDictionary, AcDbObject, "DICTIONARY")

AcDbDictionary::~AcDbDictionary() = default;

Acad::ErrorStatus AcDbDictionary::getAt(const char* key, AcDbObjectId& id) const {
  id.setNull();
  if (key == nullptr) return Acad::eInvalidKey;
  auto it = entries_.find(zr::db::upper(key));
  if (it == entries_.end()) return Acad::eKeyNotFound;
  // The entry of an erased object stays in entries_ but is reported as missing, so has(key) is
  // false for it too.
  if (it->second.id.isErased()) return Acad::eKeyNotFound;
  id = it->second.id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const char* key, AcDbObject*& obj, AcDb::OpenMode mode) const {
  obj = nullptr;
  AcDbObjectId id;
  if (Acad::ErrorStatus es = getAt(key, id); es != Acad::eOk) return es;
  return acdbOpenAcDbObject(obj, id, mode);
}

// A linear scan by id that also matches erased objects, which is why has(id) checks isErased
// itself; the key returned is the name as given, not upper-cased.
Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, std::string& key) const {
  for (const auto& [k, e] : entries_) {
    if (e.id == id) {
      key = e.key;
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

bool AcDbDictionary::has(const char* key) const {
  AcDbObjectId id;
  return getAt(key, id) == Acad::eOk;
}

bool AcDbDictionary::has(AcDbObjectId id) const {
  std::string key;
  return !id.isErased() && nameAt(id, key) == Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::setAt(const char* key, AcDbObject* obj, AcDbObjectId& id) {
  id.setNull();
  if (obj == nullptr) return Acad::eNullObjectPointer;
  if (key == nullptr || *key == '\0') return Acad::eInvalidKey;
  if (database() == nullptr) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (obj->database() != nullptr && obj->database() != database()) return Acad::eWrongDatabase;
  std::string name = key;
  // The counter only grows, and names already taken by explicit keys are skipped: with "*A1" and
  // "*A2" present and the counter at 0, the loop tries *A1, then *A2, and settles on *A3.
  if (name == "*") {
    // An anonymous entry: the first free "*An".
    do {
      name = "*A" + std::to_string(++anonymousCounter_);
    } while (entries_.count(zr::db::upper(name.c_str())) != 0);
    if (auto* group = AcDbGroup::cast(obj)) group->setAnonymous();
  }
  const std::string upperKey = zr::db::upper(name.c_str());
  // An object without an id is not yet in the database: addAcDbObject gives it one, with this
  // dictionary as owner. An object that already has an id is stored under the same key again only
  // as a no-op.
  if (obj->objectId().isNull()) {
    Acad::ErrorStatus es = database()->addAcDbObject(id, obj, objectId());
    if (es != Acad::eOk) return es;
  } else {
    id = obj->objectId();
    if (auto it = entries_.find(upperKey); it != entries_.end() && it->second.id == id) return Acad::eOk;
    obj->setOwnerId(objectId());
  }
  auto it = entries_.find(upperKey);
  // Replacing another object's entry erases that object; if it cannot be opened for write, it is
  // left as it is, but its entry is still overwritten below.
  if (it != entries_.end() && it->second.id != id) {
    // The entry replaced goes with its object.
    AcDbObject* old = nullptr;
    if (acdbOpenAcDbObject(old, it->second.id, AcDb::kForWrite) == Acad::eOk) {
      old->erase();
      old->close();
    }
  }
  // An object stored under another key of this dictionary moves to the new key.
  for (auto e = entries_.begin(); e != entries_.end(); ++e) {
    if (e->second.id == id && e->first != upperKey) {
      entries_.erase(e);
      break;
    }
  }
  // The hard flag comes from the dictionary's hardOwner_, not from the caller.
  entries_[upperKey] = Entry{name, id, hardOwner_};
  return Acad::eOk;
}

// Changes only the id: there is no write check, no ownership change and no erase of the object
// previously named.
Acad::ErrorStatus AcDbDictionary::zrRepointEntry(const char* key, AcDbObjectId id) {
  if (key == nullptr) return Acad::eInvalidKey;
  auto it = entries_.find(zr::db::upper(key));
  if (it == entries_.end()) return Acad::eKeyNotFound;
  it->second.id = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const char* key) {
  AcDbObjectId id;
  return remove(key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const char* key, AcDbObjectId& id) {
  id.setNull();
  if (key == nullptr) return Acad::eInvalidKey;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  auto it = entries_.find(zr::db::upper(key));
  if (it == entries_.end()) return Acad::eKeyNotFound;
  id = it->second.id;
  entries_.erase(it);
  // Ownership is cleared only for an object in memory that this dictionary still owns; the change
  // is recorded with the database before the owner id is reset.
  if (auto* s = id.stub(); s != nullptr && s->object != nullptr && s->object->ownerId() == objectId()) {
    s->database()->zrRecordBeforeChange(s);
    s->object->setOwnerId(AcDbObjectId());
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId id) {
  std::string key;
  if (nameAt(id, key) != Acad::eOk) return Acad::eKeyNotFound;
  return remove(key.c_str());
}

Acad::ErrorStatus AcDbDictionary::setName(const char* oldKey, const char* newKey) {
  if (oldKey == nullptr || newKey == nullptr || *newKey == '\0') return Acad::eInvalidKey;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  auto it = entries_.find(zr::db::upper(oldKey));
  if (it == entries_.end()) return Acad::eKeyNotFound;
  const std::string newUpper = zr::db::upper(newKey);
  // A rename to the same key in another case is allowed: "Abc" to "ABC" keeps the slot and only
  // updates the stored name.
  if (newUpper != it->first && entries_.count(newUpper) != 0) return Acad::eDuplicateKey;
  Entry e{newKey, it->second.id, it->second.hard};
  entries_.erase(it);
  entries_[newUpper] = e;
  return Acad::eOk;
}

std::vector<std::pair<std::string, AcDbObjectId>> AcDbDictionary::entries() const {
  std::vector<std::pair<std::string, AcDbObjectId>> list;
  list.reserve(entries_.size());
  for (const auto& [k, e] : entries_) {
    if (!e.id.isErased()) list.emplace_back(e.key, e.id);
  }
  return list;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator() const { return new AcDbDictionaryIterator(entries()); }

Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& obj, AcDb::OpenMode mode) const {
  obj = nullptr;
  if (done()) return Acad::eInvalidIndex;
  return acdbOpenAcDbObject(obj, entries_[pos_].second, mode);
}

Acad::ErrorStatus AcDbDictionary::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeSubclass("AcDbDictionary");
  // Group 280 is left out for a soft owner unless the filer wants default values, so a missing 280
  // means 0.
  if (hardOwner_ || filer->includesDefaultValues()) filer->writeInt16(280, hardOwner_ ? 1 : 0);
  filer->writeInt16(281, int16_t(mergeStyle_));
  // The undo log keeps the entries of objects erased before the dictionary changed in the same
  // step: UNDO brings those objects back, and with them their entries.
  const bool undo = filer->filerType() == AcDbDxfFiler::kUndoFiler;
  const bool file = filer->filerType() == AcDbDxfFiler::kFileFiler;
  for (const auto& [k, e] : entries_) {
    // Invalid ids are always skipped; erased ones are skipped everywhere except in the undo log.
    if (!e.id.isValid() || (e.id.isErased() && !undo)) continue;
    // A file's dictionaries name objects, never entities: other readers refuse such an entry.
    if (file && (e.id.stub()->lazy || AcDbEntity::cast(e.id.stub()->object) != nullptr)) continue;
    filer->writeString(3, e.key);
    filer->writeObjectId(e.hard ? 360 : 350, e.id);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // Reading replaces the entries rather than merging with them; anonymousCounter_ is not read
  // back.
  entries_.clear();
  std::string pendingKey;
  bool havePending = false;
  return zr::db::readSubclass(filer, "AcDbDictionary", [&](const resbuf& item) {
    switch (item.restype) {
      case 280: hardOwner_ = item.resval.rint != 0; break;
      case 281: mergeStyle_ = item.resval.rint; break;
      case 3:
        pendingKey = zr::db::stringOf(item);
        havePending = true;
        break;
      case 350:
      case 360: {
        // Each id must follow its own group 3 name, which it consumes; a null id drops the entry
        // silently, and code 360 marks a hard entry.
        if (!havePending) {
          filer->setError(Acad::eBadDxfSequence, "code de groupe 3 attendu avant " + std::to_string(item.restype));
          return false;
        }
        const AcDbObjectId id = AcDbDxfFiler::idOf(item);
        if (!id.isNull()) entries_[zr::db::upper(pendingKey.c_str())] = Entry{pendingKey, id, item.restype == 360};
        havePending = false;
        break;
      }
      default: return false;
    }
    return true;
  });
}
