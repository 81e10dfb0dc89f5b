// Symbol tables and their records.
#include "db/dbsymtb.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbfinite.h"
#include "db/dbinternal.h"
#include "db/dbpoly.h"
#include "db/dbsymtbinternal.h"
#include "db/entlist.h"

// Registers runtime class data; each record class is named by the same table name that
// newSymbolTable accepts.
ACRX_DEFINE_ABSTRACT_MEMBERS(AcDbSymbolTableRecord, AcDbObject)
ACRX_DEFINE_ABSTRACT_MEMBERS(AcDbSymbolTable, AcDbObject)
ACRX_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable, "")
ACRX_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable, "")
ACRX_DEFINE_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable, "")
ACRX_DEFINE_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable, "")
ACRX_DEFINE_MEMBERS(AcDbRegAppTable, AcDbSymbolTable, "")
ACRX_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, "BLOCK_RECORD")
ACRX_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, "LAYER")
ACRX_DEFINE_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, "STYLE")
ACRX_DEFINE_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, "LTYPE")
ACRX_DEFINE_MEMBERS(AcDbRegAppTableRecord, AcDbSymbolTableRecord, "APPID")

AcRxClass* AcDbBlockTable::recordClass() const { return AcDbBlockTableRecord::desc(); }
// add and adoptReadChild use recordClass to turn away records of the wrong kind.
AcRxClass* AcDbLayerTable::recordClass() const { return AcDbLayerTableRecord::desc(); }
AcRxClass* AcDbTextStyleTable::recordClass() const { return AcDbTextStyleTableRecord::desc(); }
AcRxClass* AcDbLinetypeTable::recordClass() const { return AcDbLinetypeTableRecord::desc(); }
AcRxClass* AcDbRegAppTable::recordClass() const { return AcDbRegAppTableRecord::desc(); }

// Matches the table name regardless of case, so "layer" gives a layer table. An unknown name gives
// nullptr; otherwise the caller owns the new table.
AcDbSymbolTable* zr::db::newSymbolTable(const char* tableName) {
  const std::string n = zr::db::upper(tableName);
  if (n == "BLOCK_RECORD") return new AcDbBlockTable();
  if (n == "LAYER") return new AcDbLayerTable();
  if (n == "STYLE") return new AcDbTextStyleTable();
  if (n == "LTYPE") return new AcDbLinetypeTable();
  if (n == "APPID") return new AcDbRegAppTable();
  return nullptr;
}

// ---- Records -------------------------------------------------------------------------------

Acad::ErrorStatus AcDbSymbolTableRecord::getName(char*& name) const {
  // The copy is malloc'd and the caller must free it; a null copy is reported as eOutOfMemory.
  name = zr::db::mallocCopy(name_);
  return name != nullptr ? Acad::eOk : Acad::eOutOfMemory;
}

// A name passes if it is valid as it stands, or if it is '*' followed by a valid name. Any other
// name, or null, is refused before the record or its table is touched.
Acad::ErrorStatus AcDbSymbolTableRecord::setName(const char* name) {
  if (name == nullptr || acdbSNValid(name, 0) != 1) {
    // Table records of the host carry names with '*' (the layout blocks, anonymous blocks).
    if (name == nullptr || *name != '*' || acdbSNValid(name + 1, 0) != 1) return Acad::eInvalidSymbolTableName;
  }
  // The table index is only updated while the record belongs to a table. zrRename runs before
  // name_ changes, because it needs the old name to find the old key.
  auto* table = ownerId().isValid() ? AcDbSymbolTable::cast(ownerId().stub()->object) : nullptr;
  if (table != nullptr) {
    AcDbObjectId other;
    // Erased records are included in this lookup, so a name still held by an erased record also
    // gives eDuplicateKey. Renaming a record to its own name is allowed.
    if (table->getAt(name, other, true) == Acad::eOk && other != objectId()) return Acad::eDuplicateKey;
    table->zrRename(objectId(), name_, name);
  }
  name_ = name;
  return Acad::eOk;
}

