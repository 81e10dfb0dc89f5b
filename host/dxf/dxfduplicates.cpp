// References by a handle two objects of a file had, pointed at the one of the kind they expect.
#include "db/dbkeptinternal.h"
#include "dxf/dxfduplicates.h"

#include <cstring>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbinternal.h"
#include "db/dbkept.h"
#include "db/dbsymtb.h"
#include "dxf/dxfvalue.h"

namespace zr::dxf {
namespace {

// What a reference may expect of the object it names.
enum class Kind { Entity, BlockRecord, Layout, Other };

bool isLayout(const AcDbObject* obj) {
  const auto* kept = ZrKeptObject::cast(obj);
  return kept != nullptr && std::strcmp(kept->dxfTypeName(), "LAYOUT") == 0;
}

Kind kindOf(AcDbObjectId id) {
  AcDbStub* s = id.stub();
  if (s == nullptr) return Kind::Other;
  if (s->lazy) return Kind::Entity;  // a mesh's vertex not made yet
  const AcDbObject* obj = s->object;
  if (AcDbEntity::cast(obj) != nullptr) return Kind::Entity;
  if (AcDbBlockTableRecord::cast(obj) != nullptr) return Kind::BlockRecord;
  if (isLayout(obj)) return Kind::Layout;
  return Kind::Other;
}

std::string shownHandle(uint64_t h) {
  std::string s;
  appendHandle(s, h);
  return s;
}

}  // namespace

std::vector<std::string> repairDuplicateReferences(AcDbDatabase* db,
                                                   const std::vector<std::pair<uint64_t, AcDbObjectId>>& renumbered) {
  std::vector<std::string> repaired;
  for (const auto& [handle, second] : renumbered) {
    AcDbObjectId first;
    if (db->getAcDbObjectId(first, /*createIfNotFound=*/false, AcDbHandle(handle)) != Acad::eOk) continue;
    if (first == second || !first.isValid() || !second.isValid()) continue;
    const Kind was = kindOf(first), is = kindOf(second);
    if (was == is) continue;  // nothing tells which one a reference meant
    size_t count = 0;
    db->forEachStub([&](AcDbStub& s) {
      AcDbObject* obj = s.object;
      if (obj == nullptr || s.erased) return true;
      const AcDbObjectId self(&s);
      // A dictionary's entries are objects, never entities.
      if (auto* dict = AcDbDictionary::cast(obj); dict != nullptr && was == Kind::Entity && is != Kind::Entity) {
        for (const auto& [key, id] : dict->entries())
          if (id == first && dict->zrRepointEntry(key.c_str(), second) == Acad::eOk) ++count;
      }
      // A block record names its layout (340).
      if (auto* rec = AcDbBlockTableRecord::cast(obj); rec != nullptr && is == Kind::Layout) {
        if (const zr::db::UnreadGroups* kept = rec->zrUnread()) {
          for (const auto& g : kept->groups()) {
            if (g.marker != "AcDbBlockTableRecord" || g.item->restype != 340 || AcDbDxfFiler::idOf(*g.item) != first)
              continue;
            AcDbDxfFiler::setId(*g.item, second);
            ++count;
          }
        }
      }
      // A layout names its block record (330 of its own part).
      if (auto* layout = ZrKeptObject::cast(obj); layout != nullptr && isLayout(obj) && is == Kind::BlockRecord) {
        bool inLayout = false;
        for (resbuf* rb = layout->zrKeptGroups(); rb != nullptr; rb = rb->rbnext) {
          if (rb->restype == 100) inLayout = std::strcmp(zr::db::stringOf(*rb), "AcDbLayout") == 0;
          if (!inLayout || rb->restype != 330 || AcDbDxfFiler::idOf(*rb) != first) continue;
          AcDbDxfFiler::setId(*rb, second);
          ++count;
        }
      }
      // An object owned by an entity is that entity's extension dictionary, or meant the other.
      if (was == Kind::Entity && is != Kind::Entity && AcDbEntity::cast(obj) == nullptr && obj->ownerId() == first &&
          first.stub()->object->extensionDictionary() != self && self != second) {
        obj->setOwnerId(second);
        ++count;
      }
      return true;
    });
    if (count == 0) continue;
    const char* type = second.stub()->object->dxfTypeName();
    repaired.push_back(std::to_string(count) + " référence(s) au handle " + shownHandle(handle) + " dirigée(s) vers l'objet « " +
                       type + " » qui l'avait aussi, maintenant handle " + shownHandle(second.handle().value()));
  }
  return repaired;
}

}  // namespace zr::dxf
