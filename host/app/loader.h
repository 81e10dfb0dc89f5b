// The plug-in loader: loads a plug-in's shared library, checks its version, sends it the
// application messages and unloads it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/rxapp.h"

class AcApDocument;

// A plug-in's entry point as the loader calls it (rxapp.h says how a plug-in declares it).
using ZrEntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

namespace zr::app {

// A loaded plug-in. Its address is the appId handed to its entry point.
struct Application {
  std::string name;  // file name without folder and extension ("Rizizidi2000")
  std::string path;
  void* handle = nullptr;
  ZrEntryPoint entry = nullptr;
  bool unlocked = false;   // unlockApplication was called: ARXUNLOAD may unload it
  bool mdiAware = false;
  // Its commands and LISP functions not done in this version (zrDeclareUnavailable), upper case.
  std::set<std::string> unavailable;
  // What its commands and LISP functions do, for HELP (zrDescribe), by upper-case name.
  struct Description {
    std::string name;  // as described
    std::string subsystem, text;
    std::vector<std::string> prompts;
    bool promptsListed = true;  // false: the plug-in did not list them
  };
  std::map<std::string, Description> descriptions;
};

// The description `app` gave of `name` (case ignored), or null.
const Application::Description* descriptionOf(const Application& app, const std::string& name);

// Whether `app` declared its command or LISP function `name` unavailable (case ignored).
bool isDeclaredUnavailable(const Application& app, const std::string& name);

// The folder searched for a plug-in given by name (default: the folder of the running program's
// "../lib", else the current folder).
void setPluginDirectory(const std::string& dir);
const std::string& pluginDirectory();
// The file a plug-in name stands for: a path is kept; a bare name gets the plug-in folder and
// ".so" (".arx" and ".dll" are read as ".so").
std::string pluginPath(const std::string& nameOrPath);

// Loads a plug-in: opens the library, checks acrxEntryPoint and the version symbol
// (ZR_API_VERSION_SYMBOL must return ZR_API_VERSION), sends kInitAppMsg, then kLoadDwgMsg for
// every open drawing (each made current in turn). Null with a French message when the file
// cannot be opened, is not a plug-in, was built for another host version, or is loaded already.
Application* loadApplication(const std::string& nameOrPath, std::string& message);
// Sends kUnloadAppMsg and closes the library; the plug-in's LISP functions and commands are
// removed from every document even if it forgets to. Refused (false, message) for a plug-in that
// did not unlock itself, unless `force` (the host closing).
bool unloadApplication(const std::string& name, std::string& message, bool force = false);
void unloadAll();
Application* findApplication(const std::string& name);
Application* applicationOf(const void* appId);
std::vector<Application*> applications();

// Whether code of `app` is running (a message, a command or a LISP function of it); with null,
// whether any plug-in code is running. A running plug-in cannot be unloaded.
bool isRunning(const void* app);
// Marks `app` as running for the guard's lifetime.
class RunningGuard {
 public:
  explicit RunningGuard(const void* app);
  ~RunningGuard();
  RunningGuard(const RunningGuard&) = delete;
  RunningGuard& operator=(const RunningGuard&) = delete;
};

// Sends `msg` to every loaded plug-in in loading order, with `doc` current while it runs
// (documents: kLoadDwgMsg, kUnloadDwgMsg, kSaveMsg).
void sendToAll(AcRx::AppMsgCode msg, AcApDocument* doc);
// The plug-ins zurerev loads by default, survey points first: those present in the plug-in folder.
std::vector<std::string> defaultApplications();

}  // namespace zr::app
