// Repairs of the links between layout objects and their blocks.
#include "db/dbkeptinternal.h"
#include "dxf/dxflayouts.h"

#include <algorithm>
#include <memory>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbinternal.h"
#include "db/dbkept.h"
#include "db/dbsymtb.h"
#include "dxf/dxffilefiler.h"
#include "dxf/dxfvalue.h"
#include "dxf/tagreader.h"
#include "dxf/textdecoder.h"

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

// The block record a kept layout links to (the 330 of its AcDbLayout part); null when none.
AcDbObjectId layoutBlock(const ZrKeptObject* layout) {
  bool inLayout = false;
  for (const resbuf* rb = layout->keptGroups(); rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 100) inLayout = zr::db::stringOf(*rb) == std::string("AcDbLayout");
    if (inLayout && rb->restype == 330) return AcDbDxfFiler::idOf(*rb);
  }
  return AcDbObjectId();
}

// The parts of a layout as a drawing made anew has them: plot settings of no device, then the
// layout's own part (`%NAME%`, the first tab for model space, the limits of an empty drawing),
// without its link to its block, which the link repair gives it.
constexpr const char* kPlotSettingsPart =
    "100\nAcDbPlotSettings\n  1\n\n  4\n\n  6\n\n 40\n0.0\n 41\n0.0\n 42\n0.0\n 43\n0.0\n 44\n0.0\n"
    " 45\n0.0\n 46\n0.0\n 47\n0.0\n 48\n0.0\n 49\n0.0\n140\n0.0\n141\n0.0\n142\n1.0\n143\n1.0\n 70\n688\n"
    " 72\n0\n 73\n0\n 74\n0\n  7\n\n 75\n0\n147\n1.0\n148\n0.0\n149\n0.0\n";
constexpr const char* kLayoutPart =
    "100\nAcDbLayout\n  1\n%NAME%\n 70\n1\n 71\n%TAB%\n 10\n0.0\n 20\n0.0\n 11\n420.0\n 21\n297.0\n"
    " 12\n0.0\n 22\n0.0\n 32\n0.0\n 14\n0.0\n 24\n0.0\n 34\n0.0\n 15\n0.0\n 25\n0.0\n 35\n0.0\n146\n0.0\n"
    " 13\n0.0\n 23\n0.0\n 33\n0.0\n 16\n1.0\n 26\n0.0\n 36\n0.0\n 17\n0.0\n 27\n1.0\n 37\n0.0\n 76\n0\n";

// The items of `groups` (DXF text of whole groups), their code 1 string `name`, as a chain the
// caller owns; null on failure.
resbuf* itemsOf(AcDbDatabase* db, std::string groups, const std::string& name, bool model) {
  groups = "  0\nLAYOUT\n" + groups;
  if (const size_t at = groups.find("%TAB%"); at != std::string::npos) {
    groups[at] = model ? '0' : '1';
    groups.erase(at + 1, 4);
  }
  TagReader tags(groups);
  std::vector<Tag> group;
  if (!tags.readGroup(group)) return nullptr;
  TextDecoder decoder;
  DxfFileFiler filer(db, decoder);
  filer.setGroup(group);
  resbuf head{};
  resbuf* tail = &head;
  resbuf item{};
  while (filer.readItem(&item) == Acad::eOk) {
    resbuf* copy = acutCopyRb(&item);
    if (copy == nullptr) break;
    if (copy->restype == 1 && zr::db::stringOf(*copy) == std::string("%NAME%")) acutSetRbString(copy, name.c_str());
    if (zr::db::isPointItem(copy->restype) && filer.zrLastPointIsFlat()) zr::db::setFlatPoint(*copy);
    tail->rbnext = copy;
    tail = copy;
  }
  return head.rbnext;
}

// The key under which a dictionary that owns `id` lists it; "" when none.
std::string keyOf(AcDbObjectId id, AcDbObjectId owner) {
  AcDbObjectPointer<AcDbDictionary> dict(owner, AcDb::kForRead);
  if (dict.openStatus() != Acad::eOk) return {};
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  for (; it != nullptr && !it->done(); it->next())
    if (it->objectId() == id) return it->name();
  return {};
}

