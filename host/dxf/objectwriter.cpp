// Writing one object, or one entity and what follows it, as DXF tags.
#include "db/dbkeptinternal.h"
#include "dxf/objectwriter.h"

#include <algorithm>
#include <memory>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbkept.h"
#include "db/dbpoly.h"
#include "db/dbsymtb.h"
#include "dxf/complexentity.h"
#include "dxf/dxfvalue.h"

namespace zr::dxf {

const ClassFacts& ClassFactsCache::of(const AcDbObject* obj) {
  const AcRxClass* cls = obj->isA();
  if (cls == last_) return lastFacts_;
  auto [at, added] = facts_.try_emplace(cls);
  if (added) {
    ClassFacts& f = at->second;
    f.entity = AcDbEntity::cast(obj) != nullptr;
    f.hasSection = f.entity || AcDbSymbolTable::cast(obj) != nullptr || AcDbSymbolTableRecord::cast(obj) != nullptr;
    f.blockRecord = AcDbBlockTableRecord::cast(obj) != nullptr;
    f.neverSeqend = AcDbVertex::cast(obj) != nullptr;
  }
  last_ = cls;
  lastFacts_ = at->second;
  return lastFacts_;
}

std::string handleText(AcDbHandle h) {
  std::string s;
  appendHandle(s, h.value());
  return s;
}

bool ObjectWriter::writeObject(AcDbObject* obj) {
  const bool finiteBefore = tags_.allFinite();
  Acad::ErrorStatus es = obj->dxfOut(&filer_);
  if (es == Acad::eOk) es = filer_.filerStatus();
  if (es == Acad::eOk && (!finiteBefore || tags_.allFinite())) return flush();
  // A write that failed is what the user needs to hear of.
  if (!flush()) return false;
  const std::string what = std::string("objet ") + obj->dxfTypeName() + " " + handleText(obj->handle());
  if (es != Acad::eOk) {
    std::string why = filer_.errorMessage();
    return fail(what + " : " + (why.empty() ? acadErrorStatusText(es) : why));
  }
  return fail(what + " : valeur numérique non finie");
}

bool ObjectWriter::writeObjectId(AcDbObjectId id) {
  ReadGuard guard(id);
  if (guard.get() == nullptr) {
    if (guard.status() == Acad::eWasErased) return true;
    return fail("objet " + handleText(id.handle()) + " illisible (" + acadErrorStatusText(guard.status()) + ")");
  }
  return writeObject(guard.get());
}

size_t entityParts(ClassFactsCache& classes, AcDbObject* obj) {
  const ClassFacts& facts = classes.of(obj);
  if (!facts.entity || facts.neverSeqend) return 1;
  return 1 + static_cast<size_t>(static_cast<AcDbEntity*>(obj)->subObjectIds().length());
}

bool ObjectWriter::writeEntityParts(AcDbObjectId id, size_t from, size_t to) {
  ReadGuard guard(id);
  AcDbObject* obj = guard.get();
  if (obj == nullptr || !classes_.of(obj).entity) {
    // Said once, by the part that holds the entity itself.
    if (from > 0 || guard.status() == Acad::eWasErased || obj != nullptr) return true;
    return fail("entité " + handleText(id.handle()) + " illisible (" + acadErrorStatusText(guard.status()) + ")");
  }
  auto* ent = static_cast<AcDbEntity*>(obj);
  if (from == 0 && !writeObject(ent)) return false;
  if (classes_.of(ent).neverSeqend) return true;
  const AcDbObjectIdArray subs = ent->subObjectIds();
  const size_t parts = 1 + static_cast<size_t>(subs.length());
  for (size_t k = std::max<size_t>(from, 1); k < std::min(to, parts); ++k) {
    const AcDbObjectId sub = subs[static_cast<int>(k - 1)];
    if (!(sub.stub() != nullptr && sub.stub()->lazy ? writePartNotMade(ent, sub) : writeObjectId(sub))) return false;
  }
  if (to < parts || !hasSeqend(ent)) return true;
  return writeSeqend(ent);
}

bool ObjectWriter::writePartNotMade(const AcDbEntity* owner, AcDbObjectId id) {
  if (id.isErased()) return true;
  const AcDbObject* part = nullptr;
  // A reference's attribute is made aside for the writing, and goes after it.
  std::unique_ptr<AcDbAttribute> attribute;
  if (const auto* mesh = AcDbPolyFaceMesh::cast(owner)) {
    part = mesh->zrFillPart(id.stub(), partVertex_, partFace_);
  } else if (const auto* reference = AcDbBlockReference::cast(owner)) {
    attribute.reset(reference->zrMakePart(id.stub()));
    if (attribute != nullptr) {
      attribute->zrSetId(id);
      attribute->setOwnerId(owner->objectId());
    }
    part = attribute.get();
  }
  if (part == nullptr) return fail("objet " + handleText(id.handle()) + " illisible (" + acadErrorStatusText(Acad::eKeyNotFound) + ")");
  const bool written = writeObject(const_cast<AcDbObject*>(part));
  // Not the stub's object: it leaves the stub as it found it.
  const_cast<AcDbObject*>(part)->zrSetId(AcDbObjectId());
  return written;
}

bool ObjectWriter::writeSeqend(const AcDbEntity* ent) {
  tags_.string(0, "SEQEND");
  tags_.handle(5, seqendHandleOf(ent).value());
  // Its own groups as the file gave them: application groups of its head before its owner,
  // a layer of its own in place of the entity's.
  const resbuf* kept = ent->zrSeqendGroups();
  auto writeKept = [&](const resbuf* rb) {
    if (zr::db::writeKeptItem(&filer_, *rb) == Acad::eOk) return true;
    return fail("SEQEND " + handleText(seqendHandleOf(ent)) + " : " + filer_.errorMessage());
  };
  while (kept != nullptr && kept->restype == 102 && kept->resval.rstring != nullptr && kept->resval.rstring[0] == '{') {
    for (bool closed = false; kept != nullptr && !closed; kept = kept->rbnext) {
      closed = kept->restype == 102 && kept->resval.rstring != nullptr && kept->resval.rstring[0] != '{';
      if (!writeKept(kept)) return false;
    }
  }
  tags_.handle(330, ent->handle().value());
  tags_.string(100, "AcDbEntity");
  if (ent->ownerId() == db_->paperSpaceId()) tags_.integer(67, 1);
  bool ownLayer = false;
  for (const resbuf* rb = kept; rb != nullptr && rb->restype < 1000; rb = rb->rbnext) ownLayer = ownLayer || rb->restype == 8;
  if (!ownLayer) tags_.string(8, ent->layer());
  for (; kept != nullptr; kept = kept->rbnext)
    if (!writeKept(kept)) return false;
  return true;
}

}  // namespace zr::dxf
