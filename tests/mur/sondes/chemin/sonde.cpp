// A plug-in that reaches the editor's private hooks by a relative path, past the include root:
// it compiles, and must not link.
#include "app/rxapp.h"
#include "../../../../host/ed/edinternal.h"

ZR_PLUGIN_VERSION()

extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode, void*) {
  zr::ed::requestBreak();
  return AcRx::kRetOK;
}
