// The dialogs over a model list: the chooser "Sélectionnez un MNT" (109) and the management
// dialog "Modeles TN" (133), with their templates.
#include <memory>

#include "CUndoMark.h"
#include "bornesStockage.h"
#include "Terrain/donneesCourantes.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "ui/commdlg.h"
#include "ui/controls.h"
#include "ui/dialog.h"

using zr::ui::DialogTemplate;

namespace {

// Dialog and control identifiers shared by the templates, the constructors and the message maps; a
// template's id must match the one its dialog's constructor passes, kIddChoix or kIddModeles.
enum : int {
  kIddChoix = 109, kListeChoix = 1324, kTexteChoix = 1323, kDescriptionChoix = 1325,
  kIddModeles = 133, kListeModeles = 1223, kNom = 1237, kModeleActuel = 1226, kCreer = 1234, kSupprimer = 1187,
  kRenommer = 1239, kDupliquer = 1240, kCourant = 1310
};

// LBS_NOTIFY makes the list box send the selection changes that OnSelection handles; the two
// statics show texte_ and description_.
DialogTemplate modele109() {
  DialogTemplate t;
  t.id = kIddChoix;
  t.caption = "Sélectionnez un MNT";
  t.rect = CRect(0, 0, 240, 200);
  t.controls = {
      {kListeChoix, WndKind::ListBox, "", LBS_NOTIFY, CRect(7, 7, 233, 110), false},
      {kTexteChoix, WndKind::Static, "", 0, CRect(7, 114, 233, 126), false},
      {kDescriptionChoix, WndKind::Static, "", 0, CRect(7, 130, 233, 170), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(120, 178, 170, 192), false},
      {IDCANCEL, WndKind::Button, "Cancel", 0, CRect(180, 178, 230, 192), false},
  };
  return t;
}

// The list view is single-select, which agir relies on; Fermer carries IDOK and is the dialog's
// only closing button.
DialogTemplate modele133() {
  DialogTemplate t;
  t.id = kIddModeles;
  t.caption = "Modeles TN";
  t.rect = CRect(0, 0, 260, 220);
  t.controls = {
      {kListeModeles, WndKind::ListView, "", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, CRect(7, 7, 170, 150),
       false},
      {kNom, WndKind::Edit, "", 0, CRect(7, 156, 170, 168), false},
      {IDC_STATIC, WndKind::Static, "Modele actuel:", 0, CRect(7, 176, 70, 188), false},
      {kModeleActuel, WndKind::Static, "", 0, CRect(72, 176, 250, 188), false},
      {kCreer, WndKind::Button, "Créer", 0, CRect(180, 7, 250, 21), false},
      {kSupprimer, WndKind::Button, "Supprimer", 0, CRect(180, 27, 250, 41), false},
      {kRenommer, WndKind::Button, "Renommer", 0, CRect(180, 47, 250, 61), false},
      {kDupliquer, WndKind::Button, "Dupliquer", 0, CRect(180, 67, 250, 81), false},
      {kCourant, WndKind::Button, "Courant", 0, CRect(180, 87, 250, 101), false},
      {IDOK, WndKind::Button, "Fermer", BS_DEFPUSHBUTTON, CRect(180, 196, 250, 210), false},
  };
  return t;
}

// Dialog 109.
class CDlgChoixMnt : public CDialog {
 public:
  // A null invite becomes an empty description; otherwise it is shown until a row is chosen.
  CDlgChoixMnt(listeModelesTerrain* liste, const char* invite)
      : CDialog(kIddChoix, nullptr), liste_(liste), description_(invite != nullptr ? invite : "") {
    // The templates are registered at each construction, before DoModal builds the dialog from its
    // id.
    enregistrerModelesDialoguesMnt();
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* boite = static_cast<CListBox*>(GetDlgItem(kListeChoix));
    // Each row stores the model's identifier as item data rather than its index, cast through
    // uint32_t so a negative value survives the round trip back in OnSelection.
    for (int i = 0; boite != nullptr && i < liste_->nbModeles(); ++i) {
      const modeleTerrain* m = liste_->getModele(i);
      const int ligne = boite->AddString(m->nom().GetString());
      boite->SetItemData(ligne, static_cast<DWORD_PTR>(static_cast<uint32_t>(m->id().getValue())));
    }
    UpdateData(FALSE);
    return TRUE;
  }

