// AcDbObject: identity, open state, erasing, extension dictionaries, extended data, filing.
#include "db/dbfiniteinternal.h"
#include "db/dbkeptinternal.h"
#include "db/dbmain.h"

#include <atomic>
#include <cstring>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbinternal.h"
#include "db/dbkept.h"
#include "db/dbsymtb.h"

ACRX_DEFINE_MEMBERS_IMPL(AcDbObject, AcRxObject, "", nullptr)

namespace {
constexpr int kMaxReaders = 256;
constexpr size_t kMaxXDataBytes = 16383;

// The bytes an extended data item takes, as the host counts its 16 KB limit (near enough).
size_t xdataItemSize(const resbuf* rb) {
  switch (acutRbValueKind(rb->restype)) {
    case RbValueKind::String: return 3 + (rb->resval.rstring ? std::strlen(rb->resval.rstring) : 0);
    case RbValueKind::Binary: return 3 + size_t(rb->resval.rbinary.clen > 0 ? rb->resval.rbinary.clen : 0);
    case RbValueKind::Point: return 2 + 24;
    case RbValueKind::Real: return 2 + 8;
    case RbValueKind::Short: return 2 + 2;
    case RbValueKind::Long: return 2 + 4;
    default: return 2;
  }
}

bool isXDataCode(int code) { return code >= 1000 && code <= 1071; }
}  // namespace

AcDbObject::AcDbObject() = default;

AcDbObject::~AcDbObject() {
  // An object of a database deleted by mistake (instead of closed) leaves its id empty rather
  // than dangling: opening it then fails with eKeyNotFound.
  if (AcDbStub* s = id_.stub(); s != nullptr && s->object == this) {
    s->object = nullptr;
    s->writeOpen = false;
    s->readers = 0;
  }
  acutRelRb(xdata_);
  delete unread_;
}

void AcDbObject::zrSetUnread(zr::db::UnreadGroups* groups) {
  if (groups == unread_) return;
  delete unread_;
  unread_ = groups;
}

AcDbDatabase* AcDbObject::database() const { return id_.database(); }
AcDbHandle AcDbObject::handle() const { return id_.handle(); }

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId owner) {
  owner_ = owner;
  return Acad::eOk;
}

bool AcDbObject::isReadEnabled() const {
  if (id_.isNull()) return true;
  const AcDbStub* s = id_.stub();
  return s->writeOpen || s->readers > 0;
}

bool AcDbObject::isWriteEnabled() const {
  if (id_.isNull()) return true;
  return id_.stub()->writeOpen;
}

Acad::ErrorStatus AcDbObject::assertWriteEnabled() const {
  return isWriteEnabled() ? Acad::eOk : Acad::eNotOpenForWrite;
}

bool AcDbObject::isErased() const { return id_.isErased(); }

