// Writing DXF tags as text: group code line, value line, numbers written to read back exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zr::dxf {

// Where tags go: memory the writer fills in place, a window at a time.
class TagSink {
 public:
  virtual ~TagSink() = default;
  // The writer filled the window it was given up to `end` (null before the first window) and
  // needs `need` bytes in a row (at most kMaxNeed): sets the next window [begin, limit). False
  // when the bytes could not be taken (a failed write); the window is then left alone.
  virtual bool refill(char* end, size_t need, char*& begin, char*& limit) = 0;
  static constexpr size_t kMaxNeed = 512;
};

class TagWriter {
 public:
  // Tags are appended to `out`; read them through buffer() (or once the writer is gone).
  explicit TagWriter(std::string& out);
  // Tags are formatted straight into the sink's memory; finish() hands over the last ones.
  explicit TagWriter(TagSink& sink);
  ~TagWriter();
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
  // Tags formatted elsewhere (by another writer), as they are; `allFinite` false when that
  // writer met a non-finite number.
  void raw(std::string_view bytes, bool allFinite = true) {
    if (bytes.size() <= kShortRaw) putShort(bytes.data(), bytes.size());
    else putLong(bytes.data(), bytes.size());
    allFinite_ = allFinite_ && allFinite;
  }

  // False once a non-finite number was asked for (written as 0 so the file stays readable).
  bool allFinite() const { return allFinite_; }
  // True once the sink refused bytes: what follows is dropped, the caller fails its work.
  bool failed() const { return failed_; }
  // Hands every byte written so far to the sink; false when it refused them.
  bool finish();
  // Every tag written so far (the writer made on a string).
  std::string& buffer();

 private:
  // Keeps the bytes of a string given to the writer: its window is the string's spare room.
  class StringSink : public TagSink {
   public:
    explicit StringSink(std::string* out) : out_(out) {}
    bool refill(char* end, size_t need, char*& begin, char*& limit) override;
    // Cuts the string to the bytes written (up to `end`, null when no window was given).
    std::string& trim(char* end);
    bool used() const { return out_ != nullptr; }

   private:
    std::string* out_;
  };

  // At least n bytes at cur_ (n <= TagSink::kMaxNeed).
  char* room(size_t n) {
    if (static_cast<size_t>(limit_ - cur_) < n) refill(n);
    return cur_;
  }
  void refill(size_t n);
  // Bytes of any length, through as many windows as they need.
  void putLong(const char* bytes, size_t n);
  // A few bytes (the tags a mesh's parts share), copied by whole words in one window: a call to
  // the library's copy costs more than these, millions of times.
  static constexpr size_t kShortRaw = 256;
  static_assert(kShortRaw <= TagSink::kMaxNeed);
  void putShort(const char* bytes, size_t n) {
    char* p = room(n);
    if (n >= 16) {
      for (size_t i = 0; i + 16 <= n; i += 16) std::memcpy(p + i, bytes + i, 16);
      std::memcpy(p + n - 16, bytes + n - 16, 16);
    } else if (n >= 8) {
      std::memcpy(p, bytes, 8);
      std::memcpy(p + n - 8, bytes + n - 8, 8);
    } else {
      for (size_t i = 0; i < n; ++i) p[i] = bytes[i];
    }
    cur_ = p + n;
  }
  void code(int code);

  StringSink ownSink_;  // unused when a sink is given
  TagSink* sink_;
  char* cur_ = nullptr;
  char* limit_ = nullptr;
  bool started_ = false;  // the sink gave a window
  bool allFinite_ = true;
  bool failed_ = false;
  // Once the sink has failed, tags go here and are dropped.
  char scratch_[2 * TagSink::kMaxNeed];
  std::string long_;  // long values (escaped strings, large binary) before they are copied
};

}  // namespace zr::dxf
