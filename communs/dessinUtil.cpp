// Records, model space, layers, groups, lines, texts and temporary vectors in the drawing.
#include "dessinUtil.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbgroup.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/dbxrecord.h"
#include "ed/graphics.h"
#include "ed/output.h"
#include "ed/sysvars.h"
#include "CResbuf.h"
#include "memoire.h"

namespace {

// May be null when no drawing is open; each caller checks it.
AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// The group mark: the last entity of model space when ZurerevBeginGroup ran, or the start of
// model space when it was empty.
struct marqueGroupe {
  // posee: a mark waits for ZurerevEndGroup; depuisDebut: model space was empty, so every later
  // entity counts; entite: its last entity when there was one.
  bool posee = false;
  bool depuisDebut = false;
  AcDbObjectId entite;
} g_marque;

// The block table is closed as soon as model space is opened for write. The id is written only
// when the append succeeds; an entity the database refuses stays new and is left to the caller.
// With keepOpen the entity stays open for the caller to close, and the status returned is the
// model space's close.
Acad::ErrorStatus appendToModelSpace(AcDbEntity* entity, AcDbObjectId* id, bool keepOpen) {
  if (!entity) return Acad::eNullObjectPointer;
  AcDbDatabase* db = workingDb();
  if (!db) return Acad::eNoDatabase;
  AcDbBlockTable* table = nullptr;
  Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbBlockTableRecord* space = nullptr;
  es = table->getAt("*Model_Space", space, AcDb::kForWrite);
  table->close();
  if (es != Acad::eOk) return es;
  AcDbObjectId newId;
  es = space->appendAcDbEntity(newId, entity);
  if (es != Acad::eOk) {
    space->close();
    return es;
  }
  if (id) *id = newId;
  es = space->close();
  if (keepOpen) return es;
  return entity->close();
}

// Only 0 to 256 are applied; any other value, such as -1, leaves the entity's default colour.
void setColour(AcDbEntity* e, int colour) {
  if (colour >= 0 && colour <= 256) e->setColorIndex(static_cast<uint16_t>(colour));
}

// A null id when no database is open.
AcDbObjectId currentStyle() {
  AcDbDatabase* db = workingDb();
  return db ? db->textstyle() : AcDbObjectId();
}

// A null style means the current one. Below kLargeurIllimitee, fitTextWidth may narrow the width
// factor and lower the height before the text is built. Position and alignment point get the same
// point, as a non-left alignment places the text by its alignment point.
Acad::ErrorStatus addAlignedText(const char* text, const AcGePoint3d& point, double height, double rotation,
                                 AcDbObjectId* id, AcDbObjectId style, double maxWidth,
                                 AcDb::TextHorzMode horz, AcDb::TextVertMode vert) {
  if (style.isNull()) style = currentStyle();
  double widthFactor = 1.0;
  if (maxWidth < kLargeurIllimitee) fitTextWidth(maxWidth, text, style, &height, &widthFactor);
  auto* t = new AcDbText();
  t->setWidthFactor(widthFactor);
  t->setColorIndex(256);
  t->setTextString(text ? text : "");
  t->setTextStyle(style);
  t->setNormal(AcGeVector3d(0, 0, 1));
  t->setHeight(height);
  t->setHorizontalMode(horz);
  t->setVerticalMode(vert);
  // An angle the database refuses (no direction left in it) makes no text at a wrong angle.
  if (t->setRotation(rotation) != Acad::eOk) {
    delete t;
    return Acad::eInvalidInput;
  }
  t->setPosition(point);
  t->setAlignmentPoint(point);
  AcDbObjectId newId;
  Acad::ErrorStatus es = addToModelSpaceGetId(t, &newId);
  if (es != Acad::eOk) {
    delete t;
    return es;
  }
  if (id) *id = newId;
  return es;
}

// Appends a new entity and deletes it when the database refused it.
Acad::ErrorStatus addOrDelete(AcDbEntity* e, AcDbObjectId* id = nullptr) {
  Acad::ErrorStatus es = addToModelSpaceGetId(e, id);
  if (es != Acad::eOk && e->isNewObject()) delete e;
  return es;
}

// Whether two groups hold the same value, bit for bit.
bool memeGroupe(const resbuf& a, const resbuf& b) {
  if (a.restype != b.restype) return false;
  const ads_u_val &x = a.resval, &y = b.resval;
  switch (acutRbValueKind(a.restype)) {
    case RbValueKind::None: return true;
    case RbValueKind::Real: return std::memcmp(&x.rreal, &y.rreal, sizeof x.rreal) == 0;
    case RbValueKind::Point: return std::memcmp(x.rpoint, y.rpoint, sizeof x.rpoint) == 0;
    case RbValueKind::Short: return x.rint == y.rint;
    case RbValueKind::Long: return x.rlong == y.rlong;
    case RbValueKind::Int64: return x.mnInt64 == y.mnInt64;
    case RbValueKind::Name: return x.rlname[0] == y.rlname[0] && x.rlname[1] == y.rlname[1];
    case RbValueKind::String:
      if (x.rstring == nullptr || y.rstring == nullptr) return x.rstring == y.rstring;
      return std::strcmp(x.rstring, y.rstring) == 0;
    case RbValueKind::Binary: {
      const size_t n = x.rbinary.clen > 0 && x.rbinary.buf != nullptr ? static_cast<size_t>(x.rbinary.clen) : 0;
      const size_t m = y.rbinary.clen > 0 && y.rbinary.buf != nullptr ? static_cast<size_t>(y.rbinary.clen) : 0;
      return n == m && (n == 0 || std::memcmp(x.rbinary.buf, y.rbinary.buf, n) == 0);
    }
  }
  return false;
}

// True when the owner's extension dictionary holds under `key` a record of the same groups as
// `record`: storing it again would change nothing. Only read: a save that writes the plug-ins'
// records as they are then neither changes the drawing nor gives the undo log a copy of them.
bool dejaEnregistre(AcDbObjectId ownerId, const char* key, const AcDbXrecord& record) {
  AcDbObject* owner = nullptr;
  if (acdbOpenAcDbObject(owner, ownerId, AcDb::kForRead) != Acad::eOk) return false;
  const AcDbObjectId dictId = owner->extensionDictionary();
  owner->close();
  AcDbDictionary* dict = nullptr;
  if (dictId.isNull() || acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) return false;
  AcDbXrecord* actuel = nullptr;
  const Acad::ErrorStatus es = dict->getAt(key, actuel, AcDb::kForRead);
  dict->close();
  if (es != Acad::eOk) return false;
  // Group counts are compared first; the loop then stops at the first group that differs or cannot
  // be read, and both iterators must end together.
  bool meme = actuel->zrGroupCount() == record.zrGroupCount();
  AcDbXrecordIterator a(actuel), b(&record);
  resbuf x{}, y{};
  for (; meme && !a.done() && !b.done(); a.next(), b.next())
    meme = a.getCurRb(x) == Acad::eOk && b.getCurRb(y) == Acad::eOk && memeGroupe(x, y);
  meme = meme && a.done() && b.done();
  actuel->close();
  return meme;
}

// Puts the new record (not in a database) under the key of the owner's extension dictionary;
// the record is deleted when it cannot be, or when the key holds the same groups already.
Acad::ErrorStatus placerXrecord(AcDbObjectId ownerId, const char* key, AcDbXrecord* record) {
  if (dejaEnregistre(ownerId, key, *record)) {
    delete record;
    return Acad::eOk;
  }
  AcDbObject* owner = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbObject(owner, ownerId, AcDb::kForWrite);
  if (es != Acad::eOk) {
    delete record;
    return es;
  }
  // eAlreadyInDb means the owner already has its dictionary, which is used as it is.
  es = owner->createExtensionDictionary();
  if (es != Acad::eOk && es != Acad::eAlreadyInDb) {
    owner->close();
    delete record;
    return es;
  }
  AcDbDictionary* dict = nullptr;
  es = acdbOpenObject(dict, owner->extensionDictionary(), AcDb::kForWrite);
  if (es != Acad::eOk) {
    owner->close();
    delete record;
    return es;
  }
  // Object ids in the record follow their objects when it is cloned.
  record->setXlateReferences(true);
  AcDbObjectId recordId;
  es = dict->setAt(key, record, recordId);
  if (es == Acad::eOk) {
    record->close();
  } else if (record->isNewObject()) {
    delete record;
  } else {
    record->close();
  }
  dict->close();
  Acad::ErrorStatus closed = owner->close();
  // The setAt error wins over the owner's close status.
  return es != Acad::eOk ? es : closed;
}

}  // namespace

