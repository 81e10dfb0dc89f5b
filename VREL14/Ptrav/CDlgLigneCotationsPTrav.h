// Dialog 160 "Ligne cartouche profil en travers": the label and settings of one title-block line.
#pragma once

#include "Ptrav/calcul/lignesCotation.h"
#include "ui/dialog.h"

class CDlgLigneCotationsPTrav : public CDialog {
 public:
  // Shows the line's values; after OK `ligne` holds the values read back (its information text,
  // source and code never change).
  explicit CDlgLigneCotationsPTrav(const ligneCotation& ligne, CWnd* parent = nullptr);

  ligneCotation ligne;

  BOOL OnInitDialog() override;
  // The text factor is held between 0.9999999 and 1e36; the decimals are the combo box's index
  // (a line whose decimals the box does not offer keeps them until another is chosen).
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 protected:
  // ".." puts the information text back into the label.
  void OnReprendreInfo();

 private:
  CString libelle_;
  int lignesRappel_ = 0;
  int decimales_ = 2;
  double facteurTexte_ = 1.0;
  int pasToutCoter_ = 0;
  double variationPente_ = 0.02;
  DECLARE_MESSAGE_MAP()
};
