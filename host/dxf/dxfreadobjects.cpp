// The DXF reader's objects and entities: each group repaired, made into its class (or kept as
// read), filed and added to the database.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "core/text.h"
#include "db/dbfiniteinternal.h"
#include "db/dbinternal.h"
#include "db/dbkeptinternal.h"
#include "db/dbpolyinternal.h"
#include "db/dbregion.h"
#include "db/dbspline.h"
#include "db/dbxrecord.h"
#include "db/entlist.h"
#include "dxf/dxfreading.h"

namespace zr::dxf::reading {

AcDbObject* Reader::makeKept(KeptKind kind) const {
  const std::string type = groupName();
  switch (kind) {
    case KeptKind::Entity: {
      // Regions keep their data as read too, but can tell their area.
      auto* e = type == "REGION" ? new AcDbRegion() : new ZrKeptEntity();
      e->zrSetDxfType(type.c_str());
      return e;
    }
    case KeptKind::TableRecord: {
      auto* r = new ZrKeptTableRecord();
      r->zrSetDxfType(type.c_str());
      return r;
    }
    case KeptKind::Object:
      break;
  }
  auto* o = new ZrKeptObject();
  o->zrSetDxfType(type.c_str());
  return o;
}

void Reader::leaveOut(KeptKind kept) {
  reserveGroupHandle();
  ++(kept == KeptKind::Entity ? leftOutEntities_ : leftOutDefinitions_);
}

bool Reader::fill(AcDbObject* obj, std::string& why, bool keepUndecodable) {
  damagedNumber_ = false;
  if (!filer_) {
    filer_ = std::make_unique<DxfFileFiler>(db_, decoder_, tags_.isBinary());
    filer_->setForwardReferences(&forwardRefs_);
  }
  if (streaming_) {
    // Each pass reads the record from its start; a failed read is the caller's to report.
    if (passes_++ > 0 && !restartRecord()) return false;
    feed_.begin(group_, groupStart_);
    filer_->setGroup(group_, feed_);
  } else {
    filer_->setGroup(group_);
  }
  filer_->setKeepUndecodableBinary(keepUndecodable);
  Acad::ErrorStatus es = obj->dxfIn(filer_.get());
  // What the record did not read is looked at all the same (repairs due there, its handle).
  if (streaming_) feed_.drain();
  if (es == Acad::eOk && filer_->filerStatus() != Acad::eOk) es = filer_->filerStatus();
  damagedNumber_ = filer_->metDamaged();
  completedPoints_ = filer_->completedPoints();
  markersReadAs_ = filer_->markersReadAs();
  if (es == Acad::eOk && keepUndecodable && (filer_->keptUndecodable() || filer_->droppedDamaged())) {
    if (filer_->keptUndecodable()) why = "données binaires invalides gardées comme texte";
    if (filer_->droppedDamaged()) why += std::string(why.empty() ? "" : ", ") + "nombres invalides laissés de côté";
    filer_.reset();  // the next object starts without the note
  }
  if (es == Acad::eOk) return true;
  why = filer_->errorMessage();
  if (why.empty())
    why = placeMessage(tags_.isBinary(), group_[0].line,
                       std::string("lecture impossible (") + acadErrorStatusText(es) + ")");
  filer_.reset();  // a filer keeps its first error
  return false;
}

bool Reader::readObject(AcDbObjectId defaultOwner, KeptKind kept, GroupPlace place, AcDbObjectId* added,
                        const std::function<AcDbObject*()>& make, bool forceOwner, std::string_view table) {
  if (added != nullptr) added->setNull();
  if (streaming_) {
    // A record whose first tags ask for a repair is read whole.
    feed_.begin(group_, groupStart_);
    if (feed_.needsWhole() && !wholeRecord(/*rewind=*/false)) return fail(0, tags_.error());
  }
  if (!streaming_ && !groupRepaired_) repairGroup(group_, place, repairContext(table));
  groupRepaired_ = false;
  const std::string type = groupName();
  const size_t line = group_[0].line;
  if (!streaming_ && type == "DICTIONARY") keepDuplicateKeys();
  // "5 0": the null handle, which no object can have.
  bool nullHandle = false;
  for (size_t i = 1; i < group_.size() && group_[i].code != 100; ++i)
    nullHandle = nullHandle || ((group_[i].code == 5 || group_[i].code == 105) && group_[i].kind == TagKind::Handle &&
                                group_[i].handle == 0);
  AcDbObject* obj = nullptr;
  if (make) {
    obj = make();
  } else if (AcRxClass* cls = AcRxClass::findByDxfName(type.c_str())) {
    AcRxObject* made = cls->create();
    obj = AcDbObject::cast(made);
    // An entity class read where objects stand (or the reverse) is kept as read.
    if (obj != nullptr && (AcDbEntity::cast(obj) != nullptr) != (kept == KeptKind::Entity)) obj = nullptr;
    if (obj == nullptr) delete made;
  }
  if (obj == nullptr) obj = makeKept(kept);
  std::unique_ptr<AcDbObject> owned(obj);
  std::string why;
  const bool filled = fill(obj, why);
  if (streaming_ && (tags_.failed() || feed_.needsWhole())) {
    if (tags_.failed()) return fail(0, tags_.error());
    // A repair is due further on in the record: it is read whole, as any other.
    if (!wholeRecord(/*rewind=*/true)) return fail(0, tags_.failed() ? tags_.error() : "relecture impossible");
    return readObject(defaultOwner, kept, place, added, make, forceOwner, table);
  }
  // The file ends with this object: it may lack its last groups (a layout without its name or
  // block), and would be written so. It is left out, and the drawing is incomplete.
  if (groupCutShort_ || (streaming_ && tags_.groupCutShort())) {
    const uint64_t h = groupHandle();
    warn(line, "« " + type + " »" + (h != 0 ? " (handle " + handleText(h) + ")" : std::string()) +
                   " coupé par la fin du fichier : ignoré");
    leaveOut(kept);
    return true;
  }
  if (!filled) {
    // An entity holding a number no double holds is left out: kept as read, its points would
    // count in the drawing's extents. Other objects (a plug-in's record) are kept without it.
    if (damagedNumber_ && kept == KeptKind::Entity) {
      warn(0, why + " : entité « " + type + " » ignorée");
      leaveOut(kept);
      return true;
    }
    // A known class that cannot read the object: kept as read instead, when that can be.
    const bool wasKept = ZrKeptEntity::cast(obj) || ZrKeptObject::cast(obj) || ZrKeptTableRecord::cast(obj);
    std::string keptWhy;
    // A record of a table the database models, or a dictionary, stays of its class (entities
    // name the record, its table lists it; a dictionary's entries are found through it), read
    // without the numbers of no form. A record of data (XRECORD) is kept as read: its
    // application reads its values by their places, which one value fewer would shift.
    if (!wasKept && damagedNumber_ && kept != KeptKind::Entity && AcDbXrecord::cast(obj) == nullptr) {
      owned.reset(AcDbObject::cast(obj->isA()->create()));
      obj = owned.get();
      const bool refilled = obj != nullptr && fill(obj, keptWhy, /*keepUndecodable=*/true);
      if (streaming_ && tags_.failed()) return fail(0, tags_.error());
      const std::string what = kept == KeptKind::TableRecord ? "enregistrement" : "objet";
      if (!refilled) {
        warn(0, why + " : " + what + " « " + type + " » ignoré");
        leaveOut(kept);
        return true;
      }
      const uint64_t h = groupHandle();
      warn(0, why + " : " + what + " « " + type + " »" + (h != 0 ? " (handle " + handleText(h) + ")" : std::string()) +
                  " gardé sans ses valeurs invalides");
    } else {
      if ((wasKept && !damagedNumber_) || make) {
        warn(0, why + " : objet « " + type + " » ignoré");
        leaveOut(kept);
        return true;
      }
      owned.reset(makeKept(kept));
      obj = owned.get();
      // Kept as read, binary data that cannot be decoded included (as the bytes of its text): an
      // object dropped here would be gone from the drawing at the next save.
      const bool keptFilled = fill(obj, keptWhy, /*keepUndecodable=*/true);
      if (streaming_ && tags_.failed()) return fail(0, tags_.error());
      if (!keptFilled) {
        warn(0, why + " : objet « " + type + " » ignoré");
        leaveOut(kept);
        return true;
      }
      warn(0, why + " : objet « " + type + " » conservé tel qu'il a été lu" + (keptWhy.empty() ? "" : " (" + keptWhy + ")"));
    }
  }
  // A circle reaching past the largest double could not count in the drawing's extents.
  if (auto* ent = AcDbEntity::cast(obj); ent != nullptr && !zr::db::reachIsFinite(*ent)) {
    warn(line, "centre et rayon hors de l'étendue des nombres : entité « " + type + " » ignorée");
    leaveOut(kept);
    return true;
  }
  if (place == GroupPlace::TableRecord) {
    // A second record of the same name in a table that holds one per name.
    auto* rec = AcDbSymbolTableRecord::cast(obj);
    AcDbObjectId tableId = db_->zrSymbolTableId(std::string(table).c_str());
    auto* tableObj = tableId.isValid() ? AcDbSymbolTable::cast(tableId.stub()->object) : nullptr;
    if (rec != nullptr && tableObj != nullptr && !tableObj->allowsDuplicateNames() && tableObj->has(rec->name())) {
      AcDbObjectId made;
      tableObj->getAt(rec->name(), made);
      auto it = std::find(madeForEntities_.begin(), madeForEntities_.end(), made);
      AcDbObject* existing = nullptr;
      if (it != madeForEntities_.end() && acdbOpenObject(existing, made, AcDb::kForWrite) == Acad::eOk) {
        // The record of a name entities used before the table came: read into the one made
        // for them, which they point to.
        madeForEntities_.erase(it);
        std::string madeWhy;
        const bool madeFilled = fill(existing, madeWhy);
        existing->setOwnerId(tableId);
        existing->close();
        if (!madeFilled) warn(line, madeWhy + " : enregistrement « " + std::string(rec->name()) + " » lu en partie");
        reserveGroupHandle();
        return true;
      }
      warn(line, "« " + std::string(rec->name()) + " » en double dans la table " + std::string(table) + ", ignoré");
      reserveGroupHandle();
      return true;
    }
  }
  noteFilerRepairs();
  AcDbHandle handle = obj->readHandle();
  if (forceOwner) obj->setOwnerId(defaultOwner);
  AcDbObjectId owner = obj->ownerId();
  if (owner.isNull()) owner = defaultOwner;
  AcDbObjectId id;
  Acad::ErrorStatus es = db_->addReadObject(obj, handle, owner, id);
  bool duplicate = false;
  if (es == Acad::eDuplicateKey) {
    warn(line, "handle " + handleText(handle.value()) + " en double : l'objet « " + type + " » reçoit un nouveau handle");
    es = db_->addReadObject(obj, AcDbHandle(), owner, id);
    duplicate = true;
  }
  if (es != Acad::eOk) {
    warn(line, std::string("objet « ") + type + " » refusé (" + acadErrorStatusText(es) + ")");
    ++(kept == KeptKind::Entity ? leftOutEntities_ : leftOutDefinitions_);
    return true;
  }
  owned.release();  // the database owns it now
  if (added != nullptr) *added = id;
  // The file's references by that handle may have meant this one (see dxfduplicates.h).
  if (duplicate) renumbered_.emplace_back(handle.value(), id);
  if (nullHandle) warn(line, "handle 0 impossible : l'objet « " + type + " » reçoit un nouveau handle");
  if (kept == KeptKind::Object && type == "LAYOUT") {
    layouts_.push_back(id);
    if (handle.isNull()) layoutsWithoutHandle_.push_back(id);
  }
  return true;
}

void Reader::noteFilerRepairs() {
  const uint64_t h = groupHandle();
  const std::string which = groupName() + (h != 0 ? " (handle " + handleText(h) + ")" : std::string());
  for (const auto& [read, meant] : markersReadAs_)
    warn(group_[0].line, which + " : marqueur de sous-classe « " + zr::text::shortened(read, 40) + " » lu comme « " +
                             meant + " »");
  markersReadAs_.clear();
  if (completedPoints_.empty()) return;
  std::string codes;
  std::vector<int> said;
  for (int code : completedPoints_) {
    if (std::find(said.begin(), said.end(), code) != said.end()) continue;
    said.push_back(code);
    codes += (codes.empty() ? "" : ", ") + std::to_string(code);
  }
  warn(group_[0].line, which + " : " + std::to_string(completedPoints_.size()) + " point(s) sans y (code de groupe " +
                           codes + ") : enregistré(s) avec y = 0");
  completedPoints_.clear();
}

void Reader::keepDuplicateKeys() {
  // Two entries of one key (keys compare as the dictionary compares them): readers take the
  // last; the one before it is kept under a key of its own ("KEY_double"), so that its object
  // stays in the dictionary.
  std::vector<size_t> keys;
  bool inDictionary = false;
  for (size_t i = 1; i < group_.size(); ++i) {
    if (group_[i].code == 100) inDictionary = group_[i].text == "AcDbDictionary";
    else if (inDictionary && group_[i].code == 3 && group_[i].kind == TagKind::String) keys.push_back(i);
  }
  std::vector<std::string> folded(keys.size());
  std::unordered_map<std::string, size_t> last;  // folded key -> its last rank
  for (size_t n = 0; n < keys.size(); ++n) {
    folded[n] = zr::db::upper(decodedText(group_[keys[n]].text).c_str());
    last[folded[n]] = n;
  }
  if (last.size() == keys.size()) return;  // the usual case: every key once
  madeTexts_.clear();
  for (size_t n = 0; n < keys.size(); ++n) {
    if (last[folded[n]] == n) continue;
    Tag& key = group_[keys[n]];
    const std::string shownKey = decodedText(key.text);
    std::string aside = shownKey + "_double";
    for (int k = 2; last.count(zr::db::upper(aside.c_str())) != 0; ++k) aside = shownKey + "_double" + std::to_string(k);
    last[zr::db::upper(aside.c_str())] = n;
    // The tag holds the file's bytes: the new key goes back into them (caret escapes of the
    // name's control characters, an ASCII suffix in any code page).
    std::string raw(key.text);
    raw += aside.substr(shownKey.size());
    key.text = madeTexts_.emplace_back(std::move(raw));
    const uint64_t h = groupHandle();
    warn(key.line, "clé « " + zr::text::shortened(shownKey, 40) + " » en double dans le dictionnaire" +
                       (h != 0 ? " (handle " + handleText(h) + ")" : std::string()) +
                       " : l'entrée précédente est gardée sous la clé « " + zr::text::shortened(aside, 60) + " »");
  }
}

AcRxClass* Reader::polylineClass() const {
  // One type name for four kinds, told apart by the flags (70).
  int flags = 0;
  for (size_t i = 1; i < group_.size(); ++i)
    if (group_[i].code == 70) flags = static_cast<int>(group_[i].integer);
  return zr::db::polylineClassFor(flags);
}

AcRxClass* Reader::vertexClass(AcDbObjectId defaultOwner) {
  // Every kind of vertex is a VERTEX in a file: the polyline it belongs to says which.
  int flags = 0;
  for (size_t i = 1; i < group_.size(); ++i)
    if (group_[i].code == 70) flags = static_cast<int>(group_[i].integer);
  return zr::db::vertexClassFor(flags, defaultOwner.isValid() ? defaultOwner.stub()->object : nullptr);
}

void Reader::readSeqend() {
  const uint64_t h = groupHandle();
  // One at the ceiling or above is given another when saved.
  const bool fileHandle = h != 0 && h < AcDbDatabase::kHandleCeiling;
  if (fileHandle) db_->reserveHandle(AcDbHandle(h));
  AcDbObjectId parent = lastComplex_.isNull() ? groupOwner() : lastComplex_;
  if (parent.isNull()) return;
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, parent, AcDb::kForWrite) != Acad::eOk) return;
  if (fileHandle) setSeqendHandleOf(ent, AcDbHandle(h));
  ent->zrSetSeqendGroups(seqendGroups(ent->layer()));
  ent->close();
}

