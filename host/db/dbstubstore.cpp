// The handle index.
#include "db/dbstubstore.h"

#include <algorithm>
#include <cstddef>

#include "db/dbdatabase.h"

namespace zr::db {

size_t HandleIndex::home(uint64_t handle) const {
  // Handles are mostly given out in sequence: runs of eight stay together (a lookup after
  // making an object is in cache), the runs themselves are spread by Fibonacci hashing (no
  // long chains whatever the handles a file uses).
  const uint64_t run = (handle >> 3) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(((run >> shift_) << 3) | (handle & 7)) & mask_;
}

namespace {
// The array's mark of a handle only reserved, and what finding one gives.
AcDbStub* const kReserved = reinterpret_cast<AcDbStub*>(alignof(std::max_align_t));
AcDbStub* const kNoStub = nullptr;
// Handles below twice the handles the array holds (and a first stretch) go to the array: its
// size stays proportionate to what it holds.
constexpr uint64_t kFirstStretch = 4096;
}  // namespace

std::optional<AcDbStub*> HandleIndex::find(uint64_t handle) const {
  if (handle < indexLimit_) {
    AcDbStub* const* entry = indexEntry(handle);
    if (entry != nullptr && *entry != nullptr) return *entry == kReserved ? kNoStub : *entry;
  }
  if (AcDbStub* const* entry = findInTable(handle)) return *entry;
  if (AcDbStub* stub = findInRuns(handle)) return stub;
  return std::nullopt;
}

AcDbStub* HandleIndex::findInRuns(uint64_t handle) const {
  if (runs_.empty() || handle < runs_.front().firstHandle) return nullptr;
  const auto after =
      std::upper_bound(runs_.begin(), runs_.end(), handle, [](uint64_t h, const Run& r) { return h < r.firstHandle; });
  const Run& run = *std::prev(after);
  if (handle - run.firstHandle >= run.count) return nullptr;
  return &(*store_)[run.firstIndex + size_t(handle - run.firstHandle)];
}

void HandleIndex::addRun(uint64_t firstHandle, size_t count, size_t firstIndex) {
  if (count == 0) return;
  if (!runs_.empty() && runs_.back().firstHandle + runs_.back().count == firstHandle &&
      runs_.back().firstIndex + runs_.back().count == firstIndex)
    runs_.back().count += count;
  else
    runs_.push_back({firstHandle, count, firstIndex});
  // Counted as held: the handles given after the run stay in the pages.
  indexed_ += count;
  indexLimit_ = std::max<uint64_t>(indexLimit_, firstHandle + count);
}

void HandleIndex::set(uint64_t handle, AcDbStub* stub) {
  AcDbStub* const marked = stub != nullptr ? stub : kReserved;
  if (handle < indexLimit_) {
    AcDbStub** entry = indexEntry(handle);
    if (entry != nullptr && *entry != nullptr) {
      *entry = marked;
      return;
    }
  }
  if (findInTable(handle) == nullptr && handle != 0 && handle < 2 * (indexed_ + kFirstStretch)) {
    if (handle >= indexLimit_)
      indexLimit_ = std::max<uint64_t>(handle + 1, std::min<uint64_t>(2 * indexLimit_, 2 * (indexed_ + kFirstStretch)));
    const size_t page = size_t(handle >> kPageBits);
    if (page >= pages_.size()) pages_.resize(page + 1);
    if (pages_[page] == nullptr) pages_[page] = std::make_unique<AcDbStub*[]>(kPage);
    pages_[page][handle & (kPage - 1)] = marked;
    ++indexed_;
    return;
  }
  *tableEntry(handle) = stub;
}

AcDbStub* const* HandleIndex::findInTable(uint64_t handle) const {
  if (handle == 0) return hasZero_ ? &zero_ : nullptr;
  if (slots_.empty()) return nullptr;
  for (size_t i = home(handle);; i = (i + 1) & mask_) {
    if (slots_[i].handle == handle) return &slots_[i].stub;
    if (slots_[i].handle == 0) return nullptr;
  }
}

AcDbStub** HandleIndex::tableEntry(uint64_t handle) {
  if (handle == 0) {
    hasZero_ = true;
    return &zero_;
  }
  if (AcDbStub* const* found = findInTable(handle)) return const_cast<AcDbStub**>(found);
  if (4 * (count_ + 1) > 3 * slots_.size()) grow();
  size_t i = home(handle);
  while (slots_[i].handle != 0) i = (i + 1) & mask_;
  slots_[i].handle = handle;
  ++count_;
  return &slots_[i].stub;
}

void HandleIndex::grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  const size_t size = old.empty() ? 1024 : 2 * old.size();
  slots_.assign(size, Slot{});
  mask_ = size - 1;
  // The top bits of the product pick one of size / 8 runs.
  shift_ = 64 + 3;
  for (size_t n = size; n > 1; n >>= 1) --shift_;
  for (const Slot& s : old) {
    if (s.handle == 0) continue;
    size_t i = home(s.handle);
    while (slots_[i].handle != 0) i = (i + 1) & mask_;
    slots_[i] = s;
  }
}

}  // namespace zr::db
