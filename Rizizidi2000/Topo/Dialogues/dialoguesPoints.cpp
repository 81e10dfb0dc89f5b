// The small dialogs of the survey points and their templates.
#include "dialoguesPoints.h"

#include "CDlgCodification.h"
#include "CDlgCommentaireBlock.h"
#include "CDlgPointsDessin.h"
#include "CDlgPointXYZ.h"
#include "CDlgPointsXYZ.h"
#include "CTabListePoints.h"
#include "CTableLegendes.h"
#include "CUndoMark.h"
#include "modeleDialogue.h"
#include "Topo/Outils/CDlgCarroyage.h"
#include "ui/controls.h"

using zr::ui::ControlTemplate;
using zr::ui::DialogTemplate;

namespace {

// Control ids grouped by dialog number; each name is used by the template, the data exchange and
// the message map, so a change of id is made only here.
enum : int {
  // 126
  kPolylignes3d = 1115, kPolylignes2d = 1116, kPoints = 1117, kMaillages3d = 1118, kMaillagesFacettes = 1119,
  kFacettes3d = 1120, kLignes = 1121, kPolylignes = 1122, kBlocs = 1123, kTous = 1124, kAucun = 1125,
  // 127
  kNumeros = 1126, kColonneX = 1127, kColonneY = 1128, kColonneZ = 1129, kColonneCode = 1130, kLibelles = 1131,
  kTaille = 1132, kToutesInfos = 1133, kInfosStandard = 1134, kEncadrer = 1135, kSeparerEntete = 1136,
  kSeparerColonnes = 1137, kSeparerLignes = 1138, kToutEncadrement = 1139, kEncadrementStandard = 1141,
  kDecimalesXY = 1254, kDecimalesZ = 1255,
  // 131
  kPrefixe = 1175, kDepart = 1176, kSuffixe = 1177, kExemple = 1178,
};

// The entries of the two decimal combos of dialog 127: the index is the number of decimals.
const char* const kDecimales[] = {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000"};

// A 145-unit check box on a grid of rows 14 units apart and columns 150 apart, from (7, 7): row 3
// of column 1 lands at x 157, y 49. Dialogs 126 and 127 both lay out their boxes with it.
ControlTemplate caseImport(int id, const char* texte, int ligne, int colonne = 0) {
  const int x = 7 + 150 * colonne;
  const int y = 7 + 14 * ligne;
  return modeleDialogue::caseACocher(id, texte, x, y, 145);
}

// Every button of these templates is 50 units wide; `style` adds, for instance, BS_DEFPUSHBUTTON
// for the default button.
ControlTemplate bouton(int id, const char* texte, int x, int y, DWORD style = 0) {
  return modeleDialogue::bouton(id, texte, x, y, 50, style);
}

// Template 123 has no caption: a bar, a percentage that starts at " 0 %" and a default Cancel
// button centred under them.
DialogTemplate modeleProgression() {
  DialogTemplate t;
  t.id = kModeleProgressionTopo;
  t.rect = CRect(0, 0, 220, 50);
  t.controls = {
      {kBarreProgressionTopo, WndKind::Progress, "", 0, CRect(7, 7, 170, 19), false},
      {kPourcentageProgressionTopo, WndKind::Static, " 0 %", 0, CRect(175, 7, 213, 19), false},
      bouton(IDCANCEL, "Annuler", 85, 28, BS_DEFPUSHBUTTON),
  };
  return t;
}

// Rows 0 to 8 put the nine boxes from y 7 to y 119, clear of the buttons at y 140. The rows follow
// the captions, not the order of the ids.
DialogTemplate modeleImportation() {
  DialogTemplate t;
  t.id = CDlgImportation::IDD;
  t.caption = "Importation";
  t.rect = CRect(0, 0, 320, 175);
  t.controls = {
      caseImport(kPolylignes3d, "Importer Polylignes 3D", 0),
      caseImport(kPolylignes2d, "Importer polylines 2d (anciennes polylines)", 1),
      caseImport(kPolylignes, "Importer Polylines 2D", 2),
      caseImport(kMaillages3d, "Importer Maillages 3D", 3),
      caseImport(kMaillagesFacettes, "Importer Maillages de facettes (POLYFACEMESH)", 4),
      caseImport(kFacettes3d, "Importer facettes 3D", 5),
      caseImport(kLignes, "Importer extrémités des lignes", 6),
      caseImport(kPoints, "Importer Points", 7),
      caseImport(kBlocs, "Importer Blocs", 8),
      bouton(kTous, "&Tous", 7, 140),
      bouton(kAucun, "&Aucun", 62, 140),
      bouton(IDOK, "OK", 205, 140, BS_DEFPUSHBUTTON),
      bouton(IDCANCEL, "Annuler", 260, 140),
  };
  return t;
}

// Two group boxes side by side, column 0 for the columns of the table and column 1 (x 157) for the
// frame, each with its "&Tout" and "&Std" buttons at y 100 inside the box. The two drop-down lists
// are empty here and get their entries in OnInitDialog.
DialogTemplate modeleParamsTableXYZ() {
  DialogTemplate t;
  t.id = CDlgParamsTableXYZ::IDD;
  t.caption = "Paramètres de la table XYZ";
  t.rect = CRect(0, 0, 320, 200);
  t.controls = {
      {IDC_STATIC, WndKind::GroupBox, "Infos", 0, CRect(4, 0, 152, 125), false},
      caseImport(kNumeros, "Placer &numéros", 0),
      caseImport(kColonneX, "Placer coordonnée &X", 1),
      caseImport(kColonneY, "Placer coordonnée Y", 2),
      caseImport(kColonneZ, "Placer coordonnée Z", 3),
      caseImport(kColonneCode, "Placer code point", 4),
      caseImport(kLibelles, "Placer libellé du code", 5),
      bouton(kToutesInfos, "&Tout", 7, 100),
      bouton(kInfosStandard, "&Std", 62, 100),
      {IDC_STATIC, WndKind::GroupBox, "Encadrement", 0, CRect(154, 0, 316, 125), false},
      caseImport(kSeparerColonnes, "Séparer Colonnes", 0, 1),
      caseImport(kSeparerEntete, "Séparer entete", 1, 1),
      caseImport(kSeparerLignes, "Séparer Lignes", 2, 1),
      caseImport(kEncadrer, "Encadrer", 3, 1),
      bouton(kToutEncadrement, "&Tout", 157, 100),
      bouton(kEncadrementStandard, "&Std", 212, 100),
      {IDC_STATIC, WndKind::Static, "Taille des textes", 0, CRect(7, 132, 80, 144), false},
      {kTaille, WndKind::Edit, "", 0, CRect(82, 132, 150, 144), false},
      {IDC_STATIC, WndKind::Static, "Précision X,Y", 0, CRect(157, 132, 215, 144), false},
      {kDecimalesXY, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(217, 132, 313, 144), false},
      {IDC_STATIC, WndKind::Static, "Précision Z", 0, CRect(157, 150, 215, 162), false},
      {kDecimalesZ, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(217, 150, 313, 162), false},
      bouton(IDOK, "OK", 205, 178, BS_DEFPUSHBUTTON),
      bouton(IDCANCEL, "Annuler", 260, 178),
  };
  return t;
}

// The "Exemple:" static has its own id because its text is rewritten as the prefix or suffix
// changes.
DialogTemplate modeleNumerotation() {
  DialogTemplate t;
  t.id = CDlgNumerotation::IDD;
  t.caption = "Numérotation";
  t.rect = CRect(0, 0, 220, 110);
  t.controls = {
      {IDC_STATIC, WndKind::Static, "Préfixe", 0, CRect(7, 7, 90, 19), false},
      {kPrefixe, WndKind::Edit, "", 0, CRect(95, 7, 213, 19), false},
      {IDC_STATIC, WndKind::Static, "Numéro de départ", 0, CRect(7, 25, 90, 37), false},
      {kDepart, WndKind::Edit, "", 0, CRect(95, 25, 213, 37), false},
      {IDC_STATIC, WndKind::Static, "Suffixe", 0, CRect(7, 43, 90, 55), false},
      {kSuffixe, WndKind::Edit, "", 0, CRect(95, 43, 213, 55), false},
      {kExemple, WndKind::Static, "Exemple:", 0, CRect(7, 63, 213, 75), false},
      bouton(IDOK, "OK", 105, 88, BS_DEFPUSHBUTTON),
      bouton(IDCANCEL, "Annuler", 163, 88),
  };
  return t;
}

}  // namespace

// Thirteen templates: the four built in this file and the nine built beside the other dialog
// classes. Each dialog is opened by its IDD, which names one of these templates.
void enregistrerModelesTopo() {
  HINSTANCE module = getModuleResourceHandle();
  zr::ui::registerTemplate(module, modeleProgression());
  zr::ui::registerTemplate(module, modeleImportation());
  zr::ui::registerTemplate(module, modeleParamsTableXYZ());
  zr::ui::registerTemplate(module, modeleNumerotation());
  zr::ui::registerTemplate(module, modeleCodification());
  zr::ui::registerTemplate(module, modeleTableCodification());
  zr::ui::registerTemplate(module, modelePointXYZ());
  zr::ui::registerTemplate(module, modelePointsXYZ());
  zr::ui::registerTemplate(module, modelePointsDessin());
  zr::ui::registerTemplate(module, modeleCarroyage());
  zr::ui::registerTemplate(module, modeleTableLegendes());
  zr::ui::registerTemplate(module, modeleCommentaireBlock());
  zr::ui::registerTemplate(module, modeleTabListePoints());
}

// One call drops the templates of the module's handle at once, rather than each by its id.
void oublierModelesTopo() { zr::ui::unregisterTemplates(getModuleResourceHandle()); }

// ---------------------------------------------------------------------------------------------
// 126: the kinds of entities a point import reads.

BEGIN_MESSAGE_MAP(CDlgImportation, CDialog)
  ON_BN_CLICKED(kTous, OnTous)
  ON_BN_CLICKED(kAucun, OnAucun)
END_MESSAGE_MAP()

void CDlgImportation::DoDataExchange(CDataExchange* dx) {
  // Each int member is bound to its box, 1 ticked and 0 not; the callers test against 1.
  CDialog::DoDataExchange(dx);
  DDX_Check(dx, kPolylignes2d, polylignes2d);
  DDX_Check(dx, kMaillages3d, maillages3d);
  DDX_Check(dx, kPolylignes3d, polylignes3d);
  DDX_Check(dx, kBlocs, blocs);
  DDX_Check(dx, kFacettes3d, facettes3d);
  DDX_Check(dx, kLignes, lignes);
  DDX_Check(dx, kPolylignes, polylignes);
  DDX_Check(dx, kPoints, points);
  DDX_Check(dx, kMaillagesFacettes, maillagesFacettes);
}

// Every member is overwritten, so no UpdateData(TRUE) is needed first. UpdateData(FALSE) then
// pushes the nine values to the boxes.
void CDlgImportation::toutes(int valeur) {
  for (int* membre : {&polylignes2d, &maillages3d, &polylignes3d, &blocs, &facettes3d, &lignes, &polylignes, &points,
                      &maillagesFacettes}) {
    *membre = valeur;
  }
  UpdateData(FALSE);
}

void CDlgImportation::OnTous() { toutes(1); }
void CDlgImportation::OnAucun() { toutes(0); }

// The guard lives for the whole call, so it covers DoModal. The outputs are written only on OK.
// `maillages` takes the 3D meshes box and `facettes` the 3D faces box.
bool dialogueImportation(bool& polylignes3d, bool& polylignes2d, bool& points, bool& maillages,
                         bool& maillagesFacettes, bool& facettes, bool& lignes, bool& polylignes, bool& blocs) {
  CModuleResourceGuard guard;
  CDlgImportation dlg;
  if (dlg.DoModal() != IDOK) return false;
  polylignes3d = dlg.polylignes3d == 1;
  polylignes2d = dlg.polylignes2d == 1;
  points = dlg.points == 1;
  maillages = dlg.maillages3d == 1;
  maillagesFacettes = dlg.maillagesFacettes == 1;
  facettes = dlg.facettes3d == 1;
  lignes = dlg.lignes == 1;
  polylignes = dlg.polylignes == 1;
  blocs = dlg.blocs == 1;
  return true;
}

// ---------------------------------------------------------------------------------------------
// 127: the coordinate table's columns and frame.

BEGIN_MESSAGE_MAP(CDlgParamsTableXYZ, CDialog)
  ON_BN_CLICKED(kToutesInfos, OnToutesInfos)
  ON_BN_CLICKED(kInfosStandard, OnInfosStandard)
  ON_BN_CLICKED(kToutEncadrement, OnToutEncadrement)
  ON_BN_CLICKED(kEncadrementStandard, OnEncadrementStandard)
END_MESSAGE_MAP()

BOOL CDlgParamsTableXYZ::OnInitDialog() {
  // The combos hold their entries before the first exchange selects one.
  for (int id : {kDecimalesXY, kDecimalesZ}) {
    // A missing control is skipped rather than dereferenced.
    auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
    if (combo == nullptr) continue;
    for (const char* entree : kDecimales) combo->AddString(entree);
  }
  // The base class runs the first exchange, which selects by index: decimalesXY 4 shows "0.0000"
  // and decimalesZ 2 shows "0.00". In a list still empty, that selection would find nothing.
  return CDialog::OnInitDialog();
}

void CDlgParamsTableXYZ::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Check(dx, kColonneCode, colonneCode);
  DDX_Check(dx, kColonneY, colonneY);
  DDX_Check(dx, kColonneX, colonneX);
  DDX_Check(dx, kColonneZ, colonneZ);
  DDX_Check(dx, kLibelles, colonneLibelle);
  DDX_Check(dx, kNumeros, colonneNumero);
  DDX_Text(dx, kTaille, tailleTextes);
  // A size outside 0.001 to 1000000 on OK shows a message and keeps the dialog open.
  DDV_MinMaxDouble(dx, tailleTextes, 0.001, 1000000.0);
  DDX_Check(dx, kSeparerColonnes, separerColonnes);
  DDX_Check(dx, kSeparerEntete, separerEntete);
  DDX_Check(dx, kSeparerLignes, separerLignes);
  DDX_Check(dx, kEncadrer, encadrer);
  // The selected index is the number of decimals, from 0 to 5, as kDecimales lists them.
  DDX_CBIndex(dx, kDecimalesXY, decimalesXY);
  DDX_CBIndex(dx, kDecimalesZ, decimalesZ);
}

