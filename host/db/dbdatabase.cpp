// The drawing database: ids and handles, default objects, header values, reading hooks, files.
#include "db/dbdatabase.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "db/dbapserv.h"
#include "db/dbdatabaseinternal.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbfinite.h"
#include "db/dbfiniteinternal.h"
#include "db/dbinternal.h"
#include "db/dbkept.h"
#include "db/dbkeptinternal.h"
#include "db/dbsymtb.h"
#include "db/entlist.h"
#include "db/rbfiler.h"
#include "db/undolog.h"

namespace {

// Never destroyed: a database that outlives the program's end (held by a static) still leaves it.
std::map<int64_t, AcDbDatabase*>& liveDatabases() {
  // The map is made on the heap and never destroyed, so a static database destroyed at program end
  // can still erase itself from it.
  static auto* const dbs = new std::map<int64_t, AcDbDatabase*>();
  return *dbs;
}
// Serials start at 1 and are never reused, so no live database has serial 0.
int64_t nextSerial = 1;

// The live databases by serial, for their stubs, which hold the serial rather than the address:
// pages that never move, read by a save's formatting threads while the main thread makes none.
constexpr int kSerialPageBits = 16;
// Each page holds 65536 databases, indexed by the low 16 bits of the serial.
constexpr size_t kSerialPage = size_t(1) << kSerialPageBits;
// There are 65536 page pointers, covering serials below 2^32; a page is allocated on first need
// and is not released here.
AcDbDatabase** databasePages[size_t(1) << (32 - kSerialPageBits)];
void setDatabaseOfSerial(int64_t serial, AcDbDatabase* db) {
  // Past 2^32 databases in one process, stubs would not find theirs (never reached).
  if ((uint64_t(serial) >> 32) != 0) return;
  // Serial 70000 falls in page 1 (70000 >> 16), at slot 4464 (70000 & 65535).
  AcDbDatabase**& page = databasePages[size_t(serial) >> kSerialPageBits];
  // The trailing () zero-fills the page, so slots never set read as null.
  if (page == nullptr) page = new AcDbDatabase*[kSerialPage]();
  page[size_t(serial) & (kSerialPage - 1)] = db;
}

// File hooks stay null until setDxfIo; until then readDwgFile and saveAs return
// eNotImplementedYet.
zr::db::DxfReadFn dxfRead = nullptr;
zr::db::DxfWriteFn dxfWrite = nullptr;
// One message for all databases, cleared at the start of every read or save.
std::string lastMessage;

// The object behind an id, without opening it (the database's own look-ups).
template <class T>
T* peek(AcDbObjectId id) {
  // Neither opens nor closes the object, and checks neither erasure nor open state; it gives null
  // for a null id or an object of another type.
  AcDbStub* s = id.stub();
  return s != nullptr ? T::cast(s->object) : nullptr;
}

// Gives a null id when the table is missing, the name is null or the record does not exist.
AcDbObjectId recordIn(AcDbObjectId tableId, const char* name) {
  auto* table = peek<AcDbSymbolTable>(tableId);
  AcDbObjectId id;
  if (table == nullptr || name == nullptr || table->getAt(name, id) != Acad::eOk) return AcDbObjectId();
  return id;
}

}  // namespace

AcDbHostApplicationServices* acdbHostApplicationServices() {
  // One services object per process, made on the first call.
  static AcDbHostApplicationServices services;
  return &services;
}

namespace zr::db {
void setDxfIo(DxfReadFn read, DxfWriteFn write) {
  dxfRead = read;
  dxfWrite = write;
}
const std::string& lastFileMessage() { return lastMessage; }
}  // namespace zr::db

// The serial is set in the initialiser, so the stubs made by zrEnsureDefaults already carry it.
AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool) : serial_(nextSerial++) {
  liveDatabases()[serial_] = this;
  setDatabaseOfSerial(serial_, this);
  if (buildDefaultDrawing) {
    // Undo recording is off while the defaults are built, so building them leaves nothing to undo.
    undoRecording_ = false;
    zrEnsureDefaults();
    // A drawing made here is in metres; one read names the units its file names, or none.
    resbuf metres{};
    metres.restype = 70;
    metres.resval.rint = 6;
    // setHeaderVar copies the chain, so the local resbuf may go out of scope.
    setHeaderVar("$INSUNITS", &metres);
    undoRecording_ = true;
  }
}

