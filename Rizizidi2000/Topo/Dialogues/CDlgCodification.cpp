// Dialogs 113 "Codification" and 115 "Table codification", their templates, and the two the
// library opens on itself.
#include "CDlgCodification.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "CUndoMark.h"
#include "dialoguesCodification.h"
#include "core/resbuf.h"
#include "ed/userio.h"
#include "modeleDialogue.h"
#include "Topo/Outils/outilsTopo.h"
#include "Topo/Codes/fichierBloc.h"
#include "Topo/Codes/tableCodification.h"
#include "ui/commdlg.h"

namespace {

// These ids name the controls in the templates below, in both message maps and in DoDataExchange,
// so one change here moves all of them.
enum : int {
  // 113
  kCode = 1041, kLibelle = 1043, kApercu = 1045, kChemin = 1047, kChampNumero = 1049, kChampBloc = 1051,
  kChampCode = 1053, kChampObservations = 1056, kChampAltitudes = 1058, kEchelle = 1103, kPrecision = 1223,
  kSpinPrecision = 1224,
  // 115
  kListe = 1035, kNouveau = 1037, kSupprimer = 1039,
};

// Shared by the spin range and the DDV check, so the arrows cannot reach a value that validation
// then refuses.
constexpr int kPrecisionMaximum = 8;

// A label lowered by 2 units to line up with the text of the field beside it.
zr::ui::ControlTemplate etiquette(const char* texte, int x, int y, int largeur = 60) {
  // Every label is 10 units high; only its width changes.
  return modeleDialogue::libelle(texte, x, y + 2, largeur, 10);
}

using modeleDialogue::champ;

zr::ui::ControlTemplate bouton(int id, const char* texte, int x, int y, DWORD style = 0) {
  // Every button is 50 units wide, so the x positions in the templates leave room for that width.
  return modeleDialogue::bouton(id, texte, x, y, 50, style);
}

// The record's fields shown in dialog 113, and the dialog's fields copied back into it; the code
// and the colours are not the dialog's to change.
void versDialogue(const definitionCode& d, CDlgCodification& dlg) {
  // The code goes to the dialog as text, so that "?" can be typed in its place.
  dlg.code.Format("%d", d.code);
  dlg.libelle = d.libelle;
  dlg.cheminBloc = d.cheminBloc;
  dlg.echelle = d.echelleBloc;
  dlg.precision = d.precisionAltitudes;
  dlg.calqueBloc = d.nomsCalques[kCalqueBloc];
  dlg.calqueAltitudes = d.nomsCalques[kCalqueAltitudes];
  dlg.calqueNumero = d.nomsCalques[kCalqueNumeros];
  dlg.calqueObservations = d.nomsCalques[kCalqueObservations];
  dlg.calqueCode = d.nomsCalques[kCalqueCodes];
}

void depuisDialogue(const CDlgCodification& dlg, definitionCode& d) {
  // The code is not copied back. A new record gets it from the caller, and an existing one keeps
  // its own because the field is read-only.
  d.libelle = dlg.libelle;
  d.cheminBloc = dlg.cheminBloc;
  d.echelleBloc = dlg.echelle;
  d.precisionAltitudes = dlg.precision;
  d.nomsCalques[kCalqueBloc] = dlg.calqueBloc;
  d.nomsCalques[kCalqueAltitudes] = dlg.calqueAltitudes;
  d.nomsCalques[kCalqueNumeros] = dlg.calqueNumero;
  d.nomsCalques[kCalqueObservations] = dlg.calqueObservations;
  d.nomsCalques[kCalqueCodes] = dlg.calqueCode;
}

// The library the rows being sorted refer to.
tableCodification* codesTries = nullptr;

int comparerLignes(LPARAM a, LPARAM b, LPARAM colonne) {
  // With no library every pair compares equal, and the rows keep their order.
  return codesTries != nullptr
             ? codesTries->comparerCodes(static_cast<int>(a), static_cast<int>(b), static_cast<int>(colonne))
             : 0;
}

}  // namespace

// Returns the smallest unused code from 1 to 9999, or 0 when all are taken: with codes {1, 2, 4}
// it returns 3. Code 0 is never given, because 0 is the "none" answer.
int codeLibre(const tableCodification& codes) {
  // Codes outside 0..9999 (from elsewhere than this dialog) take no flag: they cannot be chosen.
  std::vector<char> pris(10000, 0);
  for (const definitionCode& d : codes.codes) {
    if (d.code >= 0 && d.code < static_cast<int>(pris.size())) pris[d.code] = 1;
  }
  for (int c = 1; c < static_cast<int>(pris.size()); ++c) {
    if (!pris[c]) return c;
  }
  return 0;
}

