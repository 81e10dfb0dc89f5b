// Dialog 136 "Poids des observations": every observation of the network with its weight; a weight
// fixed for the selected observations, or given back to the formulas; the formulas' dialog.
#pragma once

#include "MoindresCarres/calcul/reseauMoindresCarres.h"
#include "ui/controls.h"
#include "ui/dialog.h"

zr::ui::DialogTemplate modelePoidsObservations();

class CDlgPoidsObservations : public CDialog {
 public:
  enum { IDD = 136 };
  CDlgPoidsObservations(reseauMoindresCarres& reseau, CWnd* parent = nullptr) : CDialog(IDD, parent), reseau_(reseau) {}

  BOOL OnInitDialog() override;

 protected:
  // The weight typed (trimmed): empty, or a number of absolute value 0 (a text that is no number
  // counts as 0), gives the observations back to the formulas; otherwise its absolute value is
  // their weight. It goes into every selected observation at once.
  void OnFixer();
  void OnFormules();

 private:
  reseauMoindresCarres& reseau_;
  CListCtrl liste_;
  DECLARE_MESSAGE_MAP()
};

// The weight as the dialog shows it: "* calc *" for a weight from the formulas, else "%.4f".
CString textePoids(double poids);
