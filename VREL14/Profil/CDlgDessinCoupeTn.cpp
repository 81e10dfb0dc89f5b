// Dialog 114: the settings of the terrain cross-section sheets and their minimum frame.
#include "CDlgDessinCoupeTn.h"

#include <algorithm>

#include "CDlgChoix.h"
#include "CUndoMark.h"
#include "db/dbid.h"
#include "dessinUtil.h"
#include "ui/controls.h"

using zr::ui::DialogTemplate;

namespace {

// Control identifiers of the dialog. Each one must match its entry in modele114, in the tables
// below and in the message map, or that control is neither filled, read nor answered.
enum : int {
  kTailleTextes = 1086, kLargeurCadre = 1146, kHauteurCadre = 1149, kEchelle = 1088,
  kLigne1 = 1366, kLigne2 = 1367, kLigne3 = 1368, kLigne4 = 1369, kRappel = 1371,
  kTitre1 = 1143, kTitre2 = 1157, kTitre3 = 1160, kTitre4 = 1163, kMinimum = 1372, kBande = 1154,
  kNumero = 1361, kCoordonnees = 1362, kEchelleEntete = 1363, kPk = 1364, kGisement = 1365, kConvertir = 1370,
};

// Entry i of kCombos and kTitres is row i of the settings: contenuLignes[i] and titresLignes[i].
const int kCombos[4] = {kLigne1, kLigne2, kLigne3, kLigne4};
const int kTitres[4] = {kTitre1, kTitre2, kTitre3, kTitre4};
// The order here is the order of reglages.entete, so the i-th box reads and writes entete[i].
const int kEntetes[kNbEntetes] = {kNumero, kCoordonnees, kEchelleEntete, kPk, kGisement};
// DDX_CBIndex stores the position in this list, so this order must match the values that
// calculerMinimum tests (kLigneRien, kLigneNumeros).
const char* const kContenus[] = {"Rien", "Numero", "Cote TN", "Dist Partielle", "Dist Cumulee"};

// The widest title the column must hold, and the sample value written across a row.
const char* const kTitreModele = "WWWWWWWWWWWWWWWW";
// The value is written across the row, so the width of this sample at the text size becomes the
// height of a row of values.
const char* const kValeurModele = "WWWWW.WW";

// The template is built in code and registered under IDD by the constructor. The combo rectangles
// are taller than their edits because that height sizes the drop list.
DialogTemplate modele114() {
  DialogTemplate t;
  t.id = CDlgDessinCoupeTn::IDD;
  t.caption = "Dessin de coupe TN";
  t.rect = CRect(0, 0, 330, 260);
  t.controls = {
      {IDC_STATIC, WndKind::Static, "Taille Textes:", 0, CRect(7, 9, 80, 21), false},
      {kTailleTextes, WndKind::Edit, "", 0, CRect(84, 7, 130, 21), false},
      {kConvertir, WndKind::Button, "S.Echelle", 0, CRect(136, 7, 180, 21), false},
      {IDC_STATIC, WndKind::Static, "Cadre: Largeur", 0, CRect(7, 27, 80, 39), false},
      {kLargeurCadre, WndKind::Edit, "", 0, CRect(84, 25, 130, 39), false},
      {IDC_STATIC, WndKind::Static, "Hauteur", 0, CRect(136, 27, 170, 39), false},
      {kHauteurCadre, WndKind::Edit, "", 0, CRect(174, 25, 220, 39), false},
      {IDC_STATIC, WndKind::Static, "Echelle Verticale:", 0, CRect(7, 45, 80, 57), false},
      {kEchelle, WndKind::Edit, "", 0, CRect(84, 43, 130, 57), false},
      {IDC_STATIC, WndKind::Static, "Largeur de la bande à prélever", 0, CRect(7, 63, 130, 75), false},
      {kBande, WndKind::Edit, "", 0, CRect(136, 61, 180, 75), false},
      {kMinimum, WndKind::Static, "", 0, CRect(226, 7, 323, 39), false},
      {IDC_STATIC, WndKind::Static, "1ere ligne", 0, CRect(7, 85, 60, 97), false},
      {kLigne1, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(64, 83, 150, 150), false},
      {kTitre1, WndKind::Edit, "", 0, CRect(156, 83, 250, 97), false},
      {IDC_STATIC, WndKind::Static, "2 eme ligne", 0, CRect(7, 103, 60, 115), false},
      {kLigne2, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(64, 101, 150, 168), false},
      {kTitre2, WndKind::Edit, "", 0, CRect(156, 101, 250, 115), false},
      {IDC_STATIC, WndKind::Static, "3 eme ligne", 0, CRect(7, 121, 60, 133), false},
      {kLigne3, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(64, 119, 150, 186), false},
      {kTitre3, WndKind::Edit, "", 0, CRect(156, 119, 250, 133), false},
      {IDC_STATIC, WndKind::Static, "4 eme ligne", 0, CRect(7, 139, 60, 151), false},
      {kLigne4, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(64, 137, 150, 204), false},
      {kTitre4, WndKind::Edit, "", 0, CRect(156, 137, 250, 151), false},
      {kRappel, WndKind::CheckBox, "Lignes de rappel", BS_AUTOCHECKBOX, CRect(7, 159, 120, 171), false},
      {IDC_STATIC, WndKind::GroupBox, "Entete profil", 0, CRect(7, 177, 323, 225), false},
      {kNumero, WndKind::CheckBox, "Numero", BS_AUTOCHECKBOX, CRect(14, 189, 100, 201), false},
      {kCoordonnees, WndKind::CheckBox, "Coordonnees", BS_AUTOCHECKBOX, CRect(110, 189, 200, 201), false},
      {kEchelleEntete, WndKind::CheckBox, "Echelle", BS_AUTOCHECKBOX, CRect(210, 189, 300, 201), false},
      {kPk, WndKind::CheckBox, "Placer le PK", BS_AUTOCHECKBOX, CRect(14, 207, 100, 219), false},
      {kGisement, WndKind::CheckBox, "Gisement", BS_AUTOCHECKBOX, CRect(110, 207, 200, 219), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(210, 236, 260, 250), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(266, 236, 323, 250), false},
  };
  return t;
}

// Titles and sample values are all measured through this one helper, so the column width and the
// row heights come from the same measure.
double largeurTexte(const char* texte, double hauteur) { return getTextWidth(texte, hauteur, AcDbObjectId()); }

}  // namespace

