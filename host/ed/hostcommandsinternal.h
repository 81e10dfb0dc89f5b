// The host commands as the host's own code defines, runs and cancels them (acedCommand and
// acedCmd, ed/hostcommands.h, are how a plug-in runs one).
#pragma once

#include "ed/hostcommands.h"

namespace zr::ed {

// One answer to a host command.
struct HostAnswer {
  enum Kind { Enter, Text, Point, Number };
  Kind kind = Enter;
  std::string text;
  double point[3] = {0, 0, 0};
  double number = 0;

  // The answer as a point (a point, or text in the answer syntax); false otherwise.
  bool asPoint(double out[3]) const;
  bool asNumber(double& out) const;
  // The answer as upper-case text without a leading "_" or "." (keywords).
  std::string keyword() const;
};

constexpr int kHostCommandMore = 1;  // the command waits for another answer

class HostCommand {
 public:
  virtual ~HostCommand() = default;
  // Called once when the command starts: kHostCommandMore, or a final status (RTNORM ...).
  virtual int start() { return kHostCommandMore; }
  // One answer: kHostCommandMore, or the final status.
  virtual int answer(const HostAnswer& a) = 0;
  // The prompt of the next answer (shown when the answer comes from the command line).
  virtual std::string prompt() const = 0;
};

using HostCommandFactory = std::function<std::unique_ptr<HostCommand>()>;

// Registers a command under its English name (case-insensitive; "_", "." and "-" prefixes
// are ignored when it is called). A second registration replaces the first.
void registerHostCommand(const char* name, HostCommandFactory factory);
void unregisterHostCommand(const char* name);
bool isHostCommand(const char* name);

// A command written as one function that pulls its answers: first from the arguments left
// in the acedCommand call that started it, then from the command line.
class HostCommandInput {
 public:
  // RTNORM with the answer, or RTCAN (Escape, end of input).
  int next(const char* prompt, HostAnswer& answer);
};
void registerSimpleHostCommand(const char* name, std::function<int(HostCommandInput&)> body);

// Starts a command typed at the command line and feeds it lines until it ends.
// The command's status; RTERROR for an unknown name.
int runHostCommand(const char* name);
// Whether a command started by acedCommand still waits for answers; cancelling ends it.
bool hostCommandActive();
void cancelHostCommand();

// The host's own commands of the editor: ZOOM. Called at start-up; calling again is harmless.
void registerEditorCommands();
// The commands that change the working database: UNDO (Enter or a count: steps back;
// GROUP/BEGIN, END: an undo group), LAYER (the French words of its prompt, Créer, Définir ..., or
// the English MAKE, SET, NEW, ON, OFF, THAW, FREEZE, LOCK, UNLOCK, COLOR; names separated by
// commas, wild cards for the switches) and PFACE. An answer they cannot take is refused
// (zrRefuseInput's way): asked again at the command line, a script stops there.
void registerDatabaseCommands();

}  // namespace zr::ed
