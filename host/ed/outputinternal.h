// Output as the host's own code and tests reach it: formatting, the alerts shown, the progress
// meter's state.
#pragma once

#include "ed/output.h"

namespace zr::ed {

// The text of a printf-style format; false when it cannot be expanded.
bool formatText(const char* format, va_list args, std::string& text);

// Alerts shown so far (tests read and clear them).
std::vector<std::string>& alerts();

// The progress meter as the host holds it.
struct ProgressMeter {
  bool active = false;
  std::string label;
  int minPos = 0, maxPos = 0, pos = 0;
  int updates = 0;  // positions set since the meter was shown
};
const ProgressMeter& progressMeter();
// Whether the meter draws a progress line on the terminal (stdout): the terminal driver sets it;
// scripts and tests leave it off.
void setProgressOnTerminal(bool on);

}  // namespace zr::ed
