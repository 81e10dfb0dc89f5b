// Wild-card matching over UTF-8 code points.
#include "ed/wcmatch.h"

#include <string>

#include "core/text.h"

namespace zr::ed {

namespace {

std::u32string decode(std::string_view s) {
  std::u32string out;
  for (size_t pos = 0; pos < s.size();) out.push_back(zr::text::nextCodePoint(s, pos));
  return out;
}

char32_t fold(char32_t c) { return zr::text::upperCase(c); }

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isAlpha(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

class Matcher {
 public:
  Matcher(const std::u32string& text, const std::u32string& pat, bool ignoreCase)
      : t_(text), p_(pat), ignoreCase_(ignoreCase) {}

  bool match(size_t ti, size_t pi) const {
    while (pi < p_.size()) {
      const char32_t pc = p_[pi];
      if (pc == '*') {
        while (pi < p_.size() && p_[pi] == '*') ++pi;
        if (pi == p_.size()) return true;
        for (size_t k = ti; k <= t_.size(); ++k)
          if (match(k, pi)) return true;
        return false;
      }
      if (ti >= t_.size()) return false;
      const char32_t tc = t_[ti];
      switch (pc) {
        case '#':
          if (!isDigit(tc)) return false;
          ++pi;
          break;
        case '@':
          if (!isAlpha(tc)) return false;
          ++pi;
          break;
        case '.':
          if (isAlpha(tc) || isDigit(tc)) return false;
          ++pi;
          break;
        case '?':
          ++pi;
          break;
        case '[': {
          size_t next;
          if (!matchSet(tc, pi, next)) return false;
          pi = next;
          break;
        }
        case '`':
          if (pi + 1 >= p_.size() || !same(tc, p_[pi + 1])) return false;
          pi += 2;
          break;
        default:
          if (!same(tc, pc)) return false;
          ++pi;
      }
      ++ti;
    }
    return ti == t_.size();
  }

 private:
  bool same(char32_t a, char32_t b) const { return ignoreCase_ ? fold(a) == fold(b) : a == b; }

  // A set starting at p_[pi] == '['; `next` is the index after its ']'. A set without its
  // closing bracket matches the "[" literally.
  bool matchSet(char32_t tc, size_t pi, size_t& next) const {
    size_t i = pi + 1;
    bool negate = false;
    if (i < p_.size() && p_[i] == '~') {
      negate = true;
      ++i;
    }
    bool found = false;
    bool first = true;
    for (; i < p_.size() && (p_[i] != ']' || first); ++i, first = false) {
      char32_t lo = p_[i];
      if (lo == '`' && i + 1 < p_.size()) lo = p_[++i];
      char32_t hi = lo;
      if (i + 2 < p_.size() && p_[i + 1] == '-' && p_[i + 2] != ']') {
        hi = p_[i + 2];
        i += 2;
      }
      const char32_t c = ignoreCase_ ? fold(tc) : tc;
      const char32_t l = ignoreCase_ ? fold(lo) : lo, h = ignoreCase_ ? fold(hi) : hi;
      if (c >= l && c <= h) found = true;
    }
    if (i >= p_.size()) {
      next = pi + 1;
      return same(tc, '[');
    }
    next = i + 1;
    return found != negate;
  }

  const std::u32string& t_;
  const std::u32string& p_;
  bool ignoreCase_;
};

// One alternative of a comma-separated pattern.
bool matchOne(const std::u32string& text, std::u32string pat, bool ignoreCase) {
  bool negate = false;
  if (!pat.empty() && pat.front() == '~') {
    negate = true;
    pat.erase(0, 1);
  }
  return Matcher(text, pat, ignoreCase).match(0, 0) != negate;
}

}  // namespace

bool wcMatch(const char* string, const char* pattern, bool ignoreCase) {
  if (string == nullptr || pattern == nullptr) return false;
  const std::u32string text = decode(string), pat = decode(pattern);
  // Split at commas outside sets and not escaped.
  std::u32string current;
  bool inSet = false;
  for (size_t i = 0; i < pat.size(); ++i) {
    const char32_t c = pat[i];
    if (c == '`' && i + 1 < pat.size()) {
      current += c;
      current += pat[++i];
      continue;
    }
    if (c == '[') inSet = true;
    if (c == ']') inSet = false;
    if (c == ',' && !inSet) {
      if (matchOne(text, current, ignoreCase)) return true;
      current.clear();
      continue;
    }
    current += c;
  }
  return matchOne(text, current, ignoreCase);
}

}  // namespace zr::ed

int acutWcMatch(const char* string, const char* pattern) {
  return zr::ed::wcMatch(string, pattern, false) ? RTNORM : RTERROR;
}
