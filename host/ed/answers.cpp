// Typed answers: numbers, points and keywords.
#include "ed/answers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "core/text.h"

namespace zr::ed {

namespace {

// Returns a narrower view of the same characters, with blanks removed from both ends by
// std::isspace; an all-blank input gives an empty view.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool equalNoCase(std::string_view a, std::string_view b) { return zr::text::equalNoCase(a, b); }

bool isPrefixNoCase(std::string_view prefix, std::string_view word) {
  return zr::text::startsWithNoCase(word, prefix);
}

// A character counts as capital when lowering it changes it and as small when raising it changes
// it, so digits and punctuation are neither.
bool isCapital(char32_t c) { return zr::text::lowerCase(c) != c; }
bool isSmall(char32_t c) { return zr::text::upperCase(c) != c; }

// Splits "a,b,c" into up to three numbers.
bool parseCoordinates(std::string_view text, double v[3], int& count) {
  count = 0;
  // Each pass parses the text before the next comma, or all of it when none is left; "1,2" gives
  // count 2, "1,,2" fails on the empty piece, and "1,2,3,4" fails on the count test before its
  // fourth piece is read.
  while (true) {
    const size_t comma = text.find(',');
    if (count == 3) return false;
    if (!parseNumber(text.substr(0, comma), v[count])) return false;
    ++count;
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

// True only when the word, read by code point, holds at least one small and one capital character:
// "LType" is mixed, "LTYPE" and "ltype" are not.
bool mixedCase(std::string_view word) {
  bool small = false, capital = false;
  for (size_t pos = 0; pos < word.size();) {
    const char32_t c = zr::text::nextCodePoint(word, pos);
    small = small || isSmall(c);
    capital = capital || isCapital(c);
  }
  return small && capital;
}

bool matches(const Keyword& kw, const std::string& name, std::string_view answer,
             const std::vector<Keyword>& all, bool global) {
  // The explicit abbreviation serves local names only: with "LType,LT", "lt" and "lty" match
  // because the prefix has at least as many characters as the abbreviation, while "l" does not.
  if (equalNoCase(answer, name)) return true;
  const size_t answerChars = zr::text::charCount(answer);
  if (!kw.abbrev.empty() && !global)
    return equalNoCase(answer, kw.abbrev) ||
           (isPrefixNoCase(answer, name) && answerChars >= zr::text::charCount(kw.abbrev));
  if (mixedCase(name)) {
    // "LType" is abbreviated by its capitals "LT", or any prefix that includes them all.
    std::string capitals;
    size_t lastCapital = 0;
    // n counts code points, so lastCapital is the position of the last capital or digit; for
    // "LType" capitals is "LT" and lastCapital is 1, so a prefix answer must reach two characters
    // ("lt", "lty") to match.
    for (size_t pos = 0, n = 0; pos < name.size(); ++n) {
      const char32_t c = zr::text::nextCodePoint(name, pos);
      if (isCapital(c) || (c >= U'0' && c <= U'9')) {
        zr::text::appendCodePoint(capitals, c);
        lastCapital = n;
      }
    }
    if (equalNoCase(answer, capitals)) return true;
    return isPrefixNoCase(answer, name) && answerChars > lastCapital;
  }
  // A single-case keyword: a prefix no other keyword shares.
  if (!isPrefixNoCase(answer, name)) return false;
  // Each other keyword is tested in the same local or global form; with "YES" and "YELLOW", "ye"
  // is shared and refused while "yel" matches. The address test needs `kw` to be an element of
  // `all`.
  for (const Keyword& other : all) {
    const std::string& o = global ? other.global : other.local;
    if (&other != &kw && isPrefixNoCase(answer, o)) return false;
  }
  return true;
}

}  // namespace

bool parseNumber(std::string_view text, double& value) {
  text = trim(text);
  // from_chars refuses a leading '+', so it is dropped here after trimming.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  // from_chars does not take ".5" or "-.5" as written by people; add the zero.
  std::string buffer;
  buffer.reserve(text.size() + 1);
  if (text[0] == '.') {
    buffer += '0';
  } else if (text.size() > 1 && text[0] == '-' && text[1] == '.') {
    buffer += "-0";
    text.remove_prefix(1);
  }
  buffer.append(text);
  const char* end = buffer.data() + buffer.size();
  // The default general format takes fixed and exponent forms; the whole buffer must be consumed,
  // so "12abc" fails, and an out-of-range value, inf or nan is refused.
  auto [ptr, ec] = std::from_chars(buffer.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool parsePoint(std::string_view text, const double base[3], double defaultZ, double out[3]) {
  text = trim(text);
  if (text.empty()) return false;
  bool relative = false;
  if (text.front() == '@') {
    relative = true;
    text.remove_prefix(1);
    text = trim(text);
  }
  const double origin[3] = {relative ? base[0] : 0.0, relative ? base[1] : 0.0,
                            relative ? base[2] : 0.0};
  // A lone "@" designates the base point itself.
  if (relative && text.empty()) {
    for (int i = 0; i < 3; ++i) out[i] = origin[i];
    return true;
  }
  const size_t lt = text.find('<');
  if (lt != std::string_view::npos) {
    double dist, angle;
    if (!parseNumber(text.substr(0, lt), dist) || !parseNumber(text.substr(lt + 1), angle))
      return false;
    // Example: "@10<90" from base (1,2,3) gives about (1,12,3), z kept from the base; without "@"
    // z is defaultZ.
    const double a = angle * M_PI / 180.0;
    out[0] = origin[0] + dist * std::cos(a);
    out[1] = origin[1] + dist * std::sin(a);
    out[2] = relative ? origin[2] : defaultZ;
    return true;
  }
  double v[3] = {0, 0, 0};
  int count;
  // A single number is not a point; "@1,2" from base (5,5,5) gives (6,7,5), and "1,2" with
  // defaultZ 4 gives (1,2,4).
  if (!parseCoordinates(text, v, count) || count < 2) return false;
  out[0] = origin[0] + v[0];
  out[1] = origin[1] + v[1];
  out[2] = count == 3 ? origin[2] + v[2] : (relative ? origin[2] : defaultZ);
  return true;
}

std::vector<Keyword> parseKeywords(const char* list) {
  std::vector<Keyword> locals;
  std::vector<std::string> globals;
  if (list == nullptr) return locals;
  std::istringstream in(list);
  std::string token;
  bool inGlobals = false;
  while (in >> token) {
    // Tokens from operator>> are never empty, so front() is valid; the first token starting with
    // '_' switches every later token to global names, and "_" alone only switches.
    if (token.front() == '_') {
      inGlobals = true;
      token.erase(0, 1);
      if (token.empty()) continue;
    }
    if (inGlobals) {
      globals.push_back(token);
      continue;
    }
    Keyword kw;
    const size_t comma = token.find(',');
    kw.local = token.substr(0, comma);
    if (comma != std::string::npos) kw.abbrev = token.substr(comma + 1);
    if (kw.local.empty()) continue;
    locals.push_back(kw);
  }
  // Globals pair with locals by position: "Oui Non _Yes No" gives Oui/Yes and Non/No; a local
  // without a global keeps its own name, and extra globals are dropped.
  for (size_t i = 0; i < locals.size(); ++i)
    locals[i].global = i < globals.size() ? globals[i] : locals[i].local;
  return locals;
}

const Keyword* matchKeyword(const std::vector<Keyword>& keywords, std::string_view answer) {
  answer = trim(answer);
  if (answer.empty()) return nullptr;
  bool global = false;
  if (answer.front() == '_') {
    global = true;
    answer.remove_prefix(1);
    if (answer.empty()) return nullptr;
  }
  // Whole names are tried on all keywords before any abbreviation, so an exact word is never taken
  // by an earlier keyword it happens to abbreviate. The pointer returned points into `keywords`.
  for (const Keyword& kw : keywords)
    if (equalNoCase(answer, global ? kw.global : kw.local)) return &kw;
  for (const Keyword& kw : keywords)
    if (matches(kw, global ? kw.global : kw.local, answer, keywords, global)) return &kw;
  return nullptr;
}

bool isDialogCommandLine(std::string_view line) {
  size_t b = 0;
  while (b < line.size() && (line[b] == ' ' || line[b] == '\t')) ++b;
  line.remove_prefix(b);
  if (line.size() < 3 || !zr::text::equalNoCase(line.substr(0, 3), "dlg")) return false;
  // "dlg" is compared without regard to case after leading spaces and tabs; "dlgfoo" is not a
  // dialog line.
  return line.size() == 3 || line[3] == ' ' || line[3] == '\t';
}

}  // namespace zr::ed
