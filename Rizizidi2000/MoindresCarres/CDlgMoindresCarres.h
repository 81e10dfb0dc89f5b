// Dialog 110 "Moindres carrés", the whole of the least-squares adjustment for the person: a ".mc"
// network read and summed up, the planimetric solution and its iterations, the height solution,
// the report, the weights, and the placing of the computed or fixed points into the current point
// table and the drawing. The command CORRMCARRES shows it.
#pragma once

#include <string>

#include "compat/cstring.h"
#include "MoindresCarres/calcul/reseauMoindresCarres.h"
#include "ui/controls.h"
#include "ui/dialog.h"

zr::ui::DialogTemplate modeleMoindresCarres();
// Registers the templates of dialogs 110, 133, 135 and 136 under the module's resource handle
// (they go with the module's other templates).
void enregistrerModelesMoindresCarres();
// CORRMCARRES: dialog 110 on an empty network, modal.
void commandeMoindresCarres();

class CDlgMoindresCarres : public CDialog {
 public:
  enum { IDD = 110 };
  explicit CDlgMoindresCarres(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  const reseauMoindresCarres& reseau() const { return reseau_; }
  const std::string& rapport() const { return rapport_; }

 protected:
  // Reads a ".mc" file: the network replaced, the marks of the computations cleared and "Itérer"
  // disabled; a file that cannot be read is told and changes nothing.
  void OnDonnees();
  void OnSolution();
  void OnIterer();
  void OnClear();
  void OnAltitudes();
  void OnPoids();
  // The points the last computation determined (not fixed), with code 100, into the current
  // table and the drawing, replacing the points of the same names; one undo group. After a
  // computation that solved nothing (no solution, a refused weight, a divergence), before any
  // computation, or with no network read, nothing is placed and the command line says why, in a
  // line "Aucun point n'est placé : <why>." of its own; so too while the plane adjustment has not
  // converged, or after it was given up, "Altitudes" or not. A sigma0 beyond what field data gives
  // (a unit mistake) is said in a message box "Placer !!!" naming the likely causes, which asks
  // whether to place all the same (Non by default; a script answers on its next line, any other
  // line than "dlg oui" or "dlg non" stopping it there). A failed chi-square test is said on the
  // command line, naming the most suspect observation, and the points are placed.
  void OnPlacer();
  // The fixed points, the same way; a fixed point given without height that "Altitudes" gave one
  // is placed with it and said so (from a single height difference: without any check).
  void OnPlacerCanevas();

 private:
  void afficherRapport();
  void placer(bool fixes);
  // True when the results' sigma0 are within field data, or the person confirms placing them.
  bool confirmerPlacement();

  std::string rapport_;
  reseauMoindresCarres reseau_;
  CButton iterer_;
  CString donnees_;
  DECLARE_MESSAGE_MAP()
};
