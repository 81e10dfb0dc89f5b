// Dialog 152 "Surfaces à calculer" and the lines a profile offers to it.
#include "CDlgSurfacesACalculer.h"

#include "CUndoMark.h"
#include "Ptrav/profilPtravDessin.h"
#include "bornesStockage.h"
#include "Terrain/donneesCourantes.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "ui/commdlg.h"
#include "ui/controls.h"
#include "suiviCalculHote.h"

using zr::ui::DialogTemplate;

namespace {

// The dialog's layout is built in code and registered by the constructor, not read from a resource
// script. Coordinates are in dialog units.
DialogTemplate modele152() {
  using dlg = CDlgSurfacesACalculer;
  DialogTemplate t;
  t.id = dlg::IDD;
  t.caption = "Surfaces à calculer";
  t.rect = CRect(0, 0, 330, 200);
  t.controls = {
      {dlg::kDessus, WndKind::ListBox, "", LBS_NOTIFY, CRect(7, 7, 117, 120), false},
      {IDC_STATIC, WndKind::Static, "Au dessus de", 0, CRect(121, 57, 171, 69), false},
      {dlg::kDessous, WndKind::ListBox, "", LBS_NOTIFY, CRect(175, 7, 285, 120), false},
      {IDC_STATIC, WndKind::Static, "Nom", 0, CRect(7, 128, 30, 140), false},
      {dlg::kNom, WndKind::Edit, "", 0, CRect(34, 126, 200, 140), false},
      {dlg::kAjouter, WndKind::Button, "Ajouter", 0, CRect(206, 126, 256, 140), false},
      {dlg::kSurfaces, WndKind::ListBox, "", LBS_NOTIFY, CRect(7, 146, 200, 193), false},
      {dlg::kEnlever, WndKind::Button, "Enlever", 0, CRect(206, 146, 256, 160), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(266, 158, 323, 172), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(266, 179, 323, 193), false},
  };
  return t;
}

}  // namespace

// Each ground line carries its own identifier, and its index is its position. All layers carry the
// model's identifier, so only the index tells them apart. For example, 2 ground lines and a
// 3-layer model give 5 candidates with indices 0, 1, 0, 1, 2 and kinds 1, 1, 2, 2, 2.
std::vector<ligneCandidate> lignesCandidates(const profilTravail& profil, const modelePtravType* modele) {
  std::vector<ligneCandidate> lignes;
  for (int i = 0; i < profil.nbElevationsTn(); ++i) {
    const axeElevation* tn = profil.getElevationTn(i);
    lignes.push_back({tn->getNom(), tn->getIdentifiant(), i, 1});
  }
  // Without a model, only the ground lines are offered.
  if (modele == nullptr) return lignes;
  for (int i = 0; i < modele->getNbCouches(); ++i) lignes.push_back({modele->getNomCouche(i), modele->id, i, 2});
  return lignes;
}

// The template is registered before DoModal creates the window. With no profile, both lists stay
// empty and OK stores nothing.
CDlgSurfacesACalculer::CDlgSurfacesACalculer(profilTravail* profil, const modelePtravType* modele, CWnd* parent)
    : CDialog(IDD, parent), profil_(profil) {
  zr::ui::registerTemplate(getModuleResourceHandle(), modele152());
  if (profil_ == nullptr) return;
  candidates_ = lignesCandidates(*profil_, modele);
  for (int i = 0; i < etude(*profil_).getSurfaces().GetSize(); ++i) copies_.push_back(etude(*profil_).getSurfaces()[i]);
}

BOOL CDlgSurfacesACalculer::OnInitDialog() {
  CDialog::OnInitDialog();
  // Both line lists show the same candidates. Each row's item data is its index in `candidates_`,
  // which is how the handlers find the candidate for a row.
  for (int id : {kDessus, kDessous}) {
    CListBox* l = liste(id);
    if (l == nullptr) continue;
    for (size_t i = 0; i < candidates_.size(); ++i)
      l->SetItemData(l->AddString(candidates_[i].nom.GetString()), static_cast<DWORD_PTR>(i));
  }
  // Row i of the surface list is always `copies_[i]`. OnEnlever, OnSelectionSurface and
  // OnQuitteNom rely on this. OnAjouter keeps it by appending to both.
  if (CListBox* l = liste(kSurfaces))
    for (const elementACalculer& s : copies_) l->AddString(s.nom.GetString());
  return TRUE;
}

