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
  // A Double tag whose value is no number a double holds finitely ("nan", "inf", "1e400", such
  // bits in a binary file, or no number at all: "1,5", "0x10", an empty value), or an integer
  // tag whose value is no integer of its range ("1.0", 99999 for 16 bits): `real` or `integer`
  // is 0 and the object holding it is damaged, the file is not.
  bool damaged = false;
  // A reference a repair made to an object read without a handle (which gets its own once the
  // file is read): `handle` is that object's key (ads_name[0]), never a handle.
  bool objectKey = false;
};

// What a damaged tag's message says: "valeur invalide « nan » pour le code de groupe 40".
std::string damagedValueText(const Tag& tag);

// Data that comes a piece at a time (a file read as it is parsed, so that a drawing of hundreds
// of megabytes is never held whole): the reader asks for more when a tag runs past what it
// has, says which bytes it is done with, and asks for them again when it reads a group anew.
class TagInput {
 public:
  virtual ~TagInput() = default;
  // What is available so far, from the start of the data; its address never changes.
  virtual std::string_view available() const = 0;
  // Makes more available; false at the end of the data or on failure (error() then says why).
  virtual bool more() = 0;
  // The bytes before `offset` are not read again unless restore() asks for them.
  virtual void release(size_t offset) = 0;
  // Makes the bytes from `offset` on readable again; false on failure (error() says why).
  virtual bool restore(size_t offset) = 0;
  virtual const std::string& error() const = 0;
};

class TagReader {
 public:
  // `data` must outlive the reader. A leading UTF-8 byte-order mark is skipped; data starting
  // with the binary DXF sentinel is read as a binary file.
  explicit TagReader(std::string_view data);
  // The same over data that comes a piece at a time; `input` must outlive the reader.
  explicit TagReader(TagInput& input);

  // Reads the next tag; comments (999) are passed over. False at the end of the data (then
  // `failed()` is false) or on a malformed tag (then `failed()` is true and `error()` says
  // where and what). After a failure every further call returns false. A code no format has
  // gives a tag of kind Invalid holding its value's text in a text file; it fails a binary
  // file, whose value it cannot delimit.
  bool next(Tag& tag);
  // The tag read last comes again on the next call (one step back only).
  void pushBack();

  // Reads a group: a code-0 tag and every following tag up to the next code 0 (kept for
  // the next call). `group` is cleared first. False at end of data or on error.
  bool readGroup(std::vector<Tag>& group) { return readGroup(group, kWholeGroup); }
  // The same, stopping after `limit` tags (the code 0 counted): groupOpen() then tells that
  // more tags follow, which readMore() appends.
  static constexpr size_t kWholeGroup = ~size_t(0);
  bool readGroup(std::vector<Tag>& group, size_t limit);
  bool groupOpen() const { return open_; }
  // True when the group read last ended with the data rather than at the next group (code
  // 0): a file cut short inside it, or just after its last tag.
  bool groupCutShort() const { return cutShort_; }
  // Appends up to `limit` further tags of the open group; false when none was appended (the
  // group has ended, or on error).
  bool readMore(std::vector<Tag>& group, size_t limit);

  // A place to come back to: the start of the next unread tag (the tag pushed back, if any).
  struct Mark {
    size_t pos = 0;
    size_t line = 1;
  };
  Mark mark() const;
  // Reads again from `m` (a mark of this reader); false when the data there cannot be had
  // again (the reader has then failed).
  bool rewind(const Mark& m);
  // Nothing before `m` is read again unless rewind() comes back to it: data that comes a piece
  // at a time may give those bytes back.
  void release(const Mark& m);

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Records an error found by a caller at `place` (a line, or a byte offset in a binary file),
  // unless one is already recorded; the reader then stops.
  void fail(size_t place, std::string_view what);
  // Where the next unread tag starts: its line, or its byte offset in a binary file.
  size_t line() const { return binary_ ? pos_ : line_; }
  bool isBinary() const { return binary_; }

 private:
  void start();
  // Data that comes in pieces: true once at least `n` bytes are available from pos_.
  bool have(size_t n);
  // Where `c` next stands from `from` on (loading more as needed); npos when nowhere.
  size_t find(char c, size_t from);
  // True when nothing follows pos_ (all the data has come).
  bool atEnd() { return !have(1); }
  bool readLine(std::string_view& out);
  bool nextText(Tag& tag);
  bool nextBinary(Tag& tag);

  TagInput* input_ = nullptr;
  std::string_view data_;
  size_t pos_ = 0;
  size_t line_ = 1;
  bool binary_ = false;
  bool oneByteCodes_ = false;  // binary files of R12 and older
  bool crLines_ = false;       // lines end with a lone CR
  // How far into a text file its first line end is looked for.
  static constexpr size_t kLineEndLookout = 4096;
  Tag last_;
  Mark lastStart_;  // where last_ began
  bool pushedBack_ = false;
  bool haveLast_ = false;
  bool open_ = false;  // the group read last has more tags
  bool cutShort_ = false;  // the group read last ended with the data
  std::string error_;
};

// "ligne N : what", the form of every message about a text file.
std::string lineMessage(size_t line, std::string_view what);
// The same for a place in a text file (a line) or a binary file ("octet N : what").
std::string placeMessage(bool binary, size_t place, std::string_view what);

}  // namespace zr::dxf
