// Dialog 102 "Résultats des calculs": a traverse report shown in the web browser control, and a
// copy of it saved where the person chooses.
#pragma once

#include "compat/cstring.h"
#include "ui/dialog.h"

class CDlgResultatsCalculs : public CDialog {
 public:
  enum { IDD = 102 };
  explicit CDlgResultatsCalculs(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  // A temporary report goes with the window: removed (through the host's checked removal), or
  // said on the command line when it cannot be.
  ~CDlgResultatsCalculs() override;
  CDlgResultatsCalculs(const CDlgResultatsCalculs&) = delete;
  CDlgResultatsCalculs& operator=(const CDlgResultatsCalculs&) = delete;
  BOOL OnInitDialog() override;

  CString fichier;          // the report, set before the window opens
  bool temporaire = false;  // whether it was written for this window alone

 protected:
  // "Sauvegarder": the report copied to the chosen path (replacing a file there only once the
  // copy is whole); a copy that fails is said.
  void OnSauvegarder();

 private:
  CWebBrowser2 navigateur_;
  DECLARE_MESSAGE_MAP()
};

zr::ui::DialogTemplate modeleResultatsCalculs();