// The read comes first so that the text size, frame boxes and decimals typed so far survive the
// UpdateData(FALSE) that rewrites every control.
void CDlgParamsTableXYZ::OnToutesInfos() {
  UpdateData(TRUE);
  colonneCode = colonneY = colonneX = colonneZ = colonneLibelle = colonneNumero = 1;
  UpdateData(FALSE);
}

// The standard is numbers with X, Y and Z, without code or label: the same as the member defaults.
void CDlgParamsTableXYZ::OnInfosStandard() {
  UpdateData(TRUE);
  colonneCode = 0;
  colonneY = 1;
  colonneX = 1;
  colonneZ = 1;
  colonneLibelle = 0;
  colonneNumero = 1;
  UpdateData(FALSE);
}

// Reads first for the same reason as the column buttons: the other controls keep their current
// values.
void CDlgParamsTableXYZ::OnToutEncadrement() {
  UpdateData(TRUE);
  separerColonnes = separerEntete = separerLignes = encadrer = 1;
  UpdateData(FALSE);
}

// The standard frame is column and header separators plus the outer frame, without row lines: the
// member defaults.
void CDlgParamsTableXYZ::OnEncadrementStandard() {
  UpdateData(TRUE);
  separerColonnes = 1;
  separerEntete = 1;
  separerLignes = 0;
  encadrer = 1;
  UpdateData(FALSE);
}

