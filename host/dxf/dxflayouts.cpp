// Repairs of the links between layout objects and their blocks.
#include "db/dbkeptinternal.h"
#include "dxf/dxflayouts.h"

#include <algorithm>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbinternal.h"
#include "db/dbkept.h"
#include "db/dbsymtb.h"

namespace zr::dxf {
namespace {

struct Layout {
  AcDbObjectId id;
  std::string name;
  resbuf* link = nullptr;  // the 330 of the layout's own groups
  resbuf* last = nullptr;  // the last of those groups, where a missing link goes
};

bool isBlockRecord(AcDbObjectId id) {
  return id.isValid() && !id.isErased() && AcDbBlockTableRecord::cast(id.stub()->object) != nullptr;
}

// The layout a block record names (its 340), or null.
AcDbObjectId layoutOfRecord(const AcDbBlockTableRecord* rec) {
  const zr::db::UnreadGroups* kept = rec->zrUnread();
  if (kept == nullptr) return AcDbObjectId();
  for (const auto& g : kept->groups())
    if (g.marker == "AcDbBlockTableRecord" && g.item->restype == 340) return AcDbDxfFiler::idOf(*g.item);
  return AcDbObjectId();
}

bool isPaperSpaceName(const char* name) { return zr::db::upper(name).rfind("*PAPER_SPACE", 0) == 0; }

// An id the file named whose object it lacks.
bool isMissing(AcDbObjectId id) { return !id.isNull() && id.stub()->object == nullptr; }

}  // namespace

std::vector<std::string> repairLayoutReferences(const std::vector<AcDbObjectId>& withoutHandle,
                                                std::vector<uint64_t>& repointed) {
  std::vector<std::string> repaired;
  for (const AcDbObjectId& id : withoutHandle) {
    auto* layout = id.isValid() && !id.isErased() ? ZrKeptObject::cast(id.stub()->object) : nullptr;
    if (layout == nullptr) continue;
    std::string name;
    AcDbObjectId block;
    bool inLayout = false;
    for (resbuf* rb = layout->zrKeptGroups(); rb != nullptr; rb = rb->rbnext) {
      if (rb->restype == 100) inLayout = zr::db::stringOf(*rb) == std::string("AcDbLayout");
      if (!inLayout) continue;
      if (rb->restype == 1 && name.empty()) name = zr::db::stringOf(*rb);
      if (rb->restype == 330 && block.isNull()) block = AcDbDxfFiler::idOf(*rb);
    }
    bool done = false;
    // Its entry in the dictionary that owns it.
    const AcDbObjectId owner = layout->ownerId();
    auto* dict = owner.isValid() && !owner.isErased() ? AcDbDictionary::cast(owner.stub()->object) : nullptr;
    AcDbObjectId entry;
    if (dict != nullptr && !name.empty() && dict->getAt(name.c_str(), entry) == Acad::eOk && isMissing(entry)) {
      repointed.push_back(entry.handle().value());
      dict->zrRepointEntry(name.c_str(), id);
      done = true;
    }
    // The link of its block record back to it.
    auto* rec = block.isValid() && !block.isErased() ? AcDbBlockTableRecord::cast(block.stub()->object) : nullptr;
    if (const zr::db::UnreadGroups* kept = rec != nullptr ? rec->zrUnread() : nullptr) {
      for (const auto& g : kept->groups()) {
        if (g.marker != "AcDbBlockTableRecord" || g.item->restype != 340 || !isMissing(AcDbDxfFiler::idOf(*g.item)))
          continue;
        repointed.push_back(AcDbDxfFiler::idOf(*g.item).handle().value());
        AcDbDxfFiler::setId(*g.item, id);
        done = true;
      }
    }
    if (done) repaired.push_back("présentation « " + name + " » lue sans handle : les références à elle sont réparées");
  }
  return repaired;
}

std::vector<std::string> repairLayoutLinks(AcDbDatabase* db, const std::vector<AcDbObjectId>& layoutIds) {
  std::vector<std::string> repaired;
  std::vector<Layout> layouts;
  for (const AcDbObjectId& id : layoutIds) {
    auto* obj = id.isValid() && !id.isErased() ? ZrKeptObject::cast(id.stub()->object) : nullptr;
    if (obj == nullptr || std::string_view(obj->dxfTypeName()) != "LAYOUT") continue;
    Layout l{id, "", nullptr};
    bool inLayout = false;
    for (resbuf* rb = obj->zrKeptGroups(); rb != nullptr; rb = rb->rbnext) {
      if (rb->restype == 100) inLayout = zr::db::stringOf(*rb) == std::string("AcDbLayout");
      if (!inLayout) continue;
      if (rb->restype == 1 && l.name.empty()) l.name = zr::db::stringOf(*rb);
      if (rb->restype == 330 && l.link == nullptr) l.link = rb;
      l.last = rb;
    }
    if (l.last != nullptr) layouts.push_back(l);
  }
  auto* table = AcDbBlockTable::cast(db->blockTableId().isValid() ? db->blockTableId().stub()->object : nullptr);
  if (layouts.empty() || table == nullptr) return repaired;
  // A layout some writers leave without its link (330) is linked as one whose link is wrong:
  // its block record names it, and other readers want both links.
  auto linked = [](const Layout& l) { return l.link != nullptr ? AcDbDxfFiler::idOf(*l.link) : AcDbObjectId(); };
  std::vector<AcDbObjectId> used;
  for (const Layout& l : layouts)
    if (isBlockRecord(linked(l))) used.push_back(linked(l));
  for (Layout& l : layouts) {
    if (isBlockRecord(linked(l))) continue;
    AcDbObjectId found;
    for (const AcDbObjectId& rid : table->recordIds()) {
      auto* rec = AcDbBlockTableRecord::cast(rid.stub()->object);
      if (rec != nullptr && !rid.isErased() && layoutOfRecord(rec) == l.id) found = rid;
    }
    if (found.isNull() && zr::db::equalsNoCase(l.name.c_str(), "Model")) found = db->modelSpaceId();
    if (found.isNull()) {
      for (const AcDbObjectId& rid : table->recordIds()) {
        auto* rec = AcDbBlockTableRecord::cast(rid.stub()->object);
        if (rec == nullptr || rid.isErased() || !isPaperSpaceName(rec->name())) continue;
        if (std::find(used.begin(), used.end(), rid) != used.end()) continue;
        found = rid;
        break;
      }
    }
    if (found.isNull()) {
      // No block left for the layout: a new paper-space block of its own.
      AcDbBlockTable* open = nullptr;
      if (acdbOpenObject(open, db->blockTableId(), AcDb::kForWrite) == Acad::eOk) {
        int n = 0;
        std::string name;
        do name = std::string(ACDB_PAPER_SPACE) + std::to_string(n++);
        while (open->has(name.c_str()));
        auto* rec = new AcDbBlockTableRecord();
        rec->setName(name.c_str());
        if (open->add(found, rec) == Acad::eOk) rec->close();
        else delete rec;
        open->close();
      }
    }
    if (found.isNull()) continue;
    if (l.link == nullptr) {
      l.link = acutNewRb(330);
      if (l.link == nullptr) continue;
      l.link->rbnext = l.last->rbnext;
      l.last->rbnext = l.link;
    }
    AcDbDxfFiler::setId(*l.link, found);
    used.push_back(found);
    repaired.push_back("présentation « " + l.name + " » : lien vers son bloc réparé");
  }
  return repaired;
}

}  // namespace zr::dxf
