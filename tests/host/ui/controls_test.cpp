// Control behaviours the plug-ins rely on: progress messages, edit undo, rich edit streams and
// lines, list view selection loops and sorting, trees, combo and list boxes, drawing, messages.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "ui/acui.h"
#include "ui/commdlginternal.h"
#include "ui/dc.h"
#include "ui/dcinternal.h"
#include "ui/dialog.h"
#include "ui/windowinternal.h"

using namespace zr::ui;

namespace {

// Dialog 700 holds two plain edits (10, 11) and a progress bar (20). It also holds a multiline
// rich edit (30) and two report list views: 40 allows several selections and 41 only one. Then
// come a tree (50), a sorted drop-down combo (60), an extended-selection list box (70) and a
// black-frame static (1275) at 10,10,110,60, whose client area is therefore 100 by 50.
DialogTemplate controlsTemplate() {
  return DialogTemplate{
      700,
      "Contrôles",
      {},
      {
          {10, WndKind::Edit, "", 0, {}, false},
          {11, WndKind::Edit, "", 0, {}, false},
          {20, WndKind::Progress, "", 0, {}, false},
          {30, WndKind::RichEdit, "", ES_MULTILINE, {}, false},
          {40, WndKind::ListView, "", LVS_REPORT, {}, false},
          {41, WndKind::ListView, "", LVS_REPORT | LVS_SINGLESEL, {}, false},
          {50, WndKind::TreeView, "", 0, {}, false},
          {60, WndKind::ComboBox, "", CBS_DROPDOWNLIST | CBS_SORT, {}, false},
          {70, WndKind::ListBox, "", LBS_EXTENDEDSEL, {}, false},
          {1275, WndKind::Static, "", SS_BLACKFRAME, CRect(10, 10, 110, 60), false},
      }};
}

// A modeless host for the controls, with the handlers some tests need.
class CControlsDlg : public CDialog {
 public:
  CControlsDlg() : CDialog(controlsTemplate()) {}
  // Each handler appends here in call order, and the tests compare the whole sequence.
  std::vector<std::string> log;
  // Filled in OnCancel before the base closes the dialog, so the field's last text can be checked
  // after DoModal returns.
  std::string finalText;
  // Runs when edit 10 loses focus. find_first_not_of gives npos for an all-digit text and also for
  // an empty one, so both are accepted without a message.
  void OnCodeKillFocus() {
    std::string t;
    GetDlgItemText(10, t);
    if (t.find_first_not_of("0123456789") == std::string::npos) return;
    // Refuse the typed text as the plug-ins do: undo it, say why, come back to the field.
    GetDlgItem(10)->SendMessage(EM_UNDO);
    MessageBox("Tapez un nombre", "Erreur !", MB_ICONWARNING);
    GetDlgItem(10)->SetFocus();
  }
  // Logs the item data of the newly selected item, so tests can see which item each selection
  // change reached.
  void OnTreeSel(NMHDR* h, LRESULT*) {
    auto* nm = reinterpret_cast<NMTREEVIEW*>(h);
    log.push_back("sel " + std::to_string(nm->itemNew.lParam));
  }
  void OnPosted() { log.push_back("posted"); }
  // Draws exactly one rectangle, so after any paint the dialog's recording holds a single entry.
  void OnPaint() override {
    CPaintDC dc(this);
    dc.Rectangle(0, 0, 4, 4);
    log.push_back("paint");
  }
  void OnCancel() override {
    GetDlgItemText(10, finalText);
    CDialog::OnCancel();
  }
  DECLARE_MESSAGE_MAP()
};

// Routes edit 10's kill-focus, tree 50's selection change, command 99 and WM_PAINT to the handlers
// above.
BEGIN_MESSAGE_MAP(CControlsDlg, CDialog)
  ON_EN_KILLFOCUS(10, OnCodeKillFocus)
  ON_NOTIFY(TVN_SELCHANGED, 50, OnTreeSel)
  ON_COMMAND(99, OnPosted)
  ON_WM_PAINT()
END_MESSAGE_MAP()

using ControlsTest = UiTest;

TEST_F(ControlsTest, ProgressBarMessagesFollowTheControl) {
  CControlsDlg dlg;
  ASSERT_TRUE(dlg.Create(controlsTemplate()));
  auto* bar = static_cast<CProgressCtrl*>(dlg.GetDlgItem(20));
  // 40000 fits in an unsigned 16-bit high word, so GetRange gives it back unchanged.
  bar->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 40000));  // two unsigned 16-bit bounds
  int lo = -1, hi = -1;
  bar->GetRange(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 40000);
  struct Step {
    UINT message;
    WPARAM wp;
    int returned;  // the previous position
    int pos;
  };
  // The range is narrowed to 0..10 so the steps below reach both ends.
  bar->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 10));
  // The default step is 10. Position 8 plus step 4 is 12, past 10, and lands on 2. Then 2 plus 20
  // is 22 and is held at 10, and -5 is held at 0; each message returns the position it replaced.
  const Step steps[] = {
      {PBM_SETSTEP, 4, 10, 0},   // returns the previous step
      {PBM_SETPOS, 8, 0, 8},
      {PBM_STEPIT, 0, 8, 2},     // past the end: starts again from the beginning
      {PBM_DELTAPOS, 20, 2, 10}, // clamped
      {PBM_SETPOS, static_cast<WPARAM>(-5), 10, 0},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(bar->SendMessage(s.message, s.wp), s.returned) << s.message;
    EXPECT_EQ(bar->GetPos(), s.pos) << s.message;
  }
}

