// DXF tag reader over a memory buffer, text or binary.
#include "dxf/tagreader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/text.h"
#include "dxf/dxfnames.h"
#include "dxf/dxfvalue.h"

namespace zr::dxf {
namespace {

// What a binary DXF file starts with.
constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);

uint64_t littleEndian(std::string_view bytes) {
  uint64_t v = 0;
  for (size_t i = bytes.size(); i-- > 0;) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
  return v;
}

// A value as a message may show it: at most `most` characters, control characters and bytes
// that are no UTF-8 (a binary file's) written "\xNN", never sent raw to the terminal.
std::string shownValue(std::string_view text, size_t most) {
  std::string out;
  size_t pos = 0;
  for (size_t n = 0; pos < text.size(); ++n) {
    if (n == most) return out + "…";
    const size_t at = pos;
    const char32_t c = zr::text::nextCodePoint(text, pos);
    if (c >= zr::text::kStrayByte || c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[at])));
      out += hex;
    } else {
      out.append(text.substr(at, pos - at));
    }
  }
  return out;
}

}  // namespace

std::string lineMessage(size_t line, std::string_view what) {
  std::string out = "ligne ";
  out += std::to_string(line);
  out += " : ";
  out += what;
  return out;
}

std::string placeMessage(bool binary, size_t place, std::string_view what) {
  if (!binary) return lineMessage(place, what);
  std::string out = "octet ";
  out += std::to_string(place);
  out += " : ";
  // What a binary file gave is no text: its bytes are shown, never sent raw to the terminal.
  out += shownValue(what, what.size());
  return out;
}

std::string damagedValueText(const Tag& tag) {
  std::string out = "valeur invalide";
  if (!tag.text.empty()) {
    out += " « ";
    out += shownValue(tag.text, 40);
    out += " »";
  }
  out += " pour le code de groupe ";
  out += std::to_string(tag.code);
  return out;
}

TagReader::TagReader(std::string_view data) : data_(data) { start(); }

TagReader::TagReader(TagInput& input) : input_(&input), data_(input.available()) { start(); }

