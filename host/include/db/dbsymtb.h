// Symbol tables and their records: blocks (with their entity lists and iterators), layers,
// text styles, linetypes and registered applications.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "db/dbfinite.h"
#include "db/dbmain.h"

class AcDbSymbolTableIterator;
class AcDbBlockTableRecordIterator;

class AcDbSymbolTableRecord : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);

  // The name stays owned by the record.
  Acad::ErrorStatus getName(const char*& name) const { name = name_.c_str(); return Acad::eOk; }
  // A malloc'ed copy the caller frees.
  Acad::ErrorStatus getName(char*& name) const;
  const char* name() const { return name_.c_str(); }
  // Refused (eInvalidSymbolTableName) for an empty name or one holding <>/\":;?*|,=`.
  // A record already in a table cannot take the name of another record (eDuplicateKey).
  Acad::ErrorStatus setName(const char* name);
  // Internal: the name a file gives, unchecked, for a record not yet in a table.
  void zrSetReadName(const char* name) { name_ = name != nullptr ? name : ""; }
  // DXF group 70 (standard flags) as read and written.
  int flags() const { return flags_; }
  void setFlags(int f) { flags_ = f; }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 protected:
  // The record's own subclass marker ("AcDbLayerTableRecord").
  virtual const char* recordSubclass() const = 0;
  // Reads the record's own subclass marker, if it comes next.
  virtual void readRecordSubclass(AcDbDxfFiler* filer) { filer->atSubclassData(recordSubclass()); }

 private:
  std::string name_;
  int flags_ = 0;
};

class AcDbSymbolTable : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTable);

  // Look-ups by name are case-insensitive; erased records are found only with getErased.
  Acad::ErrorStatus getAt(const char* name, AcDbObjectId& id, bool getErased = false) const;
  Acad::ErrorStatus getAt(const char* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErased = false) const;
  bool has(const char* name) const;
  bool has(AcDbObjectId id) const;
  // Adds a new record (the table must be open for write and in a database): eDuplicateKey when
  // a record of that name exists, eInvalidInput for a record of the wrong kind or without a
  // name. The record is left open for write. A block record named "*U" is a new anonymous block
  // and is named "*U1", "*U2" ... (the first name free).
  Acad::ErrorStatus add(AcDbSymbolTableRecord* rec);
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* rec);
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;
  // Record ids in the order they were added.
  const std::vector<AcDbObjectId>& recordIds() const { return records_; }
  // "BLOCK_RECORD", "LAYER", "STYLE", "LTYPE", "APPID": group 2 of the TABLE.
  virtual const char* tableName() const = 0;
  // The record class this table holds.
  virtual AcRxClass* recordClass() const = 0;
  // Whether records may share a name (the first of a name is the one found by name).
  virtual bool allowsDuplicateNames() const { return false; }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus adoptReadChild(AcDbObjectId child) override;
  const char* dxfTypeName() const override { return "TABLE"; }

  // Internal: re-keys a record renamed by setName.
  void zrRename(AcDbObjectId id, const std::string& oldName, const std::string& newName);

 private:
  std::vector<AcDbObjectId> records_;
  std::map<std::string, AcDbObjectId> byName_;  // upper-case name
};

namespace zr::db {
// A position in a snapshot of object ids, stepping either way and passing over erased objects
// on request: what the table and block iterators walk.
class IdCursor {
 public:
  IdCursor(std::vector<AcDbObjectId> ids, bool atBeginning, bool skipDeleted);
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const { return pos_ < 0 || pos_ >= int(ids_.size()); }
  void step(bool forward = true, bool skipDeleted = true);
  // Positions on the object: eKeyNotFound (position unchanged) when it is not in the snapshot.
  Acad::ErrorStatus seek(AcDbObjectId id);

 protected:
  Acad::ErrorStatus currentId(AcDbObjectId& id) const;