void CDlgSurfacesACalculer::OnOK() {
  messagesCalculHote refus;
  // The array is emptied and refilled in list order only when the study can be modified. Otherwise
  // nothing is stored, yet the dialog still ends with IDOK.
  if (etudePtrav* e = profil_ != nullptr ? etudeModifiable(*profil_, &refus) : nullptr; e != nullptr) {
    e->modifierSurfaces().RemoveAll();
    for (const elementACalculer& s : copies_) e->modifierSurfaces().Add(s);
  }
  CDialog::OnOK();
}

// An empty result means "no name": it covers a blank field and a refused long name. Callers stop
// on it.
CString CDlgSurfacesACalculer::nomSaisi() const {
  CString nom;
  CWnd* champ = GetDlgItem(kNom);
  if (champ != nullptr) champ->GetWindowText(nom);
  nom.Trim();
  // A name longer than the records keep is refused as typed, not cut later: the field is
  // emptied and the person told once.
  if (!nomStockable(nom)) {
    if (champ != nullptr) champ->SetWindowText("");
    CString texte;
    texte.Format("Nom trop long : %d caractères au plus.", kLongueurMaxNomStocke);
    AfxMessageBox(texte.GetString());
    return CString();
  }
  return nom;
}

void CDlgSurfacesACalculer::viderNom() {
  if (CWnd* champ = GetDlgItem(kNom)) champ->SetWindowText("");
}

// A surface is added only when a line is selected in each list and a name is given. Otherwise
// nothing changes.
void CDlgSurfacesACalculer::OnAjouter() {
  CListBox* dessus = liste(kDessus);
  CListBox* dessous = liste(kDessous);
  CListBox* surfaces = liste(kSurfaces);
  if (dessus == nullptr || dessous == nullptr || surfaces == nullptr) return;
  const int i = dessus->GetCurSel(), j = dessous->GetCurSel();
  if (i == LB_ERR || j == LB_ERR) return;
  const CString nom = nomSaisi();
  if (nom.IsEmpty()) return;
  const ligneCandidate& haut = candidates_.at(dessus->GetItemData(i));
  const ligneCandidate& bas = candidates_.at(dessous->GetItemData(j));
  elementACalculer surface;
  surface.nom = nom;
  surface.idDessus = haut.id;
  surface.indexDessus = haut.index;
  surface.typeDessus = haut.type;
  surface.idDessous = bas.id;
  surface.indexDessous = bas.index;
  surface.typeDessous = bas.type;
  // The surface goes to the end of both `copies_` and the list, which keeps rows and copies
  // aligned.
  copies_.push_back(surface);
  surfaces->AddString(nom.GetString());
  // The field is emptied so that the next surface needs a name of its own.
  viderNom();
}

void CDlgSurfacesACalculer::OnEnlever() {
  CListBox* surfaces = liste(kSurfaces);
  const int i = surfaces != nullptr ? surfaces->GetCurSel() : LB_ERR;
  // The same index is removed from the list and from `copies_`, which keeps them aligned.
  if (i != LB_ERR && static_cast<size_t>(i) < copies_.size()) {
    surfaces->DeleteString(static_cast<UINT>(i));
    copies_.erase(copies_.begin() + i);
  }
  viderNom();
}

// The identifier, the index and the kind must all match, because layers share the model's
// identifier. Layer 1 and layer 2 differ only by index. When no candidate matches, the selection
// is cleared.
void CDlgSurfacesACalculer::selectionnerCandidate(int id, const identifiant& source, int32_t index, uint8_t type) {
  CListBox* l = liste(id);
  if (l == nullptr) return;
  for (int i = 0; i < l->GetCount(); ++i) {
    const ligneCandidate& c = candidates_.at(l->GetItemData(i));
    if (c.id == source && c.index == index && c.type == type) {
      l->SetCurSel(i);
      return;
    }
  }
  l->SetCurSel(-1);
}