  // UpdateData(FALSE) pushes texte_ and description_ to the statics; UpdateData(TRUE) reads them
  // back.
  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kTexteChoix, texte_);
    DDX_Text(dx, kDescriptionChoix, description_);
  }

  // The model the dialog hands back: the one of the chosen row, the current one without a row.
  modeleTerrain* modeleChoisi() const {
    // choisi_ starts as an identifier no model holds, so with no row chosen this falls back to the
    // list's current index, and to null when that index is out of range.
    if (modeleTerrain* m = liste_->trouverParId(choisi_)) return m;
    const int courant = liste_->indiceCourant;
    return courant >= 0 && courant < liste_->nbModeles() ? liste_->getModele(courant) : nullptr;
  }

 protected:
  void OnSelection() {
    // The fields are read first so texte_ keeps what is shown; the description is rebuilt for the
    // new row.
    UpdateData(TRUE);
    description_.Empty();
    auto* boite = static_cast<CListBox*>(GetDlgItem(kListeChoix));
    const int ligne = boite != nullptr ? boite->GetCurSel() : -1;
    if (ligne < 0) {
      // With no selected row the choice is reset, so modeleChoisi falls back to the current model.
      choisi_ = identifiant(-1);
    } else {
      choisi_ = identifiant(static_cast<int>(static_cast<uint32_t>(boite->GetItemData(ligne))));
      if (const modeleTerrain* m = liste_->trouverParId(choisi_))
        description_.Format("MNT Choisi:%s %d sommets \n %d segments %d triangles", m->nom().GetString(),
                            m->tin().nbSommets(), m->tin().nbSegments(), m->tin().nbTriangles());
    }
    UpdateData(FALSE);
  }

 private:
  listeModelesTerrain* liste_;
  CString texte_;
  CString description_;
  identifiant choisi_;  // a new identifier: no model has it
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDlgChoixMnt, CDialog)
  ON_LBN_SELCHANGE(kListeChoix, OnSelection)
END_MESSAGE_MAP()

// Dialog 133.
class CDlgModelesTn : public CDialog {
 public:
  // courant is the caller's current index; deletions keep it pointing at the same model, and the
  // caller reads it back through courant().
  CDlgModelesTn(listeModelesTerrain* liste, int courant)
      : CDialog(kIddModeles, nullptr), liste_(liste), courant_(courant) {
    enregistrerModelesDialoguesMnt();
  }