 private:
  void skip(bool forward, bool skipDeleted);
  std::vector<AcDbObjectId> ids_;
  int pos_ = 0;
};
}  // namespace zr::db

class AcDbSymbolTableIterator : public zr::db::IdCursor {
 public:
  using IdCursor::IdCursor;
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const { return currentId(id); }
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode, bool openErased = false) const;
  template <class T>
  Acad::ErrorStatus getRecord(T*& rec, AcDb::OpenMode mode, bool openErased = false) const {
    AcDbObjectId id;
    if (Acad::ErrorStatus es = getRecordId(id); es != Acad::eOk) return es;
    return acdbOpenObject(rec, id, mode, openErased);
  }
};

// ---- Blocks --------------------------------------------------------------------------------

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
  ~AcDbBlockTableRecord() override;

  // Adds a new entity to the block (the record must be in a database): the entity gets a handle,
  // this block as owner, the database's current layer/linetype/style where it has none, and is
  // left open for write (close it). eAlreadyInDb for an entity already in a database.
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* ent);
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* ent);
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;
  // Entity ids in order, erased ones included.
  const std::vector<AcDbObjectId>& entityIds() const { return entities_; }
  // The block references of this block in its database (erased ones left out), in block table
  // then drawing order: those whose block is this one (`directOnly`), or also those of every
  // block holding such a reference, at any depth. eNoDatabase for a record not in a database.
  Acad::ErrorStatus getBlockReferenceIds(AcDbObjectIdArray& ids, bool directOnly = true,
                                         bool forceValidity = false) const;

  const char* comments() const { return comments_.c_str(); }
  Acad::ErrorStatus setComments(const char* text);
  AcGePoint3d origin() const { return origin_; }
  Acad::ErrorStatus setOrigin(const AcGePoint3d& p);
  bool hasAttributeDefinitions() const;
  bool isAnonymous() const;
  // Model and paper space.
  bool isLayout() const;
  const char* pathName() const { return pathName_.c_str(); }
  Acad::ErrorStatus setPathName(const char* path);
  // Handles of the block's BLOCK and ENDBLK entries in a file, kept across a reading and a saving.
  AcDbHandle blockBeginHandle() const { return beginHandle_; }
  AcDbHandle blockEndHandle() const { return endHandle_; }
  void setBlockBeginHandle(AcDbHandle h) { beginHandle_ = h; }
  void setBlockEndHandle(AcDbHandle h) { endHandle_ = h; }
  // The flags of the BLOCK entry (group 70: 1 anonymous, 2 has attributes ...), as read; the
  // attribute bit follows the block's attribute definitions once they differ from those it
  // was read with (zrNoteReadAttributes).
  int blockFlags() const;
  void setBlockFlags(int flags) { blockFlags_ = flags; }
  // Internal: the block read from a file is whole; its flags stand as read while it keeps
  // attribute definitions or none, as then.
  void zrNoteReadAttributes() { readAttributes_ = hasAttributeDefinitions() ? 1 : 0; }
  // The groups of the BLOCK and ENDBLK entries beyond their structure and the record's fields:
  // the entry's own layer, linetype, colour, linetype scale ... and its extended data, kept
  // across a reading and a saving like every other entity's (null: none). The record owns them;
  // a set replaces and frees the former chain.
  const resbuf* zrBlockBeginGroups() const { return beginGroups_; }
  const resbuf* zrBlockEndGroups() const { return endGroups_; }
  void zrSetBlockBeginGroups(resbuf* chain);
  void zrSetBlockEndGroups(resbuf* chain);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus adoptReadChild(AcDbObjectId child) override;
  const char* dxfTypeName() const override { return "BLOCK_RECORD"; }

  // Internal: removes an entity from the list (an object handed over keeps its place).
  void zrRemoveEntity(AcDbObjectId id);

 protected:
  const char* recordSubclass() const override { return "AcDbBlockTableRecord"; }

 private:
  std::vector<AcDbObjectId> entities_;
  std::string comments_;
  std::string pathName_;
  AcGePoint3d origin_;
  AcDbHandle beginHandle_, endHandle_;
  int blockFlags_ = 0;
  int readAttributes_ = -1;  // whether it had attribute definitions when read; -1 not read
  resbuf* beginGroups_ = nullptr;
  resbuf* endGroups_ = nullptr;
};

