// Dialog resource 200 of the data plug-in: 279 x 71 units, no caption, a text and a bar.
#include "CDlgAvancement.h"

#include "CUndoMark.h"

// Describes the dialog in dialog units and registers it under the plug-in's resource handle, so
// that CDlgAvancement::Create finds resource 200 while that handle is current.
void enregistrerModeleAvancement() {
  zr::ui::DialogTemplate t;
  t.id = IDD_AVANCEMENT;
  t.rect = CRect(0, 0, 279, 71);
  zr::ui::ControlTemplate texte;
  texte.id = IDC_AVANCEMENT_TEXTE;
  texte.kind = WndKind::Static;
  texte.text = "Static";
  texte.style = WS_CHILD | WS_VISIBLE | WS_GROUP;
  // Rects are given as left, top, left + width, top + height: 265 units wide leaves 7 on each side
  // of the 279-unit dialog (7 + 265 + 7 = 279).
  texte.rect = CRect(7, 15, 7 + 265, 15 + 16);
  zr::ui::ControlTemplate barre;
  barre.id = IDC_AVANCEMENT_BARRE;
  barre.kind = WndKind::Progress;
  barre.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
  barre.rect = CRect(7, 43, 7 + 265, 43 + 21);
  t.controls = {texte, barre};
  zr::ui::registerTemplate(getModuleResourceHandle(), t);
}

// Drops the templates held under the plug-in's handle; the unload path closes the progress window
// before calling it.
void oublierModeleAvancement() { zr::ui::unregisterTemplates(getModuleResourceHandle()); }
