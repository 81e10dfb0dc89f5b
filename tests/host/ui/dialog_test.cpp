// A dialog holding every control kind, run through the scripted driver.
#include <string>
#include <vector>

#include "fixture.h"
#include "ui/commdlginternal.h"
#include "ui/dc.h"
#include "ui/dialog.h"

using namespace zr::ui;

namespace {

// The scripts below name the controls by these numbers, for example "dlg set 1001".
enum : int {
  kName = 1001, kCount = 1002, kRatio = 1003, kNotes = 1004, kReadOnly = 1005, kDigits = 1006,
  kCheck = 1010, kTri = 1011, kRadio0 = 1020, kRadio1 = 1021, kRadio2 = 1022, kGroup = 1023,
  kDropList = 1030, kDropDown = 1031, kList = 1035, kMulti = 1036, kView = 1050, kTree = 1060,
  kSpin = 1070, kSpinBuddy = 1071, kProgress = 1075, kRich = 1080, kWeb = 1085, kPicture = 1090,
  kAction = 1040, kMenuCmd = 5001
};

// WS_GROUP on the first radio button starts a group, and the one on the drop list ends it, so
// DDX_Radio counts only the three buttons. The list view's fixed width of 302 sets its column
// widths.
DialogTemplate everyControl() {
  DialogTemplate t;
  t.id = 900;
  t.caption = "Tous les contrôles";
  t.controls = {
      {IDC_STATIC, WndKind::Static, "Nom", 0, {}, false},
      {kName, WndKind::Edit, "", 0, {}, false},
      {kCount, WndKind::Edit, "", 0, {}, false},
      {kRatio, WndKind::Edit, "", 0, {}, false},
      {kNotes, WndKind::Edit, "", ES_MULTILINE, {}, false},
      {kReadOnly, WndKind::Edit, "fixe", ES_READONLY, {}, false},
      {kDigits, WndKind::Edit, "", ES_NUMBER, {}, false},
      {kCheck, WndKind::CheckBox, "Placer", BS_AUTOCHECKBOX, {}, false},
      {kTri, WndKind::CheckBox, "Trois états", BS_AUTO3STATE, {}, false},
      {kGroup, WndKind::GroupBox, "Lissage", 0, {}, false},
      {kRadio0, WndKind::RadioButton, "Aucun", BS_AUTORADIOBUTTON | WS_GROUP, {}, false},
      {kRadio1, WndKind::RadioButton, "Polylignes", BS_AUTORADIOBUTTON, {}, false},
      {kRadio2, WndKind::RadioButton, "Splines", BS_AUTORADIOBUTTON, {}, false},
      {kDropList, WndKind::ComboBox, "", CBS_DROPDOWNLIST | WS_GROUP, {}, false},
      {kDropDown, WndKind::ComboBox, "", CBS_DROPDOWN | CBS_SORT, {}, false},
      {kList, WndKind::ListBox, "", LBS_NOTIFY, {}, false},
      {kMulti, WndKind::ListBox, "", LBS_MULTIPLESEL, {}, false},
      {kView, WndKind::ListView, "", LVS_REPORT | LVS_EDITLABELS, CRect(0, 0, 302, 100), false},
      {kTree, WndKind::TreeView, "", TVS_HASBUTTONS, {}, false},
      {kSpinBuddy, WndKind::Edit, "", 0, {}, false},
      {kSpin, WndKind::Spin, "", UDS_SETBUDDYINT | UDS_AUTOBUDDY, {}, false},
      {kProgress, WndKind::Progress, "", 0, {}, false},
      {kRich, WndKind::RichEdit, "", ES_MULTILINE | ES_READONLY, {}, false},
      {kWeb, WndKind::WebBrowser, "", 0, {}, false},
      {kPicture, WndKind::Picture, "", SS_ICON | SS_NOTIFY, {}, false},
      {kAction, WndKind::Button, "Action", 0, {}, false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, {}, false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, {}, false},
  };
  return t;
}

// Orders rows by their item data; a non-zero third argument reverses the order. SortItems passes
// descending_ in that slot.
int compareByData(LPARAM a, LPARAM b, LPARAM descending) {
  int order = a < b ? -1 : a > b ? 1 : 0;
  return descending ? -order : order;
}

class CEveryDlg : public CDialog {
 public:
  CEveryDlg() : CDialog(everyControl()) {}

  // Starting values shown in the controls by the first data exchange. OK writes the controls back
  // into them, and Cancel leaves them alone.
  std::string name = "abc";
  int count = 5;
  double ratio = 0.25;
  int check = 1;
  int tri = 2;
  int radio = 1;
  int dropIndex = 2;
  std::string dropText = "Beta";
  std::vector<std::string> events;
  // Set in OnInitDialog, while the modal loop has already disabled the main window.
  bool ownerDisabledDuringRun = false;
  HWND watched = nullptr;  // a window whose state is noted while this dialog runs
  // Set in OnInitDialog from the state of watched, which is null unless an outer dialog assigns
  // it.
  bool watchedDisabled = false;
  CListCtrl view;
  CTreeCtrl tree;
  CProgressCtrl progress;
  CMenu menu;
  // Kept so later code can reach the middle tree item; its data is 71.
  HTREEITEM typeItem = nullptr;

