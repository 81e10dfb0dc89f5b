// Dialog 162 and its template.
#include "CParamPlacementPlong.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "CUndoMark.h"
#include "compat/cstring.h"
#include "ed/convert.h"
#include "modeleDialogue.h"
#include "ui/controls.h"

using zr::ui::DialogTemplate;

namespace {

// Control ids of template 162. The message map below repeats kHauteur, kEchelle, kDe, kA and kTout
// as plain numbers, so changing a value here means changing it there too.
enum : int {
  kTn = 1390, kVoirie = 1391, kAssainissement = 1392, kProjet = 1393, kAep = 1394, kGenerique = 1395,
  kTerrassements = 1396, kHauteur = 1397, kEchelle = 1398, kDe = 1399, kA = 1400, kTitreDe = 1401, kTitreA = 1402,
  kTout = 1376,
};

// Builds the layout in dialog units: the seven matrix tick boxes in a group of three columns, the
// scale and text-height fields, then the stretch row, whose five controls OnInitDialog may hide.
DialogTemplate modele162() {
  DialogTemplate t;
  t.id = CParamPlacementPlong::IDD;
  t.caption = "Mise en place du profil en long";
  t.rect = CRect(0, 0, 260, 170);
  // Every tick box has the same width of 75, so only the id, text and position vary.
  auto coche = [](int id, const char* texte, int x, int y) { return modeleDialogue::caseACocher(id, texte, x, y, 75); };
  t.controls = {
      {IDC_STATIC, WndKind::GroupBox, "Matrices", 0, CRect(5, 4, 255, 64), false},
      coche(kTn, "TN", 12, 16),
      coche(kVoirie, "Voirie", 92, 16),
      coche(kAssainissement, "Assainissement", 172, 16),
      coche(kProjet, "Projet", 12, 31),
      coche(kAep, "AEP", 92, 31),
      coche(kGenerique, "Générique", 172, 31),
      coche(kTerrassements, "Terrassements", 12, 46),
      {IDC_STATIC, WndKind::Static, "Echelle Verticale", 0, CRect(7, 74, 80, 86), false},
      {kEchelle, WndKind::Edit, "", 0, CRect(85, 72, 140, 86), false},
      {IDC_STATIC, WndKind::Static, "Taille Textes", 0, CRect(7, 94, 80, 106), false},
      {kHauteur, WndKind::Edit, "", 0, CRect(85, 92, 140, 106), false},
      {kTitreDe, WndKind::Static, "Placer entre", 0, CRect(7, 118, 60, 130), false},
      {kDe, WndKind::Edit, "", 0, CRect(62, 116, 120, 130), false},
      {kTitreA, WndKind::Static, "et", 0, CRect(125, 118, 135, 130), false},
      {kA, WndKind::Edit, "", 0, CRect(140, 116, 198, 130), false},
      {kTout, WndKind::Button, "Tout", 0, CRect(205, 116, 250, 130), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(140, 148, 190, 162), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(200, 148, 250, 162), false},
  };
  return t;
}

// The module's one dialog object. Its members carry one run's choices into the next until
// libererParamPlacementPlong resets it.
std::unique_ptr<CParamPlacementPlong> g_instance;

// Prints four decimals into a 64-byte buffer. The default limiteMax, 1e36, prints as 37 digits
// plus ".0000", which is 42 characters, so it fits.
std::string formatLimite(double v) {
  char texte[64];
  std::snprintf(texte, sizeof texte, "%.4f", v);
  return texte;
}

}  // namespace

BEGIN_MESSAGE_MAP(CParamPlacementPlong, CDialog)
  ON_EN_KILLFOCUS(1397, OnKillFocusHauteur)
  ON_EN_KILLFOCUS(1398, OnKillFocusEchelle)
  ON_EN_KILLFOCUS(1399, OnKillFocusDe)
  ON_EN_KILLFOCUS(1400, OnKillFocusA)
  ON_BN_CLICKED(1376, OnTout)
END_MESSAGE_MAP()

CParamPlacementPlong::CParamPlacementPlong(CWnd* parent) : CDialog(IDD, parent) {
  // The template is registered each time an instance is made, before the dialog is created from
  // IDD.
  zr::ui::registerTemplate(getModuleResourceHandle(), modele162());
}

BOOL CParamPlacementPlong::OnInitDialog() {
  CDialog::OnInitDialog();
  // The stretch row stays hidden unless the caller set intervalleVisible before the run. Hidden
  // fields still take part in the data exchange.
  for (int id : {kTitreDe, kDe, kTitreA, kA, kTout})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(intervalleVisible != 0 ? SW_SHOW : SW_HIDE);
  UpdateData(FALSE);
  return TRUE;
}

