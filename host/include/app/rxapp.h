// What a plug-in needs to be loaded by the host: the application messages, the exported entry
// point and version symbol, the dynamic linker and the host's system registry.
#pragma once

#include "db/errorstatus.h"
#include "db/rxobject.h"

namespace AcRx {
// Messages the host sends to a plug-in's acrxEntryPoint.
enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,     // the plug-in was loaded
  kUnloadAppMsg = 2,   // the plug-in is about to be unloaded
  kLoadDwgMsg = 3,     // a drawing is open (sent once per open drawing and per newly opened one)
  kUnloadDwgMsg = 4,   // a drawing is about to close
  kInvkSubrMsg = 5,    // one of the plug-in's LISP functions is called
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,        // a drawing is about to be written
};
// The entry point's answer; the host ignores it.
enum AppRetCode { kRetOK = 0, kRetError = 3 };
}  // namespace AcRx

// Gives a plug-in's exported symbols default visibility (plug-ins build with hidden visibility).
#define ZR_EXPORT __attribute__((visibility("default")))

// The interface version of this host. A plug-in built for another version is refused.
#define ZR_API_VERSION 20261
// The name of the version symbol every plug-in exports beside acrxEntryPoint.
#define ZR_API_VERSION_SYMBOL "zrApiVersion"

// In one .cpp of every plug-in: exports the version the plug-in was built for.
#define ZR_PLUGIN_VERSION() \
  extern "C" ZR_EXPORT int zrApiVersion() { return ZR_API_VERSION; }

// How a plug-in declares its entry point:
//   extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);
// (the host calls it through ZrEntryPoint, app/loader.h)

// The host's registry of services by name ("DynamicLinker", "ACAD_REGISTERED_COMMANDS").
class AcRxDictionary {
 public:
  // The entry of that name, or null.
  AcRxObject* at(const char* key) const;
};
AcRxDictionary* acrxSysRegistry();

#define ACRX_DYNAMIC_LINKER "DynamicLinker"
#define ACRX_COMMAND_DOCK "ACAD_REGISTERED_COMMANDS"

// The host's dynamic linker: what a plug-in declares about itself while it initialises.
class AcRxDynamicLinker : public AcRxObject {
 public:
  static AcRxDynamicLinker* cast(const AcRxObject* obj);
  // The application may be unloaded by ARXUNLOAD (without this it stays loaded).
  bool unlockApplication(void* appId) const;
  bool lockApplication(void* appId) const;
  bool isApplicationLocked(const char* name) const;
  // The application works with several open drawings.
  bool registerAppMDIAware(void* appId) const;
  bool registerAppNotMDIAware(void* appId) const;
};

#define acrxDynamicLinker (AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER)))

// This host's own, for HELP: the application whose message is being handled says that its
// command or LISP function `name` is registered but not done in this version (running it says
// "fonction non disponible dans cette version" and changes nothing). Names are compared without
// regard to case; forgotten when the application unloads. False outside an application's
// message, or for an empty name.
bool zrDeclareUnavailable(const char* name);
// This host's own, for HELP: the application whose message is being handled describes its
// command or LISP function `name`: the subsystem it belongs to (HELP's heading for it), what it
// does in one line, and the prompts it asks in order, separated by "|" (empty when it asks
// nothing at the command line, null when they are not listed). A second description of a name replaces the first; forgotten
// when the application unloads. False outside an application's message, or for an empty name,
// subsystem or description.
bool zrDescribe(const char* name, const char* subsystem, const char* description, const char* prompts);

bool acrxUnlockApplication(void* appId);
bool acrxRegisterAppMDIAware(void* appId);
bool acrxRegisterAppNotMDIAware(void* appId);
