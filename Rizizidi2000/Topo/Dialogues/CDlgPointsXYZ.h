// Dialog 114 "Points en XYZ": an XYZ point list as a table, driven by its menu (load, merge and
// save coordinate files, renumber, place in the drawing).
#pragma once

#include "ui/controls.h"
#include "ui/dialog.h"

class listePointsXYZ;
class tableCodification;

// The template of dialog 114, registered with the module's other templates.
zr::ui::DialogTemplate modelePointsXYZ();

class CDlgPointsXYZ : public CDialog {
 public:
  enum { IDD = 114 };
  explicit CDlgPointsXYZ(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;

  // Set by listePointsXYZ::afficher before the dialog runs; neither is owned.
  tableCodification* codes = nullptr;
  listePointsXYZ* liste = nullptr;

 protected:
  void OnCharger();
  void OnFusionner();
  void OnSauvegarder();
  void OnRenumeroter();
  void OnPlacer();
  void OnFin();
  void OnColumnClick(NMHDR* hdr, LRESULT* result);

 private:
  // A coordinate file read into the list (emptied first or not), then the rows filled again.
  void lireFichier(bool viderAvant);
  // One row per record, in list order.
  void remplir();

  CListCtrl liste_;
  CMenu menu_;
  DECLARE_MESSAGE_MAP()
};
