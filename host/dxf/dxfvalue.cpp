// Locale-independent number parsing and formatting for DXF values, with the string escapes.
#include "core/wholenumberinternal.h"
#include "dxf/dxfvalue.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include "core/text.h"
#include "core/wholenumber.h"

#if ZR_HAVE_DRAGONBOX
#include <fmt/format.h>
#endif

namespace zr::dxf {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

namespace {

// Windows-1252 bytes 0x80-0x9F; the undefined ones map to themselves as C1 controls.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

long unicodeEscapeAt(std::string_view text) {
  if (text.size() < 7 || text[0] != '\\' || (text[1] != 'U' && text[1] != 'u') || text[2] != '+')
    return -1;
  long cp = 0;
  for (size_t i = 3; i < 7; ++i) {
    int d = hexDigit(text[i]);
    if (d < 0) return -1;
    cp = cp * 16 + d;
  }
  // Lone surrogates have no UTF-8 form.
  if (cp >= 0xD800 && cp <= 0xDFFF) return -1;
  return cp;
}

bool parseDouble(std::string_view text, double& out) {
  text = trimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                   std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool isUnholdableNumber(std::string_view text) {
  text = trimBlanks(text);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  if (text.empty()) return false;
  // "1.#INF", "1.#QNAN", "1.#IND": digits, a point, '#', letters, maybe digits after.
  const size_t hash = text.find(".#");
  if (hash != std::string_view::npos && hash > 0) {
    size_t i = 0;
    while (i < hash && text[i] >= '0' && text[i] <= '9') ++i;
    if (i != hash) return false;
    i = hash + 2;
    const size_t letters = i;
    while (i < text.size() && ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'))) ++i;
    if (i == letters) return false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i == text.size();
  }
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (end != text.data() + text.size()) return false;
  return ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(value));
}

bool parseInteger(std::string_view text, int64_t lo, int64_t hi, int64_t& out) {
  return zr::num::parseWholeNumber(trimBlanks(text), lo, hi, out);
}

bool parseHandle(std::string_view text, uint64_t& out) {
  text = trimBlanks(text);
  if (text.empty() || text.size() > 16) return false;
  uint64_t value = 0;
  for (char c : text) {
    int d = hexDigit(c);
    if (d < 0) return false;
    value = value * 16 + static_cast<uint64_t>(d);
  }
  out = value;
  return true;
}

bool parseBinary(std::string_view text, std::vector<uint8_t>& out) {
  text = trimBlanks(text);
  if (text.size() % 2 != 0) return false;
  size_t start = out.size();
  out.reserve(start + text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = hexDigit(text[i]);
    int lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) {
      out.resize(start);
      return false;
    }
    out.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return true;
}

namespace {

// A whole number below 1e15 in magnitude, written the way the shortest form writes it: its
// digits, unless the exponent form is shorter ("1e+06" for a million, as std::to_chars gives).
// Null for the other values. Drawings are full of such numbers (zeros, flags, counts), and
// this is several times quicker than the general shortest form.
char* formatWholeNumber(char* out, double value) {
  if (!(value > -1e15 && value < 1e15)) return nullptr;
  const auto whole = static_cast<int64_t>(value);
  if (static_cast<double>(whole) != value) return nullptr;
  if (whole == 0) {
    if (std::signbit(value)) *out++ = '-';
    *out++ = '0';
    return out;
  }
  char digits[20];
  char* end = digits + sizeof digits;
  char* p = end;
  uint64_t magnitude = whole < 0 ? uint64_t(0) - uint64_t(whole) : uint64_t(whole);
  while (magnitude != 0) {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  const auto length = static_cast<size_t>(end - p);
  size_t zeros = 0;
  while (zeros < length && end[-1 - static_cast<std::ptrdiff_t>(zeros)] == '0') ++zeros;
  const size_t significant = length - zeros;
  // d[.ddd]e+XX: the exponent is below 15, written on two digits.
  const size_t exponentForm = significant + (significant > 1 ? 1 : 0) + 4;
  if (length > exponentForm) return nullptr;
  if (whole < 0) *out++ = '-';
  std::memcpy(out, p, length);
  return out + length;
}

#if ZR_HAVE_DRAGONBOX
// The two digits of every number below 100.
struct DigitPairs {
  char pair[100][2];
  DigitPairs() {
    for (int i = 0; i < 100; ++i) {
      pair[i][0] = static_cast<char>('0' + i / 10);
      pair[i][1] = static_cast<char>('0' + i % 10);
    }
  }
};
const DigitPairs kDigitPairs;

// The eight digits of v (below 10^8) as characters in one word, the first in its lowest byte,
// made in registers: four lanes of 16 bits split into tens and units at once.
uint64_t eightDigits(uint32_t v) {
  static_assert(std::endian::native == std::endian::little, "the first character is the lowest byte");
  const uint64_t merged = uint64_t(v / 10000) | (uint64_t(v % 10000) << 32);
  const uint64_t hundreds = ((merged * 10486) >> 20) & ((uint64_t(0x7F) << 32) | 0x7F);  // lanes / 100
  const uint64_t lanes = ((merged - 100 * hundreds) << 16) + hundreds;  // 2-digit numbers, first lowest
  uint64_t tens = (lanes * 103) >> 10;                                    // lanes / 10
  tens &= (uint64_t(0xF) << 48) | (uint64_t(0xF) << 32) | (uint64_t(0xF) << 16) | 0xF;
  tens += (lanes - 10 * tens) << 8;
  return tens | 0x3030303030303030ull;
}

// The characters of `words` (24, then zeros) from the `from`-th on, stored at out: 24 bytes.
void storeFrom(char* out, const uint64_t (&words)[6], int from) {
  const int word = from / 8, bits = from % 8 * 8;
  for (int i = 0; i < 3; ++i) {
    const uint64_t w = bits == 0 ? words[word + i] : (words[word + i] >> bits) | (words[word + i + 1] << (64 - bits));
    std::memcpy(out + 8 * i, &w, 8);
  }
}

// The number of decimal digits of v, from its bit length (log10(2) ~ 1233 / 4096).
int digitCount(uint64_t v) {
  static constexpr uint64_t kPowers[20] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                           10000000ull, 100000000ull, 1000000000ull, 10000000000ull,
                                           100000000000ull, 1000000000000ull, 10000000000000ull,
                                           100000000000000ull, 1000000000000000ull, 10000000000000000ull,
                                           100000000000000000ull, 1000000000000000000ull,
                                           10000000000000000000ull};
  const int guess = ((64 - std::countl_zero(v | 1)) * 1233) >> 12;
  return guess + (v >= kPowers[guess] ? 1 : 0);
}

// The shortest digits that read back as `value` (finite, above zero), from Dragonbox, laid out
// exactly as std::to_chars lays out its own shortest digits: fixed or scientific, whichever is
// shorter, fixed on a tie. Null for whole numbers (std::to_chars writes their fixed form with
// every digit of the value, not the shortest digits followed by zeros).
char* formatShortestFraction(char* out, double value) {
  const auto decimal = fmt::detail::dragonbox::to_decimal(value);
  uint64_t significand = decimal.significand;
  int exponent = decimal.exponent;  // value = significand * 10^exponent
  while (significand % 10 == 0) {
    significand /= 10;
    ++exponent;
  }
  if (exponent >= 0) return nullptr;
  const int n = digitCount(significand);
  const int scientific = exponent + n - 1;  // d.ddd x 10^scientific
  const int magnitude = scientific < 0 ? -scientific : scientific;
  // The digits (at most 17) right-aligned on 24 characters, in registers; they are stored at
  // their place by whole pieces of 24 bytes (out has kDoubleRoom), what runs past the number
  // being written over or left beyond its end.
  const uint64_t digits[6] = {eightDigits(static_cast<uint32_t>(significand / 10000000000000000ull)),
                              eightDigits(static_cast<uint32_t>(significand / 100000000 % 100000000)),
                              eightDigits(static_cast<uint32_t>(significand % 100000000)), 0, 0, 0};
  const int first = 24 - n;
  // "0.000ddd" or "dd.ddd" against "d.ddde-XX".
  const int fixedLength = scientific >= 0 ? n + 1 : n + 1 - scientific;
  const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
  if (fixedLength <= scientificLength) {
    if (scientific >= 0) {
      const int whole = scientific + 1;
      storeFrom(out, digits, first);
      out[whole] = '.';
      storeFrom(out + whole + 1, digits, first + whole);
    } else {
      // At most four zeros after the point: beyond, the scientific form is shorter.
      std::memcpy(out, "0.000000", 8);
      storeFrom(out + 1 - scientific, digits, first);
    }
    return out + fixedLength;
  }
  storeFrom(out + 1, digits, first);
  out[0] = out[1];
  out[1] = '.';
  char* p = out + (n > 1 ? n + 1 : 1);
  *p++ = 'e';
  *p++ = scientific < 0 ? '-' : '+';
  if (magnitude >= 100) *p++ = static_cast<char>('0' + magnitude / 100);
  std::memcpy(p, kDigitPairs.pair[magnitude % 100], 2);
  return p + 2;
}
#endif

}  // namespace

char* formatDouble(char* p, double value) {
  if (char* end = formatWholeNumber(p, value)) return end;
#if ZR_HAVE_DRAGONBOX
  if (std::isfinite(value) && value != 0.0) {
    char* q = p;
    if (std::signbit(value)) *q++ = '-';
    if (char* end = formatShortestFraction(q, std::fabs(value))) return end;
  }
#endif
  auto [end, ec] = std::to_chars(p, p + kDoubleRoom, value);
  if (ec != std::errc()) {
    *p = '0';
    return p + 1;
  }
  return end;
}

char* formatHandle(char* p, uint64_t handle) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Written in place, last digit first: one digit per four bits (one for the null handle).
  char* const end = p + (64 - std::countl_zero(handle | 1) + 3) / 4;
  char* q = end;
  do {
    *--q = kDigits[handle & 15];
    handle >>= 4;
  } while (handle != 0);
  return end;
}

void appendDouble(std::string& out, double value) {
  char buf[kDoubleRoom];
  out.append(buf, static_cast<size_t>(formatDouble(buf, value) - buf));
}

void appendHandle(std::string& out, uint64_t handle) {
  char buf[16];
  out.append(buf, static_cast<size_t>(formatHandle(buf, handle) - buf));
}

void appendBinary(std::string& out, const uint8_t* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const size_t at = out.size();
  out.resize(at + 2 * count);
  char* p = out.data() + at;
  for (size_t i = 0; i < count; ++i) {
    *p++ = kDigits[bytes[i] >> 4];
    *p++ = kDigits[bytes[i] & 15];
  }
}

void appendCaretEncoded(std::string& out, std::string_view text) {
  // Most values hold neither control characters nor carets: they go as they are.
  size_t plain = 0;
  while (plain < text.size() && static_cast<unsigned char>(text[plain]) >= 0x20 && text[plain] != '^') ++plain;
  out.append(text.data(), plain);
  for (size_t i = plain; i < text.size(); ++i) {
    const char c = text[i];
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20) {
      out.push_back('^');
      out.push_back(static_cast<char>(u + 0x40));
      continue;
    }
    out.push_back(c);
    // A caret is escaped only where the next written byte would make it an escape: a letter
    // 'A'..'_', or the caret that begins a control character's escape ("^ ^I" is a caret and a
    // tab). "^a", "^ d" and "^@" stay as they were read.
    const auto next = static_cast<unsigned char>(i + 1 < text.size() ? text[i + 1] : ' ');
    if (c == '^' && ((next >= 'A' && next <= '_') || next < 0x20)) out.push_back(' ');
  }
}

void appendCaretDecoded(std::string& out, std::string_view text) {
  // Read so that writing the text again gives back the file's bytes: "^ " is a caret only
  // where a bare caret would read as an escape; "^@" (a null character, which no text can
  // hold) stays as it is. A null byte in the file's value is that character too: it becomes
  // "^@", so that the text goes on past it.
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\0') {
      out += "^@";
      continue;
    }
    if (c == '^' && i + 1 < text.size()) {
      char n = text[i + 1];
      const char after = i + 2 < text.size() ? text[i + 2] : '\0';
      if (n == ' ' && after >= 'A' && after <= '_') {
        out.push_back('^');
        ++i;
        continue;
      }
      if (n >= 'A' && n <= '_') {
        out.push_back(static_cast<char>(n - 0x40));
        ++i;
        continue;
      }
    }
    out.push_back(c);
  }
}

void appendAnsiDecoded(std::string& out, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    long cp = unicodeEscapeAt(text.substr(i));
    if (cp >= 0) {
      // The null character, which no text holds, is written as its caret escape.
      if (cp == 0) out += "^@";
      else appendUtf8(out, static_cast<uint32_t>(cp));
      i += 6;
      continue;
    }
    auto u = static_cast<unsigned char>(text[i]);
    if (u < 0x80)
      out.push_back(static_cast<char>(u));
    else if (u < 0xA0)
      appendUtf8(out, kCp1252High[u - 0x80]);
    else
      appendUtf8(out, u);
  }
}

bool isValidUtf8(std::string_view text) { return zr::text::isValidUtf8(text); }

}  // namespace zr::dxf
