// A plug-in that declares another interface version than the host's.
#include "app/rxapp.h"
#include "ed/output.h"

extern "C" ZR_EXPORT int zrApiVersion() { return ZR_API_VERSION - 1; }

extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void*) {
  acutPrintf("\n[zrbadversion] message %d", static_cast<int>(msg));
  return AcRx::kRetOK;
}
