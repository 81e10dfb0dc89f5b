// The program's heap in transparent huge pages. A drawing of millions of objects (a terrain mesh
// has an object per point and per triangle) spreads hundreds of megabytes over small heap blocks;
// with 4 KB pages the processor spends more time on page tables and faults than on the drawing.
// The C library gives its heap huge pages when its tunable asks for it, and reads its tunables
// only when the program starts: so the program starts itself again once with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zr::app {

// The tunables to restart with, given the environment's (null when it sets none); nothing when
// the environment sets tunables of its own (an empty value included: that is how to do without).
std::optional<std::string> largePageTunables(const char* current);

// Whether the heap gets huge pages only when it asks for them, given the kernel's setting (the
// text of /sys/kernel/mm/transparent_hugepage/enabled, "always [madvise] never"): with "always"
// it has them unasked, with "never" (or no such setting) asking gives nothing, and the restart
// would cost its time for nothing.
bool largePagesNeedAsking(std::string_view kernelSetting);

// Runs the program again in place with those tunables when largePageTunables asks for it and the
// kernel gives huge pages only when asked; returns only when there is nothing to do or the
// restart failed (the program then goes on as it is).
void restartWithLargePages(char** argv);

// Has the threads the program starts allocate from the main heap rather than from heaps of their
// own. A heap of its own is new memory that a thread's first allocations fault in page by page
// (and that the C library gives back and faults in again as it shrinks), while the main heap is
// in huge pages and its freed memory is taken again; the threads' own memory is mostly large
// buffers, so they seldom wait for one another on the heap's lock. Called once at start, before
// any thread.
void keepThreadsOnTheMainHeap();

}  // namespace zr::app
