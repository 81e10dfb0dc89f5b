// Rows moved between the two list views of a profile choice.
#include "Profil/transfertListes.h"

#include <vector>

#include "ui/controls.h"

void transfererLignes(CListCtrl& de, CListCtrl& vers, bool tout, placeTransfert place,
                      const std::function<void(int nouvelle, int source)>& completer) {
  std::vector<int> lignes;
  for (int r = 0; r < de.GetItemCount(); ++r)
    if (tout || (de.GetItemState(r, LVIS_SELECTED) & LVIS_SELECTED)) lignes.push_back(r);
  for (int r : lignes) {
    // With enTete, each row is inserted at index 0, so the moved rows end up reversed. For
    // example, A and B moved give B, A above the old rows.
    const int indice = place == placeTransfert::enTete ? 0 : vers.GetItemCount();
    const int nouvelle = vers.InsertItem(indice, de.GetItemText(r, 0));
    vers.SetItemData(nouvelle, de.GetItemData(r));
    if (completer) completer(nouvelle, r);
  }
  // Deleting from the last collected row backwards keeps the earlier indices in `lignes` on the
  // same rows.
  for (auto it = lignes.rbegin(); it != lignes.rend(); ++it) de.DeleteItem(*it);
}
