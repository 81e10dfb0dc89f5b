// Result buffers: the host's linked lists of typed values used for LISP arguments and results,
// entity data lists, extended data and xrecords; with the functions that build and free them.
#pragma once

#include <array>

#include "core/ads.h"

struct ads_binary {
  short clen;  // byte count (a 310 chunk holds at most 127 bytes)
  char* buf;   // owned by the node, malloc'ed
};

union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  short rint;
  char* rstring;  // owned by the node, malloc'ed, UTF-8
  int64_t rlname[2];
  int32_t rlong;
  int64_t mnInt64;
  ads_binary rbinary;
  unsigned char ihandle[8];
};

struct resbuf {
  resbuf* rbnext;
  short restype;
  ads_u_val resval;
};

// The kind of value a node of a given type or group code carries.
enum class RbValueKind : unsigned char { None, Real, Point, Short, Long, Int64, String, Name, Binary };

namespace zr::rb {
// The kinds of the codes from -5 to RTDXF0, in a table: records of millions of groups ask for
// them several times per group.
constexpr int kFirstCode = -5, kLastCode = RTDXF0;
extern const std::array<RbValueKind, kLastCode - kFirstCode + 1> kKinds;
}  // namespace zr::rb

// Maps a group code (DXF, extended data, -1 ... -5) or an RT type code to the kind of value it holds.
inline RbValueKind acutRbValueKind(int code) {
  const unsigned i = static_cast<unsigned>(code - zr::rb::kFirstCode);
  return i <= static_cast<unsigned>(zr::rb::kLastCode - zr::rb::kFirstCode) ? zr::rb::kKinds[i] : RbValueKind::None;
}

// A new node of the given type, value zeroed. Null when memory runs out.
resbuf* acutNewRb(int code);
// Releases a whole chain (strings and binary chunks included). Null is accepted.
int acutRelRb(resbuf* chain);
// Builds a chain from (code, value) pairs ended by 0; RTDXF0 stands for group code 0.
// Points are passed as const ads_real*, entity names as const int64_t* (ads_name),
// strings as const char*, binary chunks as const ads_binary*, shorts and longs as int,
// reals as double, RTLB/RTLE/RTDOTE/RTNIL/RTT/RTNONE/RTVOID with no value.
// Returns null (and frees what was built) on an unknown code.
resbuf* acutBuildList(int code, ...);
// A deep copy of one node (rbnext null), or null when memory runs out.
resbuf* acutCopyRb(const resbuf* node);
// A deep copy of a whole chain.
resbuf* acutCopyChain(const resbuf* chain);
// Sets a node's string value (copied); returns false when memory runs out.
bool acutSetRbString(resbuf* node, const char* text);
