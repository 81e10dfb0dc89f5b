// Dialog 132, the stake-out settings.
#include "CDlgParamsImplantation.h"

#include <map>

#include "CUndoMark.h"
#include "listePointsDuDessin.h"
#include "modeleDialogue.h"
#include "Topo/Points/stockageTopo.h"
#include "Topo/Codes/tableCodification.h"
#include "ui/commdlg.h"

namespace {

// The control IDs of dialog 132. Each radio pair (kClothoidesPas/kClothoidesErreur and
// kArcsPas/kArcsErreur) opens its own WS_GROUP. So modeClothoides and modeArcs read 0 for "by
// step" and 1 for "by chord error".
enum : int {
  kCode = 1189, kPrefixe = 1179, kNumero = 1176, kSuffixe = 1180, kClothoidesPas = 1181, kClothoidesErreur = 1182,
  kClothoidesValeur = 1183, kArcsPas = 1184, kArcsErreur = 1185, kArcsValeur = 1186, kDroitesValeur = 1187,
  kDroites = 1188,
};

// These labels default to 60 units wide, unlike the shared helper, whose width is given at each
// call here.
zr::ui::ControlTemplate libelle(const char* texte, int x, int y, int largeur = 60) {
  return modeleDialogue::libelle(texte, x, y, largeur);
}

zr::ui::ControlTemplate champ(int id, int x, int y, int largeur = 60) { return modeleDialogue::champ(id, x, y, largeur); }

// A step or chord error: a number above 0, or no point could ever follow the first.
void verifierPas(CDataExchange* dx, double valeur) {
  // This only checks when saving and only when no earlier field has failed. `valeur > 0.0` is
  // false for NaN as well, so a NaN is refused like 0 or a negative value.
  if (!dx->m_bSaveAndValidate || dx->failed() || valeur > 0.0) return;
  AfxMessageBox("Entrez un nombre strictement positif.", MB_ICONEXCLAMATION);
  dx->Fail();
}

}  // namespace

zr::ui::DialogTemplate modeleParamsImplantation() {
  zr::ui::DialogTemplate t;
  t.id = CDlgParamsImplantation::IDD;
  t.caption = "Paramètres d'implantation";
  t.rect = CRect(0, 0, 300, 215);
  // The combo's rectangle runs to y 100 so that its drop-down list has room to open below the
  // 12-unit field.
  t.controls = {
      libelle("Code des stations", 7, 9, 70),
      {kCode, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(80, 7, 293, 100), false},
      {IDC_STATIC, WndKind::GroupBox, "Numérotation", WS_GROUP, CRect(7, 26, 293, 62), false},
      libelle("Préfixe", 12, 38, 30), champ(kPrefixe, 12, 48, 80),
      libelle("Num départ", 105, 38), champ(kNumero, 105, 48, 80),
      libelle("Suffixe", 200, 38, 30), champ(kSuffixe, 200, 48, 80),
      {IDC_STATIC, WndKind::GroupBox, "Clothoïdes", WS_GROUP, CRect(7, 66, 148, 130), false},
      {kClothoidesPas, WndKind::RadioButton, "Interpolation par pas", WS_GROUP, CRect(12, 78, 145, 90), false},
      {kClothoidesErreur, WndKind::RadioButton, "Implantation suivant erreur max", 0, CRect(12, 92, 145, 104), false},
      libelle("Dist / Err max", 12, 112, 55), champ(kClothoidesValeur, 70, 110, 70),
      {IDC_STATIC, WndKind::GroupBox, "Arcs", WS_GROUP, CRect(152, 66, 293, 130), false},
      {kArcsPas, WndKind::RadioButton, "Interpolation par pas", WS_GROUP, CRect(157, 78, 290, 90), false},
      {kArcsErreur, WndKind::RadioButton, "Implantation suivant erreur max", 0, CRect(157, 92, 290, 104), false},
      libelle("Dist / Err max", 157, 112, 55), champ(kArcsValeur, 215, 110, 70),
      {kDroites, WndKind::CheckBox, "Interpoler sur alignements droits", WS_GROUP | BS_AUTOCHECKBOX,
       CRect(7, 138, 180, 150), false},
      libelle("Distance", 185, 138, 40), champ(kDroitesValeur, 228, 136, 65),
      {IDOK, WndKind::Button, "Continuer", BS_DEFPUSHBUTTON, CRect(160, 194, 222, 208), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(231, 194, 293, 208), false},
  };
  return t;
}