Acad::ErrorStatus AcDbObject::close() {
  if (id_.isNull()) return Acad::eNotInDatabase;
  AcDbStub* s = id_.stub();
  if (s->writeOpen) {
    s->writeOpen = false;
    zrNoteChange();
    return Acad::eOk;
  }
  // Readers are counted by several threads at once when a save formats a drawing's entities in
  // parallel runs (an entity split between two runs is open in both).
  std::atomic_ref<uint16_t> readers(s->readers);
  for (uint16_t n = readers.load(); n > 0;)
    if (readers.compare_exchange_weak(n, uint16_t(n - 1))) return Acad::eOk;
  return Acad::eNotOpenForRead;
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
  if (id_.isNull()) return Acad::eOk;
  AcDbStub* s = id_.stub();
  if (s->writeOpen) return Acad::eWasOpenForWrite;
  if (s->readers == 0) return Acad::eNotOpenForRead;
  if (s->readers > 1) return Acad::eWasOpenForRead;
  s->readers = 0;
  s->writeOpen = true;
  s->database()->zrRecordBeforeChange(s);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
  if (id_.isNull()) return Acad::eOk;
  AcDbStub* s = id_.stub();
  if (!s->writeOpen) return Acad::eNotOpenForWrite;
  s->writeOpen = false;
  s->readers = 1;
  zrNoteChange();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
  if (id_.isNull()) return Acad::eNotInDatabase;
  AcDbStub* s = id_.stub();
  if (!s->writeOpen) return Acad::eNotOpenForWrite;
  if (erasing && s->erased) return Acad::eWasErased;
  if (!erasing && !s->erased) return Acad::eWasNotErased;
  s->erased = erasing;
  zr::db::noteStructureChange();
  // Sub-objects (vertices, attributes) and the extension dictionary follow their owner.
  AcDbObjectIdArray subs = subObjectIds();
  if (!extDict_.isNull()) subs.append(extDict_);
  for (const AcDbObjectId& sub : subs) {
    AcDbStub* ss = sub.stub();
    if (ss == nullptr || ss->erased == erasing) continue;
    // Its state is kept for undo: its object first.
    if (ss->lazy) s->database()->zrMakeLazyObject(ss);
    if (ss->object == nullptr) continue;
    s->database()->zrRecordBeforeChange(ss);
    ss->erased = erasing;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
  if (id_.isNull()) return Acad::eNotInDatabase;
  if (!extDict_.isNull() && !extDict_.isErased() && extDict_.isValid()) return Acad::eAlreadyInDb;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  auto* dict = new AcDbDictionary();
  dict->setTreatElementsAsHard(true);
  AcDbObjectId dictId;
  Acad::ErrorStatus es = database()->addAcDbObject(dictId, dict, id_);
  if (es != Acad::eOk) {
    delete dict;
    return es;
  }
  dict->close();
  extDict_ = dictId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary() {
  if (extDict_.isNull()) return Acad::eKeyNotFound;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbDictionary* dict = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(dict, extDict_, AcDb::kForWrite, true);
  if (es != Acad::eOk) return es;
  if (dict->numEntries() != 0) {
    dict->close();
    return Acad::eNotApplicable;
  }
  if (!dict->isErased()) dict->erase();
  dict->close();
  extDict_.setNull();
  return Acad::eOk;
}

// ---- Extended data ------------------------------------------------------------------------

resbuf* AcDbObject::xData(const char* regappName) const {
  resbuf head{};
  resbuf* tail = &head;
  bool copying = false;
  for (const resbuf* rb = xdata_; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 1001) {
      copying = regappName == nullptr || zr::db::equalsNoCase(rb->resval.rstring, regappName);
    }
    if (!copying) continue;
    resbuf* copy = acutCopyRb(rb);
    if (copy == nullptr) {
      acutRelRb(head.rbnext);
      return nullptr;
    }
    tail->rbnext = copy;
    tail = copy;
  }
  return head.rbnext;
}

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
  if (xdata == nullptr) return Acad::eOk;
  if (xdata->restype != 1001 || !zr::db::chainIsFinite(xdata)) return Acad::eInvalidInput;
  AcDbDatabase* db = zr::db::databaseFor(this);
  // Check everything before changing anything.
  for (const resbuf* rb = xdata; rb != nullptr; rb = rb->rbnext) {
    if (!isXDataCode(rb->restype)) return Acad::eInvalidInput;
    if (acutRbValueKind(rb->restype) == RbValueKind::String && rb->resval.rstring == nullptr && rb->restype != 1002)
      return Acad::eInvalidInput;
    if (rb->restype == 1001) {
      if (db == nullptr) return Acad::eNoDatabase;
      if (!db->isRegAppRegistered(rb->resval.rstring)) return Acad::eRegappIdNotFound;
    }
  }
  // Keep the runs of applications not named in `xdata`, in their order, then the new runs.
  resbuf head{};
  resbuf* tail = &head;
  bool keep = false;
  auto named = [&](const char* app) {
    for (const resbuf* rb = xdata; rb != nullptr; rb = rb->rbnext) {
      if (rb->restype == 1001 && zr::db::equalsNoCase(rb->resval.rstring, app)) return true;
    }
    return false;
  };
  for (const resbuf* rb = xdata_; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 1001) keep = !named(rb->resval.rstring);
    if (!keep) continue;
    tail->rbnext = acutCopyRb(rb);
    if (tail->rbnext == nullptr) { acutRelRb(head.rbnext); return Acad::eOutOfMemory; }
    tail = tail->rbnext;
  }
  for (const resbuf* rb = xdata; rb != nullptr; rb = rb->rbnext) {
    // A run made of its 1001 alone removes the application's data.
    if (rb->restype == 1001 && (rb->rbnext == nullptr || rb->rbnext->restype == 1001)) continue;
    tail->rbnext = acutCopyRb(rb);
    if (tail->rbnext == nullptr) { acutRelRb(head.rbnext); return Acad::eOutOfMemory; }
    tail = tail->rbnext;
  }
  size_t bytes = 0;
  for (const resbuf* rb = head.rbnext; rb != nullptr; rb = rb->rbnext) bytes += xdataItemSize(rb);
  if (bytes > kMaxXDataBytes) {
    acutRelRb(head.rbnext);
    return Acad::eXdataSizeExceeded;
  }
  acutRelRb(xdata_);
  xdata_ = head.rbnext;
  return Acad::eOk;
}

