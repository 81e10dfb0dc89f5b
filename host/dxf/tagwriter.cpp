// DXF tag writer. Each tag is formatted in place in the sink's memory, with no copy on the
// way: a drawing writes tens of millions of them.
#include "dxf/tagwriter.h"

#include <algorithm>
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

TagWriter::TagWriter(std::string& out) : ownSink_(&out), sink_(&ownSink_) {}

TagWriter::TagWriter(TagSink& sink) : ownSink_(nullptr), sink_(&sink) {}

TagWriter::~TagWriter() {
  if (ownSink_.used()) ownSink_.trim(started_ && !failed_ ? cur_ : nullptr);
}

bool TagWriter::StringSink::refill(char* end, size_t need, char*& begin, char*& limit) {
  const size_t used = end != nullptr ? static_cast<size_t>(end - out_->data()) : out_->size();
  // Doubling, so that a drawing's millions of tags cost a few moves of the string.
  constexpr size_t kLeast = size_t(1) << 16;
  out_->resize(std::max(used + need, std::max(2 * used, kLeast)));
  begin = out_->data() + used;
  limit = out_->data() + out_->size();
  return true;
}

std::string& TagWriter::StringSink::trim(char* end) {
  if (end != nullptr) out_->resize(static_cast<size_t>(end - out_->data()));
  return *out_;
}

void TagWriter::refill(size_t n) {
  if (!failed_ && sink_->refill(started_ ? cur_ : nullptr, n, cur_, limit_)) {
    started_ = true;
    return;
  }
  failed_ = true;
  cur_ = scratch_;
  limit_ = scratch_ + sizeof scratch_;
}

bool TagWriter::finish() {
  if (!failed_ && started_) refill(0);
  return !failed_;
}

std::string& TagWriter::buffer() {
  std::string& out = ownSink_.trim(started_ && !failed_ ? cur_ : nullptr);
  // The caller may change the string: the next window starts from its end.
  started_ = false;
  cur_ = limit_ = nullptr;
  return out;
}

void TagWriter::putLong(const char* bytes, size_t n) {
  while (n > 0) {
    if (cur_ == limit_) refill(1);
    const size_t k = std::min(n, static_cast<size_t>(limit_ - cur_));
    std::memcpy(cur_, bytes, k);
    cur_ += k;
    bytes += k;
    n -= k;
  }
}

void TagWriter::code(int code) {
  char* p = room(kCodeRoom);
  cur_ = putCode(p, code);
}

void TagWriter::string(int c, std::string_view value) {
  // Short values without control characters or carets (layer names, markers) in one piece.
  constexpr size_t kShort = 64;
  if (value.size() <= kShort) {
    // Copied as checked (a call to the library's copy costs more than these few bytes); a value
    // that is not plain leaves what was copied beyond the written tags, to be written over.
    char* p = putCode(room(kCodeRoom + kShort + 1), c);
    bool plain = true;
    for (const char ch : value) {
      if (static_cast<unsigned char>(ch) < 0x20 || ch == '^') {
        plain = false;
        break;
      }
      *p++ = ch;
    }
    if (plain) {
      *p++ = '\n';
      cur_ = p;
      return;
    }
  }
  code(c);
  long_.clear();
  appendCaretEncoded(long_, value);
  long_.push_back('\n');
  putLong(long_.data(), long_.size());
}

void TagWriter::real(int c, double value) {
  if (!std::isfinite(value)) {
    allFinite_ = false;
    value = 0.0;
  }
  char* p = putCode(room(kCodeRoom + kDoubleRoom + 1), c);
  p = formatDouble(p, value);
  *p++ = '\n';
  cur_ = p;
}

void TagWriter::integer(int c, int64_t value) {
  constexpr size_t kDigits = 21;  // "-9223372036854775808"
  char* p = putCode(room(kCodeRoom + kDigits + 1), c);
  p = std::to_chars(p, p + kDigits, value).ptr;
  *p++ = '\n';
  cur_ = p;
}

void TagWriter::handle(int c, uint64_t h) {
  char* p = putCode(room(kCodeRoom + 17), c);
  p = formatHandle(p, h);
  *p++ = '\n';
  cur_ = p;
}

void TagWriter::binary(int c, const uint8_t* bytes, size_t count) {
  // A chunk of at most 127 bytes (the usual) in one piece.
  constexpr size_t kChunk = 127;
  static_assert(kCodeRoom + 2 * kChunk + 1 <= TagSink::kMaxNeed);
  if (count > kChunk) {
    code(c);
    long_.clear();
    appendBinary(long_, bytes, count);
    long_.push_back('\n');
    putLong(long_.data(), long_.size());
    return;
  }
  char* p = putCode(room(kCodeRoom + 2 * kChunk + 1), c);
  for (size_t i = 0; i < count; ++i, p += 2) std::memcpy(p, kHexPairs.pair[bytes[i]], 2);
  *p++ = '\n';
  cur_ = p;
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
