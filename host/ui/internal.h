// Helpers shared by the sources of the dialog layer (not part of its interface).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "ui/window.h"

namespace zr::ui::detail {
// The default handling of a message sent to a control window.
LRESULT controlMessage(HWND w, UINT message, WPARAM wp, LPARAM lp);
// Sets a list view item's state bits under `mask`, sending LVN_ITEMCHANGED when they change.
bool setListItemState(HWND w, int index, UINT state, UINT mask);
// Selects a combo box, list box or list view entry as the user would (notifications sent).
std::string userSelect(HWND w, const std::vector<std::string>& args);
// Strict integer parse of a whole word.
bool parseInt(std::string_view word, int& value);
// Cuts `text` to at most `maxChars` characters (UTF-8 sequences kept whole).
void truncateChars(std::string& text, int maxChars);
// The text of an integer.
std::string intText(long long value);
// The window's wrapper object of the right class, created on first use.
CWnd* permanentWrapper(HWND w);
// Selects a tree item, sending TVN_SELCHANGED with `action` when the selection changes.
void selectTreeItem(HWND w, HTREEITEM item, UINT action);
// Runs the driver loop for a modal dialog or property sheet window `w`.
void runDialogSession(HWND w, const std::string& name, bool (*ended)(void*), void* ctx,
                      void (*cancel)(void*));
// Moves the focus as a click or a tab would, sending the kill and set notifications.
void moveFocus(HWND to);
// The driver's commands on the controls of dialog `dlg` (all but ok and cancel).
bool controlCommand(HWND dlg, const std::vector<std::string>& words, std::string& error);
std::string controlHelp();
// A label as shown: "&" marks the next character as the control's mnemonic and is not shown,
// "&&" shows one "&" (the stored text stays as written).
std::string shownLabel(std::string_view label);
// The text form of a dialog window and its controls.
std::string renderWindow(HWND w);
// A field as the person sees it: the label before it in its dialog and its id ("Angle (1026)"),
// or "Champ (1026)" when no text labels it.
std::string fieldName(HWND w);
// A warning about to be shown in a message box: true when it is a dialog's own check of its
// fields at "ok" in a script, which cannot answer it. The box is then not shown (answered OK),
// and the driver refuses the field when the dialog stays open.
bool takeDialogWarning(const std::string& text);
}  // namespace zr::ui::detail