void AcDbObject::zrAdoptXData(resbuf* chain) {
  acutRelRb(xdata_);
  xdata_ = chain;
}

// ---- Hand over -----------------------------------------------------------------------------

Acad::ErrorStatus AcDbObject::handOverTo(AcDbObject* newObject, bool keepXData, bool keepExtDict) {
  if (newObject == nullptr) return Acad::eNullObjectPointer;
  if (newObject == this) return Acad::eSelfReference;
  if (id_.isNull()) return Acad::eNotInDatabase;
  if (!newObject->id_.isNull()) return Acad::eAlreadyInDb;
  AcDbStub* s = id_.stub();
  if (!s->writeOpen) return Acad::eNotOpenForWrite;
  newObject->id_ = id_;
  newObject->owner_ = owner_;
  if (keepXData) {
    newObject->zrAdoptXData(xdata_);
    xdata_ = nullptr;
  }
  if (keepExtDict) {
    newObject->extDict_ = extDict_;
    extDict_.setNull();
  }
  if (auto* ent = AcDbEntity::cast(newObject)) ent->setDatabaseDefaults(s->database());
  s->object = newObject;
  zr::db::noteStructureChange();
  id_.setNull();
  owner_.setNull();
  return Acad::eOk;
}

// ---- Filing --------------------------------------------------------------------------------

const char* AcDbObject::dxfTypeName() const { return isA()->dxfName(); }

Acad::ErrorStatus AcDbObject::adoptReadChild(AcDbObjectId) { return Acad::eOk; }

Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeHandle(zrHandleCode(), handle());
  // An extension dictionary the drawing does not hold (a file named one it lacked) is not
  // written to a file: its group would name none, and be gone at the next reading.
  const bool dictHeld = extDict_.isValid() && !extDict_.isErased();
  if (!extDict_.isNull() && (dictHeld || filer->filerType() != AcDbDxfFiler::kFileFiler)) {
    filer->writeString(102, "{ACAD_XDICTIONARY");
    filer->writeObjectId(360, extDict_);
    filer->writeString(102, "}");
  }
  return filer->writeObjectId(330, owner_);
}

Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* filer) {
  const bool setsStructure = filer->filerType() == AcDbDxfFiler::kFileFiler ||
                             filer->filerType() == AcDbDxfFiler::kUndoFiler || id_.isNull();
  resbuf item{};
  for (;;) {
    Acad::ErrorStatus es = filer->readItem(&item);
    if (es == Acad::eEndOfFile) return Acad::eOk;
    if (es != Acad::eOk) return es;
    switch (item.restype) {
      case 5:
      case 105:
        // 105 is the handle of the records whose 5 holds data; it wins over a 5 read before.
        if (item.restype == zrHandleCode() || readHandle_.isNull())
          readHandle_ = AcDbHandle(zr::db::stringOf(item));
        break;
      case 102: {
        const std::string group = zr::db::stringOf(item);
        if (group == "}") break;
        // {ACAD_XDICTIONARY 360 } is the extension dictionary; other application groups
        // ({ACAD_REACTORS 330 ... } ...) are kept as read. Read to the closing brace.
        const bool isXDict = group == "{ACAD_XDICTIONARY";
        if (!isXDict) filer->zrKeepUnread(item);
        while ((es = filer->readItem(&item)) == Acad::eOk) {
          if (isXDict && item.restype == 360 && setsStructure) extDict_ = AcDbDxfFiler::idOf(item);
          if (!isXDict) filer->zrKeepUnread(item);
          if (item.restype == 102) break;
        }
        if (es != Acad::eOk && es != Acad::eEndOfFile) return es;
        if (es == Acad::eEndOfFile) return Acad::eOk;
        break;
      }
      case 330:
        if (setsStructure) owner_ = AcDbDxfFiler::idOf(item);
        break;
      case 2:
        // A table's kind, before its handle.
        if (AcDbSymbolTable::cast(this)) break;
        filer->pushBackItem();
        return Acad::eOk;
      default:
        // The first subclass marker, or anything else of the next class, ends the object part.
        filer->pushBackItem();
        return Acad::eOk;
    }
  }
}

