// Wild-card matching over UTF-8 code points.
//
// Every element of a pattern but "*" takes exactly one character, so a pattern reads as a list
// of one-character tests separated by stars, and the classic two-pointer glob algorithm applies:
// on a mismatch, only the last star seen takes one character more, and the text is never walked
// again from further back. The cost is at most (text length) x (pattern length) steps, however
// many stars the pattern holds.
#include "ed/wcmatch.h"

#include <string>
#include <vector>

#include "core/text.h"
#include "ed/edinternal.h"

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

// One element of a pattern.
struct Element {
  enum Kind { Star, Digit, Letter, Other, Any, Literal, Set } kind = Literal;
  char32_t c = 0;           // Literal: the character (folded when case is ignored)
  size_t first = 0, n = 0;  // Set: its ranges in the pattern's range list
  bool negate = false;      // Set: [~...]
};

// Steps between two looks at the interrupt key: a few milliseconds of matching.
constexpr uint32_t kStepsPerBreakCheck = 1u << 20;

class Matcher {
 public:
  Matcher(const std::u32string& pat, bool ignoreCase) : ignoreCase_(ignoreCase) { compile(pat); }

  // `interrupted` is set, and false returned, when the interrupt key was pressed meanwhile.
  bool match(const std::u32string& t, bool& interrupted) const {
    size_t ti = 0, pi = 0;
    size_t starPi = std::u32string::npos, starTi = 0;  // after the last star, and where it stopped
    uint32_t steps = 0;
    while (ti < t.size()) {
      if (++steps == kStepsPerBreakCheck) {
        steps = 0;
        if (breakPending()) {
          interrupted = true;
          return false;
        }
      }
      if (pi < elements_.size() && elements_[pi].kind == Element::Star) {
        starPi = ++pi;
        starTi = ti;
      } else if (pi < elements_.size() && accepts(elements_[pi], t[ti])) {
        ++pi;
        ++ti;
      } else if (starPi != std::u32string::npos) {
        pi = starPi;  // the last star takes one character more
        ti = ++starTi;
      } else {
        return false;
      }
    }
    while (pi < elements_.size() && elements_[pi].kind == Element::Star) ++pi;
    return pi == elements_.size();
  }

 private:
  char32_t key(char32_t c) const { return ignoreCase_ ? fold(c) : c; }

  bool accepts(const Element& e, char32_t tc) const {
    switch (e.kind) {
      case Element::Digit: return isDigit(tc);
      case Element::Letter: return isAlpha(tc);
      case Element::Other: return !isAlpha(tc) && !isDigit(tc);
      case Element::Any: return true;
      case Element::Literal: return key(tc) == e.c;
      case Element::Set: {
        const char32_t c = key(tc);
        bool found = false;
        for (size_t k = e.first; k < e.first + e.n && !found; ++k)
          found = c >= ranges_[k].first && c <= ranges_[k].second;
        return found != e.negate;
      }
      case Element::Star: break;
    }
    return false;
  }

  void literal(char32_t c) {
    Element e;
    e.c = key(c);
    elements_.push_back(e);
  }

  void compile(const std::u32string& p) {
    for (size_t pi = 0; pi < p.size();) {
      Element e;
      switch (p[pi]) {
        case '*': e.kind = Element::Star; break;
        case '#': e.kind = Element::Digit; break;
        case '@': e.kind = Element::Letter; break;
        case '.': e.kind = Element::Other; break;
        case '?': e.kind = Element::Any; break;
        case '`':
          // A trailing backquote must match one more character, which the text lacks: an
          // element that accepts nothing.
          if (pi + 1 >= p.size()) {
            e.kind = Element::Set;
            elements_.push_back(e);
            ++pi;
            continue;
          }
          literal(p[pi + 1]);
          pi += 2;
          continue;
        case '[':
          pi = compileSet(p, pi);
          continue;
        default:
          literal(p[pi]);
          ++pi;
          continue;
      }
      if (e.kind != Element::Star || elements_.empty() || elements_.back().kind != Element::Star)
        elements_.push_back(e);
      ++pi;
    }
  }

  // A set starting at p[pi] == '['; returns the index after its ']'. A set without its closing
  // bracket is the "[" taken literally. A "]" right after "[" or "[~" belongs to the set.
  size_t compileSet(const std::u32string& p, size_t pi) {
    Element e;
    e.kind = Element::Set;
    e.first = ranges_.size();
    size_t i = pi + 1;
    if (i < p.size() && p[i] == '~') {
      e.negate = true;
      ++i;
    }
    for (bool first = true; i < p.size() && (p[i] != ']' || first); ++i, first = false) {
      char32_t lo = p[i];
      if (lo == '`' && i + 1 < p.size()) lo = p[++i];
      char32_t hi = lo;
      if (i + 2 < p.size() && p[i + 1] == '-' && p[i + 2] != ']') {
        hi = p[i + 2];
        i += 2;
      }
      ranges_.emplace_back(key(lo), key(hi));
    }
    if (i >= p.size()) {
      ranges_.resize(e.first);
      literal('[');
      return pi + 1;
    }
    e.n = ranges_.size() - e.first;
    elements_.push_back(e);
    return i + 1;
  }

  bool ignoreCase_;
  std::vector<Element> elements_;
  std::vector<std::pair<char32_t, char32_t>> ranges_;
};

// One alternative of a comma-separated pattern.
bool matchOne(const std::u32string& text, std::u32string pat, bool ignoreCase, bool& interrupted) {
  bool negate = false;
  if (!pat.empty() && pat.front() == '~') {
    negate = true;
    pat.erase(0, 1);
  }
  const bool matched = Matcher(pat, ignoreCase).match(text, interrupted);
  return !interrupted && matched != negate;
}

}  // namespace

bool wcMatch(const char* string, const char* pattern, bool ignoreCase, bool* interrupted) {
  bool stopped = false;
  if (interrupted != nullptr) *interrupted = false;
  if (string == nullptr || pattern == nullptr) return false;
  const std::u32string text = decode(string), pat = decode(pattern);
  // Split at commas outside sets and not escaped.
  std::u32string current;
  bool inSet = false;
  bool matched = false;
  for (size_t i = 0; i <= pat.size() && !matched && !stopped; ++i) {
    const char32_t c = i < pat.size() ? pat[i] : U',';
    if (c == '`' && i + 1 < pat.size()) {
      current += c;
      current += pat[++i];
      continue;
    }
    if (c == '[') inSet = true;
    if (c == ']') inSet = false;
    if (c == ',' && (!inSet || i == pat.size())) {
      matched = matchOne(text, current, ignoreCase, stopped);
      current.clear();
      continue;
    }
    current += c;
  }
  if (interrupted != nullptr) *interrupted = stopped;
  return matched && !stopped;
}

}  // namespace zr::ed

int acutWcMatch(const char* string, const char* pattern) {
  return zr::ed::wcMatch(string, pattern, false) ? RTNORM : RTERROR;
}