// A null or empty key is refused before any allocation; a null chain stores a record without
// groups.
Acad::ErrorStatus saveXrecordInExtDict(AcDbObjectId ownerId, const char* key, const resbuf* chain) {
  if (!key || !*key) return Acad::eInvalidInput;
  auto* record = new AcDbXrecord();
  if (chain) {
    const Acad::ErrorStatus es = record->setFromRbChain(*chain);
    if (es != Acad::eOk) {
      delete record;
      return es;
    }
  }
  return placerXrecord(ownerId, key, record);
}

// Both drains are set before ecrire runs, so each group it writes reaches the record at once.
// refus keeps the record's own refusal, returned instead of eInvalidInput. The record is deleted
// when the writer returns false or the drain cannot finish.
Acad::ErrorStatus saveXrecordInExtDict(AcDbObjectId ownerId, const char* key, const std::function<bool(CResbuf&)>& ecrire) {
  if (!key || !*key) return Acad::eInvalidInput;
  auto* record = new AcDbXrecord();
  Acad::ErrorStatus refus = Acad::eOk;
  CResbuf chaine;
  // Each group packed into the record as it is written: a large model's tens of millions of
  // groups are never staged as nodes.
  chaine.drainInto(
      [&](const resbuf& groupe) {
        refus = record->appendRbChain(groupe);
        return refus == Acad::eOk;
      },
      1);
  // A model's blobs go in whole, its edges and triangles as runs of records.
  chaine.drainBlobsInto([&](const void* octets, int taille, int nombre) {
    refus = record->zrAppendBinaryRecords(92, 310, kTailleMorceauBinaire, octets, static_cast<size_t>(taille),
                                          static_cast<size_t>(nombre));
    return refus == Acad::eOk;
  });
  const bool ecrit = ecrire(chaine);
  if (!chaine.finishDrain() || !ecrit) {
    delete record;
    return refus != Acad::eOk ? refus : Acad::eInvalidInput;
  }
  return placerXrecord(ownerId, key, record);
}

