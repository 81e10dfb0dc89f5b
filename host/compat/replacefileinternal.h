// The safe replacement as the host's own code and tests reach it: when a stale temporary is
// removed, the usual mode of a new file, a hook on each temporary made.
#pragma once

#include "compat/replacefile.h"

namespace zr {

// A temporary file of a replacement left this long without a change belongs to a writer that
// was killed: the next replacement in the same folder removes it.
constexpr int kStaleTemporarySeconds = 60;

// The mode a new file gets from open(..., 0666): 0666 less the process's umask.
unsigned usualNewFileMode();

// Called with the temporary file's path each time one is made; null for none. Tests use it to
// stop a writer part way through.
using ReplacementOpenedHook = void (*)(const char* temporaryPath);
void setReplacementOpenedHook(ReplacementOpenedHook hook);

}  // namespace zr