TEST_F(ControlsTest, EditUndoRestoresWhatWasTypedOver) {
  // "12" is typed into edit 10, then "x1" over it. Moving focus to 11 fires the kill-focus
  // handler, which undoes back to "12" and shows the warning box. "dlg ok" answers that box and
  // "dlg cancel" closes the dialog.
  script({"dlg set 10 12", "dlg set 10 x1", "dlg focus 11", "dlg ok", "dlg cancel"});
  CControlsDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.finalText, "12");
  ASSERT_EQ(messageBoxes().size(), 1u);
  EXPECT_EQ(messageBoxes()[0].caption, "Erreur !");
  EXPECT_TRUE(driverFailures().empty());

  CControlsDlg modeless;
  ASSERT_TRUE(modeless.Create(controlsTemplate()));
  auto* edit = static_cast<CEdit*>(modeless.GetDlgItem(11));
  edit->SetWindowText("abc");
  EXPECT_FALSE(edit->Undo());  // setting the text leaves nothing to undo
  edit->SetSel(1, 2);
  // With TRUE the replacement can be undone: "abc" with the selection 1..2 ("b") becomes "aZZc".
  edit->ReplaceSel("ZZ", TRUE);
  EXPECT_EQ(edit->GetWindowText(), "aZZc");
  EXPECT_TRUE(edit->Undo());
  EXPECT_EQ(edit->GetWindowText(), "abc");
}

// The source text and the offset of the next byte to hand out.
struct Chunks {
  std::string bytes;
  size_t at = 0;
};
// An EDITSTREAM read callback that gives at most three bytes per call, and never more than count.
// Once all bytes are given it reports 0 bytes read; it always returns 0.
DWORD readChunk(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
  auto* c = reinterpret_cast<Chunks*>(cookie);
  size_t n = std::min<size_t>(static_cast<size_t>(count), std::min<size_t>(3, c->bytes.size() - c->at));
  std::memcpy(buffer, c->bytes.data() + c->at, n);
  c->at += n;
  *done = static_cast<LONG>(n);
  return 0;
}

TEST_F(ControlsTest, RichEditStreamsTextAndGivesItsLines) {
  CControlsDlg dlg;
  ASSERT_TRUE(dlg.Create(controlsTemplate()));
  auto* rich = static_cast<CRichEditCtrl*>(dlg.GetDlgItem(30));
  Chunks in{"Caf\xE9 410001+00000012\r\nligne 2\r\n"};  // Windows-1252 bytes, read 3 at a time
  EDITSTREAM es;
  es.dwCookie = reinterpret_cast<DWORD_PTR>(&in);
  es.pfnCallback = readChunk;
  rich->StreamIn(SF_TEXT, es);
  // The single 0xE9 byte comes back as é.
  EXPECT_EQ(rich->GetWindowText(), "Café 410001+00000012\r\nligne 2\r\n");
  // The closing "\r\n" leaves an empty third line after "ligne 2".
  EXPECT_EQ(rich->GetLineCount(), 3);
  char line[1024];
  int n = rich->GetLine(0, line, sizeof line);
  // A returned line keeps its "\r" but not the "\n" that ends it.
  EXPECT_EQ(std::string(line, n), "Café 410001+00000012\r");
  n = rich->GetLine(1, line, 4);  // a line longer than the buffer fills it
  EXPECT_EQ(n, 4);
  // The empty last line and a line past the end both give 0 characters.
  EXPECT_EQ(rich->GetLine(2, line, sizeof line), 0);
  EXPECT_EQ(rich->GetLine(7, line, sizeof line), 0);
  rich->SetSel(0, -1);
  rich->ReplaceSel("Appuyer sur le bouton Analyser \npour démarrer l'analyse!");
  // A bare "\n" also breaks a line, so the replaced text counts two lines.
  EXPECT_EQ(rich->GetLineCount(), 2);
}

