// Reading the tags of a DXF text file held in memory: each tag is a group-code line and a
// value line, checked against the code's value kind, with the line number kept for messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/groupcode.h"

namespace zr::dxf {

// One tag. `text` points into the reader's buffer (the value line without its line end).
// Numbers are parsed once when the tag is read: `real` for Double codes, `integer` for the
// integer and Bool codes, `handle` for Handle codes.
struct Tag {
  int code = 0;
  TagKind kind = TagKind::Invalid;
  std::string_view text;
  size_t line = 0;  // 1-based line of the group code
  double real = 0.0;
  int64_t integer = 0;
  uint64_t handle = 0;
};

class TagReader {
 public:
  // `data` must outlive the reader. A leading UTF-8 byte-order mark is skipped.
  explicit TagReader(std::string_view data);

  // Reads the next tag. False at the end of the data (then `failed()` is false) or on a
  // malformed tag (then `failed()` is true and `error()` says where and what). After a
  // failure every further call returns false.
  bool next(Tag& tag);
  // The tag read last comes again on the next call (one step back only).
  void pushBack();

  // Reads a group: a code-0 tag and every following tag up to the next code 0 (kept for
  // the next call). `group` is cleared first. False at end of data or on error.
  bool readGroup(std::vector<Tag>& group);

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Records an error found by a caller at `line` ("ligne N : what"), unless one is already
  // recorded; the reader then stops.
  void fail(size_t line, std::string_view what);
  // The line number of the next unread line.
  size_t line() const { return line_; }

 private:
  bool readLine(std::string_view& out);

  std::string_view data_;
  size_t pos_ = 0;
  size_t line_ = 1;
  Tag last_;
  bool pushedBack_ = false;
  bool haveLast_ = false;
  std::string error_;
};

// "ligne N : what", the form of every message about a file.
std::string lineMessage(size_t line, std::string_view what);

}  // namespace zr::dxf