AcDbDatabase::~AcDbDatabase() {
  // The undo log is cleared first; then every object held by a stub is deleted and its pointer
  // nulled.
  clearUndo();
  for (AcDbStub& s : stubs_) {
    delete s.object;
    s.object = nullptr;
  }
  for (auto& [name, rb] : headerVars_) acutRelRb(rb);
  liveDatabases().erase(serial_);
  // With its slot nulled, stubs of this database that outlive it get null from AcDbStub::database.
  setDatabaseOfSerial(serial_, nullptr);
  // The working database is reset so the services object keeps no pointer to this destroyed
  // database.
  if (acdbHostApplicationServices()->workingDatabase() == this) acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

AcDbDatabase* AcDbStub::database() const {
  // Reads only the pages, never the map, as the comment on databasePages requires.
  AcDbDatabase** page = databasePages[databaseSerial >> kSerialPageBits];
  return page != nullptr ? page[databaseSerial & (kSerialPage - 1)] : nullptr;
}

// Looks the serial up in the map, unlike AcDbStub::database, which reads the pages.
AcDbDatabase* AcDbDatabase::fromSerial(int64_t serial) {
  auto it = liveDatabases().find(serial);
  return it == liveDatabases().end() ? nullptr : it->second;
}

// ---- Stubs and handles ---------------------------------------------------------------------

AcDbStub* AcDbDatabase::zrNewStub(const AcDbHandle& handle) {
  // Stubs are referred to by pointer from byHandle_ and from ids, so stubs_ must keep its elements
  // in place as it grows.
  AcDbStub& s = stubs_.emplace_back();
  s.databaseSerial = uint32_t(serial_);
  // The key is the stub's 1-based position: the first stub has key 1, and idFromKey reverses this.
  s.key = int32_t(stubs_.size());
  s.handle = handle;
  byHandle_.set(handle.value(), &s);
  // Only stubs at or above the ceiling are counted; endRead renumbers them.
  if (handle.value() >= kHandleCeiling) {
    // Given another when the reading ends; the seed stays below.
    ++aboveCeiling_;
    return &s;
  }
  maxHandle_ = std::max(maxHandle_, handle.value());
  // The seed is pushed past any handle taken: with seed 32, taking handle 37 moves it to 38.
  if (handle.value() >= handseed_.value()) handseed_ = AcDbHandle(handle.value() + 1);
  return &s;
}

AcDbObjectId AcDbDatabase::idFromKey(int64_t key) const {
  // Keys outside 1..size give a null id.
  if (key < 1 || key > int64_t(stubs_.size())) return AcDbObjectId();
  return AcDbObjectId(const_cast<AcDbStub*>(&stubs_[size_t(key - 1)]));
}

AcDbStub* AcDbDatabase::newAwaitingStub() {
  // A stand-in handle, far above any a file uses, until endRead gives the real one.
  AcDbStub& s = stubs_.emplace_back();
  s.databaseSerial = uint32_t(serial_);
  s.key = int32_t(stubs_.size());
  // Provisional handles count down from the largest uint64: the first is ~0, the next ~0 - 1.
  s.handle = AcDbHandle(~uint64_t(0) - provisionalHandle_++);
  s.awaitingHandle = true;
  awaitingHandle_.push_back(&s);
  return &s;
}

bool AcDbDatabase::zrHasProvisionalHandle(AcDbObjectId id) const {
  // A null id, or an id from another database, gives false.
  return !id.isNull() && id.database() == this && id.stub()->awaitingHandle;
}

uint64_t AcDbDatabase::freeHandle() {
  while (handseed_.value() < kHandleCeiling && byHandle_.contains(handseed_.value())) ++handseed_;
  if (handseed_.value() < kHandleCeiling) return handseed_.value();
  // Handles used up to the ceiling (a file's): the free ones below the highest are given, the
  // seed stays above them all.
  while (belowSeed_ < kHandleCeiling && byHandle_.contains(belowSeed_)) ++belowSeed_;
  // The scan continues from where it last stopped; 0 means none left, since handle 0 is the null
  // handle.
  return belowSeed_ < kHandleCeiling ? belowSeed_ : 0;
}

AcDbHandle AcDbDatabase::allocateHandle() {
  // While reading, no handles are given; objects wait for endRead.
  if (reading_) return AcDbHandle();
  AcDbHandle h(freeHandle());
  if (h.isNull()) return h;
  reserveHandle(h);
  return h;
}

void AcDbDatabase::reserveHandle(const AcDbHandle& h) {
  if (h.isNull() || h.value() >= kHandleCeiling) return;
  // A reserved entry maps to no stub: getAcDbObjectId treats it as not found, and addReadObject
  // rejects it as a duplicate.
  byHandle_.add(h.value(), nullptr);
  maxHandle_ = std::max(maxHandle_, h.value());
  if (h.value() >= handseed_.value()) handseed_ = AcDbHandle(h.value() + 1);
}

Acad::ErrorStatus AcDbDatabase::setHandseed(const AcDbHandle& seed) {
  // The seed must lie above every handle used and below the ceiling: with maxHandle_ at 100, 100
  // is rejected and 101 accepted.
  if (seed.value() <= maxHandle_ || seed.value() >= kHandleCeiling) return Acad::eInvalidInput;
  handseed_ = seed;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle) {
  id.setNull();
  if (handle.isNull()) return Acad::eNullObjectId;
  const std::optional<AcDbStub*> found = byHandle_.find(handle.value());
  // A reserved entry (null stub) falls through; with createIfNotFound, zrNewStub then points the
  // entry at the new stub.
  if (found && *found != nullptr) {
    id = AcDbObjectId(*found);
    return Acad::eOk;
  }
  if (!createIfNotFound) return Acad::eKeyNotFound;
  // The stub is made without an object, so the handle can be referred to before its object is
  // read.
  id = AcDbObjectId(zrNewStub(handle));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* obj, AcDbObjectId owner) {
  id.setNull();
  if (obj == nullptr) return Acad::eNullObjectPointer;
  // A non-null id means the object is already in a database.
  if (!obj->objectId().isNull()) return Acad::eAlreadyInDb;
  // What a command made enters only with finite numbers: the drawing can always be saved.
  if (!zr::db::objectIsFinite(*obj, this)) return Acad::eInvalidInput;
  if (auto* ent = AcDbEntity::cast(obj); ent != nullptr && !zr::db::reachIsFinite(*ent)) return Acad::eInvalidInput;
  // With no free handle left the call fails and the object stays the caller's.
  const uint64_t free = reading_ ? 0 : freeHandle();
  if (!reading_ && free == 0) return Acad::eOutOfRange;
  AcDbStub* s = reading_ ? newAwaitingStub() : zrNewStub(AcDbHandle(free));
  s->object = obj;
  // The object is returned open for write; callers here close it afterwards.
  s->writeOpen = true;
  obj->zrSetId(AcDbObjectId(s));
  obj->setOwnerId(owner);
  // Recorded for undo.
  zrRecordCreated(s);
  id = AcDbObjectId(s);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::zrAddLazyObjects(size_t count, AcDbObjectId owner, std::vector<AcDbObjectId>& ids) {
  if (reading_ || owner.isNull() || owner.database() != this) return Acad::eInvalidInput;
  if (count == 0) return Acad::eOk;
  // Keys of the new stubs continue from the current count plus 1.
  const int64_t first = int64_t(stubs_.size()) + 1;
  const size_t listed = ids.size();
  ids.reserve(listed + count);
  const uint64_t seed = handseed_.value();
  // With seed 1000 and count 50, the objects take handles 1000..1049 and the seed becomes 1050.
  if (seed < kHandleCeiling && count <= kHandleCeiling - seed) {
    // Every handle from the seed up to the ceiling is free: the objects take a run of them, one
    // entry of the handle index and one record of the step.
    const size_t firstIndex = stubs_.size();
    for (size_t i = 0; i < count; ++i) {
      AcDbStub& s = stubs_.emplace_back();
      s.databaseSerial = uint32_t(serial_);
      s.key = int32_t(first + int64_t(i));
      s.handle = AcDbHandle(seed + i);
      s.lazy = true;
      ids.push_back(AcDbObjectId(&s));
    }
    byHandle_.addRun(seed, count, firstIndex);
    // Set directly, because the seed lies above every handle used, as setHandseed requires.
    maxHandle_ = seed + count - 1;
    handseed_ = AcDbHandle(seed + count);
    zrRecordCreatedRun(&stubs_[firstIndex], count);
    // A range records its first key, its end key (exclusive) and the owner's stub, so that
    // zrMakeLazyObject can find the owner.
    lazyRanges_.push_back({first, first + int64_t(count), owner.stub()});
    return Acad::eOk;
  }
  // Slow path: each handle is found separately through freeHandle.
  for (size_t i = 0; i < count; ++i) {
    const uint64_t free = freeHandle();
    if (free == 0) {
      // No handle left: those given stay behind as erased stubs without object.
      for (size_t k = listed; k < ids.size(); ++k) {
        // Stubs already made stay in stubs_, erased and no longer lazy; ids is cut back to its
        // length on entry, and no range is recorded.
        ids[k].stub()->lazy = false;
        ids[k].stub()->erased = true;
      }
      ids.resize(listed);
      return Acad::eOutOfRange;
    }
    AcDbStub* s = zrNewStub(AcDbHandle(free));
    s->lazy = true;
    zrRecordCreated(s);
    ids.push_back(AcDbObjectId(s));
  }
  lazyRanges_.push_back({first, first + int64_t(count), owner.stub()});
  return Acad::eOk;
}

AcDbObject* AcDbDatabase::zrMakeLazyObject(AcDbStub* s) {
  // A stub that is not lazy gives its current object, which may be null.
  if (s == nullptr || !s->lazy) return s != nullptr ? s->object : nullptr;
  // The lazy flag is cleared first, so a failure leaves the stub with no object and it is not
  // tried again.
  s->lazy = false;
  // The binary search relies on ranges appended in increasing key order. With ranges [5,10) and
  // [20,25), key 22 finds [20,25), while key 12 finds [5,10), lies past its end and gets null.
  const auto after = std::upper_bound(lazyRanges_.begin(), lazyRanges_.end(), s->key,
                                      [](int64_t key, const LazyRange& r) { return key < r.firstKey; });
  if (after == lazyRanges_.begin()) return nullptr;
  const LazyRange& r = *std::prev(after);
  if (s->key >= r.endKey || r.owner->object == nullptr) return nullptr;
  // The owner must already be in memory to make the object.
  AcDbObject* obj = zr::db::makeLazyObject(*r.owner->object, s);
  if (obj == nullptr) return nullptr;
  s->object = obj;
  obj->zrSetId(AcDbObjectId(s));
  obj->setOwnerId(AcDbObjectId(r.owner));
  return obj;
}

Acad::ErrorStatus AcDbDatabase::addReadObject(AcDbObject* obj, const AcDbHandle& handle, AcDbObjectId owner,
                                              AcDbObjectId& id) {
  id.setNull();
  if (obj == nullptr) return Acad::eNullObjectPointer;
  if (!obj->objectId().isNull()) return Acad::eAlreadyInDb;
  AcDbStub* s = nullptr;
  const std::optional<AcDbStub*> found = byHandle_.find(handle.value());
  // Objects with no handle get a provisional one and wait for endRead.
  if (handle.isNull()) {
    s = newAwaitingStub();
  } else if (found && *found != nullptr) {
    // A handle already holding an object, or a lazy one, is a duplicate.
    if ((*found)->object != nullptr || (*found)->lazy) return Acad::eDuplicateKey;
    s = *found;
  } else if (found) {
    return Acad::eDuplicateKey;  // reserved (a block's BLOCK or ENDBLK ...)
  } else {
    s = zrNewStub(handle);
  }
  s->object = obj;
  obj->zrSetId(AcDbObjectId(s));
  // An owner given here overrides the one read from the file; otherwise the object keeps its own.
  if (!owner.isNull()) obj->setOwnerId(owner);
  id = AcDbObjectId(s);
  // Owners read before their children (tables before records, blocks before entities, a
  // polyline before its vertices) list them now, so that names resolve while reading; the
  // others wait for endRead.
  const AcDbObjectId ownerId = obj->ownerId();
  if (ownerId.isNull()) {
    // Objects without an owner are candidates for the root tables and the named objects
    // dictionary.
    zrSetRootCandidate(obj);
  } else if (ownerId.stub()->object != nullptr) {
    ownerId.stub()->object->adoptReadChild(id);
  } else {
    // The owner is not read yet, so the pair waits in readChildren_.
    readChildren_.emplace_back(id, ownerId);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::endRead(std::string& message) {
  // Undo recording is suspended for the whole of endRead and restored before each return.
  const bool recording = undoRecording_;
  undoRecording_ = false;
  // reading_ is cleared first, so freeHandle gives handles again and zrEnsureDefaults can add
  // objects.
  reading_ = false;
  // Objects read without a handle, then those whose file handle is at the ceiling or above (its
  // entry stays, reserved), get the next free handles.
  renumbered_ = 0;
  if (aboveCeiling_ > 0) {
    // The old entry of a stub above the ceiling is mapped to null, so that handle stays reserved
    // and is never given out again.
    for (AcDbStub& s : stubs_) {
      if (s.awaitingHandle || s.object == nullptr || s.handle.value() < kHandleCeiling) continue;
      byHandle_.set(s.handle.value(), nullptr);
      awaitingHandle_.push_back(&s);
      ++renumbered_;
    }
    aboveCeiling_ = 0;
  }
  // Handles go first to the objects read without one, then to the renumbered ones, in that order.
  for (AcDbStub* s : awaitingHandle_) {
    const uint64_t free = freeHandle();
    // On failure the remaining stubs keep their provisional handles, and awaitingHandle_ is not
    // cleared.
    if (free == 0) {
      message = "plus aucun handle libre pour les objets lus sans handle";
      undoRecording_ = recording;
      return Acad::eOutOfRange;
    }
    s->handle = AcDbHandle(free);
    s->awaitingHandle = false;
    byHandle_.set(free, s);
    maxHandle_ = std::max(maxHandle_, free);
    if (free >= handseed_.value()) handseed_ = AcDbHandle(free + 1);
  }
  awaitingHandle_.clear();
  provisionalHandle_ = 0;
  // Now that every owner is read, the waiting children are adopted; a pair with a missing owner or
  // child is skipped.
  for (auto& [child, owner] : readChildren_) {
    AcDbStub* os = owner.stub();
    if (os == nullptr || os->object == nullptr || child.stub()->object == nullptr) continue;
    os->object->adoptReadChild(child);
  }
  readChildren_.clear();
  // The defaults are added after the renumbering, so they take handles only after every read
  // object has one.
  zrEnsureDefaults();
  size_t dangling = 0;
  // Counts stubs that never got an object, such as those made by getAcDbObjectId for a handle the
  // file referred to but never defined.
  for (const AcDbStub& s : stubs_) {
    if (s.object == nullptr) ++dangling;
  }
  message.clear();
  if (dangling != 0) message = std::to_string(dangling) + " référence(s) à des objets absents";
  // Paper-space flags from the owners.
  const AcDbObjectId paper = paperSpaceId();
  for (AcDbStub& s : stubs_) {
    if (auto* ent = AcDbEntity::cast(s.object)) {
      // The flag is only ever set here, never cleared.
      if (!paper.isNull() && ent->ownerId() == paper) ent->zrSetPaperSpace(true);
    }
  }
  undoRecording_ = recording;
  // Clearing the undo log means the reading itself cannot be undone.
  clearUndo();
  return Acad::eOk;
}

void AcDbDatabase::zrSetRootCandidate(AcDbObject* obj) {
  const AcDbObjectId id = obj->objectId();
  // The first table of each kind becomes the root, and later ones are ignored; every kept table is
  // listed.
  if (AcDbBlockTable::cast(obj) && blockTable_.isNull()) blockTable_ = id;
  else if (AcDbLayerTable::cast(obj) && layerTable_.isNull()) layerTable_ = id;
  else if (AcDbTextStyleTable::cast(obj) && textStyleTable_.isNull()) textStyleTable_ = id;
  else if (AcDbLinetypeTable::cast(obj) && linetypeTable_.isNull()) linetypeTable_ = id;
  else if (AcDbRegAppTable::cast(obj) && regAppTable_.isNull()) regAppTable_ = id;
  else if (AcDbDictionary::cast(obj) && nod_.isNull()) nod_ = id;
  else if (ZrKeptSymbolTable::cast(obj)) keptTables_.push_back(id);
}

AcDbObjectId AcDbDatabase::zrSymbolTableId(const char* tableName) const {
  // The match ignores case: "layer" finds the layer table.
  const std::string name = zr::db::upper(tableName);
  if (name == "BLOCK_RECORD") return blockTable_;
  if (name == "LAYER") return layerTable_;
  if (name == "STYLE") return textStyleTable_;
  if (name == "LTYPE") return linetypeTable_;
  if (name == "APPID") return regAppTable_;
  for (const AcDbObjectId& id : keptTables_) {
    auto* table = peek<AcDbSymbolTable>(id);
    // Kept tables that are erased are skipped.
    if (table != nullptr && !id.isErased() && name == zr::db::upper(table->tableName())) return id;
  }
  return AcDbObjectId();
}

AcDbObjectIdArray AcDbDatabase::allObjectIds(bool includeErased) const {
  std::vector<AcDbStub*> list;
  list.reserve(stubs_.size());
  for (const AcDbStub& s : stubs_) {
    // Stubs without an object are skipped unless lazy; lazy ones are listed without being loaded.
    if ((s.object == nullptr && !s.lazy) || (s.erased && !includeErased)) continue;
    list.push_back(const_cast<AcDbStub*>(&s));
  }
  // Stubs are mostly made in handle order: sorted once they are not.
  const auto byHandle = [](const AcDbStub* a, const AcDbStub* b) { return a->handle < b->handle; };
  // The result is always in handle order.
  if (!std::is_sorted(list.begin(), list.end(), byHandle)) std::sort(list.begin(), list.end(), byHandle);
  AcDbObjectIdArray ids(int(list.size()));
  for (AcDbStub* s : list) ids.append(AcDbObjectId(s));
  return ids;
}

// A first pass checks handle order without allocating; only if some pair is out of order does it
// fall back to the sorted list.
void AcDbDatabase::zrForEachObjectId(const std::function<bool(AcDbObjectId)>& fn, bool includeErased) const {
  const size_t n = stubs_.size();
  const auto held = [includeErased](const AcDbStub& s) {
    return (s.object != nullptr || s.lazy) && (!s.erased || includeErased);
  };
  const AcDbStub* previous = nullptr;
  for (size_t i = 0; i < n; ++i) {
    const AcDbStub& s = stubs_[i];
    if (!held(s)) continue;
    if (previous != nullptr && s.handle < previous->handle) {
      // Out of handle order: through the sorted list.
      for (const AcDbObjectId& id : allObjectIds(includeErased))
        if (!fn(id)) return;
      return;
    }
    previous = &s;
  }
  for (size_t i = 0; i < n; ++i) {
    const AcDbStub& s = stubs_[i];
    if (held(s) && !fn(AcDbObjectId(const_cast<AcDbStub*>(&s)))) return;
  }
}

// Visits every stub, with no filter, until fn returns false.
void AcDbDatabase::forEachStub(const std::function<bool(AcDbStub&)>& fn) {
  for (AcDbStub& s : stubs_) {
    if (!fn(s)) return;
  }
}

// ---- Default objects -----------------------------------------------------------------------

namespace {

template <class Table>
AcDbObjectId ensureTable(AcDbDatabase* db, AcDbObjectId& slot) {
  // An existing valid id is kept as it is.
  if (!slot.isNull() && slot.isValid()) return slot;
  auto* table = new Table();
  AcDbObjectId id;
  if (db->addAcDbObject(id, table) != Acad::eOk) {
    // No handle left for it (handles used up to the ceiling).
    delete table;
    return AcDbObjectId();
  }
  // Closed, because addAcDbObject leaves the object open for write.
  table->close();
  slot = id;
  return id;
}

template <class Record>
AcDbObjectId ensureRecord(AcDbObjectId tableId, const char* name, void (*init)(Record*) = nullptr) {
  // The record is looked up without opening the table; the table is opened only to add one.
  AcDbObjectId id = recordIn(tableId, name);
  if (!id.isNull()) return id;
  AcDbSymbolTable* table = nullptr;
  if (acdbOpenObject(table, tableId, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
  auto* rec = new Record();
  rec->setName(name);
  // init runs before the record is added.
  if (init != nullptr) init(rec);
  // On failure the record is deleted and a null id is returned.
  if (table->add(id, rec) != Acad::eOk) {
    delete rec;
    id.setNull();
  } else {
    rec->close();
  }
  table->close();
  return id;
}

}  // namespace

// Order matters: tables come before their records, linetypes before layer 0, which takes
// Continuous, and the records before the current layer, style and linetype.
void AcDbDatabase::zrEnsureDefaults() {
  ensureTable<AcDbBlockTable>(this, blockTable_);
  ensureTable<AcDbLayerTable>(this, layerTable_);
  ensureTable<AcDbTextStyleTable>(this, textStyleTable_);
  ensureTable<AcDbLinetypeTable>(this, linetypeTable_);
  ensureTable<AcDbRegAppTable>(this, regAppTable_);
  if (nod_.isNull() || !nod_.isValid()) {
    auto* nod = new AcDbDictionary();
    AcDbObjectId id;
    if (addAcDbObject(id, nod) == Acad::eOk) {
      nod->close();
      nod_ = id;
    } else {
      delete nod;
    }
  }
  // The group dictionary is added only when the named objects dictionary lacks it.
  if (auto* nod = peek<AcDbDictionary>(nod_); nod != nullptr && !nod->has("ACAD_GROUP")) {
    AcDbDictionary* open = nullptr;
    if (acdbOpenObject(open, nod_, AcDb::kForWrite) == Acad::eOk) {
      auto* groups = new AcDbDictionary();
      AcDbObjectId gid;
      if (open->setAt("ACAD_GROUP", groups, gid) == Acad::eOk) groups->close();
      else delete groups;
      open->close();
    }
  }
  ensureRecord<AcDbBlockTableRecord>(blockTable_, ACDB_MODEL_SPACE);
  ensureRecord<AcDbBlockTableRecord>(blockTable_, ACDB_PAPER_SPACE);
  ensureRecord<AcDbLinetypeTableRecord>(linetypeTable_, "ByBlock");
  ensureRecord<AcDbLinetypeTableRecord>(linetypeTable_, "ByLayer");
  ensureRecord<AcDbLinetypeTableRecord>(linetypeTable_, "Continuous", [](AcDbLinetypeTableRecord* r) {
    r->setComments("Solid line");
  });
  const AcDbObjectId layer0 = ensureRecord<AcDbLayerTableRecord>(layerTable_, "0");
  const AcDbObjectId standard = ensureRecord<AcDbTextStyleTableRecord>(textStyleTable_, "Standard");
  ensureRecord<AcDbRegAppTableRecord>(regAppTable_, "ACAD");
  // Layer 0, if it has no linetype, gets Continuous.
  if (auto* l0 = peek<AcDbLayerTableRecord>(layer0); l0 != nullptr && l0->linetypeObjectId().isNull())
    l0->setLinetypeObjectId(continuousLinetype());
  // The current layer, style and linetype fall back to the defaults when they are null or no
  // longer valid.
  if (clayer_.isNull() || !clayer_.isValid()) clayer_ = layer0;
  if (textstyle_.isNull() || !textstyle_.isValid()) textstyle_ = standard;
  if (celtype_.isNull() || !celtype_.isValid()) celtype_ = byLayerLinetype();
}

AcDbObjectId AcDbDatabase::zrEnsureLayer(const char* name) {
  // Null or empty names give a null id.
  if (name == nullptr || *name == '\0') return AcDbObjectId();
  // Entities read before the table, or from a file without it, get it; layer 0, which they
  // take when they name none, is made with the other defaults (its handle in their order).
  if (reading_ && layerTable_.isNull() && std::strcmp(name, "0") != 0) ensureTable<AcDbLayerTable>(this, layerTable_);
  // Outside reading, a missing table gives a null id.
  if (layerTable_.isNull()) return AcDbObjectId();
  AcDbObjectId id = recordIn(layerTable_, name);
  if (!id.isNull()) return id;
  AcDbObjectId table = layerTable_;
  id = ensureRecord<AcDbLayerTableRecord>(table, name);
  // A new layer gets Continuous as its linetype.
  if (auto* rec = peek<AcDbLayerTableRecord>(id); rec != nullptr && rec->linetypeObjectId().isNull())
    rec->setLinetypeObjectId(continuousLinetype());
  return id;
}

AcDbObjectId AcDbDatabase::zrEnsureLinetype(const char* name) {
  if (name == nullptr || *name == '\0') return AcDbObjectId();
  // A ByLayer reference alone makes no linetype table while reading.
  if (reading_ && linetypeTable_.isNull() && !zr::db::equalsNoCase(name, "ByLayer"))
    ensureTable<AcDbLinetypeTable>(this, linetypeTable_);
  if (linetypeTable_.isNull()) return AcDbObjectId();
  // The linetypes every drawing has keep their usual spelling, whatever case a file used.
  for (const char* standard : {"ByBlock", "ByLayer", "Continuous"})
    if (zr::db::equalsNoCase(name, standard)) name = standard;
  return ensureRecord<AcDbLinetypeTableRecord>(linetypeTable_, name);
}

AcDbObjectId AcDbDatabase::zrEnsureTextStyle(const char* name) {
  if (name == nullptr || *name == '\0') return AcDbObjectId();
  // A Standard reference alone makes no text style table while reading.
  if (reading_ && textStyleTable_.isNull() && !zr::db::equalsNoCase(name, "Standard"))
    ensureTable<AcDbTextStyleTable>(this, textStyleTable_);
  if (textStyleTable_.isNull()) return AcDbObjectId();
  return ensureRecord<AcDbTextStyleTableRecord>(textStyleTable_, name);
}

// ---- Tables and look-ups -------------------------------------------------------------------

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& t, AcDb::OpenMode m) { return acdbOpenObject(t, blockTable_, m); }
Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& t, AcDb::OpenMode m) { return acdbOpenObject(t, layerTable_, m); }
Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& t, AcDb::OpenMode m) {
  return acdbOpenObject(t, textStyleTable_, m);
}
Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& t, AcDb::OpenMode m) {
  return acdbOpenObject(t, linetypeTable_, m);
}
Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& t, AcDb::OpenMode m) { return acdbOpenObject(t, regAppTable_, m); }
Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  return acdbOpenObject(d, nod_, m);
}
Acad::ErrorStatus AcDbDatabase::getGroupDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  return acdbOpenObject(d, groupDictionaryId(), m);
}

