// Value kinds of DXF group codes, from the published ranges of the format.
#include "dxf/groupcode.h"

#include <array>
#include <cstddef>

namespace zr::dxf {

namespace {

// Finds the kind by testing rising upper bounds in order, so each test covers only the codes above
// the previous bound: 72 fails the tests up to 59 and stops at 79, giving Int16. Moving a test
// earlier would take over the ranges after it.
constexpr TagKind kindOfCode(int code) {
  if (code < 0) return TagKind::Invalid;
  if (code <= 4) return TagKind::String;
  if (code == 5) return TagKind::Handle;
  if (code <= 9) return TagKind::String;
  if (code <= 59) return TagKind::Double;
  if (code <= 79) return TagKind::Int16;
  if (code <= 89) return TagKind::Invalid;
  if (code <= 99) return TagKind::Int32;
  if (code <= 102) return TagKind::String;
  // Codes 103 and 104 fall through to the next test and are Invalid; only 105 is a handle here.
  if (code == 105) return TagKind::Handle;
  if (code <= 109) return TagKind::Invalid;
  if (code <= 149) return TagKind::Double;
  if (code <= 159) return TagKind::Invalid;
  if (code <= 169) return TagKind::Int64;
  if (code <= 179) return TagKind::Int16;
  if (code <= 209) return TagKind::Invalid;
  if (code <= 239) return TagKind::Double;
  if (code <= 269) return TagKind::Invalid;
  if (code <= 289) return TagKind::Int16;
  if (code <= 299) return TagKind::Bool;
  if (code <= 309) return TagKind::String;
  if (code <= 319) return TagKind::Binary;
  if (code <= 369) return TagKind::Handle;
  if (code <= 389) return TagKind::Int16;
  if (code <= 399) return TagKind::Handle;
  if (code <= 409) return TagKind::Int16;
  if (code <= 419) return TagKind::String;
  if (code <= 429) return TagKind::Int32;
  if (code <= 439) return TagKind::String;
  if (code <= 459) return TagKind::Int32;
  if (code <= 469) return TagKind::Double;
  if (code <= 479) return TagKind::String;
  if (code <= 481) return TagKind::Handle;
  // 999 is tested before the next test, which makes every other code from 482 to 998 Invalid.
  if (code == 999) return TagKind::String;
  if (code < 1000) return TagKind::Invalid;
  // 1004 and 1005 must come before the 1009 bound, or they would be read as String.
  if (code == 1004) return TagKind::Binary;
  if (code == 1005) return TagKind::Handle;
  if (code <= 1009) return TagKind::String;
  if (code <= 1059) return TagKind::Double;
  if (code <= 1070) return TagKind::Int16;
  if (code == 1071) return TagKind::Int32;
  return TagKind::Invalid;
}

// Built at compile time from kindOfCode for each code from 0 to 1071, so tagKindOf costs one
// bounds check and one index per tag.
constexpr std::array<TagKind, kTagCodes> kTable = [] {
  std::array<TagKind, kTagCodes> table{};
  for (int c = 0; c < kTagCodes; ++c) table[std::size_t(c)] = kindOfCode(c);
  return table;
}();

}  // namespace

// `extern` gives this namespace-scope const external linkage, so the header's declaration names
// this single table.
extern const std::array<TagKind, kTagCodes> kTagKinds = kTable;

bool isPointCode(int code) {
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 ||
         (code >= 1010 && code <= 1013);
}

}  // namespace zr::dxf
