// Copies of objects inside a drawing: clone() of one object outside any database, and the deep
// clone of entities into a block of the same database.
#include <memory>

#include "db/acdb.h"
#include "db/dbinternal.h"
#include "db/rbfiler.h"

namespace zr::db {

AcDbEntity* copyEntity(const AcDbEntity* src, AcDbDatabase* target) {
  zr::db::ResbufFiler out(AcDbDxfFiler::kCopyFiler, src->database());
  if (src->dxfOutFields(&out) != Acad::eOk) return nullptr;
  std::unique_ptr<resbuf, int (*)(resbuf*)> chain(out.takeChain(), acutRelRb);
  // The owner and the extension dictionary stay behind.
  for (resbuf* rb = chain.get(); rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 330 || rb->restype == 360) rb->resval.rlname[0] = rb->resval.rlname[1] = 0;
  }
  std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(src->isA()->create()));
  if (!copy) return nullptr;
  zr::db::ResbufFiler in(AcDbDxfFiler::kCopyFiler, target, chain.get());
  if (copy->dxfInFields(&in) != Acad::eOk) return nullptr;
  copy->setOwnerId(AcDbObjectId());
  if (const resbuf* x = src->xDataChain()) {
    for (const resbuf* rb = x; rb != nullptr; rb = rb->rbnext) {
      if (rb->restype == 1001) target->registerApp(rb->resval.rstring);
    }
    copy->setXData(x);
  }
  return copy.release();
}

}  // namespace zr::db

AcRxObject* AcDbObject::clone() const {
  const auto* entity = AcDbEntity::cast(this);
  if (entity == nullptr || !subObjectIds().isEmpty()) return nullptr;
  AcDbEntity* copy = zr::db::copyEntity(entity, zr::db::databaseFor(this));
  // A copy in no database has no handle of its own to write back.
  return copy;
}

Acad::ErrorStatus AcDbIdMapping::assign(const AcDbIdPair& pair) {
  for (AcDbIdPair& p : pairs_) {
    if (p.key() == pair.key()) {
      p = pair;
      return Acad::eOk;
    }
  }
  pairs_.push_back(pair);
  return Acad::eOk;
}

bool AcDbIdMapping::compute(AcDbIdPair& pair) const {
  for (const AcDbIdPair& p : pairs_) {
    if (p.key() == pair.key()) {
      pair = p;
      return true;
    }
  }
  return false;
}

namespace {

// The copy of `sub` (a vertex or an attribute) added to the database under `owner`.
void copySubObject(AcDbDatabase* db, AcDbObjectId subId, AcDbEntity* owner) {
  AcDbEntity* sub = nullptr;
  if (acdbOpenAcDbEntity(sub, subId, AcDb::kForRead) != Acad::eOk) return;
  AcDbEntity* copy = zr::db::copyEntity(sub, db);
  sub->close();
  if (copy == nullptr) return;
  AcDbObjectId id;
  if (db->addAcDbObject(id, copy, owner->objectId()) != Acad::eOk) {
    delete copy;
    return;
  }
  owner->adoptReadChild(id);
  copy->close();
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::deepCloneObjects(const AcDbObjectIdArray& ids, AcDbObjectId owner,
                                                 AcDbIdMapping& mapping, bool) {
  mapping.setDestDb(this);
  AcDbBlockTableRecord* block = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(block, owner, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  if (block->database() != this) {
    block->close();
    return Acad::eWrongDatabase;
  }
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* src = nullptr;
    if (id.database() != this || acdbOpenAcDbEntity(src, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbEntity* copy = zr::db::copyEntity(src, this);
    const AcDbObjectIdArray subs = src->subObjectIds();
    src->close();
    if (copy == nullptr) continue;
    AcDbObjectId newId;
    if ((es = block->appendAcDbEntity(newId, copy)) != Acad::eOk) {
      delete copy;
      break;
    }
    for (const AcDbObjectId& sub : subs) copySubObject(this, sub, copy);
    copy->close();
    mapping.assign(AcDbIdPair(id, newId, /*isCloned=*/true, /*isPrimary=*/true));
  }
  block->close();
  return es;
}
