// The dialog drivers. A modal dialog (and every message box, file dialog, colour dialog and
// DCL dialog) waits for commands read from the console's line stream: in a script or a test
// the lines that follow the command that opened it; in the terminal, what the person types,
// after the dialog has been drawn as a text form. Commands (the "dlg" word is optional):
//   set ID text        type a text into an edit or combo box (EN_CHANGE / CBN_EDITCHANGE)
//   check ID 0|1|2     set a check box; "check ID ITEM 0|1" ticks a list view item
//   select ID i|text   choose in a combo box, list box (several indexes for a multiple
//                      selection), list view (indexes) or tree ("a/b/c" by texts or indexes)
//   click ID [ITEM]    click a button, a notifying static, or a list view item
//   dblclick ID ITEM   double-click a list box, list view or tree item
//   rclick ID ITEM     right-click a list view item
//   column ID COL      click a list view column header
//   edit ID ITEM text  edit a list view label
//   spin ID DELTA      press a spin button
//   focus ID           move the focus
//   menu ID            choose a menu command (dialog menu or pop-up menu)
//   page N             show page N of a property sheet; "apply" presses Apply
//   ok | cancel | yes | no | retry | abort | ignore   the dialog's buttons / the answer
//   file PATH          the path a file dialog answers; "color N" the colour dialog's choice
//   ?                  list the commands; "show" draws the dialog again
// DCL tiles are named by their key instead of an id. End of input while a dialog waits is
// Cancel (and is reported as a failure). A command the dialog refuses in a script is a failure
// too: the script stops at that line (zr::Console::stopSource) and the dialog is cancelled.
#pragma once

#include <string>
#include <vector>

namespace zr::ui {

// Whether dialogs are drawn as text forms before each command (the terminal driver).
void setInteractive(bool interactive);
bool interactive();

// Failures met by the drivers (unknown or refused commands in a script, input ended while a
// dialog waited), in order; the program reports them and exits non-zero.
const std::vector<std::string>& driverFailures();
void clearDriverFailures();
void reportDriverFailure(const std::string& what);

// A dialog waiting for commands.
class ModalSession {
 public:
  virtual ~ModalSession() = default;
  virtual bool ended() const = 0;
  // Applies one command (its words, without "dlg"); false with `error` when it is refused.
  virtual bool command(const std::vector<std::string>& words, std::string& error) = 0;
  // The text form of the dialog and the commands it takes.
  virtual std::string render() const = 0;
  virtual std::string help() const = 0;
  // Input ended: the dialog ends as cancelled.
  virtual void endOfInput() = 0;
  virtual std::string name() const = 0;
  // Whether it is a dialog (a window of controls, a DCL dialog, a property sheet), which the
  // prompt journal notes, rather than a message box or a file, colour or menu choice.
  virtual bool isDialog() const { return false; }
  // The field a dialog's own check points at (the one it left the focus in) and the script line
  // that typed its text (0 when unknown); empty when none.
  virtual std::string checkedField(int& line) const {
    line = 0;
    return {};
  }
};

// Reads and applies commands until the session ends.
void runModal(ModalSession& session);
// How many modal sessions (dialogs, message boxes, file and colour dialogs) were opened so far:
// whether a command opened one is the difference around it.
size_t modalSessionsOpened();

// Splits a command line into words; double quotes group words ("a b"), as in `set 12 "a b"`.
std::vector<std::string> splitCommand(const std::string& line);

}  // namespace zr::ui
