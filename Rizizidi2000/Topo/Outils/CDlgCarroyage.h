// Dialog 128 "Dessin de carroyage": the settings of the coordinate grid and the closed regions
// (lightweight polylines) it is drawn in.
#pragma once

#include "compat/cstring.h"
#include "db/dbid.h"
#include "ui/dialog.h"

// The template of dialog 128, registered with the module's other templates.
zr::ui::DialogTemplate modeleCarroyage();

// Dialog 128 "Dessin de carroyage": steps, cross size, text height, inner or outer labels and
// decimals, and the regions (lightweight polylines) the person selects.
class CDlgCarroyage : public CDialog {
 public:
  enum { IDD = 128 };
  explicit CDlgCarroyage(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  unsigned char ecrituresInternes = 0;
  AcDbObjectIdArray* regions = nullptr;
  CString texteRegions;
  double pasX = 100.0;
  double pasY = 100.0;
  double tailleCroix = 5.0;
  double tailleTextes = 2.0;
  int format = 2;  // the decimals of the labels

 protected:
  void OnEcritures();
  void OnSelectionner();

 private:
  void afficherEcritures();
  DECLARE_MESSAGE_MAP()
};

// Dialog 128 on `regions` (the caller's, kept after the dialog). True on OK with the settings;
// false on Cancel, the outputs unchanged.
bool dialogueCarroyage(AcDbObjectIdArray* regions, double& pasX, double& pasY, double& tailleCroix,
                       double& tailleTextes, bool& ecrituresInternes, int& decimales);
