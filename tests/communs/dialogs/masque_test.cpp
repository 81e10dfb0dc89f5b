// A dialog set aside while the person picks in the drawing: hidden with the host's window
// enabled, then shown again with the host's window as the guard found it.
#include "dialogueMasque.h"

#include "dialog_fixture.h"
#include "ui/dialog.h"

namespace {

using zr::ui::DialogTemplate;

class HiddenWhilePicking : public DialogScript {
 protected:
  void TearDown() override {
    if (dialogue.m_hWnd != nullptr) dialogue.DestroyWindow();
    AfxGetMainWnd()->EnableWindow(TRUE);
    DialogScript::TearDown();
  }
  void ouvrir() {
    const DialogTemplate t{106, "Plateforme", {}, {{103, WndKind::Static, "", 0, {}, false}}};
    ASSERT_TRUE(dialogue.Create(t, AfxGetMainWnd()));
    ASSERT_TRUE(dialogue.IsWindowVisible());
  }
  CDialog dialogue;
};

TEST_F(HiddenWhilePicking, HostWindowGoesBackAsItWas) {
  ouvrir();
  for (const bool desactivee : {true, false}) {
    // Under a modal dialog the host's window is disabled; under a modeless one it is not.
    AfxGetMainWnd()->EnableWindow(desactivee ? FALSE : TRUE);
    {
      const dialogueMasque masque(dialogue);
      EXPECT_FALSE(dialogue.IsWindowVisible()) << desactivee;
      EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled()) << desactivee;
    }
    EXPECT_TRUE(dialogue.IsWindowVisible()) << desactivee;
    EXPECT_EQ(AfxGetMainWnd()->IsWindowEnabled() == FALSE, desactivee);
  }
}

}  // namespace