// Copying a key onto itself finds the same groups in placerXrecord and changes nothing. An owner
// without extension dictionary fails at opening it, and that status is returned.
Acad::ErrorStatus copyXrecordInExtDict(AcDbObjectId ownerId, const char* source, const char* cible) {
  if (!source || !cible || !*cible) return Acad::eInvalidInput;
  AcDbObject* owner = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbObject(owner, ownerId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  const AcDbObjectId dictId = owner->extensionDictionary();
  owner->close();
  AcDbDictionary* dict = nullptr;
  if ((es = acdbOpenObject(dict, dictId, AcDb::kForRead)) != Acad::eOk) return es;
  AcDbXrecord* original = nullptr;
  es = dict->getAt(source, original, AcDb::kForRead);
  dict->close();
  if (es != Acad::eOk) return es;
  auto* copie = new AcDbXrecord();
  // The groups copied as they are packed (a model's runs of records stay runs), refused as
  // appending them one by one would refuse them.
  es = copie->zrAppendGroupsOf(*original);
  // The original is closed before the status is checked, so it is closed on both paths.
  original->close();
  if (es != Acad::eOk) {
    delete copie;
    return es;
  }
  return placerXrecord(ownerId, cible, copie);
}

namespace {

// An xrecord's groups through its iterator. The source made from the open record closes it; its
// copies (looking ahead, while it lives) only read.
class sourceXrecord : public sourceResbuf {
 public:
  // The source built with fermer true closes the record when destroyed; copies made by clone set
  // fermer_ false, share the open record and must not outlive it.
  sourceXrecord(AcDbXrecord* record, bool fermer) : record_(record), fermer_(fermer), groupes_(record) {}
  sourceXrecord(const sourceXrecord& autre) : record_(autre.record_), fermer_(false), groupes_(autre.groupes_) {}
  sourceXrecord& operator=(const sourceXrecord&) = delete;
  ~sourceXrecord() override {
    if (fermer_) record_->close();
  }
  std::unique_ptr<sourceResbuf> clone() const override { return std::make_unique<sourceXrecord>(*this); }
  void start() override { groupes_.start(); }
  // False past the last group or when a group cannot be read.
  bool current(resbuf& item) const override { return !groupes_.done() && groupes_.getCurRb(item) == Acad::eOk; }
  void next() override { groupes_.next(); }
  // The record's whole count, whatever the iterator's position.
  long long size() const override { return static_cast<long long>(record_->zrGroupCount()); }

 private:
  AcDbXrecord* record_;
  bool fermer_;
  AcDbXrecordIterator groupes_;
};

// The record comes back open for read and the caller must close it; null for a null key, an
// unreadable owner, a missing extension dictionary or a missing key.
AcDbXrecord* openXrecordFromExtDict(AcDbObjectId ownerId, const char* key) {
  if (!key) return nullptr;
  AcDbObject* owner = nullptr;
  if (acdbOpenAcDbObject(owner, ownerId, AcDb::kForRead) != Acad::eOk) return nullptr;
  AcDbObjectId dictId = owner->extensionDictionary();
  owner->close();
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) return nullptr;
  AcDbXrecord* record = nullptr;
  Acad::ErrorStatus es = dict->getAt(key, record, AcDb::kForRead);
  dict->close();
  return es == Acad::eOk ? record : nullptr;
}

}  // namespace

