// The host's base dialog, colour combo box and drawing previews.
#include "ui/acui.h"

#include <sys/stat.h>

#include "compat/paths.h"
#include "ui/dc.h"

// Fills only an empty list: by-layer (256), by-block (0), then 1 to 7, each entry's item data
// holding its index.
void CAcUiColorComboBox::fillStandardColors() {
  if (GetCount() > 0) return;
  for (int index : {256, 0, 1, 2, 3, 4, 5, 6, 7}) SetItemData(AddString(colorName(index)), static_cast<DWORD_PTR>(index));
}

// Needs an index from 0 to 256 and a live window. An index not yet listed gets a new entry named
// by colorName, for example 42 becomes "Couleur 42". Success is SetCurSel returning that entry's
// position.
bool CAcUiColorComboBox::selectColorIndex(int colorIndex) {
  if (colorIndex < 0 || colorIndex > 256 || !IsWindow()) return false;
  fillStandardColors();
  for (int i = 0; i < GetCount(); ++i) {
    if (static_cast<int>(GetItemData(i)) == colorIndex) return SetCurSel(i) == i;
  }
  int entry = AddString(colorName(colorIndex));
  SetItemData(entry, static_cast<DWORD_PTR>(colorIndex));
  return SetCurSel(entry) == entry;
}

// Gives -1 when no entry is selected.
int CAcUiColorComboBox::selectedColorIndex() const {
  int sel = GetCurSel();
  return sel < 0 ? -1 : static_cast<int>(GetItemData(sel));
}

// Index 0 is the by-block name, 1 to 7 are named colours, and 256 is the by-layer name. Every
// other index is numbered.
std::string CAcUiColorComboBox::colorName(int colorIndex) {
  static const char* const names[] = {"DUBLOC", "rouge", "jaune", "vert", "cyan", "bleu", "magenta", "blanc"};
  if (colorIndex >= 0 && colorIndex <= 7) return names[colorIndex];
  if (colorIndex == 256) return "DUCALQUE";
  return "Couleur " + std::to_string(colorIndex);
}

namespace {
bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

// Needs the mapped path, or else the DXF beside the name as written. The extension is cut only at
// a dot after the last slash: "plans/a.dwg" looks for "plans/a.dxf", and "v1.2/plan" looks for
// "v1.2/plan.dxf". It paints the background, white when none is given, and writes the mapped
// path's file name at the top left.
bool acdbDisplayPreviewFromDwg(const char* path, HWND w, const uint32_t* background) {
  if (path == nullptr || !IsWindow(w)) return false;
  std::string local = zr::hostPath(path);
  if (!fileExists(local)) {
    // The drawing as its DXF file, looked for as the name was written (the user's copy first).
    const std::string written(path);
    size_t dot = written.find_last_of('.');
    size_t slash = written.find_last_of("/\\");
    std::string stem = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? written : written.substr(0, dot);
    if (!fileExists(zr::hostPath(stem + ".dxf"))) return false;
  }
  CWnd* window = CWnd::FromHandle(w);
  CPaintDC dc(window);  // a preview replaces what the control showed
  CRect r;
  window->GetClientRect(&r);
  dc.FillSolidRect(&r, background != nullptr ? *background : RGB(255, 255, 255));
  size_t slash = local.find_last_of('/');
  dc.TextOut(2, 2, slash == std::string::npos ? local : local.substr(slash + 1));
  return true;
}