// Writes the generic marker, then the record class's marker when it has one, then the name (2) and
// the flags (70) cut to 16 bits.
Acad::ErrorStatus AcDbSymbolTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeSubclass("AcDbSymbolTableRecord");
  if (*recordSubclass() != '\0') filer->writeSubclass(recordSubclass());
  filer->writeString(2, name_);
  return filer->writeInt16(70, int16_t(flags_));
}

// Name and flags can arrive in two places: inside the generic subclass, or as the first groups
// after readRecordSubclass. Both paths are accepted.
Acad::ErrorStatus AcDbSymbolTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // Records of tables without a marker of their own give their name and flags here.
  es = zr::db::readSubclass(filer, "AcDbSymbolTableRecord", [&](const resbuf& item) {
    if (item.restype == 2) {
      name_ = zr::db::stringOf(item);
      return true;
    }
    if (item.restype == 70) {
      flags_ = item.resval.rint;
      return true;
    }
    return false;
  });
  if (es != Acad::eOk) return es;
  // The record's own groups begin with its name and flags; the subclass reads the rest.
  readRecordSubclass(filer);
  // Reads at most two groups. End of file ends the read cleanly, and any other group is pushed
  // back so the next reader gets it.
  resbuf item{};
  for (int n = 0; n < 2; ++n) {
    es = filer->readItem(&item);
    if (es == Acad::eEndOfFile) return Acad::eOk;
    if (es != Acad::eOk) return es;
    if (item.restype == 2) {
      const std::string old = name_;
      name_ = zr::db::stringOf(item);
      auto* table = ownerId().isValid() ? AcDbSymbolTable::cast(ownerId().stub()->object) : nullptr;
      // The table index is renamed only when the table lists this record as live; during a first
      // read the record is not adopted yet.
      if (table != nullptr && table->has(objectId())) table->zrRename(objectId(), old, name_);
    } else if (item.restype == 70) {
      flags_ = item.resval.rint;
    } else {
      filer->pushBackItem();
      break;
    }
  }
  return Acad::eOk;
}

// ---- Tables --------------------------------------------------------------------------------

Acad::ErrorStatus AcDbSymbolTable::getAt(const char* name, AcDbObjectId& id, bool getErased) const {
  // id is nulled first, so it is null on every failure. Keys are upper-cased, so lookup ignores
  // case. An erased match gives eWasErased unless getErased is set.
  id.setNull();
  if (name == nullptr) return Acad::eInvalidInput;
  auto it = byName_.find(zr::db::upper(name));
  if (it == byName_.end()) return Acad::eKeyNotFound;
  if (it->second.isErased() && !getErased) return Acad::eWasErased;
  id = it->second;
  return Acad::eOk;
}

// openErased governs both the name lookup and the open, so an erased record is reachable only when
// it is set.
Acad::ErrorStatus AcDbSymbolTable::getAt(const char* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                         bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(name, id, openErased);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(rec, id, mode, openErased);
}

// Same as the generic lookup, but opens the record as a block table record.
Acad::ErrorStatus AcDbBlockTable::getAt(const char* name, AcDbBlockTableRecord*& rec, AcDb::OpenMode mode,
                                        bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErased);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(rec, id, mode, openErased);
}

// Same as the generic lookup, but opens the record as a layer table record.
Acad::ErrorStatus AcDbLayerTable::getAt(const char* name, AcDbLayerTableRecord*& rec, AcDb::OpenMode mode,
                                        bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErased);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(rec, id, mode, openErased);
}

// True only when getAt succeeds with its default for erased records.
bool AcDbSymbolTable::has(const char* name) const {
  AcDbObjectId id;
  return getAt(name, id) == Acad::eOk;
}

// A linear scan of records_; true only if the id is listed and not erased.
bool AcDbSymbolTable::has(AcDbObjectId id) const {
  for (const AcDbObjectId& r : records_) {
    if (r == id) return !id.isErased();
  }
  return false;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* rec) {
  AcDbObjectId id;
  return add(id, rec);
}

