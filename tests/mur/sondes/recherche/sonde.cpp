// A plug-in that looks an internal of the platform up by name in the process: it links, and the
// symbol check after the link stops the build.
#include <dlfcn.h>

#include "app/rxapp.h"

ZR_PLUGIN_VERSION()

extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode, void*) {
  auto arret = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "_ZN2zr2ed12requestBreakEv"));
  if (arret != nullptr) arret();
  return AcRx::kRetOK;
}