  int courant() const { return courant_; }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (CListCtrl* vue = vueModeles()) {
      vue->InsertColumn(0, "Modèles", LVCFMT_CENTER, 160);
      // Row i of the view shows model i of the list; every handler uses the selected row directly
      // as a list index, so both must change together.
      for (int i = 0; i < liste_->nbModeles(); ++i) vue->InsertItem(i, liste_->getModele(i)->nom().GetString());
    }
    afficherCourant();
    UpdateData(FALSE);
    return TRUE;
  }

  // Binds the name edit to nom_ and the current model's label to actuel_.
  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kNom, nom_);
    DDX_Text(dx, kModeleActuel, actuel_);
  }

 protected:
  void OnClic(NMHDR*, LRESULT* resultat) {
    // A click copies the selected model's name into the edit field, ready for Renommer.
    agir([this](int ligne) {
      nom_.Empty();
      nom_ = liste_->getModele(ligne)->nom();
    });
    if (resultat != nullptr) *resultat = 0;
  }
  void OnDoubleClic(NMHDR*, LRESULT* resultat) {
    // A double click makes the row current, as the Courant button does.
    OnCourant();
    if (resultat != nullptr) *resultat = 0;
  }
  void OnCourant() {
    agir([this](int ligne) {
      // Only the dialog's index changes here; the list's own current index is left as it is.
      courant_ = ligne;
      afficherCourant();
    });
  }
  void OnCreer() {
    // A name refused by the fields' checks creates nothing.
    if (!UpdateData(TRUE)) return;
    CString texte = nom_;
    texte.Trim(" ");
    if (!nomAdmis(texte)) return;
    // The new model is named Nouveau followed by the typed text, passed through nomStockableCoupe;
    // the duplicate check runs on that final name.
    nom_ = nomStockableCoupe("Nouveau " + texte);
    if (nomPris(nom_, nullptr, "aucun modèle créé")) return;
    auto* modele = new modeleTerrain(kCapaciteModele);
    modele->definirNom(nom_);
    // ajouter returns the row where the view inserts the same name, which keeps the view's rows in
    // line with the list.
    const int ligne = liste_->ajouter(modele);
    if (CListCtrl* vue = vueModeles()) vue->InsertItem(ligne, nom_.GetString());
    UpdateData(FALSE);
  }
  void OnSupprimer() {
    agir([this](int ligne) {
      // The current model cannot be deleted, so courant_ never refers to a removed model.
      if (ligne == courant_) {
        MessageBox("Vous ne pouvez pas supprimer le MNT courant", "Erreur", MB_OK);
        return;
      }
      // UNDO cannot bring a model back: asked first (a script answers "dlg oui" or "dlg non").
      const modeleTerrain* modele = liste_->getModele(ligne);
      CString question;
      question.Format("Supprimer le modèle %s (%d triangles) ?", modele->nom().GetString(), modele->tin().nbTriangles());
      if (MessageBox(question.GetString(), "Modeles TN", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
      // A deleted row above the current one moves it up: current 3 with row 1 deleted becomes 2.
      if (ligne < courant_) --courant_;
      liste_->supprimer(ligne);
      // The list and the view drop the same row, so their indices stay in line.
      if (CListCtrl* vue = vueModeles()) vue->DeleteItem(ligne);
    });
  }
  void OnRenommer() {
    agir([this](int ligne) {
      CString texte = nom_;
      texte.Trim(" ");
      modeleTerrain* modele = liste_->getModele(ligne);
      // A name of spaces only is trimmed to empty and refused, and the model keeps its name.
      if (texte.IsEmpty()) {
        CString message;
        message.Format("Nom vide : le modèle %s garde son nom.", modele->nom().GetString());
        MessageBox(message.GetString(), "Erreur", MB_OK);
        return;
      }
      if (!nomAdmis(texte)) return;
      CString suite;
      suite.Format("le modèle %s garde son nom", modele->nom().GetString());
      // The model being renamed is excluded from the check, so it may keep its own name.
      if (nomPris(texte, modele, suite.GetString())) return;
      modele->definirNom(texte);
      if (CListCtrl* vue = vueModeles()) vue->SetItemText(ligne, 0, texte.GetString());
      // Refreshes the current model's label in case the renamed model is the current one.
      afficherCourant();
    });
  }
  void OnDupliquer() {
    agir([this](int ligne) {
      const modeleTerrain* source = liste_->getModele(ligne);
      modeleTerrain* copie = source->dupliquer();
      // dupliquer returns null when the TIN copy fails; nothing is added then.
      if (copie == nullptr) {
        MessageBox("Mémoire insuffisante pour dupliquer ce MNT", "Erreur", MB_OK);
        return;
      }
      CString nom;
      nom.Format("copie de %s", source->nom().GetString());
      // A second copy of one model is numbered: two models never share a name.
      copie->definirNom(liste_->nomLibre(nomStockableCoupe(nom)));
      const int nouvelle = liste_->ajouter(copie);
      if (CListCtrl* vue = vueModeles()) vue->InsertItem(nouvelle, copie->nom().GetString());
    });
  }

 private:
  CListCtrl* vueModeles() { return static_cast<CListCtrl*>(GetDlgItem(kListeModeles)); }

  // A typed name longer than the records keep is refused, said in a message box.
  bool nomAdmis(const CString& nom) {
    if (nomStockable(nom)) return true;
    CString texte;
    texte.Format("Nom trop long : %d caractères au plus.", kLongueurMaxNomStocke);
    MessageBox(texte.GetString(), "Erreur", MB_OK);
    return false;
  }

  // Whether another model than `sauf` holds `nom`: said in a message box, with what follows
  // (`suite`), so that no two models share a name.
  bool nomPris(const CString& nom, const modeleTerrain* sauf, const char* suite) {
    // modeleNomme skips sauf; with null as sauf, every model is checked.
    if (liste_->modeleNomme(nom, sauf) == nullptr) return false;
    CString texte;
    texte.Format("Le nom « %s » est déjà celui d'un autre modèle : %s.", nom.GetString(), suite);
    MessageBox(texte.GetString(), "Erreur", MB_OK);
    return true;
  }

  // Reads the fields (nothing more when one is refused), runs the action on the selected row
  // when it names a model, shows the fields again.
  template <typename Action>
  void agir(Action action) {
    // When a field is refused, the action is not run and the fields are not rewritten.
    if (!UpdateData(TRUE)) return;
    CListCtrl* vue = vueModeles();
    // The first selected row, -1 when there is none.
    const int ligne = vue != nullptr ? vue->GetNextItem(-1, LVNI_SELECTED) : -1;
    // The bounds check keeps a row with no model behind it away from the action.
    if (ligne >= 0 && ligne < liste_->nbModeles()) action(ligne);
    UpdateData(FALSE);
  }

  void afficherCourant() {
    // An out-of-range current index, such as -1, shows an empty name.
    actuel_ = courant_ >= 0 && courant_ < liste_->nbModeles() ? liste_->getModele(courant_)->nom() : CString();
  }

  listeModelesTerrain* liste_;
  int courant_;
  CString nom_;
  CString actuel_;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDlgModelesTn, CDialog)
  ON_NOTIFY(NM_CLICK, kListeModeles, OnClic)
  ON_NOTIFY(NM_DBLCLK, kListeModeles, OnDoubleClic)
  ON_BN_CLICKED(kCourant, OnCourant)
  ON_BN_CLICKED(kCreer, OnCreer)
  ON_BN_CLICKED(kSupprimer, OnSupprimer)
  ON_BN_CLICKED(kRenommer, OnRenommer)
  ON_BN_CLICKED(kDupliquer, OnDupliquer)
END_MESSAGE_MAP()

}  // namespace

