// Writing one object, or one entity and what follows it, as DXF tags.
#include "db/dbkeptinternal.h"
#include "dxf/objectwriter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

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

namespace {

// The sub-objects of an entity: a vertex owner's own list, read in place (a mesh holds tens of
// thousands and is written a run of parts at a time), or the copy other entities give.
class SubObjects {
 public:
  explicit SubObjects(const AcDbEntity* ent) {
    if (const auto* owner = dynamic_cast<const ZrVertexOwner*>(ent)) {
      list_ = &owner->vertexIds();
      return;
    }
    copy_ = ent->subObjectIds();
  }
  size_t size() const { return list_ != nullptr ? list_->size() : static_cast<size_t>(copy_.length()); }
  AcDbObjectId operator[](size_t k) const { return list_ != nullptr ? (*list_)[k] : copy_[static_cast<int>(k)]; }

 private:
  const std::vector<AcDbObjectId>* list_ = nullptr;
  AcDbObjectIdArray copy_;
};

}  // namespace

size_t entityParts(ClassFactsCache& classes, AcDbObject* obj) {
  const ClassFacts& facts = classes.of(obj);
  if (!facts.entity || facts.neverSeqend) return 1;
  return 1 + SubObjects(static_cast<AcDbEntity*>(obj)).size();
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
  const SubObjects subs(ent);
  const size_t parts = 1 + subs.size();
  // Found once for the run's parts, not for each of them.
  const AcDbPolyFaceMesh* mesh = AcDbPolyFaceMesh::cast(ent);
  for (size_t k = std::max<size_t>(from, 1); k < std::min(to, parts); ++k) {
    const AcDbObjectId sub = subs[k - 1];
    if (!(sub.stub() != nullptr && sub.stub()->lazy ? writePartNotMade(ent, mesh, sub) : writeObjectId(sub))) return false;
  }
  if (to < parts || !hasSeqend(ent)) return true;
  return writeSeqend(ent);
}

bool ObjectWriter::writePartNotMade(const AcDbEntity* owner, const AcDbPolyFaceMesh* mesh, AcDbObjectId id) {
  if (id.isErased()) return true;
  const AcDbObject* part = nullptr;
  // A reference's attribute is made aside for the writing, and goes after it.
  std::unique_ptr<AcDbAttribute> attribute;
  if (mesh != nullptr) {
    part = mesh->zrFillPart(id.stub(), partVertex_, partFace_);
    if (part == &partVertex_ || part == &partFace_) {
      const bool written = writeMeshPart(*static_cast<const AcDbEntity*>(part), part == &partVertex_);
      const_cast<AcDbObject*>(part)->zrSetId(AcDbObjectId());
      return written;
    }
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

bool ObjectWriter::SharedPartTags::matches(const AcDbEntity& part) const {
  const double scale = part.linetypeScale();
  return known && owner == part.ownerId() && layer == part.layerId() && linetype == part.linetypeId() &&
         color == part.color() && std::memcmp(&linetypeScale, &scale, sizeof scale) == 0 &&
         lineWeight == part.lineWeight() && visibility == part.visibility();
}

void ObjectWriter::writePartNumbers(TagWriter& tags, const AcDbEntity& part, bool isVertex) {
  if (isVertex) {
    const AcGePoint3d p = static_cast<const AcDbPolyFaceMeshVertex&>(part).position();
    tags.point(10, p.x, p.y, p.z);
    return;
  }
  const auto& face = static_cast<const AcDbFaceRecord&>(part);
  for (uint16_t i = 0; i < 4; ++i) {
    int16_t v = 0;
    bool visible = true;
    face.getVertexAt(i, v);
    face.isEdgeVisibleAt(i, visible);
    // A face's vertex numbers as the face writes them: an invisible edge's negative.
    if (v != 0) tags.integer(71 + i, visible ? v : -v);
  }
}

bool ObjectWriter::learnSharedTags(const AcDbEntity& part, bool isVertex, SharedPartTags& shared) {
  shared = SharedPartTags{};
  shared.known = true;
  shared.owner = part.ownerId();
  shared.layer = part.layerId();
  shared.linetype = part.linetypeId();
  shared.color = part.color();
  shared.linetypeScale = part.linetypeScale();
  shared.lineWeight = part.lineWeight();
  shared.visibility = part.visibility();
  std::string whole, head, handle, numbers;
  {
    TagWriter tags(whole);
    DxfFileFiler filer(db_, tags);
    Acad::ErrorStatus es = part.dxfOut(&filer);
    // Such a part is written through the writer's filer, which says what failed.
    if (es != Acad::eOk || filer.filerStatus() != Acad::eOk || !tags.allFinite()) return false;
  }
  {
    TagWriter tags(head);
    tags.string(0, part.dxfTypeName());
  }
  {
    TagWriter tags(handle);
    tags.handle(part.zrHandleCode(), part.handle().value());
  }
  {
    TagWriter tags(numbers);
    writePartNumbers(tags, part, isVertex);
  }
  // The part's tags must be its type, its handle, the shared tags, its numbers and the shared
  // tags after them; otherwise every such part goes through the filer.
  const size_t start = head.size() + handle.size();
  if (whole.compare(0, head.size(), head) != 0 || whole.compare(head.size(), handle.size(), handle) != 0) return false;
  const size_t at = whole.rfind(numbers);
  if (at == std::string::npos || at < start) return false;
  shared.head = std::move(head);
  shared.between = whole.substr(start, at - start);
  shared.after = whole.substr(at + numbers.size());
  shared.usable = true;
  return true;
}

bool ObjectWriter::writeMeshPart(const AcDbEntity& part, bool isVertex) {
  SharedPartTags& shared = isVertex ? sharedVertex_ : sharedFace_;
  if (!shared.matches(part)) learnSharedTags(part, isVertex, shared);
  if (!shared.usable) return writeObject(const_cast<AcDbEntity*>(&part));
  const bool finiteBefore = tags_.allFinite();
  tags_.raw(shared.head);
  tags_.handle(part.zrHandleCode(), part.handle().value());
  tags_.raw(shared.between);
  writePartNumbers(tags_, part, isVertex);
  tags_.raw(shared.after);
  if (!finiteBefore || tags_.allFinite()) return flush();
  if (!flush()) return false;
  return fail(std::string("objet ") + part.dxfTypeName() + " " + handleText(part.handle()) + " : valeur numérique non finie");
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