TEST_F(ControlsTest, DeletingSelectedRowsOneByOneLeavesTheOthers) {
  CControlsDlg dlg;
  ASSERT_TRUE(dlg.Create(controlsTemplate()));
  auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(40));
  list->InsertColumn(0, "Code");
  for (int i = 0; i < 5; ++i) list->SetItemData(list->InsertItem(i, std::to_string(i)), static_cast<DWORD_PTR>(i));
  for (int i : {0, 2, 3}) list->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(list->GetSelectedCount(), 3u);
  while (POSITION pos = list->GetFirstSelectedItemPosition()) list->DeleteItem(list->GetNextSelectedItem(pos));
  // The loop above fetches the first selected position again after each deletion, so the shifted
  // indices never skip a row. Deleting rows 0, 2 and 3 leaves the rows whose data is 1 and 4.
  ASSERT_EQ(list->GetItemCount(), 2);
  EXPECT_EQ(list->GetItemData(0), 1u);
  EXPECT_EQ(list->GetItemData(1), 4u);

  auto* single = static_cast<CListCtrl*>(dlg.GetDlgItem(41));
  for (int i = 0; i < 3; ++i) single->InsertItem(i, "x");
  single->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  // In a single-selection list, selecting row 2 takes the selection from row 0.
  single->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(single->GetSelectedCount(), 1u);
  EXPECT_EQ(single->GetNextItem(-1, LVNI_SELECTED), 2);
}

TEST_F(ControlsTest, SubItemTextsFollowColumnsInsertedAndDeleted) {
  CControlsDlg dlg;
  ASSERT_TRUE(dlg.Create(controlsTemplate()));
  auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(40));
  for (int c = 0; c < 4; ++c) list->InsertColumn(c, "C" + std::to_string(c));
  const int row = list->InsertItem(0, "P1");
  // A sub-item set past the others (the ones before stay empty), one emptied, one set again longer.
  EXPECT_TRUE(list->SetItemText(row, 3, "trois"));
  EXPECT_TRUE(list->SetItemText(row, 1, "un"));
  EXPECT_TRUE(list->SetItemText(row, 1, ""));
  EXPECT_TRUE(list->SetItemText(row, 2, "deux, plus long que seize octets"));
  // With four columns, indices 0 to 3, column 4 does not exist and is refused.
  EXPECT_FALSE(list->SetItemText(row, 4, "hors colonnes"));
  // Joins the text of every current column with "|" after each, so empty sub-items still show as
  // separators.
  const auto texts = [&] {
    std::string all;
    for (int c = 0; c < list->GetHeaderCtrl()->GetItemCount(); ++c) all += list->GetItemText(row, c) + "|";
    return all;
  };
  EXPECT_EQ(texts(), "P1||deux, plus long que seize octets|trois|");
  // A column inserted before the second gives each row an empty text there; deleting it and the
  // last takes theirs.
  list->InsertColumn(1, "N");
  EXPECT_EQ(texts(), "P1|||deux, plus long que seize octets|trois|");
  // After column 1 is removed, "trois" sits in column 3, so the second deletion takes it.
  EXPECT_TRUE(list->DeleteColumn(1));
  EXPECT_TRUE(list->DeleteColumn(3));
  EXPECT_EQ(texts(), "P1||deux, plus long que seize octets|");
  // A column past the last one gives an empty text.
  EXPECT_EQ(list->GetItemText(row, 3), "");
}