zr::ui::DialogTemplate modeleCodification() {
  zr::ui::DialogTemplate t;
  t.id = CDlgCodification::IDD;
  t.caption = "Codification";
  t.rect = CRect(0, 0, 330, 200);
  t.controls = {
      etiquette("Code", 7, 7),
      champ(kCode, 70, 7, 60),
      etiquette("Libellé", 7, 23),
      champ(kLibelle, 70, 23, 150),
      {kChemin, WndKind::Static, "", 0, CRect(7, 40, 220, 52), false},
      {kApercu, WndKind::Picture, "", SS_NOTIFY | SS_SUNKEN, CRect(230, 7, 323, 100), false},
      etiquette("Calque bloc", 7, 58),
      champ(kChampBloc, 70, 58, 150),
      etiquette("Calque altitudes", 7, 74),
      champ(kChampAltitudes, 70, 74, 150),
      etiquette("Calque numéros", 7, 90),
      champ(kChampNumero, 70, 90, 150),
      etiquette("Calque obs", 7, 106),
      champ(kChampObservations, 70, 106, 150),
      etiquette("Calque code", 7, 122),
      champ(kChampCode, 70, 122, 150),
      etiquette("Taille", 7, 140),
      champ(kEchelle, 70, 140, 60),
      etiquette("Precision Altis", 140, 140),
      champ(kPrecision, 200, 140, 20, ES_NUMBER),
      {kSpinPrecision, WndKind::Spin, "", UDS_SETBUDDYINT | UDS_ALIGNRIGHT, CRect(220, 140, 230, 152), false},
      bouton(IDOK, "OK", 210, 178, BS_DEFPUSHBUTTON),
      bouton(IDCANCEL, "Annuler", 270, 178),
  };
  return t;
}

zr::ui::DialogTemplate modeleTableCodification() {
  zr::ui::DialogTemplate t;
  t.id = CDlgTableCodification::IDD;
  t.caption = "Table codification";
  t.rect = CRect(0, 0, 400, 220);
  t.controls = {
      {kListe, WndKind::ListView, "", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, CRect(7, 7, 393, 190), false},
      bouton(kNouveau, "Nouveau", 7, 198),
      bouton(kSupprimer, "Supprimer", 62, 198),
      bouton(IDOK, "Fermer", 343, 198, BS_DEFPUSHBUTTON),
  };
  return t;
}

// ---------------------------------------------------------------------------------------------
// 113: one code record.

BEGIN_MESSAGE_MAP(CDlgCodification, CAdUiBaseDialog)
  ON_EN_KILLFOCUS(kCode, OnKillFocusCode)
  ON_STN_CLICKED(kApercu, OnClickApercu)
  ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CDlgCodification::OnInitDialog() {
  // The base call runs DoDataExchange, so precisionSpin is attached before its range and buddy are
  // set.
  CAdUiBaseDialog::OnInitDialog();
  if (existant) {
    // An existing record's code cannot be changed here; verifierCode then also skips its duplicate
    // test.
    if (auto* champCode = static_cast<CEdit*>(GetDlgItem(kCode))) champCode->SetReadOnly(TRUE);
  }
  precisionSpin.SetRange(0, kPrecisionMaximum);
  precisionSpin.SetBuddy(GetDlgItem(kPrecision));
  Invalidate();  // the preview is drawn as the dialog first shows
  return TRUE;
}

void CDlgCodification::DoDataExchange(CDataExchange* dx) {
  CAdUiBaseDialog::DoDataExchange(dx);
  DDX_Control(dx, kSpinPrecision, precisionSpin);
  DDX_Text(dx, kCode, code);
  DDX_Text(dx, kLibelle, libelle);
  DDX_Text(dx, kChemin, cheminBloc);
  DDX_Text(dx, kChampAltitudes, calqueAltitudes);
  DDX_Text(dx, kChampBloc, calqueBloc);
  DDX_Text(dx, kChampCode, calqueCode);
  DDX_Text(dx, kChampNumero, calqueNumero);
  DDX_Text(dx, kChampObservations, calqueObservations);
  DDX_Text(dx, kEchelle, echelle);
  // A value out of range makes UpdateData(TRUE) fail, which keeps OK and the preview click from
  // going on.
  DDV_MinMaxDouble(dx, echelle, kEchelleBlocMin, kEchelleBlocMax);
  DDX_Text(dx, kPrecision, precision);
  // The altitude text takes at most as many decimals as a code file keeps.
  DDV_MinMaxInt(dx, precision, 0, kPrecisionMaximum);
}

