// Outside numbers (files, LISP, answers, dialog resources) turned into integers with their range
// checked first: converting a double past an integer type's range, or NaN, has no defined value.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace zr::num {

// The integer `v` truncates to, when it fits `Int`; false (and `out` unchanged) otherwise.
template <class Int>
bool toInteger(double v, Int& out) {
  static_assert(std::is_integral_v<Int>);
  // Powers of two, exact in a double: [lo, hi) is the range of Int.
  const double hi = std::ldexp(1.0, std::numeric_limits<Int>::digits);
  const double lo = std::is_signed_v<Int> ? -hi : 0.0;
  if (!(v >= lo && v < hi)) return false;
  out = static_cast<Int>(v);
  return true;
}

// `v` truncated and held within [lo, hi]; NaN gives `fallback`.
template <class Int>
Int clampedInteger(double v, Int lo, Int hi, Int fallback) {
  if (std::isnan(v)) return fallback;
  if (v <= static_cast<double>(lo)) return lo;
  if (v >= static_cast<double>(hi)) return hi;
  return static_cast<Int>(v);
}

}  // namespace zr::num
