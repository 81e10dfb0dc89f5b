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