resbuf* Reader::seqendGroups(const char* parentLayer) {
  // Most SEQENDs hold what every one has, on their entity's layer: nothing to keep.
  bool plain = true;
  for (size_t i = 1; i < group_.size() && plain; ++i) {
    const int c = group_[i].code;
    plain = c == 5 || c == 105 || c == 330 || c == 100 || c == 67 || (c == 8 && group_[i].text == parentLayer);
  }
  if (plain) return nullptr;
  DxfFileFiler filer(db_, decoder_, tags_.isBinary());
  filer.setGroup(group_);
  ChainBuilder chain;
  resbuf item{};
  bool inApplicationGroup = false;
  Acad::ErrorStatus es;
  while ((es = filer.readItem(&item)) == Acad::eOk) {
    const char* text = item.resval.rstring;
    if (item.restype == 102) {
      inApplicationGroup = text != nullptr && text[0] == '{';
    } else if (!inApplicationGroup) {
      // What every SEQEND has: its handle, owner, marker and space, written from the entity.
      if (item.restype == 5 || item.restype == 105 || item.restype == 330 || item.restype == 100 || item.restype == 67)
        continue;
      // On the entity's layer, it follows the entity to another.
      if (item.restype == 8 && zr::db::equalsNoCase(text, parentLayer)) continue;
    }
    if ((item.restype == 8 || item.restype == 6) && text != nullptr) {
      if (item.restype == 8 && db_->layerId(text).isNull()) db_->zrEnsureLayer(text);
      if (item.restype == 6 && db_->linetypeId(text).isNull()) db_->zrEnsureLinetype(text);
    }
    if (zr::db::isPointItem(item.restype) && filer.zrLastPointIsFlat()) zr::db::setFlatPoint(item);
    if (!chain.append(item)) break;
  }
  if (es != Acad::eOk && es != Acad::eEndOfFile)
    warn(group_[0].line, filer.errorMessage() + " : groupes du SEQEND ignorés");
  resbuf* out = chain.head;
  chain.head = nullptr;
  return out;
}

