// A plug-in's file that reaches the editor's private hooks: it must not compile, since the
// include root of the plug-ins holds only the host's public headers (the names check alone
// would let the call below through: no "zr::ed" is written).
#include "ed/userio.h"
#include "ed/edinternal.h"

void essaiInterruption() {
  using namespace zr;
  ed::requestBreak();
}
