// The kind of value each DXF group code carries, as files store it.
#pragma once

#include <array>
#include <cstddef>

namespace zr::dxf {

enum class TagKind : unsigned char {
  Invalid,  // not a group code any file may hold
  String,   // text, UTF-8 in memory
  Double,   // real number
  Int16,
  Int32,
  Int64,
  Bool,     // 0 or 1 written as an integer
  Handle,   // hexadecimal handle, "0" for none
  Binary,   // hexadecimal bytes
};

// The kinds of codes 0 to 1071 in a table (looked up once per tag of every file).
constexpr int kTagCodes = 1072;
extern const std::array<TagKind, kTagCodes> kTagKinds;

// The kind of the value that follows group code `code`; Invalid for codes outside the
// ranges the DXF format defines (negative codes, 1072 and above, gaps such as 150-159).
inline TagKind tagKindOf(int code) {
  return static_cast<unsigned>(code) < static_cast<unsigned>(kTagCodes) ? kTagKinds[static_cast<size_t>(code)]
                                                                        : TagKind::Invalid;
}

// True for codes whose values are the start of a point: 10-18, 110-112, 210, 1010-1013
// (the coordinate triple is code, code+10, code+20).
bool isPointCode(int code);

}  // namespace zr::dxf
