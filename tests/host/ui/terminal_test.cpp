// The terminal driver: a dialog drawn as a text form and driven by typed commands.
#include <string>

#include "fixture.h"
#include "ui/dialog.h"

using namespace zr::ui;

namespace {

// One control of each kind. It also has a hidden static (1404) that the form leaves out, a
// disabled button, and four controls tied to members by data exchange.
class CFormDlg : public CDialog {
 public:
  CFormDlg()
      : CDialog(DialogTemplate{
            400,
            "Choisissez",
            {},
            {
                {1153, WndKind::Static, "Choisissez un élément dans la liste", 0, {}, false},
                {1404, WndKind::Static, "caché", 0, {}, true},
                {1041, WndKind::Edit, "", 0, {}, false},
                {1131, WndKind::CheckBox, "Placer", BS_AUTOCHECKBOX, {}, false},
                {IDC_STATIC, WndKind::GroupBox, "Lissage", 0, {}, false},
                {1126, WndKind::RadioButton, "Aucun", BS_AUTORADIOBUTTON | WS_GROUP, {}, false},
                {1127, WndKind::RadioButton, "Polylines", BS_AUTORADIOBUTTON, {}, false},
                {1342, WndKind::ComboBox, "", CBS_DROPDOWNLIST | WS_GROUP, {}, false},
                {1112, WndKind::ListView, "", LVS_REPORT, {}, false},
                {1109, WndKind::WebBrowser, "", 0, {}, false},
                {1107, WndKind::RichEdit, "", ES_MULTILINE | ES_READONLY, {}, false},
                {1345, WndKind::Button, "Définir selon échelle", WS_DISABLED, {}, false},
                {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, {}, false},
                {IDCANCEL, WndKind::Button, "Cancel", 0, {}, false},
            }}) {}
  // These initial values come out in the form: 12 in field 1041, [x] for 1131, "Aucun" chosen for
  // lissage 0, and "2* Une seule" for placement 2.
  int code = 12;
  int placer = 1;
  int lissage = 0;
  int placement = 2;
  BOOL OnInitDialog() override {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(1342));
    // The items are added before CDialog::OnInitDialog, and the expected form shows index 2
    // selected there.
    for (const char* s : {"Toutes", "Intervalle", "Une seule"}) combo->AddString(s);
    CDialog::OnInitDialog();
    auto* list = static_cast<CListCtrl*>(GetDlgItem(1112));
    // The check box style gives each row its "[x]" or "[ ]". Row 0 is checked, and row 1 is
    // selected, which is drawn as "*1".
    list->SetExtendedStyle(LVS_EX_CHECKBOXES);
    list->InsertColumn(0, "Num", LVCFMT_LEFT, 80);
    list->InsertColumn(1, "Z", LVCFMT_RIGHT, 80);
    list->InsertItem(0, "P1");
    list->SetItemText(0, 1, "10.000");
    list->SetCheck(0, TRUE);
    list->InsertItem(1, "Pé1");
    list->SetItemText(1, 1, "9.500");
    list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    static_cast<CWebBrowser2*>(GetDlgItem(1109))->Navigate("/tmp/rapport.htm");
    // The leading "\r\n" produces the empty first line "    | " of the rich text block.
    GetDlgItem(1107)->SetWindowText("\r\nPoint 1\r\nPoint 2");
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, 1041, code);
    DDX_Check(dx, 1131, placer);
    DDX_Radio(dx, 1126, lissage);
    DDX_CBIndex(dx, 1342, placement);
  }
};

// The expected form. Hidden 1404 is absent, IDOK and IDCANCEL appear as ids 1 and 2, and the flags
// "(désactivé)" and "(défaut)" follow their buttons.
const char* const kForm =
    "\n"
    "=== Choisissez ===\n"
    "[1153] texte \"Choisissez un élément dans la liste\"\n"
    "[1041] champ \"12\"\n"
    "[1131] case [x] \"Placer\"\n"
    "--- Lissage ---\n"
    "[1126] option (o) \"Aucun\"\n"
    "[1127] option ( ) \"Polylines\"\n"
    "[1342] liste déroulante \"Une seule\": 0 Toutes | 1 Intervalle | 2* Une seule\n"
    "[1112] tableau:\n"
    "           Num |      Z\n"
    // Columns line up by characters, the accented name is as wide as "P10" would be.
    "     0 [x] P1  | 10.000\n"
    "    *1 [ ] Pé1 |  9.500\n"
    "[1109] page /tmp/rapport.htm\n"
    "[1107] texte enrichi:\n"
    "    | \n"
    "    | Point 1\n"
    "    | Point 2\n"
    "[1345] bouton \"Définir selon échelle\" (désactivé)\n"
    "[1] bouton \"OK\" (défaut)\n"
    "[2] bouton \"Cancel\"\n";

using TerminalTest = UiTest;

TEST_F(TerminalTest, DialogIsDrawnAsATextFormAndTakesTypedCommands) {
  // "?" prints the command help. "click 1345" is refused because the button is disabled. The
  // refusal is explained and no driver failure is recorded. "click 1127" picks the second option,
  // so lissage becomes 1. "ok" exchanges the data back, so code becomes 15.
  setInteractive(true);
  // Typed without the "dlg" word; a refused command is explained and the dialog waits on.
  script({"?", "set 1041 15", "click 1345", "click 1127", "ok"});
  CFormDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.code, 15);
  EXPECT_EQ(dlg.lissage, 1);
  EXPECT_TRUE(driverFailures().empty());

  std::string out = zr::Console::instance().takeOutput();
  // rfind with position 0 succeeds only when the output starts with kForm.
  ASSERT_EQ(out.rfind(kForm, 0), 0u) << out;  // the form comes first, exactly
  EXPECT_NE(out.find("dlg> "), std::string::npos);
  EXPECT_NE(out.find("Commandes du dialogue"), std::string::npos);
  EXPECT_NE(out.find("contrôle 1345 désactivé"), std::string::npos);
  EXPECT_NE(out.find("[1041] champ \"15\""), std::string::npos);  // drawn again after typing
}

// The fixture leaves the driver non-interactive, so the scripted cancel runs without drawing any
// form.
TEST_F(TerminalTest, ScriptsDrawNothing) {
  script({"dlg cancel"});
  CFormDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(zr::Console::instance().output().find("==="), std::string::npos);
}

}  // namespace