// The checks run in order, and id stays null on any failure. Only a live record holding the key
// blocks the name; an erased one is left in records_, but its key is taken over by the new record.
Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* rec) {
  id.setNull();
  if (rec == nullptr) return Acad::eNullObjectPointer;
  if (!rec->isKindOf(recordClass())) return Acad::eWrongObjectType;
  if (database() == nullptr) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!rec->objectId().isNull()) return Acad::eAlreadyInDb;
  if (*rec->name() == '\0') return Acad::eInvalidInput;
  // A block named "*U" is a new anonymous block: it takes the first free name "*U1", "*U2" ...
  // as other programs number them, so that a drawing holds any number of them.
  if (AcDbBlockTableRecord::cast(rec) != nullptr && zr::db::upper(rec->name()) == "*U") {
    // Takes the smallest unused number: with "*U1" and "*U2" in the index, the new block becomes
    // "*U3". An erased block's key still counts as used here.
    for (int n = 1;; ++n) {
      const std::string nom = "*U" + std::to_string(n);
      if (byName_.count(nom) == 0) {
        rec->setName(nom.c_str());
        break;
      }
    }
  }
  const std::string key = zr::db::upper(rec->name());
  auto it = byName_.find(key);
  if (it != byName_.end() && !it->second.isErased()) return Acad::eDuplicateKey;
  // Nothing is added to records_ or byName_ unless the database accepts the object with this table
  // as its owner.
  Acad::ErrorStatus es = database()->addAcDbObject(id, rec, objectId());
  if (es != Acad::eOk) return es;
  records_.push_back(id);
  byName_[key] = id;
  // Block records get begin and end handles from the database if they have none yet.
  if (auto* btr = AcDbBlockTableRecord::cast(rec)) {
    if (btr->blockBeginHandle().isNull()) btr->setBlockBeginHandle(database()->allocateHandle());
    if (btr->blockEndHandle().isNull()) btr->setBlockEndHandle(database()->allocateHandle());
  }
  return Acad::eOk;
}

// Used while reading, when the database hands over children. A child already listed is accepted
// again without change.
Acad::ErrorStatus AcDbSymbolTable::adoptReadChild(AcDbObjectId child) {
  auto* rec = AcDbSymbolTableRecord::cast(child.stub()->object);
  if (rec == nullptr || !rec->isKindOf(recordClass())) return Acad::eWrongObjectType;
  for (const AcDbObjectId& r : records_) {
    if (r == child) return Acad::eOk;
  }
  const std::string key = zr::db::upper(rec->name());
  auto it = byName_.find(key);
  // If the table allows duplicate names, the later record is listed but byName_ keeps pointing at
  // the first; otherwise reading fails with eDuplicateKey.
  if (it != byName_.end() && !it->second.isErased()) {
    if (!allowsDuplicateNames()) return Acad::eDuplicateKey;
    records_.push_back(child);
    return Acad::eOk;
  }
  records_.push_back(child);
  byName_[key] = child;
  return Acad::eOk;
}

// The old key is dropped only if it maps to this record, so another record that holds the same old
// name keeps its entry. The new key always points here.
void AcDbSymbolTable::zrRename(AcDbObjectId id, const std::string& oldName, const std::string& newName) {
  auto it = byName_.find(zr::db::upper(oldName.c_str()));
  if (it != byName_.end() && it->second == id) byName_.erase(it);
  byName_[zr::db::upper(newName.c_str())] = id;
}

// The iterator is allocated with new; the caller deletes it.
Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& it, bool atBeginning, bool skipDeleted) const {
  it = new AcDbSymbolTableIterator(records_, atBeginning, skipDeleted);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeSubclass("AcDbSymbolTable");
  // The table's size as an advisory maximum, which readers (this one too) recompute from the
  // records: a table of more than 32767 records says 32767.
  int count = 0;
  // Erased records are left out of the count. The count is capped at 32767 because it is written
  // as a 16-bit value.
  for (const AcDbObjectId& r : records_) count += r.isErased() ? 0 : 1;
  return filer->writeInt16(70, std::min(count, 32767));
}

// Every group of the table's subclass is accepted and dropped.
Acad::ErrorStatus AcDbSymbolTable::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // The count (70) is recomputed from the records.
  return zr::db::readSubclass(filer, "AcDbSymbolTable", [](const resbuf&) { return true; });
}

// ---- Iterators -----------------------------------------------------------------------------

zr::db::IdCursor::IdCursor(std::vector<AcDbObjectId> ids, bool atBeginning, bool skipDeleted)
    : ids_(std::move(ids)) {
  // Starting at the end sets pos_ to size - 1, which is -1 for an empty list. skip then moves off
  // erased ids in the walking direction.
  start(atBeginning, skipDeleted);
}

