// A modal dialog set aside while the person works in the drawing.
#pragma once

class CDialog;
class CWnd;

// While it lives the dialog is hidden and the host's window is enabled and made active, so
// that the person can pick points or select entities; when it goes the dialog is shown again
// and made active, and the host's window is disabled again if it was disabled before (as it is
// under a modal dialog).
class dialogueMasque {
 public:
  explicit dialogueMasque(CDialog& dialogue);
  ~dialogueMasque();
  dialogueMasque(const dialogueMasque&) = delete;
  dialogueMasque& operator=(const dialogueMasque&) = delete;

 private:
  CDialog& dialogue_;
  CWnd* principale_ = nullptr;
  bool principaleDesactivee_ = false;
};
