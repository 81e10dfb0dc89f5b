// The pairs of ids a deep clone makes: each source object with the copy made of it.
#pragma once

#include <vector>

#include "db/dbid.h"
#include "db/errorstatus.h"

class AcDbDatabase;

class AcDbIdPair {
 public:
  AcDbIdPair() = default;
  AcDbIdPair(AcDbObjectId key, AcDbObjectId value, bool isCloned, bool isPrimary = false, bool isOwnerXlated = true)
      : key_(key), value_(value), cloned_(isCloned), primary_(isPrimary), ownerXlated_(isOwnerXlated) {}
  AcDbObjectId key() const { return key_; }
  AcDbObjectId value() const { return value_; }
  bool isCloned() const { return cloned_; }
  bool isPrimary() const { return primary_; }
  bool isOwnerXlated() const { return ownerXlated_; }
  void setKey(AcDbObjectId id) { key_ = id; }
  void setValue(AcDbObjectId id) { value_ = id; }
  void setIsCloned(bool on) { cloned_ = on; }

 private:
  AcDbObjectId key_, value_;
  bool cloned_ = false, primary_ = false, ownerXlated_ = true;
};

class AcDbIdMapping {
 public:
  // Adds the pair, or replaces the value of the pair of the same key.
  Acad::ErrorStatus assign(const AcDbIdPair& pair);
  // Fills the value of the pair whose key is pair.key(); false when there is none.
  bool compute(AcDbIdPair& pair) const;
  AcDbDatabase* destDb() const { return dest_; }
  void setDestDb(AcDbDatabase* db) { dest_ = db; }
  // The pairs in the order they were assigned.
  const std::vector<AcDbIdPair>& pairs() const { return pairs_; }

 private:
  std::vector<AcDbIdPair> pairs_;
  AcDbDatabase* dest_ = nullptr;
};