// LB_SETCURSEL sends no LBN_SELCHANGE, so the selections made here do not run OnSelectionLigne.
// The name shown therefore stays.
void CDlgSurfacesACalculer::OnSelectionSurface() {
  CListBox* surfaces = liste(kSurfaces);
  const int i = surfaces != nullptr ? surfaces->GetCurSel() : LB_ERR;
  if (i == LB_ERR || static_cast<size_t>(i) >= copies_.size()) return;
  const elementACalculer& s = copies_[i];
  selectionnerCandidate(kDessus, s.idDessus, s.indexDessus, s.typeDessus);
  selectionnerCandidate(kDessous, s.idDessous, s.indexDessous, s.typeDessous);
  if (CWnd* champ = GetDlgItem(kNom)) champ->SetWindowText(s.nom.GetString());
}

void CDlgSurfacesACalculer::OnSelectionLigne() {
  // Choosing lines starts a new surface: the one shown is let go, so that the name typed next
  // names the new surface and never renames the former one.
  if (CListBox* surfaces = liste(kSurfaces)) surfaces->SetCurSel(-1);
  viderNom();
}

// The new name is applied only to a selected surface. After OnSelectionLigne clears the selection,
// the typed name just waits for Ajouter. A name that is too long is still refused and the field
// emptied here.
void CDlgSurfacesACalculer::OnQuitteNom() {
  CListBox* surfaces = liste(kSurfaces);
  const int i = surfaces != nullptr ? surfaces->GetCurSel() : LB_ERR;
  const CString nom = nomSaisi();
  if (nom.IsEmpty() || i == LB_ERR || static_cast<size_t>(i) >= copies_.size()) return;
  // The surface takes the new name: the list and what OK stores say the same.
  copies_[i].nom = nom;
  // The row is replaced by deleting and reinserting it at the same index. Deleting drops the
  // selection, so it is set again.
  surfaces->DeleteString(static_cast<UINT>(i));
  surfaces->InsertString(i, nom.GetString());
  surfaces->SetCurSel(i);
}

BEGIN_MESSAGE_MAP(CDlgSurfacesACalculer, CDialog)
  ON_BN_CLICKED(kAjouter, OnAjouter)
  ON_BN_CLICKED(kEnlever, OnEnlever)
  ON_LBN_SELCHANGE(kSurfaces, OnSelectionSurface)
  ON_LBN_SELCHANGE(kDessus, OnSelectionLigne)
  ON_LBN_SELCHANGE(kDessous, OnSelectionLigne)
  ON_EN_KILLFOCUS(kNom, OnQuitteNom)
END_MESSAGE_MAP()

int editerSurfaces(profilTravail& profil) {
  // Surfaces name lines of the type model or ground lines: without either there is nothing to
  // choose from.
  if (etude(profil).getAffectations().getModele().isNull() && profil.nbElevationsTn() < 2) {
    // The command stops only when the assignment names no model and there are fewer than two
    // ground lines. For example, two ground lines without a model still open the dialog.
    MessageBox(nullptr, "Mettez d'abord en placee les profils en travers type !", "Attention", MB_OK | MB_ICONWARNING);
    return 0;
  }
  const CModuleResourceGuard ressources;
  // Without a loaded type table, the model is null and only ground lines are offered, even when
  // the assignment names a model.
  const modelePtravType* modele =
      donneesCourantes.typesPtrav != nullptr ? etude(profil).getModelePtravType(*donneesCourantes.typesPtrav) : nullptr;
  CDlgSurfacesACalculer dialogue(&profil, modele);
  // Returns 1 when OK closed the dialog, 0 otherwise.
  return dialogue.DoModal() == IDOK ? 1 : 0;
}
