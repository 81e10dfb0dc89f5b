// Result-buffer allocation, release, copy and building from (code, value) pairs.
#include "core/resbuf.h"

#include <array>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

// The kinds of the codes, as the group code ranges give them.
constexpr RbValueKind kindOfCode(int code) {
  // A code matched in this switch never reaches the range tests below.
  switch (code) {
    case RTREAL: case RTANG: case RTORINT: return RbValueKind::Real;
    case RTPOINT: case RT3DPOINT: return RbValueKind::Point;
    case RTSHORT: return RbValueKind::Short;
    case RTLONG: return RbValueKind::Long;
    case RTSTR: case RTDXF0: return RbValueKind::String;
    case RTENAME: case RTPICKS: return RbValueKind::Name;
    case -1: case -2: case -5: return RbValueKind::Name;
    case -4: return RbValueKind::String;
    default: break;
  }
  // Codes past the group-code ranges, and negative codes not in the switch, carry no value.
  if (code >= 5000) return RbValueKind::None;
  if (code < 0) return RbValueKind::None;
  if (code <= 9) return RbValueKind::String;
  if (code <= 37) return RbValueKind::Point;  // 38 elevation and 39 thickness are reals
  if (code <= 59) return RbValueKind::Real;
  if (code <= 79) return RbValueKind::Short;
  if (code <= 89) return RbValueKind::None;
  if (code <= 99) return RbValueKind::Long;
  if (code <= 109) return RbValueKind::String;  // 100 subclass, 102 braces, 105 handle
  if (code <= 139) return RbValueKind::Point;
  if (code <= 149) return RbValueKind::Real;
  if (code <= 159) return RbValueKind::None;
  if (code <= 169) return RbValueKind::Int64;
  if (code <= 179) return RbValueKind::Short;
  if (code <= 209) return RbValueKind::None;
  if (code <= 219) return RbValueKind::Point;  // 210 extrusion direction
  if (code <= 239) return RbValueKind::Real;
  if (code <= 269) return RbValueKind::None;
  if (code <= 299) return RbValueKind::Short;   // 280-289 bytes, 290-299 booleans
  if (code <= 309) return RbValueKind::String;
  if (code <= 319) return RbValueKind::Binary;
  if (code <= 329) return RbValueKind::String;  // handles as text
  if (code <= 369) return RbValueKind::Name;    // object pointers
  if (code <= 389) return RbValueKind::Short;
  if (code <= 399) return RbValueKind::Name;
  if (code <= 409) return RbValueKind::Short;
  if (code <= 419) return RbValueKind::String;
  if (code <= 429) return RbValueKind::Long;
  if (code <= 439) return RbValueKind::String;
  if (code <= 459) return RbValueKind::Long;
  if (code <= 469) return RbValueKind::Real;
  if (code <= 479) return RbValueKind::String;
  if (code <= 481) return RbValueKind::Name;
  if (code == 999) return RbValueKind::String;
  // Tested before the 1000–1009 range, so 1004 stays Binary.
  if (code == 1004) return RbValueKind::Binary;
  if (code >= 1000 && code <= 1009) return RbValueKind::String;
  if (code >= 1010 && code <= 1019) return RbValueKind::Point;
  if (code >= 1020 && code <= 1059) return RbValueKind::Real;
  if (code >= 1060 && code <= 1070) return RbValueKind::Short;
  if (code == 1071) return RbValueKind::Long;
  return RbValueKind::None;
}

// One entry per code from kFirstCode to kLastCode, built at compile time: code c sits at index c -
// kFirstCode.
constexpr size_t kKindCount = zr::rb::kLastCode - zr::rb::kFirstCode + 1;
constexpr auto kTable = [] {
  std::array<RbValueKind, kKindCount> t{};
  for (int c = zr::rb::kFirstCode; c <= zr::rb::kLastCode; ++c)
    t[static_cast<size_t>(c - zr::rb::kFirstCode)] = kindOfCode(c);
  return t;
}();

}  // namespace

namespace zr::rb {
// Gives the compile-time table external linkage under zr::rb, so other files can read it.
extern const std::array<RbValueKind, kKindCount> kKinds = kTable;
}  // namespace zr::rb

resbuf* acutNewRb(int code) {
  // calloc zeroes the node, so rbnext and every value pointer start null, and freeing or replacing
  // them on a fresh node releases nothing.
  auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
  if (rb == nullptr) return nullptr;
  rb->restype = static_cast<short>(code);
  return rb;
}

// Only String and Binary values own heap memory, chosen by restype. The pointer is nulled so a
// second release frees nothing.
static void releaseValue(resbuf* rb) {
  switch (acutRbValueKind(rb->restype)) {
    case RbValueKind::String: std::free(rb->resval.rstring); rb->resval.rstring = nullptr; break;
    case RbValueKind::Binary: std::free(rb->resval.rbinary.buf); rb->resval.rbinary.buf = nullptr; break;
    default: break;
  }
}

// Saves rbnext before freeing each node. A null chain does nothing, and the result is always
// RTNORM.
int acutRelRb(resbuf* chain) {
  while (chain != nullptr) {
    resbuf* next = chain->rbnext;
    releaseValue(chain);
    std::free(chain);
    chain = next;
  }
  return RTNORM;
}