  BOOL OnInitDialog() override {
    // Items are added before the base OnInitDialog, because its data exchange selects index 2 and
    // the text "Beta". With empty lists those selections would have nothing to match.
    auto* drop = static_cast<CComboBox*>(GetDlgItem(kDropList));
    for (const char* s : {"Toutes", "Intervalle", "Une seule"}) drop->AddString(s);
    auto* free = static_cast<CComboBox*>(GetDlgItem(kDropDown));
    for (const char* s : {"Gamma", "Alpha", "Beta"}) free->AddString(s);
    auto* list = static_cast<CListBox*>(GetDlgItem(kList));
    // Every item gets data 10, which is why each LBN_SELCHANGE logs "data 10".
    for (const char* s : {"un", "deux", "trois"}) list->SetItemData(list->AddString(s), 10);
    auto* multi = static_cast<CListBox*>(GetDlgItem(kMulti));
    for (const char* s : {"a", "b", "c", "d"}) multi->AddString(s);
    CDialog::OnInitDialog();  // attaches the member controls and shows the members
    // Runs after the base call, since the wrapper is attached only by DDX_Control in that call.
    view.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    CRect client;
    view.GetClientRect(&client);
    // From the width of 302, 302 * 70 / 100 = 211 and 302 * 30 / 100 = 90 in integer division; a
    // probe reads these back as "211/90".
    view.InsertColumn(0, "Num", LVCFMT_LEFT, client.Width() * 70 / 100);
    view.InsertColumn(1, "Z", LVCFMT_RIGHT, client.Width() * 30 / 100);
    const char* names[] = {"P3", "P1", "P2"};
    const char* zs[] = {"12.500", "10.000", "11.250"};
    for (int i = 0; i < 3; ++i) {
      int row = view.InsertItem(i, names[i]);
      view.SetItemText(row, 1, zs[i]);
      // The row data is the digit after "P": rows P3, P1, P2 get 3, 1, 2. Sorting by data
      // therefore gives 1,2,3 ascending or 3,2,1 descending.
      view.SetItemData(row, static_cast<DWORD_PTR>(names[i][1] - '0'));
    }
    // Three levels: "Modèle A" (data 7), its child "Type 1" (data 71), and a grandchild "Couche".
    HTREEITEM model = tree.InsertItem("Modèle A");
    tree.SetItemData(model, 7);
    typeItem = tree.InsertItem("Type 1", model);
    tree.SetItemData(typeItem, 71);
    tree.InsertItem("Couche", typeItem);
    auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(kSpin));
    // Range 0..8, starting at 3. UDS_SETBUDDYINT writes the position into the buddy edit, so one
    // step up shows "4" there.
    spin->SetRange(0, 8);
    spin->SetPos(3);
    // With a step of 5 from 0, the first StepIt gives position 5.
    progress.SetRange(0, 10);
    progress.SetStep(5);
    static_cast<CRichEditCtrl*>(GetDlgItem(kRich))->SetWindowText("ligne 1\r\nligne 2");
    static_cast<CWebBrowser2*>(GetDlgItem(kWeb))->Navigate("/tmp/rapport.htm");
    menu.CreateMenu();
    menu.AppendMenu(MF_STRING, kMenuCmd, "&Exporter");
    SetMenu(&menu);
    // The main window must be disabled while this modal dialog runs; it is checked again after
    // DoModal returns.
    ownerDisabledDuringRun = !AfxGetMainWnd()->IsWindowEnabled();
    watchedDisabled = watched != nullptr && !::IsWindowEnabled(watched);
    return TRUE;
  }

  void DoDataExchange(CDataExchange* dx) override {
    // The control wrappers are attached first, so OnInitDialog can use view, tree and progress
    // once the base call returns.
    DDX_Control(dx, kView, view);
    DDX_Control(dx, kTree, tree);
    DDX_Control(dx, kProgress, progress);
    DDX_Text(dx, kName, name);
    // Besides checking on read, this limits typing in the field to 10 characters.
    DDV_MaxChars(dx, name, 10);
    DDX_Text(dx, kCount, count);
    DDV_MinMaxInt(dx, count, 1, 99);
    DDX_Text(dx, kRatio, ratio);
    DDV_MinMaxDouble(dx, ratio, 0.0, 1.0);
    DDX_Check(dx, kCheck, check);
    DDX_Check(dx, kTri, tri);
    // The index counts from kRadio0, so 1 starts on "Polylignes" and a click on 1022 reads back as
    // 2.
    DDX_Radio(dx, kRadio0, radio);
    DDX_CBIndex(dx, kDropList, dropIndex);
    DDX_CBString(dx, kDropDown, dropText);
  }

