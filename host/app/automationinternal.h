// The automation interface as the host's own code and tests call it.
#pragma once

#include "app/automation.h"

namespace zr::app {
// Calls an argument-less automation method by name (ASCII), as plug-ins do.
HRESULT invokeByName(IDispatch* object, const char* name);
}  // namespace zr::app