// A layout object whose own part (AcDbLayout), or name there, the file lacks (a layout cut):
// other readers cannot open a save holding it. The part is made again, named by the key its
// dictionary lists it under, else "Model" when model space's record names it; `names` are the
// names taken. Returns what was repaired, "" when nothing.
std::string completeLayout(AcDbDatabase* db, AcDbObjectId id, std::vector<std::string>& names) {
  const auto* read = id.isValid() && !id.isErased() ? ZrKeptObject::cast(id.stub()->object) : nullptr;
  if (read == nullptr || std::string_view(read->dxfTypeName()) != "LAYOUT") return {};
  bool plot = false, own = false, named = false;
  bool inLayout = false;
  for (const resbuf* rb = read->keptGroups(); rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 100) {
      const std::string m = zr::db::stringOf(*rb);
      plot = plot || m == "AcDbPlotSettings";
      inLayout = m == "AcDbLayout";
      own = own || inLayout;
    }
    named = named || (inLayout && rb->restype == 1 && *zr::db::stringOf(*rb) != '\0');
  }
  if (own && named) return {};
  std::string name = keyOf(id, read->ownerId());
  auto* modelRecord = AcDbBlockTableRecord::cast(db->modelSpaceId().isValid() ? db->modelSpaceId().stub()->object : nullptr);
  const bool model = (name.empty() && modelRecord != nullptr && layoutOfRecord(modelRecord) == id) ||
                     zr::db::equalsNoCase(name.c_str(), "Model");
  if (name.empty()) name = model ? "Model" : "Layout";
  if (!model) {
    const std::string base = name;
    for (int n = 2; std::find_if(names.begin(), names.end(), [&](const std::string& taken) {
                      return zr::db::equalsNoCase(taken.c_str(), name.c_str());
                    }) != names.end();
         ++n)
      name = base + std::to_string(n);
  }
  names.push_back(name);
  std::string handle;
  appendHandle(handle, id.handle().value());
  AcDbObjectPointer<ZrKeptObject> layout(id, AcDb::kForWrite);
  if (layout.openStatus() != Acad::eOk) return {};
  if (!own) {
    layout->zrAppendKeptGroups(itemsOf(db, std::string(plot ? "" : kPlotSettingsPart) + kLayoutPart, name, model));
    return "présentation « " + name + " » (handle " + handle + ") sans sa partie AcDbLayout : refaite";
  }
  resbuf* marker = layout->zrKeptGroups();
  while (marker != nullptr && !(marker->restype == 100 && zr::db::stringOf(*marker) == std::string("AcDbLayout")))
    marker = marker->rbnext;
  resbuf* item = acutNewRb(1);
  if (marker == nullptr || item == nullptr || !acutSetRbString(item, name.c_str())) {
    acutRelRb(item);
    return {};
  }
  item->rbnext = marker->rbnext;
  marker->rbnext = item;
  return "présentation (handle " + handle + ") sans nom : nommée « " + name + " »";
}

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

std::string remakeModelLayout(AcDbDatabase* db, const std::vector<AcDbObjectId>& layouts) {
  const AcDbObjectId model = db->modelSpaceId();
  if (model.isNull() || db->zrHasProvisionalHandle(model)) return {};
  AcDbObjectPointer<AcDbDictionary> root(db->namedObjectsDictionaryId(), AcDb::kForRead);
  AcDbObjectId dictId;
  if (root.openStatus() != Acad::eOk || root->getAt("ACAD_LAYOUT", dictId) != Acad::eOk) return {};
  root.close();
  AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForWrite);
  if (dict.openStatus() != Acad::eOk) return {};
  // Only a layout the file had and lost (its dictionary's entry, or model space's record, names
  // a layout the drawing lacks): some files of versions before layouts have none.
  AcDbObjectId listed;
  dict->getAt("Model", listed);
  auto* modelRecord = AcDbBlockTableRecord::cast(model.stub()->object);
  if (!isMissing(listed) && (modelRecord == nullptr || !isMissing(layoutOfRecord(modelRecord)))) return {};
  // A layout of model space, in the dictionary or read elsewhere: nothing to do.
  std::vector<AcDbObjectId> candidates = layouts;
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  for (; it != nullptr && !it->done(); it->next()) candidates.push_back(it->objectId());
  for (const AcDbObjectId& id : candidates) {
    const auto* layout = id.isValid() && !id.isErased() ? ZrKeptObject::cast(id.stub()->object) : nullptr;
    if (layout != nullptr && std::string_view(layout->dxfTypeName()) == "LAYOUT" && layoutBlock(layout) == model) return {};
  }
  std::string handle;
  appendHandle(handle, model.handle().value());
  auto layout = std::make_unique<ZrKeptObject>();
  layout->zrSetDxfType("LAYOUT");
  resbuf* groups = itemsOf(db, std::string(kPlotSettingsPart) + kLayoutPart + "330\n" + handle + "\n", "Model", true);
  if (groups == nullptr) return {};
  layout->zrAppendKeptGroups(groups);
  AcDbObjectId id;
  if (dict->setAt("Model", layout.get(), id) != Acad::eOk) return {};
  layout.release()->close();
  // Model space's record names its layout (340), when it named one.
  AcDbObjectPointer<AcDbBlockTableRecord> rec(model, AcDb::kForWrite);
  if (rec.openStatus() == Acad::eOk) {
    if (const zr::db::UnreadGroups* kept = rec->zrUnread()) {
      for (const auto& g : kept->groups())
        if (g.marker == "AcDbBlockTableRecord" && g.item->restype == 340) AcDbDxfFiler::setId(*g.item, id);
    }
  }
  return "présentation « Model » de l'espace objet absente : refaite";
}

std::vector<std::string> repairLayoutLinks(AcDbDatabase* db, const std::vector<AcDbObjectId>& layoutIds) {
  std::vector<std::string> repaired;
  // Layouts cut short of their own part or name get them first.
  std::vector<std::string> names;
  for (const AcDbObjectId& id : layoutIds) {
    auto* obj = id.isValid() && !id.isErased() ? ZrKeptObject::cast(id.stub()->object) : nullptr;
    if (obj == nullptr || std::string_view(obj->dxfTypeName()) != "LAYOUT") continue;
    bool inLayout = false;
    for (const resbuf* rb = obj->keptGroups(); rb != nullptr; rb = rb->rbnext) {
      if (rb->restype == 100) inLayout = zr::db::stringOf(*rb) == std::string("AcDbLayout");
      if (inLayout && rb->restype == 1 && *zr::db::stringOf(*rb) != '\0') {
        names.emplace_back(zr::db::stringOf(*rb));
        break;
      }
    }
  }
  for (const AcDbObjectId& id : layoutIds)
    if (const std::string what = completeLayout(db, id, names); !what.empty()) repaired.push_back(what);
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
