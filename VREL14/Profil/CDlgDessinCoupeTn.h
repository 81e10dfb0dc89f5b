// Dialog 114 "Dessin de coupe TN": the settings of the terrain cross-section sheets. The frame is
// kept at least as large as the drawing needs (the band on both sides of the axis, the titles
// column, the rows of values and the altitude range at the vertical scale), and that minimum is
// shown; the titles column width and the rows' height are computed for the caller.
#pragma once

#include <vector>

#include "compat/cstring.h"
#include "Profil/calcul/coupesTn.h"
#include "ui/dialog.h"

class CDlgDessinCoupeTn : public CDialog {
 public:
  enum { IDD = 114 };
  explicit CDlgDessinCoupeTn(CWnd* parent = nullptr);

  // Given before DoModal: the altitude range to show, the proposed frame width and the sections
  // (owned by the caller; null where a station has none).
  double amplitudeZ = 0.0;
  double largeurProposee = 0.0;
  std::vector<const sectionTn*> coupes;

  // The values, read after OK (largeurTitres, hauteurCartouche and hauteurValeurs computed).
  reglagesCoupesTn reglages;
  CString texteMinimum;

  // The titles column, the rows' height, the band raised to 3 text sizes, and the frame raised
  // to its minimum size (never lowered); texteMinimum says the minimum.
  void calculerMinimum();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // The values read, the computed sizes brought up to date, then closes.
  void OnOK() override;

 protected:
  void OnQuitteChamp();
  void OnQuitteBande();
  void OnEchelle();

 private:
  DECLARE_MESSAGE_MAP()
};