// The returned source closes the record when it is destroyed.
std::unique_ptr<sourceResbuf> xrecordSourceFromExtDict(AcDbObjectId ownerId, const char* key) {
  AcDbXrecord* record = openXrecordFromExtDict(ownerId, key);
  if (record == nullptr) return nullptr;
  return std::make_unique<sourceXrecord>(record, true);
}

// The chain is copied out before the record is closed; the caller owns it.
resbuf* loadXrecordFromExtDict(AcDbObjectId ownerId, const char* key) {
  AcDbXrecord* record = openXrecordFromExtDict(ownerId, key);
  if (record == nullptr) return nullptr;
  resbuf* chain = nullptr;
  record->rbChain(&chain);
  record->close();
  return chain;
}

// GetId fills id on success; the KeepOpen forms leave the appended entity open for the caller to
// close.
Acad::ErrorStatus addToModelSpace(AcDbEntity* entity) { return appendToModelSpace(entity, nullptr, false); }
Acad::ErrorStatus addToModelSpaceGetId(AcDbEntity* entity, AcDbObjectId* id) {
  return appendToModelSpace(entity, id, false);
}
Acad::ErrorStatus addToModelSpaceKeepOpen(AcDbEntity* entity) { return appendToModelSpace(entity, nullptr, true); }
Acad::ErrorStatus addToModelSpaceKeepOpenGetId(AcDbEntity* entity, AcDbObjectId* id) {
  return appendToModelSpace(entity, id, true);
}

// The entity is owned from here: deleted when the database refuses it.
Acad::ErrorStatus addToModelSpaceOwned(AcDbEntity* entity) { return entity ? addOrDelete(entity) : Acad::eNullObjectPointer; }

namespace {
// The CVPORT system variable (1 is paper space), 2 when it cannot be read.
int currentViewport() {
  resbuf value{};
  if (acedGetVar("CVPORT", &value) != RTNORM) return 2;
  return value.restype == RTSHORT ? value.resval.rint : 2;
}
}  // namespace

// Tiled model space gives model space; in a layout, CVPORT 1 is paper space and any other
// viewport, or an unreadable CVPORT, model space.
const char* getCurrentSpaceName() {
  AcDbDatabase* db = workingDb();
  if (!db || db->tilemode()) return "*Model_Space";
  return currentViewport() == 1 ? "*Paper_Space" : "*Model_Space";
}

// Leading and trailing blanks are trimmed: "  TN " finds or creates TN. An existing layer keeps
// its colour; a new one takes colour 1 to 255, else 7 (0 and 256 give 7). The table is upgraded to
// write only to add. On failure the new record is deleted and id is left alone.
Acad::ErrorStatus getOrCreateLayer(const char* name, AcDbObjectId* id, int colour, AcDbDatabase* database) {
  AcDbDatabase* db = database ? database : workingDb();
  if (!db) return Acad::eNoDatabase;
  CString trimmed(name ? name : "");
  trimmed.Trim();
  AcDbLayerTable* table = nullptr;
  Acad::ErrorStatus es = db->getLayerTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbObjectId found;
  if (table->getAt(trimmed, found) == Acad::eOk) {
    table->close();
    if (id) *id = found;
    return Acad::eOk;
  }
  auto* record = new AcDbLayerTableRecord();
  AcCmColor c;
  c.setColorIndex(static_cast<uint16_t>(colour >= 1 && colour <= 255 ? colour : 7));
  record->setColor(c);
  es = record->setName(trimmed);
  if (es == Acad::eOk) es = table->upgradeOpen();
  if (es == Acad::eOk) es = table->add(found, record);
  if (es == Acad::eOk) {
    record->close();
    if (id) *id = found;
  } else {
    delete record;
  }
  table->close();
  return es;
}

