// The entity-list functions: entities as chains of DXF groups, entity names and handles.
#include "db/entlist.h"

#include <cstring>
#include <map>
#include <memory>

#include "db/acdb.h"
#include "db/dbinternal.h"
#include "db/entlistinternal.h"
#include "db/rbfiler.h"

namespace {

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Null for a null name or one acdbGetObjectId cannot resolve; an erased object still gives its
// stub, so callers that need a live one check `erased` themselves.
AcDbStub* stubOf(const ads_name name) {
  if (name == nullptr) return nullptr;
  AcDbObjectId id;
  if (acdbGetObjectId(id, name) != Acad::eOk) return nullptr;
  // Named to the user: its object is made.
  if (id.stub() != nullptr && id.stub()->lazy) id.database()->zrMakeLazyObject(id.stub());
  return id.stub();
}

// A live object: present and not erased.
AcDbObject* liveObject(const ads_name name) {
  AcDbStub* s = stubOf(name);
  return s != nullptr && s->object != nullptr && !s->erased ? s->object : nullptr;
}

void setName(ads_name out, AcDbObjectId id) { acdbGetAdsName(out, id); }

// The name group holds the id in rlname as setId writes it, key then database serial, the same
// pair acdbGetAdsName puts in an ads_name.
resbuf* newNameItem(int code, AcDbObjectId id) {
  resbuf* rb = acutNewRb(code);
  if (rb != nullptr) AcDbDxfFiler::setId(*rb, id);
  return rb;
}

// The object's groups as acdbEntGet gives them, after (-1 name).
resbuf* objectList(AcDbObject* obj, AcDbDatabase* db = nullptr) {
  // A resbuf filer collects what dxfOut writes; the chain it hands over belongs to the caller, and
  // a failed dxfOut gives null.
  zr::db::ResbufFiler filer(AcDbDxfFiler::kResBufFiler, db != nullptr ? db : obj->database());
  if (obj->dxfOut(&filer) != Acad::eOk) return nullptr;
  return filer.takeChain();
}

bool appWanted(const char* app, const resbuf* apps) {
  for (const resbuf* rb = apps; rb != nullptr; rb = rb->rbnext) {
    // Only string groups of `apps` count; "*" matches every application, any other name is
    // compared without case.
    if (acutRbValueKind(rb->restype) != RbValueKind::String || rb->resval.rstring == nullptr) continue;
    const char* want = rb->resval.rstring;
    if (std::strcmp(want, "*") == 0 || zr::db::equalsNoCase(want, app)) return true;
  }
  return false;
}

resbuf* lastOf(resbuf* chain) {
  while (chain != nullptr && chain->rbnext != nullptr) chain = chain->rbnext;
  return chain;
}

bool isEntityCommonCode(int code) {
  switch (code) {
    // In DXF these are layer, linetype, colour number, true colour, lineweight, linetype scale,
    // visibility and space.
    case 8: case 6: case 62: case 420: case 370: case 48: case 60: case 67: return true;
    default: return false;
  }
}

bool hasMarkers(const resbuf* list) {
  // Stops at -3, so a 100 inside the extended data does not make the list count as one with
  // markers.
  for (const resbuf* rb = list; rb != nullptr && rb->restype != -3; rb = rb->rbnext) {
    if (rb->restype == 100) return true;
  }
  return false;
}

// The groups a caller gives, without the name, type, handle and owner, up to the extended data.
bool isStructureCode(int code) { return code == -1 || code == 0 || code == RTDXF0 || code == 5 || code == 330; }

// Lays the caller's groups over a whole list of the entity: the k-th group of a code replaces
// the k-th group of that code; a group the list lacks goes after the last of its code, after
// the common entity groups for those, else at the end.
resbuf* overlay(resbuf* tmpl, const resbuf* user) {
  // Per code, how many of the caller's groups have been laid so far; that count is the k of the
  // next one.
  std::map<int, int> seen;
  for (const resbuf* u = user; u != nullptr && u->restype != -3; u = u->rbnext) {
    const int code = u->restype;
    // Markers, control strings, 360 and the structure groups are never laid over the list.
    if (isStructureCode(code) || code == 100 || code == 102 || code == 360) continue;
    const int k = seen[code]++;
    int n = 0;
    resbuf* found = nullptr;
    resbuf* lastSame = nullptr;
    resbuf* lastCommon = nullptr;
    // One pass finds the k-th template group of the code, the last of that code up to it, and the
    // last common entity group or AcDbEntity marker seen; it stops at a match.
    for (resbuf* t = tmpl; t != nullptr; t = t->rbnext) {
      if (t->restype == code) {
        lastSame = t;
        if (n++ == k) { found = t; break; }
      }
      if (isEntityCommonCode(t->restype) || (t->restype == 100 && t->resval.rstring != nullptr &&
                                             std::strcmp(t->resval.rstring, "AcDbEntity") == 0))
        lastCommon = t;
    }
    resbuf* copy = acutCopyRb(u);
    if (copy == nullptr) continue;
    if (found != nullptr) {
      copy->rbnext = found->rbnext;
      // Swap the values in place so that the node before keeps its link.
      std::swap(found->resval, copy->resval);
      found->rbnext = copy->rbnext;
      copy->rbnext = nullptr;
      // The copy now holds the replaced value, so releasing it disposes of that value with the
      // node.
      acutRelRb(copy);
      continue;
    }
    // Example: the caller gives two 10 groups and the list has one; the first replaces it, the
    // second finds no match and goes right after it. A missing 62 goes after the last common
    // group, a missing 40 at the end.
    resbuf* after = lastSame != nullptr ? lastSame : (isEntityCommonCode(code) && lastCommon ? lastCommon : lastOf(tmpl));
    copy->rbnext = after->rbnext;
    after->rbnext = copy;
  }
  return tmpl;
}

const resbuf* findCode(const resbuf* list, int code) {
  for (; list != nullptr; list = list->rbnext) {
    if (list->restype == code) return list;
  }
  return nullptr;
}

// Reads the fields of `obj` from a list (after -1/0); the extended data after -3 is set too.
int applyList(AcDbObject* obj, const resbuf* list, AcDbDatabase* db) {
  // The whole current state, to fall back on and to lay partial lists over.
  resbuf* before = objectList(obj, db);
  // Without the current state nothing can be laid over or restored, so the list is refused.
  if (before == nullptr) return RTERROR;
  std::unique_ptr<resbuf, int (*)(resbuf*)> keepBefore(before, acutRelRb);
  resbuf* input = nullptr;
  // A list with subclass markers is taken as complete and read as given, up to -3 and less its
  // name and type groups; one without them only changes what it names, laid over a copy of the
  // current groups.
  if (hasMarkers(list)) {
    resbuf head{};
    resbuf* tail = &head;
    for (const resbuf* rb = list; rb != nullptr && rb->restype != -3; rb = rb->rbnext) {
      if (rb->restype == -1 || rb->restype == 0 || rb->restype == RTDXF0) continue;
      tail->rbnext = acutCopyRb(rb);
      if (tail->rbnext == nullptr) break;
      tail = tail->rbnext;
    }
    input = head.rbnext;
  } else {
    input = overlay(acutCopyChain(before->rbnext), list);  // without the template's (0 type)
  }
  std::unique_ptr<resbuf, int (*)(resbuf*)> keepInput(input, acutRelRb);
  zr::db::ResbufFiler in(AcDbDxfFiler::kResBufFiler, db, input);
  Acad::ErrorStatus es = obj->dxfInFields(&in);
  // An error the filer recorded without the object returning it also fails the list.
  if (es == Acad::eOk) es = in.filerStatus();
  if (es == Acad::eOk) {
    // Extended data are set only after the fields took, from the groups after the list's -3.
    const resbuf* x = findCode(list, -3);
    if (x != nullptr && x->rbnext != nullptr) es = obj->setXData(x->rbnext);
  }
  if (es != Acad::eOk) {
    // On failure the fields are read back from the state taken at the start, without its leading
    // type group; the caller gets RTERROR whatever that reread returns.
    zr::db::ResbufFiler back(AcDbDxfFiler::kResBufFiler, db, before->rbnext);
    obj->dxfInFields(&back);
    return RTERROR;
  }
  return RTNORM;
}

// Where entity walks go: the drawing's layouts in order.
std::vector<AcDbObjectId> layouts(AcDbDatabase* db) {
  // Model space then paper space, each skipped when its id is null; the walks here visit only
  // these two.
  std::vector<AcDbObjectId> out;
  for (AcDbObjectId id : {db->modelSpaceId(), db->paperSpaceId()}) {
    if (!id.isNull()) out.push_back(id);
  }
  return out;
}

const std::vector<AcDbObjectId>* entityList(AcDbObjectId btrId) {
  AcDbStub* s = btrId.stub();
  auto* btr = s != nullptr ? AcDbBlockTableRecord::cast(s->object) : nullptr;
  // Null when the id has no stub or its object is not a block table record; otherwise the record's
  // own entity list.
  return btr != nullptr ? &btr->entityIds() : nullptr;
}

bool live(const AcDbObjectId& id) { return id.isValid() && !id.isErased(); }

// The first live main entity at or after position `from` of layout `layout`, then the next layouts.
AcDbObjectId firstFrom(const std::vector<AcDbObjectId>& lays, size_t layout, size_t from) {
  // `from` holds only for the first layout searched: the loop resets it to 0 for each later one.
  for (size_t l = layout; l < lays.size(); ++l, from = 0) {
    const auto* list = entityList(lays[l]);
    if (list == nullptr) continue;
    for (size_t i = from; i < list->size(); ++i) {
      if (live((*list)[i])) return (*list)[i];
    }
  }
  return AcDbObjectId();
}

// Position of an entity in its layout, remembering the last answer (walks go in order).
bool positionOf(const std::vector<AcDbObjectId>& lays, AcDbObjectId id, size_t& layout, size_t& index) {
  // Static, shared by every call: the last layout and index found. A walk in order finds its id at
  // that index or the next, checked before the full scan; e.g. after an answer of 5, the id at 6
  // is found without scanning from 0.
  static AcDbStub* lastStub = nullptr;
  static size_t lastLayout = 0, lastIndex = 0;
  for (size_t l = 0; l < lays.size(); ++l) {
    const auto* list = entityList(lays[l]);
    if (list == nullptr) continue;
    if (lastStub != nullptr && l == lastLayout) {
      for (size_t i = lastIndex; i < list->size() && i < lastIndex + 2; ++i) {
        if ((*list)[i] == id) {
          layout = l;
          index = i;
          lastStub = id.stub();
          lastLayout = l;
          lastIndex = i;
          return true;
        }
      }
    }
    for (size_t i = 0; i < list->size(); ++i) {
      if ((*list)[i] == id) {
        layout = l;
        index = i;
        lastStub = id.stub();
        lastLayout = l;
        lastIndex = i;
        return true;
      }
    }
  }
  // An id in neither layout gives false, and nextMain then a null id.
  return false;
}

AcDbObjectId nextMain(const std::vector<AcDbObjectId>& lays, AcDbObjectId id) {
  size_t layout, index;
  if (!positionOf(lays, id, layout, index)) return AcDbObjectId();
  return firstFrom(lays, layout, index + 1);
}

AcDbObjectId firstLiveSub(AcDbObject* obj, AcDbObjectId after = AcDbObjectId()) {
  // With `after` null, the first live sub-object; otherwise the first live one following `after`,
  // null when `after` is absent or last.
  const AcDbObjectIdArray subs = obj->subObjectIds();
  bool passed = after.isNull();
  for (const AcDbObjectId& s : subs) {
    if (!passed) {
      passed = s == after;
      continue;
    }
    if (live(s)) return s;
  }
  return AcDbObjectId();
}

}  // namespace

Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id) {
  if (name == nullptr) return Acad::eInvalidInput;
  // Cleared first, so a null id leaves a zero name.
  name[0] = name[1] = 0;
  if (id.isNull()) return Acad::eNullObjectId;
  // The name is the pair (object key, database serial) that acdbGetObjectId turns back into an id.
  name[0] = id.asOldId();
  name[1] = id.database()->serial();
  return Acad::eOk;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name) {
  id.setNull();
  if (name == nullptr) return Acad::eInvalidInput;
  // A zero name is the null id, told apart from a name whose database or key no longer resolves
  // (eInvalidInput).
  if (name[0] == 0 && name[1] == 0) return Acad::eNullObjectId;
  AcDbDatabase* db = AcDbDatabase::fromSerial(name[1]);
  if (db == nullptr) return Acad::eInvalidInput;
  id = db->idFromKey(name[0]);
  return id.isNull() ? Acad::eInvalidInput : Acad::eOk;
}

