// DXF writer: a database as HEADER, CLASSES, TABLES, BLOCKS, ENTITIES and OBJECTS sections.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbkept.h"
#include "db/dbkeptinternal.h"
#include "db/dbpoly.h"
#include "db/dbsymtb.h"
#include "dxf/complexentity.h"
#include "dxf/dxfdocument.h"
#include "dxf/dxffile.h"
#include "dxf/dxffilefiler.h"
#include "dxf/dxfvalue.h"
#include "dxf/entitylist.h"
#include "dxf/objectwriter.h"
#include "dxf/orderedruns.h"
#include "dxf/tagwriter.h"

namespace zr::dxf {
namespace {

// The tables in the order other readers expect; those the drawing does not hold are written
// empty under a handle kept as the internal header variable "*NAME".
const char* const kTableOrder[] = {"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW",
                                   "UCS",   "APPID", "DIMSTYLE", "BLOCK_RECORD"};

// The internal header variable holding the handle of the "*Active" viewport written for a
// drawing that has no viewport table (one made here), so that every save gives it the same.
constexpr const char* kActiveViewportHandle = "*VPORT_ACTIVE";
// The shape of the screen the active view is written for (width / height).
constexpr double kViewAspect = 4.0 / 3.0;

// The tags go straight into the file's own buffer; where the file has none, into a block
// handed to it whole.
class FileSink : public TagSink {
 public:
  explicit FileSink(SafeFileWriter* file) : file_(file) {}
  bool refill(char* end, size_t need, char*& begin, char*& limit) override {
    if (end != nullptr) {
      const std::string_view filled(begin_, static_cast<size_t>(end - begin_));
      if (!(own_ ? file_->write(filled, message_) : file_->advance(filled.size(), message_))) return false;
    }
    size_t available = 0;
    char* room = file_->room(available);
    own_ = room == nullptr || available < need;
    if (own_) {
      if (block_ == nullptr) block_ = std::make_unique<char[]>(kBlock);
      room = block_.get();
      available = kBlock;
    }
    begin_ = begin = room;
    limit = room + available;
    return true;
  }
  const std::string& message() const { return message_; }

 private:
  static constexpr size_t kBlock = size_t(64) << 10;
  SafeFileWriter* file_;
  char* begin_ = nullptr;  // the window given last
  bool own_ = false;       // it is block_
  std::unique_ptr<char[]> block_;
  std::string message_;
};

class Writer {
 public:
  Writer(AcDbDatabase* db, SafeFileWriter* file)
      : db_(db), file_(file), sink_(file), tags_(file != nullptr ? TagWriter(sink_) : TagWriter(buf_)),
        objects_(db, tags_, sink_.message()), filer_(objects_.filer()) {}

  bool run();
  std::string& text() { return tags_.buffer(); }
  const std::string& error() const { return objects_.error(); }

 private:
  bool fail(const std::string& what) { return objects_.fail(what); }
  // True while every byte went to the file; the last ones handed over when `last`.
  bool flush(bool last);
  bool prepare();
  bool writeHeader();
  bool writeTables();
  bool writeBlocks();
  bool writeEntities();
  bool writeObjects();
  // The sections kept as read (classes, thumbnail, ...): (0 type) items start their groups.
  bool writeKeptGroups(const resbuf* chain, const char* what);
  bool writeKeptSections();
  // The "*Active" viewport of a drawing without a viewport table: the view on its extents.
  void writeActiveViewport(AcDbHandle table);

  bool writeObject(AcDbObject* obj) { return objects_.writeObject(obj); }
  bool writeObjectId(AcDbObjectId id) { return objects_.writeObjectId(id); }
  bool writeBlockBoundary(const char* type, AcDbHandle handle, const AcDbBlockTableRecord* btr, bool paper);
  // True when the object and all its owners up to the root are saved.
  bool isReachable(AcDbObjectId id, int depth = 0);
  AcDbHandle tableHandle(const char* name);