  void log(const std::string& e) { events.push_back(e); }
  void OnNameChange() { log("EN_CHANGE name " + GetWindowTextOf(kName)); }
  void OnCountKill() { log("EN_KILLFOCUS count"); }
  // The auto checkbox toggles before this runs, so a click on the box that started checked logs 0.
  void OnCheck() { log("BN_CLICKED check " + std::to_string(IsDlgButtonChecked(kCheck))); }
  void OnRadio(UINT id) { log("BN_CLICKED radio " + std::to_string(id)); }
  void OnDropList() {
    log("CBN_SELCHANGE " + std::to_string(static_cast<CComboBox*>(GetDlgItem(kDropList))->GetCurSel()));
  }
  void OnDropEdit() { log("CBN_EDITCHANGE " + GetWindowTextOf(kDropDown)); }
  void OnListSel() {
    auto* l = static_cast<CListBox*>(GetDlgItem(kList));
    log("LBN_SELCHANGE " + std::to_string(l->GetCurSel()) + " data " + std::to_string(l->GetItemData(l->GetCurSel())));
  }
  void OnListDbl() { log("LBN_DBLCLK"); }
  void OnViewClick(NMHDR* h, LRESULT*) {
    // A row picked by its text that matches nothing arrives with iItem -1.
    log("NM_CLICK " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(h)->iItem));
  }
  void OnViewDbl(NMHDR*, LRESULT*) { log("NM_DBLCLK"); }
  void OnViewRight(NMHDR*, LRESULT*) { log("NM_RCLICK"); }
  void OnViewChanged(NMHDR* h, LRESULT*) {
    auto* nm = reinterpret_cast<NMLISTVIEW*>(h);
    // Only a change in the state-image bits is logged. These bits hold the checkbox, so selection
    // changes on their own stay out of the log.
    if ((nm->uNewState ^ nm->uOldState) & LVIS_STATEIMAGEMASK) {
      log("LVN_ITEMCHANGED check " + std::to_string(nm->iItem) + " " + std::to_string(view.GetCheck(nm->iItem)));
    }
  }
  void OnColumn(NMHDR* h, LRESULT*) {
    int col = reinterpret_cast<NMLISTVIEW*>(h)->iSubItem;
    // A click on the same column again flips the direction, and a new column keeps the current
    // one. Starting from -1, the first click on column 1 sorts ascending and the second sorts
    // descending.
    descending_ = col == lastColumn_ ? !descending_ : descending_;
    lastColumn_ = col;
    view.SortItems(compareByData, descending_ ? 1 : 0);
    log("LVN_COLUMNCLICK " + std::to_string(col));
  }
  void OnBeginEdit(NMHDR* h, LRESULT* r) {
    // Only the first row's label may be edited.
    *r = reinterpret_cast<NMLVDISPINFO*>(h)->item.iItem == 0 ? FALSE : TRUE;
  }
  // TRUE accepts the new label, so an allowed edit of row 0 to "P9" stays.
  void OnEndEdit(NMHDR*, LRESULT* r) { *r = TRUE; }
  void OnTree(NMHDR* h, LRESULT*) {
    auto* nm = reinterpret_cast<NMTREEVIEW*>(h);
    // Logs the selected item's text, its data and its parent's text; selecting "Modèle A/Type 1"
    // gives "Type 1 data 71 parent Modèle A".
    log("TVN_SELCHANGED " + tree.GetItemText(nm->itemNew.hItem) + " data " +
        std::to_string(nm->itemNew.lParam) + " parent " + tree.GetItemText(tree.GetParentItem(nm->itemNew.hItem)));
  }
  void OnSpin(NMHDR* h, LRESULT* r) {
    auto* nm = reinterpret_cast<NMUPDOWN*>(h);
    // From 3, +2 reaches 5 and is allowed. Then from 5, +1 would reach 6 and is refused, so the
    // position stays at 5.
    log("UDN_DELTAPOS " + std::to_string(nm->iPos) + " " + std::to_string(nm->iDelta));
    *r = nm->iPos + nm->iDelta > 5 ? TRUE : FALSE;  // refuse going past 5
  }
  void OnPicture() { log("STN_CLICKED"); }
  void OnAction() {
    // Steps by 5 from 0, so the first click logs "progress 5".
    progress.StepIt();
    log("BN_CLICKED action progress " + std::to_string(progress.GetPos()));
  }
  void OnMenu() { log("menu"); }

 private:
  std::string GetWindowTextOf(int id) {
    std::string t;
    GetDlgItemText(id, t);
    return t;
  }
  // Starts at -1 so that the first column click never flips the direction.
  int lastColumn_ = -1;
  bool descending_ = false;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEveryDlg, CDialog)
  ON_EN_CHANGE(kName, OnNameChange)
  ON_EN_KILLFOCUS(kCount, OnCountKill)
  ON_BN_CLICKED(kCheck, OnCheck)
  ON_CONTROL_RANGE(BN_CLICKED, kRadio0, kRadio2, OnRadio)
  ON_CBN_SELCHANGE(kDropList, OnDropList)
  ON_CBN_EDITCHANGE(kDropDown, OnDropEdit)
  ON_LBN_SELCHANGE(kList, OnListSel)
  ON_LBN_DBLCLK(kList, OnListDbl)
  ON_NOTIFY(NM_CLICK, kView, OnViewClick)
  ON_NOTIFY(NM_DBLCLK, kView, OnViewDbl)
  ON_NOTIFY(NM_RCLICK, kView, OnViewRight)
  ON_NOTIFY(LVN_ITEMCHANGED, kView, OnViewChanged)
  ON_NOTIFY(LVN_COLUMNCLICK, kView, OnColumn)
  ON_NOTIFY(LVN_BEGINLABELEDIT, kView, OnBeginEdit)
  ON_NOTIFY(LVN_ENDLABELEDIT, kView, OnEndEdit)
  ON_NOTIFY(TVN_SELCHANGED, kTree, OnTree)
  ON_NOTIFY(UDN_DELTAPOS, kSpin, OnSpin)
  ON_STN_CLICKED(kPicture, OnPicture)
  ON_BN_CLICKED(kAction, OnAction)
  ON_COMMAND(kMenuCmd, OnMenu)
