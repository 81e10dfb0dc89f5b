// CArray and CMap: the dialog library's growable array and hash map templates.
#pragma once

#include <string>
#include <type_traits>
#include <unordered_map>

#include "compat/cstring.h"

template <typename T, typename ARG = const T&>
class CArray : public ZrSimpleArray<T> {};

// A map from keys to values. Keys are compared exactly (a CString key by its bytes); the order of
// the entries is never used, so the map has no iteration.
template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
class CMap {
 public:
  // Prepares room for about `buckets` entries, so that filling a large map does not rehash.
  void InitHashTable(UINT buckets) { map_.reserve(buckets); }
  // TRUE with the value of `key` in `value`; FALSE (value unchanged) when the key is absent.
  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    auto it = map_.find(toKey(key));
    if (it == map_.end()) return FALSE;
    value = it->second;
    return TRUE;
  }
  // Sets the value of `key`, replacing the one it had.
  void SetAt(ARG_KEY key, ARG_VALUE value) { map_[toKey(key)] = value; }
  // TRUE when the key was there.
  BOOL RemoveKey(ARG_KEY key) { return map_.erase(toKey(key)) > 0 ? TRUE : FALSE; }
  void RemoveAll() { map_.clear(); }
  int GetCount() const { return static_cast<int>(map_.size()); }
  int GetSize() const { return GetCount(); }
  bool IsEmpty() const { return map_.empty(); }

 private:
  // CString keys are held as std::string, which the standard library knows how to hash.
  using Stored = std::conditional_t<std::is_same_v<KEY, CString>, std::string, KEY>;
  static Stored toKey(ARG_KEY key) {
    if constexpr (std::is_same_v<KEY, CString>) {
      const char* text = key;
      return text != nullptr ? std::string(text) : std::string();
    } else {
      return key;
    }
  }
  std::unordered_map<Stored, VALUE> map_;
};