// The ACAD_GROUP entry of the named objects dictionary, or a null id when either is missing.
AcDbObjectId AcDbDatabase::groupDictionaryId() const {
  auto* nod = peek<AcDbDictionary>(nod_);
  AcDbObjectId id;
  if (nod == nullptr || nod->getAt("ACAD_GROUP", id) != Acad::eOk) return AcDbObjectId();
  return id;
}

AcDbObjectId AcDbDatabase::modelSpaceId() const { return recordIn(blockTable_, ACDB_MODEL_SPACE); }
AcDbObjectId AcDbDatabase::paperSpaceId() const { return recordIn(blockTable_, ACDB_PAPER_SPACE); }
AcDbObjectId AcDbDatabase::byLayerLinetype() const { return recordIn(linetypeTable_, "ByLayer"); }
AcDbObjectId AcDbDatabase::byBlockLinetype() const { return recordIn(linetypeTable_, "ByBlock"); }
AcDbObjectId AcDbDatabase::continuousLinetype() const { return recordIn(linetypeTable_, "Continuous"); }
AcDbObjectId AcDbDatabase::layerId(const char* name) const { return recordIn(layerTable_, name); }
AcDbObjectId AcDbDatabase::textStyleId(const char* name) const { return recordIn(textStyleTable_, name); }
AcDbObjectId AcDbDatabase::linetypeId(const char* name) const { return recordIn(linetypeTable_, name); }
AcDbObjectId AcDbDatabase::blockId(const char* name) const { return recordIn(blockTable_, name); }
bool AcDbDatabase::isRegAppRegistered(const char* name) const { return !recordIn(regAppTable_, name).isNull(); }

