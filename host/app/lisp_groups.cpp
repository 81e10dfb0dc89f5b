// LISP lists of DXF groups to and from result-buffer chains.
#include "app/lisp_groups.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace zr::app {

using zr::lisp::Kind;
using zr::lisp::Value;

namespace {

// Gives 0 to 15 for a hexadecimal digit of either case, so 'b' and 'B' both give 11, and -1 for
// any other character, which setBinary takes as a refusal.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A binary chunk from its hexadecimal text (at most 127 bytes, as a chunk holds).
bool setBinary(resbuf* rb, const std::string& hex) {
  // An odd length would leave half a byte, and 254 characters are the most allowed. For example,
  // "0A1F" gives the two bytes 10 and 31.
  if (hex.size() % 2 != 0 || hex.size() / 2 > 127) return false;
  std::vector<char> bytes(hex.size() / 2);
  for (size_t k = 0; k < bytes.size(); ++k) {
    const int hi = hexDigit(hex[2 * k]), lo = hexDigit(hex[2 * k + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[k] = static_cast<char>(hi * 16 + lo);
  }
  rb->resval.rbinary.clen = static_cast<short>(bytes.size());
  // A zero-length chunk still gets a one-byte block, so a null buffer here can only mean the
  // allocation failed.
  rb->resval.rbinary.buf = static_cast<char*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
  if (rb->resval.rbinary.buf == nullptr) return false;
  if (!bytes.empty()) std::memcpy(rb->resval.rbinary.buf, bytes.data(), bytes.size());
  return true;
}

// The group code alone picks the value kind through acutRbValueKind. The LISP value must then be
// of that kind, so (8 . 3) is refused because code 8 wants a string.
bool setValue(resbuf* rb, int code, const Value& v) {
  switch (acutRbValueKind(code)) {
    case RbValueKind::String: return v.kind == Kind::Str && acutSetRbString(rb, v.s.c_str());
    case RbValueKind::Real:
      if (!v.isNumber()) return false;
      rb->resval.rreal = v.number();
      return true;
    case RbValueKind::Short:
      // A value outside the 16-bit range is refused rather than cut down: (70 . 40000) fails.
      if (v.kind != Kind::Int || v.i < INT16_MIN || v.i > INT16_MAX) return false;
      rb->resval.rint = static_cast<short>(v.i);
      return true;
    case RbValueKind::Long:
      // Only an integer is taken here, whereas the Real and Int64 cases take either kind of
      // number.
      if (v.kind != Kind::Int) return false;
      rb->resval.rlong = v.i;
      return true;
    case RbValueKind::Int64:
      // The bounds sit just inside the int64 range, so the cast below stays defined. A NaN fails
      // both comparisons and is refused too.
      if (!v.isNumber() || !(v.number() >= -9.2e18 && v.number() <= 9.2e18)) return false;
      rb->resval.mnInt64 = static_cast<int64_t>(v.number());
      return true;
    case RbValueKind::Point:
      if (!v.isPoint()) return false;
      // Missing coordinates become zero: for (10 1.0 2.0) the value is (1.0 2.0), which gives the
      // point 1.0, 2.0, 0.0.
      for (size_t k = 0; k < 3; ++k) rb->resval.rpoint[k] = k < v.items.size() ? v.items[k].number() : 0.0;
      return true;
    case RbValueKind::Name:
      if (v.kind != Kind::Ename) return false;
      rb->resval.rlname[0] = v.name[0];
      rb->resval.rlname[1] = v.name[1];
      return true;
    case RbValueKind::Binary: return v.kind == Kind::Str && setBinary(rb, v.s);
    // Codes with no value kind cannot be built from a list.
    case RbValueKind::None: return false;
  }
  return false;
}

// Always returns false, so callers can write return fail(...) or ... || fail(...).
bool fail(const Value& item, std::string& error) {
  error = "groupe DXF incorrect: " + zr::lisp::printShort(item);
  return false;
}

// One (code . value) group onto the chain.
bool appendGroup(const Value& item, resbuf**& link, std::string& error) {
  // The item must be a list of at least two items whose first item is an integer code, such as (8
  // . "0") or (10 1.0 2.0 0.0).
  if (item.kind != Kind::List || item.items.size() < 2 || item.items[0].kind != Kind::Int) return fail(item, error);
  const int code = item.items[0].i;
  if (code < INT16_MIN || code > INT16_MAX) return fail(item, error);
  // Code 0 is created under the RTDXF0 type rather than 0.
  resbuf* rb = acutNewRb(code == 0 ? RTDXF0 : code);
  if (rb == nullptr) {
    error = "mémoire insuffisante";
    return false;
  }
  *link = rb;
  // The buffer is already linked, so if setValue fails below, groupsFromList's release of the
  // whole chain frees this buffer as well. link now points at rbnext, ready for the next group.
  link = &rb->rbnext;
  // The value is the rest of the item: "0" for (8 . "0"), or (1.0 2.0 0.0) for (10 1.0 2.0 0.0).
  return setValue(rb, code, zr::lisp::rest(item)) || fail(item, error);
}

// (-3 ("APP" group ...) ...): the marker, then per application its name (1001) and groups.
bool appendExtendedData(const Value& item, resbuf**& link, std::string& error) {
  resbuf* marker = acutNewRb(-3);
  if (marker == nullptr) {
    error = "mémoire insuffisante";
    return false;
  }
  *link = marker;
  link = &marker->rbnext;
  // Item 0 is the -3 itself, so the applications start at index 1.
  for (size_t k = 1; k < item.properSize(); ++k) {
    const Value& app = item.items[k];
    if (app.kind != Kind::List || app.dotted || app.items[0].kind != Kind::Str) return fail(app, error);
    // The name becomes a (1001 . name) group, so ("APP" (1000 . "x")) is added as the groups 1001
    // "APP" and then 1000 "x".
    if (!appendGroup(Value::cons(Value::integer(1001), app.items[0]), link, error)) return false;
    for (size_t g = 1; g < app.items.size(); ++g) {
      if (!appendGroup(app.items[g], link, error)) return false;
    }
  }
  return true;
}

}  // namespace

bool groupsFromList(const Value& list, resbuf*& chain, std::string& error) {
  // Cleared first, so the caller finds a null chain on every failing return.
  chain = nullptr;
  if (list.kind != Kind::List || list.dotted) {
    error = "liste de groupes DXF attendue: " + zr::lisp::printShort(list);
    return false;
  }
  // link is the slot the next buffer goes into. It starts at the head, so the first append sets
  // chain itself.
  resbuf** link = &chain;
  for (const Value& item : list.items) {
    const bool isXdata = item.kind == Kind::List && item.items[0].kind == Kind::Int && item.items[0].i == -3;
    if (isXdata ? appendExtendedData(item, link, error) : appendGroup(item, link, error)) continue;
    // Whatever was already built is released and nulled, as the header promises.
    acutRelRb(chain);
    chain = nullptr;
    return false;
  }
  return true;
}

bool listFromGroups(const resbuf* chain, Value& list) {
  std::vector<Value> groups;
  if (!zr::lisp::readResbufChain(chain, groups)) return false;
  // After (-3): ((1001 . "APP") groups ...) become ("APP" groups ...) inside one -3 item.
  std::vector<Value> items, apps, app;
  bool inXdata = false;
  for (Value& g : groups) {
    // A group that is not a list headed by an integer counts as code 0, so it is kept as an
    // ordinary item while still before -3.
    const int code = g.kind == Kind::List && g.items[0].kind == Kind::Int ? g.items[0].i : 0;
    if (!inXdata) {
      // The -3 group itself is dropped; its single item is rebuilt at the end.
      if (code == -3) inXdata = true;
      else items.push_back(std::move(g));
      continue;
    }
    // Each 1001 opens a new application after storing the one before it. Groups that come after -3
    // but before any 1001 are dropped.
    if (code == 1001) {
      if (!app.empty()) apps.push_back(Value::list(std::move(app)));
      app = {zr::lisp::rest(g)};
    } else if (!app.empty()) {
      app.push_back(std::move(g));
    }
  }
  if (!app.empty()) apps.push_back(Value::list(std::move(app)));
  // The -3 goes first and the whole becomes the last item. For example, the chain (0 "LINE") -3
  // (1001 "APP") (1000 "x") gives ((0 . "LINE") (-3 ("APP" (1000 . "x")))).
  if (inXdata) {
    apps.insert(apps.begin(), Value::integer(-3));
    items.push_back(Value::list(std::move(apps)));
  }
  list = Value::list(std::move(items));
  return true;
}

}  // namespace zr::app
