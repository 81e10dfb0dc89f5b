// LISP values: shared lists, conversion to and from result buffers and the printed forms.
// Nothing here recurses on the nesting of lists: values come from scripts and plug-ins, and a
// list nested 100,000 deep must print, compare, convert and be freed like any other.
#include "lisp/value.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <utility>

#include "core/text.h"
#include "lisp/interp.h"

namespace zr::lisp {

namespace {

// A shared empty vector whose reverse iterators serve as begin and end of a list that has no
// store, so both iterators of an empty list come from one container and compare equal.
const std::vector<Value>& emptyStore() {
  static const std::vector<Value> none;
  return none;
}

}  // namespace

// Items arrive first to last and are reversed, so the first item sits at the vector's end and a
// cons can append there. For example, {a, b, c} is stored as c, b, a with size 3, and front()
// reads index 3-1-0 = 2, which is a. An empty vector leaves store_ null.
ItemList::ItemList(std::vector<Value> items) {
  if (items.empty()) return;
  std::reverse(items.begin(), items.end());
  size_ = items.size();
  store_ = std::make_shared<Store>(std::move(items));
}

namespace {

// The text of a value being copied, once the copy is known to fit (see Value's copy).
const std::string& textToCopy(const std::string& text) {
  // Only copies of at least one mebibyte made while LISP evaluates are checked against stringFits.
  // Smaller copies, and copies made outside evaluation, skip the check. The throw comes before the
  // member initializer allocates the new string.
  constexpr size_t kLargeText = size_t(1) << 20;
  if (text.size() >= kLargeText && evaluating() && !stringFits(text.size())) throw std::bad_alloc();
  return text;
}

// A store of `items` items is made only while it fits (see listFits).
void checkItems(size_t items) {
  // Called before a store of `items` entries is allocated, so that the list ceiling shows as
  // std::bad_alloc rather than as a real allocation.
  if (evaluating() && !listFits(items)) throw std::bad_alloc();
}

}  // namespace

// The text goes through textToCopy so the size check runs before any allocation. The items copy
// only shares the store pointer, and `owned` shares the selection set, so a copy keeps that set
// alive too.
Value::Value(const Value& other)
    : kind(other.kind),
      i(other.i),
      r(other.r),
      s(textToCopy(other.s)),
      name{other.name[0], other.name[1]},
      items(other.items),
      dotted(other.dotted),
      owned(other.owned) {}

// A whole copy is built first and then move-assigned. If the copy throws (the large-text check),
// *this is left unchanged. Self-assignment is skipped.
Value& Value::operator=(const Value& other) {
  if (this != &other) *this = Value(other);
  return *this;
}

// The parameter is taken by value, so both copy and move assignment land here. After the swap,
// `other` holds the old store, and its destructor passes it through release.
ItemList& ItemList::operator=(ItemList other) noexcept {
  std::swap(store_, other.store_);
  std::swap(size_, other.size_);
  return *this;  // `other` frees what this list held
}

// Freeing goes through release, so destroying a deeply nested list never recurses.
ItemList::~ItemList() { release(store_); }

// A null store (empty list) has nothing to free.
void ItemList::release(std::shared_ptr<Store>& store) {
  if (!store) return;
  // Other lists still share the store, so dropping this reference frees no item and needs no
  // queue.
  if (store.use_count() > 1) {
    store.reset();
    return;
  }
  // The last holder frees the items. Lists freed meanwhile (the items' own lists, at any
  // depth) only queue their stores here, so the stack never grows with the nesting.
  static std::vector<std::shared_ptr<Store>>* pending = nullptr;
  // A release loop is already running further up the stack: this store is being freed because an
  // item of a store that loop is destroying held it. The store is queued and freed by that loop
  // once the current reset returns.
  if (pending != nullptr) {
    pending->push_back(std::move(store));
    return;
  }
  // The outermost call owns the queue. Resetting a store destroys its Values, whose ItemList
  // destructors come back here and only push their stores. For a list nested three deep, resetting
  // the outer store queues the middle one, the next pass frees the middle one and queues the inner
  // one, and so on, with the stack staying flat.
  std::vector<std::shared_ptr<Store>> queue;
  pending = &queue;
  queue.push_back(std::move(store));
  while (!queue.empty()) {
    // The store is moved out before pop_back so that pushes made during the reset may reallocate
    // the queue without touching it.
    std::shared_ptr<Store> last = std::move(queue.back());
    queue.pop_back();
    last.reset();
  }
  // Cleared so the next top-level release starts its own loop.
  pending = nullptr;
}

// A reverse iterator built on position p reads p-1. Built on cbegin()+size_, it reads
// store[size_-1], the first item, and end() at cbegin() stops after store[0], the last item.
// Entries past size_, which other lists put in front, are never visited.
ItemList::const_iterator ItemList::begin() const {
  return store_ ? const_iterator(store_->cbegin() + static_cast<std::ptrdiff_t>(size_)) : emptyStore().crbegin();
}

ItemList::const_iterator ItemList::end() const { return store_ ? const_iterator(store_->cbegin()) : emptyStore().crend(); }

// The first items sit at the high indices, so dropping `count` of them keeps the low size_-count
// entries of the same store. For example, a size of 5 with rest(2) sees store[0..2]. A count of
// size_ or more gives an empty list with no store.
ItemList ItemList::rest(size_t count) const {
  if (count >= size_) return ItemList();
  return ItemList(store_, size_ - count);
}

// Appending in place needs two things. The list must end at the store's end: a list whose store is
// already longer has been extended by another holder and must copy. The store must also have spare
// capacity. Otherwise, for example with size_ 3 and no room, a new store of capacity max(4, 2*4) =
// 8 gets the 3 visible entries plus `first`, and the next four cons calls append in place.
ItemList ItemList::withFront(Value first) const {
  // In place only without reallocation: references to the items stay valid for every holder.
  if (store_ && store_->size() == size_ && size_ < store_->capacity()) {
    store_->push_back(std::move(first));
    return ItemList(store_, size_ + 1);
  }
  auto grown = std::make_shared<Store>();
  const size_t capacity = std::max<size_t>(4, 2 * (size_ + 1));
  // The ceiling is checked on the full capacity reserved, not only on the entries used.
  checkItems(capacity);
  grown->reserve(capacity);
  if (store_) grown->assign(store_->cbegin(), store_->cbegin() + static_cast<std::ptrdiff_t>(size_));
  grown->push_back(std::move(first));
  return ItemList(std::move(grown), size_ + 1);
}

// The reverse iterators yield the items first to last, so the vector reads in list order.
std::vector<Value> ItemList::toVector() const {
  checkItems(size_);
  return std::vector<Value>(begin(), end());
}

namespace {

// The release callback. While it is null, destroying an OwnedSet only drops its registry entry.
void (*releaseSet)(const int64_t name[2]) = nullptr;

// The sets LISP owns, by name. Never destroyed: values held by other statics may go after it at
// the program's end.
std::map<std::pair<int64_t, int64_t>, std::weak_ptr<OwnedSet>>& ownedSets() {
  // The map holds weak pointers, so it never keeps a set alive: a set lives exactly as long as the
  // values whose `owned` names it.
  static auto* all = new std::map<std::pair<int64_t, int64_t>, std::weak_ptr<OwnedSet>>();
  return *all;
}

}  // namespace

// The entry is erased before the name goes to the callback, so a later picks() of a reused name
// finds no stale owner and yields an unowned value.
OwnedSet::~OwnedSet() {
  ownedSets().erase({name_[0], name_[1]});
  if (releaseSet != nullptr) releaseSet(name_);
}

// Stores the callback used by every later OwnedSet destructor. Null turns releasing off.
void setSelectionRelease(void (*release)(const int64_t name[2])) { releaseSet = release; }

// The registry's size: the owned sets whose OwnedSet has not yet been destroyed.
size_t ownedSelectionSets() { return ownedSets().size(); }

// lock() yields the live OwnedSet, so the new value shares ownership with the values already
// naming the set. A name absent from the registry leaves `owned` null and the set is never
// released through LISP.
Value Value::picks(const int64_t n[2]) {
  Value v;
  v.kind = Kind::Picks;
  v.name[0] = n[0];
  v.name[1] = n[1];
  const auto it = ownedSets().find({n[0], n[1]});
  if (it != ownedSets().end()) v.owned = it->second.lock();
  return v;
}

// An existing owner is reused, so a name handed over twice shares one OwnedSet and is released
// once. Otherwise a new owner is made and recorded as a weak pointer.
Value Value::ownedPicks(const int64_t n[2]) {
  Value v = picks(n);
  if (v.owned == nullptr) {
    v.owned = std::make_shared<OwnedSet>(n);
    ownedSets()[{n[0], n[1]}] = v.owned;
  }
  return v;
}

// For example, -5 stays an Int, while 3000000000 exceeds INT32_MAX and becomes the real 3e9.
Value Value::wideInteger(int64_t n) {
  if (n >= INT32_MIN && n <= INT32_MAX) return integer(static_cast<int32_t>(n));
  return real(static_cast<double>(n));
}

// The empty list is Nil, so no items gives nil. Otherwise the vector converts to an ItemList,
// which reverses it.
Value Value::list(std::vector<Value> items) {
  if (items.empty()) return nil();
  Value v;
  v.kind = Kind::List;
  v.items = std::move(items);
  return v;
}

// A list cdr is shared through withFront and keeps its dotted flag, so (cons 1 (2 . 3)) gives the
// three items 1 2 3, still dotted, printed (1 2 . 3). A nil cdr gives the one-item proper list
// (car). Any other atom gives two items with dotted set: (car . cdr).
Value Value::cons(Value car, Value cdr) {
  Value v;
  v.kind = Kind::List;
  if (cdr.kind == Kind::List) {
    v.items = cdr.items.withFront(std::move(car));
    v.dotted = cdr.dotted;
    return v;
  }
  std::vector<Value> items;
  items.reserve(2);
  items.push_back(std::move(car));
  if (cdr.kind != Kind::Nil) {
    items.push_back(std::move(cdr));
    v.dotted = true;
  }
  v.items = std::move(items);
  return v;
}

// Every coordinate becomes a Real. A dimension of 0 yields nil through list().
Value Value::point(const double* p, int dimension) {
  std::vector<Value> items;
  for (int k = 0; k < dimension; ++k) items.push_back(real(p[k]));
  return list(std::move(items));
}

// Ints and reals both count, so (1 2) is a point. appendResbuf sends such lists as RTPOINT or
// RT3DPOINT instead of RTLB ... RTLE.
bool Value::isPoint() const {
  if (kind != Kind::List || dotted || (items.size() != 2 && items.size() != 3)) return false;
  for (const auto& item : items) {
    if (!item.isNumber()) return false;
  }
  return true;
}

// (a . b), held as two dotted items, gives the atom b. (a b . c) gives the shared two items (b .
// c), still dotted. (a b) gives the proper list (b).
Value rest(const Value& list) {
  if (list.kind != Kind::List || list.items.size() < 2) return Value::nil();
  if (list.dotted && list.items.size() == 2) return list.items[1];
  Value r;
  r.kind = Kind::List;
  r.items = list.items.rest(1);
  r.dotted = list.dotted;
  return r;
}

namespace {

// Links the new node where `link` points and moves `link` to its rbnext, so successive calls build
// the chain in order. On allocation failure, neither the chain nor `link` changes.
resbuf* newNode(int type, resbuf**& link) {
  resbuf* rb = acutNewRb(type);
  if (rb == nullptr) return nullptr;
  *link = rb;
  link = &rb->rbnext;
  return rb;
}

// A value that is no list of the chain's RTLB ... RTLE kind: an atom or a point.
bool appendAtom(const Value& v, resbuf**& link) {
  resbuf* rb = nullptr;
  switch (v.kind) {
    case Kind::Nil: return newNode(RTNIL, link) != nullptr;
    case Kind::T: return newNode(RTT, link) != nullptr;
    case Kind::Void: return newNode(RTVOID, link) != nullptr;
    case Kind::Int:
      // For example, -7 fits and goes out as RTSHORT, while 40000 exceeds INT16_MAX and goes out
      // as RTLONG.
      if (v.i >= INT16_MIN && v.i <= INT16_MAX) {
        if ((rb = newNode(RTSHORT, link)) == nullptr) return false;
        rb->resval.rint = static_cast<short>(v.i);
      } else {
        if ((rb = newNode(RTLONG, link)) == nullptr) return false;
        rb->resval.rlong = v.i;
      }
      return true;
    case Kind::Real:
      if ((rb = newNode(RTREAL, link)) == nullptr) return false;
      rb->resval.rreal = v.r;
      return true;
    case Kind::Str:
    case Kind::Sym:
      if ((rb = newNode(RTSTR, link)) == nullptr) return false;
      // Both strings and symbols travel as RTSTR. A symbol sends its upper-case name, so it reads
      // back as a string.
      return acutSetRbString(rb, v.s.c_str());
    case Kind::Ename:
    case Kind::Picks:
      if ((rb = newNode(v.kind == Kind::Ename ? RTENAME : RTPICKS, link)) == nullptr) return false;
      rb->resval.rlname[0] = v.name[0];
      rb->resval.rlname[1] = v.name[1];
      return true;
    case Kind::List:  // a point
      // Only points reach here, because appendResbuf routes every other list through RTLB.
      // number() turns Int coordinates into doubles.
      if ((rb = newNode(v.items.size() == 2 ? RTPOINT : RT3DPOINT, link)) == nullptr) return false;
      for (size_t k = 0; k < v.items.size(); ++k) rb->resval.rpoint[k] = v.items[k].number();
      return true;
  }
  return false;
}

}  // namespace

// Walks the value depth first with an explicit stack of open lists and the index of each one's
// next item. For example, ("a" (1 "b")) gives RTLB, RTSTR, RTLB, RTSHORT, RTSTR, RTLE, RTLE. A
// dotted list's final cdr is its last item, followed by RTDOTE. On failure, the nodes already
// linked stay in the chain for the caller to free.
bool appendResbuf(const Value& v, resbuf**& link) {
  struct Open {
    const Value* list;
    size_t next;
  };
  std::vector<Open> open;
  const Value* current = &v;
  for (;;) {
    if (current != nullptr) {
      if (current->kind == Kind::List && !current->isPoint()) {
        if (newNode(RTLB, link) == nullptr) return false;
        open.push_back({current, 0});
      } else if (!appendAtom(*current, link)) {
        return false;
      }
      current = nullptr;
    }
    if (open.empty()) return true;
    // `top` is looked up again on every pass, because opening a nested list may reallocate `open`.
    Open& top = open.back();
    if (top.next < top.list->items.size()) {
      current = &top.list->items[top.next++];
      continue;
    }
    if (newNode(top.list->dotted ? RTDOTE : RTLE, link) == nullptr) return false;
    open.pop_back();
  }
}

// The values follow each other with no enclosing RTLB. On any failure, the partial chain is
// released and null returned, so null means both "no values" and "failed".
resbuf* toResbufChain(const std::vector<Value>& values) {
  resbuf* head = nullptr;
  resbuf** link = &head;
  for (const auto& v : values) {
    if (!appendResbuf(v, link)) {
      acutRelRb(head);
      return nullptr;
    }
  }
  return head;
}

namespace {

// Copies the two name words. Selection sets do not use this; they go through Value::picks so they
// share a LISP-owned set.
Value nameOf(const resbuf* rb, Kind kind) {
  Value v;
  v.kind = kind;
  v.name[0] = rb->resval.rlname[0];
  v.name[1] = rb->resval.rlname[1];
  return v;
}

// One node that is neither a list start nor a list end.
bool readAtom(const resbuf* rb, Value& out) {
  switch (rb->restype) {
    case RTNIL: out = Value::nil(); return true;
    case RTT: out = Value::t(); return true;
    case RTNONE:
    case RTVOID: out = Value::voidValue(); return true;
    case RTSHORT: out = Value::integer(rb->resval.rint); return true;
    case RTLONG: out = Value::integer(rb->resval.rlong); return true;
    case RTREAL:
    case RTANG:
    case RTORINT: out = Value::real(rb->resval.rreal); return true;
    case RTSTR: out = Value::str(rb->resval.rstring != nullptr ? rb->resval.rstring : ""); return true;
    case RTPOINT: out = Value::point(rb->resval.rpoint, 2); return true;
    case RT3DPOINT: out = Value::point(rb->resval.rpoint, 3); return true;
    case RTENAME: out = nameOf(rb, Kind::Ename); return true;
    case RTPICKS: out = Value::picks(rb->resval.rlname); return true;
    default: break;
  }
  // A DXF group (entity lists, extended data) reads as the dotted pair (code . value).
  const int type = (rb->restype == RTDXF0) ? 0 : rb->restype;
  const Value code = Value::integer(type);
  switch (acutRbValueKind(type)) {
    case RbValueKind::Real: out = Value::cons(code, Value::real(rb->resval.rreal)); return true;
    case RbValueKind::Short: out = Value::cons(code, Value::integer(rb->resval.rint)); return true;
    case RbValueKind::Long: out = Value::cons(code, Value::integer(rb->resval.rlong)); return true;
    case RbValueKind::Int64:
      // Integers are 32-bit, so a 64-bit group value becomes a real.
      out = Value::cons(code, Value::real(static_cast<double>(rb->resval.mnInt64)));
      return true;
    case RbValueKind::String:
      out = Value::cons(code, Value::str(rb->resval.rstring != nullptr ? rb->resval.rstring : ""));
      return true;
    case RbValueKind::Point: out = Value::cons(code, Value::point(rb->resval.rpoint, 3)); return true;
    case RbValueKind::Name: out = Value::cons(code, nameOf(rb, Kind::Ename)); return true;
    case RbValueKind::Binary: {
      // As hexadecimal text, as drawing files write binary chunks: it converts back.
      static const char kHex[] = "0123456789ABCDEF";
      std::string hex;
      const auto& chunk = rb->resval.rbinary;
      // Two hex digits per byte, high nibble first: the bytes 0x1F and 0xA0 give "1FA0". A null
      // buffer gives empty text.
      for (short k = 0; k < chunk.clen && chunk.buf != nullptr; ++k) {
        const auto b = static_cast<unsigned char>(chunk.buf[k]);
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
      }
      out = Value::cons(code, Value::str(std::move(hex)));
      return true;
    }
    case RbValueKind::None:
      // Group -3 carries no value and reads as the one-item list (-3). Any other code without a
      // value kind makes the node unreadable.
      if (type == -3) { out = Value::list({Value::integer(-3)}); return true; }
      break;
  }
  return false;
}

// The list of `items` whose last one is the final cdr: (a b . c), or (a b c) when the last
// item is the list (c).
Value dottedList(std::vector<Value> items) {
  Value result = std::move(items.back());
  items.pop_back();
  for (size_t k = items.size(); k-- > 0;) result = Value::cons(std::move(items[k]), std::move(result));
  return result;
}

}  // namespace

// The cursor moves before each node is examined, so on success it stands just past the value's
// last node. RTLB opens a vector, and RTLE or RTDOTE turns the innermost one into a value. Each
// finished value joins the enclosing list, or is returned when none is open. For RTLB, RTSHORT 1,
// RTSTR "x", RTLE, this gives (1 "x"). RTLB followed at once by RTLE gives nil.
bool readResbufValue(const resbuf*& cursor, Value& out) {
  std::vector<std::vector<Value>> open;  // the lists started and not yet ended
  for (;;) {
    const resbuf* rb = cursor;
    if (rb == nullptr) return false;  // nothing to read, or a list never closed
    cursor = rb->rbnext;
    Value v;
    if (rb->restype == RTLB) {
      open.emplace_back();
      continue;
    }
    if (rb->restype == RTLE || rb->restype == RTDOTE) {
      if (open.empty()) return false;  // an end without its start
      std::vector<Value> items = std::move(open.back());
      open.pop_back();
      if (rb->restype == RTDOTE) {
        if (items.size() < 2) return false;
        v = dottedList(std::move(items));
      } else {
        v = Value::list(std::move(items));
      }
    } else if (!readAtom(rb, v)) {
      return false;
    }
    if (open.empty()) {
      out = std::move(v);
      return true;
    }
    open.back().push_back(std::move(v));
  }
}

// Values are read until the chain runs out. On failure, `out` keeps the values read before the bad
// one. A null chain succeeds with `out` empty.
bool readResbufChain(const resbuf* chain, std::vector<Value>& out) {
  out.clear();
  while (chain != nullptr) {
    Value v;
    if (!readResbufValue(chain, v)) return false;
    out.push_back(std::move(v));
  }
  return true;
}

namespace {

// NaN and infinities get fixed spellings before to_chars. Six significant digits in general
// format, then ".0" is added when no point appears: 2 becomes "2.0", 1e+20 becomes "1.0e+20", and
// 2.5 stays "2.5".
std::string formatReal(double x) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "1.#INF" : "-1.#INF";
  // Locale-independent: the command line prints "2.5" whatever LC_NUMERIC says.
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 6).ptr;
  std::string s(buf, end);
  const size_t e = s.find('e');
  if (s.find('.') == std::string::npos) {
    if (e == std::string::npos) s += ".0";
    else s.insert(e, ".0");
  }
  return s;
}