resbuf* acdbEntGet(const ads_name ent) { return acdbEntGetX(ent, nullptr); }

resbuf* acdbEntGetX(const ads_name ent, const resbuf* apps) {
  AcDbObject* obj = liveObject(ent);
  if (obj == nullptr) return nullptr;
  resbuf* head = newNameItem(-1, obj->objectId());
  if (head == nullptr) return nullptr;
  head->rbnext = objectList(obj);
  if (head->rbnext == nullptr) {
    acutRelRb(head);
    return nullptr;
  }
  if (apps == nullptr) return head;
  // The extended data of the applications asked for, after (-3).
  bool wanted = false;
  // `wanted` is set at each 1001 application name and holds for the groups after it, so an
  // application's block is kept or dropped whole.
  resbuf* kept = zr::db::keepNodes(obj->xData(nullptr), [&](const resbuf& rb) {
    if (rb.restype == 1001) wanted = appWanted(rb.resval.rstring, apps);
    return wanted;
  });
  if (kept != nullptr) {
    resbuf* marker = acutNewRb(-3);
    // If the -3 marker cannot be made, the list comes back without extended data.
    if (marker == nullptr) {
      acutRelRb(kept);
      return head;
    }
    marker->rbnext = kept;
    lastOf(head)->rbnext = marker;
  }
  return head;
}