bool AcDbDatabase::registerApp(const char* name) {
  // A name already registered returns true without being checked by acdbSNValid.
  if (isRegAppRegistered(name)) return true;
  // Any other result of acdbSNValid rejects the name.
  if (acdbSNValid(name, 0) != 1) return false;
  return !ensureRecord<AcDbRegAppTableRecord>(regAppTable_, name).isNull();
}

// ---- Header values -------------------------------------------------------------------------

AcDbObjectId AcDbDatabase::clayer() const { return clayer_; }
AcDbObjectId AcDbDatabase::textstyle() const { return textstyle_; }
AcDbObjectId AcDbDatabase::celtype() const { return celtype_; }

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layer) {
  // Only a layer record of this database is accepted.
  if (peek<AcDbLayerTableRecord>(layer) == nullptr || layer.database() != this) return Acad::eInvalidInput;
  clayer_ = layer;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId style) {
  if (peek<AcDbTextStyleTableRecord>(style) == nullptr || style.database() != this) return Acad::eInvalidInput;
  textstyle_ = style;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setCeltype(AcDbObjectId linetype) {
  if (peek<AcDbLinetypeTableRecord>(linetype) == nullptr || linetype.database() != this) return Acad::eInvalidInput;
  celtype_ = linetype;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setTextsize(double size) {
  // !(size > 0) also rejects NaN.
  if (!(size > 0.0) || !zr::db::isFinite(size)) return Acad::eInvalidInput;
  textsize_ = size;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setLtscale(double scale) {
  if (!(scale > 0.0) || !zr::db::isFinite(scale)) return Acad::eInvalidInput;
  ltscale_ = scale;
  return Acad::eOk;
}

// Only model-space entities count; erased ones are skipped, and entities whose extents fail are
// left out.
Acad::ErrorStatus AcDbDatabase::updateExt(bool) {
  auto* ms = peek<AcDbBlockTableRecord>(modelSpaceId());
  if (ms == nullptr) return Acad::eNotApplicable;
  AcDbExtents all;
  for (const AcDbObjectId& id : ms->entityIds()) {
    if (id.isErased()) continue;
    auto* ent = peek<AcDbEntity>(id);
    AcDbExtents e;
    if (ent != nullptr && ent->getGeomExtents(e) == Acad::eOk) all.addExt(e);
  }
  // When no extents were found, the previous extmin_ and extmax_ are kept.
  if (!all.isValid()) return Acad::eInvalidExtents;
  extmin_ = all.minPoint();
  extmax_ = all.maxPoint();
  return Acad::eOk;
}

const resbuf* AcDbDatabase::headerVar(const std::string& name) const {
  auto it = headerVars_.find(name);
  return it == headerVars_.end() ? nullptr : it->second;
}

Acad::ErrorStatus AcDbDatabase::setHeaderVar(const std::string& name, const resbuf* value) {
  // Non-finite values are rejected before anything changes.
  if (!zr::db::keptChainIsFinite(value)) return Acad::eInvalidInput;
  resbuf* copy = value != nullptr ? acutCopyChain(value) : nullptr;
  // If copying fails, the old value stays.
  if (value != nullptr && copy == nullptr) return Acad::eOutOfMemory;
  auto it = headerVars_.find(name);
  if (it != headerVars_.end()) {
    acutRelRb(it->second);
    // A null value erases the entry; a null value for a name with no entry changes nothing.
    if (copy == nullptr) {
      headerVars_.erase(it);
      return Acad::eOk;
    }
    it->second = copy;
  } else if (copy != nullptr) {
    headerVars_[name] = copy;
  }
  return Acad::eOk;
}

std::vector<std::string> AcDbDatabase::headerVarNames() const {
  std::vector<std::string> names;
  for (const auto& [name, rb] : headerVars_) names.push_back(name);
  return names;
}

// ---- Files ---------------------------------------------------------------------------------

Acad::ErrorStatus AcDbDatabase::readDwgFile(const char* path) {
  if (dxfRead == nullptr) return Acad::eNotImplementedYet;
  if (path == nullptr) return Acad::eInvalidInput;
  lastMessage.clear();
  Acad::ErrorStatus es = dxfRead(path, this, lastMessage);
  // The filename changes only on success.
  if (es == Acad::eOk) filename_ = path;
  return es;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const char* path) {
  if (dxfWrite == nullptr) return Acad::eNotImplementedYet;
  if (path == nullptr) return Acad::eInvalidInput;
  lastMessage.clear();
  Acad::ErrorStatus es = dxfWrite(path, this, lastMessage);
  // As with reading, the filename is set only when the write succeeds.
  if (es == Acad::eOk) filename_ = path;
  return es;
}
