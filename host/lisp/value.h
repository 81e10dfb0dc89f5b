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

// A selection set LISP made (ssget): shared by every value naming it, and released through the
// function given to setSelectionRelease when the last of them goes (dropped, rebound, freed with
// the list or the document that held it).
class OwnedSet {
 public:
  explicit OwnedSet(const int64_t name[2]) : name_{name[0], name[1]} {}
  OwnedSet(const OwnedSet&) = delete;
  OwnedSet& operator=(const OwnedSet&) = delete;
  ~OwnedSet();

 private:
  int64_t name_[2];
};

// How a set LISP owns is released (the host's acedSSFree); null: never.
void setSelectionRelease(void (*release)(const int64_t name[2]));
// The sets LISP owns that a value still names.
size_t ownedSelectionSets();

// The items of a list, shared and never changed once made: a copy, the rest of a list (cdr)
// and a list with an item put in front (cons) copy no item, so that building a list of n items
// with cons costs O(n). The items sit last first in a shared vector of which a list sees the
// first size(); putting an item in front of the list that ends at the vector's end appends to
// the vector in place while it has room (the lists sharing it see nothing of it, and no
// reference to an item moves); otherwise the items go to a new vector of twice the size.
// Nested lists are freed one after another, never recursively, however deep they are.
class ItemList {
 public:
  using const_iterator = std::vector<Value>::const_reverse_iterator;

  ItemList() = default;
  ItemList(std::vector<Value> items);  // NOLINT: a vector of items, first to last, converts
  ItemList(const ItemList&) = default;
  ItemList(ItemList&&) noexcept = default;
  ItemList& operator=(ItemList other) noexcept;
  ~ItemList();

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Item k from the first (k < size()). Defined after Value, which they need whole.
  const Value& operator[](size_t k) const;
  const Value& front() const;
  const Value& back() const;
  const_iterator begin() const;
  const_iterator end() const;
  // The items after the first `count` (count <= size()), sharing them.
  ItemList rest(size_t count = 1) const;
  // `first` followed by these items.
  ItemList withFront(Value first) const;
  std::vector<Value> toVector() const;

 private:
  using Store = std::vector<Value>;
  ItemList(std::shared_ptr<Store> store, size_t size) : store_(std::move(store)), size_(size) {}
  static void release(std::shared_ptr<Store>& store);

  std::shared_ptr<Store> store_;
  size_t size_ = 0;
};

// One LISP value. The empty list is Nil. A dotted list keeps its final cdr as the last item.
// Integers are 32-bit: an integer result beyond 32 bits (sums, products, abs, fix, a literal)
// is given as a real.
struct Value {
  Kind kind = Kind::Nil;
  int32_t i = 0;
  double r = 0.0;
  std::string s;  // string contents, or a symbol's upper-case name
  int64_t name[2] = {0, 0};
  ItemList items;
  bool dotted = false;
  // The set a Picks value names, when LISP owns it.
  std::shared_ptr<OwnedSet> owned;

  Value() = default;
  // A copy of a string of a mebibyte or more made while LISP evaluates is bounded as a new string
  // is (stringFits): past the ceilings it throws std::bad_alloc, which the evaluation reports as
  // "mémoire insuffisante", so that copies of one string cannot take the memory either.
  Value(const Value& other);
  Value(Value&&) noexcept = default;
  Value& operator=(const Value& other);
  Value& operator=(Value&&) noexcept = default;
  ~Value() = default;

  static Value nil() { return Value{}; }
  static Value t() { Value v; v.kind = Kind::T; return v; }
  static Value integer(int32_t n) { Value v; v.kind = Kind::Int; v.i = n; return v; }
  // An integer when `n` fits 32 bits, else the real of the same value.
  static Value wideInteger(int64_t n);
  static Value real(double x) { Value v; v.kind = Kind::Real; v.r = x; return v; }
  static Value str(std::string text) { Value v; v.kind = Kind::Str; v.s = std::move(text); return v; }
  static Value sym(std::string upperName) { Value v; v.kind = Kind::Sym; v.s = std::move(upperName); return v; }
  static Value voidValue() { Value v; v.kind = Kind::Void; return v; }
  static Value ename(const int64_t n[2]) { Value v; v.kind = Kind::Ename; v.name[0] = n[0]; v.name[1] = n[1]; return v; }
  // A selection set; one that LISP owns is shared with the values already naming it, whoever
  // hands its name back (a plug-in's result, a chain read).
  static Value picks(const int64_t n[2]);
  // A set LISP takes over: released once no value names it.
  static Value ownedPicks(const int64_t n[2]);
  // A proper list of the items; no items gives nil.
  static Value list(std::vector<Value> items);
  // (car . cdr): a longer list when `cdr` is itself a list (sharing its items), (car) for nil.
  static Value cons(Value car, Value cdr);
  static Value point(const double* p, int dimension);

  bool isNil() const { return kind == Kind::Nil; }
  bool isList() const { return kind == Kind::List || kind == Kind::Nil; }
  bool isNumber() const { return kind == Kind::Int || kind == Kind::Real; }
  double number() const { return kind == Kind::Int ? i : r; }
  // A proper list of two or three numbers: what the host hands over as a point.
  bool isPoint() const;
  // The items of a proper list before a dotted list's final cdr.
  size_t properSize() const { return dotted ? items.size() - 1 : items.size(); }
};

inline const Value& ItemList::operator[](size_t k) const { return (*store_)[size_ - 1 - k]; }
inline const Value& ItemList::front() const { return (*this)[0]; }
inline const Value& ItemList::back() const { return (*store_)[0]; }

// The cdr: the rest of a list after its first item (the final cdr itself for (a . b)); nil for
// nil and for a list of one item.
Value rest(const Value& list);

// Appends the result-buffer form of `v` to `*link` and advances it: lists of two or three
// numbers become RTPOINT / RT3DPOINT, other lists RTLB ... RTLE (RTDOTE closes a dotted pair),
// integers that fit 16 bits RTSHORT and larger ones RTLONG. False when memory runs out.
bool appendResbuf(const Value& v, resbuf**& link);
// The chain of several values (LISP arguments), or null for none. Null on failure too.
resbuf* toResbufChain(const std::vector<Value>& values);

// Reads one value from a chain and advances `cursor` past it: a DXF group as (code . value),
// a binary chunk's value as hexadecimal text. False on a malformed chain (a list end without
// its start, a list never closed).
bool readResbufValue(const resbuf*& cursor, Value& out);
// Every value of the chain, in order.
bool readResbufChain(const resbuf* chain, std::vector<Value>& out);

// The printed form the command line shows (prin1): strings quoted with escapes, reals with
// six significant digits and always a decimal point, entity names and selection sets as
// "<Entity name: 1f>" and "<Selection set: 3>". A void value prints as nothing. Nesting of any
// depth prints (without recursion).
std::string printValue(const Value& v);
// The form princ writes: strings without quotes or escapes.
std::string princValue(const Value& v);
// The printed form cut to about `maxChars` characters ("…" marks the cut), for messages: a
// value of megabytes is not printed whole to be cut afterwards.
std::string printShort(const Value& v, size_t maxChars = 80);

// Structural equality (equal), reals compared exactly unless `fuzz` is given.
bool valuesEqual(const Value& a, const Value& b, double fuzz = 0.0);

}  // namespace zr::lisp
