// Dialog 132 "Params d'implantation": the station code among the codes the current table's points
// bear, the names of the points to stake out, and how lines, arcs and clothoids are densified.
#pragma once

#include "Implantation/calcul/parametresImplantation.h"
#include "ui/dialog.h"

class listePointsDuDessin;
class tableCodification;

class CDlgParamsImplantation : public CDialog {
 public:
  enum { IDD = 132 };
  explicit CDlgParamsImplantation(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  parametresImplantation parametres;
  listePointsDuDessin* table = nullptr;  // the points whose codes are offered
  tableCodification* codes = nullptr;    // the code library; a code a point bears is added to it

 private:
  // The combo's entries: every library code borne by a point of the table ("%4d %s (%d pts)").
  void remplirCodes();

  CComboBox combo_;
};

zr::ui::DialogTemplate modeleParamsImplantation();

// Dialog 132 on the module's settings (the current table's codes offered): true with the settings
// written back on "Continuer", false on "Annuler". A code the table's points bear and the library
// lacks joins the library, labelled "Code <code>".
bool editerParamsImplantation();
