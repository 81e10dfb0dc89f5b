// The modeless progress window: percentages, the cancel flag and its owner.
#include <string>

#include "CDlgProgression.h"
#include "dialog_fixture.h"

using Progression = DialogScript;

namespace {
std::string percentText(CDlgProgression& dlg) {
  return dlg.GetDlgItem(CDlgProgression::IDC_POURCENTAGE)->GetWindowText();
}
int barPos(CDlgProgression& dlg) {
  return static_cast<int>(SendMessage(GetDlgItem(dlg.m_hWnd, CDlgProgression::IDC_BARRE), PBM_GETPOS));
}
}  // namespace

TEST_F(Progression, Percentages) {
  const struct {
    int lower, upper, pos;
    const char* shown;
  } cases[] = {
      {0, 200, 100, "50%"},  {0, 200, 200, "100%"}, {10, 20, 10, "0%"}, {0, 3, 1, "33%"},
      // Outside the range the text stays within 0..100 (no wrap past 100, no negative value).
      {0, 200, 250, "100%"}, {0, 200, -10, "0%"},
      // Equal bounds are a finished range rather than a division by zero.
      {5, 5, 5, "100%"},
      // Large ranges: no overflow of the product.
      {0, 2000000000, 1000000000, "50%"},
  };
  CDlgProgression dlg;
  ASSERT_EQ(dlg.create(), 1);
  EXPECT_EQ(percentText(dlg), " 0 %");
  EXPECT_EQ(dlg.GetWindowText(), "");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lower) + ".." + std::to_string(c.upper) + " @" + std::to_string(c.pos));
    dlg.setRange(c.lower, c.upper);
    dlg.setPos(c.pos);
    EXPECT_EQ(percentText(dlg), c.shown);
  }
}

TEST_F(Progression, StepsAndOffsetsReturnThePreviousPosition) {
  CDlgProgression dlg;
  dlg.setRange(0, 50);
  dlg.setStep(5);
  ASSERT_EQ(dlg.create(), 1);
  EXPECT_EQ(barPos(dlg), 0);
  EXPECT_EQ(dlg.stepIt(), 0);
  EXPECT_EQ(percentText(dlg), "10%");
  EXPECT_EQ(dlg.offsetPos(20), 5);
  EXPECT_EQ(barPos(dlg), 25);
  EXPECT_EQ(percentText(dlg), "50%");
  EXPECT_EQ(dlg.setPos(40), 25);
  EXPECT_EQ(percentText(dlg), "80%");
}

TEST_F(Progression, CancelRaisesAFlagThatIsReadOnce) {
  CDlgProgression dlg;
  ASSERT_EQ(dlg.create(), 1);
  // Enter and Cancel arrive as messages, run by the next update.
  PostMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  PostMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  PostMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(dlg.checkCancel(), 1);
  EXPECT_EQ(dlg.checkCancel(), 0);
  EXPECT_TRUE(dlg.IsWindow());
  PostMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  dlg.setPos(3);
  EXPECT_EQ(dlg.checkCancel(), 1);
}

TEST_F(Progression, OwnerIsDisabledWhileTheWindowLives) {
  CWnd* owner = AfxGetMainWnd();
  ASSERT_NE(owner, nullptr);
  ASSERT_TRUE(owner->IsWindowEnabled());
  {
    CDlgProgression dlg;
    ASSERT_EQ(dlg.create(owner), 1);
    EXPECT_FALSE(owner->IsWindowEnabled());
  }
  EXPECT_TRUE(owner->IsWindowEnabled());
  {
    CDlgProgression dlg;
    ASSERT_EQ(dlg.create(owner), 1);
    dlg.DestroyWindow();
    EXPECT_TRUE(owner->IsWindowEnabled());
  }
  // An owner that was disabled already stays disabled.
  owner->EnableWindow(FALSE);
  {
    CDlgProgression dlg;
    ASSERT_EQ(dlg.create(owner), 1);
  }
  EXPECT_FALSE(owner->IsWindowEnabled());
  owner->EnableWindow(TRUE);
}

TEST_F(Progression, SecondCreationIsRefusedAndKeepsTheOwnerDisabled) {
  CWnd* owner = AfxGetMainWnd();
  CDlgProgression dlg;
  ASSERT_EQ(dlg.create(owner), 1);
  EXPECT_EQ(dlg.create(owner), 0);  // the window exists already
  EXPECT_FALSE(owner->IsWindowEnabled());
  dlg.DestroyWindow();
  EXPECT_TRUE(owner->IsWindowEnabled());
}

// The same window on a plug-in's own template, with a Cancel button of its own.
TEST_F(Progression, OwnTemplate) {
  zr::ui::DialogTemplate t;
  t.id = 123;
  t.controls = {{111, WndKind::Progress, "", 0, {}, false},
                {112, WndKind::Static, "", 0, {}, false},
                {IDCANCEL, WndKind::Button, "Annuler", 0, {}, false}};
  zr::ui::registerTemplate(nullptr, t);
  CDlgProgression dlg(123, 111, 112);
  dlg.setRange(0, 4);
  ASSERT_EQ(dlg.create(), 1);
  dlg.setPos(1);
  EXPECT_EQ(dlg.GetDlgItem(112)->GetWindowText(), "25%");
  EXPECT_EQ(static_cast<int>(SendMessage(GetDlgItem(dlg.m_hWnd, 111), PBM_GETPOS)), 1);
  PostMessage(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(dlg.checkCancel(), 1);
  zr::ui::unregisterTemplates(nullptr);
}