// The new copy is made before the old string is freed, so on failure the node keeps its text. Null
// text is stored as an empty string. The old rstring must be null or heap memory, since it is
// freed.
bool acutSetRbString(resbuf* node, const char* text) {
  char* copy = strdup(text != nullptr ? text : "");
  if (copy == nullptr) return false;
  std::free(node->resval.rstring);
  node->resval.rstring = copy;
  return true;
}

// Copies a single node; the copy's rbnext is null.
resbuf* acutCopyRb(const resbuf* node) {
  resbuf* rb = acutNewRb(node->restype);
  if (rb == nullptr) return nullptr;
  // The union is copied whole, then owned pointers are reset before their deep copy, so a failure
  // never frees the source's buffer.
  rb->resval = node->resval;
  switch (acutRbValueKind(node->restype)) {
    case RbValueKind::String:
      rb->resval.rstring = nullptr;
      if (node->resval.rstring != nullptr && !acutSetRbString(rb, node->resval.rstring)) {
        std::free(rb);
        return nullptr;
      }
      break;
    case RbValueKind::Binary: {
      rb->resval.rbinary.buf = nullptr;
      // clen is a short; zero, negative or a null source leaves the copy with a null buffer but
      // the same clen.
      const short n = node->resval.rbinary.clen;
      if (n > 0 && node->resval.rbinary.buf != nullptr) {
        rb->resval.rbinary.buf = static_cast<char*>(std::malloc(static_cast<size_t>(n)));
        if (rb->resval.rbinary.buf == nullptr) {
          std::free(rb);
          return nullptr;
        }
        std::memcpy(rb->resval.rbinary.buf, node->resval.rbinary.buf, static_cast<size_t>(n));
      }
      break;
    }
    default: break;
  }
  rb->rbnext = nullptr;
  return rb;
}

resbuf* acutCopyChain(const resbuf* chain) {
  // `link` points at the slot the next copy goes into, keeping the source order. A null chain
  // gives null.
  resbuf* head = nullptr;
  resbuf** link = &head;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
    resbuf* copy = acutCopyRb(rb);
    if (copy == nullptr) {
      // Any failure frees the copies made so far and returns null, never a partial chain.
      acutRelRb(head);
      return nullptr;
    }
    *link = copy;
    link = &copy->rbnext;
  }
  return head;
}

// Arguments come as (code, value) pairs ended by code 0. The kind of each code picks the type
// read: double, int, int64_t, const char*, or a pointer to the point, name or ads_binary.
resbuf* acutBuildList(int code, ...) {
  va_list args;
  va_start(args, code);
  resbuf* head = nullptr;
  resbuf** link = &head;
  bool failed = false;
  while (code != 0 && !failed) {
    const int stored = (code == RTDXF0) ? 0 : code;
    resbuf* rb = acutNewRb(stored);
    // Each node is linked before its value is read, so a failure below still releases it with the
    // rest.
    if (rb == nullptr) { failed = true; break; }
    *link = rb;
    link = &rb->rbnext;
    // Group code 0 is a string; RTDXF0 only stands in for it because 0 ends the list.
    const RbValueKind kind = (code == RTDXF0) ? RbValueKind::String : acutRbValueKind(code);
    switch (kind) {
      case RbValueKind::Real: rb->resval.rreal = va_arg(args, double); break;
      case RbValueKind::Point: {
        const ads_real* p = va_arg(args, const ads_real*);
        if (p == nullptr) { failed = true; break; }
        rb->resval.rpoint[0] = p[0];
        rb->resval.rpoint[1] = p[1];
        // RTPOINT reads only two reals and stores Z as 0.
        rb->resval.rpoint[2] = (code == RTPOINT) ? 0.0 : p[2];
        break;
      }
      case RbValueKind::Short: rb->resval.rint = static_cast<short>(va_arg(args, int)); break;
      case RbValueKind::Long: rb->resval.rlong = static_cast<int32_t>(va_arg(args, int)); break;
      case RbValueKind::Int64: rb->resval.mnInt64 = va_arg(args, int64_t); break;
      case RbValueKind::String:
        if (!acutSetRbString(rb, va_arg(args, const char*))) failed = true;
        break;
      case RbValueKind::Name: {
        const int64_t* n = va_arg(args, const int64_t*);
        if (n == nullptr) { failed = true; break; }
        rb->resval.rlname[0] = n[0];
        rb->resval.rlname[1] = n[1];
        break;
      }
      case RbValueKind::Binary: {
        const ads_binary* b = va_arg(args, const ads_binary*);
        if (b == nullptr || b->clen < 0) { failed = true; break; }
        rb->resval.rbinary.clen = b->clen;
        if (b->clen > 0) {
          rb->resval.rbinary.buf = static_cast<char*>(std::malloc(static_cast<size_t>(b->clen)));
          if (rb->resval.rbinary.buf == nullptr) { failed = true; break; }
          std::memcpy(rb->resval.rbinary.buf, b->buf, static_cast<size_t>(b->clen));
        }
        break;
      }
      case RbValueKind::None:
        // List markers and the xdata sentinel carry no value; any other code is unknown.
        if (code < RTNONE && code != -3) failed = true;
        break;
    }
    // After a failure, no further argument is read.
    if (!failed) code = va_arg(args, int);
  }
  va_end(args);
  // Half-filled nodes are safe to release: acutNewRb zeroed them, so only the values already set
  // are freed.
  if (failed) {
    acutRelRb(head);
    return nullptr;
  }
  return head;
}
