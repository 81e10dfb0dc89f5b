// Copies between databases: a whole drawing inserted as a block.
#include <map>
#include <memory>

#include "db/acdb.h"
#include "db/dbinternal.h"
#include "db/rbfiler.h"

namespace {

template <class T>
T* peek(AcDbObjectId id) {
  AcDbStub* s = id.stub();
  // The object is read through its stub without being opened; an erased object, or one of another
  // class, gives null.
  return s != nullptr && !s->erased ? T::cast(s->object) : nullptr;
}

// Copies the entities of `from` into the open block `to`, sub-objects included.
Acad::ErrorStatus copyEntities(const AcDbBlockTableRecord* from, AcDbBlockTableRecord* to, AcDbDatabase* target) {
  // Erased ids and non-entities are skipped. A copy that fails stops the loop with eInvalidInput,
  // and the entities already appended stay in place.
  for (const AcDbObjectId& id : from->entityIds()) {
    auto* src = peek<AcDbEntity>(id);
    if (src == nullptr) continue;
    AcDbEntity* copy = zr::db::copyEntity(src, target);
    if (copy == nullptr) return Acad::eInvalidInput;
    AcDbObjectId newId;
    if (Acad::ErrorStatus es = to->appendAcDbEntity(newId, copy); es != Acad::eOk) {
      delete copy;
      return es;
    }
    // Sub-objects are added with the new entity as owner and then adopted by it; one that fails is
    // skipped rather than failing the entity. The entity itself is closed only after this.
    for (const AcDbObjectId& subId : src->subObjectIds()) {
      auto* sub = peek<AcDbEntity>(subId);
      if (sub == nullptr) continue;
      AcDbEntity* subCopy = zr::db::copyEntity(sub, target);
      if (subCopy == nullptr) continue;
      AcDbObjectId sid;
      if (target->addAcDbObject(sid, subCopy, newId) != Acad::eOk) {
        delete subCopy;
        continue;
      }
      copy->adoptReadChild(sid);
      subCopy->close();
    }
    copy->close();
  }
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const char* blockName, AcDbDatabase* source, bool) {
  blockId.setNull();
  // A database cannot be inserted into itself, and the block name must pass acdbSNValid with a
  // result of 1.
  if (source == nullptr || source == this) return Acad::eInvalidInput;
  if (blockName == nullptr || acdbSNValid(blockName, 0) != 1) return Acad::eInvalidSymbolTableName;
  auto* srcTable = peek<AcDbBlockTable>(source->blockTableId());
  auto* srcModel = peek<AcDbBlockTableRecord>(source->modelSpaceId());
  if (srcTable == nullptr || srcModel == nullptr) return Acad::eInvalidInput;
  AcDbBlockTable* table = nullptr;
  Acad::ErrorStatus es = getBlockTable(table, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  // The source's own blocks come first (empty), so that references inside resolve; a block of
  // the same name already here is kept.
  std::vector<std::pair<AcDbObjectId, AcDbObjectId>> toFill;
  // Layouts and names already in this table are skipped, so an existing block keeps its contents.
  // Each new empty record is paired with its source and filled once the table is closed.
  for (const AcDbObjectId& rid : srcTable->recordIds()) {
    auto* rec = peek<AcDbBlockTableRecord>(rid);
    if (rec == nullptr || rec->isLayout() || table->has(rec->name())) continue;
    auto* copy = new AcDbBlockTableRecord();
    copy->setName(rec->name());
    copy->setOrigin(rec->origin());
    copy->setComments(rec->comments());
    AcDbObjectId nid;
    if (table->add(nid, copy) != Acad::eOk) {
      delete copy;
      continue;
    }
    copy->close();
    toFill.emplace_back(rid, nid);
  }
  // The block itself: replaced when it exists.
  AcDbObjectId target;
  // An existing block of that name keeps its record and id: its entities are erased and its origin
  // is reset to the source's insertion base.
  if (table->getAt(blockName, target) == Acad::eOk) {
    AcDbBlockTableRecord* old = nullptr;
    if (acdbOpenObject(old, target, AcDb::kForWrite) == Acad::eOk) {
      for (const AcDbObjectId& eid : old->entityIds()) {
        AcDbEntity* e = nullptr;
        if (acdbOpenAcDbEntity(e, eid, AcDb::kForWrite) == Acad::eOk) {
          e->erase();
          e->close();
        }
      }
      old->setOrigin(source->insbase());
      old->close();
    }
  } else {
    auto* rec = new AcDbBlockTableRecord();
    rec->setName(blockName);
    rec->setOrigin(source->insbase());
    if ((es = table->add(target, rec)) != Acad::eOk) {
      delete rec;
      table->close();
      return es;
    }
    rec->close();
  }
  // The table is closed before any block is filled; each block is then opened on its own for
  // write.
  table->close();
  for (const auto& [from, to] : toFill) {
    AcDbBlockTableRecord* dst = nullptr;
    if (acdbOpenObject(dst, to, AcDb::kForWrite) != Acad::eOk) continue;
    // Errors while filling these blocks are not reported; only the model-space copy below decides
    // the result.
    copyEntities(peek<AcDbBlockTableRecord>(from), dst, this);
    dst->close();
  }
  AcDbBlockTableRecord* dst = nullptr;
  if ((es = acdbOpenObject(dst, target, AcDb::kForWrite)) != Acad::eOk) return es;
  es = copyEntities(srcModel, dst, this);
  dst->close();
  // blockId is set only on success. On failure it stays null, while the blocks and entities
  // already added remain.
  if (es == Acad::eOk) blockId = target;
  return es;
}