  AcDbDatabase* db_;
  SafeFileWriter* file_;
  FileSink sink_;
  std::string buf_;
  TagWriter tags_;
  ObjectWriter objects_;
  DxfFileFiler& filer_;
  std::unordered_map<AcDbStub*, bool> reachable_;
  // The objects of the OBJECTS section (neither entities nor tables nor their records), in
  // handle order, found by prepare() as it opens every object: the section need not walk the
  // millions of entities again. A save makes no such object.
  std::vector<AcDbObjectId> otherObjects_;
};

bool Writer::flush(bool last) {
  if (file_ == nullptr) return true;
  if (last) tags_.finish();
  return objects_.flush();
}

AcDbHandle Writer::tableHandle(const char* name) {
  const resbuf* v = db_->headerVar(std::string("*") + name);
  if (v != nullptr && acutRbValueKind(v->restype) == RbValueKind::String && v->resval.rstring != nullptr)
    return AcDbHandle(v->resval.rstring);
  return AcDbHandle();
}

bool Writer::prepare() {
  // The extents written are those of what the drawing holds now (an empty model space keeps
  // the values it has): readers open the drawing on them.
  db_->updateExt();
  // Handles given out here must be known before $HANDSEED is written. None is left past the
  // ceiling: the save is refused rather than write a null handle.
  bool outOfHandles = false;
  auto newHandle = [&]() {
    const AcDbHandle h = db_->allocateHandle();
    outOfHandles = outOfHandles || h.isNull();
    return h;
  };
  for (const char* name : kTableOrder) {
    if (!db_->zrSymbolTableId(name).isNull()) continue;
    if (!tableHandle(name).isNull()) continue;
    std::string text = handleText(newHandle());
    resbuf* v = acutNewRb(5);
    if (v == nullptr || !acutSetRbString(v, text.c_str())) {
      acutRelRb(v);
      return fail("mémoire insuffisante");
    }
    db_->setHeaderVar(std::string("*") + name, v);
    acutRelRb(v);
  }
  if (db_->zrSymbolTableId("VPORT").isNull() && db_->headerVar(kActiveViewportHandle) == nullptr) {
    resbuf* v = acutNewRb(5);
    if (v == nullptr || !acutSetRbString(v, handleText(newHandle()).c_str())) {
      acutRelRb(v);
      return fail("mémoire insuffisante");
    }
    db_->setHeaderVar(kActiveViewportHandle, v);
    acutRelRb(v);
  }
  std::vector<std::string> missingApps;
  db_->zrForEachObjectId([&](AcDbObjectId id) {
    // A mesh's vertex or face kept as numbers has nothing of its own to prepare.
    if (id.stub()->lazy) return true;
    ReadGuard guard(id);
    AcDbObject* obj = guard.get();
    if (obj == nullptr) return true;
    const ClassFacts& facts = objects_.classes().of(obj);
    if (!facts.hasSection) otherObjects_.push_back(id);
    if (facts.blockRecord) {
      auto* btr = static_cast<AcDbBlockTableRecord*>(obj);
      if (btr->blockBeginHandle().isNull()) btr->setBlockBeginHandle(newHandle());
      if (btr->blockEndHandle().isNull()) btr->setBlockEndHandle(newHandle());
      for (const resbuf* entry : {btr->zrBlockBeginGroups(), btr->zrBlockEndGroups()})
        for (const resbuf* rb = entry; rb != nullptr; rb = rb->rbnext)
          if (rb->restype == 1001 && rb->resval.rstring != nullptr && !db_->isRegAppRegistered(rb->resval.rstring))
            missingApps.emplace_back(rb->resval.rstring);
    }
    if (facts.entity && !facts.neverSeqend) {
      auto* ent = static_cast<AcDbEntity*>(obj);
      if (hasSeqend(ent) && seqendHandleOf(ent).isNull()) setSeqendHandleOf(ent, newHandle());
      for (const resbuf* rb = ent->zrSeqendGroups(); rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1001 && rb->resval.rstring != nullptr && !db_->isRegAppRegistered(rb->resval.rstring))
          missingApps.emplace_back(rb->resval.rstring);
    }
    // Every application named in extended data must be in the APPID table.
    for (const resbuf* rb = obj->xDataChain(); rb != nullptr; rb = rb->rbnext) {
      if (rb->restype == 1001 && rb->resval.rstring != nullptr &&
          !db_->isRegAppRegistered(rb->resval.rstring))
        missingApps.emplace_back(rb->resval.rstring);
    }
    return true;
  });
  if (outOfHandles)
    return fail("plus aucun handle libre (le dessin en utilise jusqu'à " + handleText(AcDbDatabase::kHandleCeiling - 1) +
                ") : enregistrement impossible");
  for (const std::string& app : missingApps)
    if (!db_->registerApp(app.c_str())) return fail("application « " + app + " » impossible à enregistrer");
  return true;
}

bool Writer::writeHeader() {
  tags_.string(0, "SECTION");
  tags_.string(2, "HEADER");
  tags_.string(9, "$ACADVER");
  tags_.string(1, writtenVersion(db_));
  // The code page the drawing was read with, though its texts are written in UTF-8.
  const resbuf* codePage = db_->headerVar("*DWGCODEPAGE");
  tags_.string(9, "$DWGCODEPAGE");
  tags_.string(3, codePage != nullptr && codePage->restype == 1 && codePage->resval.rstring != nullptr
                      ? codePage->resval.rstring
                      : "ANSI_1252");
  AcGePoint3d p = db_->insbase();
  tags_.string(9, "$INSBASE");
  tags_.point(10, p.x, p.y, p.z);
  p = db_->extmin();
  tags_.string(9, "$EXTMIN");
  tags_.point(10, p.x, p.y, p.z);
  p = db_->extmax();
  tags_.string(9, "$EXTMAX");
  tags_.point(10, p.x, p.y, p.z);
  tags_.string(9, "$TEXTSIZE");
  tags_.real(40, db_->textsize());
  tags_.string(9, "$LTSCALE");
  tags_.real(40, db_->ltscale());
  tags_.string(9, "$TILEMODE");
  tags_.integer(70, db_->tilemode() ? 1 : 0);
  tags_.string(9, "$PDMODE");
  tags_.integer(70, db_->pdmode());
  tags_.string(9, "$PDSIZE");
  tags_.real(40, db_->pdsize());
  auto writeName = [&](const char* var, int code, AcDbObjectId id) {
    ReadGuard guard(id);
    auto* rec = AcDbSymbolTableRecord::cast(guard.get());
    if (rec == nullptr) return;
    tags_.string(9, var);
    tags_.string(code, rec->name());
  };
  writeName("$CLAYER", 8, db_->clayer());
  writeName("$TEXTSTYLE", 7, db_->textstyle());
  writeName("$CELTYPE", 6, db_->celtype());
  tags_.string(9, "$CECOLOR");
  tags_.integer(62, db_->cecolor().colorIndex());
  // The other variables, $INSUNITS among them: a drawing made here names metres, one read the
  // units its file named, or none (another program then takes its own default).
  for (const std::string& name : db_->headerVarNames()) {
    if (name.empty() || name[0] != '$') continue;
    static const char* const kWritten[] = {"$ACADVER", "$DWGCODEPAGE", "$HANDSEED", "$CLAYER",
                                           "$TEXTSTYLE", "$TEXTSIZE", "$CELTYPE", "$CECOLOR",
                                           "$LTSCALE", "$PDMODE", "$PDSIZE", "$TILEMODE",
                                           "$INSBASE", "$EXTMIN", "$EXTMAX"};
    bool written = false;
    for (const char* w : kWritten) written = written || name == w;
    if (written) continue;
    tags_.string(9, name);
    for (const resbuf* rb = db_->headerVar(name); rb != nullptr; rb = rb->rbnext)
      if (zr::db::writeKeptItem(&filer_, *rb) != Acad::eOk)
        return fail("variable d'en-tête " + name + " : " + filer_.errorMessage());
  }
  tags_.string(9, "$HANDSEED");
  tags_.handle(5, db_->handseed().value());
  tags_.string(0, "ENDSEC");
  tags_.string(0, "SECTION");
  tags_.string(2, "CLASSES");
  if (!writeKeptGroups(db_->headerVar("*CLASSES"), "classes")) return false;
  tags_.string(0, "ENDSEC");
  return true;
}

bool Writer::writeKeptGroups(const resbuf* chain, const char* what) {
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
    // Every item through the filer, the types (0) included: it checks references where they stand.
    if (zr::db::writeKeptItem(&filer_, *rb) != Acad::eOk)
      return fail(std::string(what) + " : " + filer_.errorMessage());
  }
  return flush(false);
}

bool Writer::writeKeptSections() {
  const std::string prefix = "*SECTION ";
  for (const std::string& var : db_->headerVarNames()) {
    if (var.compare(0, prefix.size(), prefix) != 0) continue;
    tags_.string(0, "SECTION");
    tags_.string(2, var.substr(prefix.size()));
    if (!writeKeptGroups(db_->headerVar(var), var.c_str() + 1)) return false;
    tags_.string(0, "ENDSEC");
  }
  return true;
}

bool Writer::writeTables() {
  tags_.string(0, "SECTION");
  tags_.string(2, "TABLES");
  // The usual tables in their order, then tables of other names a file held.
  std::vector<std::string> names(std::begin(kTableOrder), std::end(kTableOrder));
  for (const AcDbObjectId& id : db_->zrKeptTableIds()) {
    ReadGuard guard(id);
    auto* table = AcDbSymbolTable::cast(guard.get());
    if (table == nullptr) continue;
    bool usual = false;
    for (const char* n : kTableOrder) usual = usual || std::string_view(table->tableName()) == n;
    if (!usual) names.emplace_back(table->tableName());
  }
  for (const std::string& tableName : names) {
    const char* name = tableName.c_str();
    const AcDbObjectId tableId = db_->zrSymbolTableId(name);
    if (tableId.isNull()) {
      const bool viewport = tableName == "VPORT";
      tags_.string(0, "TABLE");
      tags_.string(2, name);
      tags_.handle(5, tableHandle(name).value());
      tags_.handle(330, 0);
      tags_.string(100, "AcDbSymbolTable");
      tags_.integer(70, viewport ? 1 : 0);
      if (viewport) writeActiveViewport(tableHandle(name));
      tags_.string(0, "ENDTAB");
      continue;
    }
    ReadGuard guard(tableId);
    auto* table = AcDbSymbolTable::cast(guard.get());
    if (table == nullptr) return fail(std::string("table ") + name + " illisible");
    // The head in the order every reader expects: type, name, handle, owner.
    if (!writeObject(table)) return false;
    for (const AcDbObjectId& rec : table->recordIds())
      if (!writeObjectId(rec)) return false;
    tags_.string(0, "ENDTAB");
  }
  tags_.string(0, "ENDSEC");
  return true;
}

void Writer::writeActiveViewport(AcDbHandle table) {
  const resbuf* h = db_->headerVar(kActiveViewportHandle);
  if (h == nullptr || acutRbValueKind(h->restype) != RbValueKind::String || h->resval.rstring == nullptr) return;
  // Centred on the extents, all of them in sight with a margin.
  AcGePoint3d lo = db_->extmin(), hi = db_->extmax();
  if (!(lo.x <= hi.x && lo.y <= hi.y)) lo = hi = AcGePoint3d(0, 0, 0);
  const double width = hi.x - lo.x, height = hi.y - lo.y;
  AcGePoint2d centre(0.5 * (lo.x + hi.x), 0.5 * (lo.y + hi.y));
  double viewHeight = 1.1 * std::max(height, width / kViewAspect);
  if (!(viewHeight > 0)) viewHeight = 10.0;
  if (!std::isfinite(viewHeight) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) {
    // Extents wider than the largest double (-1e308 to 1e308): worked out on halves.
    centre = AcGePoint2d(lo.x / 2 + hi.x / 2, lo.y / 2 + hi.y / 2);
    viewHeight = 2.2 * std::max(hi.y / 2 - lo.y / 2, (hi.x / 2 - lo.x / 2) / kViewAspect);
    if (!std::isfinite(viewHeight)) viewHeight = std::numeric_limits<double>::max();
  }
  tags_.string(0, "VPORT");
  tags_.handle(5, AcDbHandle(h->resval.rstring).value());
  tags_.handle(330, table.value());
  tags_.string(100, "AcDbSymbolTableRecord");
  tags_.string(100, "AcDbViewportTableRecord");
  tags_.string(2, "*Active");
  tags_.integer(70, 0);
  tags_.point2d(10, 0.0, 0.0);  // the viewport fills the window
  tags_.point2d(11, 1.0, 1.0);
  tags_.point2d(12, centre.x, centre.y);  // view centre
  tags_.point2d(13, 0.0, 0.0);  // snap base
  tags_.point2d(14, 1.0, 1.0);  // snap spacing
  tags_.point2d(15, 10.0, 10.0);  // grid spacing
  tags_.point(16, 0.0, 0.0, 1.0);  // view direction: from above
  tags_.point(17, 0.0, 0.0, 0.0);  // view target
  tags_.real(40, viewHeight);
  tags_.real(41, kViewAspect);
  tags_.real(42, 50.0);  // lens length
  tags_.real(43, 0.0);
  tags_.real(44, 0.0);
  tags_.real(50, 0.0);
  tags_.real(51, 0.0);
  tags_.integer(71, 0);
  tags_.integer(72, 1000);
  tags_.integer(73, 1);
  tags_.integer(74, 3);
  tags_.integer(75, 0);
  tags_.integer(76, 0);
  tags_.integer(77, 0);
  tags_.integer(78, 0);
  tags_.integer(281, 0);
  tags_.integer(65, 1);
  tags_.point(110, 0.0, 0.0, 0.0);  // the world coordinate system
  tags_.point(111, 1.0, 0.0, 0.0);
  tags_.point(112, 0.0, 1.0, 0.0);
  tags_.integer(79, 0);
  tags_.real(146, 0.0);
}

bool Writer::writeBlockBoundary(const char* type, AcDbHandle handle, const AcDbBlockTableRecord* btr,
                                bool paper) {
  const bool begin = type[0] == 'B';
  const resbuf* kept = begin ? btr->zrBlockBeginGroups() : btr->zrBlockEndGroups();
  // The type and marker through the filer, which checks the references of the kept groups where
  // they stand.
  filer_.writeString(0, type);
  tags_.handle(5, handle.value());
  tags_.handle(330, btr->handle().value());
  filer_.writeString(100, "AcDbEntity");
  if (paper) tags_.integer(67, 1);
  // The entry's own entity groups as read (its layer first), then its extended data last.
  bool layer = false;
  for (const resbuf* rb = kept; rb != nullptr && rb->restype < 1000; rb = rb->rbnext) layer = layer || rb->restype == 8;
  if (!layer) tags_.string(8, "0");
  const resbuf* xdata = kept;
  for (; xdata != nullptr && xdata->restype < 1000; xdata = xdata->rbnext)
    if (zr::db::writeKeptItem(&filer_, *xdata) != Acad::eOk)
      return fail(std::string("entrée ") + type + " du bloc " + btr->name() + " : " + filer_.errorMessage());
  tags_.string(100, begin ? "AcDbBlockBegin" : "AcDbBlockEnd");
  if (begin) {
    tags_.string(2, btr->name());
    tags_.integer(70, btr->blockFlags());
    AcGePoint3d o = btr->origin();
    tags_.point(10, o.x, o.y, o.z);
    tags_.string(3, btr->name());
    tags_.string(1, btr->pathName());
    if (btr->comments()[0] != '\0') tags_.string(4, btr->comments());
  }
  for (; xdata != nullptr; xdata = xdata->rbnext)
    if (zr::db::writeKeptItem(&filer_, *xdata) != Acad::eOk)
      return fail(std::string("entrée ") + type + " du bloc " + btr->name() + " : " + filer_.errorMessage());
  return true;
}

bool Writer::writeBlocks() {
  tags_.string(0, "SECTION");
  tags_.string(2, "BLOCKS");
  ReadGuard tableGuard(db_->blockTableId());
  auto* table = AcDbBlockTable::cast(tableGuard.get());
  if (table == nullptr) return fail("table des blocs illisible");
  const AcDbObjectId model = db_->modelSpaceId();
  const AcDbObjectId paper = db_->paperSpaceId();
  for (const AcDbObjectId& id : table->recordIds()) {
    ReadGuard guard(id);
    auto* btr = AcDbBlockTableRecord::cast(guard.get());
    if (btr == nullptr) continue;  // erased
    // Every paper-space layout's block, not only the active one, is flagged as paper space.
    const bool isPaper = id == paper || (btr->isLayout() && id != model);
    if (!writeBlockBoundary("BLOCK", btr->blockBeginHandle(), btr, isPaper)) return false;
    // The entities of model and paper space go to the ENTITIES section.
    if (id != model && id != paper)
      if (!writeEntityList(db_, btr->entityIds(), objects_)) return false;
    if (!writeBlockBoundary("ENDBLK", btr->blockEndHandle(), btr, isPaper)) return false;
  }
  tags_.string(0, "ENDSEC");
  return true;
}

bool Writer::writeEntities() {
  tags_.string(0, "SECTION");
  tags_.string(2, "ENTITIES");
  for (AcDbObjectId space : {db_->modelSpaceId(), db_->paperSpaceId()}) {
    ReadGuard guard(space);
    auto* btr = AcDbBlockTableRecord::cast(guard.get());
    if (btr == nullptr) continue;
    if (!writeEntityList(db_, btr->entityIds(), objects_)) return false;
  }
  tags_.string(0, "ENDSEC");
  return true;
}

bool Writer::isReachable(AcDbObjectId id, int depth) {
  // No owner, or one the file named but never held: the object stands on its own.
  if (id.isNull() || id.stub()->object == nullptr) return true;
  if (id.isErased()) return false;
  auto found = reachable_.find(id.stub());
  if (found != reachable_.end()) return found->second;
  // Ownership is a tree; a chain this deep is a loop.
  if (depth > 100) return false;
  AcDbObjectId owner;
  bool readable = false;
  {
    ReadGuard guard(id);
    if (guard.get() != nullptr) {
      readable = true;
      owner = guard.get()->ownerId();
    }
  }
  const bool result = readable && owner != id && isReachable(owner, depth + 1);
  reachable_[id.stub()] = result;
  return result;
}

bool Writer::writeObjects() {
  tags_.string(0, "SECTION");
  tags_.string(2, "OBJECTS");
  const AcDbObjectId root = db_->namedObjectsDictionaryId();
  // An owner never read (a file's broken link) is no reason to leave an object out.
  // The named-object dictionary comes first: readers take the first object as the root.
  if (!root.isNull() && !writeObjectId(root)) return false;
  for (const AcDbObjectId& id : otherObjects_) {
    if (id == root) continue;
    AcDbObjectId owner;
    {
      ReadGuard guard(id);
      AcDbObject* obj = guard.get();
      if (obj == nullptr) continue;
      owner = obj->ownerId();
    }
    // An object whose owner is not saved (an erased entity's extension dictionary ...) would
    // point at nothing in the file.
    if (!isReachable(owner)) continue;
    if (!writeObjectId(id)) return false;
  }
  tags_.string(0, "ENDSEC");
  return true;
}

bool Writer::run() {
  return prepare() && writeHeader() && writeTables() && writeBlocks() && writeEntities() &&
         writeObjects() && writeKeptSections() && (tags_.string(0, "EOF"), flush(true));
}

}  // namespace

