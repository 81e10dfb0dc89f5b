// DXF reader: sections, tables, blocks, entities and objects of a file into a database. What
// the database does not model is kept as read (db/dbkept.h); other programs' quirks are
// repaired group by group first (dxfrepair.h).
#include <unistd.h>

#include <memory>
#include <new>
#include <string>

#include "core/text.h"
#include "db/dbdatabaseinternal.h"
#include "db/dbdict.h"
#include "db/dbinternal.h"
#include "db/dbkeptinternal.h"
#include "dxf/dxfreading.h"

namespace zr::dxf {
namespace reading {

bool Reader::fail(size_t place, const std::string& what) {
  if (error_.empty()) error_ = place > 0 ? placeMessage(tags_.isBinary(), place, what) : what;
  return false;
}

bool Reader::failTruncated(const char* section) {
  if (tags_.failed()) return fail(0, tags_.error());
  // The file ends inside a section: what came of it is read, and the drawing is incomplete.
  const std::string what = std::string("fin de fichier inattendue dans la section ") + section;
  warn(tags_.line(), what);
  if (cutShort_.empty()) cutShort_ = what;
  return true;
}

void Reader::readAsMeant(Tag& tag, const char* meant) {
  if (tag.text == meant) return;
  warn(tag.line, "« " + std::string(tag.text.substr(0, 40)) + " » lu comme " + meant);
  tag.text = meant;
}

void Reader::warn(size_t place, const std::string& what) {
  if (warnings_.size() >= kMaxListedWarnings) {
    ++unlistedWarnings_;
    return;
  }
  warnings_.push_back(place > 0 ? placeMessage(tags_.isBinary(), place, what) : what);
}

std::string Reader::shownValue(const Tag& tag) {
  std::string out;
  switch (tag.kind) {
    case TagKind::Double: appendDouble(out, tag.real); return out;
    case TagKind::Int16: case TagKind::Int32: case TagKind::Int64: case TagKind::Bool: return std::to_string(tag.integer);
    case TagKind::Handle: return handleText(tag.handle);
    default: return zr::text::shortened(decodedText(tag.text), 40);
  }
}

std::string Reader::decodedText(std::string_view raw) {
  std::string out;
  decoder_.decode(raw, out);
  return out;
}

void Reader::noteUndecoded(size_t place) {
  const size_t total = decoder_.undecodedBytes();
  if (total != undecodedSaid_) {
    warn(place, std::to_string(total - undecodedSaid_) + " octet(s) de texte sans caractère dans le jeu " +
                    decoder_.codePageName() + " : gardé(s) en codes \\U+ ou \\M+");
    undecodedSaid_ = total;
  }
  const size_t foreign = decoder_.notUtf8Bytes();
  if (foreign != notUtf8Said_) {
    warn(place, std::to_string(foreign - notUtf8Said_) + " octet(s) de texte qui ne sont pas de l'UTF-8 : lu(s) en " +
                    decoder_.otherBytesPageName());
    notUtf8Said_ = foreign;
  }
  const size_t nuls = decoder_.nulBytes();
  if (nuls != nulSaid_) {
    // The group read last holds them (the header's values are read at the end, place 0).
    std::string where = "de l'en-tête";
    if (place > 0 && !group_.empty()) {
      const uint64_t h = groupHandle();
      where = "de « " + groupName() + " »" + (h != 0 ? " (handle " + handleText(h) + ")" : std::string());
    }
    warn(place, std::to_string(nuls - nulSaid_) + " caractère(s) nul(s) dans les textes " + where +
                    " : textes gardés entiers, chaque caractère nul écrit ^@");
    nulSaid_ = nuls;
  }
  decoder_.forgetValues();
}

bool Reader::nextGroup(bool mayStream) {
  if (readAgain_) {
    readAgain_ = false;
    return true;
  }
  // The texts of the group read last are decoded: what of them no character holds is said.
  if (!group_.empty()) noteUndecoded(group_[0].line);
  streaming_ = false;
  passes_ = 0;
  groupStart_ = tags_.mark();
  // The groups before this one are done with.
  tags_.release(groupStart_);
  if (!tags_.readGroup(group_, mayStream ? recordBatchTags() : TagReader::kWholeGroup)) return false;
  groupCutShort_ = tags_.groupCutShort();
  if (const char* meant = meantStructureName(group_[0].text)) readAsMeant(group_[0], meant);
  if (!tags_.groupOpen()) {
    dropUnknownCodes();
    return true;
  }
  // A record whose first tags hold a code no format has is read whole, and read once.
  if (group_[0].text != "XRECORD" || std::any_of(group_.begin(), group_.end(), isUnknownCode))
    return wholeRecord(/*rewind=*/false);
  // The type's bytes may be given back while the record is read.
  group_[0].text = "XRECORD";
  streaming_ = true;
  return true;
}

void Reader::dropUnknownCodes() {
  if (std::none_of(group_.begin(), group_.end(), isUnknownCode)) return;
  const uint64_t h = groupHandle();
  for (const Tag& t : group_) {
    if (!isUnknownCode(t)) continue;
    warn(t.line, "code de groupe inconnu " + std::to_string(t.code) + " dans « " + groupName() + " »" +
                     (h != 0 ? " (handle " + handleText(h) + ")" : std::string()) + " : groupe laissé de côté");
  }
  std::erase_if(group_, isUnknownCode);
}

bool Reader::restartRecord() {
  if (!tags_.rewind(groupStart_) || !tags_.readGroup(group_, recordBatchTags())) return false;
  group_[0].text = "XRECORD";
  return true;
}

bool Reader::wholeRecord(bool rewind) {
  streaming_ = false;
  if (rewind && !tags_.rewind(groupStart_)) return false;
  bool read = true;
  if (rewind) {
    read = tags_.readGroup(group_);
  } else {
    while (tags_.readMore(group_, TagReader::kWholeGroup)) {
    }
    read = !tags_.failed();
  }
  groupCutShort_ = tags_.groupCutShort();
  if (read) dropUnknownCodes();
  return read;
}

uint64_t Reader::groupHandle() const {
  if (streaming_) return feed_.handle();
  for (size_t i = 1; i < group_.size(); ++i)
    if ((group_[i].code == 5 || group_[i].code == 105) && group_[i].kind == TagKind::Handle) return group_[i].handle;
  return 0;
}

AcDbObjectId Reader::idOf(uint64_t handle) {
  AcDbObjectId id;
  if (handle == 0) return id;
  db_->getAcDbObjectId(id, /*createIfNotFound=*/false, AcDbHandle(handle));
  return id;
}

AcDbObjectId Reader::groupOwner() {
  for (size_t i = 1; i < group_.size(); ++i)
    if (group_[i].code == 330 && group_[i].kind == TagKind::Handle) return idOf(group_[i].handle);
  return AcDbObjectId();
}

void Reader::reserveGroupHandle() {
  uint64_t h = groupHandle();
  if (h != 0) db_->reserveHandle(AcDbHandle(h));
}

RepairContext& Reader::repairContext(std::string_view table) {
  if (!repair_.warn) {
    repair_.textStyleHandle = [this](std::string_view name, bool& objectKey) -> uint64_t {
      AcDbObjectId id = db_->textStyleId(decodedText(name).c_str());
      objectKey = db_->zrHasProvisionalHandle(id);
      if (objectKey) return uint64_t(id.stub()->key);
      return id.isNull() ? 0 : id.handle().value();
    };
    repair_.warn = [this](size_t place, const std::string& what) { warn(place, what); };
    repair_.conflict = [this](const Tag& kept, const Tag& dropped) {
      const uint64_t h = groupHandle();
      warn(dropped.line, groupName() + (h != 0 ? " (handle " + handleText(h) + ")" : std::string()) +
                             " : code de groupe " + std::to_string(dropped.code) +
                             " donné deux fois, une fois hors de sa partie : « " + shownValue(kept) + " » gardé, « " +
                             shownValue(dropped) + " » laissé de côté");
    };
  }
  repair_.table = table;
  return repair_;
}

Acad::ErrorStatus Reader::run(std::string& message) {
  if (db_->objectCount() != 0) {
    message = "la base de données du dessin n'est pas vide";
    return Acad::eInvalidInput;
  }
  db_->zrBeginRead();
  bool ok = true;
  bool sawEof = false;
  int sections = 0;
  while (ok && nextGroup()) {
    if (isGroup("EOF")) {
      sawEof = true;
      break;
    }
    if (isGroup("ENDSEC")) {
      // A section ended twice; header variables after the first end still count.
      warn(group_[0].line, "ENDSEC en trop, ignoré");
      if (group_.size() > 1 && group_[1].code == 9) keepHeader(group_.begin() + 1, group_.end());
      continue;
    }
    if (!isGroup("SECTION")) {
      ok = fail(group_[0].line, "SECTION attendu, trouvé « " + groupName() + " »");
      break;
    }
    if (group_.size() < 2 || group_[1].code != 2) {
      ok = fail(group_[0].line, "nom de section (code de groupe 2) manquant");
      break;
    }
    if (const char* meant = meantSectionName(group_[1].text)) readAsMeant(group_[1], meant);
    std::string name(group_[1].text);
    if (meantSectionName(name) == nullptr) {
      // A misspelt name: the section is what it holds.
      if (const char* meant = sectionByContent()) {
        warn(group_[1].line, "section « " + name.substr(0, 40) + " » lue comme section " + meant +
                                 ", d'après ce qu'elle contient");
        name = meant;
      }
    }
    if (meantSectionName(name) != nullptr) sectionsRead_.push_back(name);
    ++sections;
    if (name == "HEADER")
      ok = readHeader();
    else if (name == "TABLES")
      ok = readTables();
    else if (name == "BLOCKS") {
      inBlocks_ = true;
      blocksAhead_.reset();
      ok = readBlocks();
      inBlocks_ = false;
    }
    else if (name == "ENTITIES")
      ok = readEntitySection();
    else if (name == "OBJECTS")
      ok = readObjectSection();
    else if (name == "CLASSES")
      ok = keepSection(name, "*CLASSES");
    else
      ok = keepSection(name, "*SECTION " + name, /*unknown=*/meantSectionName(name) == nullptr);
  }
  if (ok && tags_.failed()) ok = fail(0, tags_.error());
  // A file that ends after a whole section but lacks its EOF is read, and said to be so.
  if (ok && !sawEof && sections == 0) ok = fail(tags_.line(), "fin de fichier inattendue : EOF manquant");
  if (ok && !sawEof) warn(tags_.line(), "EOF manquant : le fichier est peut-être incomplet");
  if (!ok) {
    db_->zrAbortRead();
    message = error_;
    return Acad::eBadDwgFile;
  }
  repairOwners();
  // References whose object never came, in the order of the file: looked for by the file's
  // handles before objects of handles past the ceiling get others.
  std::vector<std::pair<size_t, uint64_t>> dangling;
  for (const auto& [handle, place] : forwardRefs_) {
    AcDbObjectId id;
    if (db_->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk || !id.isValid())
      dangling.emplace_back(place, handle);
  }
  // New handles (objects read without one, defaults the file lacked) go above the file's seed.
  applyHandseed();
  std::string endMessage;
  Acad::ErrorStatus es = db_->endRead(endMessage);
  if (es != Acad::eOk) {
    message = endMessage.empty() ? "dessin incomplet" : endMessage;
    return Acad::eBadDwgFile;
  }
  if (const size_t renumbered = db_->zrRenumberedHandles(); renumbered > 0)
    warn(0, std::to_string(renumbered) + " objet(s) au handle trop grand (" + handleText(AcDbDatabase::kHandleCeiling) +
                " ou plus) renuméroté(s)");
  // Layouts read without a handle have theirs now: the file's references to them follow.
  std::vector<uint64_t> repointed;
  if (!layoutsWithoutHandle_.empty())
    for (const std::string& what : repairLayoutReferences(layoutsWithoutHandle_, repointed)) warn(0, what);
  // References by a handle two objects had follow the one of the kind they expect.
  if (!renumbered_.empty())
    for (const std::string& what : repairDuplicateReferences(db_, renumbered_)) warn(0, what);
  std::erase_if(dangling, [&](const auto& ref) {
    return std::find(repointed.begin(), repointed.end(), ref.second) != repointed.end();
  });
  std::sort(dangling.begin(), dangling.end());
  if (!dangling.empty()) {
    std::string list;
    for (size_t i = 0; i < dangling.size() && i < kMaxListedHandles; ++i)
      list += (i == 0 ? "" : ", ") + handleText(dangling[i].second);
    if (dangling.size() > kMaxListedHandles) list += " ...";
    warn(dangling[0].first, std::to_string(dangling.size()) + " référence(s) à des objets absents (handle " +
                                list + "), enregistrée(s) comme vide(s)");
  } else if (!endMessage.empty() && repointed.empty()) {
    warn(0, endMessage);
  }
  applyHeader();
  noteUndecoded(0);
  noteBlockCycles();
  repairLayouts();
  repairUnownedEntries();
  std::string incomplete;
  if (leftOutEntities_ + leftOutDefinitions_ > 0 || !cutShort_.empty()) {
    // Saved over its file, the drawing would lose them: that takes the user's word.
    std::string what;
    if (leftOutEntities_ + leftOutDefinitions_ > 0) what = leftOutText(leftOutEntities_, leftOutDefinitions_) + " non lue(s)";
    if (!cutShort_.empty()) what += (what.empty() ? "" : ", ") + cutShort_;
    db_->zrSetLeftOut(what);
    incomplete = "dessin incomplet : " + what + " ; il ne sera pas enregistré sur son fichier sans confirmation";
  }
  // The version and code page read, written back (texts are written in UTF-8 all the same).
  for (const auto& [var, value] : {std::pair<const char*, const std::string&>{"*ACADVER", version_},
                                   {"*DWGCODEPAGE", codePage_}}) {
    if (value.empty()) continue;
    ChainGuard item{acutNewRb(1)};
    if (item.chain != nullptr && acutSetRbString(item.chain, value.c_str())) db_->setHeaderVar(var, item.chain);
  }
  // What the first save says of the form read (formatChange): a binary file, texts in a code page.
  if (tags_.isBinary()) {
    resbuf binary{};
    binary.restype = 70;
    binary.resval.rint = 1;
    db_->setHeaderVar(kReadBinary, &binary);
  }
  if (!textPage_.empty()) {
    ChainGuard page{acutNewRb(1)};
    if (page.chain != nullptr && acutSetRbString(page.chain, textPage_.c_str())) db_->setHeaderVar(kReadTextPage, page.chain);
  }
  message.clear();
  for (const std::string& w : warnings_) {
    if (!message.empty()) message += '\n';
    message += w;
  }
  if (unlistedWarnings_ > 0)
    message += "\n... et " + std::to_string(unlistedWarnings_) + " autres éléments ignorés ou réparés";
  // Said last, however many other things were.
  if (!incomplete.empty()) message += (message.empty() ? "" : "\n") + incomplete;
  db_->zrSetObjectsRead(db_->objectCount());
  return Acad::eOk;
}

const char* Reader::sectionByContent() {
  const char* kind = nullptr;
  for (size_t i = 2; i < group_.size() && kind == nullptr; ++i)
    if (group_[i].code == 9) kind = "HEADER";
  if (kind == nullptr) {
    // A look at the first tags of the first group (an entity's layer comes among them), read
    // again afterwards.
    const TagReader::Mark first = tags_.mark();
    std::vector<Tag> group;
    if (tags_.readGroup(group, /*limit=*/256) && !group.empty()) {
      const char* structure = meantStructureName(group[0].text);
      const std::string_view type = structure != nullptr ? std::string_view(structure) : group[0].text;
      bool layer = false;
      for (size_t i = 1; i < group.size() && !layer; ++i) layer = group[i].code == 8;
      if (type == "TABLE") kind = "TABLES";
      else if (type == "BLOCK") kind = "BLOCKS";
      else if (type == "CLASS") kind = "CLASSES";
      else if (type == "DICTIONARY") kind = "OBJECTS";
      else if (structure == nullptr && layer) kind = "ENTITIES";
    }
    if (!tags_.rewind(first)) return nullptr;
  }
  if (kind != nullptr && std::find(sectionsRead_.begin(), sectionsRead_.end(), kind) != sectionsRead_.end())
    return nullptr;
  return kind;
}

void Reader::repairLayouts() {
  if (!layouts_.empty())
    for (const std::string& what : repairLayoutLinks(db_, layouts_)) warn(0, what);
  if (const std::string what = remakeModelLayout(db_, layouts_); !what.empty()) warn(0, what);
}

namespace {

bool holdsObject(AcDbObjectId id) { return !id.isNull() && id.stub()->object != nullptr; }

// Whether `owner` is among the owners of `id`, up to the first without one (or a loop).
bool ownsThroughOthers(AcDbObjectId owner, AcDbObjectId id) {
  std::unordered_set<const AcDbStub*> seen;
  for (AcDbObjectId at = id; holdsObject(at) && seen.insert(at.stub()).second; at = at.stub()->object->ownerId())
    if (at == owner) return true;
  return false;
}

}  // namespace

std::string Reader::shownHandles(const std::vector<AcDbObjectId>& ids) const {
  std::string list;
  for (const AcDbObjectId& id : ids) {
    // Objects read without a handle have none yet.
    if (db_->zrHasProvisionalHandle(id)) continue;
    list += (list.empty() ? "" : ", ") + handleText(id.handle().value());
  }
  return list.empty() ? std::string() : " (handle " + list + ")";
}

void Reader::noteBlockCycles() {
  auto* table = holdsObject(db_->blockTableId()) ? AcDbBlockTable::cast(db_->blockTableId().stub()->object) : nullptr;
  if (table == nullptr) return;
  // The blocks each block inserts, then a walk from each: a block met again on the path walked
  // closes a cycle, named once. The drawing keeps them as they are (drawn to a depth only).
  std::unordered_map<const AcDbStub*, std::vector<AcDbObjectId>> inserts;
  for (const AcDbObjectId& rid : table->recordIds()) {
    auto* rec = holdsObject(rid) && !rid.isErased() ? AcDbBlockTableRecord::cast(rid.stub()->object) : nullptr;
    if (rec == nullptr) continue;
    for (const AcDbObjectId& eid : rec->entityIds()) {
      auto* ref = holdsObject(eid) && !eid.isErased() ? AcDbBlockReference::cast(eid.stub()->object) : nullptr;
      if (ref != nullptr && holdsObject(ref->blockTableRecord())) inserts[rid.stub()].push_back(ref->blockTableRecord());
    }
  }
  if (inserts.empty()) return;
  std::unordered_map<const AcDbStub*, char> state;  // 1 on the path walked, 2 done
  // The path walked, each block with the rank of the next insert to follow (no recursion: a
  // file may nest blocks thousands deep).
  std::vector<std::pair<AcDbObjectId, size_t>> path;
  size_t said = 0;
  auto name = [](AcDbObjectId id) { return std::string(AcDbBlockTableRecord::cast(id.stub()->object)->name()); };
  for (const AcDbObjectId& rid : table->recordIds()) {
    if (!inserts.contains(rid.stub()) || state[rid.stub()] != 0) continue;
    state[rid.stub()] = 1;
    path.emplace_back(rid, 0);
    while (!path.empty()) {
      auto& [block, rank] = path.back();
      auto found = inserts.find(block.stub());
      if (found == inserts.end() || rank >= found->second.size()) {
        state[block.stub()] = 2;
        path.pop_back();
        continue;
      }
      const AcDbObjectId next = found->second[rank++];
      const char st = state[next.stub()];
      if (st == 0) {
        state[next.stub()] = 1;
        path.emplace_back(next, 0);
      } else if (st == 1 && said++ < kMaxListedHandles) {
        std::string names;
        auto it = std::find_if(path.begin(), path.end(), [&](const auto& p) { return p.first == next; });
        for (; it != path.end(); ++it) names += name(it->first) + " → ";
        warn(0, "blocs qui s'insèrent eux-mêmes : " + names + name(next) +
                    " ; gardés tels quels (d'autres programmes refusent un tel dessin)");
      }
    }
  }
}

void Reader::repairOwners() {
  if (sectionObjects_.empty()) return;
  // Objects that name no owner: the root is the dictionary that lists the one taken first (an
  // ownerless dictionary read before the root), not that one.
  const AcDbObjectId taken = db_->namedObjectsDictionaryId();
  if (holdsObject(taken) && taken.stub()->object->ownerId().isNull()) {
    for (const AcDbObjectId& id : sectionObjects_) {
      auto* dict = id != taken && holdsObject(id) ? AcDbDictionary::cast(id.stub()->object) : nullptr;
      if (dict == nullptr || !dict->ownerId().isNull()) continue;
      const auto& entries = dict->entries();
      if (std::none_of(entries.begin(), entries.end(), [&](const auto& e) { return e.second == taken; })) continue;
      db_->zrSetRootDictionary(id);
      break;
    }
  }
  // Readers take the first object as the root dictionary. One that names an owner (itself, an
  // entity, an object the file lacks) is the root all the same: a second, empty root written
  // before it would hide every object under it.
  const AcDbObjectId first = sectionObjects_.front();
  auto* root = AcDbDictionary::cast(first.stub()->object);
  if (db_->namedObjectsDictionaryId().isNull() && root != nullptr && !root->ownerId().isNull()) {
    const AcDbObjectId owner = root->ownerId();
    bool owned = holdsObject(owner) && owner != first && AcDbDictionary::cast(owner.stub()->object) != nullptr;
    // A dictionary owning it that it owns itself, through others, is no owner.
    std::unordered_set<const AcDbStub*> seen{first.stub()};
    for (AcDbObjectId at = owner; owned && holdsObject(at); at = at.stub()->object->ownerId())
      if (!seen.insert(at.stub()).second) owned = at != first;
    if (!owned) {
      root->setOwnerId(AcDbObjectId());
      db_->zrSetRootCandidate(root);
      warn(0, "dictionnaire racine rattaché à un propriétaire" + shownHandles({owner}) +
                  " : lien supprimé, il reste la racine des objets");
    }
  }
  // Owners that own each other (two extension dictionaries, each the other's owner) would be
  // saved by no one: the loop is broken, each object given back to the entity or object whose
  // extension dictionary it is, else to the root dictionary.
  // By object key (1, 2, 3 ...): 1 on the chain walked, 2 done.
  std::vector<char> state(db_->objectCount() + 1, 0);
  auto stateOf = [&state](AcDbObjectId id) -> char& { return state[size_t(id.stub()->key)]; };
  std::unordered_map<const AcDbStub*, AcDbObjectId> extensionOf;
  bool extensionsKnown = false;
  std::vector<AcDbObjectId> chain;
  for (const AcDbObjectId& id : sectionObjects_) {
    chain.clear();
    AcDbObjectId at = id;
    while (holdsObject(at) && stateOf(at) == 0) {
      stateOf(at) = 1;
      chain.push_back(at);
      at = at.stub()->object->ownerId();
    }
    if (holdsObject(at) && stateOf(at) == 1) {
      const std::vector<AcDbObjectId> loop(std::find(chain.begin(), chain.end(), at), chain.end());
      if (!extensionsKnown) {
        extensionsKnown = true;
        db_->forEachStub([&](AcDbStub& s) {
          if (s.object != nullptr && !s.object->extensionDictionary().isNull())
            extensionOf[s.object->extensionDictionary().stub()] = AcDbObjectId(&s);
          return true;
        });
      }
      bool broken = false;
      for (const AcDbObjectId& member : loop) {
        auto found = extensionOf.find(member.stub());
        if (found == extensionOf.end() || std::find(loop.begin(), loop.end(), found->second) != loop.end()) continue;
        member.stub()->object->setOwnerId(found->second);
        broken = true;
      }
      if (!broken) loop.front().stub()->object->setOwnerId(db_->namedObjectsDictionaryId());
      warn(0, "objets propriétaires l'un de l'autre" + shownHandles(loop) + " : boucle rompue, objets conservés");
    }
    for (const AcDbObjectId& c : chain) stateOf(c) = 2;
  }
}

void Reader::repairUnownedEntries() {
  // An object whose owner the file lacks (its handle was none, or given twice) would be saved
  // with no owner, which readers refuse: the dictionary that lists it owns it. The root
  // dictionary owns nothing above it: listed by a dictionary under it, it would own itself
  // through it, and a save would hold no object under it.
  const AcDbObjectId root = db_->namedObjectsDictionaryId();
  std::vector<AcDbObjectId> repaired;
  for (const AcDbObjectId& id : sectionObjects_) {
    auto* dict = holdsObject(id) && !id.isErased() ? AcDbDictionary::cast(id.stub()->object) : nullptr;
    if (dict == nullptr) continue;
    for (const auto& [key, entry] : dict->entries()) {
      if (!holdsObject(entry) || entry == id || entry == root || AcDbEntity::cast(entry.stub()->object) != nullptr)
        continue;
      AcDbObject* obj = entry.stub()->object;
      const AcDbObjectId owner = obj->ownerId();
      if (holdsObject(owner) && !owner.isErased()) continue;
      // Nor an object whose own objects hold the dictionary: that would close a loop.
      if (ownsThroughOthers(entry, id)) continue;
      obj->setOwnerId(id);
      repaired.push_back(entry);
    }
  }
  if (repaired.empty()) return;
  const std::vector<AcDbObjectId> shown(repaired.begin(), repaired.begin() + long(std::min(repaired.size(), kMaxListedHandles)));
  warn(0, std::to_string(repaired.size()) + " objet(s) au propriétaire absent" + shownHandles(shown) +
              " rattaché(s) au dictionnaire qui les nomme");
}

bool Reader::isMisplacedStructure(const char* section) {
  if (!isGroup("SECTION") && !isGroup("EOF")) return false;
  // The section ends there; the group is read again as the start of what follows.
  warn(group_[0].line, std::string("ENDSEC manquant à la fin de la section ") + section + " : section fermée là");
  readAgain_ = true;
  return true;
}

bool Reader::keepSection(const std::string& name, const std::string& var, bool unknown) {
  // The groups one after the other as items, each introduced by its type (0); what follows
  // the name in the section's own group comes first.
  DxfFileFiler filer(db_, decoder_, tags_.isBinary());
  ChainBuilder chain;
  resbuf item{};
  const size_t sectionLine = group_[0].line;
  size_t entities = 0, definitions = 0;
  auto keepItems = [&](const std::vector<Tag>& group) {
    filer.setGroup(group);
    Acad::ErrorStatus es;
    while ((es = filer.readItem(&item)) == Acad::eOk) {
      if (zr::db::isPointItem(item.restype) && filer.zrLastPointIsFlat()) zr::db::setFlatPoint(item);
      if (!chain.append(item)) return fail(group[0].line, "mémoire insuffisante");
    }
    if (es != Acad::eEndOfFile) {
      // A group that cannot be read is left out of the kept section.
      warn(0, filer.errorMessage() + " : section " + name);
      filer = DxfFileFiler(db_, decoder_, tags_.isBinary());
    }
    return true;
  };
  if (group_.size() > 2) {
    // What follows the name in the section's own group: a preview's size and bytes, the
    // variables of a header under another name (they count as definitions).
    if (unknown)
      for (size_t i = 2; i < group_.size(); ++i) definitions += group_[i].code == 9;
    if (!keepItems(std::vector<Tag>(group_.begin() + 1, group_.end()))) return false;
  }
  while (nextGroup()) {
    const bool misplaced = isMisplacedStructure(name.c_str());
    if (misplaced || isGroup("ENDSEC")) {
      if (chain.head != nullptr) db_->setHeaderVar(var, chain.head);
      if (entities + definitions > 0) {
        leftOutEntities_ += entities;
        leftOutDefinitions_ += definitions;
        warn(sectionLine, "section « " + name.substr(0, 40) + " » inconnue, conservée sans être lue : " +
                              leftOutText(entities, definitions));
      }
      return true;
    }
    if (unknown) {
      // What the section holds, as far as its groups tell: a block, an entity (it has a layer),
      // else a definition of some kind (a table record, an object).
      if (isGroup("BLOCK")) {
        ++definitions;
      } else if (!isStructureName(group_[0].text) && !isGroup("VERTEX") && !isGroup("ATTRIB")) {
        bool layer = false;
        for (size_t i = 1; i < group_.size() && !layer; ++i) layer = group_[i].code == 8;
        ++(layer ? entities : definitions);
      }
    }
    if (!chain.appendString(0, decodedText(group_[0].text))) return fail(group_[0].line, "mémoire insuffisante");
    if (!keepItems(group_)) return false;
  }
  return failTruncated(name.c_str());
}

void Reader::keepHeader(std::vector<Tag>::const_iterator from, std::vector<Tag>::const_iterator to) {
  const size_t first = header_.size();
  header_.insert(header_.end(), from, to);
  // One block for all the texts, made before the tags point into it.
  size_t bytes = 0;
  for (size_t i = first; i < header_.size(); ++i) bytes += header_[i].text.size();
  std::string& texts = headerTexts_.emplace_back();
  texts.reserve(bytes);
  for (size_t i = first; i < header_.size(); ++i) {
    const size_t at = texts.size();
    texts.append(header_[i].text);
    header_[i].text = std::string_view(texts.data() + at, header_[i].text.size());
  }
}

bool Reader::readHeader() {
  // The whole HEADER section is one group: SECTION, 2 HEADER, then (9 $NAME, values)...
  keepHeader(group_.begin() + 2, group_.end());
  std::string_view codePage;
  size_t codePageLine = 0;
  for (size_t i = 0; i + 1 < header_.size(); ++i) {
    if (header_[i].code != 9) continue;
    if (header_[i].text == "$ACADVER") {
      std::string_view v = header_[i + 1].text;
      if (!version_.empty() && version_ != v.substr(0, 16))
        warn(header_[i].line, "$ACADVER donné deux fois (« " + version_ + " » puis « " + std::string(v.substr(0, 16)) +
                                  " ») : le second décide du codage des textes");
      version_ = std::string(v.substr(0, 16));
      utf8_ = v.size() == 6 && v.substr(0, 2) == "AC" && v >= "AC1021";
    }
    if (header_[i].text == "$DWGCODEPAGE" && header_[i + 1].kind == TagKind::String) {
      codePage = header_[i + 1].text;
      codePageLine = header_[i + 1].line;
      // A name of letters, digits and signs: anything else is not kept.
      const std::string_view name = codePage.substr(0, 40);
      codePage_ = name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") ==
                          std::string_view::npos
                      ? std::string(name)
                      : std::string();
    }
  }
  // AC1021 (2007) and later files are UTF-8; older ones use the ANSI code page they name.
  textPage_.clear();
  if (utf8_) {
    // Bytes that are no UTF-8 are read in the code page the header names.
    decoder_.setUtf8(codePage);
  } else if (!codePage.empty() && !decoder_.setCodePage(codePage)) {
    warn(codePageLine, "jeu de caractères « " + std::string(codePage.substr(0, 40)) + " » inconnu : textes lus en ANSI_1252");
    textPage_ = "ANSI_1252";
  } else if (codePage.empty()) {
    decoder_.setCodePage("ANSI_1252");
    textPage_ = "ANSI_1252";
  } else {
    textPage_ = std::string(codePage.substr(0, 40));
  }
  if (!nextGroup()) return failTruncated("HEADER");
  if (isMisplacedStructure("HEADER")) return true;
  if (!isGroup("ENDSEC"))
    return fail(group_[0].line, "ENDSEC attendu à la fin de la section HEADER, trouvé « " + groupName() + " »");
  // Variables after a first ENDSEC (the section ended twice) are read too.
  if (group_.size() > 1 && group_[1].code == 9) keepHeader(group_.begin() + 1, group_.end());
  return true;
}

void Reader::applyHandseed() {
  for (size_t i = 0; i + 1 < header_.size(); ++i) {
    if (header_[i].code != 9 || header_[i].text != "$HANDSEED") continue;
    // The seed of the file may lie past the last handle used (objects deleted before the
    // save); keeping it means no handle is ever given out twice. A seed below a handle in
    // use is refused by the database, which keeps its own.
    const Tag& v = header_[i + 1];
    uint64_t seed = 0;
    if (v.kind == TagKind::Handle) seed = v.handle;
    else parseHandle(v.text, seed);
    if (seed <= db_->handseed().value()) continue;
    if (seed >= AcDbDatabase::kHandleCeiling)
      warn(v.line, "$HANDSEED trop grand, ignoré : les nouveaux handles suivent ceux du fichier");
    else
      db_->setHandseed(AcDbHandle(seed));
  }
}

void Reader::applyHeader() {
  // Values read into their chains through a filer over each variable's tags.
  DxfFileFiler filer(db_, decoder_, tags_.isBinary());
  std::vector<Tag> var;
  size_t i = 0;
  while (i < header_.size()) {
    if (header_[i].code != 9) {
      ++i;
      continue;
    }
    std::string name(header_[i].text);
    size_t line = header_[i].line;
    var.clear();
    var.push_back(header_[i]);
    for (++i; i < header_.size() && header_[i].code != 9; ++i) var.push_back(header_[i]);
    filer.setGroup(var);
    ChainGuard chain;
    resbuf** tail = &chain.chain;
    resbuf item{};
    bool ok = true;
    while (true) {
      Acad::ErrorStatus es = filer.readItem(&item);
      if (es == Acad::eEndOfFile) break;
      if (es != Acad::eOk) {
        ok = false;
        break;
      }
      resbuf* copy = acutCopyRb(&item);
      if (copy == nullptr) {
        ok = false;
        break;
      }
      if (zr::db::isPointItem(copy->restype) && filer.zrLastPointIsFlat()) zr::db::setFlatPoint(*copy);
      *tail = copy;
      tail = &copy->rbnext;
    }
    if (!ok || chain.chain == nullptr) {
      warn(line, "variable d'en-tête " + name + " illisible, ignorée");
      filer = DxfFileFiler(db_, decoder_, tags_.isBinary());
      continue;
    }
    const resbuf* v = chain.chain;
    auto kind = acutRbValueKind(v->restype);
    if (name == "$CLAYER" && kind == RbValueKind::String) {
      AcDbObjectId id = db_->layerId(v->resval.rstring);
      if (!id.isNull()) db_->setClayer(id);
    } else if (name == "$TEXTSTYLE" && kind == RbValueKind::String) {
      AcDbObjectId id = db_->textStyleId(v->resval.rstring);
      if (!id.isNull()) db_->setTextstyle(id);
    } else if (name == "$CELTYPE" && kind == RbValueKind::String) {
      AcDbObjectId id = db_->linetypeId(v->resval.rstring);
      if (!id.isNull()) db_->setCeltype(id);
    } else if (name == "$TEXTSIZE" && kind == RbValueKind::Real) {
      db_->setTextsize(v->resval.rreal);
    } else if (name == "$LTSCALE" && kind == RbValueKind::Real) {
      db_->setLtscale(v->resval.rreal);
    } else if (name == "$PDSIZE" && kind == RbValueKind::Real) {
      db_->setPdsize(v->resval.rreal);
    } else if (name == "$PDMODE" && kind == RbValueKind::Short) {
      db_->setPdmode(v->resval.rint);
    } else if (name == "$TILEMODE" && kind == RbValueKind::Short) {
      db_->setTilemode(v->resval.rint != 0);
    } else if (name == "$CECOLOR" && kind == RbValueKind::Short) {
      AcCmColor c;
      if (c.setColorIndex(static_cast<uint16_t>(v->resval.rint)) == Acad::eOk) db_->setCecolor(c);
    } else if ((name == "$INSBASE" || name == "$EXTMIN" || name == "$EXTMAX") &&
               kind == RbValueKind::Point) {
      AcGePoint3d p(v->resval.rpoint[0], v->resval.rpoint[1],
                    zr::db::isFlatPoint(*v) ? 0.0 : v->resval.rpoint[2]);
      if (name == "$INSBASE") db_->setInsbase(p);
      if (name == "$EXTMIN") db_->setExtmin(p);
      if (name == "$EXTMAX") db_->setExtmax(p);
    } else if (!isModelledHeaderVar(name) && !name.empty() && name[0] == '$') {
      db_->setHeaderVar(name, chain.chain);
    }
  }
}

bool Reader::addTable(const std::string& name, AcDbObjectId& tableId) {
  // A table belongs to no one, whatever its 330 says.
  if (const char* className = tableClassName(name)) {
    AcRxClass* cls = AcRxClass::findByName(className);
    return readObject(AcDbObjectId(), KeptKind::Object, GroupPlace::Other, &tableId,
                      [cls] { return AcDbObject::cast(cls->create()); }, /*forceOwner=*/true);
  }
  return readObject(AcDbObjectId(), KeptKind::Object, GroupPlace::Other, &tableId, [&name] {
    auto* t = new ZrKeptSymbolTable();
    t->zrSetTableName(name.c_str());
    return t;
  }, /*forceOwner=*/true);
}

bool Reader::readTables() {
  while (nextGroup()) {
    if (isGroup("ENDSEC")) return true;
    if (isMisplacedStructure("TABLES")) return true;
    if (!isGroup("TABLE")) {
      // A record outside any TABLE (its head lost): read into the table of its kind.
      if (isGroup("ENDTAB")) continue;  // the end of the headless records above
      const char* meant = meantTableName(group_[0].text);
      if (meant == nullptr) return fail(group_[0].line, "TABLE attendu, trouvé « " + groupName() + " »");
      readAsMeant(group_[0], meant);
      warn(group_[0].line, std::string("enregistrement ") + meant + " hors de sa table, lu dans la table " + meant);
      if (!readRecordInItsTable(meant)) return false;
      continue;
    }
    const size_t tableLine = group_[0].line;
    std::string name;
    for (size_t i = 1; i < group_.size(); ++i)
      if (group_[i].code == 2) {
        if (const char* meant = meantTableName(group_[i].text)) readAsMeant(group_[i], meant);
        name = std::string(group_[i].text);
        break;
      }
    // Files give the table's name (2) before its handle; the table object reads it after
    // its owner (330), where it also writes it.
    for (size_t i = 1; i + 1 < group_.size() && group_[i].code == 2; ++i) {
      size_t j = i;
      while (j + 1 < group_.size() && (group_[j + 1].code == 5 || group_[j + 1].code == 105 ||
                                       group_[j + 1].code == 102 || group_[j + 1].code == 330 ||
                                       group_[j + 1].code == 360)) {
        std::swap(group_[j], group_[j + 1]);
        ++j;
      }
      break;
    }
    // A table of a name no reader knows is what its records are: its head waits for the first.
    std::vector<Tag> head;
    std::string headTexts;
    const bool knownName = meantTableName(name) != nullptr;
    AcDbObjectId tableId;
    uint64_t madeTableHandle = 0;  // the file's handle of a table made before it came
    auto open = [&]() {
      if (name == "BLOCK_RECORD") sawBlockRecords_ = true;
      tableId = db_->zrSymbolTableId(name.c_str());
      const bool fromFile = std::find(tablesRead_.begin(), tablesRead_.end(), name) != tablesRead_.end();
      tablesRead_.push_back(name);
      if (!tableId.isNull() && !fromFile && name != "BLOCK_RECORD") {
        // Made for the entities read before the table (their layers, linetypes, styles): the
        // file's records are read into the ones made then.
        auto* table = AcDbSymbolTable::cast(tableId.stub()->object);
        if (table != nullptr)
          for (const AcDbObjectId& id : table->recordIds()) madeForEntities_.push_back(id);
        madeTableHandle = groupHandle();
        reserveGroupHandle();
        return true;
      }
      if (!tableId.isNull()) {
        // A second TABLE of a name: its records join the first.
        warn(tableLine, "table " + name + " en double, réunie à la première");
        reserveGroupHandle();
        return true;
      }
      return addTable(name, tableId);
    };
    if (knownName) {
      if (!open()) return false;
    } else {
      size_t bytes = 0;
      for (const Tag& t : group_) bytes += t.text.size();
      headTexts.reserve(bytes);
      head = group_;
      for (Tag& t : head) {
        const size_t at = headTexts.size();
        headTexts.append(t.text);
        t.text = std::string_view(headTexts.data() + at, t.text.size());
      }
    }
    bool waiting = !knownName;     // the head of a table of an unknown name, not added yet
    bool unknownTable = false;     // kept under its unknown name: its records are left out
    size_t records = 0;
    auto openAsRead = [&](const char* kind) {
      // The head is read in place of the record, which comes back after it.
      std::swap(group_, head);
      if (kind != nullptr) {
        warn(tableLine, "table « " + name.substr(0, 40) + " » lue comme table " + kind + ", le type de ses enregistrements");
        name = kind;
      } else {
        unknownTable = true;
      }
      const bool ok = open();
      std::swap(group_, head);
      waiting = false;
      return ok;
    };
    while (true) {
      if (!nextGroup()) return failTruncated("TABLES");
      if (isGroup("ENDTAB")) break;
      if (isGroup("TABLE") || isGroup("ENDSEC") || isGroup("SECTION") || isGroup("EOF")) {
        // The table ends there, with what it holds; the group is read again after it.
        warn(group_[0].line, "ENDTAB manquant à la fin de la table " + name.substr(0, 40) + " : table fermée là");
        readAgain_ = true;
        break;
      }
      const char* kind = meantTableName(group_[0].text);
      if (kind != nullptr) readAsMeant(group_[0], kind);
      if (!waiting && kind != nullptr && name != kind) {
        // A record of another type: it is what its groups show, of this table or of its own.
        const char* shown = recordKindByContent();
        if (shown != nullptr && name == shown) {
          warn(group_[0].line, "enregistrement " + std::string(kind) + " de la table " + name + " lu comme " + name +
                                   ", d'après ce qu'il contient");
          readAsMeant(group_[0], shown);
        } else if (tableClassName(kind) != nullptr) {
          warn(group_[0].line, "enregistrement " + std::string(kind) + " dans la table " + name + ", lu dans la table " + kind);
          ++records;
          if (!readRecordInItsTable(kind)) return false;
          continue;
        }
      }
      if (waiting && !openAsRead(kind)) return false;
      ++records;
      // Records belong to their table, whatever their 330 says.
      if (!readObject(tableId, KeptKind::TableRecord, GroupPlace::TableRecord, nullptr, nullptr,
                      /*forceOwner=*/!tableId.isNull(), name))
        return false;
    }
    // The records named the file's table as their owner: that is the one made before.
    if (madeTableHandle != 0) forwardRefs_.erase(madeTableHandle);
    if (waiting) {
      // No record tells what the table is, and it holds nothing: written back under a name no
      // reader knows, it would stop them. It is left out.
      std::swap(group_, head);
      reserveGroupHandle();
      std::swap(group_, head);
      warn(tableLine, "table « " + name.substr(0, 40) + " » inconnue et vide, ignorée");
    }
    if (unknownTable && records > 0) {
      leftOutDefinitions_ += records;
      warn(tableLine, "table « " + name.substr(0, 40) + " » inconnue, conservée sans être lue : " +
                          leftOutText(0, records));
    }
  }
  return failTruncated("TABLES");
}

bool Reader::readRecordInItsTable(const std::string& kind) {
  AcDbObjectId tableId = db_->zrSymbolTableId(kind.c_str());
  if (tableId.isNull()) {
    AcDbObject* table = nullptr;
    if (const char* className = tableClassName(kind)) {
      table = AcDbObject::cast(AcRxClass::findByName(className)->create());
    } else {
      auto* kept = new ZrKeptSymbolTable();
      kept->zrSetTableName(kind.c_str());
      table = kept;
    }
    if (db_->addReadObject(table, AcDbHandle(), AcDbObjectId(), tableId) != Acad::eOk) {
      delete table;
      return fail(group_[0].line, "TABLE attendu, trouvé « " + groupName() + " »");
    }
  }
  return readObject(tableId, KeptKind::TableRecord, GroupPlace::TableRecord, nullptr, nullptr, /*forceOwner=*/true, kind);
}

const char* Reader::recordKindByContent() const {
  // Codes only records of one of these types give: a layer's colour and linetype, a linetype's
  // alignment and dash count, a text style's width, last height and generation flags.
  bool layer = false, linetype = false, style = false;
  for (size_t i = 1; i < group_.size(); ++i) {
    const int c = group_[i].code;
    if (c >= 1000) break;
    layer = layer || c == 62 || c == 6 || c == 370 || c == 390;
    linetype = linetype || c == 72 || c == 73 || c == 49;
    style = style || c == 41 || c == 42 || c == 71;
  }
  if (layer + linetype + style != 1) return nullptr;
  return layer ? "LAYER" : linetype ? "LTYPE" : "STYLE";
}

AcDbObjectId Reader::blockRecordFor(const std::string& name) {
  AcDbObjectId id = db_->blockId(name.c_str());
  if (!id.isNull()) return id;
  AcDbObjectId table = db_->blockTableId();
  if (table.isNull()) {
    if (db_->addReadObject(new AcDbBlockTable(), AcDbHandle(), AcDbObjectId(), table) != Acad::eOk) return id;
  }
  auto* rec = new AcDbBlockTableRecord();
  rec->zrSetReadName(name.c_str());  // a file's block keeps the name it has
  if (db_->addReadObject(rec, AcDbHandle(), table, id) != Acad::eOk) {
    delete rec;
    id.setNull();
  }
  return id;
}

std::string Reader::asideBlockName(const std::string& name) const {
  // A layout's block kept aside is no layout: its name loses the star that makes it one.
  const std::string upper = zr::db::upper(name.c_str());
  const bool layout = upper.rfind("*MODEL_SPACE", 0) == 0 || upper.rfind("*PAPER_SPACE", 0) == 0;
  const std::string base = (layout ? name.substr(1) : name) + "_double";
  std::string aside = base;
  for (int n = 2; !db_->blockId(aside.c_str()).isNull(); ++n) aside = base + std::to_string(n);
  return aside;
}

resbuf* Reader::blockEntryGroups() {
  DxfFileFiler filer(db_, decoder_, tags_.isBinary());
  filer.setGroup(group_);
  ChainBuilder chain;
  resbuf item{};
  Acad::ErrorStatus es;
  while ((es = filer.readItem(&item)) == Acad::eOk) {
    switch (item.restype) {
      // The structure (handle, owner, markers, space) and what the record holds.
      case 5: case 330: case 100: case 67: case 2: case 3: case 1: case 4: case 70: case 10:
      // An extension dictionary of the entry is not carried.
      case 102: case 360:
        continue;
      default:
        break;
    }
    // Its layer and linetype are in their tables, as an entity's are.
    if ((item.restype == 8 || item.restype == 6) && item.resval.rstring != nullptr) {
      const char* name = item.resval.rstring;
      if (item.restype == 8 && db_->layerId(name).isNull()) db_->zrEnsureLayer(name);
      if (item.restype == 6 && db_->linetypeId(name).isNull()) db_->zrEnsureLinetype(name);
    }
    if (zr::db::isPointItem(item.restype) && filer.zrLastPointIsFlat()) zr::db::setFlatPoint(item);
    if (!chain.append(item)) break;
  }
  if (es != Acad::eOk && es != Acad::eEndOfFile)
    warn(group_[0].line, filer.errorMessage() + " : groupes de l'entrée " + groupName() + " ignorés");
  resbuf* out = chain.head;
  chain.head = nullptr;
  return out;
}

int Reader::blockFlagsRead(size_t at, const std::string& name, uint64_t handle) {
  // The bits a block has: anonymous, attributes, external reference, overlay, dependent,
  // resolved, referenced.
  constexpr int kBlockBits = 0x7F;
  const Tag& t = group_[at];
  const std::string block = "bloc « " + name + " »" + (handle != 0 ? " (handle " + handleText(handle) + ")" : "");
  if (t.damaged) {
    // Read as none; the entry's other groups are kept.
    warn(t.line, block + " : " + damagedValueText(t) + " : indicateurs lus comme 0");
    group_.erase(group_.begin() + long(at));
    return 0;
  }
  const int flags = static_cast<int>(t.integer);
  if (flags >= 0 && (flags & ~kBlockBits) == 0) return flags;
  const int kept = flags < 0 ? 0 : flags & kBlockBits;
  warn(t.line, block + " : indicateurs " + std::to_string(flags) +
                   " (code de groupe 70) avec des bits qu'aucun bloc n'a : lus comme " + std::to_string(kept));
  return kept;
}

bool Reader::readBlocks() {
  while (nextGroup()) {
    if (isGroup("ENDSEC")) return true;
    if (isMisplacedStructure("BLOCKS")) return true;
    if (!isGroup("BLOCK"))
      return fail(group_[0].line, "BLOCK attendu, trouvé « " + groupName() + " »");
    // The BLOCK entry: its record (owner 330, else by name), base point, flags, path.
    const size_t blockLine = group_[0].line;
    uint64_t beginHandle = groupHandle();
    AcDbObjectId record = groupOwner();
    std::string name, path, comments;
    int flags = 0;
    size_t flagsAt = 0;  // the place of the flags' tag in the group, 0 when none
    AcGePoint3d origin;
    for (size_t i = 1; i < group_.size(); ++i) {
      const Tag& t = group_[i];
      std::string decoded;
      if (t.kind == TagKind::String) decoded = decodedText(t.text);
      switch (t.code) {
        case 2: name = decoded; break;
        case 1: path = decoded; break;
        case 4: comments = decoded; break;
        case 70: flagsAt = i; break;
        case 10: origin.x = t.real; break;
        case 20: origin.y = t.real; break;
        case 30: origin.z = t.real; break;
        default: break;
      }
    }
    if (flagsAt != 0) flags = blockFlagsRead(flagsAt, name, beginHandle);
    name = layoutBlockName(name);
    if (!record.isValid() || AcDbBlockTableRecord::cast(record.stub()->object) == nullptr) {
      // No record names this block: one by its name, made when missing.
      record = name.empty() ? AcDbObjectId() : blockRecordFor(name);
    }
    if (!record.isNull() && record.isValid() && !definedBlocks_.insert(record.stub()).second) {
      // A second definition of a block: the references draw the first one; this one is kept
      // aside under a name of its own.
      if (auto* first = AcDbBlockTableRecord::cast(record.stub()->object)) name = first->name();
      const std::string aside = asideBlockName(name);
      record = blockRecordFor(aside);
      if (!record.isNull()) {
        definedBlocks_.insert(record.stub());
        warn(blockLine, "bloc « " + name + " » défini deux fois : la seconde définition est gardée sous le nom « " +
                            aside + " »");
      }
    }
    AcDbBlockTableRecord* btr = nullptr;
    if (!record.isNull() && acdbOpenObject(btr, record, AcDb::kForWrite) == Acad::eOk) {
      // One at the ceiling or above is given another when saved, as objects' are.
      if (beginHandle != 0 && beginHandle < AcDbDatabase::kHandleCeiling) {
        db_->reserveHandle(AcDbHandle(beginHandle));
        btr->setBlockBeginHandle(AcDbHandle(beginHandle));
      }
      btr->setOrigin(origin);
      btr->setBlockFlags(flags);
      if (!path.empty()) btr->setPathName(path.c_str());
      if (!comments.empty()) btr->setComments(comments.c_str());
      btr->zrSetBlockBeginGroups(blockEntryGroups());
      btr->close();
    } else {
      warn(blockLine, "bloc « " + name + " » sans nom ni enregistrement dans la table BLOCK_RECORD, ignoré");
      record.setNull();
      if (beginHandle != 0) db_->reserveHandle(AcDbHandle(beginHandle));
    }
    lastComplex_.setNull();
    size_t skipped = 0;  // entities of a block ignored
    bool ended = true;   // by its ENDBLK
    while (true) {
      if (!nextGroup()) return failTruncated("BLOCKS");
      if (isGroup("ENDBLK")) break;
      if (isGroup("BLOCK") || isGroup("ENDSEC") || isGroup("SECTION") || isGroup("EOF")) {
        // The block ends there, with what it holds; the group is read again after it.
        warn(group_[0].line, "ENDBLK manquant à la fin du bloc « " + name + " » : bloc fermé là");
        readAgain_ = true;
        ended = false;
        break;
      }
      if (record.isNull()) {
        // Vertices, attributes and sequence ends are parts of the entity before them.
        if (!isGroup("VERTEX") && !isGroup("ATTRIB") && !isGroup("SEQEND")) ++skipped;
        reserveGroupHandle();
        continue;
      }
      // The entities between BLOCK and ENDBLK are the block's, whatever their 330 says.
      if (!readEntity(record, /*forceOwner=*/true)) return false;
    }
    // An empty block without a name is nothing any reader could use; one with entities is lost.
    if (skipped > 0) {
      leftOutEntities_ += skipped;
      ++leftOutDefinitions_;
    }
    uint64_t endHandle = ended ? groupHandle() : 0;
    if (endHandle != 0 && endHandle < AcDbDatabase::kHandleCeiling) {
      db_->reserveHandle(AcDbHandle(endHandle));
      if (!record.isNull() && acdbOpenObject(btr, record, AcDb::kForWrite) == Acad::eOk) {
        btr->setBlockEndHandle(AcDbHandle(endHandle));
        btr->close();
      }
    }
    if (!record.isNull() && acdbOpenObject(btr, record, AcDb::kForWrite) == Acad::eOk) {
      if (ended) btr->zrSetBlockEndGroups(blockEntryGroups());
      btr->zrNoteReadAttributes();
      btr->close();
    }
  }
  return failTruncated("BLOCKS");
}

bool Reader::readEntitySection() {
  lastComplex_.setNull();
  AcDbObjectId model = db_->blockId(ACDB_MODEL_SPACE);
  AcDbObjectId paper = db_->blockId(ACDB_PAPER_SPACE);
  if (model.isNull()) model = blockRecordFor(ACDB_MODEL_SPACE);
  if (paper.isNull()) paper = blockRecordFor(ACDB_PAPER_SPACE);
  while (nextGroup()) {
    if (isGroup("ENDSEC")) return true;
    if (isMisplacedStructure("ENTITIES")) return true;
    bool inPaper = false;
    for (size_t i = 1; i < group_.size(); ++i)
      if (group_[i].code == 67 && group_[i].kind != TagKind::String) inPaper = group_[i].integer != 0;
    // An entity belongs to the layout its 330 names, else to model or paper space.
    AcDbObjectId owner = groupOwner();
    if (owner != lastOwner_) {
      // Entities come in runs of one owner: its kind is looked at once per run.
      lastOwner_ = owner;
      auto* block = owner.isValid() ? AcDbBlockTableRecord::cast(owner.stub()->object) : nullptr;
      lastOwnerIsLayout_ = block != nullptr && block->isLayout();
    }
    const bool ownerIsBlock = lastOwnerIsLayout_;
    if (!readEntity(ownerIsBlock ? owner : (inPaper ? paper : model), /*forceOwner=*/!ownerIsBlock)) return false;
  }
  return failTruncated("ENTITIES");
}

bool Reader::readObjectSection() {
  while (nextGroup(/*mayStream=*/true)) {
    if (isGroup("ENDSEC")) return true;
    if (isMisplacedStructure("OBJECTS")) return true;
    if (isStructureName(group_[0].text)) {
      reserveGroupHandle();
      warn(group_[0].line, groupName() + " hors de sa place, ignoré");
      continue;
    }
    if (const char* meant = meantObjectName(group_[0].text)) readAsMeant(group_[0], meant);
    AcDbObjectId added;
    if (!readObject(AcDbObjectId(), KeptKind::Object, GroupPlace::Object, &added)) return false;
    if (!added.isNull()) sectionObjects_.push_back(added);
  }
  return failTruncated("OBJECTS");
}

template <typename Source>
Acad::ErrorStatus readGuarded(Source& source, AcDbDatabase* into, std::string& message) {
  try {
    // Reading is not a change the user can undo.
    const bool recording = into->undoRecording();
    into->setUndoRecording(false);
    Reader reader(source, into);
    Acad::ErrorStatus es = reader.run(message);
    into->clearUndo();
    into->setUndoRecording(recording);
    return es;
  } catch (const std::bad_alloc&) {
    message = "mémoire insuffisante pour lire le dessin";
    return Acad::eOutOfMemory;
  }
}

}  // namespace reading

using reading::readGuarded;

Acad::ErrorStatus readDxfInput(TagInput& input, AcDbDatabase* into, std::string& message) {
  if (into == nullptr) {
    message = "pas de base de données";
    return Acad::eNoDatabase;
  }
  return readGuarded(input, into, message);
}

Acad::ErrorStatus readDxfText(std::string_view text, AcDbDatabase* into, std::string& message) {
  if (into == nullptr) {
    message = "pas de base de données";
    return Acad::eNoDatabase;
  }
  return readGuarded(text, into, message);
}

Acad::ErrorStatus readDxfInto(const std::string& path, AcDbDatabase* into, std::string& message) {
  std::string file = dxfPathFor(path);
  // Read as it is parsed: the file's text is never held whole.
  DxfInput input;
  if (!input.open(file, message)) {
    return (access(file.c_str(), F_OK) != 0) ? Acad::eFileNotFound : Acad::eFileAccessErr;
  }
  Acad::ErrorStatus es = readDxfInput(input, into, message);
  if (es != Acad::eOk) message = file + " : " + message;
  else into->zrSetOriginalFile(file);
  return es;
}

Acad::ErrorStatus readDxf(const std::string& path, AcDbDatabase*& out, std::string& message) {
  out = nullptr;
  std::unique_ptr<AcDbDatabase> db;
  try {
    db = std::make_unique<AcDbDatabase>(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
  } catch (const std::bad_alloc&) {
    message = "mémoire insuffisante";
    return Acad::eOutOfMemory;
  }
  Acad::ErrorStatus es = readDxfInto(path, db.get(), message);
  if (es != Acad::eOk) return es;
  db->setFilename(dxfPathFor(path));
  out = db.release();
  return Acad::eOk;
}

}  // namespace zr::dxf

namespace zr::dxf {
namespace {

Acad::ErrorStatus readHook(const char* path, AcDbDatabase* into, std::string& message) {
  return readDxfInto(path != nullptr ? path : "", into, message);
}

Acad::ErrorStatus writeHook(const char* path, AcDbDatabase* db, std::string& message) {
  return writeDxf(db, path != nullptr ? path : "", message);
}

// Installed when the module is loaded, so that readDwgFile/saveAs work in every program.
const bool kInstalled = (installDatabaseFileIo(), true);

}  // namespace

void installDatabaseFileIo() { zr::db::setDxfIo(&readHook, &writeHook); }

}  // namespace zr::dxf