int acdbEntMod(const resbuf* list) {
  // Only the -1 group says which object changes; it is opened for write and closed whatever
  // applyList returns.
  const resbuf* nameItem = findCode(list, -1);
  if (nameItem == nullptr) return RTERROR;
  AcDbObjectId id;
  if (acdbGetObjectId(id, nameItem->resval.rlname) != Acad::eOk) return RTERROR;
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite) != Acad::eOk) return RTERROR;
  const int rc = applyList(obj, list, id.database());
  obj->close();
  return rc;
}

int acdbEntMake(const resbuf* list) {
  AcDbDatabase* db = workingDb();
  if (db == nullptr || list == nullptr) return RTERROR;
  // The first group must be the type, as 0 or RTDXF0 with a string; the name is matched in upper
  // case.
  if ((list->restype != 0 && list->restype != RTDXF0) || list->resval.rstring == nullptr) return RTERROR;
  const std::string type = zr::db::upper(list->resval.rstring);
  // Complex entities and their parts are made through the classes, not group by group.
  if (type == "VERTEX" || type == "ATTRIB" || type == "SEQEND" || type == "POLYLINE") return RTERROR;
  AcRxClass* cls = AcRxClass::findByDxfName(type.c_str());
  if (cls == nullptr || !cls->isDerivedFrom(AcDbEntity::desc())) return RTERROR;
  std::unique_ptr<AcDbEntity> ent(AcDbEntity::cast(cls->create()));
  if (!ent) return RTERROR;
  ent->setDatabaseDefaults(db);
  // The groups after the type are read over the database defaults just set.
  if (applyList(ent.get(), list->rbnext, db) != RTNORM) return RTERROR;
  const resbuf* space = findCode(list, 67);
  // A 67 of 1 puts the entity in paper space; no 67 or any other value, in model space.
  const AcDbObjectId owner = space != nullptr && space->resval.rint == 1 ? db->paperSpaceId() : db->modelSpaceId();
  AcDbBlockTableRecord* btr = nullptr;
  if (acdbOpenObject(btr, owner, AcDb::kForWrite) != Acad::eOk) return RTERROR;
  AcDbObjectId id;
  const Acad::ErrorStatus es = btr->appendAcDbEntity(id, ent.get());
  btr->close();
  // Until appended, the unique_ptr owns the entity and deletes it on each failed return.
  if (es != Acad::eOk) return RTERROR;
  // Once appended, the database holds the entity: ownership is given up and the open entity
  // closed.
  ent.release()->close();
  return RTNORM;
}

