// DXF reader: sections, tables, blocks, entities and objects of a file into a database.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbpoly.h"
#include "db/dbsymtb.h"
#include "dxf/complexentity.h"
#include "dxf/dxfdocument.h"
#include "dxf/dxffile.h"
#include "dxf/dxffilefiler.h"
#include "dxf/dxfvalue.h"
#include "dxf/tagreader.h"

namespace zr::dxf {
namespace {

// Past this many, skipped items are counted rather than listed.
constexpr size_t kMaxListedWarnings = 50;

// Tables the database holds; the others (VPORT, VIEW, UCS, DIMSTYLE) are display settings it
// does not keep: their records are passed over and the table's handle is kept.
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

class Reader {
 public:
  Reader(std::string_view text, AcDbDatabase* db) : tags_(text), db_(db) {}

  Acad::ErrorStatus run(std::string& message);

 private:
  // Structure.
  bool nextGroup();
  bool isGroup(const char* type) const { return group_[0].text == type; }
  bool fail(size_t line, const std::string& what);
  bool failTruncated(const char* section);
  void warn(size_t line, const std::string& what);
  std::string groupName() const { return std::string(group_[0].text.substr(0, 40)); }

  bool readHeader();
  bool skipSection(const char* name);
  // A SECTION or EOF inside a section means its ENDSEC is missing.
  bool isMisplacedStructure(const char* section);
  bool readTables();
  bool readBlocks();
  bool readEntitySection();
  bool readObjectSection();

  // Objects. readObject creates, fills and adds the object of the current group; false only
  // on a fatal failure (a skipped object is a warning). `defaultOwner` serves when the group
  // names no owner. `added` receives the new id (null when skipped).
  // `cls` is the class to make; null: the class of the group's type name.
  // `forceOwner`: `defaultOwner` wins over the group's own 330.
  bool readObject(AcDbObjectId defaultOwner, AcDbObjectId* added = nullptr, AcRxClass* cls = nullptr,
                  bool forceOwner = false);
  // An entity group of a BLOCKS or ENTITIES section, SEQEND included.
  bool readEntity(AcDbObjectId defaultOwner);
  void readSeqend();
  // The class of the vertex group, from its polyline and its flags.
  AcRxClass* vertexClass(AcDbObjectId defaultOwner);
  AcRxClass* polylineClass() const;
  void reserveGroupHandle();
  uint64_t groupHandle() const;
  AcDbObjectId groupOwner();
  AcDbObjectId idOf(uint64_t handle);

  void applyHeader();