TEST_F(ControlsTest, SortItemsKeepsEqualRowsInOrderAndCheckBoxesAreStateImages) {
  CControlsDlg dlg;
  ASSERT_TRUE(dlg.Create(controlsTemplate()));
  auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(40));
  list->InsertColumn(0, "Code");
  const int codes[] = {20, 10, 20, 10};
  for (int i = 0; i < 4; ++i) {
    int row = list->InsertItem(i, std::to_string(i));
    // Item data is code times 10 plus the row, giving 200, 101, 202 and 103, so the comparator can
    // recover the code by dividing by 10.
    list->SetItemData(row, static_cast<DWORD_PTR>(codes[i] * 10 + i));
  }
  // The comparator receives item data, not row indices: it compares 20 against 10 and so on, and
  // equal codes return 0.
  auto byCode = [](LPARAM a, LPARAM b, LPARAM) -> int { return static_cast<int>(a / 10 - b / 10); };
  list->SortItems(byCode, 0);
  std::string order;
  for (int i = 0; i < 4; ++i) order += list->GetItemText(i, 0);
  // Rows 1 and 3 (code 10) come before rows 0 and 2 (code 20), each pair in its original order.
  EXPECT_EQ(order, "1302");

  list->SetExtendedStyle(LVS_EX_CHECKBOXES);
  // The state image index sits in the state bits from 12 up: index 1 is unchecked and 2 is
  // checked.
  EXPECT_EQ(list->GetItemState(0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
  list->SetItemState(1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
  EXPECT_TRUE(list->GetCheck(1));
  EXPECT_FALSE(list->GetCheck(0));
  list->SetCheck(0);
  // Shifting down 12 bits gives index 2, and minus 1 gives 1, checked.
  EXPECT_EQ((list->GetItemState(0, LVIS_STATEIMAGEMASK) >> 12) - 1, 1u);
}

TEST_F(ControlsTest, TreeDeletionMovesTheSelectionAndDropsTheSubtree) {
  CControlsDlg dlg;
  ASSERT_TRUE(dlg.Create(controlsTemplate()));
  auto* tree = static_cast<CTreeCtrl*>(dlg.GetDlgItem(50));
  HTREEITEM model = tree->InsertItem("Modèle");
  tree->SetItemData(model, 1);
  HTREEITEM typeA = tree->InsertItem("A", model);
  tree->SetItemData(typeA, 2);
  HTREEITEM typeB = tree->InsertItem("B", model);
  tree->SetItemData(typeB, 3);
  tree->InsertItem("couche", typeA);
  // The count covers every level: the root, A, B and A's child "couche".
  EXPECT_EQ(tree->GetCount(), 4u);
  EXPECT_EQ(tree->GetChildItem(model), typeA);
  EXPECT_EQ(tree->GetNextSiblingItem(typeA), typeB);
  EXPECT_EQ(tree->GetParentItem(typeB), model);
  EXPECT_TRUE(tree->ItemHasChildren(typeA));
  tree->SelectItem(typeA);
  tree->DeleteItem(typeA);  // the next sibling becomes selected
  EXPECT_EQ(tree->GetSelectedItem(), typeB);
  // Deleting A also removed its child "couche", leaving the root and B.
  EXPECT_EQ(tree->GetCount(), 2u);
  EXPECT_EQ(tree->GetItemText(typeA), "");  // a deleted item is no longer found
  tree->DeleteItem(typeB);  // no sibling left: the parent
  EXPECT_EQ(tree->GetSelectedItem(), model);
  // SelectItem(typeA) logs "sel 2", the move to B after deleting A logs "sel 3", and the move to
  // the parent logs "sel 1".
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"sel 2", "sel 3", "sel 1"}));
}

