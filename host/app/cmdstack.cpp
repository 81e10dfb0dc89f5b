// The command stack: groups of native commands, looked up by global or local name.
#include "app/cmdstack.h"

#include <algorithm>

#include "app/cmdstackinternal.h"
#include "app/loader.h"
#include "core/console.h"
#include "core/text.h"
#include "lisp/interp.h"

namespace {

// One registered command; its names are kept upper case so that lookups ignore case, and a command
// added without a local name answers to its global name.
struct Command {
  std::string group;
  std::string globalName;  // upper case
  std::string localName;   // upper case
  int32_t flags = 0;
  AcRxFunctionPtr function = nullptr;
  const void* app = nullptr;  // the application that was being served when it was added
};

class Stack : public AcEdCommandStack {
 public:
  // Duplicates across groups are allowed, so find searches from the back and the newest entry with
  // a matching name wins.
  std::vector<Command> commands;  // in adding order; later ones hide earlier ones
};

Stack& stack() {
  static Stack s;
  return s;
}

std::string upper(const char* text) { return zr::text::toUpper(text != nullptr ? text : ""); }

// The command a typed name stands for: "_NAME" is a global name, ".NAME" and "_.NAME" skip any
// redefinition (there is none here), other names match local or global names.
const Command* find(const char* typed) {
  std::string name = upper(typed);
  bool globalOnly = false;
  // Strips every leading '_' or '.'; any '_' restricts matching to global names. For example
  // "_.line" becomes "LINE", global only, while ".line" becomes "LINE" matched on either name.
  while (!name.empty() && (name.front() == '_' || name.front() == '.')) {
    globalOnly = globalOnly || name.front() == '_';
    name.erase(0, 1);
  }
  // A name made only of prefixes, or a null or empty name, matches nothing.
  if (name.empty()) return nullptr;
  auto& cmds = stack().commands;
  for (auto it = cmds.rbegin(); it != cmds.rend(); ++it) {
    if (it->globalName == name || (!globalOnly && it->localName == name)) return &*it;
  }
  return nullptr;
}

}  // namespace

AcRxObject* commandStackObject() { return &stack(); }

AcEdCommandStack* AcEdCommandStack::cast(const AcRxObject* obj) {
  // The stack is a single object, so only the pointer returned by commandStackObject casts
  // successfully.
  return obj == &stack() ? &stack() : nullptr;
}

Acad::ErrorStatus AcEdCommandStack::addCommand(const char* group, const char* globalName, const char* localName,
                                               int32_t flags, AcRxFunctionPtr function, AcEdUIContext*, int,
                                               HINSTANCE, AcEdCommand** commandOut) {
  // No command object is ever handed back, even when adding succeeds.
  if (commandOut != nullptr) *commandOut = nullptr;
  if (group == nullptr || *group == '\0' || globalName == nullptr || *globalName == '\0' || function == nullptr) {
    return Acad::eInvalidInput;
  }
  Command c;
  c.group = upper(group);
  c.globalName = upper(globalName);
  c.localName = upper(localName != nullptr && *localName != '\0' ? localName : globalName);
  c.flags = flags;
  c.function = function;
  // The application being served is recorded so that runCommand can make it current again and
  // removeCommandsOf can find its commands.
  c.app = zr::lisp::currentApp();
  auto& cmds = stack().commands;
  // Uniqueness covers only the pair of group and global name; the same global name in another
  // group is accepted and hides the earlier entry.
  for (const auto& existing : cmds) {
    if (existing.group == c.group && existing.globalName == c.globalName) return Acad::eDuplicateKey;
  }
  cmds.push_back(std::move(c));
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const char* group, const char* globalName) {
  auto& cmds = stack().commands;
  // A null group or name becomes an empty string, which no added command has, so the result is
  // eKeyNotFound.
  const std::string g = upper(group), n = upper(globalName);
  auto it = std::find_if(cmds.begin(), cmds.end(), [&](const Command& c) { return c.group == g && c.globalName == n; });
  if (it == cmds.end()) return Acad::eKeyNotFound;
  cmds.erase(it);
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const char* group) {
  auto& cmds = stack().commands;
  const std::string g = upper(group);
  const size_t before = cmds.size();
  std::erase_if(cmds, [&](const Command& c) { return c.group == g; });
  // A group with no commands gives eKeyNotFound rather than success.
  return cmds.size() == before ? Acad::eKeyNotFound : Acad::eOk;
}

namespace zr::app {

bool hasCommand(const char* name) { return find(name) != nullptr; }

bool runCommand(const char* name) {
  const Command* c = find(name);
  if (c == nullptr) return false;
  const Command copy = *c;  // the command may change the stack
  // The caller's application is put back after the command returns, so nested runs restore each
  // level in turn.
  const void* previous = zr::lisp::currentApp();
  zr::app::RunningGuard running(copy.app);
  zr::lisp::setCurrentApp(copy.app);
  const zr::AskerScope asking(copy.localName);
  copy.function();
  zr::lisp::setCurrentApp(previous);
  return true;
}

std::vector<std::string> commandNames() {
  std::vector<std::string> names;
  for (const auto& c : stack().commands) names.push_back(c.localName);
  std::sort(names.begin(), names.end());
  // Local names can repeat across groups; sorting first lets unique collapse each name to one
  // entry.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<std::string> commandNamesOf(const void* app) {
  std::vector<std::string> names;
  for (const auto& c : stack().commands) {
    if (c.app == app) names.push_back(c.localName);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

void removeCommandsOf(const void* app) {
  // Commands are matched by the application recorded when they were added.
  std::erase_if(stack().commands, [app](const Command& c) { return c.app == app; });
}

}  // namespace zr::app
