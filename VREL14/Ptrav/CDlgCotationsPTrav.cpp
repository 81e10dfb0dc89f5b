// Dialog 153 "Cotations sur les profils en travers".
#include "CDlgCotationsPTrav.h"

#include <algorithm>

#include "CDlgLigneCotationsPTrav.h"
#include "dialoguesCotations.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "ui/commdlg.h"
#include "ui/controls.h"
#include "suiviCalculHote.h"

using namespace idCotations;

namespace {
// "Oui" for any nonzero flag.
const char* ouiNon(int16_t drapeau) { return drapeau != 0 ? "Oui" : "Non"; }
}  // namespace

CDlgCotationsPTrav::CDlgCotationsPTrav(profilTravail* profil, const tableModelesPtravType* table, CWnd* parent)
    : CDialog(kIddCotations, parent), profil_(profil), table_(table) {
  enregistrerModelesCotations();
}

BOOL CDlgCotationsPTrav::OnInitDialog() {
  CDialog::OnInitDialog();
  // Both vectors are cleared so a dialog shown again starts from the study, not from the previous
  // display.
  lignesDisponibles_.clear();
  lignesChoisies_.clear();
  auto* liste = static_cast<CListCtrl*>(GetDlgItem(kChoisies));
  auto* disponibles = static_cast<CListBox*>(GetDlgItem(kDisponibles));
  if (liste == nullptr || disponibles == nullptr) return TRUE;
  liste->SetExtendedStyle(liste->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  CRect cadre;
  liste->GetClientRect(&cadre);
  const int largeur = cadre.Width();
  // The three columns take 40 %, 40 % and 20 % of the list's client width.
  liste->InsertColumn(0, "Info", LVCFMT_LEFT, largeur * 40 / 100);
  liste->InsertColumn(1, "Libelle", LVCFMT_LEFT, largeur * 40 / 100);
  liste->InsertColumn(2, "L.Rappel", LVCFMT_LEFT, largeur * 20 / 100);
  // Without a profile, both lists stay empty.
  if (profil_ == nullptr) return TRUE;

  const modelePtravType* modele = table_ != nullptr ? etude(*profil_).getModelePtravType(*table_) : nullptr;
  lignesDisponibles_ = lignesOffertes(*profil_, modele);
  for (const ligneCotation& l : lignesDisponibles_) {
    if (!l.disponible) continue;
    const int rang = disponibles->AddString(l.info.GetString());
    // The item data holds the line's identifier value; OnAjouter reads it back through candidat.
    disponibles->SetItemData(rang, static_cast<DWORD_PTR>(static_cast<uint32_t>(l.id.getValue())));
  }
  // Each recorded cotation goes to the first offered line that designates it. That line takes the
  // record's settings and is marked unavailable. A record that matches no offered line is shown
  // through ligneAbsente. Two records for the same line find it twice and add two rows.
  for (const elementACoter& e : etude(*profil_).getCotations()) {
    auto trouve = std::find_if(lignesDisponibles_.begin(), lignesDisponibles_.end(),
                               [&e](const ligneCotation& l) { return l.designe(e); });
    if (trouve == lignesDisponibles_.end()) {
      ajouterLigne(ligneAbsente(e));
      continue;
    }
    trouve->disponible = false;
    trouve->prendreReglages(e);
    ajouterLigne(*trouve);
  }
  return TRUE;
}

// Rows of the list control and entries of lignesChoisies_ are kept in the same order, so a row's
// index is its index in the vector.
void CDlgCotationsPTrav::ajouterLigne(const ligneCotation& l) {
  auto* liste = static_cast<CListCtrl*>(GetDlgItem(kChoisies));
  if (liste == nullptr) return;
  lignesChoisies_.push_back(l);
  const int rang = liste->InsertItem(liste->GetItemCount(), l.info.GetString());
  afficherLigne(rang, l);
}

void CDlgCotationsPTrav::afficherLigne(int rang, const ligneCotation& l) {
  auto* liste = static_cast<CListCtrl*>(GetDlgItem(kChoisies));
  if (liste == nullptr) return;
  liste->SetItemText(rang, 0, l.info.GetString());
  liste->SetItemText(rang, 1, l.libelle.GetString());
  liste->SetItemText(rang, 2, ouiNon(l.lignesRappel));
}

// The first offered line with that identifier, or null.
ligneCotation* CDlgCotationsPTrav::candidat(const identifiant& id) {
  for (ligneCotation& l : lignesDisponibles_)
    if (l.id == id) return &l;
  return nullptr;
}

// Counts the available lines offered before `id`, which is its place in the list box. Example:
// offered A, B, C with A and C available; returning B gives 1, so B goes between A and C.
int CDlgCotationsPTrav::rangDisponible(const identifiant& id) const {
  int rang = 0;
  for (const ligneCotation& l : lignesDisponibles_) {
    if (l.id == id) break;
    if (l.disponible) ++rang;
  }
  return rang;
}

void CDlgCotationsPTrav::OnAjouter() {
  auto* disponibles = static_cast<CListBox*>(GetDlgItem(kDisponibles));
  if (disponibles == nullptr) return;
  const int n = disponibles->GetSelCount();
  if (n <= 0) return;
  std::vector<int> rangs(static_cast<size_t>(n));
  // GetSelItems may return fewer than requested, so the vector is cut to what was actually read.
  const int lus = disponibles->GetSelItems(n, rangs.data());
  rangs.resize(static_cast<size_t>(std::max(lus, 0)));
  // Sorted so lines are added in list order. Deleting from the highest rank afterwards keeps the
  // lower ranks valid.
  std::sort(rangs.begin(), rangs.end());
  for (const int rang : rangs) {
    ligneCotation* l = candidat(identifiant(static_cast<int>(disponibles->GetItemData(rang))));
    if (l == nullptr) continue;
    l->disponible = false;
    ajouterLigne(*l);
  }
  for (auto r = rangs.rbegin(); r != rangs.rend(); ++r) disponibles->DeleteString(static_cast<UINT>(*r));
}

void CDlgCotationsPTrav::OnEnlever() {
  auto* liste = static_cast<CListCtrl*>(GetDlgItem(kChoisies));
  auto* disponibles = static_cast<CListBox*>(GetDlgItem(kDisponibles));
  if (liste == nullptr || disponibles == nullptr) return;
  std::vector<int> rangs;
  POSITION pos = liste->GetFirstSelectedItemPosition();
  while (pos != nullptr) rangs.push_back(liste->GetNextSelectedItem(pos));
  std::sort(rangs.begin(), rangs.end());
  // Going from the highest row down keeps the lower row indices valid for both the vector and the
  // control.
  for (auto r = rangs.rbegin(); r != rangs.rend(); ++r) {
    const int rang = *r;
    if (rang < 0 || rang >= static_cast<int>(lignesChoisies_.size())) continue;
    const identifiant id = lignesChoisies_[static_cast<size_t>(rang)].id;
    lignesChoisies_.erase(lignesChoisies_.begin() + rang);
    liste->DeleteItem(rang);
    ligneCotation* l = candidat(id);
    // A line shown as missing has no place to go back to; a line chosen twice (read from a
    // record) goes back once the last of its rows is removed.
    const bool encoreChoisie = std::any_of(lignesChoisies_.begin(), lignesChoisies_.end(),
                                           [&id](const ligneCotation& c) { return c.id == id; });
    if (l == nullptr || l->disponible || encoreChoisie) continue;
    l->disponible = true;
    const int place = disponibles->InsertString(rangDisponible(id), l->info.GetString());
    disponibles->SetItemData(place, static_cast<DWORD_PTR>(static_cast<uint32_t>(id.getValue())));
  }
}

void CDlgCotationsPTrav::OnModifier() {
  auto* liste = static_cast<CListCtrl*>(GetDlgItem(kChoisies));
  if (liste == nullptr) return;
  // Exactly one selected row is required; anything else shows the warning.
  POSITION pos = liste->GetSelectedCount() == 1 ? liste->GetFirstSelectedItemPosition() : nullptr;
  const int rang = pos != nullptr ? liste->GetNextSelectedItem(pos) : -1;
  if (rang < 0 || rang >= static_cast<int>(lignesChoisies_.size())) {
    MessageBox("Sélectionnez un et un seul élément", "Erreur", MB_OK | MB_ICONWARNING);
    return;
  }
  // The sub-dialog edits a copy; the row is changed only when it ends with IDOK.
  CDlgLigneCotationsPTrav dialogue(lignesChoisies_[static_cast<size_t>(rang)], this);
  if (dialogue.DoModal() != IDOK) return;
  lignesChoisies_[static_cast<size_t>(rang)] = dialogue.ligne;
  afficherLigne(rang, dialogue.ligne);
}

void CDlgCotationsPTrav::OnDblClickChoisies(NMHDR*, LRESULT* result) {
  // A double click behaves like the Modify button.
  OnModifier();
  if (result != nullptr) *result = 0;
}

void CDlgCotationsPTrav::OnOK() {
  messagesCalculHote refus;
  if (etudePtrav* e = profil_ != nullptr ? etudeModifiable(*profil_, &refus) : nullptr; e != nullptr) {
    // The study's cotations are replaced wholesale by the chosen lines, in list order. When
    // etudeModifiable gives null, nothing is written, and the dialog still ends with IDOK.
    e->modifierCotations().RemoveAll();
    for (const ligneCotation& l : lignesChoisies_) e->modifierCotations().Add(l.versElement());
  }
  EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CDlgCotationsPTrav, CDialog)
  ON_BN_CLICKED(kAjouter, OnAjouter)
  ON_BN_CLICKED(kEnlever, OnEnlever)
  ON_BN_CLICKED(kModifier, OnModifier)
  ON_NOTIFY(NM_DBLCLK, kChoisies, OnDblClickChoisies)
END_MESSAGE_MAP()
