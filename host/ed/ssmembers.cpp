// The members of a selection set.
#include "ed/ssmembers.h"

namespace zr::ed {

namespace {
size_t lowBit(size_t k) { return k & (~k + 1); }
}  // namespace

SelectionMembers::SelectionMembers(const std::vector<EntityKey>& names) {
  slots_.reserve(names.size());
  live_.reserve(names.size());
  index_.reserve(names.size());
  for (const EntityKey& n : names) add(n);
}

bool SelectionMembers::add(const EntityKey& n) {
  if (!index_.emplace(n, slots_.size()).second) return false;
  slots_.push_back(n);
  live_.push_back(true);
  if (!counts_.empty()) {
    // The new node k covers the slots (k - lowbit(k), k]: the live ones before it, and itself.
    const size_t k = slots_.size();
    size_t covered = 1;
    for (size_t j = k - 1; j > k - lowBit(k); j -= lowBit(j)) covered += counts_[j];
    counts_.push_back(covered);
  }
  return true;
}

bool SelectionMembers::remove(const EntityKey& n) {
  const auto it = index_.find(n);
  if (it == index_.end()) return false;
  const size_t slot = it->second;
  index_.erase(it);
  live_[slot] = false;
  ++removed_;
  if (!counts_.empty()) addCount(slot, -1);
  // Removed slots are dropped once they are the larger part: each slot is moved a bounded
  // number of times for the removals that paid for it.
  if (removed_ > 16 && removed_ * 2 > slots_.size()) compact();
  return true;
}

const EntityKey* SelectionMembers::at(size_t i) {
  if (i >= size()) return nullptr;
  if (removed_ == 0) return &slots_[i];
  if (counts_.empty()) buildCounts();
  // The slot holding the (i+1)-th live name: descend the tree by powers of two.
  size_t pos = 0, left = i + 1, step = 1;
  while (step * 2 <= slots_.size()) step *= 2;
  for (; step > 0; step /= 2) {
    if (pos + step <= slots_.size() && counts_[pos + step] < left) {
      pos += step;
      left -= counts_[pos];
    }
  }
  return &slots_[pos];  // 1-based pos + 1 is the slot; 0-based it is pos
}

std::vector<EntityKey> SelectionMembers::list() const {
  std::vector<EntityKey> out;
  out.reserve(size());
  for (size_t s = 0; s < slots_.size(); ++s)
    if (live_[s]) out.push_back(slots_[s]);
  return out;
}

void SelectionMembers::compact() {
  std::vector<EntityKey> kept = list();
  slots_ = std::move(kept);
  live_.assign(slots_.size(), true);
  for (size_t s = 0; s < slots_.size(); ++s) index_[slots_[s]] = s;
  removed_ = 0;
  counts_.clear();
}

void SelectionMembers::buildCounts() {
  // Linear construction: each node passes its count to its parent.
  counts_.assign(slots_.size() + 1, 0);
  for (size_t k = 1; k <= slots_.size(); ++k) {
    counts_[k] += live_[k - 1] ? 1 : 0;
    const size_t parent = k + lowBit(k);
    if (parent <= slots_.size()) counts_[parent] += counts_[k];
  }
}

void SelectionMembers::addCount(size_t slot, int delta) {
  for (size_t k = slot + 1; k < counts_.size(); k += lowBit(k))
    counts_[k] = static_cast<size_t>(static_cast<long long>(counts_[k]) + delta);
}

}  // namespace zr::ed