// Moves step by step in the walking direction until it reaches a live id or the cursor is done; it
// does nothing when erased ids are wanted.
void zr::db::IdCursor::skip(bool forward, bool skipDeleted) {
  if (!skipDeleted) return;
  while (!done() && ids_[size_t(pos_)].isErased()) pos_ += forward ? 1 : -1;
}

void zr::db::IdCursor::start(bool atBeginning, bool skipDeleted) {
  pos_ = atBeginning ? 0 : int(ids_.size()) - 1;
  skip(atBeginning, skipDeleted);
}

// Once the cursor is done, further steps do nothing.
void zr::db::IdCursor::step(bool forward, bool skipDeleted) {
  if (done()) return;
  pos_ += forward ? 1 : -1;
  skip(forward, skipDeleted);
}

Acad::ErrorStatus zr::db::IdCursor::currentId(AcDbObjectId& id) const {
  if (done()) return Acad::eInvalidIndex;
  id = ids_[size_t(pos_)];
  return Acad::eOk;
}

// Finds the first matching id, erased or not. The position is unchanged when the id is absent.
Acad::ErrorStatus zr::db::IdCursor::seek(AcDbObjectId id) {
  for (size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] == id) {
      pos_ = int(i);
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

// rec is nulled first, so it is null whenever the cursor has no current id or the open fails.
Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                                     bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  if (Acad::ErrorStatus es = getRecordId(id); es != Acad::eOk) return es;
  return acdbOpenObject(rec, id, mode, openErased);
}


// ---- Block table records -------------------------------------------------------------------

AcDbBlockTableRecord::~AcDbBlockTableRecord() {
  // The record owns both group chains and releases them here.
  acutRelRb(beginGroups_);
  acutRelRb(endGroups_);
}

// Takes ownership of the chain and releases the one held before.
void AcDbBlockTableRecord::zrSetBlockBeginGroups(resbuf* chain) {
  acutRelRb(beginGroups_);
  beginGroups_ = chain;
}

void AcDbBlockTableRecord::zrSetBlockEndGroups(resbuf* chain) {
  acutRelRb(endGroups_);
  endGroups_ = chain;
}

namespace {
// Old-style polylines and meshes made from points get their vertex objects once in a database.
void makePendingVertices(AcDbEntity* ent) {
  if (auto* owner = dynamic_cast<ZrVertexOwner*>(ent)) owner->zrMakePendingVertices();
}
}  // namespace

// For a caller that does not need the new id.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* ent) {
  AcDbObjectId id;
  return appendAcDbEntity(id, ent);
}

// An old-style polyline whose pending points are not all finite is refused before it enters the
// database. Defaults and the paper-space flag are set only after the add, because both need the
// database and the owner's id.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* ent) {
  id.setNull();
  if (ent == nullptr) return Acad::eNullEntityPointer;
  if (database() == nullptr) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!ent->objectId().isNull()) return Acad::eAlreadyInDb;
  // The points of an old-style polyline built from points become vertices once appended.
  if (auto* owner = dynamic_cast<ZrVertexOwner*>(ent); owner != nullptr && !owner->zrPendingPointsFinite())
    return Acad::eInvalidInput;
  Acad::ErrorStatus es = database()->addAcDbObject(id, ent, objectId());
  if (es != Acad::eOk) return es;
  ent->setDatabaseDefaults(database());
  ent->zrSetPaperSpace(objectId() == database()->paperSpaceId());
  entities_.push_back(id);
  // Vertex objects are made last, when the owner entity already has its id.
  makePendingVertices(ent);
  return Acad::eOk;
}

// Only entities are accepted.
Acad::ErrorStatus AcDbBlockTableRecord::adoptReadChild(AcDbObjectId child) {
  if (!AcDbEntity::cast(child.stub()->object)) return Acad::eWrongObjectType;
  // The database hands each read child over once; only a repeat of the last one is caught
  // (a full scan here made reading large drawings quadratic).
  if (!entities_.empty() && entities_.back() == child) return Acad::eOk;
  entities_.push_back(child);
  return Acad::eOk;
}

