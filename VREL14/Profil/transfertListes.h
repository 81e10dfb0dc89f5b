// The ">", ">>", "<", "<<" buttons of the dialogs that choose profiles between two list views:
// rows moved from one list to the other with their text and item data.
#pragma once

#include <functional>

class CListCtrl;

// Where the moved rows go in the other list.
enum class placeTransfert {
  enTete,  // each at the top, before the rows moved just before it
  enFin,   // appended at the end, in their order
};

// Moves the selected rows of `de` (every row when `tout`), top to bottom, to `vers`, with their
// first column's text and their item data, then deletes them from `de`; `completer(nouvelle,
// source)` fills the other columns of row `nouvelle` of `vers` from row `source` of `de`.
// Nothing moves when `de` has no selected row.
void transfererLignes(CListCtrl& de, CListCtrl& vers, bool tout, placeTransfert place,
                      const std::function<void(int nouvelle, int source)>& completer = {});
