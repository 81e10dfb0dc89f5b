// Writing DXF tags as text: group code line, value line, numbers written to read back exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zr::dxf {

class TagWriter {
 public:
  // Tags are appended to `out`; the caller flushes it to a file as it likes.
  explicit TagWriter(std::string& out) : out_(out) {}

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
  std::string& buffer() { return out_; }

 private:
  void code(int code);

  std::string& out_;
  bool allFinite_ = true;
};

}  // namespace zr::dxf
