// UTF-8 decoding, character counts and case folding.
#include "core/text.h"

namespace zr::text {

namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed sequence starting at `pos`, or 0 when the byte there does not
// start one (the ranges of the second byte exclude overlong forms, surrogates and > U+10FFFF).
size_t sequenceLength(std::string_view s, size_t pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (pos + length > s.size()) return 0;
  const auto b1 = static_cast<unsigned char>(s[pos + 1]);
  if (b1 < low || b1 > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (!isContinuation(static_cast<unsigned char>(s[pos + k]))) return 0;
  }
  return length;
}

// Where one case of a range sits at a fixed distance from the other.
struct Shift {
  char32_t first, last;  // the lower-case letters
  int distance;          // upper = lower - distance
};

// Ranges where capitals and small letters alternate, capital first (`capitalEven`: at even
// code points).
struct Alternating {
  char32_t first, last;
  bool capitalEven;
};

constexpr Shift kShifts[] = {
    {0xE0, 0xF6, 32},     {0xF8, 0xFE, 32},                          // Latin-1
    {0x3B1, 0x3C1, 32},   {0x3C3, 0x3C9, 32},                        // Greek
    {0x3AD, 0x3AF, 37},   {0x3CD, 0x3CE, 63},
    {0x430, 0x44F, 32},   {0x450, 0x45F, 80},                        // Cyrillic
};

constexpr Alternating kAlternating[] = {
    {0x100, 0x12F, true}, {0x132, 0x137, true}, {0x139, 0x148, false},
    {0x14A, 0x177, true}, {0x179, 0x17E, false},
};

}  // namespace

char32_t nextCodePoint(std::string_view s, size_t& pos) {
  const size_t length = sequenceLength(s, pos);
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (length == 0) {
    ++pos;
    return kStrayByte + b0;
  }
  char32_t c = length == 1 ? b0 : b0 & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[pos + k]) & 0x3F);
  pos += length;
  return c;
}

void appendCodePoint(std::string& out, char32_t c) {
  if (c >= kStrayByte) {
    out += static_cast<char>(c - kStrayByte);
  } else if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool isValidUtf8(std::string_view s) {
  for (size_t pos = 0; pos < s.size();) {
    const size_t length = sequenceLength(s, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

size_t charCount(std::string_view s) {
  size_t n = 0;
  for (size_t pos = 0; pos < s.size(); ++n) nextCodePoint(s, pos);
  return n;
}

size_t byteOffset(std::string_view s, size_t chars) {
  size_t pos = 0;
  for (size_t n = 0; n < chars && pos < s.size(); ++n) nextCodePoint(s, pos);
  return pos;
}

char32_t upperCase(char32_t c) {
  if (c < 0x80) return c >= U'a' && c <= U'z' ? c - 32 : c;
  for (const Shift& r : kShifts) {
    if (c >= r.first && c <= r.last) return c - r.distance;
  }
  for (const Alternating& r : kAlternating) {
    if (c >= r.first && c <= r.last) return ((c % 2 == 0) == r.capitalEven) ? c : c - 1;
  }
  switch (c) {
    case 0xFF: return 0x178;   // ÿ
    case 0x3C2: return 0x3A3;  // final sigma
    case 0x3AC: return 0x386;
    case 0x3CC: return 0x38C;
    default: return c;
  }
}

char32_t lowerCase(char32_t c) {
  if (c < 0x80) return c >= U'A' && c <= U'Z' ? c + 32 : c;
  for (const Shift& r : kShifts) {
    const char32_t upperFirst = r.first - r.distance, upperLast = r.last - r.distance;
    if (c >= upperFirst && c <= upperLast) return c + r.distance;
  }
  for (const Alternating& r : kAlternating) {
    if (c >= r.first && c <= r.last) return ((c % 2 == 0) == r.capitalEven) ? c + 1 : c;
  }
  switch (c) {
    case 0x178: return 0xFF;
    case 0x386: return 0x3AC;
    case 0x38C: return 0x3CC;
    default: return c;
  }
}

std::string toUpper(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) appendCodePoint(out, upperCase(nextCodePoint(s, pos)));
  return out;
}

std::string toLower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) appendCodePoint(out, lowerCase(nextCodePoint(s, pos)));
  return out;
}

namespace {

// The case-free form of a character: small letters, as the run-time library's _stricmp folds
// them (so "_" sorts before letters); a final sigma folds as sigma.
char32_t fold(char32_t c) { return lowerCase(upperCase(c)); }

}  // namespace

int compareNoCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  // Plain ASCII letters fold on their own (names are mostly ASCII: layers, linetypes, keys).
  while (i < a.size() && j < b.size()) {
    const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
    if (x >= 0x80 || y >= 0x80) break;
    const char32_t ca = x >= 'A' && x <= 'Z' ? x + 32 : x, cb = y >= 'A' && y <= 'Z' ? y + 32 : y;
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  while (i < a.size() && j < b.size()) {
    const char32_t ca = fold(nextCodePoint(a, i));
    const char32_t cb = fold(nextCodePoint(b, j));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool equalNoCase(std::string_view a, std::string_view b) { return compareNoCase(a, b) == 0; }

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  size_t i = 0, j = 0;
  while (j < prefix.size()) {
    if (i >= text.size()) return false;
    if (fold(nextCodePoint(text, i)) != fold(nextCodePoint(prefix, j))) return false;
  }
  return true;
}

std::string shortened(std::string_view s, size_t maxChars) {
  if (maxChars == 0) return s.empty() ? std::string() : "…";
  // Walks at most maxChars + 1 characters: a long text is not scanned whole.
  size_t pos = 0, kept = 0;
  for (size_t n = 0; pos < s.size(); ++n) {
    if (n == maxChars - 1) kept = pos;
    if (n == maxChars) return std::string(s.substr(0, kept)) + "…";
    nextCodePoint(s, pos);
  }
  return std::string(s);
}

}  // namespace zr::text