void TagReader::start() {
  have(kBinarySentinel.size());
  if (data_.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
    binary_ = true;
    pos_ = kBinarySentinel.size();
    // Old binary files give each code in one byte ("\0SECTION"), later ones in two
    // ("\0\0SECTION"): the first tag, always a code 0, tells which.
    have(2);
    oneByteCodes_ = pos_ + 1 < data_.size() && data_[pos_] == '\0' && data_[pos_ + 1] != '\0';
    return;
  }
  if (data_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  // Lines end with LF, CR LF or CR CR LF (a CR LF file copied through a program that made
  // each LF a CR LF), or with a lone CR (old Macintosh programs): the first line end tells.
  for (size_t at = pos_; at < pos_ + kLineEndLookout && have(at - pos_ + 1); ++at) {
    if (data_[at] == '\n') break;
    if (data_[at] != '\r') continue;
    size_t after = at;
    while (have(after - pos_ + 2) && data_[after + 1] == '\r') ++after;
    crLines_ = !have(after - pos_ + 2) || data_[after + 1] != '\n';
    break;
  }
}

bool TagReader::have(size_t n) {
  while (data_.size() - pos_ < n) {
    if (input_ == nullptr || !error_.empty()) return false;
    if (!input_->more()) {
      if (!input_->error().empty()) error_ = input_->error();
      return false;
    }
    data_ = input_->available();
  }
  return true;
}

size_t TagReader::find(char c, size_t from) {
  for (;;) {
    const size_t at = data_.find(c, from);
    if (at != std::string_view::npos || input_ == nullptr) return at;
    from = std::max(from, data_.size());
    if (!have(data_.size() - pos_ + 1)) return std::string_view::npos;
  }
}

void TagReader::fail(size_t place, std::string_view what) {
  if (error_.empty()) error_ = placeMessage(binary_, place, what);
}

bool TagReader::readLine(std::string_view& out) {
  if (atEnd()) return false;
  size_t end = find(crLines_ ? '\r' : '\n', pos_);
  size_t next = end;
  if (end == std::string_view::npos) {
    end = data_.size();
    next = data_.size();
  } else {
    ++next;
  }
  out = data_.substr(pos_, end - pos_);
  while (!out.empty() && out.back() == '\r') out.remove_suffix(1);
  pos_ = next;
  ++line_;
  return true;
}

bool TagReader::next(Tag& tag) {
  if (failed()) return false;
  if (pushedBack_) {
    pushedBack_ = false;
    tag = last_;
    return true;
  }
  // Comments are not data, wherever they stand.
  Mark start;
  do {
    start = Mark{pos_, line_};
    if (!(binary_ ? nextBinary(tag) : nextText(tag))) return false;
  } while (tag.code == 999);
  last_ = tag;
  lastStart_ = start;
  haveLast_ = true;
  return true;
}

bool TagReader::nextText(Tag& tag) {
  std::string_view codeText;
  size_t codeLine = line_;
  if (!readLine(codeText)) return false;
  int64_t code = 0;
  if (!parseInteger(codeText, -32768, 32767, code)) {
    // A final line of blanks after EOF is common and harmless; a stray blank line elsewhere
    // is reported like any other bad code.
    if (codeText.find_first_not_of(" \t") == std::string_view::npos && atEnd())
      return false;
    fail(codeLine, "code de groupe invalide « " + std::string(codeText.substr(0, 40)) + " »");
    return false;
  }
  // A code no format has (1072, 2000, -5 ...) is read with its value as text, as other readers
  // read it: the tag keeps the kind Invalid, and the reader leaves the group out.
  TagKind kind = tagKindOf(static_cast<int>(code));
  std::string_view value;
  if (!readLine(value)) {
    fail(codeLine, "fin de fichier inattendue après le code de groupe " + std::to_string(code));
    return false;
  }
  tag = Tag{};
  tag.code = static_cast<int>(code);
  tag.kind = kind;
  // A type name ends at a NUL byte, as it does once kept (and in binary files): "SECTION\0x"
  // is a SECTION. Other texts read it as "^@" and go on past it (see appendCaretDecoded).
  if (code == 0) value = value.substr(0, value.find('\0'));
  tag.text = value;
  tag.line = codeLine;
  bool ok = true;
  switch (kind) {
    case TagKind::Double:
      // A number no double holds ("nan", "1e400") or no number at all ("1,5", "0x10", "", "1e"):
      // the object holding it is damaged, the file is not. No real gives a file its structure.
      if (!parseDouble(value, tag.real)) {
        tag.real = 0.0;
        tag.damaged = true;
      }
      break;
    case TagKind::Int16:
      ok = parseInteger(value, -32768, 32767, tag.integer);
      break;
    case TagKind::Int32:
      // Some writers put unsigned 32-bit values (colours, flags) in these codes.
      ok = parseInteger(value, std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<uint32_t>::max(), tag.integer);
      break;
    case TagKind::Int64:
      ok = parseInteger(value, std::numeric_limits<int64_t>::min(),
                        std::numeric_limits<int64_t>::max(), tag.integer);
      break;
    case TagKind::Bool:
      ok = parseInteger(value, -32768, 32767, tag.integer);
      if (ok) tag.integer = tag.integer != 0;
      break;
    case TagKind::Handle:
      // Some files hold names (or nothing) where a handle belongs: the tag keeps its text and
      // the reader decides what it means.
      if (!parseHandle(value, tag.handle)) tag.kind = TagKind::String;
      break;
    case TagKind::String:
    case TagKind::Binary:
    case TagKind::Invalid:
      break;
  }
  if (!ok && (kind == TagKind::Int16 || kind == TagKind::Int32 || kind == TagKind::Int64 || kind == TagKind::Bool)) {
    // An integer written as a real ("1.0"), out of its range (99999 for 16 bits) or no number:
    // the object holding it is damaged, the file is not.
    tag.integer = 0;
    tag.damaged = true;
    ok = true;
  }
  if (!ok) {
    fail(codeLine + 1, "valeur invalide « " + std::string(value.substr(0, 40)) +
                           " » pour le code de groupe " + std::to_string(code));
    return false;
  }
  return true;
}

bool TagReader::nextBinary(Tag& tag) {
  if (atEnd()) return false;
  const size_t start = pos_;
  auto take = [&](size_t n, std::string_view& out) {
    if (!have(n)) return false;
    out = data_.substr(pos_, n);
    pos_ += n;
    return true;
  };
  std::string_view bytes;
  int code = 0;
  if (oneByteCodes_) {
    if (!take(1, bytes)) return false;
    code = static_cast<unsigned char>(bytes[0]);
    // 255 announces a code of two bytes (extended data).
    if (code == 255) {
      if (!take(2, bytes)) {
        fail(start, "fin de fichier inattendue dans un code de groupe");
        return false;
      }
      code = static_cast<int16_t>(littleEndian(bytes));
    }
  } else {
    if (!take(2, bytes)) {
      fail(start, "fin de fichier inattendue dans un code de groupe");
      return false;
    }
    code = static_cast<int16_t>(littleEndian(bytes));
  }
  const TagKind kind = tagKindOf(code);
  if (kind == TagKind::Invalid) {
    fail(start, "code de groupe inconnu " + std::to_string(code));
    return false;
  }
  tag = Tag{};
  tag.code = code;
  tag.kind = kind;
  tag.line = start;
  auto truncated = [&] {
    fail(start, "fin de fichier inattendue après le code de groupe " + std::to_string(code));
    return false;
  };
  auto zeroEnded = [&](std::string_view& out) {
    const size_t end = find('\0', pos_);
    if (end == std::string_view::npos) return false;
    out = data_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return true;
  };
  switch (kind) {
    case TagKind::String:
      if (!zeroEnded(tag.text)) return truncated();
      break;
    case TagKind::Handle:
      if (!zeroEnded(tag.text)) return truncated();
      if (!parseHandle(tag.text, tag.handle)) tag.kind = TagKind::String;
      break;
    case TagKind::Double: {
      if (!take(8, bytes)) return truncated();
      tag.real = std::bit_cast<double>(littleEndian(bytes));
      if (!std::isfinite(tag.real)) {
        tag.real = 0.0;
        tag.damaged = true;
      }
      break;
    }
    case TagKind::Int16:
      if (!take(2, bytes)) return truncated();
      tag.integer = static_cast<int16_t>(littleEndian(bytes));
      break;
    case TagKind::Int32:
      if (!take(4, bytes)) return truncated();
      tag.integer = static_cast<int32_t>(littleEndian(bytes));
      break;
    case TagKind::Int64:
      if (!take(8, bytes)) return truncated();
      tag.integer = static_cast<int64_t>(littleEndian(bytes));
      break;
    case TagKind::Bool:
      if (!take(1, bytes)) return truncated();
      tag.integer = bytes[0] != 0;
      break;
    case TagKind::Binary: {
      if (!take(1, bytes)) return truncated();
      const size_t length = static_cast<unsigned char>(bytes[0]);
      if (!take(length, tag.text)) return truncated();
      tag.rawBytes = true;
      break;
    }
    case TagKind::Invalid:
      break;
  }
  return true;
}

void TagReader::pushBack() {
  if (haveLast_ && !failed()) pushedBack_ = true;
}

bool TagReader::readGroup(std::vector<Tag>& group, size_t limit) {
  group.clear();
  open_ = false;
  cutShort_ = false;
  Tag tag;
  if (!next(tag)) return false;
  if (tag.code != 0) {
    fail(tag.line, "code de groupe 0 attendu, trouvé " + std::to_string(tag.code));
    return false;
  }
  group.push_back(tag);
  // Nothing after EOF belongs to the drawing (some files carry trash there), however it is
  // spelt.
  if (const char* meant = meantStructureName(tag.text); meant != nullptr && std::string_view(meant) == "EOF")
    return true;
  open_ = true;
  if (limit > 1) readMore(group, limit - 1);
  return !failed();
}

bool TagReader::readMore(std::vector<Tag>& group, size_t limit) {
  if (!open_) return false;
  size_t n = 0;
  Tag tag;
  while (n < limit) {
    if (!next(tag)) {
      open_ = false;
      cutShort_ = !failed();
      break;
    }
    if (tag.code == 0) {
      pushBack();
      open_ = false;
      break;
    }
    group.push_back(tag);
    ++n;
  }
  return n > 0 && !failed();
}

TagReader::Mark TagReader::mark() const { return pushedBack_ ? lastStart_ : Mark{pos_, line_}; }

bool TagReader::rewind(const Mark& m) {
  if (failed()) return false;
  if (input_ != nullptr && !input_->restore(m.pos)) {
    error_ = input_->error().empty() ? "relecture du fichier impossible" : input_->error();
    return false;
  }
  pos_ = m.pos;
  line_ = m.line;
  pushedBack_ = false;
  haveLast_ = false;
  open_ = false;
  cutShort_ = false;
  return true;
}

void TagReader::release(const Mark& m) {
  if (input_ != nullptr) input_->release(m.pos);
}

}  // namespace zr::dxf