END_MESSAGE_MAP()

using DialogTest = UiTest;

TEST_F(DialogTest, EveryNotificationReachesItsHandlerAndOkReadsTheControlsBack) {
  script({"dlg set 1001 Zurich", "dlg set 1002 42", "dlg click 1010", "dlg click 1022",
          "dlg select 1030 Une seule", "dlg set 1031 Delta", "dlg select 1035 1",
          "dlg dblclick 1035 2", "dlg select 1036 0 3", "dlg click 1050 1", "dlg check 1050 2 1",
          "dlg rclick 1050 0", "dlg dblclick 1050 0", "dlg column 1050 0", "dlg column 1050 0",
          "dlg edit 1050 0 P9", "dlg edit 1050 1 refusé", "dlg select 1060 Modèle A/Type 1",
          "dlg spin 1070 2", "dlg spin 1070 1", "dlg click 1090", "dlg click 1040", "dlg menu 5001",
          "dlg ok"});
  CEveryDlg dlg;
  // The script's lines are consumed in order by the modal loop, and "dlg ok" runs the data
  // exchange that fills the members.
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(zr::ui::driverFailures().empty()) << zr::ui::driverFailures().front();
  std::vector<std::string> expected = {
      "EN_CHANGE name Zurich",
      "BN_CLICKED check 0",  // leaving the count field first: its kill-focus is below
      "BN_CLICKED radio 1022",
      "CBN_SELCHANGE 2",
      "CBN_EDITCHANGE Delta",
      "LBN_SELCHANGE 1 data 10",
      "LBN_SELCHANGE 2 data 10",
      "LBN_DBLCLK",
      "NM_CLICK 1",
      "LVN_ITEMCHANGED check 2 1",
      "NM_RCLICK",
      "NM_CLICK 0",
      "NM_DBLCLK",
      "LVN_COLUMNCLICK 0",
      "LVN_COLUMNCLICK 0",
      "TVN_SELCHANGED Type 1 data 71 parent Modèle A",
      "UDN_DELTAPOS 3 2",
      "UDN_DELTAPOS 5 1",
      "STN_CLICKED",
      "BN_CLICKED action progress 5",
      "menu",
  };
  // Setting 1002 moved the focus to the count field, and the click on the checkbox took it away.
  // The kill-focus therefore lands between the name change and the checkbox click.
  expected.insert(expected.begin() + 1, "EN_KILLFOCUS count");
  EXPECT_EQ(dlg.events, expected);
  EXPECT_TRUE(dlg.ownerDisabledDuringRun);
  EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());
  // Members read back on OK.
  EXPECT_EQ(dlg.name, "Zurich");
  EXPECT_EQ(dlg.count, 42);
  EXPECT_EQ(dlg.check, 0);
  // The third radio button, 1022, was clicked, so the group index is 2.
  EXPECT_EQ(dlg.radio, 2);
  // "Une seule" is the third item of the drop list, so index 2.
  EXPECT_EQ(dlg.dropIndex, 2);
  EXPECT_EQ(dlg.dropText, "Delta");
  // Wrappers are detached once the dialog is gone; using them fails safely.
  EXPECT_FALSE(dlg.view.IsWindow());
  // A detached wrapper reports no items instead of reaching a destroyed window.
  EXPECT_EQ(dlg.view.GetItemCount(), 0);
}

// A handler that looks at the controls while the dialog runs (its map is searched before
// the base class's).
class CProbeDlg : public CEveryDlg {
 public:
  // Runs instead of the base handler, since this class's map is searched first. Each entry records
  // one control's state at that moment.
  void OnMenu() {
    auto* free = static_cast<CComboBox*>(GetDlgItem(kDropDown));
    std::string first;
    free->GetLBText(0, first);
    seen.push_back(first);                                    // sorted combo
    seen.push_back(free->GetWindowText());                    // DDX_CBString shown
    seen.push_back(GetDlgItem(kRatio)->GetWindowText());      // DDX_Text of a double
    seen.push_back(std::to_string(IsDlgButtonChecked(kTri))); // three states kept
    seen.push_back(GetDlgItem(kSpinBuddy)->GetWindowText());  // spin writes its buddy
    // Collects the row data in display order; after two descending sorts on column 1 this is
    // 3,2,1.
    std::vector<int> order;
    for (int i = 0; i < view.GetItemCount(); ++i) order.push_back(static_cast<int>(view.GetItemData(i)));
    seen.push_back(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
    seen.push_back(view.GetItemText(0, 0));
    seen.push_back(std::to_string(view.GetColumnWidth(0)) + "/" + std::to_string(view.GetColumnWidth(1)));
    // Walks the selected rows. "dlg select 1050 0 2" selects rows 0 and 2, giving "02".
    POSITION pos = view.GetFirstSelectedItemPosition();
    std::string selected;
    while (pos != nullptr) selected += std::to_string(view.GetNextSelectedItem(pos));
    seen.push_back(selected);
  }
  std::vector<std::string> seen;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeDlg, CEveryDlg)
  ON_COMMAND(kMenuCmd, OnMenu)
END_MESSAGE_MAP()

TEST_F(DialogTest, ControlsShowTheMembersAndReactLikeTheirWindowsControls) {
  // Inspect the dialog from inside a handler, while it runs.
  script({"dlg column 1050 1", "dlg column 1050 1", "dlg edit 1050 0 P9", "dlg spin 1070 1",
          "dlg select 1050 0 2", "dlg menu 5001", "dlg cancel"});
  CProbeDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Sorted twice on the same column: descending; the first row is then renamed.
  std::vector<std::string> expected = {"Alpha", "Beta", "0.25", "2", "4", "321", "P9", "211/90", "02"};
  EXPECT_EQ(dlg.seen, expected);
  EXPECT_EQ(dlg.name, "abc");  // Cancel leaves the members alone
}

}  // namespace

