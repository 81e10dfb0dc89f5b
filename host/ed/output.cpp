// Command-line output, alerts and the progress meter.
#include "ed/output.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "core/console.h"
#include "ed/outputinternal.h"

namespace zr::ed {

namespace {
// State shared by the meter functions; lastShownPercent is -1 while nothing has been drawn for the
// current meter.
ProgressMeter meter;
bool progressOnTerminal = false;
int lastShownPercent = -1;

void showProgress() {
  if (!progressOnTerminal) return;
  // The span is at least 1, so min equal to max does not divide by zero. For min 0, max 200 and
  // pos 50 the line shows 25% with 7 of 30 cells filled, and it is redrawn only when the whole
  // percent changes.
  const int span = std::max(1, meter.maxPos - meter.minPos);
  const int percent = (meter.pos - meter.minPos) * 100 / span;
  if (percent == lastShownPercent) return;
  lastShownPercent = percent;
  constexpr int kWidth = 30;
  const int filled = percent * kWidth / 100;
  std::printf("\r%s [%s%s] %3d%%", meter.label.c_str(), std::string(filled, '#').c_str(),
              std::string(kWidth - filled, ' ').c_str(), percent);
  std::fflush(stdout);
}
}  // namespace

std::vector<std::string>& alerts() {
  static std::vector<std::string> list;
  return list;
}

const ProgressMeter& progressMeter() { return meter; }

void setProgressOnTerminal(bool on) { progressOnTerminal = on; }

bool formatText(const char* format, va_list args, std::string& text) {
  if (format == nullptr) return false;
  va_list copy;
  va_copy(copy, args);
  // The first pass measures on a copy because vsnprintf consumes a va_list. For "%d" with 42, n is
  // 2, the buffer holds 3 for the terminator and then shrinks to 2.
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) return false;
  text.assign(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(n));
  return true;
}

}  // namespace zr::ed

int acutPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  const bool ok = zr::ed::formatText(format, args, text);
  va_end(args);
  if (!ok) return RTERROR;
  zr::Console::instance().write(text);
  return RTNORM;
}

int acedAlert(const char* message) {
  const std::string text = message != nullptr ? message : "";
  zr::ed::alerts().push_back(text);
  zr::Console::instance().write("\n** " + text + " **\n");
  return RTNORM;
}

int acdbFail(const char* message) {
  zr::Console::instance().write(message != nullptr ? message : "");
  return RTNORM;
}

int acedSetStatusBarProgressMeter(const char* label, int minPos, int maxPos) {
  using namespace zr::ed;
  if (maxPos < minPos) return -1;
  meter = ProgressMeter{true, label != nullptr ? label : "", minPos, maxPos, minPos, 0};
  // Reset so the new meter draws its first line even if it starts at the percent the last one
  // ended on.
  lastShownPercent = -1;
  showProgress();
  return 0;
}

int acedSetStatusBarProgressMeterPos(int pos) {
  using namespace zr::ed;
  if (!meter.active) return -1;
  meter.pos = std::clamp(pos, meter.minPos, meter.maxPos);
  ++meter.updates;
  showProgress();
  return 0;
}

void acedRestoreStatusBar() {
  using namespace zr::ed;
  if (meter.active && progressOnTerminal && lastShownPercent >= 0) {
    // Blanks the width of the widest line (label, " [", 30 cells, "] " and "100%"), then returns
    // to the line's start.
    std::printf("\r%*s\r", static_cast<int>(meter.label.size()) + 38, "");
    std::fflush(stdout);
  }
  // Cleared, the meter is inactive, so later position calls return -1 until a new meter is set.
  meter = ProgressMeter{};
}
