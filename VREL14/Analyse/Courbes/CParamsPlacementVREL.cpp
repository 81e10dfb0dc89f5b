// Dialog 131 "Courbes de niveau" and its template.
#include "Analyse/Courbes/CParamsPlacementVREL.h"

#include <cmath>
#include <string>

#include "CDlgChoix.h"
#include "CUndoMark.h"
#include "dialogueUtil.h"
#include "modeleDialogue.h"
#include "ui/commdlg.h"
#include "ui/controls.h"

using zr::ui::ControlTemplate;
using zr::ui::DialogTemplate;

namespace {

// Control identifiers shared by the template below, the message map and DoDataExchange.
enum : int {
  kEtiquettes = 1131, kEspacement = 1134, kCalqueMaitresses = 1125, kCalqueSecondaires = 1124,
  kEquidistanceMaitresse = 1123, kEquidistance = 1122, kHauteurTexte = 1133, kAltitudeMin = 1129,
  kAltitudeMax = 1130, kPlacement = 1342, kPositionEtiquette = 1343, kEchelleZ = 1141, kDecalageZ = 1147,
  kSansLissage = 1126, kPolylignes = 1127, kSplines = 1128, kStyle = 1132, kProjection = 1139, kSelonEchelle = 1345,
  kTitreMaitresses = 1358, kTitreSecondaires = 1360, kTitreEquidistance = 1356, kTitreAltitudeMax = 1354,
  kTitreAltitudeMin = 1353,
};

// A label lowered by 2 units to line up with the text of the field beside it.
ControlTemplate texte(int id, const char* t, int x, int y, int largeur) {
  // Labels are 10 units high.
  return modeleDialogue::libelle(t, x, y + 2, largeur, 10, id);
}
using modeleDialogue::champ;
// A drop-down list, 80 units high when open.
ControlTemplate liste(int id, int x, int y, int largeur) {
  // The height is that of the open list; closed, the box shows one line.
  return modeleDialogue::controle(id, WndKind::ComboBox, "", CBS_DROPDOWNLIST, x, y, largeur, 80);
}

// The template is built in code and registered under IDD by the constructor; sizes are in dialog
// units. The altitude and Z' fields start disabled until OnPlacement or OnProjection enables them.
DialogTemplate modele131() {
  DialogTemplate t;
  t.id = CParamsPlacementVREL::IDD;
  t.caption = "Courbes de niveau";
  t.rect = CRect(0, 0, 330, 262);
  // The WS_GROUP on kSansLissage starts the radio group, and the one on the "Etiquettes" box ends
  // it. DDX_Radio therefore numbers the three smoothing choices 0, 1, 2 in this order.
  t.controls = {
      {IDC_STATIC, WndKind::GroupBox, "Courbes", 0, CRect(5, 4, 325, 128), false},
      texte(kTitreMaitresses, "Courbes maitresses", 90, 14, 100),
      texte(kTitreSecondaires, "Courbes secondaires", 200, 14, 100),
      texte(IDC_STATIC, "&Layer (couche)", 12, 28, 75),
      champ(kCalqueMaitresses, 90, 28, 100),
      champ(kCalqueSecondaires, 200, 28, 100),
      texte(kTitreEquidistance, "&Equidistance", 12, 44, 75),
      champ(kEquidistanceMaitresse, 90, 44, 60),
      champ(kEquidistance, 200, 44, 60),
      texte(IDC_STATIC, "Placer les courbes", 12, 62, 75),
      liste(kPlacement, 90, 60, 100),
      texte(kTitreAltitudeMin, "Altitude mi&nimale", 12, 78, 75),
      champ(kAltitudeMin, 90, 78, 60, WS_DISABLED),
      texte(kTitreAltitudeMax, "Altitude ma&ximale", 160, 78, 75),
      champ(kAltitudeMax, 240, 78, 60, WS_DISABLED),
      texte(IDC_STATIC, "Projection", 12, 96, 75),
      liste(kProjection, 90, 94, 100),
      texte(IDC_STATIC, "Z'=", 12, 112, 20),
      champ(kEchelleZ, 35, 112, 50, WS_DISABLED),
      texte(IDC_STATIC, " x Z + ", 90, 112, 30),
      champ(kDecalageZ, 125, 112, 60, WS_DISABLED),
      {IDC_STATIC, WndKind::GroupBox, "Lissage", 0, CRect(5, 132, 325, 178), false},
      {kSansLissage, WndKind::RadioButton, "&Aucun (Affichage rapide, fichier dessin peu important)", WS_GROUP,
       CRect(12, 142, 320, 152), false},
      {kPolylignes, WndKind::RadioButton, "&Polylines (Fichier dessin volumineux, affichage rapide)", 0,
       CRect(12, 154, 320, 164), false},
      {kSplines, WndKind::RadioButton, "En &Splines (Fichier dessin peu volumineux, affichage lent)", 0,
       CRect(12, 166, 320, 176), false},
      {IDC_STATIC, WndKind::GroupBox, "Etiquettes", WS_GROUP, CRect(5, 182, 325, 238), false},
      {kEtiquettes, WndKind::CheckBox, "Placer", BS_AUTOCHECKBOX, CRect(12, 192, 60, 202), false},
      texte(IDC_STATIC, "St&yle", 70, 192, 30),
      liste(kStyle, 100, 190, 90),
      liste(kPositionEtiquette, 200, 190, 120),
      texte(IDC_STATIC, "Taille textes", 12, 208, 50),
      champ(kHauteurTexte, 65, 208, 45),
      texte(IDC_STATIC, "Espace&ment", 120, 208, 45),
      champ(kEspacement, 170, 208, 45),
      {kSelonEchelle, WndKind::Button, "Définir selon échelle", 0, CRect(225, 206, 320, 220), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(210, 244, 260, 258), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(270, 244, 320, 258), false},
  };
  return t;
}

// OK's check that a value is above 0.
void positif(CDataExchange* dx, double valeur) {
  // Once a check has failed, later checks say nothing, so OK shows a single message.
  if (dx->failed() || valeur > 0.0) return;
  AfxMessageBox("Entrez un nombre supérieur à 0.", MB_ICONEXCLAMATION);
  dx->Fail();
}

// OK's check of a value that 0 turns off (`zero` says what 0 means): 0 or above 0.
void positifOuNul(CDataExchange* dx, double valeur, const char* zero) {
  if (dx->failed() || valeur >= 0.0) return;
  // The message names what 0 means, for example "Entrez 0 (pas de courbes maîtresses) ou un nombre
  // supérieur à 0.".
  AfxMessageBox((std::string("Entrez 0 (") + zero + ") ou un nombre supérieur à 0.").c_str(), MB_ICONEXCLAMATION);
  dx->Fail();
}

}  // namespace