namespace {

// Validation failures: the framework's message, the dialog stays open, the focus goes back.
TEST_F(DialogTest, ValidationFailureShowsTheMessageAndKeepsTheDialogOpen) {
  // 150 is past 1..99, so the first OK is refused and shows a box. The second "dlg ok" answers
  // that box, and the last OK after typing 12 closes the dialog.
  script({"dlg set 1002 150", "dlg ok", "dlg ok", "dlg set 1002 12", "dlg ok"});
  CEveryDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(messageBoxes().size(), 1u);
  EXPECT_EQ(messageBoxes()[0].text, "Entrez un nombre entier compris entre 1 et 99.");
  // Only the icon bits are compared; the button bits of the type are masked out.
  EXPECT_EQ(messageBoxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(dlg.count, 12);
  // The count field lost the focus twice: once for the refused OK, once after the focus came
  // back to it and OK was pressed again.
  EXPECT_EQ(dlg.events, (std::vector<std::string>{"EN_KILLFOCUS count", "EN_KILLFOCUS count"}));
  EXPECT_TRUE(driverFailures().empty());
}

TEST_F(DialogTest, EachConversionAndRangeFailureHasItsFrenchMessage) {
  struct Case {
    const char* command;
    const char* message;
  };
  // "4.5" is not an integer, and "1,5" is not read as a number. "1.5" is a number but lies outside
  // 0..1.
  const Case cases[] = {
      {"dlg set 1002 abc", "Entrez un nombre entier."},
      {"dlg set 1002 4.5", "Entrez un nombre entier."},
      {"dlg set 1003 1,5", "Entrez un nombre."},
      {"dlg set 1003 1.5", "Entrez un nombre compris entre 0 et 1."},
  };
  for (const Case& c : cases) {
    reset();
    // The first "dlg ok" is refused with a box, the second answers the box, and "dlg cancel" then
    // ends the dialog.
    script({c.command, "dlg ok", "dlg ok", "dlg cancel"});
    CEveryDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.command;
    ASSERT_EQ(messageBoxes().size(), 1u) << c.command;
    EXPECT_EQ(messageBoxes()[0].text, c.message) << c.command;
  }
}

// DDV_MaxChars limits what can be typed (in characters, not bytes); a longer text put there
// by code is refused on reading.
TEST_F(DialogTest, MaxCharsLimitsTypingAndRefusesLongerText) {
  // Twelve É are typed and only ten are kept. É takes two bytes in UTF-8, so the limit counts 10
  // characters and not 10 bytes.
  script({"dlg set 1001 ÉÉÉÉÉÉÉÉÉÉÉÉ", "dlg ok"});
  CEveryDlg typed;
  EXPECT_EQ(typed.DoModal(), IDOK);
  EXPECT_EQ(typed.name, "ÉÉÉÉÉÉÉÉÉÉ");
  EXPECT_TRUE(messageBoxes().empty());

  script({"dlg ok"});
  CEveryDlg byCode;
  // Created modeless so that code can set the field directly, bypassing the typing limit.
  ASSERT_TRUE(byCode.Create(everyControl()));
  byCode.SetDlgItemText(kName, "abcdefghijk");
  // The read pass returns FALSE when any check refuses a value.
  EXPECT_FALSE(byCode.UpdateData(TRUE));
  ASSERT_EQ(messageBoxes().size(), 1u);
  EXPECT_EQ(messageBoxes()[0].text, "Entrez au plus 10 caractères.");
  // The member was read before its check, as the framework does; the pass as a whole failed.
  EXPECT_EQ(byCode.name, "abcdefghijk");
}

TEST_F(DialogTest, ScriptThatDoesNotFitTheDialogIsReportedAndCancels) {
  // Each line is refused by the driver. The dialog then ends as cancelled, and the following "dlg
  // ok" is never read.
  const char* refused[] = {
      "dlg set 1005 x",        // read-only field
      "dlg set 1006 12a",      // digits only
      "dlg click 9999",        // no such control
      "dlg check 1010 2",      // two-state box
      "dlg select 1030 Zèbre", // not in the list
      "dlg column 1050 7",     // no such column
      "dlg select 1050 P7",    // no such row
      "dlg menu 4242",         // not in the menu
      "dlg frobnicate 1001",   // unknown command
  };
  for (const char* line : refused) {
    // Per-case reset, so each failure count and the single queued line belong to that line alone.
    reset();
    script({line, "dlg ok"});
    CEveryDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << line;
    EXPECT_EQ(driverFailures().size(), 1u) << line;
    EXPECT_EQ(zr::Console::instance().queued(), 1u) << line;  // the rest of the script stays
  }
}

TEST_F(DialogTest, ListViewRowsAreChosenByIndexOrByText) {
  // "p2" picks row 2, whose text is "P2", while "-" picks no row and reports -1.
  script({"dlg select 1050 p2", "dlg select 1050 -", "dlg ok"});
  CEveryDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.events, (std::vector<std::string>{"NM_CLICK 2", "NM_CLICK -1"}));
}

TEST_F(DialogTest, EndOfInputWhileWaitingCountsAsCancelAndIsReported) {
  CEveryDlg dlg;
  // With no script, the end of input during the wait cancels the dialog. The failure message names
  // the dialog's caption, and the main window is enabled again afterwards.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(driverFailures().size(), 1u);
  EXPECT_NE(driverFailures()[0].find("Tous les contrôles"), std::string::npos);
  EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());
}

