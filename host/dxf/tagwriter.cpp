// DXF tag writer.
#include "dxf/tagwriter.h"

#include <charconv>
#include <cmath>

#include "dxf/dxfvalue.h"

namespace zr::dxf {

void TagWriter::code(int code) {
  // Codes right-aligned on three columns, as most writers do.
  if (code >= 0 && code < 10)
    out_.append("  ");
  else if (code >= 10 && code < 100)
    out_.push_back(' ');
  char buf[8];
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