// The dialog is built fresh, so it always opens on the member defaults. The references are outputs
// only.
bool dialogueParamsTableXYZ(double& tailleTextes, int& cadre, bool& numero, bool& x, bool& y, bool& z, bool& code,
                            bool& libelle, int& decimalesXY, int& decimalesZ) {
  CModuleResourceGuard guard;
  CDlgParamsTableXYZ dlg;
  if (dlg.DoModal() != IDOK) return false;
  tailleTextes = dlg.tailleTextes;
  // Each ticked box adds its bit: the defaults give 1 | 2 | 0 | 8 = 11.
  cadre = (dlg.separerColonnes == 1 ? 1 : 0) | (dlg.separerEntete == 1 ? 2 : 0) | (dlg.separerLignes == 1 ? 4 : 0) |
          (dlg.encadrer == 1 ? 8 : 0);
  numero = dlg.colonneNumero == 1;
  x = dlg.colonneX == 1;
  y = dlg.colonneY == 1;
  z = dlg.colonneZ == 1;
  code = dlg.colonneCode == 1;
  libelle = dlg.colonneLibelle == 1;
  decimalesXY = dlg.decimalesXY;
  decimalesZ = dlg.decimalesZ;
  return true;
}

// ---------------------------------------------------------------------------------------------
// 131: prefix, start number and suffix of a renumbering.

