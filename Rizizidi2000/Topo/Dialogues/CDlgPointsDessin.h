// Dialog 125 "Points du dessin": the points of one point table in a list filtered by code and
// sortable by column, with the actions its mode mask shows (export to a file, coordinate table,
// placing the blocks, import from drawing entities, refresh from the blocks), or the choice of
// one point.
#pragma once

#include <vector>

#include "ui/controls.h"
#include "ui/dialog.h"

class listePointsDuDessin;
class tableCodification;

// The buttons of the mode mask.
enum masquePointsDessin : int {
  kMasqueExporter = 1,
  kMasqueTableXYZ = 2,
  kMasquePlacer = 4,
  kMasqueImporter = 8,
  kMasqueRaffraichir = 16,
};

// The template of dialog 125, registered with the module's other templates.
zr::ui::DialogTemplate modelePointsDessin();

class CDlgPointsDessin : public CDialog {
 public:
  enum { IDD = 125 };
  explicit CDlgPointsDessin(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;
  // "&Fermer": the chosen index becomes the table position of the first selected row (-1 when
  // none).
  void OnOK() override;

  int codeInitial = -1;  // the code selected in the filter at first; -1 every code
  int indexChoisi = -1;  // the table position of the point chosen by "&Fermer"
  int masque = 31;       // the action buttons shown
  tableCodification* codes = nullptr;
  listePointsDuDessin* table = nullptr;

 protected:
  void OnChangeCode();
  void OnColumnClick(NMHDR* hdr, LRESULT* result);
  void OnExporter();
  void OnTableXYZ();
  void OnPlacer();
  void OnImporter();
  void OnRaffraichir();

 private:
  // The combo's entries: every code, then one per code of the library; the entry at `position`
  // selected, or else the one of `code`, or else the first.
  void remplirCodes(int position, int code);
  // The code of the selected entry; -1 for every code or no selection.
  int filtreCode();
  // One row per point of the table of code `filtre` (-1: every point), in table order.
  void remplirListe(int filtre);
  // The table positions of the selected rows, or of every row when none is selected, in the
  // order of the list.
  std::vector<int> lignesExportees();

  CComboBox combo_;
  CListCtrl liste_;
  DECLARE_MESSAGE_MAP()
};

// Dialog 125 choosing one point of the current table, code `code` selected at first: its
// position in the table, or -1 when the dialog was cancelled, no row was selected, or there is no
// table.
int choisirPoint(int code);

// The sort of the drawing-points list, kept from one opening to the next, back to none (ascending).
void reinitialiserTriPointsDessin();
