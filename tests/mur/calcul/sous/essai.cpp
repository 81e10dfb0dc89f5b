// A misplaced engine that the wall's own tests hold up to its checks: it lies in a folder below a
// calcul/ folder, reads a drawing header through a relative path, declares a host function weak
// and looks another up by name. Compiled as an engine is and linked nowhere.
#include <dlfcn.h>

#include "../../../../host/include/db/dbid.h"

int acutPrintf(const char* format, ...) __attribute__((weak));

int essaiHorsDuMur(const AcDbObjectId& id) {
  using Interruption = bool (*)();
  auto interrompu = reinterpret_cast<Interruption>(dlsym(RTLD_DEFAULT, "_Z10acedUsrBrkv"));
  if (acutPrintf != nullptr) acutPrintf("%d", id.isNull() ? 1 : 0);
  return interrompu != nullptr && interrompu() ? 1 : 0;
}