// Quote, backslash, newline, carriage return, tab and escape become two-character escapes, so a"b
// prints as "a\"b". Every other byte, UTF-8 included, is copied as it is.
void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\x1b': out += "\\e"; break;
      default: out += c; break;
    }
  }
  out += '"';
}

// Appends the printed form of an atom; at most about `limit` bytes of a string's contents.
void appendAtom(std::string& out, const Value& v, bool escape, size_t limit) {
  char buf[64];
  switch (v.kind) {
    case Kind::Nil: out += "nil"; return;
    case Kind::T: out += "T"; return;
    case Kind::Void: return;
    case Kind::Int: out += std::to_string(v.i); return;
    case Kind::Real: out += formatReal(v.r); return;
    case Kind::Str: {
      const std::string_view text = std::string_view(v.s).substr(0, limit);
      if (escape) appendQuoted(out, text);
      else out += text;
      return;
    }
    case Kind::Sym: out += std::string_view(v.s).substr(0, limit); return;
    case Kind::Ename:
      std::snprintf(buf, sizeof buf, "<Entity name: %" PRIx64 ">", static_cast<uint64_t>(v.name[0]));
      out += buf;
      return;
    case Kind::Picks:
      std::snprintf(buf, sizeof buf, "<Selection set: %" PRId64 ">", v.name[0]);
      out += buf;
      return;
    case Kind::List: return;
  }
}

