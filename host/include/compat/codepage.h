// Windows-1252 (the ANSI code page of the files the system writes) to and from UTF-8, the
// encoding of every text in memory.
#pragma once

#include <string>
#include <string_view>

namespace zr {

// Every byte maps to one character (the five undefined bytes 0x81 0x8D 0x8F 0x90 0x9D keep
// their C1 control meaning, as the Windows conversion does).
std::string cp1252ToUtf8(std::string_view bytes);
// Characters outside the code page become '?'; malformed UTF-8 bytes are taken as Windows-1252
// bytes, so text that was never UTF-8 survives unchanged. `lossless` (optional) tells whether
// every character mapped.
std::string utf8ToCp1252(std::string_view text, bool* lossless = nullptr);

}  // namespace zr
