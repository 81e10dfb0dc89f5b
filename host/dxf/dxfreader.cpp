// DXF reader: sections, tables, blocks, entities and objects of a file into a database. What
// the database does not model is kept as read (db/dbkept.h); other programs' quirks are
// repaired group by group first (dxfrepair.h).
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbkept.h"
#include "db/dbpoly.h"
#include "db/dbsymtb.h"
#include "dxf/complexentity.h"
#include "dxf/dxfdocument.h"
#include "dxf/dxffile.h"
#include "dxf/dxffilefiler.h"
#include "dxf/dxfinput.h"
#include "dxf/dxflayouts.h"
#include "dxf/dxfrepair.h"
#include "dxf/dxfvalue.h"
#include "dxf/tagreader.h"

namespace zr::dxf {
namespace {

// Past this many, skipped or repaired items are counted rather than listed.
constexpr size_t kMaxListedWarnings = 50;
// Dangling references are listed by handle, up to this many.
constexpr size_t kMaxListedHandles = 10;

// Tables the database models; the others (VPORT, VIEW, UCS, DIMSTYLE ...) are kept as read.
const char* tableClassName(std::string_view table) {
  if (table == "BLOCK_RECORD") return "AcDbBlockTable";
  if (table == "LAYER") return "AcDbLayerTable";
  if (table == "STYLE") return "AcDbTextStyleTable";
  if (table == "LTYPE") return "AcDbLinetypeTable";
  if (table == "APPID") return "AcDbRegAppTable";
  return nullptr;
}

// Header variables the database holds in its own members.
bool isModelledHeaderVar(std::string_view name) {
  static const char* const kNames[] = {"$ACADVER", "$DWGCODEPAGE", "$HANDSEED", "$CLAYER",
                                       "$TEXTSTYLE", "$TEXTSIZE", "$CELTYPE", "$CECOLOR",
                                       "$LTSCALE", "$PDMODE", "$PDSIZE", "$TILEMODE",
                                       "$INSBASE", "$EXTMIN", "$EXTMAX"};
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

std::string handleText(uint64_t h) {
  std::string s;
  appendHandle(s, h);
  return s;
}

// Frees a resbuf chain when it goes out of scope.
struct ChainGuard {
  resbuf* chain = nullptr;
  ~ChainGuard() { acutRelRb(chain); }
};

// Appends items to a chain.
class ChainBuilder {
 public:
  resbuf* head = nullptr;
  ~ChainBuilder() { acutRelRb(head); }
  bool append(const resbuf& item) {
    resbuf* copy = acutCopyRb(&item);
    if (copy == nullptr) return false;
    if (tail_ == nullptr) head = copy;
    else tail_->rbnext = copy;
    tail_ = copy;
    return true;
  }
  bool appendString(int code, const std::string& text) {
    resbuf* rb = acutNewRb(code);
    if (rb == nullptr || !acutSetRbString(rb, text.c_str())) {
      acutRelRb(rb);
      return false;
    }
    if (tail_ == nullptr) head = rb;
    else tail_->rbnext = rb;
    tail_ = rb;
    return true;
  }

 private:
  resbuf* tail_ = nullptr;
};

// The names older files give the two layout blocks.
std::string layoutBlockName(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (upper == "$MODEL_SPACE" || upper == "*MODEL_SPACE") return ACDB_MODEL_SPACE;
  if (upper == "$PAPER_SPACE" || upper == "*PAPER_SPACE") return ACDB_PAPER_SPACE;
  return name;
}

// Names that give a file its structure: never an entity or object, even one kept as read (it
// would end a block or a section when the file is read again).
bool isStructureName(std::string_view type) {
  static const char* const kNames[] = {"SECTION", "ENDSEC", "EOF", "TABLE", "ENDTAB",
                                       "BLOCK", "ENDBLK", "SEQEND", "CLASS"};
  for (const char* n : kNames)
    if (type == n) return true;
  return false;
}

// What to make of a group whose class the database does not model.
enum class KeptKind { Entity, Object, TableRecord };

// Records longer than this many tags are filed as they are read, this many at a time.
size_t heldRecordTags = size_t(1) << 16;

// The tags of a record past the first ones, read from the file as the record files them: the
// record never stands as one group of tags. Tags that repairGroup would change stop the feed
// (needsWhole): the record is then read whole, as any other.
class RecordFeed : public TagFeed {
 public:
  explicit RecordFeed(TagReader& tags) : tags_(tags) {}

  // A new pass over the record, whose first tags are `head`, read from `start` (the record's
  // start in the file).
  void begin(const std::vector<Tag>& head, const TagReader::Mark& start) {
    watch_.reset();
    handle_ = 0;
    noteHandle(head, 1);
    needsWhole_ = !watch_.clean(head, 1);
    batchStart_ = start;
  }
  bool more(std::vector<Tag>& tags) override {
    if (needsWhole_) return false;
    // The tags of the batch before the last one are done with.
    tags_.release(batchStart_);
    batchStart_ = tags_.mark();
    const size_t from = tags.size();
    if (!tags_.readMore(tags, heldRecordTags)) {
      needsWhole_ = !tags_.failed() && !watch_.cleanAtEnd();
      return false;
    }
    if (!watch_.clean(tags, from)) {
      needsWhole_ = true;
      tags.resize(from);
      return false;
    }
    noteHandle(tags, from);
    return true;
  }
  // Reads what the record left unread, looking at it as the rest.
  void drain() {
    std::vector<Tag> rest;
    while (more(rest)) rest.clear();
  }
  bool needsWhole() const { return needsWhole_; }
  // The first handle of the record (5 or 105), 0 if none.
  uint64_t handle() const { return handle_; }

 private:
  void noteHandle(const std::vector<Tag>& tags, size_t from) {
    for (size_t i = from; i < tags.size() && handle_ == 0; ++i)
      if ((tags[i].code == 5 || tags[i].code == 105) && tags[i].kind == TagKind::Handle) handle_ = tags[i].handle;
  }

  TagReader& tags_;
  RepairWatch watch_;
  TagReader::Mark batchStart_;
  uint64_t handle_ = 0;
  bool needsWhole_ = false;
};

class Reader {
 public:
  Reader(std::string_view text, AcDbDatabase* db) : tags_(text), db_(db) {}
  Reader(TagInput& input, AcDbDatabase* db) : tags_(input), db_(db) {}

  Acad::ErrorStatus run(std::string& message);

 private:
  // Structure. `mayStream`: a record longer than heldRecordTags is read only in part, the
  // rest as it is filed (streaming_).
  bool nextGroup(bool mayStream = false);
  // The record being streamed, its first tags read again into group_ for another pass.
  bool restartRecord();
  // Makes a streamed record a whole group; false with the reason set on a failed read.
  bool wholeRecord(bool rewind);
  bool isGroup(std::string_view type) const { return group_[0].text == type; }
  bool fail(size_t place, const std::string& what);
  bool failTruncated(const char* section);
  void warn(size_t place, const std::string& what);
  std::string groupName() const { return std::string(group_[0].text.substr(0, 40)); }
  std::string decodedText(std::string_view raw) const;

  bool readHeader();
  // Adds tags to header_, with texts of their own (they are used once the file is read).
  void keepHeader(std::vector<Tag>::const_iterator from, std::vector<Tag>::const_iterator to);
  // A section the database does not model (CLASSES, THUMBNAILIMAGE, ACDSDATA ...), kept
  // whole as the internal header variable `var`.
  bool keepSection(const std::string& name, const std::string& var);
  // A SECTION or EOF inside a section means its ENDSEC is missing.
  bool isMisplacedStructure(const char* section);
  bool readTables();
  bool readBlocks();
  // The groups of the current BLOCK or ENDBLK entry that its record does not hold in fields
  // (layer, linetype scale, extended data ...), as items; null when there are none.
  resbuf* blockEntryGroups();
  bool readEntitySection();
  bool readObjectSection();

  // Objects. readObject repairs the group, makes the object (`make`, else the class of the
  // group's type, else a kept object of `kept`), reads and adds it; false only on a fatal
  // failure (a skipped object is a warning). `defaultOwner` serves when the group names no
  // owner, or always with `forceOwner`. `added` receives the new id (null when skipped).
  bool readObject(AcDbObjectId defaultOwner, KeptKind kept, GroupPlace place, AcDbObjectId* added = nullptr,
                  const std::function<AcDbObject*()>& make = nullptr, bool forceOwner = false,
                  std::string_view table = {});
  AcDbObject* makeKept(KeptKind kind) const;
  // Reads the current group into `obj`; false with `why` on failure.
  // Reads the current group into obj; false with the reason. `keepUndecodable`: binary data that
  // is not hexadecimal is read as the bytes of its text (`why` then says so, with true).
  bool fill(AcDbObject* obj, std::string& why, bool keepUndecodable = false);
  // An entity group of a BLOCKS or ENTITIES section, SEQEND included.
  bool readEntity(AcDbObjectId defaultOwner, bool forceOwner);
  void readSeqend();
  // The class of the vertex group, from its polyline and its flags.
  AcRxClass* vertexClass(AcDbObjectId defaultOwner);
  AcRxClass* polylineClass() const;
  void reserveGroupHandle();
  uint64_t groupHandle() const;
  AcDbObjectId groupOwner();
  AcDbObjectId idOf(uint64_t handle);
  // The block record of a name, made when the file has none (older files have no BLOCK_RECORD
  // table; some writers leave records out).
  AcDbObjectId blockRecordFor(const std::string& name);

  void applyHeader();
  void applyHandseed();
  // Layouts whose link to their block is broken are linked again (see dxflayouts.cpp).
  void repairLayouts();
  // The context of the repairs, made once (reading a group allocates nothing for it).
  RepairContext& repairContext(std::string_view table);

  TagReader tags_;
  AcDbDatabase* db_;
  std::vector<Tag> group_;
  TagReader::Mark groupStart_;  // where group_ begins in the file
  bool streaming_ = false;      // group_ holds the first tags of a record only
  int passes_ = 0;              // the times a streamed record was filed
  RecordFeed feed_{tags_};
  std::vector<Tag> header_;
  std::deque<std::string> headerTexts_;  // header_'s texts: the file's bytes are given back
  std::string version_;
  TextEncoding encoding_ = TextEncoding::Utf8;
  std::unique_ptr<DxfFileFiler> filer_;
  std::string error_;
  std::vector<std::string> warnings_;
  size_t unlistedWarnings_ = 0;
  AcDbObjectId lastComplex_;  // the last entity that may be followed by a SEQEND
  std::unordered_map<uint64_t, size_t> forwardRefs_;  // handle -> place of its first reference
  bool sawBlockRecords_ = false;  // the file has a BLOCK_RECORD table
  std::vector<AcDbObjectId> layouts_;  // the layout objects read
  AcDbObjectId lastOwner_;             // the owner of the last entity of the ENTITIES section
  bool lastOwnerIsLayout_ = false;
  RepairContext repair_;
};

bool Reader::fail(size_t place, const std::string& what) {
  if (error_.empty()) error_ = place > 0 ? placeMessage(tags_.isBinary(), place, what) : what;
  return false;
}

bool Reader::failTruncated(const char* section) {
  if (tags_.failed()) return fail(0, tags_.error());
  return fail(tags_.line(), std::string("fin de fichier inattendue dans la section ") + section);
}

void Reader::warn(size_t place, const std::string& what) {
  if (warnings_.size() >= kMaxListedWarnings) {
    ++unlistedWarnings_;
    return;
  }
  warnings_.push_back(place > 0 ? placeMessage(tags_.isBinary(), place, what) : what);
}

std::string Reader::decodedText(std::string_view raw) const {
  std::string out;
  decodeText(encoding_, raw, out);
  return out;
}

bool Reader::nextGroup(bool mayStream) {
  streaming_ = false;
  passes_ = 0;
  groupStart_ = tags_.mark();
  // The groups before this one are done with.
  tags_.release(groupStart_);
  if (!tags_.readGroup(group_, mayStream ? heldRecordTags : TagReader::kWholeGroup)) return false;
  if (!tags_.groupOpen()) return true;
  if (group_[0].text != "XRECORD") return wholeRecord(/*rewind=*/false);
  // The type's bytes may be given back while the record is read.
  group_[0].text = "XRECORD";
  streaming_ = true;
  return true;
}

bool Reader::restartRecord() {
  if (!tags_.rewind(groupStart_) || !tags_.readGroup(group_, heldRecordTags)) return false;
  group_[0].text = "XRECORD";
  return true;
}

bool Reader::wholeRecord(bool rewind) {
  streaming_ = false;
  if (rewind && !tags_.rewind(groupStart_)) return false;
  if (rewind) return tags_.readGroup(group_);
  while (tags_.readMore(group_, TagReader::kWholeGroup)) {
  }
  return !tags_.failed();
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
    repair_.textStyleHandle = [this](std::string_view name) -> uint64_t {
      AcDbObjectId id = db_->textStyleId(decodedText(name).c_str());
      return id.isNull() ? 0 : id.handle().value();
    };
    repair_.warn = [this](size_t place, const std::string& what) { warn(place, what); };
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
    std::string name(group_[1].text);
    ++sections;
    if (name == "HEADER")
      ok = readHeader();
    else if (name == "TABLES")
      ok = readTables();
    else if (name == "BLOCKS")
      ok = readBlocks();
    else if (name == "ENTITIES")
      ok = readEntitySection();
    else if (name == "OBJECTS")
      ok = readObjectSection();
    else if (name == "CLASSES")
      ok = keepSection(name, "*CLASSES");
    else
      ok = keepSection(name, "*SECTION " + name);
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
  // New handles (objects read without one, defaults the file lacked) go above the file's seed.
  applyHandseed();
  std::string endMessage;
  Acad::ErrorStatus es = db_->endRead(endMessage);
  if (es != Acad::eOk) {
    message = endMessage.empty() ? "dessin incomplet" : endMessage;
    return Acad::eBadDwgFile;
  }
  // References whose object never came, in the order of the file.
  std::vector<std::pair<size_t, uint64_t>> dangling;
  for (const auto& [handle, place] : forwardRefs_) {
    AcDbObjectId id;
    if (db_->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk || !id.isValid())
      dangling.emplace_back(place, handle);
  }
  std::sort(dangling.begin(), dangling.end());
  if (!dangling.empty()) {
    std::string list;
    for (size_t i = 0; i < dangling.size() && i < kMaxListedHandles; ++i)
      list += (i == 0 ? "" : ", ") + handleText(dangling[i].second);
    if (dangling.size() > kMaxListedHandles) list += " ...";
    warn(dangling[0].first, std::to_string(dangling.size()) + " référence(s) à des objets absents (handle " +
                                list + "), enregistrée(s) comme vide(s)");
  } else if (!endMessage.empty()) {
    warn(0, endMessage);
  }
  applyHeader();
  repairLayouts();
  if (!version_.empty()) {
    ChainGuard value{acutNewRb(1)};
    if (value.chain != nullptr && acutSetRbString(value.chain, version_.c_str()))
      db_->setHeaderVar("*ACADVER", value.chain);
  }
  message.clear();
  for (const std::string& w : warnings_) {
    if (!message.empty()) message += '\n';
    message += w;
  }
  if (unlistedWarnings_ > 0)
    message += "\n... et " + std::to_string(unlistedWarnings_) + " autres éléments ignorés ou réparés";
  return Acad::eOk;
}

void Reader::repairLayouts() {
  if (layouts_.empty()) return;
  for (const std::string& what : repairLayoutLinks(db_, layouts_)) warn(0, what);
}

bool Reader::isMisplacedStructure(const char* section) {
  if (!isGroup("SECTION") && !isGroup("EOF")) return false;
  fail(group_[0].line, std::string("ENDSEC manquant à la fin de la section ") + section);
  return true;
}

bool Reader::keepSection(const std::string& name, const std::string& var) {
  // The groups one after the other as items, each introduced by its type (0).
  DxfFileFiler filer(db_, encoding_, tags_.isBinary());
  ChainBuilder chain;
  resbuf item{};
  while (nextGroup()) {
    if (isGroup("ENDSEC")) {
      if (chain.head != nullptr) db_->setHeaderVar(var, chain.head);
      return true;
    }
    if (isMisplacedStructure(name.c_str())) return false;
    if (!chain.appendString(0, decodedText(group_[0].text))) return fail(group_[0].line, "mémoire insuffisante");
    filer.setGroup(group_);
    Acad::ErrorStatus es;
    while ((es = filer.readItem(&item)) == Acad::eOk) {
      if (zr::db::isPointItem(item.restype) && filer.zrLastPointIsFlat()) zr::db::setFlatPoint(item);
      if (!chain.append(item)) return fail(group_[0].line, "mémoire insuffisante");
    }
    if (es != Acad::eEndOfFile) {
      // A group that cannot be read is left out of the kept section.
      warn(0, filer.errorMessage() + " : section " + name);
      filer = DxfFileFiler(db_, encoding_, tags_.isBinary());
    }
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
  for (size_t i = 0; i + 1 < header_.size(); ++i) {
    if (header_[i].code != 9) continue;
    if (header_[i].text == "$ACADVER") {
      // AC1021 (2007) and later files are UTF-8; older ones use the ANSI code page.
      std::string_view v = header_[i + 1].text;
      version_ = std::string(v.substr(0, 16));
      encoding_ = (v.size() == 6 && v.substr(0, 2) == "AC" && v >= "AC1021") ? TextEncoding::Utf8
                                                                               : TextEncoding::Ansi;
    }
  }
  if (!nextGroup()) return failTruncated("HEADER");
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
    if (seed > db_->handseed().value()) db_->setHandseed(AcDbHandle(seed));
  }
}

void Reader::applyHeader() {
  // Values read into their chains through a filer over each variable's tags.
  DxfFileFiler filer(db_, encoding_, tags_.isBinary());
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
      filer = DxfFileFiler(db_, encoding_, tags_.isBinary());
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

AcDbObject* Reader::makeKept(KeptKind kind) const {
  const std::string type = groupName();
  switch (kind) {
    case KeptKind::Entity: {
      auto* e = new ZrKeptEntity();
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

bool Reader::fill(AcDbObject* obj, std::string& why, bool keepUndecodable) {
  if (!filer_) {
    filer_ = std::make_unique<DxfFileFiler>(db_, encoding_, tags_.isBinary());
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
  if (es == Acad::eOk && keepUndecodable && filer_->keptUndecodable()) {
    why = "données binaires invalides gardées comme texte";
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
  if (!streaming_) repairGroup(group_, place, repairContext(table));
  const std::string type = groupName();
  const size_t line = group_[0].line;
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
  if (!filled) {
    // A known class that cannot read the object: kept as read instead, when that can be.
    const bool wasKept = ZrKeptEntity::cast(obj) || ZrKeptObject::cast(obj) || ZrKeptTableRecord::cast(obj);
    std::string keptWhy;
    if (wasKept || make) {
      warn(0, why + " : objet « " + type + " » ignoré");
      reserveGroupHandle();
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
      reserveGroupHandle();
      return true;
    }
    warn(0, why + " : objet « " + type + " » conservé tel qu'il a été lu" + (keptWhy.empty() ? "" : " (" + keptWhy + ")"));
  }
  if (place == GroupPlace::TableRecord) {
    // A second record of the same name in a table that holds one per name.
    auto* rec = AcDbSymbolTableRecord::cast(obj);
    AcDbObjectId tableId = db_->zrSymbolTableId(std::string(table).c_str());
    auto* tableObj = tableId.isValid() ? AcDbSymbolTable::cast(tableId.stub()->object) : nullptr;
    if (rec != nullptr && tableObj != nullptr && !tableObj->allowsDuplicateNames() && tableObj->has(rec->name())) {
      warn(line, "« " + std::string(rec->name()) + " » en double dans la table " + std::string(table) + ", ignoré");
      reserveGroupHandle();
      return true;
    }
  }
  AcDbHandle handle = obj->readHandle();
  if (forceOwner) obj->setOwnerId(defaultOwner);
  AcDbObjectId owner = obj->ownerId();
  if (owner.isNull()) owner = defaultOwner;
  AcDbObjectId id;
  Acad::ErrorStatus es = db_->addReadObject(obj, handle, owner, id);
  if (es == Acad::eDuplicateKey) {
    warn(line, "handle " + handleText(handle.value()) + " en double : l'objet « " + type + " » reçoit un nouveau handle");
    es = db_->addReadObject(obj, AcDbHandle(), owner, id);
  }
  if (es != Acad::eOk) {
    warn(line, std::string("objet « ") + type + " » refusé (" + acadErrorStatusText(es) + ")");
    return true;
  }
  owned.release();  // the database owns it now
  if (added != nullptr) *added = id;
  if (kept == KeptKind::Object && type == "LAYOUT") layouts_.push_back(id);
  return true;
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
  uint64_t h = groupHandle();
  if (h == 0) return;
  db_->reserveHandle(AcDbHandle(h));
  AcDbObjectId parent = lastComplex_.isNull() ? groupOwner() : lastComplex_;
  if (parent.isNull()) return;
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, parent, AcDb::kForWrite) != Acad::eOk) return;
  setSeqendHandleOf(ent, AcDbHandle(h));
  ent->close();
}

bool Reader::readEntity(AcDbObjectId defaultOwner, bool forceOwner) {
  if (isGroup("SEQEND")) {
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
    return true;
  }
  AcDbObjectId owner = isSub ? lastComplex_ : defaultOwner;
  std::function<AcDbObject*()> make;
  if (isGroup("VERTEX")) {
    AcRxClass* cls = vertexClass(owner);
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
    // Old files have no block records, and name blocks before defining them.
    for (size_t i = 1; i < group_.size(); ++i)
      if (group_[i].code == 2 && group_[i].kind == TagKind::String && !sawBlockRecords_) {
        blockRecordFor(layoutBlockName(decodedText(group_[i].text)));
        break;
      }
    if (grid) make = [] { return new AcDbMInsertBlock(); };
  }
  AcDbObjectId id;
  if (!readObject(owner, KeptKind::Entity, GroupPlace::Entity, &id, make, /*forceOwner=*/isSub || forceOwner))
    return false;
  if (!isSub) lastComplex_ = (isGroup("POLYLINE") || isGroup("INSERT")) ? id : AcDbObjectId();
  return true;
}

bool Reader::readTables() {
  while (nextGroup()) {
    if (isGroup("ENDSEC")) return true;
    if (!isGroup("TABLE")) {
      // A record outside any TABLE (its head lost): read into the table of its kind.
      const std::string kind = groupName();
      if (kind == "ENDTAB") continue;  // the end of the headless records above
      static const char* const kRecordKinds[] = {"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW",
                                                 "UCS", "APPID", "DIMSTYLE", "BLOCK_RECORD"};
      bool isRecord = false;
      for (const char* k : kRecordKinds) isRecord = isRecord || kind == k;
      if (!isRecord) return fail(group_[0].line, "TABLE attendu, trouvé « " + groupName() + " »");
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
      warn(group_[0].line, "enregistrement " + kind + " hors de sa table, lu dans la table " + kind);
      if (!readObject(tableId, KeptKind::TableRecord, GroupPlace::TableRecord, nullptr, nullptr,
                      /*forceOwner=*/true, kind))
        return false;
      continue;
    }
    std::string name;
    for (size_t i = 1; i < group_.size(); ++i)
      if (group_[i].code == 2) {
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
    const char* className = tableClassName(name);
    if (name == "BLOCK_RECORD") sawBlockRecords_ = true;
    AcDbObjectId tableId = db_->zrSymbolTableId(name.c_str());
    if (!tableId.isNull()) {
      // A second TABLE of a name: its records join the first.
      warn(group_[0].line, "table " + name + " en double, réunie à la première");
      reserveGroupHandle();
    } else if (className != nullptr) {
      // A table belongs to no one, whatever its 330 says.
      AcRxClass* cls = AcRxClass::findByName(className);
      if (!readObject(AcDbObjectId(), KeptKind::Object, GroupPlace::Other, &tableId,
                      [cls] { return AcDbObject::cast(cls->create()); }, /*forceOwner=*/true))
        return false;
    } else {
      if (!readObject(AcDbObjectId(), KeptKind::Object, GroupPlace::Other, &tableId, [&name] {
            auto* t = new ZrKeptSymbolTable();
            t->zrSetTableName(name.c_str());
            return t;
          }, /*forceOwner=*/true))
        return false;
    }
    while (true) {
      if (!nextGroup()) return failTruncated("TABLES");
      if (isGroup("ENDTAB")) break;
      if (isGroup("TABLE") || isGroup("ENDSEC") || isGroup("SECTION") || isGroup("EOF"))
        return fail(group_[0].line, "ENDTAB manquant à la fin de la table " + name);
      // Records belong to their table, whatever their 330 says.
      if (!readObject(tableId, KeptKind::TableRecord, GroupPlace::TableRecord, nullptr, nullptr,
                      /*forceOwner=*/!tableId.isNull(), name))
        return false;
    }
  }
  return failTruncated("TABLES");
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

resbuf* Reader::blockEntryGroups() {
  DxfFileFiler filer(db_, encoding_, tags_.isBinary());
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

bool Reader::readBlocks() {
  while (nextGroup()) {
    if (isGroup("ENDSEC")) return true;
    if (!isGroup("BLOCK"))
      return fail(group_[0].line, "BLOCK attendu, trouvé « " + groupName() + " »");
    // The BLOCK entry: its record (owner 330, else by name), base point, flags, path.
    const size_t blockLine = group_[0].line;
    uint64_t beginHandle = groupHandle();
    AcDbObjectId record = groupOwner();
    std::string name, path, comments;
    int flags = 0;
    AcGePoint3d origin;
    for (size_t i = 1; i < group_.size(); ++i) {
      const Tag& t = group_[i];
      std::string decoded;
      if (t.kind == TagKind::String) decoded = decodedText(t.text);
      switch (t.code) {
        case 2: name = decoded; break;
        case 1: path = decoded; break;
        case 4: comments = decoded; break;
        case 70: flags = static_cast<int>(t.integer); break;
        case 10: origin.x = t.real; break;
        case 20: origin.y = t.real; break;
        case 30: origin.z = t.real; break;
        default: break;
      }
    }
    name = layoutBlockName(name);
    if (!record.isValid() || AcDbBlockTableRecord::cast(record.stub()->object) == nullptr) {
      // No record names this block: one by its name, made when missing.
      record = name.empty() ? AcDbObjectId() : blockRecordFor(name);
    }
    AcDbBlockTableRecord* btr = nullptr;
    if (!record.isNull() && acdbOpenObject(btr, record, AcDb::kForWrite) == Acad::eOk) {
      if (beginHandle != 0) {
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
    while (true) {
      if (!nextGroup()) return failTruncated("BLOCKS");
      if (isGroup("ENDBLK")) break;
      if (isGroup("BLOCK") || isGroup("ENDSEC") || isGroup("SECTION") || isGroup("EOF"))
        return fail(group_[0].line, "ENDBLK manquant à la fin du bloc « " + name + " »");
      if (record.isNull()) {
        reserveGroupHandle();
        continue;
      }
      // The entities between BLOCK and ENDBLK are the block's, whatever their 330 says.
      if (!readEntity(record, /*forceOwner=*/true)) return false;
    }
    uint64_t endHandle = groupHandle();
    if (endHandle != 0) {
      db_->reserveHandle(AcDbHandle(endHandle));
      if (!record.isNull() && acdbOpenObject(btr, record, AcDb::kForWrite) == Acad::eOk) {
        btr->setBlockEndHandle(AcDbHandle(endHandle));
        btr->close();
      }
    }
    if (!record.isNull() && acdbOpenObject(btr, record, AcDb::kForWrite) == Acad::eOk) {
      btr->zrSetBlockEndGroups(blockEntryGroups());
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
    if (isMisplacedStructure("ENTITIES")) return false;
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
    if (isMisplacedStructure("OBJECTS")) return false;
    if (isStructureName(group_[0].text)) {
      reserveGroupHandle();
      warn(group_[0].line, groupName() + " hors de sa place, ignoré");
      continue;
    }
    if (!readObject(AcDbObjectId(), KeptKind::Object, GroupPlace::Object)) return false;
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

}  // namespace

Acad::ErrorStatus readDxfInput(TagInput& input, AcDbDatabase* into, std::string& message) {
  if (into == nullptr) {
    message = "pas de base de données";
    return Acad::eNoDatabase;
  }
  return readGuarded(input, into, message);
}

void setRecordBatchTags(size_t tags) { heldRecordTags = std::max<size_t>(tags, 1); }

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