// The template must be registered before DoModal builds the dialog from IDD.
CDlgDessinCoupeTn::CDlgDessinCoupeTn(CWnd* parent) : CDialog(IDD, parent) {
  zr::ui::registerTemplate(getModuleResourceHandle(), modele114());
}

// A worked example with text size c = 2.5 and a band of 10. Each "Numero" row adds 1.8*c = 4.5,
// and every other shown row adds the width of the sample value. The titles column is the widest
// title plus 2*c = 5. The band stays 10, above 3*c = 7.5. The minimum width is then 2*(10+2.5) +
// titles = 25 + titles.
void CDlgDessinCoupeTn::calculerMinimum() {
  reglagesCoupesTn& r = reglages;
  const double c = r.tailleTextes;
  r.largeurTitres = largeurTexte(kTitreModele, c);
  r.hauteurCartouche = 0.0;
  r.hauteurValeurs = largeurTexte(kValeurModele, c);
  for (int i = 0; i < 4; ++i) {
    // A "Rien" row is not drawn, so its title neither widens the column nor adds height.
    if (r.contenuLignes[i] == kLigneRien) continue;
    r.largeurTitres = std::max(r.largeurTitres, largeurTexte(r.titresLignes[i], c));
    r.hauteurCartouche += r.contenuLignes[i] == kLigneNumeros ? 1.8 * c : r.hauteurValeurs;
  }
  r.largeurTitres += 2.0 * c;
  // The band and the frame are only ever raised, never lowered, so repeated calls settle once they
  // reach their minimum.
  r.largeurBande = std::max(r.largeurBande, 3.0 * c);
  const double largeurMin = 2.0 * (r.largeurBande + c) + r.largeurTitres;
  // The height must hold the altitude range at the vertical scale plus the rows below it.
  const double hauteurMin = r.echelleVerticale * amplitudeZ + r.hauteurCartouche;
  r.largeurCadre = std::max(r.largeurCadre, largeurMin);
  r.hauteurCadre = std::max(r.hauteurCadre, hauteurMin);
  texteMinimum.Format("Largeur Min=%.5f \nHauteur Min=%.2f", largeurMin, hauteurMin);
}

// The combos are filled before UpdateData(FALSE), because DDX_CBIndex can only select an entry
// that already exists.
BOOL CDlgDessinCoupeTn::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int id : kCombos) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
    if (combo == nullptr) continue;
    for (const char* contenu : kContenus) combo->AddString(contenu);
  }
  // The proposed width and the altitude range are only starting values; calculerMinimum raises
  // them to the minimum before they are shown.
  reglages.largeurCadre = largeurProposee;
  reglages.hauteurCadre = amplitudeZ;
  calculerMinimum();
  UpdateData(FALSE);
  return TRUE;
}

