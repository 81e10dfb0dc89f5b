// The command stack as the host's own code runs it: commands found, run, listed and removed by name.
#pragma once

#include <string>
#include <vector>

#include "app/cmdstack.h"

namespace zr::app {

// Whether a registered command answers to `name` ("NAME", "_NAME", ".NAME", "_.NAME").
bool hasCommand(const char* name);
// Runs the registered command `name`. False when there is none.
bool runCommand(const char* name);
// The registered commands' names (local names), sorted.
std::vector<std::string> commandNames();
// Those that `app` registered.
std::vector<std::string> commandNamesOf(const void* app);
// Removes every command that `app` registered (when it is unloaded).
void removeCommandsOf(const void* app);

}  // namespace zr::app