// On OK, the exchange stops at the first DDV that fails and the dialog stays open. placerDe and
// placerA get no range check here; only the kill-focus handlers hold them to limiteMin and
// limiteMax.
void CParamPlacementPlong::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Check(dx, kAep, matriceAEP);
  DDX_Check(dx, kAssainissement, matriceAssainissement);
  DDX_Check(dx, kGenerique, matriceGenerique);
  DDX_Check(dx, kProjet, matriceProjet);
  DDX_Check(dx, kTerrassements, matriceTerrassements);
  DDX_Check(dx, kTn, matriceTN);
  DDX_Check(dx, kVoirie, matriceVoirie);
  DDX_Text(dx, kEchelle, echelleVert);
  DDV_MinMaxDouble(dx, echelleVert, 0.01, 1000000.0);
  DDX_Text(dx, kHauteur, hauteurTextes);
  DDV_MinMaxDouble(dx, hauteurTextes, 0.0, 1000000.0);
  DDX_Text(dx, kDe, placerDe);
  DDX_Text(dx, kA, placerA);
}

// The number at the start of the field's text, 0 when it holds none (whatever the locale).
double CParamPlacementPlong::lireNombre(int id) const {
  CString texte;
  GetDlgItemText(id, texte);
  const char* debut = texte.GetString();
  while (*debut == ' ' || *debut == '\t') ++debut;
  // from_chars takes a minus sign but not a plus, so a plus is skipped by hand. For example, "
  // +2.5 mm" gives 2.5, while "abc" and "" give 0.
  if (*debut == '+') ++debut;
  double v = 0.0;
  const auto r = std::from_chars(debut, debut + std::strlen(debut), v);
  return r.ec == std::errc() ? v : 0.0;
}

// A zero or unreadable height puts "2.5" back in the field and leaves hauteurTextes unchanged. OK
// reads the field's text, so 2.5 is what is kept. A negative height passes this handler and is
// refused by the DDV on OK.
void CParamPlacementPlong::OnKillFocusHauteur() {
  const double v = lireNombre(kHauteur);
  if (v != 0.0)
    hauteurTextes = v;
  else
    SetDlgItemText(kHauteur, "2.5");
}

// This works as for the height, with "10.0" put back on a zero or unreadable scale.
void CParamPlacementPlong::OnKillFocusEchelle() {
  const double v = lireNombre(kEchelle);
  if (v != 0.0)
    echelleVert = v;
  else
    SetDlgItemText(kEchelle, "10.0");
}

void CParamPlacementPlong::OnKillFocusDe() {
  CString texte;
  GetDlgItemText(kDe, texte);
  ads_real v = 0.0;
  // A text that reads as a distance and is not below limiteMin becomes placerDe. Otherwise the
  // field shows limiteMin with four decimals (limiteMin 12.5 gives "12.5000"), and placerDe keeps
  // its previous value.
  if (acdbDisToF(texte, 2, &v) == RTNORM && v >= limiteMin)
    placerDe = v;
  else
    SetDlgItemText(kDe, formatLimite(limiteMin).c_str());
}

void CParamPlacementPlong::OnKillFocusA() {
  CString texte;
  GetDlgItemText(kA, texte);
  ads_real v = 0.0;
  // This mirrors the start field: a value above limiteMax, or an unreadable text, puts limiteMax
  // back.
  if (acdbDisToF(texte, 2, &v) == RTNORM && v <= limiteMax)
    placerA = v;
  else
    SetDlgItemText(kA, formatLimite(limiteMax).c_str());
}

// Only the two stretch fields are refreshed: the ticks and values typed in this run stay.
void CParamPlacementPlong::OnTout() {
  // The members are set directly, so the whole stretch holds even if neither field later loses
  // focus.
  placerDe = limiteMin;
  placerA = limiteMax;
  SetDlgItemText(kDe, formatLimite(placerDe).c_str());
  SetDlgItemText(kA, formatLimite(placerA).c_str());
}

CParamPlacementPlong& paramPlacementPlong() {
  // The instance is made on the first call, with no parent window.
  if (!g_instance) g_instance = std::make_unique<CParamPlacementPlong>();
  return *g_instance;
}

// After this, the next call to paramPlacementPlong makes a fresh instance with the default values.
void libererParamPlacementPlong() { g_instance.reset(); }