BEGIN_MESSAGE_MAP(CParamsPlacementVREL, CDialog)
  ON_CBN_SELCHANGE(kPlacement, OnPlacement)
  ON_CBN_SELCHANGE(kProjection, OnProjection)
  ON_BN_CLICKED(kEtiquettes, OnEtiquettes)
  ON_BN_CLICKED(kSelonEchelle, OnSelonEchelle)
END_MESSAGE_MAP()

CParamsPlacementVREL::CParamsPlacementVREL() : CDialog(IDD, nullptr) {
  // The template must be registered before the dialog is created from IDD.
  zr::ui::registerTemplate(getModuleResourceHandle(), modele131());
}

// The lists are filled before CDialog::OnInitDialog, whose data exchange selects the stored
// placement and label-position indices in them. The projection list has no member behind it, so it
// is set to its first entry afterwards.
BOOL CParamsPlacementVREL::OnInitDialog() {
  auto remplir = [this](int id, std::initializer_list<const char*> entrees) {
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(id)))
      for (const char* e : entrees) combo->AddString(e);
  };
  remplir(kPlacement, {"Toutes", "Intervalle", "Une seule"});
  remplir(kPositionEtiquette, {"Au dessus de la courbe", "Sur la courbe", "Sur la courbe en effaçant"});
  remplir(kProjection, {"Sur le plan 0.0", "En 3D", "Personalisé"});
  fillTextStyleCombo(static_cast<CComboBox*>(GetDlgItem(kStyle)));
  CDialog::OnInitDialog();
  if (auto* projection = static_cast<CComboBox*>(GetDlgItem(kProjection))) projection->SetCurSel(0);
  return TRUE;
}

void CParamsPlacementVREL::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // Checks run only on OK. The handlers' reads through lireSaisies never show a message or fail.
  const bool verifier = valider_ && dx->m_bSaveAndValidate;
  DDX_Check(dx, kEtiquettes, etiquettes);
  DDX_Text(dx, kCalqueMaitresses, calqueMaitresses);
  DDX_Text(dx, kCalqueSecondaires, calqueSecondaires);
  DDX_Text(dx, kEquidistanceMaitresse, equidistanceMaitresse);
  // A master interval of 0 means no master curves; the ordinary interval must be above 0.
  if (verifier) positifOuNul(dx, equidistanceMaitresse, "pas de courbes maîtresses");
  DDX_Text(dx, kEquidistance, equidistance);
  if (verifier) positif(dx, equidistance);
  DDX_CBIndex(dx, kPlacement, placement);
  DDX_Text(dx, kAltitudeMin, altitudeMin);
  DDX_Text(dx, kAltitudeMax, altitudeMax);
  DDX_Text(dx, kEchelleZ, echelleZ);
  DDX_Text(dx, kDecalageZ, decalageZ);
  // lissage: 0 none, 1 polylines, 2 splines, in the template's radio order.
  DDX_Radio(dx, kSansLissage, lissage);
  DDX_CBString(dx, kStyle, style);
  DDX_CBIndex(dx, kPositionEtiquette, positionEtiquette);
  DDX_Text(dx, kHauteurTexte, hauteurTexte);
  // A text height of 0 places no label and breaks no line, as "Placer" unticked does.
  if (verifier && etiquettes) positifOuNul(dx, hauteurTexte, "pas d'étiquettes");
  DDX_Text(dx, kEspacement, espacement);
  if (verifier && etiquettes) positif(dx, espacement);
}

