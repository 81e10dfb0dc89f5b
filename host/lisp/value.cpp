// LISP values: conversion to and from result buffers and the printed forms.
#include "lisp/value.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace zr::lisp {

Value Value::list(std::vector<Value> items) {
  if (items.empty()) return nil();
  Value v;
  v.kind = Kind::List;
  v.items = std::move(items);
  return v;
}

Value Value::cons(Value car, Value cdr) {
  Value v;
  v.kind = Kind::List;
  if (cdr.kind != Kind::List) {
    std::vector<Value> items;
    items.reserve(2);
    items.push_back(std::move(car));
    if (cdr.kind != Kind::Nil) items.push_back(std::move(cdr));
    v.dotted = cdr.kind != Kind::Nil;
    v.items = std::move(items);
    return v;
  }
  // The cdr's items are shared, so each is copied cheaply.
  const std::vector<Value>& rest = cdr.items;
  std::vector<Value> items;
  items.reserve(rest.size() + 1);
  items.push_back(std::move(car));
  items.insert(items.end(), rest.begin(), rest.end());
  v.items = std::move(items);
  v.dotted = cdr.dotted;
  return v;
}

Value Value::point(const double* p, int dimension) {
  std::vector<Value> items;
  for (int k = 0; k < dimension; ++k) items.push_back(real(p[k]));
  return list(std::move(items));
}

bool Value::isPoint() const {
  if (kind != Kind::List || dotted || (items.size() != 2 && items.size() != 3)) return false;
  for (const auto& item : items) {
    if (!item.isNumber()) return false;
  }
  return true;
}

static resbuf* newNode(int type, resbuf**& link) {
  resbuf* rb = acutNewRb(type);
  if (rb == nullptr) return nullptr;
  *link = rb;
  link = &rb->rbnext;
  return rb;
}

bool appendResbuf(const Value& v, resbuf**& link) {
  resbuf* rb = nullptr;
  switch (v.kind) {
    case Kind::Nil: return newNode(RTNIL, link) != nullptr;
    case Kind::T: return newNode(RTT, link) != nullptr;
    case Kind::Void: return newNode(RTVOID, link) != nullptr;
    case Kind::Int:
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
      return acutSetRbString(rb, v.s.c_str());
    case Kind::Ename:
    case Kind::Picks:
      if ((rb = newNode(v.kind == Kind::Ename ? RTENAME : RTPICKS, link)) == nullptr) return false;
      rb->resval.rlname[0] = v.name[0];
      rb->resval.rlname[1] = v.name[1];
      return true;
    case Kind::List:
      if (v.isPoint()) {
        if ((rb = newNode(v.items.size() == 2 ? RTPOINT : RT3DPOINT, link)) == nullptr) return false;
        for (size_t k = 0; k < v.items.size(); ++k) rb->resval.rpoint[k] = v.items[k].number();
        return true;
      }
      if (newNode(RTLB, link) == nullptr) return false;
      for (const auto& item : v.items) {
        if (!appendResbuf(item, link)) return false;
      }
      return newNode(v.dotted ? RTDOTE : RTLE, link) != nullptr;
  }
  return false;
}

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

static Value nameOf(const resbuf* rb, Kind kind) {
  Value v;
  v.kind = kind;
  v.name[0] = rb->resval.rlname[0];
  v.name[1] = rb->resval.rlname[1];
  return v;
}

