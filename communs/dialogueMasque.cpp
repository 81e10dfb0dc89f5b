// A modal dialog set aside while the person works in the drawing.
#include "dialogueMasque.h"

#include "ui/dialog.h"
#include "ui/window.h"

dialogueMasque::dialogueMasque(CDialog& dialogue) : dialogue_(dialogue) {
  dialogue_.ShowWindow(SW_HIDE);
  principale_ = AfxGetMainWnd();
  if (principale_ == nullptr) return;
  principaleDesactivee_ = principale_->EnableWindow(TRUE) != FALSE;
  principale_->SetActiveWindow();
}

dialogueMasque::~dialogueMasque() {
  // The host's window goes back under the modal dialog.
  if (principale_ != nullptr && principaleDesactivee_) principale_->EnableWindow(FALSE);
  dialogue_.ShowWindow(SW_SHOW);
  dialogue_.SetActiveWindow();
}
