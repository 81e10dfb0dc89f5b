// Dictionaries: named references to objects the dictionary owns (the named-object dictionary,
// the group dictionary, extension dictionaries).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "db/dbmain.h"

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDictionary);
  ~AcDbDictionary() override;

  // Keys are compared without regard to case and keep the case they were given.
  Acad::ErrorStatus getAt(const char* key, AcDbObjectId& id) const;
  Acad::ErrorStatus getAt(const char* key, AcDbObject*& obj, AcDb::OpenMode mode) const;
  template <class T>
  Acad::ErrorStatus getAt(const char* key, T*& obj, AcDb::OpenMode mode) const {
    obj = nullptr;
    AcDbObjectId id;
    if (Acad::ErrorStatus es = getAt(key, id); es != Acad::eOk) return es;
    return acdbOpenObject(obj, id, mode);
  }
  // The key of an entry (eKeyNotFound when the object is not in this dictionary).
  Acad::ErrorStatus nameAt(AcDbObjectId id, std::string& key) const;
  bool has(const char* key) const;
  bool has(AcDbObjectId id) const;
  uint32_t numEntries() const { return uint32_t(entries_.size()); }

  // Stores `obj` under `key`; the dictionary must be open for write and in a database. A new
  // object is added to the database (left open for write: close it); an object already in the
  // database changes owner. An entry of that key is replaced and its object erased. The key
  // "*" asks for a new unique anonymous key ("*A1", "*A2" ...). eInvalidKey for an empty key.
  Acad::ErrorStatus setAt(const char* key, AcDbObject* obj, AcDbObjectId& id);
  // Takes the entry out (the object stays, its owner cleared). eKeyNotFound when absent.
  Acad::ErrorStatus remove(const char* key);
  Acad::ErrorStatus remove(const char* key, AcDbObjectId& id);
  Acad::ErrorStatus remove(AcDbObjectId id);
  Acad::ErrorStatus setName(const char* oldKey, const char* newKey);
  // Points the entry `key` at `id`, owners untouched (a reader's repair of an entry naming an
  // object its file lacks under that handle). eKeyNotFound when absent.
  Acad::ErrorStatus zrRepointEntry(const char* key, AcDbObjectId id);

  // Iteration in key order (case-insensitive). The iterator is deleted by the caller.
  AcDbDictionaryIterator* newIterator() const;
  // (key, id) pairs in key order.
  std::vector<std::pair<std::string, AcDbObjectId>> entries() const;

  // Whether entries are filed as hard owners (360) instead of soft owners (350).
  bool isTreatElementsAsHard() const { return hardOwner_; }
  void setTreatElementsAsHard(bool hard) { hardOwner_ = hard; }
  int mergeStyle() const { return mergeStyle_; }
  // Refused (eInvalidInput) outside 16 bits, as the file holds it.
  Acad::ErrorStatus setMergeStyle(int style) {
    if (style < -32768 || style > 32767) return Acad::eInvalidInput;
    mergeStyle_ = style;
    return Acad::eOk;
  }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 private:
  struct Entry {
    std::string key;
    AcDbObjectId id;
    bool hard = false;  // filed as a hard owner (360) rather than a soft one (350)
  };
  std::map<std::string, Entry> entries_;  // by upper-case key
  bool hardOwner_ = false;
  int mergeStyle_ = 1;
  int anonymousCounter_ = 0;
};

class AcDbDictionaryIterator {
 public:
  explicit AcDbDictionaryIterator(std::vector<std::pair<std::string, AcDbObjectId>> entries)
      : entries_(std::move(entries)) {}
  bool done() const { return pos_ >= entries_.size(); }
  bool next() { if (!done()) ++pos_; return !done(); }
  const char* name() const { return done() ? nullptr : entries_[pos_].first.c_str(); }
  AcDbObjectId objectId() const { return done() ? AcDbObjectId() : entries_[pos_].second; }
  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDb::OpenMode mode) const;

 private:
  std::vector<std::pair<std::string, AcDbObjectId>> entries_;
  size_t pos_ = 0;
};

using AcDbDictionaryPointer = AcDbObjectPointer<AcDbDictionary>;