// Both arrays are cleared first, so they stay empty without a database; they keep the same order,
// and a record that cannot be opened is left out of both.
void getLayerList(CStringArray& names, AcDbObjectIdArray& ids) {
  names.RemoveAll();
  ids.setLogicalLength(0);
  AcDbDatabase* db = workingDb();
  if (!db) return;
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return;
  for (AcDbObjectId id : table->recordIds()) {
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
    names.Add(rec->name());
    ids.append(id);
    rec->close();
  }
  table->close();
}

// The name "*" always makes a new anonymous group; another name already in the dictionary gets the
// ids appended to its members. A null id when there is no database, no name, or the dictionary
// refuses the group.
AcDbObjectId getOrCreateGroup(const AcDbObjectIdArray& ids, const char* name) {
  AcDbDatabase* db = workingDb();
  if (!db || !name) return AcDbObjectId();
  AcDbDictionary* groups = nullptr;
  if (db->getGroupDictionary(groups, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
  AcDbObjectId groupId;
  if (std::strcmp(name, "*") != 0 && groups->getAt(name, groupId) == Acad::eOk) {
    groups->close();
    appendIdsToGroup(groupId, ids);
    return groupId;
  }
  auto* group = new AcDbGroup(name, /*selectable=*/true);
  if (groups->setAt(name, group, groupId) != Acad::eOk) {
    delete group;
    groups->close();
    return AcDbObjectId();
  }
  // Made anonymous only once the dictionary holds it.
  if (std::strcmp(name, "*") == 0) group->setAnonymous();
  group->append(ids);
  group->close();
  groups->close();
  return groupId;
}

// The group comes back open in mode and the caller must close it.
AcDbGroup* openExistingGroup(const char* name, AcDb::OpenMode mode) {
  AcDbDatabase* db = workingDb();
  if (!db || !name) return nullptr;
  AcDbDictionary* groups = nullptr;
  if (db->getGroupDictionary(groups, AcDb::kForRead) != Acad::eOk) return nullptr;
  AcDbObjectId groupId;
  const Acad::ErrorStatus es = groups->getAt(name, groupId);
  groups->close();
  AcDbGroup* group = nullptr;
  if (es != Acad::eOk || acdbOpenObject(group, groupId, mode) != Acad::eOk) return nullptr;
  return group;
}

// A name not found is created as an empty group, then opened in mode.
AcDbGroup* openGroupByName(const char* name, AcDb::OpenMode mode) {
  if (AcDbGroup* group = openExistingGroup(name, mode)) return group;
  if (!workingDb() || !name) return nullptr;
  const AcDbObjectId groupId = getOrCreateGroup(AcDbObjectIdArray(), name);
  AcDbGroup* group = nullptr;
  if (acdbOpenObject(group, groupId, mode) != Acad::eOk) return nullptr;
  return group;
}

// A group that cannot be opened for write gets nothing, without error.
void appendIdsToGroup(AcDbObjectId groupId, const AcDbObjectIdArray& ids) {
  AcDbGroup* group = nullptr;
  if (acdbOpenObject(group, groupId, AcDb::kForWrite) != Acad::eOk) return;
  group->append(ids);
  group->close();
}

void appendToGroup(AcDbObjectId groupId, AcDbObjectId entity) {
  AcDbObjectIdArray ids;
  ids.append(entity);
  appendIdsToGroup(groupId, ids);
}

namespace {
// Model-space entity ids (erased ones left out), in drawing order.
bool modelSpaceEntities(std::vector<AcDbObjectId>& out) {
  out.clear();
  AcDbDatabase* db = workingDb();
  if (!db) return false;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return false;
  for (AcDbObjectId id : space->entityIds()) {
    if (!id.isErased()) out.push_back(id);
  }
  space->close();
  return true;
}
}  // namespace

// A mark still set is first turned into its group. Without a database or readable model space the
// list is empty and the mark takes everything after it. Always 1.
int ZurerevBeginGroup() {
  if (g_marque.posee) ZurerevEndGroup();
  std::vector<AcDbObjectId> ids;
  modelSpaceEntities(ids);
  g_marque.posee = true;
  g_marque.depuisDebut = ids.empty();
  g_marque.entite = ids.empty() ? AcDbObjectId() : ids.back();
  return 1;
}

// Example: model space held A and B at ZurerevBeginGroup (mark B) and holds A, B, C and D now: k =
// 1, first = 2, and C and D become an anonymous group. A single new entity or none makes no group,
// yet the mark is cleared and 1 returned; 0 leaves the mark set.
int ZurerevEndGroup() {
  if (!g_marque.posee) return 0;
  std::vector<AcDbObjectId> ids;
  if (!modelSpaceEntities(ids)) return 0;
  size_t first = 0;
  if (!g_marque.depuisDebut) {
    size_t k = 0;
    while (k < ids.size() && ids[k] != g_marque.entite) ++k;
    if (k == ids.size()) return 0;  // the marked entity is gone: the mark stays
    first = k + 1;
  }
  AcDbObjectIdArray group;
  for (size_t k = first; k < ids.size(); ++k) group.append(ids[k]);
  if (group.length() > 1) getOrCreateGroup(group, "*");
  g_marque = marqueGroupe{};
  return 1;
}

// Nothing happens when the object cannot be opened for write.
void setXDataById(AcDbObjectId id, const resbuf* xdata) {
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite) != Acad::eOk) return;
  obj->setXData(xdata);
  obj->close();
}

