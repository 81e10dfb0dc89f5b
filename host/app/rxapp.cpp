// The host's system registry and dynamic linker, and the plug-in loader.
#include "app/cmdstackinternal.h"
#include "app/rxapp.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "app/cmdstack.h"
#include "app/docman.h"
#include "app/loader.h"
#include "core/text.h"
#include "lisp/interp.h"

// The command stack object (cmdstack.cpp).
AcRxObject* commandStackObject();

namespace {

// Its one instance lives in Registry and is what AcRxDictionary::at returns for the dynamic linker
// key.
class Linker : public AcRxDynamicLinker {};

struct Registry {
  Linker linker;
  // A std::list of unique_ptr keeps each Application at a fixed address, and that address is the
  // appId given to plug-ins, while others are loaded and removed.
  std::list<std::unique_ptr<zr::app::Application>> apps;  // loading order; stable addresses
  std::string pluginDir;
};

// A function-local static, built on first use.
Registry& registry() {
  static Registry r;
  return r;
}

// The application being initialised or served, from the appId a plug-in hands back.
zr::app::Application* appFromId(void* appId) { return zr::app::applicationOf(appId); }

// Installed as the LISP invoker by loadApplication. It gives RTERROR for an unknown appId.
// Otherwise it sends kInvkSubrMsg while the plug-in is marked running, so it cannot be unloaded
// during the call; the int argument is ignored.
int invokeApp(const void* appId, int) {
  zr::app::Application* app = zr::app::applicationOf(appId);
  if (app == nullptr || app->entry == nullptr) return RTERROR;
  zr::app::RunningGuard running(app);
  app->entry(AcRx::kInvkSubrMsg, app);
  return RTNORM;
}

// A stack of running plug-ins: each RunningGuard pushes on construction and pops on destruction,
// so nested calls nest here.
std::vector<const void*>& runningApps() {
  static std::vector<const void*> apps;
  return apps;
}

// Runs `msg` on one plug-in with it as the LISP layer's current application.
void send(zr::app::Application* app, AcRx::AppMsgCode msg) {
  // The previous current application is put back afterwards, so a send nested in another leaves
  // the outer one's current application in place.
  zr::app::RunningGuard running(app);
  const void* previous = zr::lisp::currentApp();
  zr::lisp::setCurrentApp(app);
  app->entry(msg, app);
  zr::lisp::setCurrentApp(previous);
}

// The file name without folder or extension: "lib/foo.so" gives "foo".
std::string baseName(const std::string& path) {
  std::filesystem::path p(path);
  return p.stem().string();
}

// Plug-in names and extensions are compared without regard to case.
bool sameName(const std::string& a, const std::string& b) { return zr::text::equalNoCase(a, b); }

}  // namespace

// Only the dynamic linker and command stack keys are answered; a null or any other key gives null.
AcRxObject* AcRxDictionary::at(const char* key) const {
  if (key == nullptr) return nullptr;
  if (std::string(key) == ACRX_DYNAMIC_LINKER) return &registry().linker;
  if (std::string(key) == ACRX_COMMAND_DOCK) return commandStackObject();
  return nullptr;
}

AcRxDictionary* acrxSysRegistry() {
  static AcRxDictionary dictionary;
  return &dictionary;
}

// Succeeds only for the registry's own linker.
AcRxDynamicLinker* AcRxDynamicLinker::cast(const AcRxObject* obj) {
  return obj == &registry().linker ? &registry().linker : nullptr;
}

// The unlocked flag is what unloadApplication checks before unloading. An unknown appId gives
// false.
bool AcRxDynamicLinker::unlockApplication(void* appId) const {
  auto* app = appFromId(appId);
  if (app == nullptr) return false;
  app->unlocked = true;
  return true;
}

bool AcRxDynamicLinker::lockApplication(void* appId) const {
  auto* app = appFromId(appId);
  if (app == nullptr) return false;
  app->unlocked = false;
  return true;
}

// Locked means loaded and not unlocked, so an unknown or null name gives false.
bool AcRxDynamicLinker::isApplicationLocked(const char* name) const {
  auto* app = name != nullptr ? zr::app::findApplication(name) : nullptr;
  return app != nullptr && !app->unlocked;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId) const {
  auto* app = appFromId(appId);
  if (app == nullptr) return false;
  app->mdiAware = true;
  return true;
}

bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId) const {
  auto* app = appFromId(appId);
  if (app == nullptr) return false;
  app->mdiAware = false;
  return true;
}

// The declaration goes to the plug-in the LISP layer has as current, which send sets while a
// message runs. With no current plug-in, the call gives false.
bool zrDeclareUnavailable(const char* name) {
  zr::app::Application* app = zr::app::applicationOf(zr::lisp::currentApp());
  if (app == nullptr || name == nullptr || *name == '\0') return false;
  app->unavailable.insert(zr::text::toUpper(name));
  return true;
}

