// Message boxes, the colour dialog and the clipboard as the host's own code and tests reach them.
#pragma once

#include "ui/commdlg.h"

namespace zr::ui {
struct MessageBoxRecord {
  std::string caption;
  std::string text;
  UINT type = 0;
  int answer = 0;
};
// Every message box shown since the last clear, with the answer it got.
const std::vector<MessageBoxRecord>& messageBoxes();
void clearMessageBoxes();

// The host's colour dialog: starts on `initial`; 0 (BYBLOCK) and 256 (BYLAYER) can be chosen
// only with `allowByLayer`. Returns 1 and sets `chosen` when the user accepts, 0 on cancel.
int colorDialog(int initial, bool allowByLayer, int& chosen);

// The clipboard's CF_TEXT content, as the running host keeps it (empty when none). A text put
// on it goes on to the user's clipboard when it is closed (ui/userclipboard.h).
std::string clipboardText();
void setClipboardText(zr::ui::Text text);
// Makes OpenClipboard fail (another program holding it), for tests of that path.
void setClipboardLocked(bool locked);
}  // namespace zr::ui
