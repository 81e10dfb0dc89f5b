// A plug-in that uses the host as every plug-in may: the host's own names and a name of the
// platform declared public, from public headers. Built as the other probes are, it links.
#include "app/rxapp.h"
#include "compat/codepage.h"
#include "ed/output.h"

ZR_PLUGIN_VERSION()

extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void*) {
  if (msg == AcRx::kInitAppMsg) acutPrintf("%s", zr::cp1252ToUtf8("sonde").c_str());
  return AcRx::kRetOK;
}