// The printed form, stopped once it is longer than `limit` bytes.
std::string print(const Value& v, bool escape, size_t limit) {
  struct Open {
    const Value* list;
    size_t next;
  };
  std::vector<Open> open;
  std::string out;
  const Value* current = &v;
  while (out.size() <= limit) {
    if (current != nullptr) {
      if (current->kind == Kind::List) {
        out += '(';
        open.push_back({current, 0});
      } else {
        appendAtom(out, *current, escape, limit);
      }
      current = nullptr;
    }
    if (open.empty()) break;
    Open& top = open.back();
    const size_t n = top.list->items.size();
    if (top.next < n) {
      if (top.next > 0) out += (top.list->dotted && top.next + 1 == n) ? " . " : " ";
      current = &top.list->items[top.next++];
      continue;
    }
    out += ')';
    open.pop_back();
  }
  return out;
}

}  // namespace

// With no limit, the walk always finishes and closes every list.
std::string printValue(const Value& v) { return print(v, true, SIZE_MAX); }
std::string princValue(const Value& v) { return print(v, false, SIZE_MAX); }

// With the default of 80 characters, printing stops after about 324 bytes.
std::string printShort(const Value& v, size_t maxChars) {
  // A character takes at most four bytes: printing that much is enough to cut it right.
  return zr::text::shortened(print(v, true, 4 * maxChars + 4), maxChars);
}

