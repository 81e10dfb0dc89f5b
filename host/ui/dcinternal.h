// What a window's device context recorded, for the drivers and tests.
#pragma once

#include "ui/dc.h"

namespace zr::ui {

// What has been drawn on the window (empty for a dead handle).
const std::vector<DrawOp>& drawingOf(HWND w);

}  // namespace zr::ui