std::string writtenVersion(AcDbDatabase* db) {
  // The one read when it is AC1024 or later (the file's own objects keep the groups of their
  // version), else AC1024.
  const resbuf* v = db->headerVar("*ACADVER");
  if (v != nullptr && acutRbValueKind(v->restype) == RbValueKind::String && v->resval.rstring != nullptr) {
    const std::string read = v->resval.rstring;
    if (read.size() == 6 && read.compare(0, 2, "AC") == 0 && read > kWrittenVersion &&
        read.find_first_not_of("0123456789", 2) == std::string::npos)
      return read;
  }
  return kWrittenVersion;
}

Acad::ErrorStatus writeDxfText(AcDbDatabase* db, std::string& out, std::string& message) {
  if (db == nullptr) {
    message = "pas de base de données";
    return Acad::eNoDatabase;
  }
  try {
    Writer writer(db, nullptr);
    if (!writer.run()) {
      message = writer.error();
      return Acad::eInvalidInput;
    }
    out = std::move(writer.text());
    message.clear();
    return Acad::eOk;
  } catch (const std::bad_alloc&) {
    message = kNoMemoryToWrite;
    return Acad::eOutOfMemory;
  }
}

bool savingOverLeftOut(AcDbDatabase* db, const std::string& path) {
  return db != nullptr && !db->zrLeftOut().empty() && !db->zrSaveOverOriginalAllowed() &&
         !db->zrOriginalFile().empty() && isSameFile(path, db->zrOriginalFile());
}

