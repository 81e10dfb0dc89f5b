// Dialog 151 "Nouvelle classe de profils en travers": the name of a new cross-section type model
// and its layer names, in order.
#pragma once

#include "compat/cstring.h"
#include "ui/dialog.h"

class CDlgNouvelleClassePtrav : public CDialog {
 public:
  explicit CDlgNouvelleClassePtrav(CWnd* parent = nullptr);

  // After OK: the model name as typed, and the layer names of the list in list order
  // (duplicates kept).
  CString nomModele;
  CStringArray couches;

  void DoDataExchange(CDataExchange* dx) override;
  // The layer names of the list become the result, then the dialog ends (the model name is read
  // then). Names longer than a record keeps are refused, the dialog staying open.
  void OnOK() override;

 protected:
  // "Ajouter": the layer name, trimmed, goes at the end of the list when not empty; the layer
  // box is emptied; the focus goes back to it in every case.
  void OnAjouter();
  // "Enlever": the selected layer leaves the list.
  void OnEnlever();

 private:
  CString couche_;
  DECLARE_MESSAGE_MAP()
};
