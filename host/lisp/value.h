// LISP values of the host's command line and scripts, their conversion to and from the result
// buffers that plug-ins see, and their printed form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/resbuf.h"

namespace zr::lisp {

enum class Kind { Nil, T, Int, Real, Str, Sym, List, Ename, Picks, Void };

struct Value;

// The items of a list, shared between copies until one of them changes (copy on write), so
// that passing a list around, storing it in a variable or consing onto it copies no item.
class ItemList {
 public:
  using const_iterator = std::vector<Value>::const_iterator;
  using iterator = std::vector<Value>::iterator;

  ItemList() = default;
  ItemList(std::vector<Value> items);  // NOLINT: a vector converts
  ItemList& operator=(std::vector<Value> items);

  size_t size() const;
  bool empty() const { return size() == 0; }
  const Value& operator[](size_t k) const;
  Value& operator[](size_t k);
  const Value& front() const;
  const Value& back() const;
  const_iterator begin() const;
  const_iterator end() const;
  iterator begin();
  iterator end();
  std::vector<Value>::const_reverse_iterator rbegin() const;
  std::vector<Value>::const_reverse_iterator rend() const;
  void push_back(Value v);
  void reserve(size_t n);
  void append(const ItemList& other);
  template <typename It>
  void assign(It first, It last);
  operator const std::vector<Value>&() const;  // NOLINT: read as a vector

 private:
  std::vector<Value>& mutableItems();
  std::shared_ptr<std::vector<Value>> items_;
};

// One LISP value. The empty list is Nil. A dotted list keeps its final cdr as the last item.
struct Value {
  Kind kind = Kind::Nil;
  int32_t i = 0;
  double r = 0.0;
  std::string s;  // string contents, or a symbol's upper-case name
  int64_t name[2] = {0, 0};
  ItemList items;
  bool dotted = false;

  static Value nil() { return Value{}; }
  static Value t() { Value v; v.kind = Kind::T; return v; }
  static Value integer(int32_t n) { Value v; v.kind = Kind::Int; v.i = n; return v; }
  static Value real(double x) { Value v; v.kind = Kind::Real; v.r = x; return v; }
  static Value str(std::string text) { Value v; v.kind = Kind::Str; v.s = std::move(text); return v; }
  static Value sym(std::string upperName) { Value v; v.kind = Kind::Sym; v.s = std::move(upperName); return v; }
  static Value voidValue() { Value v; v.kind = Kind::Void; return v; }
  static Value ename(const int64_t n[2]) { Value v; v.kind = Kind::Ename; v.name[0] = n[0]; v.name[1] = n[1]; return v; }
  static Value picks(const int64_t n[2]) { Value v; v.kind = Kind::Picks; v.name[0] = n[0]; v.name[1] = n[1]; return v; }
  // A proper list of the items; no items gives nil.
  static Value list(std::vector<Value> items);
  // (a . b), or a longer dotted list when `cdr` is itself a list.
  static Value cons(Value car, Value cdr);
  static Value point(const double* p, int dimension);

  bool isNil() const { return kind == Kind::Nil; }
  bool isNumber() const { return kind == Kind::Int || kind == Kind::Real; }
  double number() const { return kind == Kind::Int ? i : r; }
  // A proper list of two or three numbers: what the host hands over as a point.
  bool isPoint() const;
};

inline ItemList::ItemList(std::vector<Value> items)
    : items_(std::make_shared<std::vector<Value>>(std::move(items))) {}
inline ItemList& ItemList::operator=(std::vector<Value> items) {
  items_ = std::make_shared<std::vector<Value>>(std::move(items));
  return *this;
}
inline const std::vector<Value>& emptyItems() {
  static const std::vector<Value> none;
  return none;
}
inline ItemList::operator const std::vector<Value>&() const { return items_ ? *items_ : emptyItems(); }
inline size_t ItemList::size() const { return items_ ? items_->size() : 0; }
inline const Value& ItemList::operator[](size_t k) const { return (*items_)[k]; }
inline Value& ItemList::operator[](size_t k) { return mutableItems()[k]; }
inline const Value& ItemList::front() const { return items_->front(); }
inline const Value& ItemList::back() const { return items_->back(); }
inline ItemList::const_iterator ItemList::begin() const { return static_cast<const std::vector<Value>&>(*this).begin(); }
inline ItemList::const_iterator ItemList::end() const { return static_cast<const std::vector<Value>&>(*this).end(); }
inline ItemList::iterator ItemList::begin() { return mutableItems().begin(); }
inline ItemList::iterator ItemList::end() { return mutableItems().end(); }
inline std::vector<Value>::const_reverse_iterator ItemList::rbegin() const {
  return static_cast<const std::vector<Value>&>(*this).rbegin();
}
inline std::vector<Value>::const_reverse_iterator ItemList::rend() const {
  return static_cast<const std::vector<Value>&>(*this).rend();
}
inline void ItemList::push_back(Value v) { mutableItems().push_back(std::move(v)); }
inline void ItemList::reserve(size_t n) { mutableItems().reserve(n); }
inline void ItemList::append(const ItemList& other) {
  const std::vector<Value>& from = other;
  if (from.empty()) return;
  std::vector<Value> copy = from;  // `other` may be this list
  auto& to = mutableItems();
  to.insert(to.end(), copy.begin(), copy.end());
}
template <typename It>
void ItemList::assign(It first, It last) {
  items_ = std::make_shared<std::vector<Value>>(first, last);
}
inline std::vector<Value>& ItemList::mutableItems() {
  if (!items_) items_ = std::make_shared<std::vector<Value>>();
  else if (items_.use_count() > 1) items_ = std::make_shared<std::vector<Value>>(*items_);
  return *items_;
}

// Appends the result-buffer form of `v` to `*link` and advances it: lists of two or three
// numbers become RTPOINT / RT3DPOINT, other lists RTLB ... RTLE (RTDOTE closes a dotted pair),
// integers that fit 16 bits RTSHORT and larger ones RTLONG. False when memory runs out.
bool appendResbuf(const Value& v, resbuf**& link);
// The chain of several values (LISP arguments), or null for none. Null on failure too.
resbuf* toResbufChain(const std::vector<Value>& values);

// Reads one value from a chain and advances `cursor` past it. False on a malformed chain
// (a list end without its start, a list never closed).
bool readResbufValue(const resbuf*& cursor, Value& out);
// Every value of the chain, in order.
bool readResbufChain(const resbuf* chain, std::vector<Value>& out);

// The printed form the command line shows (prin1): strings quoted with escapes, reals with
// six significant digits and always a decimal point, entity names and selection sets as
// "<Entity name: 1f>" and "<Selection set: 3>". A void value prints as nothing.
std::string printValue(const Value& v);
// The form princ writes: strings without quotes or escapes.
std::string princValue(const Value& v);

// Structural equality (equal), reals compared exactly unless `fuzz` is given.
bool valuesEqual(const Value& a, const Value& b, double fuzz = 0.0);

}  // namespace zr::lisp