// Both templates are registered under the module's resource handle, so either dialog can be built
// from its id.
void enregistrerModelesDialoguesMnt() {
  HINSTANCE module = getModuleResourceHandle();
  zr::ui::registerTemplate(module, modele109());
  zr::ui::registerTemplate(module, modele133());
}

modeleTerrain* choisirModeleTerrain(const char* invite) {
  listeModelesTerrain* liste = donneesCourantes.modeles;
  // No list, or an empty one, returns null without showing the dialog.
  if (liste == nullptr || liste->nbModeles() == 0) return nullptr;
  // The guard lives until the function returns, so it spans the whole modal loop.
  CModuleResourceGuard ressources;
  CDlgChoixMnt dialogue(liste, invite);
  if (dialogue.DoModal() != IDOK) return nullptr;
  const modeleTerrain* choisi = dialogue.modeleChoisi();
  // The caller receives a new copy made by dupliquer, not the listed model, so changes to it leave
  // the list unchanged; null when no model is found or the copy fails.
  return choisi != nullptr ? choisi->dupliquer() : nullptr;
}

void gererModelesTerrain(listeModelesTerrain* liste, int* indice) {
  // Without a list or an index to write back, no dialog is shown.
  if (liste == nullptr || indice == nullptr) return;
  CModuleResourceGuard ressources;
  CDlgModelesTn dialogue(liste, *indice);
  dialogue.DoModal();
  // Written back however the dialog closed: deletions have already moved the current model.
  *indice = dialogue.courant();
}