int acdbEntUpd(const ads_name ent) { return liveObject(ent) != nullptr ? RTNORM : RTERROR; }

int acdbEntNext(const ads_name ent, ads_name result) {
  if (result == nullptr) return RTERROR;
  AcDbDatabase* db = nullptr;
  AcDbObject* obj = nullptr;
  // A null or zero name starts the walk at the first live entity.
  if (ent == nullptr || (ent[0] == 0 && ent[1] == 0)) {
    db = workingDb();
  } else {
    AcDbStub* s = stubOf(ent);
    // An erased entity can still be a starting point, since stubOf does not check `erased`.
    if (s == nullptr || s->object == nullptr) return RTERROR;
    db = s->database();
    obj = s->object;
  }
  if (db == nullptr) return RTERROR;
  const std::vector<AcDbObjectId> lays = layouts(db);
  AcDbObjectId next;
  if (obj == nullptr) {
    next = firstFrom(lays, 0, 0);
  } else {
    AcDbStub* os = obj->ownerId().stub();
    AcDbObject* owner = os != nullptr ? os->object : nullptr;
    if (owner != nullptr && AcDbEntity::cast(owner)) {
      // A vertex or an attribute: its next sibling, then what follows its owner.
      next = firstLiveSub(owner, obj->objectId());
      if (next.isNull()) next = nextMain(lays, owner->objectId());
    } else {
      // A main entity goes first into its own live sub-objects, if any, then to the next main
      // entity in layout order.
      next = firstLiveSub(obj);
      if (next.isNull()) next = nextMain(lays, obj->objectId());
    }
  }
  if (next.isNull()) return RTERROR;
  setName(result, next);
  return RTNORM;
}