BOOL CDlgParamsImplantation::OnInitDialog() {
  CDialog::OnInitDialog();
  // combo_ is attached to the template-created control so remplirCodes can fill it through the
  // CComboBox interface.
  if (CWnd* c = GetDlgItem(kCode)) combo_.Attach(c->GetSafeHwnd());
  remplirCodes();
  return TRUE;
}

void CDlgParamsImplantation::remplirCodes() {
  // The combo is emptied first, so with no table or no library it is left with no entries.
  combo_.ResetContent();
  if (table == nullptr || codes == nullptr) return;
  // nombres counts the table's points for each code. `nombres[code]++ > 0` skips every point after
  // the first one with a given code. This way the library lookup, and the adding of a missing code
  // as "Code <n>", happen once per code. The caller's library is changed here even if the dialog
  // is then cancelled.
  std::map<int, int> nombres;
  for (int i = 0; i < table->nbPoint(); ++i) {
    const int code = table->points[i].getCode();
    if (nombres[code]++ > 0 || codes->indexDuCode(code) >= 0) continue;
    definitionCode definition;
    definition.code = code;
    definition.libelle.Format("Code %d", code);
    codes->codes.Add(definition);
  }
  // Entries follow library order, with added codes at the end. Example: points coded 5, 5, 7 and a
  // library holding only 7 give "   7 … (1 pts)" and then "   5 Code 5 (2 pts)".
  int choisie = 0;
  for (int k = 0; k < codes->codes.GetSize(); ++k) {
    const definitionCode& d = codes->codes[k];
    const auto n = nombres.find(d.code);
    // A code listed twice in the library is offered once.
    if (n == nombres.end() || n->second == 0) continue;
    CString texte;
    texte.Format("%4d %s (%d pts)", d.code, d.libelle.GetString(), n->second);
    const int entree = combo_.AddString(texte);
    // The code passes through uint32_t into the item data and is cast back the same way in OnOK,
    // so a negative code survives the round trip.
    combo_.SetItemData(entree, static_cast<DWORD_PTR>(static_cast<uint32_t>(d.code)));
    if (d.code == parametres.codeStation && choisie == 0) choisie = entree;
    n->second = 0;
  }
  // When the current station code is not offered, the first entry is selected. An empty combo gets
  // no selection (-1).
  combo_.SetCurSel(combo_.GetCount() > 0 ? choisie : -1);
}

void CDlgParamsImplantation::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kPrefixe, parametres.prefixe);
  // The first number must be between 1 and INT_MAX.
  DDX_Text(dx, kNumero, parametres.premierNumero);
  DDV_MinMaxInt(dx, parametres.premierNumero, 1, 2147483647);
  DDX_Text(dx, kSuffixe, parametres.suffixe);
  DDX_Radio(dx, kClothoidesPas, parametres.modeClothoides);
  DDX_Text(dx, kClothoidesValeur, parametres.pasClothoides);
  verifierPas(dx, parametres.pasClothoides);
  DDX_Radio(dx, kArcsPas, parametres.modeArcs);
  DDX_Text(dx, kArcsValeur, parametres.pasArcs);
  verifierPas(dx, parametres.pasArcs);
  DDX_Check(dx, kDroites, parametres.interpolerDroites);
  DDX_Text(dx, kDroitesValeur, parametres.pasDroites);
  verifierPas(dx, parametres.pasDroites);
}

void CDlgParamsImplantation::OnOK() {
  // The selected code is read before UpdateData. If validation fails, the dialog stays open and
  // codeStation is left unchanged. With no selection, -1 is stored.
  const int entree = combo_.GetCurSel();
  const int code = entree >= 0 ? static_cast<int>(static_cast<uint32_t>(combo_.GetItemData(entree))) : -1;
  if (!UpdateData(TRUE)) return;
  parametres.codeStation = code;
  EndDialog(IDOK);
}

bool editerParamsImplantation() {
  CModuleResourceGuard ressources;
  CDlgParamsImplantation dialogue;
  // The module's settings are copied in and replaced only on "Continuer".
  dialogue.parametres = parametresImplantationModule();
  dialogue.table = tableEnCours();
  dialogue.codes = bibliothequeCodes;
  if (dialogue.DoModal() != IDOK) return false;
  parametresImplantationModule() = dialogue.parametres;
  return true;
}
