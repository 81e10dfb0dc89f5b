// The LISP built-ins on strings. Strings are UTF-8: lengths and positions count characters.
#include <algorithm>
#include <string>

#include "core/text.h"
#include "lisp/args.h"
#include "lisp/reader.h"
#include "lisp/state.h"

namespace zr::lisp::detail {
namespace {

bool fnStrcat(Args& a, Value& r, std::string& e) {
  size_t size = 0;
  for (const auto& v : a) {
    if (!needString(v, e)) return false;
    size += v.s.size();
  }
  if (!stringFits(size)) {
    e = kOutOfMemory;
    return false;
  }
  std::string out;
  out.reserve(size);
  // A string of megabytes is one step of the evaluator that may last seconds (a string doubled
  // up to a gigabyte): the interrupt key is asked at each mebibyte copied.
  constexpr size_t kMorceau = size_t(1) << 20;
  size_t depuisQuestion = 0;
  for (const auto& v : a) {
    for (size_t fait = 0; fait < v.s.size();) {
      const size_t n = std::min(kMorceau - depuisQuestion, v.s.size() - fait);
      out.append(v.s, fait, n);
      fait += n;
      depuisQuestion += n;
      if (depuisQuestion == kMorceau) {
        depuisQuestion = 0;
        if (breakAsked(e)) return false;
      }
    }
  }
  r = Value::str(std::move(out));
  return true;
}

bool fnStrlen(Args& a, Value& r, std::string& e) {
  int64_t n = 0;
  for (const auto& v : a) {
    if (!needString(v, e)) return false;
    n += static_cast<int64_t>(zr::text::charCount(v.s));
  }
  r = Value::wideInteger(n);
  return true;
}

// (substr string start [length]): `length` characters from character `start` (the first is 1).
bool fnSubstr(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 3, e) || !needString(a[0], e)) return false;
  if (a[1].kind != Kind::Int || a[1].i < 1) return badType("fixnump:", a[1], e);
  if (a.size() == 3 && (a[2].kind != Kind::Int || a[2].i < 0)) return badType("fixnump:", a[2], e);
  const std::string_view s = a[0].s;
  const size_t from = zr::text::byteOffset(s, static_cast<size_t>(a[1].i) - 1);
  const std::string_view tail = s.substr(from);
  const size_t length = a.size() == 3 ? zr::text::byteOffset(tail, static_cast<size_t>(a[2].i)) : tail.size();
  if (!stringFits(length)) {
    e = kOutOfMemory;
    return false;
  }
  r = Value::str(std::string(tail.substr(0, length)));
  return true;
}

bool fnStrcase(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 2, e) || !needString(a[0], e)) return false;
  const bool lower = a.size() == 2 && !a[1].isNil();
  if (!stringFits(a[0].s.size())) {
    e = kOutOfMemory;
    return false;
  }
  r = Value::str(lower ? zr::text::toLower(a[0].s) : zr::text::toUpper(a[0].s));
  return true;
}

// (ascii string): the code of its first character, 0 for an empty string.
bool fnAscii(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needString(a[0], e)) return false;
  size_t pos = 0;
  const char32_t c = a[0].s.empty() ? 0 : zr::text::nextCodePoint(a[0].s, pos);
  r = Value::integer(static_cast<int32_t>(c >= zr::text::kStrayByte ? c - zr::text::kStrayByte : c));
  return true;
}

// (chr code): the one-character string of a code point ("" for 0).
bool fnChr(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needInt(a[0], e)) return false;
  const int32_t c = a[0].i;
  if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    e = "erreur de domaine de fonction: " + std::to_string(c);
    return false;
  }
  std::string out;
  if (c != 0) zr::text::appendCodePoint(out, static_cast<char32_t>(c));
  r = Value::str(std::move(out));
  return true;
}

// (read [string]): the first expression of the string, unevaluated.
bool fnRead(Args& a, Value& r, std::string& e) {
  if (!arity(a, 0, 1, e)) return false;
  if (a.empty()) {
    r = Value::nil();
    return true;
  }
  return needString(a[0], e) && readFirst(a[0].s, r, e);
}

}  // namespace

void registerStringBuiltins() {
  registerBuiltins({
      {"STRCAT", fnStrcat}, {"STRLEN", fnStrlen}, {"SUBSTR", fnSubstr}, {"STRCASE", fnStrcase},
      {"ASCII", fnAscii},   {"CHR", fnChr},       {"READ", fnRead},
  });
}

}  // namespace zr::lisp::detail
