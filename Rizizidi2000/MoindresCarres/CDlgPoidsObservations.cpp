// Dialog 136.
#include "CDlgPoidsObservations.h"

#include <cmath>

#include "CDlgFormulesPoids.h"
#include "MoindresCarres/calcul/valeurSaisie.h"

namespace {

// Control ids of the template's controls; the message map and `OnFixer` use the same values, so an
// id changed here must match in every place that uses it.
enum : int { kListe = 1094, kFixer = 1215, kPoids = 1216, kFormules = 1217 };
// Index of the seventh column "Poids" inserted in `OnInitDialog`; `OnFixer` rewrites only this
// column of each selected row.
constexpr int kColonnePoids = 6;

}  // namespace

// Exact equality with `VALEUR_INCONNUE` holds because `OnFixer` stores the marker itself, not a
// computed value.
CString textePoids(double poids) {
  if (poids == VALEUR_INCONNUE) return "* calc *";
  CString t;
  t.Format("%.4f", poids);
  return t;
}

zr::ui::DialogTemplate modelePoidsObservations() {
  zr::ui::DialogTemplate t;
  t.id = CDlgPoidsObservations::IDD;
  t.caption = "Poids des observations";
  t.rect = CRect(0, 0, 380, 230);
  t.controls = {
      {kListe, WndKind::ListView, "", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, CRect(7, 7, 373, 170), false},
      {IDC_STATIC, WndKind::Static, "Poids (vider pour calcul selon formules)", 0, CRect(7, 180, 170, 190), false},
      {kPoids, WndKind::Edit, "", 0, CRect(175, 178, 245, 190), false},
      {kFixer, WndKind::Button, "Fi&xer", 0, CRect(250, 177, 300, 191), false},
      {kFormules, WndKind::Button, "&Formules", 0, CRect(7, 205, 70, 219), false},
      {IDOK, WndKind::Button, "Fermer", BS_DEFPUSHBUTTON, CRect(323, 205, 373, 219), false},
  };
  return t;
}

BEGIN_MESSAGE_MAP(CDlgPoidsObservations, CDialog)
  ON_BN_CLICKED(kFixer, OnFixer)
  ON_BN_CLICKED(kFormules, OnFormules)
END_MESSAGE_MAP()

BOOL CDlgPoidsObservations::OnInitDialog() {
  CDialog::OnInitDialog();
  // Attaching lets `liste_` drive the list view built from the template.
  if (CWnd* l = GetDlgItem(kListe)) liste_.Attach(l->GetSafeHwnd());
  CRect client;
  liste_.GetClientRect(&client);
  // Seven equal columns share the client width, the remainder left unused: a client 700 pixels
  // wide gives 100 per column.
  const int w = client.Width() / 7;
  int colonne = 0;
  for (const char* titre : {"Obs", "Type", "Ref", "Stat", "P.Visé", "Mesure", "Poids"}) {
    liste_.InsertColumn(colonne++, titre, LVCFMT_LEFT, w);
  }
  liste_.SetExtendedStyle(liste_.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  liste_.SetItemCount(static_cast<int>(reseau_.observations.size()));
  auto nom = [&](int i) { return reseau_.points[static_cast<size_t>(i)].nom; };
  // Row i shows `observations[i]`, in the same order; `OnFixer` relies on this to map a selected
  // row back to its observation.
  for (size_t i = 0; i < reseau_.observations.size(); ++i) {
    const observationMoindresCarres& o = reseau_.observations[i];
    const int ligne = static_cast<int>(i);
    CString t;
    // The first column shows the number the network gives the observation, not the row index.
    t.Format("%d", reseau_.numeroObservation(ligne));
    liste_.InsertItem(ligne, t);
    liste_.SetItemText(ligne, 1, o.type == OBS_ANGLE ? "Ang" : o.type == OBS_DISTANCE ? "Dist" : "DZ");
    // Only angles fill the reference column; a negative reference index is shown as "Nord" instead
    // of indexing `points`.
    if (o.type == OBS_ANGLE) liste_.SetItemText(ligne, 2, o.reference < 0 ? CString("Nord") : nom(o.reference));
    liste_.SetItemText(ligne, 3, nom(o.station));
    liste_.SetItemText(ligne, 4, nom(o.pointVise));
    // Angles are shown through `versUnite` in grades; distances and height differences are shown
    // as stored.
    t.Format("%.4f", o.type == OBS_ANGLE ? versUnite(o.valeur, kUniteGrades) : o.valeur);
    liste_.SetItemText(ligne, 5, t);
    liste_.SetItemText(ligne, kColonnePoids, textePoids(o.poids));
  }
  return TRUE;
}

void CDlgPoidsObservations::OnFixer() {
  CString texte;
  GetDlgItemText(kPoids, texte);
  texte.Trim(" ");
  const double valeur = std::fabs(valeurSaisie(texte));
  // For example "-2.5" fixes 2.5, while "", "0" or "abc" stores the formulas' marker.
  const double poids = texte.IsEmpty() || valeur == 0.0 ? VALEUR_INCONNUE : valeur;
  POSITION pos = liste_.GetFirstSelectedItemPosition();
  while (pos != nullptr) {
    const int ligne = liste_.GetNextSelectedItem(pos);
    // A selected row outside the observations is skipped rather than indexed.
    if (ligne < 0 || static_cast<size_t>(ligne) >= reseau_.observations.size()) continue;
    reseau_.observations[static_cast<size_t>(ligne)].poids = poids;
    liste_.SetItemText(ligne, kColonnePoids, textePoids(poids));
  }
}

// The formulas belong to the network held by reference, so edits reach it directly; rows showing
// "* calc *" are not redrawn here.
void CDlgPoidsObservations::OnFormules() { editerFormules(reseau_.formules); }
