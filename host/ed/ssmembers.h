// The members of a selection set: entity names in the order they were added, with adding and
// membership in constant time and removal and access by index in logarithmic time, so that
// loops over large sets (ssadd, ssname then ssdel) stay linear in the set's size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zr::ed {

using EntityKey = std::array<int64_t, 2>;

struct EntityKeyHash {
  size_t operator()(const EntityKey& k) const noexcept {
    // The key counts objects; the second word tells databases apart.
    return static_cast<size_t>(k[0]) * 0x9E3779B97F4A7C15ULL ^ static_cast<size_t>(k[1]);
  }
};

class SelectionMembers {
 public:
  SelectionMembers() = default;
  explicit SelectionMembers(const std::vector<EntityKey>& names);

  size_t size() const { return slots_.size() - removed_; }
  bool empty() const { return size() == 0; }
  bool contains(const EntityKey& n) const { return index_.count(n) != 0; }
  // Adds at the end; false (and nothing changes) when the name is already a member.
  bool add(const EntityKey& n);
  // False when the name is not a member.
  bool remove(const EntityKey& n);
  // The member at position `i` (from 0); null out of range.
  const EntityKey* at(size_t i);
  // The members in order.
  std::vector<EntityKey> list() const;

 private:
  void compact();
  void buildCounts();
  void addCount(size_t slot, int delta);

  std::vector<EntityKey> slots_;  // every name added, removed ones included until compaction
  std::vector<bool> live_;
  std::unordered_map<EntityKey, size_t, EntityKeyHash> index_;  // member -> its slot
  size_t removed_ = 0;
  // Live slots counted in a Fenwick tree (1-based), kept only while some slot is removed: a
  // set without removals finds position i at slot i.
  std::vector<size_t> counts_;
};

}  // namespace zr::ed
