// The database's stubs and its handle index, made for drawings of millions of objects (a terrain
// mesh has a vertex or face object per point and triangle): stubs in large blocks whose
// addresses never move, and handles in one open-addressing table rather than a node per handle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct AcDbStub;

namespace zr::db {

// Stubs in creation order; a stub's address stays the same for the life of the store.
template <class Stub>
class StubStore {
 public:
  static constexpr size_t kBlock = 4096;

  Stub& emplace_back() {
    if (size_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<Stub[]>(kBlock));
    const size_t i = size_++;
    return blocks_[i / kBlock][i % kBlock];
  }
  size_t size() const { return size_; }
  Stub& operator[](size_t i) { return blocks_[i / kBlock][i % kBlock]; }
  const Stub& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }

  template <class Store, class Value>
  class Iter {
   public:
    Iter(Store* store, size_t i) : store_(store), i_(i) {}
    Value& operator*() const { return (*store_)[i_]; }
    Iter& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const Iter& other) const { return i_ != other.i_; }

   private:
    Store* store_;
    size_t i_;
  };
  Iter<StubStore, Stub> begin() { return {this, 0}; }
  Iter<StubStore, Stub> end() { return {this, size_}; }
  Iter<const StubStore, const Stub> begin() const { return {this, 0}; }
  Iter<const StubStore, const Stub> end() const { return {this, size_}; }

 private:
  std::vector<std::unique_ptr<Stub[]>> blocks_;
  size_t size_ = 0;
};

// Handle -> stub, a null stub for a handle only reserved. A drawing's handles are mostly one run
// from 1: those below a bound that grows with the handles held are found by index in an array of
// pages (a page made when a handle of its first needs it: the array grows without being copied or
// cleared beyond what it holds); the others in a table with linear probing, a power of two in size
// and at most three quarters full. Objects added in bulk (a terrain mesh's parts) take a run of
// handles and of stubs at once: the run is one entry, its handles found by their place in it.
// Entries are never removed (nor are stubs).
class HandleIndex {
 public:
  // The runs' stubs are those of `store` from their first index on (no runs without a store).
  explicit HandleIndex(StubStore<AcDbStub>* store = nullptr) : store_(store) {}
  // The handle's stub (null for a handle only reserved), or nothing when it has no entry.
  std::optional<AcDbStub*> find(uint64_t handle) const;
  bool contains(uint64_t handle) const { return find(handle).has_value(); }
  // Sets the handle's stub, adding the entry when missing.
  void set(uint64_t handle, AcDbStub* stub);
  // Adds the entry with that stub only when the handle has none.
  void add(uint64_t handle, AcDbStub* stub) {
    if (!contains(handle)) set(handle, stub);
  }
  // The handles firstHandle to firstHandle + count - 1, none of them held yet and all above those
  // of the runs added before, to the stubs of the store from `firstIndex` on, in order.
  void addRun(uint64_t firstHandle, size_t count, size_t firstIndex);

 private:
  struct Slot {
    uint64_t handle = 0;  // 0: free
    AcDbStub* stub = nullptr;
  };
  size_t home(uint64_t handle) const;
  // The table's entry of the handle, or null.
  AcDbStub* const* findInTable(uint64_t handle) const;
  AcDbStub** tableEntry(uint64_t handle);
  void grow();
  // The stub of a handle in a run, or null when no run holds it.
  AcDbStub* findInRuns(uint64_t handle) const;

  static constexpr int kPageBits = 13;
  static constexpr size_t kPage = size_t(1) << kPageBits;
  // The entry of a handle below indexLimit_ in its page, or null when its page was never made.
  AcDbStub** indexEntry(uint64_t handle) const {
    const size_t page = size_t(handle >> kPageBits);
    return page < pages_.size() && pages_[page] != nullptr ? &pages_[page][handle & (kPage - 1)] : nullptr;
  }
  std::vector<std::unique_ptr<AcDbStub*[]>> pages_;  // in each, null: no entry
  uint64_t indexLimit_ = 0;  // handles below are found by index
  size_t indexed_ = 0;       // entries in the pages and handles in runs
  std::vector<Slot> slots_;
  size_t mask_ = 0, count_ = 0;
  int shift_ = 64;
  bool hasZero_ = false;
  AcDbStub* zero_ = nullptr;
  struct Run {
    uint64_t firstHandle = 0, count = 0;
    size_t firstIndex = 0;
  };
  std::vector<Run> runs_;  // in handle order
  StubStore<AcDbStub>* store_ = nullptr;
};

}  // namespace zr::db
