// Whole numbers read from text: one optional sign and decimal digits, whatever the locale, never
// wrapping around. Dialog fields, script answers, drawing files, LISP and point names all read
// their whole numbers through it; what each allows around the number (blanks, text after it) is
// said where it reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zr::num {

enum class WholeNumberStatus { ok, invalid, outOfRange };

struct WholeNumber {
  WholeNumberStatus status = WholeNumberStatus::invalid;
  // ok: the number; outOfRange: INT64_MIN or INT64_MAX, the bound on the number's side; invalid: 0.
  int64_t value = 0;
  // The bytes the sign and the digits take (0 when invalid).
  size_t length = 0;
};

// What may follow the digits: nothing (the number is the whole text) or anything (the number
// ends at the first byte that is not a digit, as the run-time's atoi reads).
enum class AfterNumber { nothing, anything };

// Reads "[+|-]digits" at the very start of `text`. No blank is passed over, before or after: a
// caller trims what its input allows. One sign at most ("+-5" is invalid), at least one digit
// ("-" and "" are invalid), leading zeros allowed ("007" is 7). With AfterNumber::nothing any
// byte after the digits makes the text invalid ("12 ", "12.5", "12abc"). A number past the 64-bit
// range is outOfRange, never wrapped.
WholeNumber readWholeNumber(std::string_view text, AfterNumber after = AfterNumber::nothing);

}  // namespace zr::num
