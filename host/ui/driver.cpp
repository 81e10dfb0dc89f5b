// The driver loop shared by every modal dialog: reads commands from the console's line stream.
#include "ui/driver.h"

#include "core/console.h"
#include "ui/internal.h"

namespace zr::ui {
namespace {
bool& interactiveFlag() {
  static bool flag = false;
  return flag;
}
std::vector<std::string>& failures() {
  static std::vector<std::string> all;
  return all;
}
size_t opened = 0;
// Where a warning shown during the dialog command being run goes (null outside one).
std::string* warningShown = nullptr;
}  // namespace

namespace detail {
bool takeDialogWarning(const std::string& text) {
  if (warningShown == nullptr || Console::instance().stoppedAt() != 0) return false;
  if (warningShown->empty()) *warningShown = text;
  return true;
}
}  // namespace detail

size_t modalSessionsOpened() { return opened; }

void setInteractive(bool value) { interactiveFlag() = value; }
bool interactive() { return interactiveFlag(); }

const std::vector<std::string>& driverFailures() { return failures(); }
void clearDriverFailures() { failures().clear(); }
void reportDriverFailure(const std::string& what) {
  failures().push_back(what);
  Console::instance().write("\n*** " + what + "\n");
}

std::vector<std::string> splitCommand(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"') ++i;
        word += line[i++];
      }
      ++i;  // the closing quote
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

void runModal(ModalSession& session) {
  ++opened;
  Console& console = Console::instance();
  if (session.isDialog()) console.noteDialog(session.name());
  while (!session.ended()) {
    // A message a handler printed leaves its line open (the host's messages start with their
    // line end): the dialog's next line, its echo or its form, starts a line of its own.
    console.writeOnOwnLine("");
    if (interactive()) console.write(session.render());
    std::string line;
    Console::Input input = Console::Input::End;
    {
      // A dialog's own lines are not prompts; what its buttons ask (a pick, a selection) is, under
      // the command that opened it.
      const zr::AskerScope dialogLines("");
      input = console.read(interactive() ? "dlg> " : "", line);
    }
    if (input != Console::Input::Line) {
      // Escape cancels the dialog; so does the end of input at the terminal (Ctrl+D), while in a
      // script running out of lines inside a dialog is a fault.
      if (input == Console::Input::Cancel || interactive()) console.write("\n*annulé*\n");
      else reportDriverFailure("fin des données pendant « " + session.name() + " » : annulé");
      session.endOfInput();
      return;
    }
    std::vector<std::string> words = splitCommand(line);
    if (words.empty() || words[0].rfind(';', 0) == 0) continue;
    if (zr::text::equalNoCase(words[0], "dlg")) words.erase(words.begin());
    if (words.empty()) continue;
    if (words[0] == "?" || zr::text::equalNoCase(words[0], "aide")) {
      console.write(session.help());
      continue;
    }
    if (zr::text::equalNoCase(words[0], "show")) {
      console.write(session.render());
      continue;
    }
    // A dialog cancelled ends what the command would have asked after it.
    if (zr::text::equalNoCase(words[0], "cancel")) console.noteInterrupted();
    std::string error;
    // "ok" in a script: the dialog's own check of its fields may warn in a message box.
    std::string warning;
    std::string* const outer = warningShown;
    const bool scripted = !interactive() && console.sourceLine() > 0;
    warningShown = scripted && zr::text::equalNoCase(words[0], "ok") ? &warning : nullptr;
    const int refusalsBefore = console.refusals();
    const bool done = session.command(words, error);
    warningShown = outer;
    if (done) {
      // A dialog that warns and stays open refused what the script typed: a script cannot type
      // it again, it stops at the line that typed the field (or at this one), the dialog cancelled.
      if (!warning.empty() && !session.ended() && console.stoppedAt() == 0 && console.refusals() == refusalsBefore) {
        int typedAt = 0;
        const std::string field = session.checkedField(typedAt);
        console.refuseAt(typedAt, field.empty() ? warning : field + " : " + warning);
      }
      continue;
    }
    if (interactive()) {
      console.write("\n" + error + "\n");
      continue;
    }
    // A script that does not fit the dialog is a failure: it stops at that line, the dialog is
    // cancelled and the command that opened it gets Escape at its next prompt, so that the
    // script never runs on into the wrong prompts.
    const std::string failure = "« " + line + " » dans « " + session.name() + " » : " + error;
    reportDriverFailure(failure);
    console.stopSource(failure);
    session.endOfInput();
    return;
  }
}

}  // namespace zr::ui