  TagReader tags_;
  AcDbDatabase* db_;
  std::vector<Tag> group_;
  std::vector<Tag> header_;
  TextEncoding encoding_ = TextEncoding::Utf8;
  std::unique_ptr<DxfFileFiler> filer_;
  std::string error_;
  std::vector<std::string> warnings_;
  size_t unlistedWarnings_ = 0;
  AcDbObjectId lastComplex_;  // the last entity that may be followed by a SEQEND
  std::unordered_map<uint64_t, size_t> forwardRefs_;  // handle -> line of its first reference
};

bool Reader::fail(size_t line, const std::string& what) {
  if (error_.empty()) error_ = line > 0 ? lineMessage(line, what) : what;
  return false;
}

bool Reader::failTruncated(const char* section) {
  if (tags_.failed()) return fail(0, tags_.error());
  return fail(tags_.line(), std::string("fin de fichier inattendue dans la section ") + section);
}

void Reader::warn(size_t line, const std::string& what) {
  if (warnings_.size() >= kMaxListedWarnings) {
    ++unlistedWarnings_;
    return;
  }
  warnings_.push_back(line > 0 ? lineMessage(line, what) : what);
}

bool Reader::nextGroup() { return tags_.readGroup(group_); }

uint64_t Reader::groupHandle() const {
  for (size_t i = 1; i < group_.size(); ++i)
    if (group_[i].code == 5 || group_[i].code == 105) return group_[i].handle;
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
    if (group_[i].code == 330) return idOf(group_[i].handle);
  return AcDbObjectId();
}

void Reader::reserveGroupHandle() {
  uint64_t h = groupHandle();
  if (h != 0) db_->reserveHandle(AcDbHandle(h));
}

Acad::ErrorStatus Reader::run(std::string& message) {
  if (db_->objectCount() != 0) {
    message = "la base de données du dessin n'est pas vide";
    return Acad::eInvalidInput;
  }
  bool ok = true;
  bool sawEof = false;
  while (ok && nextGroup()) {
    if (isGroup("EOF")) {
      sawEof = true;
      break;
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
    else
      ok = skipSection(name.c_str());
  }
  if (ok && tags_.failed()) ok = fail(0, tags_.error());
  if (ok && !sawEof) ok = fail(tags_.line(), "fin de fichier inattendue : EOF manquant");
  if (!ok) {
    message = error_;
    return Acad::eBadDwgFile;
  }
  std::string endMessage;
  Acad::ErrorStatus es = db_->endRead(endMessage);
  if (es != Acad::eOk) {
    message = endMessage.empty() ? "dessin incomplet" : endMessage;
    return Acad::eBadDwgFile;
  }
  // References whose object never came, in the order of the file.
  std::vector<std::pair<size_t, uint64_t>> dangling;
  for (const auto& [handle, line] : forwardRefs_) {
    AcDbObjectId id;
    if (db_->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk || !id.isValid())
      dangling.emplace_back(line, handle);
  }
  std::sort(dangling.begin(), dangling.end());
  for (const auto& [line, handle] : dangling)
    warn(line, "référence au handle " + handleText(handle) + " : objet absent");
  if (dangling.empty() && !endMessage.empty()) warn(0, endMessage);
  applyHeader();
  message.clear();
  for (const std::string& w : warnings_) {
    if (!message.empty()) message += '\n';
    message += w;
  }
  if (unlistedWarnings_ > 0)
    message += "\n... et " + std::to_string(unlistedWarnings_) + " autres éléments ignorés";
  return Acad::eOk;
}

bool Reader::isMisplacedStructure(const char* section) {
  if (!isGroup("SECTION") && !isGroup("EOF")) return false;
  fail(group_[0].line, std::string("ENDSEC manquant à la fin de la section ") + section);
  return true;
}

bool Reader::skipSection(const char* name) {
  while (nextGroup()) {
    if (isGroup("ENDSEC")) return true;
    if (isMisplacedStructure(name)) return false;
  }
  return failTruncated(name);
}

bool Reader::readHeader() {
  // The whole HEADER section is one group: SECTION, 2 HEADER, then (9 $NAME, values)...
  header_.assign(group_.begin() + 2, group_.end());
  for (size_t i = 0; i + 1 < header_.size(); ++i) {
    if (header_[i].code != 9) continue;
    if (header_[i].text == "$ACADVER") {
      // AC1021 (2007) and later files are UTF-8; older ones use the ANSI code page.
      std::string_view v = header_[i + 1].text;
      encoding_ = (v.size() == 6 && v.substr(0, 2) == "AC" && v >= "AC1021") ? TextEncoding::Utf8
                                                                               : TextEncoding::Ansi;
    }
  }
  if (!nextGroup()) return failTruncated("HEADER");
  if (!isGroup("ENDSEC"))
    return fail(group_[0].line, "ENDSEC attendu à la fin de la section HEADER, trouvé « " + groupName() + " »");
  return true;
}

void Reader::applyHeader() {
  // Values read into their chains through a filer over each variable's tags.
  DxfFileFiler filer(db_, encoding_);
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
      *tail = copy;
      tail = &copy->rbnext;
    }
    if (!ok || chain.chain == nullptr) {
      warn(line, "variable d'en-tête " + name + " illisible, ignorée");
      filer = DxfFileFiler(db_, encoding_);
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
      AcGePoint3d p(v->resval.rpoint[0], v->resval.rpoint[1], v->resval.rpoint[2]);
      if (name == "$INSBASE") db_->setInsbase(p);
      if (name == "$EXTMIN") db_->setExtmin(p);
      if (name == "$EXTMAX") db_->setExtmax(p);
    } else if (name == "$HANDSEED" && kind == RbValueKind::String) {
      // The seed of the file may lie past the last handle used (objects deleted before the
      // save); keeping it means no handle is ever given out twice. A seed below a handle in
      // use is refused by the database, which keeps its own.
      AcDbHandle seed(v->resval.rstring);
      if (seed > db_->handseed()) db_->setHandseed(seed);
    } else if (!isModelledHeaderVar(name) && !name.empty() && name[0] == '$') {
      db_->setHeaderVar(name, chain.chain);
    }
  }
}

bool Reader::readObject(AcDbObjectId defaultOwner, AcDbObjectId* added, AcRxClass* cls, bool forceOwner) {
  if (added != nullptr) added->setNull();
  const std::string type = groupName();
  const size_t line = group_[0].line;
  if (cls == nullptr) cls = AcRxClass::findByDxfName(type.c_str());
  AcRxObject* made = cls != nullptr ? cls->create() : nullptr;
  AcDbObject* obj = AcDbObject::cast(made);
  if (obj == nullptr) {
    delete made;
    reserveGroupHandle();
    warn(line, "objet « " + type + " » inconnu, ignoré");
    return true;
  }
  std::unique_ptr<AcDbObject> owned(obj);
  if (!filer_) {
    filer_ = std::make_unique<DxfFileFiler>(db_, encoding_);
    filer_->setForwardReferences(&forwardRefs_);
  }
  filer_->setGroup(group_);
  Acad::ErrorStatus es = obj->dxfIn(filer_.get());
  if (es == Acad::eOk && filer_->filerStatus() != Acad::eOk) es = filer_->filerStatus();
  if (es != Acad::eOk) {
    std::string why = filer_->errorMessage();
    if (why.empty()) why = lineMessage(line, std::string("lecture impossible (") + acadErrorStatusText(es) + ")");
    warn(0, why + " : objet « " + type + " » ignoré");
    filer_.reset();  // a filer keeps its first error
    reserveGroupHandle();
    return true;
  }
  AcDbHandle handle = obj->readHandle();
  if (handle.isNull()) {
    warn(line, "objet « " + type + " » sans handle, ignoré");
    return true;
  }
  AcDbObjectId owner = obj->ownerId();
  if (owner.isNull() || forceOwner) owner = defaultOwner;
  AcDbObjectId id;
  es = db_->addReadObject(obj, handle, owner, id);
  if (es == Acad::eDuplicateKey) {
    warn(line, "handle " + handleText(handle.value()) + " en double, objet « " + type + " » ignoré");
    return true;
  }
  if (es != Acad::eOk) {
    warn(line, std::string("objet « ") + type + " » refusé (" + acadErrorStatusText(es) + ")");
    return true;
  }
  owned.release();  // the database owns it now
  if (added != nullptr) *added = id;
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

bool Reader::readEntity(AcDbObjectId defaultOwner) {
  if (isGroup("SEQEND")) {
    readSeqend();
    lastComplex_.setNull();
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
  AcDbObjectId id;
  AcRxClass* cls = isGroup("VERTEX") ? vertexClass(owner) : isGroup("POLYLINE") ? polylineClass() : nullptr;
  if (!readObject(owner, &id, cls, /*forceOwner=*/isSub)) return false;
  if (!isSub) lastComplex_ = (isGroup("POLYLINE") || isGroup("INSERT")) ? id : AcDbObjectId();
  return true;
}

bool Reader::readTables() {
  while (nextGroup()) {
    if (isGroup("ENDSEC")) return true;
    if (!isGroup("TABLE"))
      return fail(group_[0].line, "TABLE attendu, trouvé « " + groupName() + " »");
    std::string name;
    for (size_t i = 1; i < group_.size(); ++i)
      if (group_[i].code == 2) {
        name = std::string(group_[i].text);
        break;
      }
    const char* className = tableClassName(name);
    if (className != nullptr) {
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
      if (!readObject(AcDbObjectId(), nullptr, AcRxClass::findByName(className))) return false;
    } else {
      // Kept so that the table is written again under the same handle.
      uint64_t h = groupHandle();
      if (h != 0) {
        db_->reserveHandle(AcDbHandle(h));
        std::string text = handleText(h);
        ChainGuard value{acutNewRb(5)};
        if (value.chain != nullptr && acutSetRbString(value.chain, text.c_str()))
          db_->setHeaderVar("*" + name, value.chain);
      }
    }
    AcDbObjectId tableOwner;
    while (true) {
      if (!nextGroup()) return failTruncated("TABLES");
      if (isGroup("ENDTAB")) break;
      if (isGroup("TABLE") || isGroup("ENDSEC") || isGroup("SECTION") || isGroup("EOF"))
        return fail(group_[0].line, "ENDTAB manquant à la fin de la table " + name);
      if (className == nullptr) {
        reserveGroupHandle();
        continue;
      }
      if (!readObject(AcDbObjectId())) return false;
    }
  }
  return failTruncated("TABLES");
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
      if (t.kind == TagKind::String) {
        std::string raw;
        appendCaretDecoded(raw, t.text);
        if (encoding_ == TextEncoding::Ansi || !isValidUtf8(raw))
          appendAnsiDecoded(decoded, raw);
        else
          appendUnicodeEscapesDecoded(decoded, raw);
      }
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
    if (record.isNull() && !name.empty()) record = db_->blockId(name.c_str());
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
      btr->close();
    } else {
      warn(blockLine, "bloc « " + name + " » sans enregistrement dans la table BLOCK_RECORD, ignoré");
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
      if (!readEntity(record)) return false;
    }
    uint64_t endHandle = groupHandle();
    if (endHandle != 0) {
      db_->reserveHandle(AcDbHandle(endHandle));
      if (!record.isNull() && acdbOpenObject(btr, record, AcDb::kForWrite) == Acad::eOk) {
        btr->setBlockEndHandle(AcDbHandle(endHandle));
        btr->close();
      }
    }
  }
  return failTruncated("BLOCKS");
}

bool Reader::readEntitySection() {
  lastComplex_.setNull();
  AcDbObjectId model = db_->blockId(ACDB_MODEL_SPACE);
  AcDbObjectId paper = db_->blockId(ACDB_PAPER_SPACE);
  while (nextGroup()) {
    if (isGroup("ENDSEC")) return true;
    if (isMisplacedStructure("ENTITIES")) return false;
    bool inPaper = false;
    for (size_t i = 1; i < group_.size(); ++i)
      if (group_[i].code == 67) inPaper = group_[i].integer != 0;
    if (!readEntity(inPaper ? paper : model)) return false;
  }
  return failTruncated("ENTITIES");
}

bool Reader::readObjectSection() {
  while (nextGroup()) {
    if (isGroup("ENDSEC")) return true;
    if (isMisplacedStructure("OBJECTS")) return false;
    if (!readObject(AcDbObjectId())) return false;
  }
  return failTruncated("OBJECTS");
}

Acad::ErrorStatus readGuarded(std::string_view text, AcDbDatabase* into, std::string& message) {
  try {
    // Reading is not a change the user can undo.
    const bool recording = into->undoRecording();
    into->setUndoRecording(false);
    Reader reader(text, into);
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

Acad::ErrorStatus readDxfText(std::string_view text, AcDbDatabase* into, std::string& message) {
  if (into == nullptr) {
    message = "pas de base de données";
    return Acad::eNoDatabase;
  }
  return readGuarded(text, into, message);
}

Acad::ErrorStatus readDxfInto(const std::string& path, AcDbDatabase* into, std::string& message) {
  std::string file = dxfPathFor(path);
  std::string text;
  if (!readWholeFile(file, text, message)) {
    return (access(file.c_str(), F_OK) != 0) ? Acad::eFileNotFound : Acad::eFileAccessErr;
  }
  Acad::ErrorStatus es = readDxfText(text, into, message);
  if (es != Acad::eOk) message = file + " : " + message;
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
