// The preview of a cross-section type drawn on a dialog's control.
#include "PtravType/calcul/formesPtravType.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "ptravTypeDessin.h"
#include "ui/dc.h"

// Paints the preview of a type into a control. It clears the control's client area to white, lets
// calculerApercu scale the type's shapes into that area, and draws each shape's line in solid
// black. When the picture has axes, they are drawn in dotted red. It returns 0 without a control
// or a device context; otherwise it restores the old pen, releases the context and returns 1.
int dessinerApercu(const ptravType& type, CWnd* controle) {
  if (controle == nullptr) return 0;
  CDC* dc = controle->GetDC();
  if (dc == nullptr) return 0;
  CRect zone;
  controle->GetClientRect(&zone);
  dc->FillSolidRect(&zone, RGB(255, 255, 255));
  const apercuPtrav apercu = calculerApercu(type, zone.left, zone.top, zone.right, zone.bottom);
  CPen noir(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* ancien = dc->SelectObject(&noir);
  for (const std::vector<pixelApercu>& trait : apercu.traits) {
    dc->MoveTo(trait.front().x, trait.front().y);
    for (size_t i = 1; i < trait.size(); ++i) dc->LineTo(trait[i].x, trait[i].y);
  }
  CPen rouge(PS_DOT, 1, RGB(255, 0, 0));
  if (apercu.axes) {
    dc->SelectObject(&rouge);
    dc->MoveTo(apercu.niveau[0].x, apercu.niveau[0].y);
    dc->LineTo(apercu.niveau[1].x, apercu.niveau[1].y);
    dc->MoveTo(apercu.axe[0].x, apercu.axe[0].y);
    dc->LineTo(apercu.axe[1].x, apercu.axe[1].y);
  }
  dc->SelectObject(ancien);
  controle->ReleaseDC(dc);
  return 1;
}