// Only the text size and the vertical scale are range-checked; the frame and the band are left to
// calculerMinimum, which raises them.
void CDlgDessinCoupeTn::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  reglagesCoupesTn& r = reglages;
  DDX_Text(dx, kTailleTextes, r.tailleTextes);
  DDV_MinMaxDouble(dx, r.tailleTextes, 1e-5, 1e6);
  DDX_Text(dx, kLargeurCadre, r.largeurCadre);
  DDX_Text(dx, kHauteurCadre, r.hauteurCadre);
  DDX_Text(dx, kEchelle, r.echelleVerticale);
  DDV_MinMaxDouble(dx, r.echelleVerticale, 0.001, 1e6);
  DDX_Text(dx, kBande, r.largeurBande);
  for (int i = 0; i < 4; ++i) {
    DDX_CBIndex(dx, kCombos[i], r.contenuLignes[i]);
    DDX_Text(dx, kTitres[i], r.titresLignes[i]);
  }
  // DDX_Check works on an int, so each bool goes through a temporary in both directions.
  int rappel = r.lignesRappel ? 1 : 0;
  DDX_Check(dx, kRappel, rappel);
  r.lignesRappel = rappel != 0;
  for (int i = 0; i < kNbEntetes; ++i) {
    int coche = r.entete[i] ? 1 : 0;
    DDX_Check(dx, kEntetes[i], coche);
    r.entete[i] = coche != 0;
  }
  DDX_Text(dx, kMinimum, texteMinimum);
}

// When validation fails, MFC has already reported it and the dialog stays open. The computed sizes
// are brought up to date so the caller reads values that match the fields.
void CDlgDessinCoupeTn::OnOK() {
  if (!UpdateData(TRUE)) return;
  calculerMinimum();
  EndDialog(IDOK);
}

// Leaving any field recomputes and shows the result at once, so a frame below its minimum is
// corrected as soon as the user moves on.
void CDlgDessinCoupeTn::OnQuitteChamp() {
  if (!UpdateData(TRUE)) return;
  calculerMinimum();
  UpdateData(FALSE);
}

// The band changes which terrain counts, so the sections, the new width and amplitudeZ go to
// amplitudeDansBande before the minimum, which uses amplitudeZ, is recomputed.
void CDlgDessinCoupeTn::OnQuitteBande() {
  if (!UpdateData(TRUE)) return;
  amplitudeDansBande(coupes, reglages.largeurBande, amplitudeZ);
  calculerMinimum();
  UpdateData(FALSE);
}

// The fields are read first so the conversion starts from what was typed. It gets pointers into
// reglages and may change them in place, so the minimum is recomputed and shown whatever it
// returns.
void CDlgDessinCoupeTn::OnEchelle() {
  if (!UpdateData(TRUE)) return;
  CDlgConvertEchelleVersAcad conversion(this);
  conversion.ajouterChamp("Taille textes", &reglages.tailleTextes);
  conversion.ajouterChamp("Largeur du cadre", &reglages.largeurCadre);
  conversion.ajouterChamp("Hauteur du cadre", &reglages.hauteurCadre);
  conversion.DoModal();
  calculerMinimum();
  UpdateData(FALSE);
}

// Edits answer on losing focus, not on each key; only the band also recomputes the range.
BEGIN_MESSAGE_MAP(CDlgDessinCoupeTn, CDialog)
  ON_EN_KILLFOCUS(kTailleTextes, OnQuitteChamp)
  ON_EN_KILLFOCUS(kLargeurCadre, OnQuitteChamp)
  ON_EN_KILLFOCUS(kHauteurCadre, OnQuitteChamp)
  ON_EN_KILLFOCUS(kEchelle, OnQuitteChamp)
  ON_EN_KILLFOCUS(kTitre1, OnQuitteChamp)
  ON_EN_KILLFOCUS(kTitre2, OnQuitteChamp)
  ON_EN_KILLFOCUS(kTitre3, OnQuitteChamp)
  ON_EN_KILLFOCUS(kTitre4, OnQuitteChamp)
  ON_EN_KILLFOCUS(kBande, OnQuitteBande)
  ON_BN_CLICKED(kConvertir, OnEchelle)
END_MESSAGE_MAP()
