// The host's command line: at "Commande: " a host command, a registered command, a LISP
// "C:NAME" function typed as NAME, or a LISP expression; with the host commands (NEW, OPEN,
// SAVE, SAVEAS, CLOSE, QUIT, UNDO, ZOOM, REDRAW, ARXLOAD, ARXUNLOAD, HELP, DESSINS, DESSIN).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/console.h"
#include "ed/hostcommandsinternal.h"

namespace zr::app {

// The longest line a script may hold (a LISP expression of many points fits many times over).
constexpr size_t kMaxScriptLine = size_t(4) << 20;

// A script file read line by line; lines whose first non-blank character is ";" are comments.
// It stops at its first refused line (an answer a prompt refuses, a dialog line that does not
// fit): the command in progress gets Escape and the command loop ends, naming the line.
class ScriptSource : public zr::LineSource {
 public:
  // False with a message when the file cannot be read, is no regular file (a folder, a device,
  // a pipe), holds a NUL byte or a line longer than kMaxScriptLine. Lines end with LF, CR LF or
  // CR; a UTF-8 byte order mark at the start is dropped.
  bool open(const std::string& path, std::string& message);
  bool readLine(std::string_view prompt, std::string& line) override;
  // Where the last line read comes from, or the line the script stopped at: "file:line".
  std::string where() const;
  // Stops at the line last read, refused for `reason`: every prompt then gets Escape. The first
  // stop is kept.
  void stop(std::string_view reason) override;
  int stoppedAt() const override { return stoppedAt_; }
  int lineRead() const override { return static_cast<int>(next_); }
  void stopAt(int line, std::string_view reason) override;
  // Why the script stopped ("réponse refusée: Point requis."); empty while it goes on.
  const std::string& reason() const { return reason_; }

 private:
  int stoppedAt_ = 0;
  std::string reason_;
  std::string path_;
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

enum class LineStatus { Ok, Failed, Quit };

// Runs one line typed at the command prompt. Failed (with `error`) for an unknown command, a
// LISP error, a host command that could not do its work or an answer of the wrong kind.
LineStatus runCommandLine(const std::string& line, std::string& error);

// Reads command lines from the console until end of input or QUIT. Enter repeats the last
// command; Escape ("*cancel*") does nothing; QUIT and Ctrl+D at a terminal ask first whether to
// save the drawings changed since they were opened or saved (Annuler stays), while the end of a
// script or pipe leaves without asking. With `stopOnError` the first failure ends the loop and
// returns false with the error (and the source's position, if given); a script that stopped at a
// refused line ends it too, with that line and why, whatever the command did after its Escape.
bool runCommandLoop(bool stopOnError, std::string& error, ScriptSource* script = nullptr);

// The time journal: from then on, each command line runCommandLoop runs appends to `path` one
// line "processor seconds<TAB>elapsed seconds<TAB>peak memory in Mo<TAB>the line": the times the
// line took and the program's peak resident memory once it ran, measured inside the program so
// that a benchmark needs no second run to subtract. False when the file cannot be opened.
// A line that cannot be written stops the journal, said once (zr::JournalFile); why, or empty.
bool openTimeJournal(const std::string& path, std::string* why = nullptr);
const std::string& timeJournalFailure();

// The host commands, for HELP and for acedCommand.
std::vector<std::string> hostCommandNames();
// Runs a host command by name (after its name was typed). False when it is unknown or failed.
bool runHostCommand(const std::string& name, std::string& error, bool& known);

// Saves the current drawing under `path` (save message to every plug-in first). A drawing read
// with parts of its file left out is not written over that file: `error` says why (SAVE and
// SAVEAS ask the person instead, when no script runs).
bool saveCurrentAs(const std::string& path, std::string& error);
// Opens a drawing and makes it current; one open already (the same file, whatever the
// spelling of its path) is made current, saying so. False with the message on failure.
bool openDrawing(const std::string& path, std::string& error);

}  // namespace zr::app