// Removes the first match only; an id that is not listed is ignored.
void AcDbBlockTableRecord::zrRemoveEntity(AcDbObjectId id) {
  for (auto it = entities_.begin(); it != entities_.end(); ++it) {
    if (*it == id) {
      entities_.erase(it);
      return;
    }
  }
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning,
                                                    bool skipDeleted) const {
  it = new AcDbBlockTableRecordIterator(entities_, atBeginning, skipDeleted);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setComments(const char* text) {
  comments_ = text != nullptr ? text : "";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& p) {
  if (!zr::db::isFinite(p)) return Acad::eInvalidInput;
  origin_ = p;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setPathName(const char* path) {
  pathName_ = path != nullptr ? path : "";
  return Acad::eOk;
}

// True as soon as any live entity is an attribute definition.
bool AcDbBlockTableRecord::hasAttributeDefinitions() const {
  for (const AcDbObjectId& id : entities_) {
    if (!id.isErased() && id.stub()->object != nullptr && AcDbAttributeDefinition::cast(id.stub()->object)) return true;
  }
  return false;
}

// The third flag is not used. ids is cleared first, and nothing more is added when there is no
// database or block table.
Acad::ErrorStatus AcDbBlockTableRecord::getBlockReferenceIds(AcDbObjectIdArray& ids, bool directOnly, bool) const {
  ids.setLogicalLength(0);
  AcDbDatabase* db = database();
  if (db == nullptr) return Acad::eNoDatabase;
  const AcDbObjectId tableId = db->blockTableId();
  const auto* table = tableId.isNull() ? nullptr : AcDbBlockTable::cast(tableId.stub()->object);
  if (table == nullptr) return Acad::eNoDatabase;
  // Every live reference of the drawing with the block it shows and the block that holds it.
  struct Reference {
    AcDbObjectId id, block, owner;
  };
  // One pass over every live block record gathers all the references first; the walk below then
  // only scans this list.
  std::vector<Reference> references;
  for (const AcDbObjectId& recordId : table->recordIds()) {
    const auto* record = recordId.isErased() ? nullptr : AcDbBlockTableRecord::cast(recordId.stub()->object);
    if (record == nullptr) continue;
    for (const AcDbObjectId& id : record->entityIds()) {
      const auto* reference = id.isErased() ? nullptr : AcDbBlockReference::cast(id.stub()->object);
      if (reference != nullptr) references.push_back({id, reference->blockTableRecord(), recordId});
    }
  }
  // The blocks whose references are wanted: this one, then (unless directOnly) each block found
  // holding one of them; each block once, so a block that holds itself ends the walk.
  std::vector<AcDbObjectId> blocks{objectId()};
  // blocks grows while it is walked, breadth first. For example, block A is inserted in block B,
  // and B in model space: A yields its reference in B and adds B; B yields its reference in model
  // space. Model space is a layout, so it is never added.
  for (size_t b = 0; b < blocks.size(); ++b) {
    for (const Reference& r : references) {
      if (r.block != blocks[b]) continue;
      ids.append(r.id);
      if (directOnly) continue;
      const auto* owner = AcDbBlockTableRecord::cast(r.owner.stub()->object);
      if (owner != nullptr && !owner->isLayout() && std::find(blocks.begin(), blocks.end(), r.owner) == blocks.end()) {
        blocks.push_back(r.owner);
      }
    }
  }
  return Acad::eOk;
}

// Layouts also start with '*' but are not counted as anonymous.
bool AcDbBlockTableRecord::isAnonymous() const { return name()[0] == '*' && !isLayout(); }

// Model space, paper space and any name starting with "*PAPER_SPACE" count as layouts, regardless
// of case.
bool AcDbBlockTableRecord::isLayout() const {
  return zr::db::equalsNoCase(name(), ACDB_MODEL_SPACE) || zr::db::equalsNoCase(name(), ACDB_PAPER_SPACE) ||
         zr::db::upper(name()).rfind("*PAPER_SPACE", 0) == 0;
}

// Bit 1 always follows the name. Bit 2 keeps its stored value only while attribute presence still
// matches what was read; otherwise it is set exactly when live attribute definitions exist.
// Example: the block was read with attributes (readAttributes_ 1) and all were since erased, so
// bit 2 comes out clear.
int AcDbBlockTableRecord::blockFlags() const {
  int flags = blockFlags_ & ~(1 | 2);
  if (isAnonymous()) flags |= 1;
  const bool attributes = hasAttributeDefinitions();
  if (readAttributes_ >= 0 && attributes == (readAttributes_ == 1)) flags |= blockFlags_ & 2;
  else if (attributes) flags |= 2;
  return flags;
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  // The block's definition (origin, comments, entities) is filed in the BLOCK entry by the
  // file writer; entity lists and snapshots carry it here.
  if (filer->filerType() != AcDbDxfFiler::kFileFiler) {
    filer->writePoint3d(10, origin_);
    filer->writeString(4, comments_);
    filer->writeString(1, pathName_);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // Groups this reader does not know return false and are kept as read.
  return zr::db::readSubclass(filer, "AcDbBlockTableRecord", [&](const resbuf& item) {
    switch (item.restype) {
      case 10: origin_ = zr::db::pointOf(item); break;
      case 4: comments_ = zr::db::stringOf(item); break;
      case 1: pathName_ = zr::db::stringOf(item); break;
      // Files put the block's insertion units here, after its layout (340); they are the
      // flags written after the name.
      case 70: setFlags(item.resval.rint); break;
      default: return false;  // layout, preview, explodability ... kept as read
    }
    return true;
  });
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& ent, AcDb::OpenMode mode, bool openErased) const {
  ent = nullptr;
  AcDbObjectId id;
  if (Acad::ErrorStatus es = getEntityId(id); es != Acad::eOk) return es;
  return acdbOpenAcDbEntity(ent, id, mode, openErased);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(const AcDbEntity* ent) {
  return ent != nullptr ? seek(ent->objectId()) : Acad::eNullEntityPointer;
}

// ---- Layers, styles, linetypes -------------------------------------------------------------

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen) {
  // Bit 1 of the flags holds frozen; no other bit changes.
  setFlags(frozen ? flags() | 1 : flags() & ~1);
  return Acad::eOk;
}

// Bit 4 of the flags holds locked.
void AcDbLayerTableRecord::setIsLocked(bool locked) { setFlags(locked ? flags() | 4 : flags() & ~4); }

Acad::ErrorStatus AcDbLayerTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  // An index outside 1..255 is written as 7. A negative index marks the layer as off.
  int16_t index = int16_t(color_.colorIndex() >= 1 && color_.colorIndex() <= 255 ? color_.colorIndex() : 7);
  filer->writeInt16(62, off_ ? int16_t(-index) : index);
  // A true color is written as well, after the index.
  if (color_.isByColor()) filer->writeInt32(420, int32_t(color_.rgb()));
  // Written as "Continuous" when the linetype id does not lead to a loaded record.
  const char* lt = "Continuous";
  if (auto* s = linetype_.stub(); s != nullptr && s->object != nullptr) {
    if (auto* rec = AcDbSymbolTableRecord::cast(s->object)) lt = rec->name();
  }
  filer->writeString(6, lt);
  filer->writeBool(290, plottable_);
  filer->writeInt16(370, int16_t(lineWeight_));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  AcDbDatabase* db = filer->database();
  return zr::db::readSubclass(filer, "AcDbLayerTableRecord", [&](const resbuf& item) {
    switch (item.restype) {
      // 62 and 420 may come in either order. A 62 read after the RGB only sets the index kept
      // beside it, and a 420 keeps any index read before it, so neither group overwrites the
      // other.
      case 62: {
        const int v = item.resval.rint;
        off_ = v < 0;
        const int index = v < 0 ? -v : v;
        if (!color_.isByColor()) color_.setColorIndex(uint16_t(index >= 1 && index <= 255 ? index : 7));
        else color_.zrSetIndexBesideRGB(uint16_t(index));
        break;
      }
      case 420: {
        const uint32_t rgb = uint32_t(item.resval.rlong) & 0xFFFFFFu;
        const uint16_t index = color_.colorIndex();
        color_.setRGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
        color_.zrSetIndexBesideRGB(index);  // the file's index, when 62 came first
        break;
      }
      // A name not in the database gets a linetype made for it; without a database the group is
      // accepted but ignored.
      case 6:
        if (db != nullptr) {
          AcDbObjectId id = db->linetypeId(zr::db::stringOf(item));
          if (id.isNull()) id = db->zrEnsureLinetype(zr::db::stringOf(item));
          linetype_ = id;
        }
        break;
      case 290: plottable_ = item.resval.rint != 0; break;
      case 370:
        // An invalid line weight becomes kLnWtByLwDefault rather than being refused.
        lineWeight_ = AcDb::isValidLineWeight(item.resval.rint) ? AcDb::LineWeight(item.resval.rint)
                                                                : AcDb::kLnWtByLwDefault;
        break;
      default: return false;  // kept as read (390 plot style, 347 material ...)
    }
    return true;
  });
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size) {
  // Written as !(size >= 0) so that NaN is also refused.
  if (!(size >= 0.0) || !zr::db::isFinite(size)) return Acad::eInvalidInput;
  textSize_ = size;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double scale) {
  // Zero or negative scales, and NaN, are refused.
  if (!(scale > 0.0) || !zr::db::isFinite(scale)) return Acad::eInvalidInput;
  xScale_ = scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const char* name) {
  fileName_ = name != nullptr ? name : "";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const char* name) {
  bigFont_ = name != nullptr ? name : "";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  // 40 and 42 are written from separate fields, textSize_ and priorSize_.
  filer->writeDouble(40, textSize_);
  filer->writeDouble(41, xScale_);
  filer->writeDouble(50, oblique_);
  filer->writeInt16(71, int16_t(genFlags_));
  filer->writeDouble(42, priorSize_);
  filer->writeString(3, fileName_);
  filer->writeString(4, bigFont_);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  return zr::db::readSubclass(filer, "AcDbTextStyleTableRecord", [&](const resbuf& item) {
    switch (item.restype) {
      // A negative size is read as 0. A scale of zero or less is skipped, keeping the previous
      // value.
      case 40: textSize_ = item.resval.rreal >= 0 ? item.resval.rreal : 0.0; break;
      case 41: if (item.resval.rreal > 0) xScale_ = item.resval.rreal; break;
      case 50: oblique_ = item.resval.rreal; break;
      case 71: genFlags_ = item.resval.rint; break;
      case 42: priorSize_ = item.resval.rreal; break;
      case 3: fileName_ = zr::db::stringOf(item); break;
      case 4: bigFont_ = zr::db::stringOf(item); break;
      default: return false;
    }
    return true;
  });
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const char* text) {
  comments_ = text != nullptr ? text : "";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeString(3, comments_);
  // 72 is always written as a fixed 65. 73 repeats the number of dashes that follow as 49/74
  // pairs.
  filer->writeInt16(72, 65);
  filer->writeInt16(73, static_cast<int>(dashes_.size()));
  filer->writeDouble(40, patternLength_);
  for (size_t i = 0; i < dashes_.size(); ++i) {
    filer->writeDouble(49, dashes_[i]);
    // A dash with no stored flag is written with flag 0.
    filer->writeInt16(74, int16_t(i < shapeFlags_.size() ? shapeFlags_[i] : 0));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // Dashes are cleared before reading, so a re-read does not add to the old pattern.
  dashes_.clear();
  shapeFlags_.clear();
  return zr::db::readSubclass(filer, "AcDbLinetypeTableRecord", [&](const resbuf& item) {
    switch (item.restype) {
      case 3: comments_ = zr::db::stringOf(item); break;
      case 40: patternLength_ = item.resval.rreal; break;
      case 49:
        // At most 12 dashes are read; any further 49 groups return false and are kept as read.
        if (dashes_.size() >= 12) return false;
        dashes_.push_back(item.resval.rreal);
        shapeFlags_.push_back(0);
        break;
      case 74:
        // A 74 applies to the dash before it; one that arrives before any dash is dropped.
        if (!shapeFlags_.empty()) shapeFlags_.back() = item.resval.rint;
        break;
      case 72: case 73: break;  // alignment and count, written again
      default: return false;  // the texts and shapes of complex linetypes are kept as read
    }
    return true;
  });
}
