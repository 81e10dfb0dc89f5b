// Command-line output and notices: acutPrintf, acedAlert, acdbFail, and the status-bar
// progress meter.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

#include "core/ads.h"

// printf-style output to the command line (UTF-8). "\r" returns to the start of the line, as
// the progress lines of long work use it. RTNORM; RTERROR when the format cannot be expanded.
int acutPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An alert box: its text goes to the command line and to the alert record. RTNORM.
int acedAlert(const char* message);
// Reports a failure of the caller to the host: the message is printed on the command line.
int acdbFail(const char* message);

// The status-bar progress meter: a label and a range, then positions. Shown as a progress line
// on a terminal and nothing in a script (see zr::ed::setProgressOnTerminal). 0 on success, -1
// when the range is empty (max < min).
int acedSetStatusBarProgressMeter(const char* label, int minPos, int maxPos);
// Moves the meter; positions outside the range are clamped. 0, or -1 when no meter is shown.
int acedSetStatusBarProgressMeterPos(int pos);
void acedRestoreStatusBar();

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
