// Dialog 130 "Paramètres": how the stake-out schematic is drawn (arrows, lines, names, labels,
// text height) and grouped.
#pragma once

#include "miseEnPageImplantation.h"
#include "ui/dialog.h"

class CDlgParamsDessinImplantation : public CDialog {
 public:
  enum { IDD = 130 };
  explicit CDlgParamsDessinImplantation(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  void DoDataExchange(CDataExchange* dx) override;

  parametresDessinImplantation parametres;
};

zr::ui::DialogTemplate modeleParamsDessinImplantation();

// Dialog 130 on `parametres`, written back on OK (true); false on Cancel.
bool editerParamsDessin(parametresDessinImplantation& parametres, CWnd* parent);
