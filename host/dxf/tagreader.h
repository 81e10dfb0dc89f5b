// Reading the tags of a DXF file held in memory, text or binary: each tag is a group code and a
// value, checked against the code's value kind, with its place in the file kept for messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/groupcode.h"

namespace zr::dxf {

// One tag. `text` points into the reader's buffer: the value line without its line end in a
// text file, the string or the chunk's bytes in a binary file. Numbers are parsed once when
// the tag is read: `real` for Double codes, `integer` for the integer and Bool codes, `handle`
// for Handle codes.
struct Tag {
  int code = 0;
  TagKind kind = TagKind::Invalid;
  std::string_view text;
  size_t line = 0;  // 1-based line of the group code; in a binary file, the byte offset
  double real = 0.0;
  int64_t integer = 0;
  uint64_t handle = 0;
  bool rawBytes = false;  // a Binary tag of a binary file: `text` holds the bytes themselves
};

class TagReader {
 public:
  // `data` must outlive the reader. A leading UTF-8 byte-order mark is skipped; data starting
  // with the binary DXF sentinel is read as a binary file.
  explicit TagReader(std::string_view data);

  // Reads the next tag; comments (999) are passed over. False at the end of the data (then
  // `failed()` is false) or on a malformed tag (then `failed()` is true and `error()` says
  // where and what). After a failure every further call returns false.
  bool next(Tag& tag);
  // The tag read last comes again on the next call (one step back only).
  void pushBack();

  // Reads a group: a code-0 tag and every following tag up to the next code 0 (kept for
  // the next call). `group` is cleared first. False at end of data or on error.
  bool readGroup(std::vector<Tag>& group);

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Records an error found by a caller at `place` (a line, or a byte offset in a binary file),
  // unless one is already recorded; the reader then stops.
  void fail(size_t place, std::string_view what);
  // Where the next unread tag starts: its line, or its byte offset in a binary file.
  size_t line() const { return binary_ ? pos_ : line_; }
  bool isBinary() const { return binary_; }

 private:
  bool readLine(std::string_view& out);
  bool nextText(Tag& tag);
  bool nextBinary(Tag& tag);

  std::string_view data_;
  size_t pos_ = 0;
  size_t line_ = 1;
  bool binary_ = false;
  bool oneByteCodes_ = false;  // binary files of R12 and older
  Tag last_;
  bool pushedBack_ = false;
  bool haveLast_ = false;
  std::string error_;
};

// "ligne N : what", the form of every message about a text file.
std::string lineMessage(size_t line, std::string_view what);
// The same for a place in a text file (a line) or a binary file ("octet N : what").
std::string placeMessage(bool binary, size_t place, std::string_view what);

}  // namespace zr::dxf