// Walks a block's entities. start/step skip erased entities unless told otherwise.
class AcDbBlockTableRecordIterator : public zr::db::IdCursor {
 public:
  using IdCursor::IdCursor;
  Acad::ErrorStatus getEntityId(AcDbObjectId& id) const { return currentId(id); }
  Acad::ErrorStatus getEntity(AcDbEntity*& ent, AcDb::OpenMode mode, bool openErased = false) const;
  // Positions on the entity: eKeyNotFound (position unchanged) when it is not in the block.
  using IdCursor::seek;
  Acad::ErrorStatus seek(const AcDbEntity* ent);
};

class AcDbBlockTable : public AcDbSymbolTable {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTable);
  const char* tableName() const override { return "BLOCK_RECORD"; }
  AcRxClass* recordClass() const override;
  Acad::ErrorStatus getAt(const char* name, AcDbObjectId& id, bool getErased = false) const {
    return AcDbSymbolTable::getAt(name, id, getErased);
  }
  Acad::ErrorStatus getAt(const char* name, AcDbBlockTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErased = false) const;
};

// ---- Layers --------------------------------------------------------------------------------

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
  AcCmColor color() const { return color_; }
  void setColor(const AcCmColor& c) { color_ = c; }
  bool isOff() const { return off_; }
  void setIsOff(bool off) { off_ = off; }
  bool isFrozen() const { return (flags() & 1) != 0; }
  Acad::ErrorStatus setIsFrozen(bool frozen);
  bool isLocked() const { return (flags() & 4) != 0; }
  void setIsLocked(bool locked);
  bool isPlottable() const { return plottable_; }
  Acad::ErrorStatus setIsPlottable(bool p) { plottable_ = p; return Acad::eOk; }
  AcDbObjectId linetypeObjectId() const { return linetype_; }
  void setLinetypeObjectId(AcDbObjectId id) { linetype_ = id; }
  AcDb::LineWeight lineWeight() const { return lineWeight_; }
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight w) {
    if (!AcDb::isValidLineWeight(w)) return Acad::eInvalidInput;
    lineWeight_ = w;
    return Acad::eOk;
  }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "LAYER"; }

 protected:
  const char* recordSubclass() const override { return "AcDbLayerTableRecord"; }

 private:
  AcCmColor color_ = [] { AcCmColor c; c.setColorIndex(7); return c; }();
  bool off_ = false;
  bool plottable_ = true;
  AcDbObjectId linetype_;  // null: "Continuous"
  AcDb::LineWeight lineWeight_ = AcDb::kLnWtByLwDefault;
};

class AcDbLayerTable : public AcDbSymbolTable {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTable);
  const char* tableName() const override { return "LAYER"; }
  AcRxClass* recordClass() const override;
  Acad::ErrorStatus getAt(const char* name, AcDbObjectId& id, bool getErased = false) const {
    return AcDbSymbolTable::getAt(name, id, getErased);
  }
  Acad::ErrorStatus getAt(const char* name, AcDbLayerTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErased = false) const;
};

