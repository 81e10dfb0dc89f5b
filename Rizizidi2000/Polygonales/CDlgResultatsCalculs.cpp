// The traverse report window.
#include "CDlgResultatsCalculs.h"

#include <cerrno>

#include "compat/paths.h"
#include "core/syserror.h"
#include "ed/output.h"
#include "ui/commdlg.h"

namespace {
// Control identifiers of the template below.
enum : int { kNavigateur = 1055, kSauvegarder = 1106 };
}  // namespace

// The browser takes almost the whole window, with "Sauvegarder" at the bottom left and "Fermer" at
// the bottom right.
zr::ui::DialogTemplate modeleResultatsCalculs() {
  zr::ui::DialogTemplate t;
  t.id = CDlgResultatsCalculs::IDD;
  t.caption = "Résultats des calculs";
  t.rect = CRect(0, 0, 500, 340);
  t.controls = {
      {kNavigateur, WndKind::WebBrowser, "", 0, CRect(7, 7, 493, 310), false},
      {kSauvegarder, WndKind::Button, "Sauvegarder", 0, CRect(7, 318, 80, 332), false},
      {IDOK, WndKind::Button, "Fermer", BS_DEFPUSHBUTTON, CRect(420, 318, 493, 332), false},
  };
  return t;
}

BEGIN_MESSAGE_MAP(CDlgResultatsCalculs, CDialog)
  ON_BN_CLICKED(kSauvegarder, OnSauvegarder)
END_MESSAGE_MAP()

CDlgResultatsCalculs::~CDlgResultatsCalculs() {
  // Only a report written for this window, and with a path, is removed; errno is cleared so that
  // any reason shown comes from this removal.
  if (!temporaire || fichier.IsEmpty()) return;
  errno = 0;
  if (DeleteFileA(fichier)) return;
  const int raison = errno;
  acutPrintf("\nRapport temporaire %s non supprimé%s.", fichier.GetString(),
             raison != 0 ? (" : " + zr::systemErrorText(raison)).c_str() : "");
}

BOOL CDlgResultatsCalculs::OnInitDialog() {
  CDialog::OnInitDialog();
  // The browser wrapper is attached only when the control exists. The report opened is `fichier`,
  // so it must be set before the window opens.
  if (CWnd* controle = GetDlgItem(kNavigateur)) navigateur_.Attach(controle->GetSafeHwnd());
  navigateur_.Navigate(fichier);
  return TRUE;
}

void CDlgResultatsCalculs::OnSauvegarder() {
  // The dialog is a save dialog with "html" as the default extension, and it asks before an
  // existing file is replaced.
  CFileDialog choix(FALSE, "html", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, this);
  if (choix.DoModal() != IDOK) return;
  errno = 0;
  // With FALSE as the last argument, an existing file at the destination may be replaced; a
  // successful copy ends silently.
  if (CopyFile(fichier, choix.GetPathName().c_str(), FALSE)) return;
  const int raison = errno;
  CString texte;
  texte.Format("Le rapport n'a pu être copié dans %s", choix.GetPathName().c_str());
  // The system's reason, when it gave one (the former file, if any, is left as it was).
  if (raison != 0) texte += (" : " + zr::systemErrorText(raison)).c_str();
  texte += ".";
  MessageBox(texte, "Erreur", MB_OK | MB_ICONWARNING);
}
