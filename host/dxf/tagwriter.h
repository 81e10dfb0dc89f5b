// Writing DXF tags as text: group code line, value line, numbers written to read back exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zr::dxf {

class TagWriter {
 public:
  // Tags are appended to `out`; the caller flushes it to a file as it likes. Short tags gather
  // in the writer's own block first and join `out` a block at a time: read `out` through
  // buffer() (or once the writer is gone) to see every tag.
  explicit TagWriter(std::string& out) : out_(out) {}
  ~TagWriter() {
    try {
      spill();
    } catch (...) {
      // No room left for the last block: the caller read what it needed through buffer().
    }
  }
  TagWriter(const TagWriter&) = delete;
  TagWriter& operator=(const TagWriter&) = delete;

  // A string value; control characters are caret-escaped so the value stays on one line.
  void string(int code, std::string_view value);
  void real(int code, double value);
  void integer(int code, int64_t value);
  void handle(int code, uint64_t handle);
  // Bytes as hexadecimal on one line (the caller splits long data into chunks).
  void binary(int code, const uint8_t* bytes, size_t count);
  // code, code+10, code+20 with x, y, z.
  void point(int code, double x, double y, double z);
  void point2d(int code, double x, double y);

  // False once a non-finite number was asked for (written as 0 so the file stays readable).
  bool allFinite() const { return allFinite_; }
  // Every tag written so far.
  std::string& buffer() {
    spill();
    return out_;
  }
  // The number of bytes written so far (nothing moves).
  size_t size() const { return out_.size() + pending_; }

 private:
  // Held bytes before they join the caller's string: the library's append, out of line, was a
  // tenth of the formatting of a large drawing when made once per tag.
  static constexpr size_t kBlock = size_t(1) << 16;

  void code(int code);
  void put(const char* bytes, size_t n) {
    if (pending_ + n > kBlock) spill();
    if (n > kBlock) {
      out_.append(bytes, n);
      return;
    }
    std::memcpy(block_ + pending_, bytes, n);
    pending_ += n;
  }
  void spill() {
    if (pending_ == 0) return;
    out_.append(block_, pending_);
    pending_ = 0;
  }

  std::string& out_;
  size_t pending_ = 0;
  char block_[kBlock];
  bool allFinite_ = true;
};

}  // namespace zr::dxf