void Reader::dropMesh(size_t line) {
  AcDbEntity* mesh = nullptr;
  if (acdbOpenAcDbEntity(mesh, lastComplex_, AcDb::kForWrite) != Acad::eOk) return;
  // Read without a handle (older files), it has none yet.
  const uint64_t h = db_->zrHasProvisionalHandle(mesh->objectId()) ? 0 : mesh->objectId().handle().value();
  mesh->erase();
  mesh->close();
  warn(line, "un sommet du maillage manque : entité « POLYLINE »" + (h != 0 ? " (handle " + handleText(h) + ")" : "") +
                 " ignorée");
}

std::string Reader::layerNameFault(const std::string& name) {
  if (name.empty()) return "vide";
  // Names are limited in bytes of their UTF-8 text, as the database counts them.
  const std::string quoted = "« " + zr::text::shortened(name, 40) + " »";
  if (name.size() > kMaxSymbolNameBytes)
    return quoted + " trop long (" + std::to_string(name.size()) + " octets pour " +
           std::to_string(kMaxSymbolNameBytes) + " au plus)";
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 32) return quoted + " impossible (caractère de contrôle)";
    if (std::strchr("<>/\\\":;?*,=`|", c) != nullptr)
      return quoted + " impossible (caractère « " + std::string(1, c) + " » interdit)";
  }
  return quoted + " impossible";
}