TEST_F(DialogTest, MissingTemplateFailsWithoutRunning) {
  // No template is registered under 31999, so DoModal returns -1 and Create returns false without
  // running anything.
  CDialog dlg(31999);
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_FALSE(dlg.Create(31999));
}

TEST_F(DialogTest, TemplatesAreFoundThroughTheCurrentResourceModule) {
  int moduleA = 0, moduleB = 0;
  // Both modules register the same id 123 with different captions and controls. The current
  // resource handle decides which one Create finds.
  DialogTemplate a{123, "Progression A", {}, {{111, WndKind::Progress, "", 0, {}, false}}};
  DialogTemplate b{123, "Progression B", {}, {{112, WndKind::Progress, "", 0, {}, false}}};
  registerTemplate(&moduleA, a);
  registerTemplate(&moduleB, b);
  HINSTANCE saved = AfxGetResourceHandle();
  AfxSetResourceHandle(&moduleB);
  CDialog dlg;
  ASSERT_TRUE(dlg.Create(123));
  EXPECT_EQ(dlg.GetWindowText(), "Progression B");
  EXPECT_NE(dlg.GetDlgItem(112), nullptr);
  // The saved handle and the registrations are restored, so later tests do not resolve templates
  // through these two modules.
  AfxSetResourceHandle(saved);
  unregisterTemplates(&moduleA);
  unregisterTemplates(&moduleB);
}

