// What the database keeps without understanding it, so that a drawing read and saved loses
// nothing: the entities of classes it does not model, whose class AcDbRegion derives from, with
// the chain of groups they hold as read. The groups of a known class that the class does not
// read, and kept objects, table records and tables, are the database's own (dbkeptinternal.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/resbuf.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

namespace zr::db {

// A chain of kept groups owned by its holder, filed whole.
class KeptChain {
 public:
  KeptChain() = default;
  ~KeptChain() { acutRelRb(head_); }
  KeptChain(const KeptChain&) = delete;
  KeptChain& operator=(const KeptChain&) = delete;

  const resbuf* head() const { return head_; }
  resbuf* head() { return head_; }
  void clear();
  // Takes `chain` (the caller's until then) after the items held.
  void append(resbuf* chain);
  // Reads items up to the extended data (1001) or the end; an item (0 type) gives `type`.
  // Points read with two coordinates are kept flat; points given again through an entity list
  // stay flat where the previous chain had a flat point of that code at that place.
  Acad::ErrorStatus read(AcDbDxfFiler* filer, std::string* type);
  // Writes the items; copies and snapshots get (0 type) first so that they can be read back
  // into an empty object.
  Acad::ErrorStatus write(AcDbDxfFiler* filer, const std::string& type) const;

 private:
  resbuf* head_ = nullptr;
};

}  // namespace zr::db

// An entity of a class the database does not model (HATCH, DIMENSION, ELLIPSE, proxy
// entities ...): its type, its entity properties read as any entity's, every other group as
// read. Its extents and moves use the points its type is known to hold (see dbkept.cpp).
class ZrKeptEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(ZrKeptEntity);
  const char* dxfTypeName() const override { return type_.c_str(); }
  void zrSetDxfType(const char* type) { type_ = type != nullptr ? type : ""; }
  const resbuf* keptGroups() const { return groups_.head(); }

  // Translations only (a move keeps every point's meaning); eNotApplicable otherwise, or for
  // a type whose points are not known.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  // The box of the points the type is known to hold; eInvalidExtents when none.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

  // A block reference kept as read keeps the attributes that followed it, and their SEQEND,
  // written after it as they were read.
  AcDbObjectIdArray subObjectIds() const override;
  Acad::ErrorStatus adoptReadChild(AcDbObjectId child) override;
  AcDbHandle seqendHandle() const override { return seqend_.handle; }
  void setSeqendHandle(AcDbHandle h) override { seqend_.handle = h; }
  const resbuf* zrSeqendGroups() const override { return seqend_.groups(); }
  void zrSetSeqendGroups(resbuf* chain) override { seqend_.setGroups(chain); }
  // True when the groups read say that attributes follow (66 = 1).
  bool zrSaysAttributesFollow() const;

 private:
  std::string type_;
  zr::db::KeptChain groups_;
  std::vector<AcDbObjectId> attributes_;
  zr::db::SeqendEntry seqend_;
};
