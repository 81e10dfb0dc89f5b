// Whole numbers as the host's own readers take them: a whole text within a range.
#pragma once

#include "core/wholenumber.h"

namespace zr::num {

// True, with `out` set, when the whole text is a number within [lo, hi]; otherwise false and
// `out` unchanged.
bool parseWholeNumber(std::string_view text, int64_t lo, int64_t hi, int64_t& out);

}  // namespace zr::num