Acad::ErrorStatus writeDxf(AcDbDatabase* db, const std::string& path, std::string& message) {
  if (db == nullptr) {
    message = "pas de base de données";
    return Acad::eNoDatabase;
  }
  if (savingOverLeftOut(db, path)) {
    message = path + " : enregistrement refusé : le dessin a été lu incomplet (" + db->zrLeftOut() +
              ") et ce fichier les contient encore ; enregistrez-le sous un autre nom";
    return Acad::eFileAccessErr;
  }
  try {
    SafeFileWriter file;
    if (!file.open(path, message)) return Acad::eFileAccessErr;
    // The first save over the file the drawing came from keeps that file as "name.bak".
    const bool backup = !db->zrOriginalBackedUp() && !db->zrOriginalFile().empty() &&
                        isSameFile(file.target(), db->zrOriginalFile());
    if (backup) file.keepBackupAs(backupPathFor(file.target()));
    Writer writer(db, &file);
    if (!writer.run()) {
      message = path + " : " + writer.error();
      return Acad::eFileAccessErr;
    }
    const bool overOriginal = !db->zrOriginalFile().empty() && isSameFile(file.target(), db->zrOriginalFile());
    if (!file.commit(message)) return Acad::eFileAccessErr;
    if (backup) db->zrSetOriginalBackedUp();
    // The file now holds the drawing as it is: nothing of it is left out any more.
    if (overOriginal) db->zrSetLeftOut("");
    // Saved: what the message then holds was not done beside the save (the backup).
    message = file.warning();
    return Acad::eOk;
  } catch (const std::bad_alloc&) {
    message = kNoMemoryToWrite;
    return Acad::eOutOfMemory;
  }
}

}  // namespace zr::dxf
