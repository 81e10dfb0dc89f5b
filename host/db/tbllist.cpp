// Table records as entity lists: acdbTblSearch and acdbTblNext.
#include "db/tbllist.h"

#include <map>
#include <string>

#include "db/acdb.h"
#include "db/dbinternal.h"
#include "db/entlist.h"
#include "db/rbfiler.h"

namespace {

// Upper-cased first, so "layer" and "Layer" both give the layer table; any other name gives a null
// id, which tableOf turns into null.
AcDbObjectId tableId(AcDbDatabase* db, const char* table) {
  const std::string name = zr::db::upper(table);
  if (name == "LAYER") return db->layerTableId();
  if (name == "LTYPE") return db->linetypeTableId();
  if (name == "STYLE") return db->textStyleTableId();
  if (name == "BLOCK") return db->blockTableId();
  if (name == "APPID") return db->regAppTableId();
  return AcDbObjectId();
}

const AcDbSymbolTable* tableOf(AcDbObjectId id) {
  AcDbStub* s = id.stub();
  return s != nullptr ? AcDbSymbolTable::cast(s->object) : nullptr;
}

// Erased records and stubs without an object are skipped by both search and walk.
bool live(AcDbObjectId id) { return id.stub() != nullptr && id.stub()->object != nullptr && !id.isErased(); }

// Walks the whole chain on each call; gives null for an empty chain.
resbuf* lastOf(resbuf* chain) {
  while (chain != nullptr && chain->rbnext != nullptr) chain = chain->rbnext;
  return chain;
}

// The record's list: its type, then its own groups; the handle, owner, subclass markers and
// reactors of the file form are left out.
resbuf* recordList(AcDbSymbolTableRecord* rec) {
  zr::db::ResbufFiler filer(AcDbDxfFiler::kResBufFiler, rec->database());
  // On failure the partial chain is freed by the filer's destructor, since it was never taken.
  if (rec->dxfOut(&filer) != Acad::eOk) return nullptr;
  resbuf* list = zr::db::keepNodes(filer.takeChain(), [](const resbuf& rb) {
    // Keeps the type group and groups 1 to 99 except 5: for a layer, 0, 2, 70, 62 and 6 stay; 5,
    // 100 and 330 go.
    return rb.restype == 0 || rb.restype == RTDXF0 || (rb.restype > 0 && rb.restype < 100 && rb.restype != 5);
  });
  auto* block = AcDbBlockTableRecord::cast(rec);
  if (list == nullptr || block == nullptr) return list;
  // Replaces the text of the first node, the type group, with "BLOCK".
  acutSetRbString(list, "BLOCK");
  const AcGePoint3d o = block->origin();
  const double base[3] = {o.x, o.y, o.z};
  lastOf(list)->rbnext = acutBuildList(10, base, 0);
  // Only the first live entity is given, as -2; a block with none gets no -2 group.
  for (const AcDbObjectId& id : block->entityIds()) {
    if (!live(id)) continue;
    resbuf* first = acutNewRb(-2);
    if (first != nullptr) AcDbDxfFiler::setId(*first, id);
    lastOf(list)->rbnext = first;
    break;
  }
  return list;
}

// Where acdbTblNext goes on, per database and table: the index of the next record.
std::map<std::pair<int64_t, AcDbObjectId>, size_t>& cursors() {
  // Keyed by database serial and table id, so each database and table keeps its own cursor.
  static std::map<std::pair<int64_t, AcDbObjectId>, size_t> c;
  return c;
}

AcDbSymbolTableRecord* openRecord(AcDbObjectId id) {
  AcDbStub* s = id.stub();
  return s != nullptr ? AcDbSymbolTableRecord::cast(s->object) : nullptr;
}

}  // namespace

resbuf* acdbTblSearch(const char* table, const char* symbol, int setNext) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr || table == nullptr || symbol == nullptr) return nullptr;
  const AcDbObjectId tid = tableId(db, table);
  const AcDbSymbolTable* t = tableOf(tid);
  if (t == nullptr) return nullptr;
  const auto& ids = t->recordIds();
  for (size_t k = 0; k < ids.size(); ++k) {
    // Scans in table order; the first case-blind match wins.
    AcDbSymbolTableRecord* rec = live(ids[k]) ? openRecord(ids[k]) : nullptr;
    if (rec == nullptr || !zr::db::equalsNoCase(rec->name(), symbol)) continue;
    // Points just past the match: a match at index 3 makes the next acdbTblNext start at 4.
    if (setNext != 0) cursors()[{db->serial(), tid}] = k + 1;
    return recordList(rec);
  }
  return nullptr;
}

resbuf* acdbTblNext(const char* table, int rewind) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr || table == nullptr) return nullptr;
  const AcDbObjectId tid = tableId(db, table);
  const AcDbSymbolTable* t = tableOf(tid);
  if (t == nullptr) return nullptr;
  // An existing cursor is kept; a new one starts at 0, giving the first record.
  auto [it, isNew] = cursors().try_emplace({db->serial(), tid}, 0);
  size_t& next = it->second;
  if (rewind != 0) next = 0;
  const auto& ids = t->recordIds();
  while (next < ids.size()) {
    AcDbSymbolTableRecord* rec = live(ids[next]) ? openRecord(ids[next]) : nullptr;
    // Advanced before returning, so the next call goes on after this record; past the end it stays
    // there until rewound.
    ++next;
    if (rec != nullptr) return recordList(rec);
  }
  return nullptr;
}
