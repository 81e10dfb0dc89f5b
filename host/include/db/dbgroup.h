// Groups: named (or anonymous) ordered sets of entities, stored in the group dictionary.
#pragma once

#include <string>
#include <vector>

#include "db/dbmain.h"

class AcDbGroupIterator;

class AcDbGroup : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbGroup);
  AcDbGroup() = default;
  explicit AcDbGroup(const char* description, bool selectable = true);

  const char* description() const { return description_.c_str(); }
  Acad::ErrorStatus setDescription(const char* text);
  bool isSelectable() const { return selectable_; }
  Acad::ErrorStatus setSelectable(bool selectable);
  // A group stored under "*" gets a made-up "*An" key and is anonymous.
  bool isAnonymous() const { return anonymous_; }
  Acad::ErrorStatus setAnonymous();
  // The group's key in its dictionary (malloc'ed, the caller frees); eNotInDatabase before.
  Acad::ErrorStatus getName(char*& name) const;

  // Appending an entity already in the group, or a null id, is refused (eDuplicateKey,
  // eNullObjectId).
  Acad::ErrorStatus append(AcDbObjectId id);
  Acad::ErrorStatus append(const AcDbObjectIdArray& ids);
  Acad::ErrorStatus prepend(AcDbObjectId id);
  Acad::ErrorStatus insertAt(uint32_t index, AcDbObjectId id);
  Acad::ErrorStatus remove(AcDbObjectId id);
  Acad::ErrorStatus removeAt(uint32_t index);
  Acad::ErrorStatus clear();
  bool has(const AcDbEntity* ent) const;
  bool has(AcDbObjectId id) const;
  // Entities that are not erased.
  uint32_t numEntities() const;
  uint32_t allEntityIds(AcDbObjectIdArray& ids) const;
  // Walks the entities that are not erased; deleted by the caller.
  AcDbGroupIterator* newIterator() const;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 private:
  std::vector<AcDbObjectId> ids_;
  std::string description_;
  bool selectable_ = true;
  bool anonymous_ = false;
};

class AcDbGroupIterator {
 public:
  explicit AcDbGroupIterator(std::vector<AcDbObjectId> ids) : ids_(std::move(ids)) {}
  bool done() const { return pos_ >= ids_.size(); }
  bool next() { if (!done()) ++pos_; return !done(); }
  AcDbObjectId objectId() const { return done() ? AcDbObjectId() : ids_[pos_]; }
  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDb::OpenMode mode) const;

 private:
  std::vector<AcDbObjectId> ids_;
  size_t pos_ = 0;
};