// valider_ is set only while CDialog::OnOK reads and checks the fields. A failed check keeps the
// dialog open, and valider_ is reset either way.
void CParamsPlacementVREL::OnOK() {
  valider_ = true;
  CDialog::OnOK();
  valider_ = false;
}

void CParamsPlacementVREL::lireSaisies() {
  valider_ = false;
  // Reads the fields into the members without checks, so a handler starts from what the person
  // typed before it changes the controls and writes the members back.
  UpdateData(TRUE);
}

void CParamsPlacementVREL::activer(int id, bool actif) {
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(actif ? TRUE : FALSE);
}

void CParamsPlacementVREL::montrer(int id, bool visible) {
  if (CWnd* w = GetDlgItem(id)) w->ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

void CParamsPlacementVREL::OnPlacement() {
  lireSaisies();
  // Every control that a choice may hide or disable is first shown and enabled, so each choice
  // starts from the same state.
  for (int id : {kCalqueMaitresses, kCalqueSecondaires, kEquidistanceMaitresse, kEquidistance, kTitreMaitresses,
                 kTitreSecondaires, kTitreEquidistance, kTitreAltitudeMax, kTitreAltitudeMin, kAltitudeMax,
                 kAltitudeMin}) {
    montrer(id, true);
    activer(id, true);
  }
  SetDlgItemText(kTitreMaitresses, "Courbes maitresses");
  SetDlgItemText(kTitreSecondaires, "Courbes secondaires");
  SetDlgItemText(kTitreEquidistance, "Equidistance");
  // "Toutes": the altitude range is shown but cannot be edited.
  if (placement == 0) {
    // The range stays what it holds (the model's at first).
    activer(kAltitudeMin, false);
    activer(kAltitudeMax, false);
    SetDlgItemText(kTitreAltitudeMax, "Altitude Maximale:");
  } else if (placement == 1) {
    SetDlgItemText(kTitreAltitudeMax, "Altitude Maximale:");
  } else {
    // One level: the highest-altitude edit holds it, the master layer edit its layer.
    for (int id : {kAltitudeMin, kTitreAltitudeMin, kTitreMaitresses, kTitreSecondaires, kEquidistanceMaitresse,
                   kEquidistance, kCalqueSecondaires, kTitreEquidistance})
      montrer(id, false);
    SetDlgItemText(kTitreAltitudeMax, "Altitude courbe:");
  }
  // Writes the members back, which keeps the typed values in the fields.
  UpdateData(FALSE);
}

void CParamsPlacementVREL::OnProjection() {
  lireSaisies();
  auto* projection = static_cast<CComboBox*>(GetDlgItem(kProjection));
  const int choix = projection != nullptr ? projection->GetCurSel() : 0;
  // "Sur le plan 0.0" gives Z' = 0 x Z + 0 and "En 3D" gives Z' = 1 x Z + 0. "Personalisé" keeps
  // the values and enables both fields.
  if (choix == 0 || choix == 1) {
    echelleZ = choix == 0 ? 0.0 : 1.0;
    decalageZ = 0.0;
  }
  activer(kEchelleZ, choix == 2);
  activer(kDecalageZ, choix == 2);
  UpdateData(FALSE);
}

// Only enables or disables the label controls, so nothing is written back.
void CParamsPlacementVREL::OnEtiquettes() {
  lireSaisies();
  for (int id : {kStyle, kPositionEtiquette, kHauteurTexte, kEspacement, kSelonEchelle}) activer(id, etiquettes != 0);
}

void CParamsPlacementVREL::OnSelonEchelle() {
  lireSaisies();
  // The scale dialog gets pointers to the text height and spacing; UpdateData(FALSE) then shows
  // what they hold.
  CDlgConvertEchelleVersAcad echelle(this);
  echelle.ajouterChamp("Taille des textes", &hauteurTexte);
  echelle.ajouterChamp("Espacement des textes", &espacement);
  echelle.DoModal();
  UpdateData(FALSE);
}