bool Reader::readEntity(AcDbObjectId defaultOwner, bool forceOwner) {
  if (const char* meant = meantEntityName(group_[0].text)) readAsMeant(group_[0], meant);
  if (isGroup("SEQEND")) {
    noteInsertWithout66();
    readSeqend();
    lastComplex_.setNull();
    return true;
  }
  if (isStructureName(group_[0].text)) {
    reserveGroupHandle();
    warn(group_[0].line, groupName() + " hors de sa place, ignoré");
    return true;
  }
  // Vertices and attributes belong to the polyline or block reference before them, whatever
  // their 330 says (some writers put the block record there).
  const bool isSub = isGroup("VERTEX") || isGroup("ATTRIB");
  if (isSub && lastComplex_.isNull()) {
    reserveGroupHandle();
    warn(group_[0].line, groupName() + " sans entité principale avant lui, ignoré");
    ++leftOutEntities_;
    return true;
  }
  // The rest of a mesh left out (see below) goes with it.
  if (isSub && lastComplex_.isErased()) {
    reserveGroupHandle();
    return true;
  }
  // Repaired first: what follows looks at the groups where the repairs put them (a text's
  // string or a layer brought back to its part).
  repairGroup(group_, GroupPlace::Entity, repairContext({}));
  groupRepaired_ = true;
  if (isGroup("ATTRIB")) noteInsertWithout66();
  if (isGroup("TEXT") || isGroup("ATTRIB") || isGroup("ATTDEF") || isGroup("DIMENSION")) noteSecondText();
  AcDbObjectId owner = isSub ? lastComplex_ : defaultOwner;
  std::function<AcDbObject*()> make;
  AcRxClass* vertexCls = nullptr;
  if (isGroup("VERTEX")) {
    AcRxClass* cls = vertexCls = vertexClass(owner);
    make = [cls] { return AcDbObject::cast(cls->create()); };
  } else if (isGroup("POLYLINE")) {
    AcRxClass* cls = polylineClass();
    make = [cls] { return AcDbObject::cast(cls->create()); };
  } else if (isGroup("INSERT")) {
    // Rows and columns make a grid of the block.
    bool grid = false;
    for (size_t i = 1; i < group_.size(); ++i) {
      if (group_[i].code == 100 && group_[i].text == "AcDbMInsertBlock") grid = true;
      if ((group_[i].code == 70 || group_[i].code == 71) && group_[i].kind == TagKind::Int16 && group_[i].integer > 1)
        grid = true;
    }
    // Old files have no block records, or only some, and name blocks before defining them.
    for (size_t i = 1; i < group_.size(); ++i) {
      if (group_[i].code != 2 || group_[i].kind != TagKind::String) continue;
      const std::string name = layoutBlockName(decodedText(group_[i].text));
      if (!sawBlockRecords_ || (db_->blockId(name.c_str()).isNull() && isBlockDefinedLater(name))) blockRecordFor(name);
      break;
    }
    if (grid) make = [] { return new AcDbMInsertBlock(); };
  }
  // A layer name no drawing can hold (empty, too long, a forbidden character): the entity
  // goes to layer 0, and that is said with the rule the name breaks.
  for (size_t i = 1; i < group_.size(); ++i) {
    if (group_[i].code != 8 || group_[i].kind != TagKind::String) continue;
    const std::string layer = decodedText(group_[i].text);
    if (acdbSNValid(layer.c_str(), /*pipeAllowed=*/0) != 1 && db_->layerId(layer.c_str()).isNull())
      warn(group_[i].line, "nom de calque " + layerNameFault(layer) + " : entité « " + groupName() +
                               " » placée sur le calque 0");
    break;
  }
  AcDbObjectId id;
  const size_t line = group_[0].line;
  if (!readObject(owner, KeptKind::Entity, GroupPlace::Entity, &id, make, /*forceOwner=*/isSub || forceOwner))
    return false;
  // Meshes name their vertices by rank (a grid of m x n, faces by number): without one of them,
  // the others would stand for other corners. The whole mesh is left out.
  if (id.isNull() && (vertexCls == AcDbPolyFaceMeshVertex::desc() || vertexCls == AcDbPolygonMeshVertex::desc()))
    dropMesh(line);
  if (!isSub) {
    lastComplex_ = (isGroup("POLYLINE") || isGroup("INSERT")) ? id : AcDbObjectId();
    insertWithout66_ = false;
    if (isGroup("INSERT") && !id.isNull()) {
      insertWithout66_ = true;
      for (size_t i = 1; i < group_.size(); ++i)
        if (group_[i].code == 66 && group_[i].kind == TagKind::Int16 && group_[i].integer != 0) insertWithout66_ = false;
    }
  }
  if (!id.isNull() && isGroup("SPLINE") && AcDbSpline::cast(id.stub()->object) != nullptr) checkSplineCounts(id);
  return true;
}

