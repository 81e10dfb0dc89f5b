// Dialog 104 "Import GSI": an instrument file shown as it is, and its readable analysis.
#pragma once

#include "compat/cstring.h"
#include "compat/file.h"
#include "ui/dialog.h"

class CDlgImportGSI : public CDialog {
 public:
  enum { IDD = 104 };
  explicit CDlgImportGSI(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 protected:
  // A click on the icon: the file chosen is shown in the upper view, the lower one invites to
  // analyse it. A file that cannot be read is said and changes nothing.
  void OnChoisirFichierGSI();
  // The analysis of the upper view into the lower one. A line too long for the view stops it
  // with a message, the lower view left empty.
  void OnAnalyser();

 private:
  CButton analyser_;
  CProgressCtrl progression_;
  CRichEditCtrl analyse_;
  CRichEditCtrl brut_;
  CString nomFichier_;
  CFile fichier_;
  DECLARE_MESSAGE_MAP()
};

zr::ui::DialogTemplate modeleImportGSI();
