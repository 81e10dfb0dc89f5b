// String values of DXF files as UTF-8, through the C library's iconv for code pages other
// than Windows-1252.
#include "dxf/textdecoder.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "compat/codepage.h"
#include "dxf/dxfvalue.h"

namespace zr::dxf {
namespace {

// The double-byte code pages of "\M+N" escapes, by N: Japanese, traditional Chinese, Korean
// (Wansung and Johab), simplified Chinese.
const char* const kEscapePages[5] = {"CP932", "CP950", "CP949", "CP1361", "CP936"};

// The name iconv knows for the code page a header names, with its N of "\M+N" escapes (0 for
// a single-byte page); "" for Windows-1252 (read by the system's own table); null when unknown.
const char* iconvName(std::string_view header, int& escape, std::string& built) {
  std::string name;
  for (char c : header) {
    if (c == ' ' || c == '\t') continue;
    name.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  escape = 0;
  auto number = [&](size_t from) -> std::string {
    const std::string digits = name.substr(from);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return {};
    return digits;
  };
  std::string page;
  if (name.rfind("ANSI_", 0) == 0) page = number(5);
  else if (name.rfind("DOS", 0) == 0) page = number(3);
  if (!page.empty()) {
    if (page == "1252") return "";
    for (int n = 0; n < 5; ++n)
      if (std::string_view(kEscapePages[n]).substr(2) == page) escape = n + 1;
    built = "CP" + page;
    return built.c_str();
  }
  if (name.rfind("ISO8859", 0) == 0 || name.rfind("ISO-8859", 0) == 0) {
    const size_t dash = name.find_last_of("-_");
    const std::string part = dash == std::string::npos ? std::string() : number(dash + 1);
    if (part.empty()) return nullptr;
    built = "ISO-8859-" + part;
    return built.c_str();
  }
  if (name == "ASCII") return "";
  if (name == "MAC-ROMAN" || name == "MACINTOSH") return "MACINTOSH";
  // Asian code pages by their older names.
  static const struct {
    const char* name;
    int escape;
  } kNamed[] = {{"BIG5", 2}, {"KSC5601", 3}, {"JOHAB", 4}, {"GB2312", 5}};
  for (const auto& named : kNamed) {
    if (name != named.name) continue;
    escape = named.escape;
    return kEscapePages[escape - 1];
  }
  return nullptr;
}

void appendEscape(std::string& out, const char* prefix, const uint8_t* bytes, size_t count) {
  out += prefix;
  if (count == 1) out += "00";
  appendBinary(out, bytes, count);
}

}  // namespace

struct TextDecoder::Converter {
  iconv_t cd;
  explicit Converter(iconv_t c) : cd(c) {}
  ~Converter() { iconv_close(cd); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  static std::unique_ptr<Converter> open(const char* from) {
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    return std::make_unique<Converter>(cd);
  }

  // Converts `in` as far as it goes, appending UTF-8 to `out`; `in` is left at what stopped it
  // (a byte that is no character, or one that starts a character the text cuts): false then.
  bool convert(std::string_view& in, std::string& out) {
    char buffer[512];
    char* source = const_cast<char*>(in.data());
    size_t left = in.size();
    bool whole = true;
    for (;;) {
      char* target = buffer;
      size_t room = sizeof buffer;
      const size_t done = iconv(cd, &source, &left, &target, &room);
      const int why = done == static_cast<size_t>(-1) ? errno : 0;
      out.append(buffer, static_cast<size_t>(target - buffer));
      if (why == E2BIG) continue;
      whole = why == 0;
      break;
    }
    // What the converter holds back (a letter waiting for its accent) comes out, and the next
    // text starts afresh.
    char* target = buffer;
    size_t room = sizeof buffer;
    iconv(cd, nullptr, nullptr, &target, &room);
    out.append(buffer, static_cast<size_t>(target - buffer));
    in.remove_prefix(in.size() - left);
    return whole && left == 0;
  }
};

TextDecoder::TextDecoder() = default;
TextDecoder::~TextDecoder() = default;

void TextDecoder::setUtf8(std::string_view otherBytesPage) {
  // The code page first (it sets what it needs), then the file's own encoding.
  otherBytesName_ = "Windows-1252";
  if (!otherBytesPage.empty() && setCodePage(otherBytesPage) && page_ != nullptr) {
    otherBytesName_ = name_;
  } else {
    page_.reset();
    doubleByteEscape_ = 0;
  }
  utf8_ = true;
  name_.clear();
}

bool TextDecoder::setCodePage(std::string_view name) {
  utf8_ = false;
  page_.reset();
  doubleByteEscape_ = 0;
  name_ = std::string(name.substr(0, 40));
  std::string built;
  int escape = 0;
  const char* from = iconvName(name, escape, built);
  if (from != nullptr && *from == '\0') return true;  // Windows-1252, the system's own table
  if (from != nullptr) page_ = Converter::open(from);
  if (page_ == nullptr) return false;
  doubleByteEscape_ = escape;
  return true;
}

TextDecoder::Converter* TextDecoder::escapeConverter(int n) {
  if (n < 1 || n > 5) return nullptr;
  std::unique_ptr<Converter>& c = escapes_[n - 1];
  if (c == nullptr) c = Converter::open(kEscapePages[n - 1]);
  return c.get();
}

void TextDecoder::appendUnescaped(std::string_view text, std::string& out) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 2 >= text.size() || text[i + 2] != '+') {
      out.push_back(text[i]);
      continue;
    }
    const std::string_view rest = text.substr(i);
    if (const long cp = unicodeEscapeAt(rest); cp >= 0) {
      // The null character, which no text holds, is written as its caret escape, as a null byte.
      if (cp == 0) out += "^@";
      else appendUtf8(out, static_cast<uint32_t>(cp));
      i += 6;
      continue;
    }
    // "\M+NXXXX": the two bytes XXXX of the double-byte code page N.
    std::vector<uint8_t> bytes;
    if (rest.size() >= 8 && (rest[1] == 'M' || rest[1] == 'm') && parseBinary(rest.substr(4, 4), bytes)) {
      Converter* c = escapeConverter(rest[3] - '0');
      std::string_view pair(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      const size_t at = out.size();
      if (c != nullptr && c->convert(pair, out)) {
        i += 7;
        continue;
      }
      out.resize(at);  // no character: kept as written
    }
    out.push_back(text[i]);
  }
}

void TextDecoder::decodeAnsi(std::string_view text, std::string& out) {
  if (page_ == nullptr) {
    // Windows-1252, every byte a character: most texts hold no "\M+" escape.
    const bool doubleByteEscapes = text.find("\\M+") != std::string_view::npos || text.find("\\m+") != std::string_view::npos;
    if (doubleByteEscapes) appendUnescaped(zr::cp1252ToUtf8(text), out);
    else appendAnsiDecoded(out, text);
    return;
  }
  while (!text.empty()) {
    scratch_.clear();
    const bool whole = page_->convert(text, scratch_);
    appendUnescaped(scratch_, out);
    if (whole || text.empty()) return;
    // A byte of no character: kept as it was, in an escape no reader takes for another text.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // Two bytes that have the form of a double-byte character (a lead, then a trail) go
    // together; any other byte alone.
    const bool pair = doubleByteEscape_ != 0 && text.size() >= 2 && bytes[0] >= 0x81 && bytes[0] <= 0xFE &&
                      bytes[1] >= 0x40 && bytes[1] <= 0xFE && bytes[1] != 0x7F;
    const std::string prefix = pair ? "\\M+" + std::to_string(doubleByteEscape_) : std::string("\\U+");
    appendEscape(out, prefix.c_str(), bytes, pair ? 2 : 1);
    undecoded_ += pair ? 2 : 1;
    text.remove_prefix(pair ? 2 : 1);
  }
}

void TextDecoder::decode(std::string_view raw, std::string& out) {
  out.clear();
  std::string unescaped;
  appendCaretDecoded(unescaped, raw);
  // Escapes are characters in texts of a code page; a UTF-8 file gives its characters as they
  // are ("\U+XXXX" there is text), unless its bytes are no UTF-8.
  const bool inCodePage = !utf8_ || !isValidUtf8(unescaped);
  size_t nuls = static_cast<size_t>(std::count(raw.begin(), raw.end(), '\0'));
  if (inCodePage) {
    for (size_t at = unescaped.find('\\'); at != std::string::npos; at = unescaped.find('\\', at + 1))
      nuls += unicodeEscapeAt(std::string_view(unescaped).substr(at)) == 0 ? 1 : 0;
  }
  if (nuls > 0 && std::find(nulCounted_.begin(), nulCounted_.end(), raw.data()) == nulCounted_.end()) {
    nulCounted_.push_back(raw.data());
    nul_ += nuls;
  }
  if (!inCodePage) {
    out = std::move(unescaped);
    return;
  }
  decodeAnsi(unescaped, out);
  if (!utf8_) return;
  // A file that says UTF-8 but holds other bytes: read in the code page its header names rather
  // than pass invalid UTF-8 on, and counted for the reader to say.
  if (std::find(counted_.begin(), counted_.end(), raw.data()) == counted_.end()) {
    counted_.push_back(raw.data());
    for (const char c : unescaped) notUtf8_ += static_cast<unsigned char>(c) >= 0x80 ? 1 : 0;
  }
}

}  // namespace zr::dxf
