// Whole numbers read from text.
#include "core/wholenumber.h"
#include "core/wholenumberinternal.h"

#include <charconv>
#include <limits>

namespace zr::num {

WholeNumber readWholeNumber(std::string_view text, AfterNumber after) {
  WholeNumber r;
  size_t digits = 0;
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) digits = 1;
  size_t end = digits;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == digits) return r;  // no digit
  if (after == AfterNumber::nothing && end != text.size()) return r;
  // from_chars takes a '-' but no '+'.
  const char* first = text.data() + (negative ? 0 : digits);
  int64_t v = 0;
  const auto [ptr, ec] = std::from_chars(first, text.data() + end, v);
  (void)ptr;
  // length counts the sign with the digits: "-42abc" read with trailing text allowed gives length
  // 3.
  r.length = end;
  if (ec == std::errc::result_out_of_range) {
    r.status = WholeNumberStatus::outOfRange;
    // Clamped toward the sign: twenty nines give the int64 maximum, and the same digits after '-'
    // give the minimum.
    r.value = negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return r;
  }
  r.status = WholeNumberStatus::ok;
  r.value = v;
  return r;
}

bool parseWholeNumber(std::string_view text, int64_t lo, int64_t hi, int64_t& out) {
  const WholeNumber n = readWholeNumber(text);
  if (n.status != WholeNumberStatus::ok || n.value < lo || n.value > hi) return false;
  out = n.value;
  return true;
}

}  // namespace zr::num