// A malloc buffer of 18 bytes the caller frees; a "" copy when the object cannot be opened, null
// when the allocation fails.
char* getHandleString(AcDbObjectId id) {
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk) return dupString("");
  auto* text = static_cast<char*>(std::malloc(18));
  if (text) obj->handle().getIntoAsciiBuffer(text, 18);
  obj->close();
  return text;
}

// False for a null argument, a null handle, or an unknown or erased object; *id is then left as it
// was.
bool getIdFromHandleString(const char* handle, AcDbObjectId* id) {
  AcDbDatabase* db = workingDb();
  if (!db || !handle || !id) return false;
  AcDbHandle h(handle);
  if (h.isNull()) return false;
  AcDbObjectId found;
  if (db->getAcDbObjectId(found, false, h) != Acad::eOk || !found.isValid() || found.isErased()) return false;
  *id = found;
  return true;
}

// Entities that cannot be opened for write are skipped, yet the array is emptied in every case.
void eraseEntities(AcDbObjectIdArray& ids) {
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
    e->erase();
    e->close();
  }
  ids.setLogicalLength(0);
}

// The colour goes through setColour; a line the database refuses is deleted.
Acad::ErrorStatus addLine2d(double x1, double y1, double x2, double y2, AcDbObjectId* id, int colour) {
  auto* line = new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
  setColour(line, colour);
  return addOrDelete(line, id);
}

Acad::ErrorStatus addLine3d(double x1, double y1, double z1, double x2, double y2, double z2, int colour) {
  return addLine3d(AcGePoint3d(x1, y1, z1), AcGePoint3d(x2, y2, z2), colour);
}

Acad::ErrorStatus addLine3d(const AcGePoint3d& start, const AcGePoint3d& end, int colour) {
  auto* line = new AcDbLine(start, end);
  setColour(line, colour);
  return addOrDelete(line);
}

// A base and through point closer than tolerance1e12 give no direction and are refused before
// anything is built.
Acad::ErrorStatus addRay(const AcGePoint3d& base, const AcGePoint3d& through, int colour) {
  AcGeVector3d dir = through - base;
  if (dir.length() <= tolerance1e12()) return Acad::eInvalidInput;  // no direction
  auto* ray = new AcDbRay();
  ray->setBasePoint(base);
  ray->setUnitDir(dir.normal());
  setColour(ray, colour);
  return addOrDelete(ray);
}

// Left-aligned, so only the position places it; a rotation the text refuses deletes it and returns
// eInvalidInput.
Acad::ErrorStatus addText(const char* text, const AcGePoint3d& position, double height, double rotation,
                          AcDbObjectId* id) {
  auto* t = new AcDbText();
  t->setColorIndex(256);
  t->setTextString(text ? text : "");
  t->setTextStyle(currentStyle());
  t->setNormal(AcGeVector3d(0, 0, 1));
  t->setHeight(height);
  if (t->setRotation(rotation) != Acad::eOk) {
    delete t;
    return Acad::eInvalidInput;
  }
  t->setHorizontalMode(AcDb::kTextLeft);
  t->setPosition(position);
  return addOrDelete(t, id);
}