bool Reader::isBlockDefinedLater(const std::string& name) {
  if (!inBlocks_) return false;
  if (!blocksAhead_) {
    // The names of the blocks still to come in the section, looked at once; the reading goes
    // on from where it was.
    blocksAhead_.emplace();
    const TagReader::Mark back = tags_.mark();
    std::vector<Tag> group;
    while (tags_.readGroup(group)) {
      if (group[0].text == "ENDSEC" || group[0].text == "SECTION" || group[0].text == "EOF") break;
      if (group[0].text != "BLOCK") continue;
      for (size_t i = 1; i < group.size(); ++i) {
        if (group[i].code != 2 || group[i].kind != TagKind::String) continue;
        blocksAhead_->insert(zr::db::upper(layoutBlockName(decodedText(group[i].text)).c_str()));
        break;
      }
    }
    // A damaged tag further on stops the look, not the reading: it is met again in its place.
    if (tags_.failed() || !tags_.rewind(back)) {
      blocksAhead_->clear();
      return false;
    }
  }
  return blocksAhead_->contains(zr::db::upper(name.c_str()));
}

void Reader::noteInsertWithout66() {
  if (!insertWithout66_ || lastComplex_.isNull()) return;
  insertWithout66_ = false;
  warn(group_[0].line, "INSERT sans 66 suivi de " + groupName() + " : lu comme s'il avait 66 1, avec ce qui le suit");
}

