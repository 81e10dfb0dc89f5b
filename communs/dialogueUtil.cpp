// The confirmation dialog, text styles in a combo box, texts on the clipboard, dialogs set aside.
#include "dialogueUtil.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "compat/paths.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "texteUtil.h"
#include "ui/commdlg.h"
#include "ui/dcl.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace {
// Callback of every tile of the dialog: the tile's "key" attribute decides, "oui" ending the
// dialog with status 1 and "non" with 0, while any other key or a key that cannot be read leaves
// it open.
void actionOuiNon(ads_callback_packet* packet) {
  char key[20] = {};
  if (ads_get_attr_string(packet->tile, "key", key, sizeof key) != RTNORM) return;
  if (std::strcmp(key, "oui") == 0) ads_done_dialog(packet->dialog, 1);
  if (std::strcmp(key, "non") == 0) ads_done_dialog(packet->dialog, 0);
}
}  // namespace

// Only status 1, set by the "oui" tile, gives true; any other way out of the dialog leaves
// `status` at 0 or whatever the host gives it, which reads as false.
bool confirmerOuiNon(const char* message) {
  int dclId = -1;
  if (ads_load_dialog(getSupportFilePath("ouinon.dcl"), &dclId) != RTNORM || dclId < 0) {
    acedAlert("\nEchec ouverture boite de dialogue \nde confirmation");
    return false;
  }
  ads_hdlg dialog = nullptr;
  // The DCL file is already loaded here, so it is unloaded before giving up.
  if (ads_new_dialog("confirmation", dclId, actionOuiNon, &dialog) != RTNORM || !dialog) {
    ads_unload_dialog(dclId);
    acedAlert("\nDefintion de la boite  de dialogue pour la confirmation introuvable");
    return false;
  }
  ads_set_tile(dialog, "txt", message ? message : "");
  int status = 0;
  ads_start_dialog(dialog, &status);
  // Unloaded whatever way the dialog ended.
  ads_unload_dialog(dclId);
  return status == 1;
}

// Returns 1 even when there is no working database or its text style table cannot be opened, the
// combo then left empty.
int fillTextStyleCombo(CComboBox* combo) {
  if (!combo) return 0;
  combo->ResetContent();
  combo->SetDroppedWidth(100);
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return 1;
  AcDbTextStyleTable* table = nullptr;
  if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return 1;
  AcDbObjectId current = db->textstyle();
  // A record that fails to open is skipped; when the current style is among those skipped, no
  // entry is selected.
  for (AcDbObjectId id : table->recordIds()) {
    AcDbSymbolTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
    int index = combo->AddString(rec->name());
    if (id == current) combo->SetCurSel(index);
    rec->close();
  }
  table->close();
  return 1;
}

void copyTextToClipboard(const CString& text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  // The length plus the terminating null: "abc" gives 4 bytes.
  size_t n = static_cast<size_t>(text.GetLength()) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, n);
  if (block) {
    if (void* p = GlobalLock(block)) {
      std::memcpy(p, text.GetString(), n);
      GlobalUnlock(block);
      // Once SetClipboardData succeeds the clipboard owns the block, so it is freed here only on
      // failure.
      if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
    } else {
      GlobalFree(block);
    }
  }
  CloseClipboard();
}

bool garderValeurImprobable(const std::string& avertissement) {
  if (avertissement.empty()) return true;
  // The box shows the warning (the host prints it in a script's output as it opens).
  const std::string question = avertissement + "\n\nGarder cette valeur quand même ?";
  // MB_DEFBUTTON2 makes the second button, "Non", the default, so pressing Enter asks for a
  // correction.
  if (MessageBox(nullptr, question.c_str(), "Valeur improbable", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
    return true;
  acutPrintf("\nValeur à corriger : le dialogue reste ouvert.");
  return false;
}

bool fichierExiste(const std::string& chemin) {
  std::error_code erreur;
  // `exists` follows links, so a dangling link counts as no file; a path whose status cannot be
  // read gives false too.
  const std::filesystem::path ecrit = zr::hostWritePath(chemin);
  // A folder is no file to replace, nor a link to nothing: the write says why it cannot be.
  return std::filesystem::exists(ecrit, erreur) && !std::filesystem::is_directory(ecrit, erreur);
}

bool fichierAbsent(const std::string& local) {
  std::error_code erreur;
  // `symlink_status` does not follow links, so a dangling link still counts as present.
  return !std::filesystem::exists(std::filesystem::symlink_status(local, erreur));
}

bool remplacementAccepte(const std::string& chemin, const char* titre) {
  if (!fichierExiste(chemin)) return true;
  const std::filesystem::path ecrit = zr::hostWritePath(chemin);
  // The box names only the file name, while the give-up message gives the whole path written.
  const std::string question = ecrit.filename().string() + " existe déjà.\nVoulez-vous le remplacer ?";
  if (MessageBox(nullptr, question.c_str(), titre != nullptr ? titre : "", MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
    return true;
  // Nothing written: the command gives up, and a script stops there.
  zrGiveUp("\n%s n'est pas remplacé : rien n'est écrit.", ecrit.string().c_str());
  return false;
}