BEGIN_MESSAGE_MAP(CDlgNumerotation, CDialog)
  ON_EN_CHANGE(kPrefixe, OnChangeTexte)
  ON_EN_CHANGE(kSuffixe, OnChangeTexte)
END_MESSAGE_MAP()

void CDlgNumerotation::DoDataExchange(CDataExchange* dx) {
  // A start number that is not an integer makes the exchange fail on OK, so the dialog stays open.
  // On OK the example is read back from its static.
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kDepart, numeroDepart);
  DDX_Text(dx, kPrefixe, prefixe);
  DDX_Text(dx, kSuffixe, suffixe);
  DDX_Text(dx, kExemple, exemple);
}

// Only the texts are read here: a start number being typed is no reason for a message; it is
// checked when OK is pressed.
void CDlgNumerotation::OnChangeTexte() {
  GetDlgItemText(kPrefixe, prefixe);
  GetDlgItemText(kSuffixe, suffixe);
  BOOL lu = FALSE;
  // Signed read: "-5" gives -5. While the field does not parse, `lu` stays FALSE and the example
  // keeps the last number read. This handler fires only on prefix and suffix changes, so a new
  // start number shows once one of them changes.
  const int numero = static_cast<int>(GetDlgItemInt(kDepart, &lu, TRUE));
  if (lu) numeroDepart = numero;
  // Prefix "P", start 10 and suffix "b" give "P10b".
  exemple.Format("%s%d%s", prefixe.GetString(), numeroDepart, suffixe.GetString());
  SetDlgItemText(kExemple, exemple);
}

// Unlike dialogs 126 and 127, this one opens on the caller's values, and its result is an int, 1
// or 0.
int editerNumerotation(CString& prefixe, int& numeroDepart, CString& suffixe) {
  CModuleResourceGuard guard;
  CDlgNumerotation dlg;
  dlg.prefixe = prefixe;
  dlg.numeroDepart = numeroDepart;
  dlg.suffixe = suffixe;
  if (dlg.DoModal() != IDOK) return 0;
  prefixe = dlg.prefixe;
  numeroDepart = dlg.numeroDepart;
  suffixe = dlg.suffixe;
  return 1;
}
