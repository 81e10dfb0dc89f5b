// The selection sets alive, which tests check their callers free.
#pragma once

#include "ed/selset.h"

namespace zr::ed {
// Live selection sets (tests check that callers free theirs).
size_t liveSelectionSets();
}  // namespace zr::ed