Acad::ErrorStatus AcDbObject::dxfOut(AcDbDxfFiler* filer) const {
  filer->writeString(0, dxfTypeName());
  // A table's kind comes right after its type: (0 "TABLE") (2 "LAYER").
  if (auto* table = AcDbSymbolTable::cast(this)) filer->writeString(2, table->tableName());
  filer->zrBeginFields(unread_);
  Acad::ErrorStatus es = dxfOutFields(filer);
  filer->zrEndFields();
  if (es != Acad::eOk) return es;
  if (filer->filerType() != AcDbDxfFiler::kFileFiler) return filer->filerStatus();
  for (const resbuf* rb = xdata_; rb != nullptr; rb = rb->rbnext) {
    es = filer->writeResBuf(*rb);
    if (es != Acad::eOk) return es;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfIn(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // Extended data to the end, from its first application's name.
  resbuf head{};
  resbuf* tail = &head;
  resbuf item{};
  bool inXData = false;
  while ((es = filer->readItem(&item)) == Acad::eOk) {
    if (item.restype == -3) continue;
    inXData = inXData || item.restype == 1001;
    if (!inXData || !isXDataCode(item.restype)) {
      // Groups after the fields that no class read (an embedded object, a subclass of a
      // newer version, a group of an extended data code before any application's name ...)
      // are kept in place.
      filer->zrKeepUnread(item);
      continue;
    }
    resbuf* copy = acutCopyRb(&item);
    if (copy == nullptr) { acutRelRb(head.rbnext); return Acad::eOutOfMemory; }
    tail->rbnext = copy;
    tail = copy;
  }
  if (es != Acad::eEndOfFile) {
    acutRelRb(head.rbnext);
    return es;
  }
  if (head.rbnext != nullptr) zrAdoptXData(head.rbnext);
  zrSetUnread(filer->zrTakeUnread());
  return Acad::eOk;
}

// ---- Opening -------------------------------------------------------------------------------

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  obj = nullptr;
  if (id.isNull()) return Acad::eNullObjectId;
  AcDbStub* s = id.stub();
  if (s->lazy) s->database()->zrMakeLazyObject(s);
  if (s->object == nullptr) return Acad::eKeyNotFound;
  if (s->erased && !openErased) return Acad::eWasErased;
  if (s->writeOpen) return Acad::eWasOpenForWrite;
  if (mode == AcDb::kForWrite) {
    if (s->readers > 0) return Acad::eWasOpenForRead;
    s->writeOpen = true;
    s->database()->zrRecordBeforeChange(s);
  } else {
    // Counted as close() counts them: opened by several threads at once while a save formats.
    std::atomic_ref<uint16_t> readers(s->readers);
    for (uint16_t n = readers.load();;) {
      if (n >= kMaxReaders) return Acad::eAtMaxReaders;
      if (readers.compare_exchange_weak(n, uint16_t(n + 1))) break;
    }
  }
  obj = s->object;
  return Acad::eOk;
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObject(ent, id, mode, openErased);
}