// ---- Text styles ---------------------------------------------------------------------------

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);
  double textSize() const { return textSize_; }  // 0: height asked at each text
  Acad::ErrorStatus setTextSize(double size);
  double xScale() const { return xScale_; }
  Acad::ErrorStatus setXScale(double scale);
  double obliquingAngle() const { return oblique_; }
  Acad::ErrorStatus setObliquingAngle(double a) { if (!zr::db::isFinite(a)) return Acad::eInvalidInput; oblique_ = a; return Acad::eOk; }
  double priorSize() const { return priorSize_; }
  Acad::ErrorStatus setPriorSize(double s) { if (!zr::db::isFinite(s)) return Acad::eInvalidInput; priorSize_ = s; return Acad::eOk; }
  const char* fileName() const { return fileName_.c_str(); }
  Acad::ErrorStatus setFileName(const char* name);
  const char* bigFontFileName() const { return bigFont_.c_str(); }
  Acad::ErrorStatus setBigFontFileName(const char* name);
  // Group 71: 2 backwards, 4 upside down.
  int textGenerationFlags() const { return genFlags_; }
  void setTextGenerationFlags(int f) { genFlags_ = f; }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "STYLE"; }

 protected:
  const char* recordSubclass() const override { return "AcDbTextStyleTableRecord"; }

 private:
  double textSize_ = 0.0, xScale_ = 1.0, oblique_ = 0.0, priorSize_ = 2.5;
  std::string fileName_ = "txt", bigFont_;
  int genFlags_ = 0;
};

class AcDbTextStyleTable : public AcDbSymbolTable {
 public:
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTable);
  const char* tableName() const override { return "STYLE"; }
  AcRxClass* recordClass() const override;
};

// ---- Linetypes -----------------------------------------------------------------------------

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);
  const char* comments() const { return comments_.c_str(); }
  Acad::ErrorStatus setComments(const char* text);
  double patternLength() const { return patternLength_; }
  void setPatternLength(double l) { if (!zr::db::isFinite(l)) return; patternLength_ = l; }
  int numDashes() const { return int(dashes_.size()); }
  // A count beyond 32767 (a 16-bit group of the file) leaves the dashes as they are.
  void setNumDashes(int n) {
    if (n > 32767) return;
    dashes_.resize(size_t(n < 0 ? 0 : n));
    shapeFlags_.resize(dashes_.size());
  }
  double dashLengthAt(int i) const { return i >= 0 && i < numDashes() ? dashes_[size_t(i)] : 0.0; }
  void setDashLengthAt(int i, double l) { if (zr::db::isFinite(l) && i >= 0 && i < numDashes()) dashes_[size_t(i)] = l; }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  const char* dxfTypeName() const override { return "LTYPE"; }

 protected:
  const char* recordSubclass() const override { return "AcDbLinetypeTableRecord"; }

 private:
  std::string comments_;
  double patternLength_ = 0.0;
  std::vector<double> dashes_;
  std::vector<int> shapeFlags_;  // group 74 of each dash: 2 a text, 4 a shape follows
};

class AcDbLinetypeTable : public AcDbSymbolTable {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTable);
  const char* tableName() const override { return "LTYPE"; }
  AcRxClass* recordClass() const override;
};

// ---- Registered applications ---------------------------------------------------------------

class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRegAppTableRecord);
  const char* dxfTypeName() const override { return "APPID"; }

 protected:
  const char* recordSubclass() const override { return "AcDbRegAppTableRecord"; }
};

class AcDbRegAppTable : public AcDbSymbolTable {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRegAppTable);
  const char* tableName() const override { return "APPID"; }
  AcRxClass* recordClass() const override;
};

using AcDbBlockTablePointer = AcDbObjectPointer<AcDbBlockTable>;
using AcDbBlockTableRecordPointer = AcDbObjectPointer<AcDbBlockTableRecord>;
using AcDbLayerTablePointer = AcDbObjectPointer<AcDbLayerTable>;
using AcDbLayerTableRecordPointer = AcDbObjectPointer<AcDbLayerTableRecord>;
using AcDbTextStyleTableRecordPointer = AcDbObjectPointer<AcDbTextStyleTableRecord>;
using AcDbSymbolTablePointer = AcDbObjectPointer<AcDbSymbolTable>;

// The host's names of the two layout blocks.
#define ACDB_MODEL_SPACE "*Model_Space"
#define ACDB_PAPER_SPACE "*Paper_Space"
