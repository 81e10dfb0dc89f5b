// Control colours: a dialog's OnCtlColor chooses the text and background colours its controls
// are painted with; the colours follow the dialog's state at each paint, read-only edits are
// asked as statics, and the text form names them.
#include <string>

#include "fixture.h"
#include "ui/dc.h"
#include "ui/dialog.h"
#include "ui/internal.h"

using namespace zr::ui;

namespace {

enum : int { kLabel = 2001, kField = 2002, kReadOnly = 2003, kDisabled = 2004, kRouge = 2010 };

DialogTemplate colours() {
  DialogTemplate t;
  t.id = 910;
  t.caption = "Couleurs";
  t.controls = {
      {kLabel, WndKind::Static, "Ang", 0, {}, false},
      {kField, WndKind::Edit, "", 0, {}, false},
      {kReadOnly, WndKind::Edit, "fixe", ES_READONLY, {}, false},
      {kDisabled, WndKind::Edit, "éteint", 0, {}, false},
      {kRouge, WndKind::CheckBox, "Rouge", BS_AUTOCHECKBOX, {}, false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, {}, false},
  };
  return t;
}

class CColourDlg : public CDialog {
 public:
  CColourDlg() : CDialog(colours()) { jaune.CreateSolidBrush(RGB(255, 255, 128)); }
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    kinds += std::to_string(control->GetDlgCtrlID()) + ":" + std::to_string(kind) + " ";
    if (control->GetDlgCtrlID() == kLabel) {
      HBRUSH defaut = CDialog::OnCtlColor(dc, control, kind);
      dc->SetTextColor(IsDlgButtonChecked(kRouge) ? RGB(255, 0, 0) : RGB(0, 0, 0));
      return defaut;
    }
    if (control->GetDlgCtrlID() == kReadOnly) {
      dc->SetBkColor(RGB(255, 255, 128));
      return jaune;
    }
    return nullptr;  // Windows' own colours
  }
  void OnRouge() { GetDlgItem(kLabel)->Invalidate(); }
  void OnOK() override {
    label = GetDlgItem(kLabel)->m_hWnd->textColor;
    fond = GetDlgItem(kReadOnly)->m_hWnd->backColor;
    CDialog::OnOK();
  }
  CBrush jaune;
  std::string kinds;
  COLORREF label = 1, fond = 1;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourDlg, CDialog)
  ON_WM_CTLCOLOR()
  ON_BN_CLICKED(kRouge, OnRouge)
END_MESSAGE_MAP()

using CtlColorTest = UiTest;

TEST_F(CtlColorTest, HandlerChoosesTheColoursAtEachPaint) {
  script({"dlg check 2010 1", "dlg ok"});
  CColourDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.label, RGB(255, 0, 0));
  EXPECT_EQ(dlg.fond, RGB(255, 255, 128));
  // Asked for each kind the way Windows asks: the label and the read-only edit as statics, the
  // editable field as an edit, the button as a button.
  EXPECT_NE(dlg.kinds.find("2001:6 "), std::string::npos) << dlg.kinds;
  EXPECT_NE(dlg.kinds.find("2002:1 "), std::string::npos) << dlg.kinds;
  EXPECT_NE(dlg.kinds.find("2003:6 "), std::string::npos) << dlg.kinds;
  EXPECT_NE(dlg.kinds.find("2004:1 "), std::string::npos) << dlg.kinds;
  EXPECT_NE(dlg.kinds.find("1:3 "), std::string::npos) << dlg.kinds;
}

// A disabled edit, read-only or not, is asked as a static, as Windows paints it.
class CDisabledDlg : public CColourDlg {
 public:
  BOOL OnInitDialog() override {
    CColourDlg::OnInitDialog();
    GetDlgItem(kDisabled)->EnableWindow(FALSE);
    kinds.clear();
    return TRUE;
  }
  void OnOK() override {
    GetDlgItem(kDisabled)->Invalidate();
    UpdateWindow();
    CColourDlg::OnOK();
  }
};

TEST_F(CtlColorTest, DisabledEditIsAskedAsAStatic) {
  script({"dlg ok"});
  CDisabledDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_NE(dlg.kinds.find("2004:6 "), std::string::npos) << dlg.kinds;
  EXPECT_EQ(dlg.kinds.find("2004:1 "), std::string::npos) << dlg.kinds;
}

TEST_F(CtlColorTest, ColoursFollowTheState) {
  script({"dlg check 2010 1", "dlg check 2010 0", "dlg ok"});
  CColourDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.label, RGB(0, 0, 0));
}

class CRenderDlg : public CColourDlg {
 public:
  BOOL OnInitDialog() override {
    CColourDlg::OnInitDialog();
    CheckDlgButton(kRouge, 1);
    return TRUE;
  }
  void OnOK() override {
    UpdateWindow();
    form = detail::renderWindow(m_hWnd);
    CColourDlg::OnOK();
  }
  std::string form;
};

TEST_F(CtlColorTest, TextFormNamesTheColours) {
  script({"dlg ok"});
  CRenderDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_NE(dlg.form.find("texte \"Ang\" (couleur 255,0,0)"), std::string::npos) << dlg.form;
  EXPECT_NE(dlg.form.find("\"fixe\" (lecture seule) (fond 255,255,128)"), std::string::npos) << dlg.form;
}

}  // namespace
