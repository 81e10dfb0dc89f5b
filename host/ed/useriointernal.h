// The last answer read, for the host's own drivers and tests.
#pragma once

#include "ed/userio.h"

namespace zr::ed {
// The text the last acedGetKword/RTKWORD answer carried (for acedGetInput).
const char* lastInput();
}  // namespace zr::ed