Acad::ErrorStatus addTextXY(const char* text, double x, double y, double height, double rotation, AcDbObjectId* id) {
  return addText(text, AcGePoint3d(x, y, 0), height, rotation, id);
}

Acad::ErrorStatus addTextMiddle(const char* text, const AcGePoint3d& point, double height, double rotation,
                                AcDbObjectId* id, AcDbObjectId style, double maxWidth) {
  return addAlignedText(text, point, height, rotation, id, style, maxWidth, AcDb::kTextMid, AcDb::kTextVertMid);
}

Acad::ErrorStatus addTextBottomCenter(const char* text, const AcGePoint3d& point, double height, double rotation,
                                      AcDbObjectId* id, AcDbObjectId style, double maxWidth) {
  return addAlignedText(text, point, height, rotation, id, style, maxWidth, AcDb::kTextCenter, AcDb::kTextBottom);
}

Acad::ErrorStatus addTextBottomRight(const char* text, const AcGePoint3d& point, double height, double rotation,
                                     AcDbObjectId* id, AcDbObjectId style, double maxWidth) {
  return addAlignedText(text, point, height, rotation, id, style, maxWidth, AcDb::kTextRight, AcDb::kTextBottom);
}

// A text outside the database is built only to measure its extents at rotation 0 and width factor
// 1; 1.0 when they cannot be computed.
double getTextWidth(const char* text, double height, AcDbObjectId style) {
  if (style.isNull()) style = currentStyle();
  AcDbText t;
  t.setTextString(text ? text : "");
  t.setTextStyle(style);
  t.setHeight(height);
  t.setPosition(AcGePoint3d(0, 0, 0));
  AcDbExtents box;
  if (t.getGeomExtents(box) != Acad::eOk) return 1.0;
  return box.maxPoint().x - box.minPoint().x;
}

// When the text is narrower than maxWidth, height and widthFactor are left alone and 0 is
// returned. Otherwise the width factor is maxWidth / w, never below 0.6; at the floor the height
// shrinks too, by a factor no lower than 0.7. Example: w = 10, maxWidth = 5: factor 0.5 becomes
// 0.6, shrink 5 / 6 ≈ 0.833, and the text is 10 × 0.6 × 0.833 = 5 wide.
int fitTextWidth(double maxWidth, const char* text, AcDbObjectId style, double* height, double* widthFactor) {
  double w = getTextWidth(text, *height, style);
  if (w < maxWidth) return 0;
  // A zero measured width keeps a factor of 1.
  double factor = w > 0 ? maxWidth / w : 1.0;
  if (factor < 0.6) {
    factor = 0.6;
    double shrink = maxWidth / (w * 0.6);
    *height *= shrink > 0.7 ? shrink : 0.7;
  }
  *widthFactor = factor;
  return 1;
}

Acad::ErrorStatus addTextLabelReal(const char* label, double x, double y, double value, double height,
                                   double rotation) {
  CString text;
  // Example: label "Z=" and 12.5 give "Z=12.50"; a null label prints nothing before the number.
  text.Format("%s%.2f", label ? label : "", value);
  return addTextXY(text, x, y, height, rotation);
}

Acad::ErrorStatus addTextLabelInt(const char* label, double x, double y, int value, double height, double rotation) {
  CString text;
  text.Format("%s%d", label ? label : "", value);
  return addTextXY(text, x, y, height, rotation);
}

// Clears the temporary vectors of the viewport CVPORT names, viewport 2 when it cannot be read.
void removeTempGraphics() { acgsRemoveAnonymousGraphics(currentViewport()); }

int grDrawVector(const ads_point from, const ads_point to, int colour, int highlight) {
  return acedGrDraw(from, to, colour, highlight);
}

// Four strokes from the point to corners 0.25 away on x and y draw an X 0.5 wide at the point's z,
// not highlighted.
void drawCrossMarker(const ads_point point, int colour) {
  static constexpr double kSigns[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  for (const auto& s : kSigns) {
    ads_point corner = {point[0] + s[0] * 0.25, point[1] + s[1] * 0.25, point[2]};
    acedGrDraw(point, corner, colour, 0);
  }
}

int signalFail(const char* message) { return acdbFail(message); }

// Only a short ECRAN of 0 gives false; an unreadable variable or one of another type counts as a
// screen.
bool ecranDisponible() {
  resbuf valeur{};
  if (acedGetVar("ECRAN", &valeur) != RTNORM) return true;
  return valeur.restype != RTSHORT || valeur.resval.rint != 0;
}
