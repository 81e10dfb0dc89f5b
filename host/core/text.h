// UTF-8 text as every layer compares and measures it: code points, character counts, and case
// folding that treats accented letters as letters ("Été" and "ÉTÉ" are the same name).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zr::text {

// A byte that does not start a well-formed UTF-8 sequence decodes as kStrayByte + the byte:
// it stays distinct from every character, compares as itself and counts as one character.
inline constexpr char32_t kStrayByte = 0x110000;

// The code point starting at `pos`, advancing `pos` past it (by one byte for a stray byte).
// `pos` must be below s.size().
char32_t nextCodePoint(std::string_view s, size_t& pos);
// Appends the UTF-8 form of `c` (a stray byte goes back as that byte).
void appendCodePoint(std::string& out, char32_t c);

// Whether `s` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view s);
// The number of characters (code points; a stray byte counts as one).
size_t charCount(std::string_view s);
// The byte offset where character number `chars` (from 0) starts; s.size() past the end.
size_t byteOffset(std::string_view s, size_t chars);

// Simple one-to-one case mappings of Latin (ASCII, Latin-1, Latin Extended-A), Greek and
// Cyrillic letters; other code points map to themselves.
char32_t upperCase(char32_t c);
char32_t lowerCase(char32_t c);
std::string toUpper(std::string_view s);
std::string toLower(std::string_view s);

// Comparison without regard to case, code point by code point (letters folded to small ones,
// as the run-time library's _stricmp does), without allocating: negative, zero or positive as
// strcmp.
int compareNoCase(std::string_view a, std::string_view b);
bool equalNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view text, std::string_view prefix);

// `s` cut to at most `maxChars` characters, with "…" in place of what was left out, for
// quoting input in messages (an unknown word of megabytes is not echoed whole).
std::string shortened(std::string_view s, size_t maxChars = 80);

}  // namespace zr::text
