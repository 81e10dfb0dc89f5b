// The records of a modeller body, read from its text form (SAT, as older drawings store it with
// the entity) or its binary form (SAB, as newer drawings store it in their ACDSDATA section),
// kept compact: each record its type and the leading fields the area reader uses, each field
// an 8-byte value and a 1-byte kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zr::db {

// An array grown a block at a time: no copy of what it holds as it grows (large bodies hold
// millions of values).
template <typename T>
class BlockArray {
 public:
  static constexpr size_t kBits = 16;
  size_t size() const { return size_; }
  const T& operator[](size_t i) const { return blocks_[i >> kBits][i & ((size_t{1} << kBits) - 1)]; }
  T& operator[](size_t i) { return blocks_[i >> kBits][i & ((size_t{1} << kBits) - 1)]; }
  T& back() { return (*this)[size_ - 1]; }
  void push_back(const T& v) {
    if ((size_ >> kBits) == blocks_.size()) blocks_.emplace_back();
    blocks_.back().push_back(v);
    ++size_;
  }

 private:
  std::vector<std::vector<T>> blocks_;
  size_t size_ = 0;
};

class ModelerData {
 public:
  enum class Kind : uint8_t { Pointer, Number, Logical, Word };
  struct Record {
    uint32_t type = 0;   // index in typeNames()
    uint32_t first = 0;  // first field in the value arrays; the next record's first ends them
  };

  int version() const { return version_; }
  double resabs() const { return resabs_; }
  size_t recordCount() const { return records_.size(); }
  const std::string& typeName(size_t record) const { return typeNames_[records_[record].type]; }
  size_t fieldCount(size_t record) const {
    return (record + 1 < records_.size() ? records_[record + 1].first : values_.size()) - records_[record].first;
  }
  Kind kind(size_t record, size_t field) const { return kinds_[records_[record].first + field]; }
  double value(size_t record, size_t field) const { return values_[records_[record].first + field]; }

  // Why the data could not be read ("" when it was); `damaged` when it is broken rather than of
  // a form not read here.
  const std::string& error() const { return error_; }
  bool damaged() const { return damaged_; }

  // Building (the readers): the header, then each record's type and fields. Fields past those
  // the area reader uses for the record's type are not kept. A word "forward" or "reversed" is
  // a logical (reversed true); every other word keeps no text.
  void setHeader(int version, double resabs);
  void beginRecord(std::string_view type);
  void addPointer(int64_t index);
  void addNumber(double v);
  void addLogical(bool v);
  void addWord();
  // A word of the text form, classified as above ("$N" a pointer, a number, ...).
  void addTextWord(std::string_view word);
  void endRecord();
  void fail(const std::string& why, bool damaged);
  bool failed() const { return !error_.empty(); }

 private:
  bool keep();
  int version_ = 0;
  double resabs_ = 1e-6;
  BlockArray<Record> records_;
  BlockArray<double> values_;
  BlockArray<Kind> kinds_;
  std::vector<std::string> typeNames_;
  std::vector<uint32_t> typeLimits_;  // fields kept for each type
  bool open_ = false;
  uint32_t skipped_ = 0;  // leading header fields of the open record still to skip
  uint32_t header_ = 0;
  std::string error_;
  bool damaged_ = false;
};

// The text form, fed a piece at a time as drawings store it (decoded): each piece either starts
// a line or continues the last one. Memory holds the records, never the whole text.
class SatTextReader {
 public:
  void piece(std::string_view text, bool newLine);
  ModelerData finish();

 private:
  void word(std::string_view w);
  void endOfLine();
  ModelerData data_;
  size_t line_ = 0;
  bool started_ = false;
  bool headerRead_ = false;
  bool ended_ = false;
  std::string headerLine_;  // the header line being gathered
  std::string pending_;     // a word cut at the end of a piece
  bool recordOpen_ = false;
  bool recordTypeNext_ = true;
};

// Bytes given a chunk at a time (binary data as a drawing stores it, in groups of their own
// length): next() gives the following chunk, false when there is none.
class ByteChunks {
 public:
  virtual ~ByteChunks() = default;
  virtual bool next(const uint8_t*& bytes, size_t& size) = 0;
};

// The binary form: its header ("ACIS BinaryFile" or "ASM BinaryFile4") and tagged values, of
// `size` bytes in all, read from the chunks as they come (never gathered in one piece).
ModelerData readSab(ByteChunks& chunks, size_t size);
ModelerData readSab(const uint8_t* bytes, size_t size);

}  // namespace zr::db