bool CDlgCodification::verifierCode() {
  // Separators at either end are removed: " 12;" becomes "12".
  code.Trim(" \t,;.");
  if (code == "?") {
    // With no library to search, code 1 is proposed.
    const int libre = codes != nullptr ? codeLibre(*codes) : 1;
    if (libre == 0) {
      MessageBox("Pas de code à attribuer", "erreur", MB_ICONWARNING);
      return false;
    }
    code.Format("%d", libre);
    SetDlgItemText(kCode, code);
    return true;
  }
  const int valeur = entierDuTexte(code);
  if (valeur < 1 || valeur > 9999) {
    MessageBox("Code incorrect\nTapez un nombre compris entre 1 et 9999", "Erreur", MB_ICONWARNING);
    GotoDlgCtrl(GetDlgItem(kCode));
    code = '?';  // as a character: the one-letter text makes g++ 12 at -O3 warn of a false overlap
    // With '?' in the field, the next check (on leaving the field or on OK) picks a free code
    // unless something else is typed.
    SetDlgItemText(kCode, code);
    return false;
  }
  // Only a new record is checked for duplicates: an existing one would always find its own code.
  if (!existant && codes != nullptr && codes->indexDuCode(valeur) >= 0) {
    MessageBox("Code déjà existant\nTapez un '?' pour qu'un numéro soit attribué automatiquement", "Erreur",
               MB_ICONWARNING);
    GotoDlgCtrl(GetDlgItem(kCode));
    return false;
  }
  return true;
}

// Only the code field is read here: the other fields are checked when OK is pressed.
void CDlgCodification::OnKillFocusCode() {
  GetDlgItemText(kCode, code);
  // The result is ignored here, since leaving the field must not block the dialog; OnOK checks
  // again.
  verifierCode();
}

void CDlgCodification::OnOK() {
  // The check runs again because the field may still hold "?" or a rejected value; after it, the
  // field holds a number from 1 to 9999.
  if (!UpdateData(TRUE) || !verifierCode()) return;
  // A file given by its name alone is kept with the folder it was found in.
  cheminBloc = resoudreFichierBloc(cheminBloc, std::atoi(code.GetString()));
  // EndDialog is called directly because the fields were already read and checked above.
  EndDialog(IDOK);
}

void CDlgCodification::OnClickApercu() {
  // Reading the fields first keeps what was typed, because UpdateData(FALSE) at the end writes
  // every control back from the members.
  if (!UpdateData(TRUE)) return;
  resbuf fichier;
  fichier.restype = RTNONE;
  fichier.resval.rstring = nullptr;
  if (acedGetFileD("Fichier à utiliser", cheminBloc, "dwg", ZR_FILED_NOTYPEIT, &fichier) == RTNORM &&
      fichier.restype == RTSTR) {
    // The record takes the file with the other fields, on OK: Cancel leaves the library as it was.
    cheminBloc = fichier.resval.rstring;
    Invalidate();
  }
  // The string acedGetFileD returns belongs to the caller. Since restype started as RTNONE, it is
  // freed only when a string actually came back.
  if (fichier.restype == RTSTR) std::free(fichier.resval.rstring);
  UpdateData(FALSE);
}

void CDlgCodification::OnPaint() {
  CWnd* apercu = GetDlgItem(kApercu);
  if (apercu == nullptr || cheminBloc.IsEmpty()) return;
  CString fin = cheminBloc.Right(4);
  fin.MakeLower();
  // The extension is compared without regard to case: "arbre" becomes "arbre.dwg" and "X.DWG"
  // stays as it is. The extended path is then what OK stores.
  if (fin != ".dwg") {
    cheminBloc += ".dwg";
    SetDlgItemText(kChemin, cheminBloc);
  }
  acdbDisplayPreviewFromDwg(cheminBloc, apercu->GetSafeHwnd());
}

// ---------------------------------------------------------------------------------------------
// 115: the library's records.

BEGIN_MESSAGE_MAP(CDlgTableCodification, CDialog)
  ON_NOTIFY(LVN_COLUMNCLICK, kListe, OnColumnClick)
  ON_NOTIFY(NM_DBLCLK, kListe, OnDblClick)
  ON_BN_CLICKED(kNouveau, OnNouveau)
  ON_BN_CLICKED(kSupprimer, OnSupprimer)
END_MESSAGE_MAP()

BOOL CDlgTableCodification::OnInitDialog() {
  CDialog::OnInitDialog();
  CWnd* controle = GetDlgItem(kListe);
  if (controle == nullptr) return TRUE;
  // The list control is attached to the template's control rather than bound by DDX, so it exists
  // only after the base OnInitDialog.
  liste_.Attach(controle->GetSafeHwnd());
  liste_.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_TRACKSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT);
  CRect client;
  if (CHeaderCtrl* entete = liste_.GetHeaderCtrl()) entete->GetClientRect(&client);
  const int largeur = client.Width();
  // The widths are 20, 30, 15 and 35 percent of the header's width, which together fill the list.
  liste_.InsertColumn(0, "Code", LVCFMT_LEFT, largeur * 20 / 100);
  liste_.InsertColumn(1, "Libellé", LVCFMT_LEFT, largeur * 30 / 100);
  liste_.InsertColumn(2, "PreciZ", LVCFMT_RIGHT, largeur * 15 / 100);
  liste_.InsertColumn(3, "Chemin", LVCFMT_LEFT, largeur * 35 / 100);
  if (codes != nullptr) {
    for (int i = 0; i < codes->codes.GetSize(); ++i) afficherCode(i);
  }
  return TRUE;
}

