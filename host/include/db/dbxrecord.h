// Xrecords: a chain of DXF groups stored in a dictionary (a plug-in's data in the drawing).
//
// The groups are kept packed (each code with its value's bytes, in blocks), not as resbuf
// nodes: a record of millions of groups (a large terrain model) takes about the size of its
// values. Reading them goes through a copied chain (rbChain) or, group by group, through an
// iterator that copies nothing. Runs of small binary records (a count group, then the record's
// bytes in chunk groups; a terrain model has millions) are kept as their raw bytes and shown to
// every reader as those groups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "db/dbmain.h"

class AcDbXrecordIterator;

class AcDbXrecord : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbXrecord);
  AcDbXrecord();
  ~AcDbXrecord() override;

  // A copy of the data (the caller frees it with acutRelRb); null when empty.
  Acad::ErrorStatus rbChain(resbuf** chain, AcDbDatabase* auxDb = nullptr) const;
  // Replaces the data with a copy of the chain (not consumed). Codes 5, 100, 105 and -1..-5
  // and codes outside 1..1071 are refused with eInvalidResBuf, leaving the data unchanged;
  // control strings (102 "{" ... 102 "}") are data like any other group.
  // Object references (330-369, 390-399, 480, 481) hold entity names.
  Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* auxDb = nullptr);
  // This platform's own, for records too large to build as one chain: appends a copy of the
  // chain's groups to the data, refused as setFromRbChain refuses (nothing appended then).
  Acad::ErrorStatus appendRbChain(const resbuf& chain);
  // This platform's own, for runs of binary records: appends, for each of `count` records of
  // `size` bytes laid one after the other at `data`, the group `countCode` holding `size`, then
  // the record's bytes as `chunkCode` groups of `chunkMax` bytes at most (none for an empty
  // record), as appendRbChain would append those groups. eInvalidResBuf (nothing appended) when
  // `countCode` is not a 32-bit integer code or `chunkCode` a binary one that a record may hold,
  // `chunkMax` is outside 1..32767, `size` outside 0..2^31-1 or the data is null; eOutOfMemory
  // leaves the data as it was.
  Acad::ErrorStatus zrAppendBinaryRecords(int countCode, int chunkCode, int chunkMax, const void* data, size_t size,
                                          size_t count);
  // This platform's own: appends a copy of another record's groups (its runs kept as runs),
  // refused as appendRbChain would refuse those groups one by one (nothing appended then).
  Acad::ErrorStatus zrAppendGroupsOf(const AcDbXrecord& other);
  // An iterator over the groups (the caller deletes it); the record must stay open and unchanged
  // while it is used.
  Acad::ErrorStatus newIterator(AcDbXrecordIterator*& iterator) const;
  // The number of groups.
  size_t zrGroupCount() const { return count_; }
  bool isXlateReferences() const { return xlate_; }
  void setXlateReferences(bool translate) { xlate_ = translate; }
  // Group 280 (duplicate record cloning), kept as read.
  int mergeStyle() const { return mergeStyle_; }
  // Refused (eInvalidInput) outside 16 bits, as the file holds it.
  Acad::ErrorStatus setMergeStyle(int s) {
    if (s < -32768 || s > 32767) return Acad::eInvalidInput;
    mergeStyle_ = s;
    return Acad::eOk;
  }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  // Known from the groups as they were stored (a record of millions of groups is not walked
  // again when it enters the database); the object's own fields hold no real.
  bool zrFieldsFinite(AcDbDatabase* db) const override;

  // The packed groups: blocks of bytes, each group its code (2 bytes) then its value, or a
  // piece of a run of binary records (a header, then whole records' bytes).
  struct Packed {
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    std::vector<size_t> used, capacity;  // bytes used in each block, and its size
  };

 private:
  friend class AcDbXrecordIterator;
  Packed data_;
  size_t count_ = 0;
  bool finite_ = true;  // every group's reals and points are finite
  bool xlate_ = false;
  int mergeStyle_ = 1;
};

// The groups of an xrecord one by one, copying nothing.
class AcDbXrecordIterator {
 public:
  explicit AcDbXrecordIterator(const AcDbXrecord* record);
  void start();
  bool done() const;
  Acad::ErrorStatus next();
  // The group code of the current group; 0 when done.
  int curRestype() const;
  // The current group: its strings and binary chunks point into the record (valid while it
  // stays open and unchanged; not to be released). eInvalidInput when done.
  Acad::ErrorStatus getCurRb(resbuf& item) const;

 private:
  const AcDbXrecord::Packed* data_;
  size_t block_ = 0, offset_ = 0;
  // Within a run's piece: the record, and its group (0 the count, k the k-th chunk).
  size_t record_ = 0, chunk_ = 0;
  // The group getCurRb read last and its size (next() steps over it without reading it again).
  mutable const uint8_t* lu_ = nullptr;
  mutable size_t taille_ = 0;
};