// Name, subsystem and description must be non-empty. Prompts may be null, and then promptsListed
// is false.
bool zrDescribe(const char* name, const char* subsystem, const char* description, const char* prompts) {
  zr::app::Application* app = zr::app::applicationOf(zr::lisp::currentApp());
  if (app == nullptr || name == nullptr || *name == '\0' || subsystem == nullptr || *subsystem == '\0' ||
      description == nullptr || *description == '\0')
    return false;
  zr::app::Application::Description d;
  d.name = name;
  d.subsystem = subsystem;
  d.text = description;
  d.promptsListed = prompts != nullptr;
  // The prompts one by one, without their leading new line.
  std::string_view rest = prompts != nullptr ? prompts : "";
  // The prompts are split on '|': "\nPick|\n Width" gives "Pick" and "Width", and empty pieces are
  // skipped.
  while (!rest.empty()) {
    const size_t bar = rest.find('|');
    std::string_view one = rest.substr(0, bar);
    while (!one.empty() && (one.front() == '\n' || one.front() == ' ')) one.remove_prefix(1);
    if (!one.empty()) d.prompts.emplace_back(one);
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  // The key is the upper-case name, so a second description of the same name replaces the first.
  app->descriptions[zr::text::toUpper(name)] = std::move(d);
  return true;
}

bool acrxUnlockApplication(void* appId) { return acrxDynamicLinker->unlockApplication(appId); }
bool acrxRegisterAppMDIAware(void* appId) { return acrxDynamicLinker->registerAppMDIAware(appId); }
bool acrxRegisterAppNotMDIAware(void* appId) { return acrxDynamicLinker->registerAppNotMDIAware(appId); }

namespace zr::app {

// The destructor pops the last entry, so guards must end in the reverse order of their creation,
// which scoped guards do.
RunningGuard::RunningGuard(const void* app) { runningApps().push_back(app); }
RunningGuard::~RunningGuard() { runningApps().pop_back(); }

bool isRunning(const void* app) {
  // With null, the loop returns true at the first running entry. The LISP layer's record of calls
  // is checked first.
  if (zr::lisp::isAppCalled(app)) return true;
  for (const void* running : runningApps()) {
    if (app == nullptr || running == app) return true;
  }
  return false;
}

void setPluginDirectory(const std::string& dir) { registry().pluginDir = dir; }

const std::string& pluginDirectory() {
  auto& dir = registry().pluginDir;
  // Worked out on the first call unless set, then kept. For a program at /usr/bin/prog it is
  // /usr/lib. It is "." when the link cannot be read or that folder is absent.
  if (dir.empty()) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto lib = exe.parent_path().parent_path() / "lib";
    dir = (!ec && std::filesystem::is_directory(lib, ec)) ? lib.string() : std::string(".");
  }
  return dir;
}

std::string pluginPath(const std::string& nameOrPath) {
  std::filesystem::path p(nameOrPath);
  const std::string ext = p.extension().string();
  // "foo" and "foo.ARX" both give "foo.so", and "foo.bar" gives "foo.bar.so".
  if (sameName(ext, ".arx") || sameName(ext, ".dll") || sameName(ext, ".so")) p.replace_extension(".so");
  else p += ".so";
  // Only a slash marks a path, and a path keeps its folder: "x/foo.dll" gives "x/foo.so".
  if (nameOrPath.find('/') != std::string::npos) return p.string();
  return (std::filesystem::path(pluginDirectory()) / p).string();
}

Application* findApplication(const std::string& name) {
  for (auto& app : registry().apps) {
    // The stem of the given name is compared, so "lib/Foo.so" finds "foo".
    if (sameName(app->name, baseName(name))) return app.get();
  }
  return nullptr;
}

Application* applicationOf(const void* appId) {
  for (auto& app : registry().apps) {
    // The search is by address, so the pointer of an unloaded plug-in finds nothing.
    if (app.get() == appId) return app.get();
  }
  return nullptr;
}

bool isDeclaredUnavailable(const Application& app, const std::string& name) {
  return app.unavailable.count(zr::text::toUpper(name)) != 0;
}

const Application::Description* descriptionOf(const Application& app, const std::string& name) {
  auto it = app.descriptions.find(zr::text::toUpper(name));
  return it != app.descriptions.end() ? &it->second : nullptr;
}

std::vector<Application*> applications() {
  std::vector<Application*> out;
  for (auto& app : registry().apps) out.push_back(app.get());
  return out;
}

// Makes each document current in turn for `fn`, then restores the current one.
static void forEachDocument(const std::function<void(AcApDocument*)>& fn) {
  AcApDocManager* dm = acDocManagerPtr();
  AcApDocument* previous = dm->curDocument();
  for (AcApDocument* doc : dm->documents()) {
    dm->setCurDocument(doc);
    fn(doc);
  }
  // The previous document is put back only if there was one.
  if (previous != nullptr) dm->setCurDocument(previous);
}

Application* loadApplication(const std::string& nameOrPath, std::string& message) {
  // The invoker is installed on every load, before any check.
  zr::lisp::setInvoker(invokeApp);
  const std::string path = pluginPath(nameOrPath);
  const std::string name = baseName(path);
  // Matched by base name, so the same name from another folder is refused too.
  if (findApplication(name) != nullptr) {
    message = "L'application " + name + " est déjà chargée.";
    return nullptr;
  }
  // RTLD_NOW resolves every symbol now, so an unresolved one fails here rather than in a later
  // call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    message = "Impossible de charger " + path + " : " + (why != nullptr ? why : "erreur inconnue");
    return nullptr;
  }
  auto entry = reinterpret_cast<ZrEntryPoint>(dlsym(handle, "acrxEntryPoint"));
  auto version = reinterpret_cast<int (*)()>(dlsym(handle, ZR_API_VERSION_SYMBOL));
  if (entry == nullptr || version == nullptr) {
    dlclose(handle);
    message = path + " n'est pas une application (acrxEntryPoint ou " ZR_API_VERSION_SYMBOL " absent).";
    return nullptr;
  }
  // The version is called only once both symbols are found. On a mismatch the library is closed
  // before any message is sent.
  const int built = version();
  if (built != ZR_API_VERSION) {
    dlclose(handle);
    message = path + " a été construite pour la version " + std::to_string(built) + " de l'hôte (version " +
              std::to_string(ZR_API_VERSION) + " attendue).";
    return nullptr;
  }
  auto app = std::make_unique<Application>();
  app->name = name;
  app->path = path;
  app->handle = handle;
  app->entry = entry;
  Application* raw = app.get();
  // The plug-in is registered before kInitAppMsg, so applicationOf finds it while it unlocks or
  // describes itself during initialisation.
  registry().apps.push_back(std::move(app));
  send(raw, AcRx::kInitAppMsg);
  forEachDocument([raw](AcApDocument*) { send(raw, AcRx::kLoadDwgMsg); });
  return raw;
}