bool readResbufValue(const resbuf*& cursor, Value& out) {
  const resbuf* rb = cursor;
  if (rb == nullptr) return false;
  cursor = rb->rbnext;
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
    case RTPICKS: out = nameOf(rb, Kind::Picks); return true;
    case RTLB: {
      std::vector<Value> items;
      while (cursor != nullptr && cursor->restype != RTLE && cursor->restype != RTDOTE) {
        Value item;
        if (!readResbufValue(cursor, item)) return false;
        items.push_back(std::move(item));
      }
      if (cursor == nullptr) return false;  // never closed
      const bool dotted = cursor->restype == RTDOTE;
      cursor = cursor->rbnext;
      if (dotted && items.size() < 2) return false;
      out = Value::list(std::move(items));
      out.dotted = dotted;
      return true;
    }
    default: break;
  }
  // A DXF group (entity lists, extended data) reads as the dotted pair (code . value).
  Value code = Value::integer(rb->restype);
  const int type = (rb->restype == RTDXF0) ? 0 : rb->restype;
  if (rb->restype == RTDXF0) code = Value::integer(0);
  switch (acutRbValueKind(type)) {
    case RbValueKind::Real: out = Value::cons(code, Value::real(rb->resval.rreal)); return true;
    case RbValueKind::Short: out = Value::cons(code, Value::integer(rb->resval.rint)); return true;
    case RbValueKind::Long: out = Value::cons(code, Value::integer(rb->resval.rlong)); return true;
    case RbValueKind::Int64:
      out = Value::cons(code, Value::real(static_cast<double>(rb->resval.mnInt64)));
      return true;
    case RbValueKind::String:
      out = Value::cons(code, Value::str(rb->resval.rstring != nullptr ? rb->resval.rstring : ""));
      return true;
    case RbValueKind::Point: out = Value::cons(code, Value::point(rb->resval.rpoint, 3)); return true;
    case RbValueKind::Name: out = Value::cons(code, nameOf(rb, Kind::Ename)); return true;
    case RbValueKind::Binary: out = Value::cons(code, Value::str("<binaire>")); return true;
    case RbValueKind::None:
      if (type == -3) { out = Value::list({Value::integer(-3)}); return true; }
      break;
  }
  return false;
}

bool readResbufChain(const resbuf* chain, std::vector<Value>& out) {
  out.clear();
  while (chain != nullptr) {
    Value v;
    if (!readResbufValue(chain, v)) return false;
    out.push_back(std::move(v));
  }
  return true;
}

static std::string formatReal(double x) {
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

static std::string quoted(const std::string& text) {
  std::string out = "\"";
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
  return out + "\"";
}

static std::string print(const Value& v, bool escape) {
  char buf[64];
  switch (v.kind) {
    case Kind::Nil: return "nil";
    case Kind::T: return "T";
    case Kind::Void: return "";
    case Kind::Int: return std::to_string(v.i);
    case Kind::Real: return formatReal(v.r);
    case Kind::Str: return escape ? quoted(v.s) : v.s;
    case Kind::Sym: return v.s;
    case Kind::Ename:
      std::snprintf(buf, sizeof buf, "<Entity name: %" PRIx64 ">", static_cast<uint64_t>(v.name[0]));
      return buf;
    case Kind::Picks:
      std::snprintf(buf, sizeof buf, "<Selection set: %" PRId64 ">", v.name[0]);
      return buf;
    case Kind::List: {
      std::string out = "(";
      for (size_t k = 0; k < v.items.size(); ++k) {
        if (k > 0) out += (v.dotted && k + 1 == v.items.size()) ? " . " : " ";
        out += print(v.items[k], escape);
      }
      return out + ")";
    }
  }
  return "";
}

std::string printValue(const Value& v) { return print(v, true); }
std::string princValue(const Value& v) { return print(v, false); }

bool valuesEqual(const Value& a, const Value& b, double fuzz) {
  if (a.isNumber() && b.isNumber()) {
    if (a.kind == Kind::Int && b.kind == Kind::Int) return a.i == b.i;
    return std::fabs(a.number() - b.number()) <= fuzz;
  }
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Kind::Nil: case Kind::T: case Kind::Void: return true;
    case Kind::Str: case Kind::Sym: return a.s == b.s;
    case Kind::Ename: case Kind::Picks: return a.name[0] == b.name[0] && a.name[1] == b.name[1];
    case Kind::List:
      if (a.items.size() != b.items.size() || a.dotted != b.dotted) return false;
      for (size_t k = 0; k < a.items.size(); ++k) {
        if (!valuesEqual(a.items[k], b.items[k], fuzz)) return false;
      }
      return true;
    default: return false;
  }
}

}  // namespace zr::lisp
