// Dialog 140 "Tables de points": the point tables of the set in use (tablesPoints), one row each,
// created, merged, deleted, renamed and made current; each change applies to the set at once.
#pragma once

#include <vector>

#include "ui/controls.h"
#include "ui/dialog.h"

// The template of dialog 140, registered with the module's other templates.
zr::ui::DialogTemplate modeleTabListePoints();

class CTabListePoints : public CDialog {
 public:
  enum { IDD = 140 };
  explicit CTabListePoints(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;

 protected:
  // An empty table under the name typed in the field (trimmed), "Table N" (N the number of tables
  // + 1) when it is empty.
  void OnCreer();
  // A new table named after the selected ones joined by "+", holding their points in list order
  // with their names, values and blocks (so their remarks): a point whose block was already taken
  // is taken once. The names held by several points are said; the sources stay.
  void OnFusionner();
  // After a question that says how many blocks leave the drawing, the selected tables and the
  // blocks of their points that no other table shows; said. Asked to delete every table (a drawing
  // keeps one), it refuses, said (a script stops there).
  void OnSupprimer();
  void OnRenommer();
  void OnCourant();

 private:
  void remplir();
  // "Table:" followed by the current table's name.
  void afficherCourante();
  // The selected rows in list order.
  std::vector<int> lignesSelectionnees();
  // The single selected row, or -1 after saying that exactly one must be selected.
  int seuleLigne();

  CListCtrl liste_;
  DECLARE_MESSAGE_MAP()
};
