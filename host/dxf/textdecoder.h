// The string values of a DXF file as UTF-8: files of AC1021 and later are UTF-8; older ones
// are in the ANSI code page their header names ($DWGCODEPAGE), Windows-1252 when it names
// none, with "\U+XXXX" escapes for characters outside it and "\M+NXXXX" for double-byte
// characters of Asian code pages.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zr::dxf {

class TextDecoder {
 public:
  TextDecoder();
  ~TextDecoder();
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;

  // Texts of a UTF-8 file (the default): a file that says UTF-8 but holds other bytes is read
  // in `otherBytesPage`, the code page its header names (Windows-1252 when it names none or
  // one of no known code page), rather than pass invalid UTF-8 on; "\U+XXXX" there is text.
  void setUtf8(std::string_view otherBytesPage = {});
  // Texts in the code page a header names ("ANSI_1252", "ANSI_936", "dos850", "big5" ...).
  // False for a name of no known code page: the texts are then read as Windows-1252.
  bool setCodePage(std::string_view name);
  bool isUtf8() const { return utf8_; }
  // The code page's name as the header gave it; empty for UTF-8 and Windows-1252 by default.
  const std::string& codePageName() const { return name_; }
  // The code page a UTF-8 file's other bytes are read in: its name as the header gave it, or
  // "Windows-1252".
  const std::string& otherBytesPageName() const { return otherBytesName_; }

  // A string value (caret escapes, then the encoding) as UTF-8 in `out`. A byte that no
  // character of the code page has is not guessed at: it is kept as the escape "\U+00XX"
  // (or "\M+NXXXX" for two bytes of a double-byte code page) and counted.
  void decode(std::string_view raw, std::string& out);
  // The bytes kept as escapes since the decoder was made.
  size_t undecodedBytes() const { return undecoded_; }
  // The bytes above 127 of texts of a UTF-8 file that are not UTF-8, read in
  // otherBytesPageName(); a value of the file decoded again (the same bytes in the same place)
  // counts once until forgetValues().
  size_t notUtf8Bytes() const { return notUtf8_; }
  void forgetValues() {
    counted_.clear();
    nulCounted_.clear();
  }
  // The null characters of texts read as "^@" (the text kept whole past them), each value
  // counted once until forgetValues(): null bytes, and the escapes "\U+0000" where escapes are
  // characters (files of a code page).
  size_t nulBytes() const { return nul_; }

 private:
  struct Converter;
  // The text after its caret escapes, in the code page.
  void decodeAnsi(std::string_view text, std::string& out);
  // Appends `text`, converted without failure, with the file's escapes read as characters.
  void appendUnescaped(std::string_view text, std::string& out);
  // The converter of the double-byte code page of a "\M+N" escape (1 to 5); null when none.
  Converter* escapeConverter(int n);

  bool utf8_ = true;
  std::string name_;
  std::string otherBytesName_ = "Windows-1252";
  // The code page (of a UTF-8 file: the one its other bytes are read in); null for Windows-1252.
  std::unique_ptr<Converter> page_;
  int doubleByteEscape_ = 0;         // the page's N in "\M+N", 0 for a single-byte page
  std::unique_ptr<Converter> escapes_[5];
  size_t undecoded_ = 0;
  size_t notUtf8_ = 0;
  std::vector<const char*> counted_;  // where the values counted in notUtf8_ begin
  size_t nul_ = 0;
  std::vector<const char*> nulCounted_;  // where the values counted in nul_ begin
  std::string scratch_;
};

}  // namespace zr::dxf
