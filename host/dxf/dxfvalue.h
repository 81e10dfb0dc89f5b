// Parsing and formatting of DXF tag values: numbers (locale-independent, exact round trip),
// handles, hexadecimal binary data and the caret escapes of control characters in strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zr::dxf {

// A real number with optional surrounding blanks and an optional leading '+'. Fails on an
// empty text, trailing garbage, a value out of range or a non-finite value (inf, nan).
bool parseDouble(std::string_view text, double& out);
// True when `text` is a number no double holds finitely: "nan", "inf", "-Infinity", "1e400",
// "1e-400" or a Windows run-time's "1.#QNAN", "-1.#IND", "1.#INF". Such a value is damage in
// one place, not a malformed file.
bool isUnholdableNumber(std::string_view text);
// A decimal integer with optional surrounding blanks and sign, within [lo, hi].
bool parseInteger(std::string_view text, int64_t lo, int64_t hi, int64_t& out);
// A handle: 1 to 16 hexadecimal digits, surrounding blanks allowed ("0" is the null handle).
bool parseHandle(std::string_view text, uint64_t& out);
// Hexadecimal bytes (an even number of digits, no blanks inside), appended to `out`.
bool parseBinary(std::string_view text, std::vector<uint8_t>& out);

// Appends the shortest text that reads back as exactly `value` ("1", "0.1", "1e+300").
void appendDouble(std::string& out, double value);
// Appends a handle as upper-case hexadecimal without leading zeros ("0" for none).
void appendHandle(std::string& out, uint64_t handle);
// The same two written at `p`, which has room for kDoubleRoom or 16 characters; their end.
// (A double takes at most 24 characters; the room beyond lets its digits be moved by whole
// pieces.)
constexpr size_t kDoubleRoom = 48;
char* formatDouble(char* p, double value);
char* formatHandle(char* p, uint64_t handle);
// Appends bytes as upper-case hexadecimal.
void appendBinary(std::string& out, const uint8_t* bytes, size_t count);

// Control characters cannot stand in a one-line value: they are written "^" followed by the
// character plus 64 ("^J" for a line feed), and a caret that would read as such an escape as
// "^ ".
void appendCaretEncoded(std::string& out, std::string_view text);
// The reverse, such that encoding gives back the file's text: a caret not followed by 'A'..'_'
// (or by a space and one of them) is kept as it is, "^@" included. A null byte, which no text
// holds, is read as its escape "^@" (the rest of the value kept) and so written.
void appendCaretDecoded(std::string& out, std::string_view text);

// Text of files older than the UTF-8 ones: Windows-1252 bytes, with "\U+XXXX" escapes for
// characters outside the code page. Appends the UTF-8 form; "\U+0000", the null character no
// text holds, as its caret escape "^@".
void appendAnsiDecoded(std::string& out, std::string_view text);
// The code point of the "\U+XXXX" escape at the start of `text` (a lone surrogate is none);
// -1 when none stands there.
long unicodeEscapeAt(std::string_view text);
// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, uint32_t codePoint);
// `text` without the spaces, tabs and carriage returns around it.
std::string_view trimBlanks(std::string_view text);
// True when `text` is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

}  // namespace zr::dxf
