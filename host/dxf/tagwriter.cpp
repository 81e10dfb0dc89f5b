// DXF tag writer.
#include "dxf/tagwriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "dxf/dxfvalue.h"

namespace zr::dxf {

namespace {

// The code lines of every group code a file may hold ("  0\n", " 10\n", "330\n", "1000\n"),
// made once: a drawing writes tens of millions of them.
struct CodeLines {
  static constexpr int kCodes = 1072;
  char text[kCodes][6];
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
    }
  }
};

const CodeLines& codeLines() {
  static const CodeLines lines;
  return lines;
}

}  // namespace

void TagWriter::code(int code) {
  const CodeLines& lines = codeLines();
  if (code >= 0 && code < CodeLines::kCodes) {
    out_.append(lines.text[code], lines.length[code]);
    return;
  }
  if (code >= 0 && code < 100) out_.push_back(' ');
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, code);
  (void)ec;
  out_.append(buf, end);
  out_.push_back('\n');
}

void TagWriter::string(int c, std::string_view value) {
  code(c);
  appendCaretEncoded(out_, value);
  out_.push_back('\n');
}

void TagWriter::real(int c, double value) {
  code(c);
  if (!std::isfinite(value)) {
    allFinite_ = false;
    value = 0.0;
  }
  appendDouble(out_, value);
  out_.push_back('\n');
}

void TagWriter::integer(int c, int64_t value) {
  code(c);
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  out_.append(buf, end);
  out_.push_back('\n');
}

void TagWriter::handle(int c, uint64_t h) {
  code(c);
  appendHandle(out_, h);
  out_.push_back('\n');
}

void TagWriter::binary(int c, const uint8_t* bytes, size_t count) {
  code(c);
  appendBinary(out_, bytes, count);
  out_.push_back('\n');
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
