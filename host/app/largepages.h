// The program's heap in transparent huge pages. A drawing of millions of objects (a terrain mesh
// has an object per point and per triangle) spreads hundreds of megabytes over small heap blocks;
// with 4 KB pages the processor spends more time on page tables and faults than on the drawing.
// The C library gives its heap huge pages when its tunable asks for it, and reads its tunables
// only when the program starts: so the program starts itself again once with it.
#pragma once

#include <optional>
#include <string>

namespace zr::app {

// The tunables to restart with, given the environment's (null when it sets none); nothing when
// the environment sets tunables of its own (an empty value included: that is how to do without).
std::optional<std::string> largePageTunables(const char* current);

// Runs the program again in place with those tunables when largePageTunables asks for it; returns
// only when there is nothing to do or the restart failed (the program then goes on as it is).
void restartWithLargePages(char** argv);

}  // namespace zr::app
