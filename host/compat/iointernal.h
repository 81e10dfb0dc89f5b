// The buffered descriptors as the host's own code and tests reach them.
#pragma once

#include "compat/io.h"

// This host's own: what is pending on a buffered descriptor goes to the system now (nothing for
// another descriptor). 0; -1 (errno set) when it cannot be written: the pending bytes are lost,
// and the file is to be given up.
int zrFlushDescriptor(int fd);

namespace zr {
// For the host's file classes that own a descriptor they close themselves: its buffer is
// written (`write`; false, errno set, when that fails) or dropped, and forgotten.
bool forgetBufferedDescriptor(int fd, bool write);
}  // namespace zr
