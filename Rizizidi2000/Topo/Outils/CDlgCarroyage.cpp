// Dialog 128 "Dessin de carroyage": the grid's settings and the choice of its regions.
#include "CDlgCarroyage.h"

#include "CUndoMark.h"
#include "Topo/Dialogues/dialoguesPoints.h"
#include "db/dbpl.h"
#include "dialogueMasque.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "modeleDialogue.h"
#include "selectionUtil.h"
#include "ui/controls.h"

namespace {

// kEcritures is a push-like check box whose caption tells the inner or outer placement of the
// labels.
enum : int {
  kEcritures = 1140, kPasY = 1142, kCroix = 1143, kTextes = 1144, kPasX = 1145, kSelectionner = 1146,
  kNombreRegions = 1147, kFormat = 1222,
};

// The index is the number of decimals of the labels, from 0 to 4. The default `format` 2 selects
// "0.00".
constexpr const char* kFormats[] = {"0", "0.0", "0.00", "0.000", "0.0000"};

// One row of the dialog: a label, lowered by 2 units to line up with its field's text, and the field.
zr::ui::ControlTemplate etiquette(const char* texte, int y) { return modeleDialogue::libelle(texte, 7, y + 2, 103, 10); }

// The field sits at x 115, beside a 103-wide label starting at x 7.
zr::ui::ControlTemplate champ(int id, int y) { return modeleDialogue::champ(id, 115, y, 75); }

}  // namespace

// Rows are 16 units apart from y 7. The combo's rectangle runs to y 140 because a drop-down list's
// height includes its open list.
zr::ui::DialogTemplate modeleCarroyage() {
  zr::ui::DialogTemplate t;
  t.id = CDlgCarroyage::IDD;
  t.caption = "Dessin de carroyage";
  t.rect = CRect(0, 0, 260, 160);
  t.controls = {
      etiquette("Pas sur X du carroyage", 7),
      champ(kPasX, 7),
      etiquette("Pas sur Y du carroyage", 23),
      champ(kPasY, 23),
      etiquette("Taille des croix", 39),
      champ(kCroix, 39),
      etiquette("Taille des textes", 55),
      champ(kTextes, 55),
      etiquette("Format", 71),
      {kFormat, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(115, 71, 190, 140), false},
      {kEcritures, WndKind::CheckBox, "Ecritures externes", BS_AUTOCHECKBOX | BS_PUSHLIKE, CRect(7, 90, 110, 104),
       false},
      {kSelectionner, WndKind::Button, "Sélectionner régions à carroyer", 0, CRect(7, 110, 140, 124), false},
      {kNombreRegions, WndKind::Static, "0 régions choisies", 0, CRect(145, 112, 253, 122), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(145, 140, 195, 154), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(203, 140, 253, 154), false},
  };
  return t;
}

BEGIN_MESSAGE_MAP(CDlgCarroyage, CDialog)
  ON_BN_CLICKED(kEcritures, OnEcritures)
  ON_BN_CLICKED(kSelectionner, OnSelectionner)
END_MESSAGE_MAP()

BOOL CDlgCarroyage::OnInitDialog() {
  // The entries come before the base class's first exchange, which selects `format` by index.
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kFormat))) {
    for (const char* entree : kFormats) combo->AddString(entree);
  }
  CDialog::OnInitDialog();
  // Set after the exchange, the caption follows `ecrituresInternes` rather than the template's
  // text.
  afficherEcritures();
  return TRUE;
}

void CDlgCarroyage::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kNombreRegions, texteRegions);
  DDX_Text(dx, kPasX, pasX);
  // Steps and sizes must lie in 1e-6 to 1e36; otherwise OK shows a message and the dialog stays.
  DDV_MinMaxDouble(dx, pasX, 1e-6, 1e36);
  DDX_Text(dx, kPasY, pasY);
  DDV_MinMaxDouble(dx, pasY, 1e-6, 1e36);
  DDX_Text(dx, kCroix, tailleCroix);
  DDV_MinMaxDouble(dx, tailleCroix, 1e-6, 1e36);
  DDX_Text(dx, kTextes, tailleTextes);
  DDV_MinMaxDouble(dx, tailleTextes, 1e-6, 1e36);
  DDX_CBIndex(dx, kFormat, format);
}

void CDlgCarroyage::afficherEcritures() {
  SetDlgItemText(kEcritures, ecrituresInternes ? "Ecritures internes" : "Ecritures externes");
}

void CDlgCarroyage::OnEcritures() {
  // The flag is not exchanged; this toggle is its only change while the dialog is open, and the
  // caption follows it.
  ecrituresInternes = ecrituresInternes ? 0 : 1;
  afficherEcritures();
}

void CDlgCarroyage::OnSelectionner() {
  {
    // The braces end the mask before the count is written, so the dialog is back on screen when
    // its text changes.
    dialogueMasque masque(*this);
    // A new pick replaces the previous one, even when the pick is cancelled, which leaves 0
    // regions.
    if (regions != nullptr) regions->removeAll();
    acutPrintf("\nSelectionnez les polylines à carroyer");
    ads_name selection;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, selection) == RTNORM) {
      AcDbObjectIdArray choisies;
      selSetToIds(selection, choisies);
      acedSSFree(selection);
      for (const AcDbObjectId& id : choisies) {
        AcDbEntity* entite = nullptr;
        // Only lightweight polylines are kept; other entities are opened for the test and closed.
        if (regions == nullptr || acdbOpenObject(entite, id, AcDb::kForRead) != Acad::eOk) continue;
        if (AcDbPolyline::cast(entite) != nullptr) regions->append(id);
        entite->close();
      }
    }
  }
  texteRegions.Format("%d régions", regions != nullptr ? regions->length() : 0);
  SetDlgItemText(kNombreRegions, texteRegions);
}

bool dialogueCarroyage(AcDbObjectIdArray* regions, double& pasX, double& pasY, double& tailleCroix,
                       double& tailleTextes, bool& ecrituresInternes, int& decimales) {
  CModuleResourceGuard guard;
  CDlgCarroyage dlg;
  // Picks go straight into the caller's array, so they remain there after Cancel as well as after
  // OK.
  dlg.regions = regions;
  if (dlg.DoModal() != IDOK) return false;
  pasX = dlg.pasX;
  pasY = dlg.pasY;
  tailleCroix = dlg.tailleCroix;
  tailleTextes = dlg.tailleTextes;
  ecrituresInternes = dlg.ecrituresInternes != 0;
  // The list index is the number of decimals.
  decimales = dlg.format;
  return true;
}
