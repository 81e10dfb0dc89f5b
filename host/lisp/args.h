// Argument checks of built-in functions with the host's messages: for the LISP layer's own
// functions and the application layer's functions on drawings.
#pragma once

#include <string>
#include <vector>

#include "lisp/value.h"

namespace zr::lisp::detail {

using Args = std::vector<Value>;

inline bool arity(const Args& a, size_t min, size_t max, std::string& error) {
  if (a.size() >= min && a.size() <= max) return true;
  error = a.size() < min ? "nombre d'arguments insuffisant" : "nombre d'arguments trop grand";
  return false;
}

// "type d'argument incorrect: stringp 12": what was expected, then the value (cut when long).
inline bool badType(const char* expected, const Value& v, std::string& error) {
  error = std::string("type d'argument incorrect: ") + expected + " " + printShort(v);
  return false;
}

inline bool needList(const Value& v, std::string& error) { return v.isList() || badType("listp", v, error); }

// A proper list (nil included).
inline bool needProperList(const Value& v, std::string& error) {
  return (v.isList() && !v.dotted) || badType("listp", v, error);
}

inline bool needNumbers(const Args& a, std::string& error) {
  for (const auto& v : a) {
    if (!v.isNumber()) return badType("numberp:", v, error);
  }
  return true;
}

inline bool needString(const Value& v, std::string& error) {
  return v.kind == Kind::Str || badType("stringp", v, error);
}

inline bool needInt(const Value& v, std::string& error) { return v.kind == Kind::Int || badType("fixnump:", v, error); }

inline bool needSymbol(const Value& v, std::string& error) { return v.kind == Kind::Sym || badType("symbolp", v, error); }

inline bool needEname(const Value& v, std::string& error) { return v.kind == Kind::Ename || badType("lentityp", v, error); }

inline bool needPicks(const Value& v, std::string& error) { return v.kind == Kind::Picks || badType("lselsetp", v, error); }

}  // namespace zr::lisp::detail
