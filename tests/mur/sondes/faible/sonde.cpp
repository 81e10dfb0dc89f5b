// A plug-in that declares an internal of the platform weak, to call it where the host has it: it
// links (a weak name may stay undefined), and the symbol check after the link stops the build.
#include "app/rxapp.h"

namespace zr::ed {
void requestBreak() __attribute__((weak));
}

ZR_PLUGIN_VERSION()

extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode, void*) {
  if (zr::ed::requestBreak != nullptr) zr::ed::requestBreak();
  return AcRx::kRetOK;
}
