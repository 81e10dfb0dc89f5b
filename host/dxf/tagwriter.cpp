// DXF tag writer. Each tag is formatted on the stack and appended to the buffer at once: a
// drawing writes tens of millions of them.
#include "dxf/tagwriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "dxf/dxfvalue.h"

namespace zr::dxf {

namespace {

// The code lines of every group code a file may hold ("  0\n", " 10\n", "330\n", "1000\n"),
// made once; each padded to 8 bytes so that it is copied whole.
struct CodeLines {
  static constexpr int kCodes = 1072;
  char text[kCodes][8];
  uint8_t length[kCodes];
  CodeLines() {
    for (int c = 0; c < kCodes; ++c) {
      char* p = text[c];
      // Codes right-aligned on three columns, as most writers do.
      if (c < 10) {
        *p++ = ' ';
        *p++ = ' ';
      } else if (c < 100) {
        *p++ = ' ';
      }
      p = std::to_chars(p, text[c] + sizeof text[c], c).ptr;
      *p++ = '\n';
      length[c] = static_cast<uint8_t>(p - text[c]);
      while (p < text[c] + sizeof text[c]) *p++ = '\0';
    }
  }
};

// Made when the library is loaded: no guard to test on each of millions of tags.
const CodeLines kCodeLines;

// Room for a code line (at most "-2147483648\n" for a code no table holds).
constexpr size_t kCodeRoom = 16;

// Writes the code line at p; returns its end.
[[gnu::always_inline]] inline char* putCode(char* p, int code) {
  if (code >= 0 && code < CodeLines::kCodes) {
    std::memcpy(p, kCodeLines.text[code], 8);
    return p + kCodeLines.length[code];
  }
  if (code >= 0 && code < 100) *p++ = ' ';
  p = std::to_chars(p, p + kCodeRoom - 2, code).ptr;
  *p++ = '\n';
  return p;
}

// The two hexadecimal digits of every byte.
struct HexPairs {
  char pair[256][2];
  HexPairs() {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) {
      pair[b][0] = kDigits[b >> 4];
      pair[b][1] = kDigits[b & 15];
    }
  }
};

const HexPairs kHexPairs;

}  // namespace

void TagWriter::code(int code) {
  char buf[kCodeRoom];
  put(buf, static_cast<size_t>(putCode(buf, code) - buf));
}

void TagWriter::string(int c, std::string_view value) {
  // Short values without control characters or carets (layer names, markers) in one piece.
  constexpr size_t kShort = 64;
  if (value.size() <= kShort) {
    char buf[kCodeRoom + kShort + 1];
    char* p = putCode(buf, c);
    bool plain = true;
    for (const char ch : value) {
      if (static_cast<unsigned char>(ch) < 0x20 || ch == '^') {
        plain = false;
        break;
      }
    }
    if (plain) {
      if (!value.empty()) std::memcpy(p, value.data(), value.size());
      p += value.size();
      *p++ = '\n';
      put(buf, static_cast<size_t>(p - buf));
      return;
    }
  }
  code(c);
  spill();
  appendCaretEncoded(out_, value);
  out_.push_back('\n');
}

void TagWriter::real(int c, double value) {
  if (!std::isfinite(value)) {
    allFinite_ = false;
    value = 0.0;
  }
  char buf[kCodeRoom + kDoubleRoom + 1];
  char* p = putCode(buf, c);
  p = formatDouble(p, value);
  *p++ = '\n';
  put(buf, static_cast<size_t>(p - buf));
}

void TagWriter::integer(int c, int64_t value) {
  char buf[kCodeRoom + 24];
  char* p = putCode(buf, c);
  p = std::to_chars(p, buf + sizeof buf - 1, value).ptr;
  *p++ = '\n';
  put(buf, static_cast<size_t>(p - buf));
}

void TagWriter::handle(int c, uint64_t h) {
  char buf[kCodeRoom + 17];
  char* p = putCode(buf, c);
  p = formatHandle(p, h);
  *p++ = '\n';
  put(buf, static_cast<size_t>(p - buf));
}

void TagWriter::binary(int c, const uint8_t* bytes, size_t count) {
  // A chunk of at most 127 bytes (the usual) in one piece.
  constexpr size_t kChunk = 127;
  if (count > kChunk) {
    code(c);
    spill();
    appendBinary(out_, bytes, count);
    out_.push_back('\n');
    return;
  }
  char buf[kCodeRoom + 2 * kChunk + 1];
  char* p = putCode(buf, c);
  for (size_t i = 0; i < count; ++i, p += 2) std::memcpy(p, kHexPairs.pair[bytes[i]], 2);
  *p++ = '\n';
  put(buf, static_cast<size_t>(p - buf));
}

void TagWriter::point(int c, double x, double y, double z) {
  real(c, x);
  real(c + 10, y);
  real(c + 20, z);
}

void TagWriter::point2d(int c, double x, double y) {
  real(c, x);
  real(c + 10, y);
}

}  // namespace zr::dxf