void Reader::noteSecondText() {
  // Of two texts (1) in one entity, the class keeps the last.
  const Tag* first = nullptr;
  const Tag* last = nullptr;
  for (size_t i = 1; i < group_.size() && group_[i].code != 1001; ++i) {
    if (group_[i].code != 1 || group_[i].kind != TagKind::String) continue;
    if (first == nullptr) first = &group_[i];
    else last = &group_[i];
  }
  if (last == nullptr) return;
  auto shown = [this](const Tag& t) {
    std::string text = decodedText(t.text);
    size_t cut = std::min<size_t>(text.size(), 40);
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return "« " + text.substr(0, cut) + " »";
  };
  warn(last->line, groupName() + " à plusieurs textes (code de groupe 1) : le dernier " + shown(*last) + " gardé, " +
                       shown(*first) + " laissé de côté");
}

void Reader::checkSplineCounts(AcDbObjectId spline) {
  // 72 knots (40), 73 control points (10), 74 fit points (11): the save writes what it has.
  static const char* const kWhat[] = {"nœuds", "points de contrôle", "points de lissage"};
  int declared[3] = {-1, -1, -1};
  size_t given[3] = {0, 0, 0};
  for (size_t i = 1; i < group_.size(); ++i) {
    const Tag& t = group_[i];
    if (t.code >= 72 && t.code <= 74 && t.kind == TagKind::Int16) declared[t.code - 72] = static_cast<int>(t.integer);
    if (t.code == 40) ++given[0];
    if (t.code == 10) ++given[1];
    if (t.code == 11) ++given[2];
  }
  for (int k = 0; k < 3; ++k) {
    if (declared[k] < 0 || size_t(declared[k]) == given[k]) continue;
    const uint64_t h = db_->zrHasProvisionalHandle(spline) ? 0 : spline.handle().value();
    warn(group_[0].line, "SPLINE" + (h != 0 ? " (handle " + handleText(h) + ")" : std::string()) + " : " +
                             std::to_string(declared[k]) + " " + kWhat[k] + " annoncés (code de groupe " +
                             std::to_string(72 + k) + "), " + std::to_string(given[k]) +
                             " lus ; enregistrée avec le nombre lu");
  }
}

}  // namespace zr::dxf::reading
