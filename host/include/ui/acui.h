// The host's own dialog classes (its base dialog and its colour combo box) and the preview of
// a drawing file in a control.
#pragma once

#include <cstdint>

#include "ui/dialog.h"

// The base dialog of the host's dialog library: a CDialog as far as the plug-ins use it.
class CAdUiBaseDialog : public CDialog {
 public:
  using CDialog::CDialog;
};

// A combo box of colour indexes: each entry's item data is its index (0 "DUBLOC", 1 to 7 by
// name, 256 "DUCALQUE", other indexes "Couleur N"). Filled with the standard entries on first use.
class CAcUiColorComboBox : public CComboBox {
 public:
  void fillStandardColors();
  // Selects the entry of `colorIndex` (0 to 256), adding it when absent; false when out of range.
  bool selectColorIndex(int colorIndex);
  // The colour index of the selected entry, or -1 when none is selected.
  int selectedColorIndex() const;
  static std::string colorName(int colorIndex);
};

// Shows the preview of a drawing file in window `w`: the file, or the ".dxf" file of the same
// name beside it, must exist. The window's recording then holds the background (`background`
// or white) and the file's name. False when the file or the window is missing.
bool acdbDisplayPreviewFromDwg(const char* path, HWND w, const uint32_t* background = nullptr);