// A modeless window: created visible, hidden and shown, destroyed; nothing reads the script.
TEST_F(DialogTest, ModelessWindowIsShownHiddenAndDestroyed) {
  DialogTemplate t{106, "Patientez", {}, {{103, WndKind::Progress, "", 0, {}, false},
                                          {104, WndKind::Static, " 0 %", 0, {}, false}}};
  // "reste" must still be queued at the end, showing that the modeless window never read the
  // script.
  script({"reste"});
  CDialog dlg;
  ASSERT_TRUE(dlg.Create(t, AfxGetMainWnd()));
  EXPECT_TRUE(dlg.IsWindowVisible());
  // A second Create on a live window is refused.
  EXPECT_FALSE(dlg.Create(t));  // already created
  EXPECT_FALSE(dlg.isModal());
  auto* bar = static_cast<CProgressCtrl*>(dlg.GetDlgItem(103));
  // The range is set through the raw message, 0..250. SetPos then reads back unchanged, at half of
  // it.
  bar->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 250));
  bar->SetPos(125);
  EXPECT_EQ(bar->GetPos(), 125);
  dlg.ShowWindow(SW_HIDE);
  EXPECT_FALSE(dlg.IsWindowVisible());
  dlg.ShowWindow(SW_SHOW);
  EXPECT_TRUE(dlg.IsWindowVisible());
  HWND w = dlg.m_hWnd;
  EXPECT_TRUE(dlg.DestroyWindow());
  EXPECT_FALSE(::IsWindow(w));
  // The window is already destroyed, so a second destroy reports failure.
  EXPECT_FALSE(dlg.DestroyWindow());
  EXPECT_EQ(zr::Console::instance().queued(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Property sheets.

std::vector<std::string> g_pageLog;

// Every page is given id 0, so a page is built from its own template rather than looked up.
DialogTemplate pageTemplate(int id, const char* caption, ControlTemplate control) {
  return DialogTemplate{id, caption, {}, {std::move(control)}};
}

class CPageOne : public CPropertyPage {
 public:
  CPageOne() : CPropertyPage(pageTemplate(0, "Général", {2001, WndKind::Edit, "", 0, {}, false})) {}
  int value = 3;
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, 2001, value);
    // Values outside 1..10 are refused when the page is left.
    DDV_MinMaxInt(dx, value, 1, 10);
  }
  BOOL OnSetActive() override {
    g_pageLog.push_back("set 0");
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    g_pageLog.push_back("kill 0");
    return CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override {
    g_pageLog.push_back("apply 0");
    return CPropertyPage::OnApply();
  }
};

class CPageTwo : public CPropertyPage {
 public:
  CPageTwo() : CPropertyPage(pageTemplate(0, "Options", {2101, WndKind::CheckBox, "Grouper", BS_AUTOCHECKBOX, {}, false})) {}
  int grouped = 0;
  void DoDataExchange(CDataExchange* dx) override { DDX_Check(dx, 2101, grouped); }
  BOOL OnSetActive() override {
    g_pageLog.push_back("set 1");
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    g_pageLog.push_back("kill 1");
    return CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override {
    g_pageLog.push_back("apply 1");
    return CPropertyPage::OnApply();
  }
  // Only this page overrides OnReset, so only its reset can show in the log.
  void OnReset() override { g_pageLog.push_back("reset 1"); }
};

TEST_F(DialogTest, PropertySheetWithTwoPagesValidatesOnLeavingAndAppliesOnOk) {
  g_pageLog.clear();
  // 50 is refused when leaving page 0 for page 1, and the first "dlg ok" answers that box. After 5
  // the move succeeds. The final OK leaves page 0 once more, then applies the pages in order.
  script({"dlg set 2001 50", "dlg page 1", "dlg ok", "dlg set 2001 5", "dlg page 1",
          "dlg check 2101 1", "dlg page 0", "dlg ok"});
  CPageOne one;
  CPageTwo two;
  CPropertySheet sheet("Paramètres");
  sheet.AddPage(&one);
  sheet.AddPage(&two);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(one.value, 5);
  EXPECT_EQ(two.grouped, 1);
  ASSERT_EQ(messageBoxes().size(), 1u);
  EXPECT_EQ(messageBoxes()[0].text, "Entrez un nombre entier compris entre 1 et 10.");
  // Each "kill 0" is a try at leaving page 0: the refused one, the successful one, and the one
  // made by OK. The log ends with each page's apply.
  EXPECT_EQ(g_pageLog, (std::vector<std::string>{"set 0", "kill 0", "kill 0", "set 1", "kill 1",
                                                 "set 0", "kill 0", "apply 0", "apply 1"}));
}

TEST_F(DialogTest, PropertySheetCancelResetsOnlyTheCreatedPages) {
  g_pageLog.clear();
  script({"dlg page 1", "dlg cancel"});
  CPageOne one;
  CPageTwo two;
  // No parent, and page 0 is the first shown.
  CPropertySheet sheet("Paramètres", nullptr, 0);
  sheet.AddPage(&one);
  sheet.AddPage(&two);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  // Cancel leaves page 1 without a "kill 1". one.value keeps 3 because nothing is read back on
  // cancel.
  EXPECT_EQ(g_pageLog, (std::vector<std::string>{"set 0", "kill 0", "set 1", "reset 1"}));
  EXPECT_EQ(one.value, 3);
}

}  // namespace

namespace {

// A handler may end the dialog with its own value, or open another modal dialog over it.
class COuterDlg : public CDialog {
 public:
  COuterDlg()
      : CDialog(DialogTemplate{901, "Externe", {}, {{10, WndKind::Button, "Choisir", 0, {}, false},
                                                      {11, WndKind::Button, "Fin 42", 0, {}, false},
                                                      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, {}, false}}}) {}
  bool outerDisabledDuringInner = false;
  bool outerEnabledAfterInner = false;
  INT_PTR innerResult = 0;
  // The outer window is passed in as watched, so the inner dialog can record from its OnInitDialog
  // whether that window is disabled.
  void OnChoose() {
    // Without a parent the inner dialog is owned by the active one, which it disables.
    CEveryDlg inner;
    inner.watched = m_hWnd;
    innerResult = inner.DoModal();
    outerDisabledDuringInner = inner.watchedDisabled;
    outerEnabledAfterInner = IsWindowEnabled() != FALSE;
  }
  // DoModal returns exactly this value.
  void OnEnd() { EndDialog(42); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COuterDlg, CDialog)
  ON_BN_CLICKED(10, OnChoose)
  ON_BN_CLICKED(11, OnEnd)
END_MESSAGE_MAP()

TEST_F(DialogTest, HandlersEndWithTheirOwnValueAndNestDialogs) {
  // After the click on 10, the next two lines go to the inner dialog, which is the one waiting.
  // The click on 11 comes after it has closed and goes to the outer dialog.
  script({"dlg click 10", "dlg set 1002 7", "dlg ok", "dlg click 11"});
  COuterDlg dlg;
  EXPECT_EQ(dlg.DoModal(), 42);
  EXPECT_EQ(dlg.innerResult, IDOK);
  EXPECT_TRUE(dlg.outerDisabledDuringInner);
  EXPECT_TRUE(dlg.outerEnabledAfterInner);
  EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());
  EXPECT_TRUE(driverFailures().empty());
}

// A handler's message, written as the host's messages are (its line end first), leaves its line
// open: the dialog's next line, echoed, starts a line of its own rather than running on after it.
class CMessageDlg : public CDialog {
 public:
  CMessageDlg()
      : CDialog(DialogTemplate{902, "Message", {}, {{12, WndKind::Button, "Lire", 0, {}, false},
                                                    {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, {}, false}}}) {}
  // Starts with its own line end, the way host messages are written.
  void OnLire() { zr::Console::instance().write("\npts.txt : 1 point lu, 0 ligne ignorée."); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMessageDlg, CDialog)
  ON_BN_CLICKED(12, OnLire)
END_MESSAGE_MAP()

TEST_F(DialogTest, TheLineAfterAHandlersMessageStartsALineOfItsOwn) {
  zr::Console& console = zr::Console::instance();
  // Echoing puts each script line in the output, which the expected text below relies on.
  console.setEchoAnswers(true);
  script({"dlg click 12", "dlg ok"});
  CMessageDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  console.setEchoAnswers(false);
  // After the message, the echoed "dlg ok" starts a new line instead of following the message text
  // on the same line.
  EXPECT_EQ(console.takeOutput(), "dlg click 12\n\npts.txt : 1 point lu, 0 ligne ignorée.\ndlg ok\n");
}

// What a dialog says in a message box while it runs: a handler's own error, a field its check
// refuses (a value out of its range, checked when a button reads the fields).
class CImportDlg : public CDialog {
 public:
  CImportDlg()
      : CDialog(DialogTemplate{903, "Import", {}, {{13, WndKind::Edit, "", 0, {}, false},
                                                   {14, WndKind::Button, "Lire", 0, {}, false},
                                                   {15, WndKind::Button, "Vérifier", 0, {}, false},
                                                   {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, {}, false}}}) {}
  int colonnes = 3;
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, 13, colonnes);
    // colonnes must lie in 3..6, so 9 is refused on reading while 4 is accepted.
    DDV_MinMaxInt(dx, colonnes, 3, 6);
  }
  void OnLire() {
    zr::Console::instance().write("\nLecture de pts.txt");
    // When the read is refused, the framework's box has already been shown, and the handler stops
    // before its own box and its second line.
    if (!UpdateData(TRUE)) return;
    MessageBox("Ligne 3 : coordonnée illisible", "Erreur", MB_OK | MB_ICONWARNING);
    zr::Console::instance().write("\n2 points lus.");
  }
  // A refusal said on the command line, then shown in a box.
  void OnVerifier() {
    // The text is printed first, so the box that opens right after is not printed again.
    zr::Console::instance().write("\nColonne Z vide.");
    MessageBox("Colonne Z vide.", "Erreur", MB_OK | MB_ICONWARNING);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CImportDlg, CDialog)
  ON_BN_CLICKED(14, OnLire)
  ON_BN_CLICKED(15, OnVerifier)
END_MESSAGE_MAP()

// A script (or a pipe) answers the box without seeing it: the box's text comes out as it opens,
// in order with what the handler prints before and after it, and once (not again when the
// handler has just said it; "dlg show" then gives the answers); at the terminal the driver draws
// it, once too. Before, a script's output showed it only at "dlg show".
TEST_F(DialogTest, AMessageBoxInADialogIsSaidWhenItOpens) {
  zr::Console& console = zr::Console::instance();
  console.setEchoAnswers(true);
  // The first click shows the handler's box, which "dlg show" redraws and "dlg ok" answers. After
  // 9 the click gets the framework's range box, also answered. The click on 15 prints its text
  // once, the next "dlg ok" answers its box, and the last one closes the dialog.
  script({"dlg click 14", "dlg show", "dlg ok", "dlg set 13 9", "dlg click 14", "dlg ok", "dlg set 13 4", "dlg click 15",
          "dlg ok", "dlg ok"});
  CImportDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  console.setEchoAnswers(false);
  EXPECT_EQ(console.takeOutput(),
            "dlg click 14\n\nLecture de pts.txt\n=== Erreur ===\nLigne 3 : coordonnée illisible\ndlg show\n\n[ok] OK  \n"
            "dlg ok\n\n2 points lus.\n"
            "dlg set 13 9\ndlg click 14\n\nLecture de pts.txt\n=== zurerev ===\nEntrez un nombre entier compris entre 3 et 6.\n"
            "dlg ok\ndlg set 13 4\ndlg click 15\n\nColonne Z vide.\ndlg ok\ndlg ok\n");
  // The final OK reads 4, which passes 3..6.
  EXPECT_EQ(dlg.colonnes, 4);
  EXPECT_TRUE(driverFailures().empty());
  // At the terminal: drawn by the driver before its answer is read, not printed again.
  reset();
  // In interactive mode the driver draws the box itself before reading the answer.
  zr::ui::setInteractive(true);
  script({"dlg click 14", "dlg ok", "dlg ok"});
  CImportDlg typed;
  EXPECT_EQ(typed.DoModal(), IDOK);
  const std::string shown = console.takeOutput();
  const size_t first = shown.find("Ligne 3 : coordonnée illisible");
  ASSERT_NE(first, std::string::npos) << shown;
  // The box's text appears only once in the terminal output.
  EXPECT_EQ(shown.find("Ligne 3 : coordonnée illisible", first + 1), std::string::npos) << shown;
  // The box is drawn after the handler's first line and before its second.
  EXPECT_LT(shown.find("Lecture de pts.txt"), first);
  EXPECT_GT(shown.find("2 points lus."), first);
}

}  // namespace