// Compares with an explicit stack of pairs, stopping at the first mismatch. Two Ints compare
// exactly, and any other pair of numbers compares by |x-y| <= fuzz: 1 equals 1.0 at fuzz 0, and
// 1.0 equals 1.05 at fuzz 0.1. Other kinds must match, strings compare case-sensitively, and
// selection sets compare by name only. Lists need the same length and dottedness, and their items
// are pushed pairwise.
bool valuesEqual(const Value& a, const Value& b, double fuzz) {
  std::vector<std::pair<const Value*, const Value*>> todo = {{&a, &b}};
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (x->isNumber() && y->isNumber()) {
      const bool same = (x->kind == Kind::Int && y->kind == Kind::Int) ? x->i == y->i
                                                                      : std::fabs(x->number() - y->number()) <= fuzz;
      if (!same) return false;
      continue;
    }
    if (x->kind != y->kind) return false;
    switch (x->kind) {
      case Kind::Nil: case Kind::T: case Kind::Void: break;
      case Kind::Str: case Kind::Sym:
        if (x->s != y->s) return false;
        break;
      case Kind::Ename: case Kind::Picks:
        if (x->name[0] != y->name[0] || x->name[1] != y->name[1]) return false;
        break;
      case Kind::List:
        if (x->items.size() != y->items.size() || x->dotted != y->dotted) return false;
        for (size_t k = 0; k < x->items.size(); ++k) todo.emplace_back(&x->items[k], &y->items[k]);
        break;
      default: return false;
    }
  }
  return true;
}

}  // namespace zr::lisp