void CDlgTableCodification::afficherCode(int i, int ligne) {
  const definitionCode& d = codes->codes[i];
  CString texte;
  texte.Format("%d", d.code);
  // A negative row appends a new row. The item data is the code rather than the index, so a row
  // still finds its record after sorting or after removals shift the indices.
  if (ligne < 0) ligne = liste_.InsertItem(LVIF_TEXT | LVIF_PARAM, liste_.GetItemCount(), texte, 0, 0, 0, d.code);
  liste_.SetItemText(ligne, 1, d.libelle);
  texte.Format("%d", d.precisionAltitudes);
  liste_.SetItemText(ligne, 2, texte);
  liste_.SetItemText(ligne, 3, d.cheminBloc);
}

void CDlgTableCodification::OnColumnClick(NMHDR* hdr, LRESULT* result) {
  codesTries = codes;
  // The clicked column becomes the sort parameter, which comparerLignes passes on to
  // comparerCodes.
  liste_.SortItems(comparerLignes, static_cast<DWORD_PTR>(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem));
  *result = 0;
}

void CDlgTableCodification::OnDblClick(NMHDR* hdr, LRESULT* result) {
  *result = 0;
  const int ligne = reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem;
  if (codes == nullptr || ligne < 0 || ligne >= liste_.GetItemCount()) return;
  // The record is found by the row's code, since row order and record order differ once the list
  // is sorted.
  const int i = codes->indexDuCode(static_cast<int>(liste_.GetItemData(ligne)));
  if (i < 0) return;
  // The row is rewritten only when modifierCode reports a change.
  if (codes->modifierCode(i)) afficherCode(i, ligne);
}

void CDlgTableCodification::OnNouveau() {
  if (codes == nullptr) return;
  definitionCode nouveau;
  auto dlg = std::make_unique<CDlgCodification>();
  // Layers, scale and precision start from a default record; the code, label and path fields are
  // then set to placeholders.
  versDialogue(nouveau, *dlg);
  dlg->existant = 0;
  dlg->code = "-1";
  dlg->libelle = " ???";
  dlg->cheminBloc.Empty();
  dlg->codes = codes;
  if (dlg->DoModal() != IDOK) return;
  // Every field the person saw and typed goes into the record.
  nouveau.code = entierDuTexte(dlg->code);
  depuisDialogue(*dlg, nouveau);
  // The new record goes at the end of the library, and its row is appended unsorted.
  const int i = codes->codes.Add(nouveau);
  afficherCode(i);
}

void CDlgTableCodification::OnSupprimer() {
  if (codes == nullptr || liste_.GetSelectedCount() == 0) return;
  if (MessageBox("Confirmez la suppression\ndes éléments sélectionnés", "Suppression", MB_YESNO | MB_ICONQUESTION) !=
      IDYES) {
    return;
  }
  // The search starts again from -1 each time because DeleteItem shifts the later rows; the loop
  // ends when no selected row is left.
  for (int ligne = liste_.GetNextItem(-1, LVNI_SELECTED); ligne >= 0; ligne = liste_.GetNextItem(-1, LVNI_SELECTED)) {
    const int code = static_cast<int>(liste_.GetItemData(ligne));
    liste_.DeleteItem(ligne);
    const int i = codes->indexDuCode(code);
    // The record is found by code, because row numbers and record indices do not match after a
    // sort.
    if (i >= 0) codes->codes.RemoveAt(i);
  }
}

// ---------------------------------------------------------------------------------------------
// The dialogs opened on a library.

bool dialogueModifierCode(tableCodification& codes, definitionCode& code) {
  // The guard makes the dialog's resources come from this module while the dialog is open.
  CModuleResourceGuard guard;
  CDlgCodification dlg;
  dlg.existant = 1;
  dlg.codes = &codes;
  versDialogue(code, dlg);
  if (dlg.DoModal() != IDOK) return false;
  // The record changes only on OK, and never in its code.
  depuisDialogue(dlg, code);
  return true;
}

void dialogueTableCodification(tableCodification& codes) {
  CModuleResourceGuard guard;
  CDlgTableCodification dlg;
  dlg.codes = &codes;
  // The result is not checked: edits have already gone into `codes` while the dialog was open.
  dlg.DoModal();
}
