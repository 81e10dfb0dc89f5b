// A plug-in that declares an internal of the platform itself, no header needed: it must not link.
#include "app/rxapp.h"

namespace zr::ed {
void requestBreak();
}

ZR_PLUGIN_VERSION()

extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode, void*) {
  zr::ed::requestBreak();
  return AcRx::kRetOK;
}
