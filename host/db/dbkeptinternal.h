// What the database keeps as read, as its own code handles it: kept items written and shown,
// the groups a known class did not read, the objects, records and tables of classes it does not
// model.
#pragma once

#include "db/dbkept.h"

namespace zr::db {

// Codes whose items are points (x, y and maybe z, joined by the filers).
bool isPointItem(int code);
// A point item read with two coordinates (10 and 20, no 30) carries a quiet NaN as its third
// coordinate in kept groups, so that it is written back with two. Entity lists see 0.
bool isFlatPoint(const resbuf& item);
void setFlatPoint(resbuf& item);
// Writes one kept item: flat points as two coordinates in files, and with 0 for the z they lack
// in entity lists; copies and snapshots keep them as they are.
Acad::ErrorStatus writeKeptItem(AcDbDxfFiler* filer, const resbuf& item);
// The item as entity lists and the host's getters see it: 0 for the z a flat point lacks.
void showKeptPoint(resbuf& item);

// Groups a known class did not read, each with the place it had in its object: the subclass
// marker it followed (name and occurrence, "" before the first marker) and how many groups the
// class took before it in that subclass. Written back at the same place.
class UnreadGroups {
 public:
  // The position of an embedded object (101) and of what follows it in its subclass: after
  // every group the class writes there, however many more or fewer than it read.
  static constexpr int kAfterFields = 0x7FFFFFFF;
  struct Group {
    std::string marker;
    int occurrence = 0;
    int position = 0;
    resbuf* item = nullptr;  // owned, rbnext null
  };
  UnreadGroups() = default;
  ~UnreadGroups();
  UnreadGroups(const UnreadGroups&) = delete;
  UnreadGroups& operator=(const UnreadGroups&) = delete;

  // Keeps a copy of the item (a flat point when `flat`); false when memory runs out.
  bool add(std::string_view marker, int occurrence, int position, const resbuf& item, bool flat = false);
  bool empty() const { return groups_.empty(); }
  const std::vector<Group>& groups() const { return groups_; }
  // A deep copy, or null when empty or out of memory.
  UnreadGroups* copy() const;

 private:
  std::vector<Group> groups_;
};

}  // namespace zr::db

// An object of a class the database does not model (LAYOUT, IMAGEDEF, MLINESTYLE, proxy
// objects ...): its type and every group after its handle and owner, as read.
class ZrKeptObject : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(ZrKeptObject);
  const char* dxfTypeName() const override { return type_.c_str(); }
  void zrSetDxfType(const char* type) { type_ = type != nullptr ? type : ""; }
  const resbuf* keptGroups() const { return groups_.head(); }
  // For repairs of broken links (open the object for write first).
  resbuf* zrKeptGroups() { return groups_.head(); }
  // For repairs of missing parts: takes `chain` after the groups held.
  void zrAppendKeptGroups(resbuf* chain) { groups_.append(chain); }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 private:
  std::string type_;
  zr::db::KeptChain groups_;
};

// A record of a symbol table the database does not model (VPORT, VIEW, UCS, DIMSTYLE): its
// name and flags like any record, its other groups as read.
class ZrKeptTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(ZrKeptTableRecord);
  const char* dxfTypeName() const override { return type_.c_str(); }
  void zrSetDxfType(const char* type) { type_ = type != nullptr ? type : ""; }
  int zrHandleCode() const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 protected:
  const char* recordSubclass() const override;
  void readRecordSubclass(AcDbDxfFiler* filer) override;

 private:
  std::string type_;
  std::string marker_;
  zr::db::KeptChain groups_;
};

// A symbol table the database does not model, holding kept records; its records may share a
// name (a drawing's several "*Active" viewport settings).
class ZrKeptSymbolTable : public AcDbSymbolTable {
 public:
  ACRX_DECLARE_MEMBERS(ZrKeptSymbolTable);
  const char* tableName() const override { return name_.c_str(); }
  void zrSetTableName(const char* name) { name_ = name != nullptr ? name : ""; }
  AcRxClass* recordClass() const override { return ZrKeptTableRecord::desc(); }
  bool allowsDuplicateNames() const override { return true; }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 private:
  std::string name_;
};
