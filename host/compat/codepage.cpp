// Windows-1252 <-> UTF-8 conversion tables.
#include "compat/codepage.h"

#include <cstdint>

#include "core/text.h"

namespace zr {
namespace {

// Code points of bytes 0x80..0x9F; the others map to themselves.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Returns the byte for a code point, or -1 when there is none. Values below 0x80 and from 0xA0 to
// 0xFF are their own byte; any other value is searched in kHigh, and index k gives byte 0x80 + k.
int toCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int k = 0; k < 32; ++k) {
    if (kHigh[k] == cp) return 0x80 + k;
  }
  return -1;
}

}  // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    // Bytes 0x80..0x9F take their code point from kHigh, and every other byte is its own code
    // point. The reserve is only a starting size.
    zr::text::appendCodePoint(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b);
  }
  return out;
}

std::string utf8ToCp1252(std::string_view text, bool* lossless) {
  std::string out;
  out.reserve(text.size());
  bool all = true;
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = zr::text::nextCodePoint(text, i);
    if (cp >= zr::text::kStrayByte) {  // not UTF-8: keep the byte as it is
      out += static_cast<char>(cp - zr::text::kStrayByte);
      continue;
    }
    int b = toCp1252(cp);
    // A code point with no byte becomes '?' and clears the lossless flag; stray bytes kept above
    // leave the flag set.
    if (b < 0) { out += '?'; all = false; } else { out += static_cast<char>(b); }
  }
  // The flag is optional; a null pointer skips it.
  if (lossless) *lossless = all;
  return out;
}

}  // namespace zr
