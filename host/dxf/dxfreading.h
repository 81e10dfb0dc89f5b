// The DXF reader's own declarations, shared by its files (dxfreader.cpp: the sections, tables,
// blocks and the document; dxfreadobjects.cpp: each object and entity read and added).
#pragma once

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbkept.h"
#include "db/dbpoly.h"
#include "db/dbsymtb.h"
#include "dxf/complexentity.h"
#include "dxf/dxfdocument.h"
#include "dxf/dxfduplicates.h"
#include "dxf/dxffile.h"
#include "dxf/dxffilefiler.h"
#include "dxf/dxfinput.h"
#include "dxf/dxflayouts.h"
#include "dxf/dxfnames.h"
#include "dxf/dxfrepair.h"
#include "dxf/dxfvalue.h"
#include "dxf/recordfeed.h"
#include "dxf/tagreader.h"

namespace zr::dxf::reading {

// Past this many, skipped or repaired items are counted rather than listed.
inline constexpr size_t kMaxListedWarnings = 50;
// Dangling references are listed by handle, up to this many.
inline constexpr size_t kMaxListedHandles = 10;
// The longest name of a symbol table record, in bytes of UTF-8 (acdbSNValid's limit).
inline constexpr size_t kMaxSymbolNameBytes = 255;

// Tables the database models; the others (VPORT, VIEW, UCS, DIMSTYLE ...) are kept as read.
inline const char* tableClassName(std::string_view table) {
  if (table == "BLOCK_RECORD") return "AcDbBlockTable";
  if (table == "LAYER") return "AcDbLayerTable";
  if (table == "STYLE") return "AcDbTextStyleTable";
  if (table == "LTYPE") return "AcDbLinetypeTable";
  if (table == "APPID") return "AcDbRegAppTable";
  return nullptr;
}

// Header variables the database holds in its own members.
inline bool isModelledHeaderVar(std::string_view name) {
  static const char* const kNames[] = {"$ACADVER", "$DWGCODEPAGE", "$HANDSEED", "$CLAYER",
                                       "$TEXTSTYLE", "$TEXTSIZE", "$CELTYPE", "$CECOLOR",
                                       "$LTSCALE", "$PDMODE", "$PDSIZE", "$TILEMODE",
                                       "$INSBASE", "$EXTMIN", "$EXTMAX"};
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

inline std::string handleText(uint64_t h) {
  std::string s;
  appendHandle(s, h);
  return s;
}

// "22 entité(s) et 3 définition(s)": what a drawing lacks of its file.
inline std::string leftOutText(size_t entities, size_t definitions) {
  return std::to_string(entities) + " entité(s) et " + std::to_string(definitions) + " définition(s)";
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
inline std::string layoutBlockName(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (upper == "$MODEL_SPACE" || upper == "*MODEL_SPACE") return ACDB_MODEL_SPACE;
  if (upper == "$PAPER_SPACE" || upper == "*PAPER_SPACE") return ACDB_PAPER_SPACE;
  return name;
}

// Names that give a file its structure: never an entity or object, even one kept as read (it
// would end a block or a section when the file is read again).
inline bool isStructureName(std::string_view type) {
  static const char* const kNames[] = {"SECTION", "ENDSEC", "EOF", "TABLE", "ENDTAB",
                                       "BLOCK", "ENDBLK", "SEQEND", "CLASS"};
  for (const char* n : kNames)
    if (type == n) return true;
  return false;
}

// What to make of a group whose class the database does not model.
enum class KeptKind { Entity, Object, TableRecord };

class Reader {
 public:
  Reader(std::string_view text, AcDbDatabase* db) : tags_(text), db_(db) {}
  Reader(TagInput& input, AcDbDatabase* db) : tags_(input), db_(db) {}

  Acad::ErrorStatus run(std::string& message);

 private:
  // Structure. `mayStream`: a record longer than recordBatchTags() is read only in part, the
  // rest as it is filed (streaming_).
  bool nextGroup(bool mayStream = false);
  // The record being streamed, its first tags read again into group_ for another pass.
  bool restartRecord();
  // Makes a streamed record a whole group; false with the reason set on a failed read.
  bool wholeRecord(bool rewind);
  // A tag of a code no format has (read as text, of kind Invalid).
  static bool isUnknownCode(const Tag& t) { return t.kind == TagKind::Invalid; }
  // Leaves out of the group read the tags of codes no format has, each said with the group's
  // type and handle: such a code costs its group, not the object nor the file.
  void dropUnknownCodes();
  bool isGroup(std::string_view type) const { return group_[0].text == type; }
  bool fail(size_t place, const std::string& what);
  bool failTruncated(const char* section);
  void warn(size_t place, const std::string& what);
  std::string groupName() const { return std::string(group_[0].text.substr(0, 40)); }
  // A name of the structure spelt in another case or with spaces around it is read as `meant`,
  // and said so.
  void readAsMeant(Tag& tag, const char* meant);
  std::string decodedText(std::string_view raw);
  // A tag's value as a message shows it (a text decoded and cut to 40 characters).
  std::string shownValue(const Tag& tag);
  // Says the bytes of texts kept as escapes since it was last called, at `place` (the group read
  // last, or the header's values at 0), and the null bytes read as "^@" with that group's type
  // and handle.
  void noteUndecoded(size_t place);

  // The standard section a section of an unknown name holds, told by its content (variables,
  // a TABLE, a BLOCK, an entity, a dictionary ...) when no section of that name came before;
  // null when it is none of them. Its first group is read again after.
  const char* sectionByContent();
  bool readHeader();
  // Adds tags to header_, with texts of their own (they are used once the file is read).
  void keepHeader(std::vector<Tag>::const_iterator from, std::vector<Tag>::const_iterator to);
  // A section the database does not model (CLASSES, THUMBNAILIMAGE, ACDSDATA ...), kept
  // whole as the internal header variable `var`. A section of a name no reader knows
  // (`unknown`) is counted as left out of the drawing.
  bool keepSection(const std::string& name, const std::string& var, bool unknown = false);
  // A SECTION or EOF inside a section means its ENDSEC is missing: said, and the section ends
  // there (the group is read again).
  bool isMisplacedStructure(const char* section);
  bool readTables();
  // The table whose head is the current group, added to the database (a kept table when the
  // database does not model tables of that name); false on a fatal failure.
  bool addTable(const std::string& name, AcDbObjectId& tableId);
  // The current group, a record of type `kind`, read into the table of that type (made when
  // the file has none); false on a fatal failure.
  bool readRecordInItsTable(const std::string& kind);
  // The type of layer, linetype or text style record that the current group's codes show;
  // null when they show none of them, or more than one.
  const char* recordKindByContent() const;
  bool readBlocks();
  // The flags (70) of the current BLOCK entry, the tag at `at` of the group: a value that is no
  // integer of its range is read as 0 and its tag dropped from the group; bits no block has are
  // dropped. Either is said, naming the block `name` and its `handle` (0: none).
  int blockFlagsRead(size_t at, const std::string& name, uint64_t handle);
  // The groups of the current BLOCK or ENDBLK entry that its record does not hold in fields
  // (layer, linetype scale, extended data ...), as items; null when there are none.
  resbuf* blockEntryGroups();
  // The name a second definition of the block `name` is kept under: one no block has.
  std::string asideBlockName(const std::string& name) const;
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
  // The group read is left out of the drawing: its handle stays taken, and it counts in what
  // the drawing lacks of its file (an entity, else a definition).
  void leaveOut(KeptKind kept);
  // Reads the current group into obj; false with the reason. `keepUndecodable`: binary data that
  // is not hexadecimal is read as the bytes of its text, and numbers no double holds are left
  // out (`why` then says so, with true). damagedNumber_ tells whether the group held such a number.
  bool fill(AcDbObject* obj, std::string& why, bool keepUndecodable = false);
  // An entity group of a BLOCKS or ENTITIES section, SEQEND included.
  bool readEntity(AcDbObjectId defaultOwner, bool forceOwner);
  void readSeqend();
  // The current SEQEND's groups beyond those every SEQEND has (its layer when it is not
  // `parentLayer`, linetype, colour, extended data ...), as items; null when none.
  resbuf* seqendGroups(const char* parentLayer);
  // Leaves out the mesh being read (lastComplex_), one of whose vertices was lost at `line`:
  // erased with what it has, its further vertices skipped.
  void dropMesh(size_t line);
  // The entries of the current DICTIONARY group that a later one of the same key hides get
  // keys of their own, said (texts made in madeTexts_).
  void keepDuplicateKeys();
  // Says what the filer repaired in the current group as it read it: subclass markers read as
  // the ones their class asks (markersReadAs_), points read with their x alone and completed
  // (completedPoints_).
  void noteFilerRepairs();
  // Says where the counts the current SPLINE group announces differ from the data it gives.
  void checkSplineCounts(AcDbObjectId spline);
  // Says the repairs the group reads with: attributes or a SEQEND after a block reference that
  // announced none (66), a second text (1) in an entity that holds one.
  void noteInsertWithout66();
  // Names the blocks that insert themselves, through others or directly.
  void noteBlockCycles();
  // Whether a BLOCK entry of that name comes later in the BLOCKS section being read.
  bool isBlockDefinedLater(const std::string& name);
  void noteSecondText();
  // What makes `name` no layer name: "vide", "« NAME » trop long (300 octets pour 255 au
  // plus)", "« A:B » impossible (caractère « : » interdit)".
  static std::string layerNameFault(const std::string& name);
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

  // The root dictionary given no owner, loops of owners broken; each repair listed.
  void repairOwners();
  // " (handle 2A, 2B)" for the ids that have a handle of the file; empty when none has.
  std::string shownHandles(const std::vector<AcDbObjectId>& ids) const;
  void applyHeader();
  void applyHandseed();
  // Layouts whose link to their block is broken are linked again (see dxflayouts.cpp).
  void repairLayouts();
  // Objects whose owner the file lacks get the dictionary that lists them as their owner.
  void repairUnownedEntries();
  // The context of the repairs, made once (reading a group allocates nothing for it).
  RepairContext& repairContext(std::string_view table);

  TagReader tags_;
  AcDbDatabase* db_;
  std::vector<Tag> group_;
  TagReader::Mark groupStart_;  // where group_ begins in the file
  bool streaming_ = false;      // group_ holds the first tags of a record only
  bool groupCutShort_ = false;  // the file ends with group_, which may lack its last tags
  int passes_ = 0;              // the times a streamed record was filed
  RecordFeed feed_{tags_};
  std::vector<Tag> header_;
  std::deque<std::string> headerTexts_;  // header_'s texts: the file's bytes are given back
  std::string version_;
  bool utf8_ = true;  // the file's texts are UTF-8 (AC1021 and later, or no header)
  std::string codePage_;  // the header's $DWGCODEPAGE
  std::string textPage_;  // the code page texts were read in; empty for UTF-8
  TextDecoder decoder_;
  size_t undecodedSaid_ = 0;  // decoder_'s bytes kept as escapes that were said
  size_t notUtf8Said_ = 0;    // decoder_'s bytes of a UTF-8 file read in another code page that were said
  size_t nulSaid_ = 0;        // decoder_'s null bytes read as "^@" that were said
  std::unique_ptr<DxfFileFiler> filer_;
  std::string error_;
  std::vector<std::string> warnings_;
  size_t unlistedWarnings_ = 0;
  AcDbObjectId lastComplex_;  // the last entity that may be followed by a SEQEND
  bool inBlocks_ = false;  // the BLOCKS section is being read
  std::optional<std::unordered_set<std::string>> blocksAhead_;  // its blocks' names (upper case), once looked at
  bool readAgain_ = false;  // nextGroup() gives the current group again (a section, table or block closed short)
  std::string cutShort_;    // the file ended inside a section: what is said of it
  bool insertWithout66_ = false;  // lastComplex_ is a block reference that announced no attributes
  std::unordered_map<uint64_t, size_t> forwardRefs_;  // handle -> place of its first reference
  bool sawBlockRecords_ = false;  // the file has a BLOCK_RECORD table
  std::unordered_set<const AcDbStub*> definedBlocks_;  // the block records a BLOCK entry defined
  std::vector<std::pair<uint64_t, AcDbObjectId>> renumbered_;  // objects read with a handle taken, and it
  std::vector<AcDbObjectId> layouts_;  // the layout objects read
  std::vector<AcDbObjectId> layoutsWithoutHandle_;  // those of them read without a handle
  std::vector<AcDbObjectId> sectionObjects_;  // the objects of the OBJECTS section, in file order
  AcDbObjectId lastOwner_;             // the owner of the last entity of the ENTITIES section
  bool lastOwnerIsLayout_ = false;
  bool damagedNumber_ = false;  // the group fill() read last held a number no double holds
  // The codes of the points fill() read last with their x alone (record data, extended data),
  // given a y of 0; notePointsCompleted() says them.
  std::vector<int> completedPoints_;
  std::vector<std::pair<std::string, std::string>> markersReadAs_;  // misspelt marker, the one meant
  bool groupRepaired_ = false;  // readEntity repaired the group already (readObject does not again)
  // What the drawing lacks of the file: entities and definitions (blocks, table records,
  // objects) of sections, tables and blocks no reader can place, kept aside or skipped.
  size_t leftOutEntities_ = 0;
  size_t leftOutDefinitions_ = 0;
  std::vector<std::string> sectionsRead_;  // the standard sections read so far
  std::vector<std::string> tablesRead_;    // the tables of the file read so far, by name
  // Table records made for entities read before their table: the file's record of that name
  // is read into them.
  std::vector<AcDbObjectId> madeForEntities_;
  RepairContext repair_;
  std::deque<std::string> madeTexts_;  // texts of tags made for the group being read
};

}  // namespace zr::dxf::reading
