// Dialog 102 "Résultats des calculs": a traverse report shown in the web browser control, and a
// copy of it saved where the person chooses.
#pragma once

#include "compat/cstring.h"
#include "ui/dialog.h"

class CDlgResultatsCalculs : public CDialog {
 public:
  enum { IDD = 102 };
  explicit CDlgResultatsCalculs(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  BOOL OnInitDialog() override;

  CString fichier;  // the report, set before the window opens

 protected:
  // "Sauvegarder": the report copied to the chosen path (replacing a file there only once the
  // copy is whole); a copy that fails is said.
  void OnSauvegarder();

 private:
  CWebBrowser2 navigateur_;
  DECLARE_MESSAGE_MAP()
};

zr::ui::DialogTemplate modeleResultatsCalculs();