namespace zr::db {

int entMain(const ads_name ent, ads_name result) {
  AcDbObject* obj = liveObject(ent);
  if (obj == nullptr || result == nullptr || !AcDbEntity::cast(obj)) return RTERROR;
  AcDbStub* os = obj->ownerId().stub();
  // A sub-object names its owner entity; an entity whose owner is not a live entity names itself.
  AcDbObject* owner = os != nullptr && !os->erased ? os->object : nullptr;
  setName(result, owner != nullptr && AcDbEntity::cast(owner) ? owner->objectId() : obj->objectId());
  return RTNORM;
}

int entNextMain(const ads_name ent, ads_name result) {
  if (result == nullptr) return RTERROR;
  if (ent == nullptr || (ent[0] == 0 && ent[1] == 0)) {
    AcDbDatabase* db = workingDb();
    if (db == nullptr) return RTERROR;
    const AcDbObjectId first = firstFrom(layouts(db), 0, 0);
    if (first.isNull()) return RTERROR;
    setName(result, first);
    return RTNORM;
  }
  AcDbStub* s = stubOf(ent);
  if (s == nullptr || s->object == nullptr) return RTERROR;
  AcDbObject* obj = s->object;
  AcDbStub* os = obj->ownerId().stub();
  // From a sub-object the walk restarts at its owner, stepping over its remaining siblings.
  if (os != nullptr && os->object != nullptr && AcDbEntity::cast(os->object)) obj = os->object;
  const AcDbObjectId next = nextMain(layouts(s->database()), obj->objectId());
  if (next.isNull()) return RTERROR;
  setName(result, next);
  return RTNORM;
}

}  // namespace zr::db

int acdbEntLast(ads_name result) {
  AcDbDatabase* db = workingDb();
  if (db == nullptr || result == nullptr) return RTERROR;
  AcDbObjectId best;
  for (const AcDbObjectId& lay : layouts(db)) {
    const auto* list = entityList(lay);
    if (list == nullptr) continue;
    // Each layout gives its last live entity and the highest key among these wins; e.g. keys 40 in
    // model space and 55 in paper space give 55.
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      if (!live(*it)) continue;
      if (best.isNull() || it->asOldId() > best.asOldId()) best = *it;
      break;
    }
  }
  if (best.isNull()) return RTERROR;
  setName(result, best);
  return RTNORM;
}

int acdbEntDel(const ads_name ent) {
  AcDbStub* s = stubOf(ent);
  if (s == nullptr || s->object == nullptr || !AcDbEntity::cast(s->object)) return RTERROR;
  AcDbObject* obj = nullptr;
  // Opened even when erased, since the call toggles: an erased entity is unerased, a live one
  // erased.
  if (acdbOpenAcDbObject(obj, AcDbObjectId(s), AcDb::kForWrite, true) != Acad::eOk) return RTERROR;
  const Acad::ErrorStatus es = obj->erase(!s->erased);
  obj->close();
  return es == Acad::eOk ? RTNORM : RTERROR;
}

int acdbHandEnt(const char* handle, ads_name result) {
  AcDbDatabase* db = workingDb();
  if (db == nullptr || handle == nullptr || result == nullptr) return RTERROR;
  const AcDbHandle h(handle);
  if (h.isNull()) return RTERROR;
  AcDbObjectId id;
  if (db->getAcDbObjectId(id, false, h) != Acad::eOk) return RTERROR;
  // An erased object gives no name: what the caller would do with it fails anyway.
  if (!live(id)) return RTERROR;
  setName(result, id);
  return RTNORM;
}

int acdbRegApp(const char* appName) {
  AcDbDatabase* db = workingDb();
  // The name must be a valid symbol name without a vertical bar; one already registered gives
  // RTERROR, not success.
  if (db == nullptr || acdbSNValid(appName, 0) != 1) return RTERROR;
  if (db->isRegAppRegistered(appName)) return RTERROR;
  return db->registerApp(appName) ? RTNORM : RTERROR;
}

int acdbSNValid(const char* name, int pipeAllowed) {
  // Names of 1 to 255 characters; the listed punctuation and control characters below 32 are
  // refused, and a vertical bar passes only with pipeAllowed nonzero, so "A|B" gives 1 only then.
  if (name == nullptr || *name == '\0' || std::strlen(name) > 255) return 0;
  for (const char* c = name; *c != '\0'; ++c) {
    if (std::strchr("<>/\\\":;?*,=`", *c) != nullptr) return 0;
    if (*c == '|' && !pipeAllowed) return 0;
    if (static_cast<unsigned char>(*c) < 32) return 0;
  }
  return 1;
}
