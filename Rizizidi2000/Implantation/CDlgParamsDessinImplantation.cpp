// Dialog 130, the drawing settings of the stake-out schematic.
#include "CDlgParamsDessinImplantation.h"
#include "modeleDialogue.h"

namespace {

// The control IDs of dialog 130. The three radio buttons form one group because WS_GROUP is set on
// kSansGroupe and next on the "Dessin" group box, which closes it. DDX_Radio therefore reads
// modeGroupes as 0, 1 or 2 in the order they appear in the template.
enum : int {
  kSansGroupe = 1164, kGroupeParStation = 1165, kGroupeUnique = 1166, kLargeur = 1167, kLongueur = 1168,
  kNumeros = 1169, kImplantations = 1170, kMisesEnStation = 1171, kTaille = 1172, kTextes = 1173,
};

using modeleDialogue::libelle;

// Every number field of this dialog is 60 units wide.
zr::ui::ControlTemplate champ(int id, int x, int y) { return modeleDialogue::champ(id, x, y, 60); }

// Check boxes start at x 12 and are 188 wide, so they stay inside the "Dessin" box, which spans 7
// to 253.
zr::ui::ControlTemplate caseACocher(int id, const char* texte, int y) {
  return modeleDialogue::caseACocher(id, texte, 12, y, 188);
}

}  // namespace

zr::ui::DialogTemplate modeleParamsDessinImplantation() {
  zr::ui::DialogTemplate t;
  t.id = CDlgParamsDessinImplantation::IDD;
  t.caption = "Paramètres";
  t.rect = CRect(0, 0, 260, 220);
  t.controls = {
      libelle("Largeur &Fleche", 7, 9, 90), champ(kLargeur, 100, 7),
      libelle("Longueur de la f&leche", 7, 25, 90), champ(kLongueur, 100, 23),
      {IDC_STATIC, WndKind::GroupBox, "Groupes", WS_GROUP, CRect(7, 42, 253, 92), false},
      {kSansGroupe, WndKind::RadioButton, "&Ne pas créer de groupes", WS_GROUP, CRect(12, 54, 250, 66), false},
      {kGroupeParStation, WndKind::RadioButton, "Créer un &groupe par mise en station", 0, CRect(12, 66, 250, 78), false},
      {kGroupeUnique, WndKind::RadioButton, "Groupes &toutes les mises en station", 0, CRect(12, 78, 250, 90), false},
      {IDC_STATIC, WndKind::GroupBox, "Dessin", WS_GROUP, CRect(7, 96, 253, 170), false},
      caseACocher(kMisesEnStation, "Mises en station", 108),
      caseACocher(kImplantations, "Implantations des points", 122),
      caseACocher(kNumeros, "Placer Numéros points", 136),
      caseACocher(kTextes, "textes angles et distances", 150),
      libelle("Taille textes", 7, 178, 90), champ(kTaille, 100, 176),
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(130, 199, 188, 213), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(195, 199, 253, 213), false},
  };
  return t;
}

// The arrow width and length may be 0 but not negative. The text height must be at least 1e-6, so
// a height of 0 is refused and the dialog stays open.
void CDlgParamsDessinImplantation::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kLargeur, parametres.largeurFleche);
  DDV_MinMaxDouble(dx, parametres.largeurFleche, 0.0, 1e36);
  DDX_Text(dx, kLongueur, parametres.longueurFleche);
  DDV_MinMaxDouble(dx, parametres.longueurFleche, 0.0, 1e36);
  // modeGroupes is the index of the checked radio: 0 creates no groups, 1 creates one group per
  // station, 2 creates one group for all stations.
  DDX_Radio(dx, kSansGroupe, parametres.modeGroupes);
  DDX_Check(dx, kMisesEnStation, parametres.misesEnStation);
  DDX_Check(dx, kImplantations, parametres.implantations);
  DDX_Check(dx, kNumeros, parametres.numeros);
  DDX_Check(dx, kTextes, parametres.textes);
  DDX_Text(dx, kTaille, parametres.hauteurTextes);
  DDV_MinMaxDouble(dx, parametres.hauteurTextes, 1e-6, 1e36);
}

// The dialog works on a copy of the settings. The caller's settings are overwritten only on OK, so
// Cancel leaves them exactly as they were.
bool editerParamsDessin(parametresDessinImplantation& parametres, CWnd* parent) {
  CDlgParamsDessinImplantation dialogue(parent);
  dialogue.parametres = parametres;
  if (dialogue.DoModal() != IDOK) return false;
  parametres = dialogue.parametres;
  return true;
}