TEST_F(ControlsTest, SortedComboAndMultipleSelectionList) {
  CControlsDlg dlg;
  ASSERT_TRUE(dlg.Create(controlsTemplate()));
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(60));
  EXPECT_EQ(combo->AddString("talus"), 0);
  EXPECT_EQ(combo->AddString("Chaussée"), 0);  // sorted without regard to case
  // The sorted order is Chaussée, fossé, talus, so "fossé" lands between the two at index 1.
  EXPECT_EQ(combo->AddString("fossé"), 1);
  combo->SetCurSel(2);
  EXPECT_EQ(combo->GetWindowText(), "talus");
  combo->DeleteString(0);
  EXPECT_EQ(combo->GetCurSel(), 1);  // the selection follows its item
  // FindString matches a prefix without regard to case and, from -1, searches from the top.
  EXPECT_EQ(combo->FindString(-1, "TAL"), 1);
  // The search begins after index 1, finds nothing below, and wraps to "fossé" at 0.
  EXPECT_EQ(combo->FindString(1, "f"), 0);  // the search wraps around
  // "fos" is only a prefix, so the exact search finds nothing.
  EXPECT_EQ(combo->FindStringExact(-1, "fos"), CB_ERR);
  // -1 clears the selection and returns CB_ERR, leaving the combo's text empty.
  EXPECT_EQ(combo->SetCurSel(-1), CB_ERR);
  EXPECT_EQ(combo->GetWindowText(), "");

  auto* list = static_cast<CListBox*>(dlg.GetDlgItem(70));
  for (const char* s : {"a", "b", "c", "d"}) list->AddString(s);
  list->SetSel(1);
  list->SetSel(3);
  int picked[4] = {};
  // GetSelItems fills the array with the selected indices in ascending order and returns how many
  // there are.
  ASSERT_EQ(list->GetSelItems(4, picked), 2);
  EXPECT_EQ(picked[0], 1);
  EXPECT_EQ(picked[1], 3);
  EXPECT_EQ(list->SetCurSel(0), LB_ERR);  // not for a multiple-selection list
}

TEST_F(ControlsTest, DrawingIsRecordedWithPensBrushesAndRepaints) {
  CControlsDlg dlg;
  ASSERT_TRUE(dlg.Create(controlsTemplate()));
  CWnd* preview = dlg.GetDlgItem(1275);
  CRect r;
  preview->GetClientRect(&r);
  // The client rectangle is the template's 100 by 50 rectangle moved to the origin.
  EXPECT_EQ(r, CRect(0, 0, 100, 50));
  CDC* dc = preview->GetDC();
  dc->FillSolidRect(&r, RGB(0, 0, 0));
  CPen red(PS_SOLID, 2, RGB(255, 0, 0));
  CPen* old = dc->SelectObject(&red);
  dc->MoveTo(5, 40);
  dc->LineTo(95, 40);
  dc->SelectObject(old);
  dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(1, 1, 99, 49);
  dc->SetTextColor(RGB(0, 255, 0));
  dc->TextOut(3, 3, "TN");
  preview->ReleaseDC(dc);
  const auto& ops = drawingOf(preview->m_hWnd);
  ASSERT_EQ(ops.size(), 5u);
  EXPECT_EQ(ops[0].kind, DrawOp::FillRect);
  EXPECT_EQ(ops[0].brush, RGB(0, 0, 0));
  EXPECT_EQ(ops[2].kind, DrawOp::LineTo);
  EXPECT_EQ(ops[2].x1, 5);
  EXPECT_EQ(ops[2].x2, 95);
  EXPECT_EQ(ops[2].pen, RGB(255, 0, 0));
  EXPECT_EQ(ops[2].penWidth, 2);
  EXPECT_EQ(ops[3].kind, DrawOp::Rectangle);
  EXPECT_TRUE(ops[3].hollow);
  // After the old pen is selected back, the rectangle is drawn with the black pen the DC started
  // with.
  EXPECT_EQ(ops[3].pen, RGB(0, 0, 0));
  EXPECT_EQ(ops[4].text, "TN");
  // Text colour is recorded in the same pen field the lines use.
  EXPECT_EQ(ops[4].pen, RGB(0, 255, 0));
  EXPECT_EQ(ops[2].penStyle, PS_SOLID);

  // A dotted pen keeps its style; a fill of part of the window adds to the recording, a fill of
  // the whole window starts it afresh.
  dc = preview->GetDC();
  CPen dotted(PS_DOT, 1, RGB(255, 0, 0));
  dc->SelectObject(&dotted);
  dc->MoveTo(0, 25);
  dc->LineTo(100, 25);
  // ops refers to the window's live recording, so the second DC's line adds to the earlier five.
  ASSERT_EQ(ops.size(), 7u);
  EXPECT_EQ(ops[6].penStyle, PS_DOT);
  CRect moitie(0, 0, 50, 50);
  dc->FillSolidRect(&moitie, RGB(255, 255, 255));
  EXPECT_EQ(ops.size(), 8u);
  dc->FillSolidRect(&r, RGB(255, 255, 255));
  // A fill covering the whole client rectangle drops everything before it, leaving only that fill.
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].kind, DrawOp::FillRect);
  preview->ReleaseDC(dc);

  // Painting through the message map: each paint starts a fresh recording.
  dlg.Invalidate();
  dlg.UpdateWindow();
  dlg.RedrawWindow();
  dlg.SendMessage(WM_SETREDRAW, FALSE);
  dlg.Invalidate();
  dlg.UpdateWindow();  // no painting while redraw is off
  // Invalidate with UpdateWindow paints once and RedrawWindow paints a second time. After
  // WM_SETREDRAW FALSE the invalidation brings no paint.
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"paint", "paint"}));
  // Each paint starts a fresh recording, so only the last paint's single rectangle remains.
  EXPECT_EQ(drawingOf(dlg.m_hWnd).size(), 1u);
}

