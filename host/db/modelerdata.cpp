// Modeller records from their text and binary forms.
//
// Every record starts with its type and header fields: the attribute pointer and, from
// version 700 on, an integer and (but for transforms) a pattern pointer. The binary form holds
// the same values as the text, each after a one-byte tag: 2 char, 3 short, 4 long, 5 float,
// 6 double, 7/8/9 strings of 1/2/4-byte length, 10 true, 11 false, 12 pointer, 13 a type name,
// 14 a part of a type name ("straight" before "curve"), 15/16 subtype braces, 17 the end of a
// record, 18 a string of 4-byte length, 19 a position and 20 a vector (three doubles), 21 an
// enumeration, 22 a 2D vector. Integers are little-endian.
#include "db/modelerdata.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace zr::db {

namespace {

// The fields the area reader uses, per record type (after the header fields).
uint32_t fieldsUsed(std::string_view type, int version) {
  struct Use {
    std::string_view type;
    uint32_t fields;
  };
  static constexpr Use kUses[] = {{"body", 3},         {"lump", 3},           {"shell", 5},
                                  {"face", 5},         {"loop", 3},           {"coedge", 6},
                                  {"vertex", 4},       {"point", 3},          {"transform", 13},
                                  {"straight-curve", 6}, {"ellipse-curve", 10}, {"plane-surface", 6}};
  if (type == "edge") return version >= 500 ? 7 : 5;
  for (const Use& u : kUses)
    if (u.type == type) return u.fields;
  return 0;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void ModelerData::setHeader(int version, double resabs) {
  version_ = version;
  if (std::isfinite(resabs) && resabs > 0.0) resabs_ = resabs;
}

void ModelerData::beginRecord(std::string_view type) {
  if (failed()) return;
  open_ = true;
  if (records_.size() >= std::numeric_limits<uint32_t>::max() ||
      values_.size() >= std::numeric_limits<uint32_t>::max() - 64)
    return fail("données du modeleur trop volumineuses", false);
  uint32_t index = 0;
  while (index < typeNames_.size() && typeNames_[index] != type) ++index;
  if (index == typeNames_.size()) {
    // Few distinct types in a body; a flood of names means the data is not what it seems.
    if (typeNames_.size() >= 4096) return fail("données du modeleur endommagées (types d'enregistrement)", true);
    typeNames_.emplace_back(type);
    typeLimits_.push_back(fieldsUsed(type, version_));
  }
  Record r;
  r.type = index;
  r.first = static_cast<uint32_t>(values_.size());
  records_.push_back(r);
  header_ = version_ >= 700 ? (type == "transform" ? 2 : 3) : 1;
  skipped_ = 0;
}

bool ModelerData::keep() {
  if (!open_ || failed()) return false;
  if (skipped_ < header_) {
    ++skipped_;
    return false;
  }
  const Record& r = records_.back();
  return values_.size() - r.first < typeLimits_[r.type];
}

void ModelerData::addPointer(int64_t index) {
  if (!keep()) return;
  values_.push_back(static_cast<double>(index));
  kinds_.push_back(Kind::Pointer);
}

void ModelerData::addNumber(double v) {
  if (!keep()) return;
  values_.push_back(v);
  kinds_.push_back(Kind::Number);
}

void ModelerData::addLogical(bool v) {
  if (!keep()) return;
  values_.push_back(v ? 1.0 : 0.0);
  kinds_.push_back(Kind::Logical);
}

void ModelerData::addWord() {
  if (!keep()) return;
  values_.push_back(0.0);
  kinds_.push_back(Kind::Word);
}

void ModelerData::addTextWord(std::string_view w) {
  if (!open_ || failed()) return;
  if (w.size() >= 2 && w[0] == '$') {
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(w.data() + 1, w.data() + w.size(), n);
    if (ec == std::errc() && end == w.data() + w.size()) return addPointer(n);
    return addWord();
  }
  if (w == "forward") return addLogical(false);
  if (w == "reversed") return addLogical(true);
  const char c = w.empty() ? ' ' : w[0];
  if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
    double v = 0.0;
    const char* b = w.data() + (c == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(b, w.data() + w.size(), v);
    if (ec == std::errc() && end == w.data() + w.size() && std::isfinite(v)) return addNumber(v);
  }
  addWord();
}

void ModelerData::endRecord() { open_ = false; }

void ModelerData::fail(const std::string& why, bool damaged) {
  if (!error_.empty()) return;
  error_ = why;
  damaged_ = damaged;
  open_ = false;
}

// ---- Text form ----

void SatTextReader::piece(std::string_view text, bool newLine) {
  if (ended_ || data_.failed()) return;
  if (newLine && started_) endOfLine();
  started_ = true;
  if (!headerRead_) {
    headerLine_.append(text);
    return;
  }
  size_t i = 0;
  // A word cut at the end of the last piece goes on here.
  if (!pending_.empty()) {
    size_t j = 0;
    while (j < text.size() && !isSpace(text[j])) ++j;
    pending_.append(text.substr(0, j));
    if (j == text.size()) return;
    word(pending_);
    pending_.clear();
    i = j;
  }
  while (i < text.size() && !ended_) {
    while (i < text.size() && isSpace(text[i])) ++i;
    size_t j = i;
    while (j < text.size() && !isSpace(text[j])) ++j;
    if (j == i) break;
    if (j == text.size()) {
      pending_.assign(text.substr(i));
      return;
    }
    word(text.substr(i, j - i));
    i = j;
  }
}

void SatTextReader::endOfLine() {
  if (!headerRead_) {
    // Line 0: the version (and counts); from version 200 on, then the product and the units
    // with the modeller's tolerances.
    const std::string_view h = headerLine_;
    size_t i = 0;
    while (i < h.size() && isSpace(h[i])) ++i;
    if (line_ == 0) {
      int version = 0;
      const auto [end, ec] = std::from_chars(h.data() + i, h.data() + h.size(), version);
      if (ec != std::errc() || (end != h.data() + h.size() && !isSpace(*end))) {
        data_.fail("en-tête des données du modeleur illisible", false);
        ended_ = true;
      } else {
        data_.setHeader(version, data_.resabs());
        headerRead_ = version < 200;
      }
    } else if (line_ == 2) {
      // "units resabs resnor"
      double units = 0.0, resabs = 0.0;
      const char* p = h.data() + i;
      const char* e = h.data() + h.size();
      auto r = std::from_chars(p, e, units);
      if (r.ec == std::errc()) {
        p = r.ptr;
        while (p < e && isSpace(*p)) ++p;
        if (std::from_chars(p, e, resabs).ec == std::errc()) data_.setHeader(data_.version(), resabs);
      }
      headerRead_ = true;
    }
    headerLine_.clear();
  } else if (!pending_.empty()) {
    word(pending_);
    pending_.clear();
  }
  ++line_;
}

void SatTextReader::word(std::string_view w) {
  if (w == "#") {
    if (recordOpen_) data_.endRecord();
    recordOpen_ = false;
    recordTypeNext_ = true;
    return;
  }
  if (recordTypeNext_) {
    // An optional sequence number "-N" comes first.
    if (w.size() > 1 && w[0] == '-' && w[1] >= '0' && w[1] <= '9') return;
    if (w.starts_with("End-of-ACIS-data") || w.starts_with("End-of-ASM-data")) {
      ended_ = true;
      return;
    }
    data_.beginRecord(w);
    recordOpen_ = true;
    recordTypeNext_ = false;
    return;
  }
  data_.addTextWord(w);
}

ModelerData SatTextReader::finish() {
  if (!started_) data_.fail("aucune donnée de modeleur", false);
  else if (!ended_ && !data_.failed()) endOfLine();
  return std::move(data_);
}

// ---- Binary form ----

namespace {

class SabReader {
 public:
  SabReader(ByteChunks& chunks, size_t size) : chunks_(chunks), n_(size) {}

  ModelerData read() {
    static constexpr std::string_view kAcis = "ACIS BinaryFile";
    static constexpr std::string_view kAsm = "ASM BinaryFile4";
    char signature[15] = {};
    const size_t signed_ = n_ < 15 ? n_ : 15;
    if (!copy(signature, signed_)) return broken();
    const std::string_view start(signature, signed_);
    if (start != kAcis && start != kAsm) {
      const bool wide = start == "ASM BinaryFile8";
      data_.fail(wide ? "données binaires du modeleur à entiers de 8 octets non prises en charge"
                      : "données binaires du modeleur illisibles (signature inconnue)",
                 !wide);
      return std::move(data_);
    }
    int32_t version = 0;
    if (!int32(version) || !skip(12)) return broken();  // records, bodies, flags
    // The product, the version and the date, then the units and the two tolerances.
    for (int i = 0; i < 3; ++i) {
      uint8_t tag = 0;
      if (!byte(tag) || tag != 7) return broken();
      uint8_t len = 0;
      if (!byte(len) || !skip(len)) return broken();
    }
    double header[3] = {};
    for (double& h : header) {
      uint8_t tag = 0;
      if (!byte(tag) || tag != 6 || !float64(h)) return broken();
    }
    data_.setHeader(version, header[1]);
    std::string type;
    bool open = false;
    while (at_ < n_ && !data_.failed()) {
      uint8_t tag = 0;
      byte(tag);
      switch (tag) {
        case 13:
        case 14: {
          std::string_view name;
          if (!string8(name)) return broken();
          if (open) {
            data_.addWord();  // a type name inside a record (a subtype's)
            continue;
          }
          type.append(name);
          if (tag == 14) {
            type.push_back('-');
            continue;
          }
          if (type.starts_with("End-of-")) return std::move(data_);
          data_.beginRecord(type);
          type.clear();
          open = true;
          continue;
        }
        case 17:
          if (!open) return broken();
          data_.endRecord();
          open = false;
          continue;
        default:
          break;
      }
      if (!open) return broken();
      if (!value(tag)) return broken();
    }
    if (!data_.failed() && open) return broken();
    return std::move(data_);
  }

 private:
  ModelerData broken() {
    data_.fail("données binaires du modeleur endommagées (octet " + std::to_string(at_) + ")", true);
    return std::move(data_);
  }
  // The next `len` bytes into `out` (null: passed over), across chunks; false past the end.
  bool copy(void* out, size_t len) {
    if (n_ - at_ < len) return false;
    auto* to = static_cast<uint8_t*>(out);
    while (len > 0) {
      if (left_ == 0) {
        const uint8_t* p = nullptr;
        size_t n = 0;
        if (!chunks_.next(p, n)) return false;
        cur_ = p;
        left_ = p != nullptr ? n : 0;
        continue;
      }
      const size_t take = len < left_ ? len : left_;
      if (to != nullptr) {
        std::memcpy(to, cur_, take);
        to += take;
      }
      cur_ += take;
      left_ -= take;
      at_ += take;
      len -= take;
    }
    return true;
  }
  bool skip(size_t len) { return copy(nullptr, len); }
  bool byte(uint8_t& v) { return copy(&v, 1); }
  template <typename T>
  bool little(T& v) {
    return copy(&v, sizeof(T));  // the files' order is the machine's (little-endian)
  }
  // The next `len` bytes as text, held in the reader's buffer until the next call.
  bool chars(size_t len, std::string_view& s) {
    if (n_ - at_ < len) return false;
    scratch_.resize(len);
    if (!copy(scratch_.data(), len)) return false;
    s = scratch_;
    return true;
  }
  bool int32(int32_t& v) { return little(v); }
  bool float64(double& v) { return little(v) && std::isfinite(v); }
  bool string8(std::string_view& s) {
    uint8_t len = 0;
    return byte(len) && chars(len, s);
  }
  // A string value: its words read as the text form's (some writers put a record's values in
  // one string).
  void text(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
      while (i < s.size() && isSpace(s[i])) ++i;
      size_t j = i;
      while (j < s.size() && !isSpace(s[j])) ++j;
      if (j > i) data_.addTextWord(s.substr(i, j - i));
      i = j;
    }
  }

  bool value(uint8_t tag) {
    switch (tag) {
      case 2: {
        uint8_t v = 0;
        if (!byte(v)) return false;
        data_.addNumber(static_cast<int8_t>(v));
        return true;
      }
      case 3: {
        int16_t v = 0;
        if (!little(v)) return false;
        data_.addNumber(v);
        return true;
      }
      case 4:
      case 21: {
        int32_t v = 0;
        if (!int32(v)) return false;
        data_.addNumber(v);
        return true;
      }
      case 5: {
        float v = 0;
        if (!little(v) || !std::isfinite(v)) return false;
        data_.addNumber(v);
        return true;
      }
      case 6: {
        double v = 0;
        if (!float64(v)) return false;
        data_.addNumber(v);
        return true;
      }
      case 7: {
        std::string_view s;
        if (!string8(s)) return false;
        text(s);
        return true;
      }
      case 8: {
        uint16_t len = 0;
        std::string_view s;
        if (!little(len) || !chars(len, s)) return false;
        text(s);
        return true;
      }
      case 9:
      case 18: {
        uint32_t len = 0;
        std::string_view s;
        if (!little(len) || !chars(len, s)) return false;
        text(s);
        return true;
      }
      case 10:
      case 11:
        data_.addLogical(tag == 10);
        return true;
      case 12: {
        int32_t v = 0;
        if (!int32(v)) return false;
        data_.addPointer(v);
        return true;
      }
      case 15:
      case 16:
        data_.addWord();
        return true;
      case 19:
      case 20:
      case 22: {
        const int count = tag == 22 ? 2 : 3;
        for (int i = 0; i < count; ++i) {
          double v = 0;
          if (!float64(v)) return false;
          data_.addNumber(v);
        }
        return true;
      }
      default:
        return false;
    }
  }

  ByteChunks& chunks_;
  size_t n_;        // bytes in all
  size_t at_ = 0;   // bytes read
  const uint8_t* cur_ = nullptr;
  size_t left_ = 0;  // bytes of the current chunk not read
  std::string scratch_;
  ModelerData data_;
};

}  // namespace

ModelerData readSab(ByteChunks& chunks, size_t size) { return SabReader(chunks, size).read(); }

ModelerData readSab(const uint8_t* bytes, size_t size) {
  struct One : ByteChunks {
    const uint8_t* b;
    size_t n;
    bool given = false;
    bool next(const uint8_t*& p, size_t& len) override {
      if (given) return false;
      given = true;
      p = b;
      len = n;
      return true;
    }
  } one;
  one.b = bytes;
  one.n = size;
  return readSab(one, size);
}

}  // namespace zr::db
