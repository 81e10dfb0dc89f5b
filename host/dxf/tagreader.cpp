// DXF tag reader over a memory buffer.
#include "dxf/tagreader.h"

#include <limits>

#include "dxf/dxfvalue.h"

namespace zr::dxf {

std::string lineMessage(size_t line, std::string_view what) {
  std::string out = "ligne ";
  out += std::to_string(line);
  out += " : ";
  out += what;
  return out;
}

TagReader::TagReader(std::string_view data) : data_(data) {
  if (data_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

void TagReader::fail(size_t line, std::string_view what) {
  if (error_.empty()) error_ = lineMessage(line, what);
}

bool TagReader::readLine(std::string_view& out) {
  if (pos_ >= data_.size()) return false;
  size_t end = data_.find('\n', pos_);
  size_t next = end;
  if (end == std::string_view::npos) {
    end = data_.size();
    next = data_.size();
  } else {
    ++next;
  }
  out = data_.substr(pos_, end - pos_);
  if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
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
  std::string_view codeText;
  size_t codeLine = line_;
  if (!readLine(codeText)) return false;
  int64_t code = 0;
  if (!parseInteger(codeText, -32768, 32767, code)) {
    // A final line of blanks after EOF is common and harmless; a stray blank line elsewhere
    // is reported like any other bad code.
    if (codeText.find_first_not_of(" \t") == std::string_view::npos && pos_ >= data_.size())
      return false;
    fail(codeLine, "code de groupe invalide « " + std::string(codeText.substr(0, 40)) + " »");
    return false;
  }
  TagKind kind = tagKindOf(static_cast<int>(code));
  if (kind == TagKind::Invalid) {
    fail(codeLine, "code de groupe inconnu " + std::to_string(code));
    return false;
  }
  std::string_view value;
  if (!readLine(value)) {
    fail(codeLine, "fin de fichier inattendue après le code de groupe " + std::to_string(code));
    return false;
  }
  tag = Tag{};
  tag.code = static_cast<int>(code);
  tag.kind = kind;
  tag.text = value;
  tag.line = codeLine;
  bool ok = true;
  switch (kind) {
    case TagKind::Double:
      ok = parseDouble(value, tag.real);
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
      ok = parseHandle(value, tag.handle);
      break;
    case TagKind::String:
    case TagKind::Binary:
    case TagKind::Invalid:
      break;
  }
  if (!ok) {
    fail(codeLine + 1, "valeur invalide « " + std::string(value.substr(0, 40)) +
                           " » pour le code de groupe " + std::to_string(code));
    return false;
  }
  last_ = tag;
  haveLast_ = true;
  return true;
}

void TagReader::pushBack() {
  if (haveLast_ && !failed()) pushedBack_ = true;
}

bool TagReader::readGroup(std::vector<Tag>& group) {
  group.clear();
  Tag tag;
  if (!next(tag)) return false;
  if (tag.code != 0) {
    fail(tag.line, "code de groupe 0 attendu, trouvé " + std::to_string(tag.code));
    return false;
  }
  group.push_back(tag);
  while (next(tag)) {
    if (tag.code == 0) {
      pushBack();
      break;
    }
    group.push_back(tag);
  }
  return !failed();
}

}  // namespace zr::dxf