TEST_F(ControlsTest, PostedMessagesArePumpedAndDroppedWithTheirWindow) {
  CControlsDlg dlg;
  ASSERT_TRUE(dlg.Create(controlsTemplate()));
  dlg.PostMessage(WM_COMMAND, MAKEWPARAM(99, 0));
  dlg.PostMessage(WM_COMMAND, MAKEWPARAM(99, 0));
  MSG msg;
  // Both posted commands are taken from the queue here, and IsDialogMessage returning false hands
  // each to DispatchMessage, which runs OnPosted.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (!IsDialogMessage(dlg.m_hWnd, &msg)) DispatchMessage(&msg);
  }
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"posted", "posted"}));
  dlg.PostMessage(WM_COMMAND, MAKEWPARAM(99, 0));
  std::vector<HWND> before = topLevelWindows();
  EXPECT_NE(std::find(before.begin(), before.end(), dlg.m_hWnd), before.end());
  HWND w = dlg.m_hWnd;
  dlg.DestroyWindow();
  // The third command was still queued when the window was destroyed; it is dropped with the
  // window, so the queue is empty.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  std::vector<HWND> after = topLevelWindows();
  EXPECT_EQ(std::find(after.begin(), after.end(), w), after.end());
}

}  // namespace

namespace {

TEST_F(ControlsTest, ColourComboAndDrawingPreview) {
  CControlsDlg dlg;
  ASSERT_TRUE(dlg.Create(controlsTemplate()));
  CAcUiColorComboBox colours;
  ASSERT_TRUE(colours.Attach(dlg.GetDlgItem(60)->m_hWnd));
  // A freshly attached combo has no colour selected.
  EXPECT_EQ(colours.selectedColorIndex(), -1);
  EXPECT_TRUE(colours.selectColorIndex(5));
  EXPECT_EQ(colours.selectedColorIndex(), 5);
  EXPECT_EQ(colours.GetWindowText(), "bleu");
  EXPECT_TRUE(colours.selectColorIndex(143));  // not a standard entry: added
  EXPECT_EQ(colours.selectedColorIndex(), 143);
  // After 143 is added the combo holds ten entries.
  EXPECT_EQ(colours.GetCount(), 10);
  EXPECT_FALSE(colours.selectColorIndex(257));
  // 257 is refused and the earlier selection stays.
  EXPECT_EQ(colours.selectedColorIndex(), 143);

  std::string dir = ::testing::TempDir();
  // A minimal DXF placed beside the .dwg name that is asked for below.
  std::ofstream(dir + "/bloc_pt.dxf") << "0\nEOF\n";
  HWND preview = dlg.GetDlgItem(1275)->m_hWnd;
  // Neither the .dwg nor a .dxf beside it exists, so nothing is drawn.
  EXPECT_FALSE(acdbDisplayPreviewFromDwg((dir + "/absent.dwg").c_str(), preview));
  EXPECT_TRUE(drawingOf(preview).empty());
  ASSERT_TRUE(acdbDisplayPreviewFromDwg((dir + "/bloc_pt.dwg").c_str(), preview));  // the .dxf beside it
  ASSERT_EQ(drawingOf(preview).size(), 2u);
  // The second recorded entry is the requested file's name as text.
  EXPECT_EQ(drawingOf(preview)[1].text, "bloc_pt.dwg");
}

}  // namespace
