// Windows as the host's own code and tests handle them: made, found, destroyed, painted and
// notified by handle.
#pragma once

#include "ui/window.h"

namespace zr::ui {

// Whether `w` is a live window.
bool isLive(HWND w);
// Creates a window (a child of `parent` when given, which then owns it).
HWND createWindow(WndKind kind, int id, zr::ui::Text text, DWORD style, const CRect& rect,
                  HWND parent);
// Destroys a window and its children; wrappers attached to them are detached.
void destroyWindow(HWND w);
// The child of `parent` with that control id (searching nested children), or null.
HWND findChild(HWND parent, int id);
// The host's main window: the owner of dialogs without a parent, disabled while one is modal.
HWND mainWindowHandle();
// The live top-level windows (dialogs, modeless ones included, and the main window), in
// creation order; a dialog's id is its template id.
std::vector<HWND> topLevelWindows();
// Paints every invalidated window of `w`'s tree (WM_PAINT to its object); run by modal loops.
void paintPending(HWND w);
// Sends WM_COMMAND (code, id) from control `from` to its dialog.
void notifyCommand(HWND from, UINT code);
// Sends WM_NOTIFY with `hdr` (hwndFrom, idFrom filled here) from `from` to its dialog.
LRESULT notifyParent(HWND from, NMHDR* hdr);
// The dialog (or main window) that holds control `w`.
HWND dialogOf(HWND w);
// The colours control `w` is painted with now: its dialog's control colour handler
// (WM_CTLCOLOR...) is asked, and the answer kept in the control's textColor and backColor.
// Painting asks it for every static, edit, button, check box and radio button.
void refreshControlColors(HWND w);

}  // namespace zr::ui