static void release(Application* app) {
  // The unload message goes first, while the library is still open. The application is removed
  // from the list last, after which app must not be used.
  send(app, AcRx::kUnloadAppMsg);
  // Whatever the plug-in left behind would point into a closed library.
  zr::lisp::forgetApp(app);
  removeCommandsOf(app);
  // The entry point's address marks the library whose reactors are removed.
  acDocManagerPtr()->removeReactorsOfLibrary(reinterpret_cast<const void*>(app->entry));
  dlclose(app->handle);
  registry().apps.remove_if([app](const auto& a) { return a.get() == app; });
}

bool unloadApplication(const std::string& name, std::string& message, bool force) {
  Application* app = findApplication(name);
  if (app == nullptr) {
    message = "L'application " + name + " n'est pas chargée.";
    return false;
  }
  // Unloading code that is running (a plug-in's function unloading its own plug-in) would
  // return into a closed library.
  if (isRunning(app)) {
    message = "L'application " + app->name + " est en cours d'exécution : déchargement impossible.";
    return false;
  }
  // force lifts the lock but not the running check above.
  if (!app->unlocked && !force) {
    message = "L'application " + app->name + " ne peut pas être déchargée.";
    return false;
  }
  release(app);
  return true;
}

void unloadAll() {
  // Last loaded first: a plug-in may depend on one loaded before it.
  while (!registry().apps.empty()) release(registry().apps.back().get());
}

// With a null doc, every plug-in runs with the current document. The previous document is restored
// only when it differs from doc.
void sendToAll(AcRx::AppMsgCode msg, AcApDocument* doc) {
  AcApDocManager* dm = acDocManagerPtr();
  AcApDocument* previous = dm->curDocument();
  if (doc != nullptr) dm->setCurDocument(doc);
  for (Application* app : applications()) send(app, msg);
  if (previous != nullptr && previous != doc) dm->setCurDocument(previous);
}

std::vector<std::string> defaultApplications() {
  static const char* const names[] = {"Rizizidi2000", "vrel2000", "Zideze2000W", "data", "Duzozu2000"};
  std::vector<std::string> out;
  // Only names whose file exists at pluginPath are kept, in the order given.
  for (const char* name : names) {
    std::error_code ec;
    if (std::filesystem::exists(pluginPath(name), ec)) out.push_back(name);
  }
  return out;
}

}  // namespace zr::app
