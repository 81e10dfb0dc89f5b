// The progress window of the data plug-in: a text (static 200) above a progress bar (201),
// dialog resource 200 of the plug-in.
#pragma once

#include "ui/dialog.h"

constexpr UINT IDD_AVANCEMENT = 200;
constexpr int IDC_AVANCEMENT_TEXTE = 200;
constexpr int IDC_AVANCEMENT_BARRE = 201;

class CDlgAvancement : public CDialog {
 public:
  explicit CDlgAvancement(CWnd* parent = nullptr) : CDialog(IDD_AVANCEMENT, parent) {}
};

// Registers resource 200 under the plug-in's resource handle.
void enregistrerModeleAvancement();
void oublierModeleAvancement();
