// Dialog 107 and its template.
#include "CDlgInfosClothoide.h"

#include "CUndoMark.h"
#include "ui/controls.h"

using zr::ui::DialogTemplate;

namespace {

// These ids have to match between the template's controls and those that DoDataExchange binds.
enum : int {
  kIddInfosClothoide = 107,
  kTangentes = 1305,
  kDebut = 1306,
  kFin = 1307,
  kTailleTexte = 1308,
  kErreurCorde = 1309,
};

// The template is built in code, in dialog units: a 200 by 130 box holding the three flags, the
// two edits and OK and Cancel.
DialogTemplate modele107() {
  DialogTemplate t;
  t.id = kIddInfosClothoide;
  t.caption = "Informations de la clothoide";
  t.rect = CRect(0, 0, 200, 130);
  t.controls = {
      {IDC_STATIC, WndKind::GroupBox, "Infos", 0, CRect(7, 7, 90, 75), false},
      {kDebut, WndKind::CheckBox, "&Début", BS_AUTOCHECKBOX, CRect(14, 20, 84, 32), false},
      {kFin, WndKind::CheckBox, "&Fin", BS_AUTOCHECKBOX, CRect(14, 36, 84, 48), false},
      {kTangentes, WndKind::CheckBox, "&Tangentes", BS_AUTOCHECKBOX, CRect(14, 52, 84, 64), false},
      {IDC_STATIC, WndKind::Static, "Erreur corde", 0, CRect(7, 84, 80, 96), false},
      {kErreurCorde, WndKind::Edit, "", 0, CRect(84, 82, 140, 96), false},
      {IDC_STATIC, WndKind::Static, "Taille des textes", 0, CRect(7, 104, 80, 116), false},
      {kTailleTexte, WndKind::Edit, "", 0, CRect(84, 102, 140, 116), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(146, 7, 193, 21), false},
      {IDCANCEL, WndKind::Button, "Cancel", 0, CRect(146, 27, 193, 41), false},
  };
  return t;
}

}  // namespace

// Registered under the module's resource handle, so that creating dialog 107 finds this template.
void enregistrerModeleInfosClothoide() { zr::ui::registerTemplate(getModuleResourceHandle(), modele107()); }

CDlgInfosClothoide::CDlgInfosClothoide(CWnd* parent) : CDialog(kIddInfosClothoide, parent) {
  // Registering when the dialog is built lets it open without the caller registering first.
  enregistrerModeleInfosClothoide();
}

void CDlgInfosClothoide::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // Each check box is read into, or written from, an int that is 0 or 1.
  DDX_Check(dx, kDebut, debut);
  DDX_Check(dx, kFin, fin);
  DDX_Check(dx, kTangentes, tangentes);
  DDX_Text(dx, kErreurCorde, erreurCorde);
  // DDV follows its DDX: when the dialog is saved, a chord error outside 1e-6 to 10 fails the
  // exchange; when values are loaded into the controls, nothing is checked.
  DDV_MinMaxDouble(dx, erreurCorde, 1e-6, 10.0);
  DDX_Text(dx, kTailleTexte, tailleTexte);
  DDV_MinMaxDouble(dx, tailleTexte, 1e-8, 1000000.0);
}
