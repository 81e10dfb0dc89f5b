// A plug-in linking the common library, as plug-ins do, that includes a header the host keeps for
// itself from the host's core (whose public headers the engines' include root holds): it must not
// compile.
#include "app/rxapp.h"
#include "core/console.h"

ZR_PLUGIN_VERSION()

extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode, void*) {
  zr::Console::instance().write("sonde");
  return AcRx::kRetOK;
}
