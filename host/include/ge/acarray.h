// A growable array with the host's method names (append, length, at, removeAt ...), kept in a
// std::vector. Indices are int as the host's callers use them; an index out of range in a
// mutating call is ignored (the array stays unchanged) rather than corrupting memory.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

template <typename T>
class AcArray {
public:
  AcArray() = default;
  explicit AcArray(int physicalLength, int /*growLength*/ = 8) {
    if (physicalLength > 0) items_.reserve(static_cast<size_t>(physicalLength));
  }
  AcArray(std::initializer_list<T> init) : items_(init) {}
  explicit AcArray(std::vector<T> items) : items_(std::move(items)) {}

  int length() const { return static_cast<int>(items_.size()); }
  int logicalLength() const { return length(); }
  int physicalLength() const { return static_cast<int>(items_.capacity()); }
  bool isEmpty() const { return items_.empty(); }
  bool isValid(int i) const { return i >= 0 && i < length(); }

  // at() and operator[] expect a valid index: callers test isValid() when unsure.
  T& at(int i) { return items_[static_cast<size_t>(i)]; }
  const T& at(int i) const { return items_[static_cast<size_t>(i)]; }
  T& operator[](int i) { return at(i); }
  const T& operator[](int i) const { return at(i); }
  T& first() { return items_.front(); }
  const T& first() const { return items_.front(); }
  T& last() { return items_.back(); }
  const T& last() const { return items_.back(); }

  // Returns the index of the appended element.
  int append(const T& v) { items_.push_back(v); return length() - 1; }
  AcArray& append(const AcArray& other) {
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return *this;
  }
  // Inserts before index i; i == length() appends.
  AcArray& insertAt(int i, const T& v) {
    if (i < 0 || i > length()) return *this;
    items_.push_back(v);
    std::rotate(items_.begin() + i, items_.end() - 1, items_.end());
    return *this;
  }
  AcArray& removeAt(int i) {
    if (!isValid(i)) return *this;
    std::rotate(items_.begin() + i, items_.begin() + i + 1, items_.end());
    items_.pop_back();
    return *this;
  }
  // Removes elements start..end inclusive.
  AcArray& removeSubArray(int start, int end) {
    if (isValid(start) && isValid(end) && start <= end) items_.erase(items_.begin() + start, items_.begin() + end + 1);
    return *this;
  }
  bool remove(const T& v, int start = 0) {
    int i = 0;
    if (!find(v, i, start)) return false;
    removeAt(i);
    return true;
  }
  AcArray& removeFirst() { return removeAt(0); }
  AcArray& removeLast() {
    if (!items_.empty()) items_.pop_back();
    return *this;
  }
  AcArray& removeAll() { items_.clear(); return *this; }
  // Grows with default-constructed elements or truncates.
  AcArray& setLogicalLength(int n) { items_.resize(static_cast<size_t>(std::max(n, 0))); return *this; }
  AcArray& setPhysicalLength(int n) {
    if (n < length()) items_.resize(static_cast<size_t>(std::max(n, 0)));
    items_.reserve(static_cast<size_t>(std::max(n, 0)));
    return *this;
  }
  AcArray& setAt(int i, const T& v) {
    if (isValid(i)) items_[static_cast<size_t>(i)] = v;
    return *this;
  }
  AcArray& setAll(const T& v) { std::fill(items_.begin(), items_.end(), v); return *this; }
  AcArray& reverse() { std::reverse(items_.begin(), items_.end()); return *this; }
  AcArray& swap(int i, int j) {
    if (isValid(i) && isValid(j)) std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
    return *this;
  }

  bool contains(const T& v, int start = 0) const { int i = 0; return find(v, i, start); }
  bool find(const T& v, int& index, int start = 0) const {
    for (int i = std::max(start, 0); i < length(); ++i) {
      if (items_[static_cast<size_t>(i)] == v) { index = i; return true; }
    }
    return false;
  }
  int find(const T& v) const { int i = -1; return find(v, i) ? i : -1; }

  T* asArrayPtr() { return items_.data(); }
  const T* asArrayPtr() const { return items_.data(); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool operator==(const AcArray& o) const { return items_ == o.items_; }
  std::vector<T>& vector() { return items_; }
  const std::vector<T>& vector() const { return items_; }

private:
  std::vector<T> items_;
};
