// Dialog 137 "Profils en travers type" and editerTypesPtrav: the tree of models,
// their types and the types' layers, where models and types are made and deleted and each layer
// record of a type is edited. Every change reaches the table at once.
#include <cstdint>

#include "CDlgNouvelleClassePtrav.h"
#include "CUndoMark.h"
#include "dialogueMasque.h"
#include "dialoguesPtravType.h"
#include "paramsPtravDialogue.h"
#include "ptravTypeDessin.h"
#include "tableModelesPtravDialogue.h"
#include "ed/output.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "ui/controls.h"
#include "ui/dialog.h"

using namespace idPtrav;

namespace {

// Shows a table of cross-section models as a three-level tree: a model, its types, and each type's
// layers. Each item's data holds the model identifier, the type identifier or the layer index, and
// OnSelection recovers the selection from the item's depth. The selection (modele_, type_,
// couche_) drives appliquerRegles and montrerCouche, which enable the controls and show the
// selected layer's record. The check boxes, the end mode and the parameter buttons then write
// straight into that record through recordCouche. New models come from CDlgNouvelleClassePtrav and
// new types from definirDepuisDessin. donnee and depuisDonnee carry an int through the item data
// by way of 32 bits, so -1 comes back as -1.
DWORD_PTR donnee(int valeur) { return static_cast<DWORD_PTR>(static_cast<uint32_t>(valeur)); }
int depuisDonnee(DWORD_PTR d) { return static_cast<int>(static_cast<uint32_t>(d)); }

// The controls that act on a layer's record.
constexpr int kControlesCouche[] = {kSupprimer,    kExtremites,        kFosses,       kParamsFosses,
                                    kPentesTalus,  kBanqDeblais,       kParamsBanqDeblais, kBanqRemblais,
                                    kParamsBanqRemblais, kBoutonApercu, kSauverDefaut, kChargerDefaut};

class CDlgPtravTypes : public CDialog {
 public:
  // Keeps a pointer to the table and a reference to utilisations; both must outlive the dialog, as
  // they do in editerTypesPtrav.
  CDlgPtravTypes(tableModelesPtravType* table, const utilisationsPtravTypes& utilisations)
      : CDialog(kIddTypes, nullptr), table_(table), utilisations_(utilisations) {
    enregistrerModelesDialoguesPtrav();
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CTreeCtrl* a = arbre();
    // The default model's layers belong to the road computation: it is not shown.
    for (int m = 0; a != nullptr && m < table_->GetSize(); ++m) {
      modelePtravType* modele = table_->GetAt(m);
      if (modele->id.getValue() == kIdModeleRoutes) continue;
      HTREEITEM item = a->InsertItem(modele->nom.GetString());
      // A root item's data is its model identifier, which OnSelection reads back for modele_.
      a->SetItemData(item, donnee(modele->id.getValue()));
      listePtravTypes& types = *modele->getTypes();
      for (int t = 0; t < types.GetSize(); ++t) insererType(item, *modele, *types.GetAt(t));
    }
    // No item starts selected, so with oublierSelection every layer control and the delete button
    // start disabled.
    if (a != nullptr) a->SelectItem(nullptr);
    if (auto* modes = static_cast<CComboBox*>(GetDlgItem(kExtremites))) {
      // The position of an entry in this list is the record's modeExtremites: index 0 is "Profil
      // Complet", and index 2, "Calculer selon pentes", is the mode that OnExtremites links to the
      // slopes button.
      for (const char* mode : {"Profil Complet", "Prolonger les extrémités", "Calculer selon pentes",
                               "Prolonger ou supprimer les extrémités"})
        modes->AddString(mode);
    }
    oublierSelection();
    appliquerRegles();
    return TRUE;
  }

  // Only the three check boxes go through the exchange; the tree and the end-mode list are read
  // and set directly.
  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, kBanqDeblais, banquettesDeblai_);
    DDX_Check(dx, kBanqRemblais, banquettesRemblai_);
    DDX_Check(dx, kFosses, fosses_);
  }

 protected:
  void OnSelection(NMHDR*, LRESULT* resultat) {
    if (resultat != nullptr) *resultat = 0;
    // Every level is reset first, so a type selection leaves couche_ at -1 and a model selection
    // leaves both type_ and couche_ at -1.
    oublierSelection();
    CTreeCtrl* a = arbre();
    HTREEITEM item = a != nullptr ? a->GetSelectedItem() : nullptr;
    // The level in the tree tells what the item is: model, type, layer.
    HTREEITEM parent = item != nullptr ? a->GetParentItem(item) : nullptr;
    HTREEITEM grandParent = parent != nullptr ? a->GetParentItem(parent) : nullptr;
    if (item != nullptr && parent == nullptr) {
      modele_ = depuisDonnee(a->GetItemData(item));
      itemModele_ = item;
    } else if (item != nullptr && grandParent == nullptr) {
      type_ = depuisDonnee(a->GetItemData(item));
      modele_ = depuisDonnee(a->GetItemData(parent));
      itemType_ = item;
      itemModele_ = parent;
    } else if (item != nullptr) {
      couche_ = depuisDonnee(a->GetItemData(item));
      type_ = depuisDonnee(a->GetItemData(parent));
      modele_ = depuisDonnee(a->GetItemData(grandParent));
      itemCouche_ = item;
      itemType_ = parent;
      itemModele_ = grandParent;
    }
    // Shows the record when a layer is selected, and in every case reapplies the enabling rules
    // for the new selection.
    montrerCouche();
  }

  void OnCaseFosses() {
    // A captureless lambda, so it converts to the function pointer that caseCochee takes; the flag
    // member and the button it drives are passed with it.
    caseCochee([](paramsPtravType& r, int v) { r.fossesActives = v; }, fosses_, kParamsFosses);
  }
  void OnCaseDeblais() {
    caseCochee([](paramsPtravType& r, int v) { r.banquettesDeblai = v; }, banquettesDeblai_, kParamsBanqDeblais);
  }
  void OnCaseRemblais() {
    caseCochee([](paramsPtravType& r, int v) { r.banquettesRemblai = v; }, banquettesRemblai_, kParamsBanqRemblais);
  }

  void OnExtremites() {
    paramsPtravType* record = recordCouche();
    auto* modes = static_cast<CComboBox*>(GetDlgItem(kExtremites));
    if (record == nullptr || modes == nullptr || modes->GetCurSel() == CB_ERR) return;
    // The list's index becomes the stored mode, and only mode 2 enables the slopes button here.
    record->modeExtremites = modes->GetCurSel();
    activer(kPentesTalus, record->modeExtremites == 2);
  }

  void OnParamsFosses() {
    // The record is edited in place, so the table holds the change as soon as the sub-dialog
    // returns.
    if (paramsPtravType* record = recordCouche()) editerFosses(*record);
  }
  void OnPentesTalus() {
    if (paramsPtravType* record = recordCouche()) editerTalus(*record);
  }
  void OnParamsDeblais() {
    if (paramsPtravType* record = recordCouche()) editerBanquettesDeblais(*record);
  }
  void OnParamsRemblais() {
    if (paramsPtravType* record = recordCouche()) editerBanquettesRemblais(*record);
  }

  // The type's records take the model's defaults: every layer's, or the selected layer's.
  void OnChargerDefaut() {
    ptravType* type = nullptr;
    modelePtravType* modele = nullptr;
    if (!typeEtModele(&type, &modele)) return;
    // With couche_ at -1 (a type selected) every layer is copied; with couche_ at 1 only entry 1
    // is.
    for (int c = 0; c < modele->getNbCouches(); ++c)
      if (couche_ < 0 || c == couche_) type->params[c] = modele->paramsDefaut[c];
    // The boxes are refreshed only when a layer's record is on show.
    if (couche_ >= 0) montrerCouche();
  }

  // The model's defaults take the type's records: every layer's, or the selected layer's.
  void OnSauverDefaut() {
    ptravType* type = nullptr;
    modelePtravType* modele = nullptr;
    if (!typeEtModele(&type, &modele)) return;
    for (int c = 0; c < modele->getNbCouches(); ++c)
      if (couche_ < 0 || c == couche_) modele->paramsDefaut[c] = type->params[c];
  }

  void OnPlusModele() {
    CDlgNouvelleClassePtrav nouvelle(this);
    if (nouvelle.DoModal() != IDOK) return;
    CString nom = nouvelle.nomModele;
    nom.Trim();
    // A blank name or an empty layer list adds nothing, even after OK.
    if (nom.IsEmpty() || nouvelle.couches.GetSize() == 0) return;
    auto* modele = new modelePtravType(0);
    modele->nom = nom;
    for (int i = 0; i < nouvelle.couches.GetSize(); ++i) modele->ajouterCouche(nouvelle.couches[i].GetString(), nullptr);
    table_->ajouterModele(modele);
    // The new model's item goes at the root, with no type children yet, so OnSelection reads it as
    // a model.
    if (CTreeCtrl* a = arbre()) a->SetItemData(a->InsertItem(nom.GetString()), donnee(modele->id.getValue()));
  }

  void OnPlusType() {
    // Types are added only under a selected model, and never under the road model, which the tree
    // does not show.
    if (modele_ < 0 || modele_ == kIdModeleRoutes) return;
    modelePtravType* modele = table_->trouverModele(identifiant(modele_));
    if (modele == nullptr) return;
    ptravType* type = modele->nouveauType();
    // The model item is taken before the type is read from the drawing, and the new type's item
    // goes under it.
    HTREEITEM itemModele = itemModele_;
    bool defini = false;
    {
      // The mask lasts only while definirDepuisDessin runs, and ends before the tree is touched.
      const dialogueMasque masque(*this);
      defini = definirDepuisDessin(*type, *modele);
    }
    if (!defini) {
      // The type is not in the model yet, so it is deleted here rather than left in the table.
      delete type;
      return;
    }
    modele->ajouterType(type);
    if (itemModele != nullptr && arbre() != nullptr)
      insererType(itemModele, *modele, *type);
    else
      acutPrintf("\nProblème !!");
  }

  void OnSupprimer() {
    // A selected layer deletes nothing. A type selection deletes the type. Only a model selection
    // reaches the model, and never the road model.
    if (couche_ >= 0) return;
    if (type_ != -1 && modele_ != -1) {
      supprimerType();
      return;
    }
    if (modele_ != -1 && modele_ != kIdModeleRoutes) supprimerModele();
  }

 private:
  CTreeCtrl* arbre() const { return static_cast<CTreeCtrl*>(GetDlgItem(kArbre)); }

  void oublierSelection() {
    modele_ = type_ = couche_ = -1;
    itemModele_ = itemType_ = itemCouche_ = nullptr;
  }

  // A type's item under its model's, with one child per layer (data: the layer's index).
  void insererType(HTREEITEM itemModele, const modelePtravType& modele, const ptravType& type) {
    CTreeCtrl* a = arbre();
    HTREEITEM item = a->InsertItem(type.nom.GetString(), itemModele);
    a->SetItemData(item, donnee(type.id.getValue()));
    for (int c = 0; c < modele.getNbCouches(); ++c) a->SetItemData(a->InsertItem(modele.getNomCouche(c), item), donnee(c));
  }

  // The selected layer's record of the selected type; null without one.
  paramsPtravType* recordCouche() const {
    if (couche_ < 0) return nullptr;
    ptravType* type = table_->getType(identifiant(modele_), identifiant(type_));
    // An index past the type's records array gives null; typeEtModele lengthens that array to the
    // layer count.
    return type != nullptr && couche_ < type->params.GetSize() ? &type->params[couche_] : nullptr;
  }

  // The selected type and its model, both records arrays reaching every layer; false when either
  // is missing.
  bool typeEtModele(ptravType** type, modelePtravType** modele) const {
    if (type_ == -1) return false;
    *type = table_->chercherTypeParId(type_);
    *modele = table_->trouverModele(identifiant(modele_));
    if (*type == nullptr || *modele == nullptr) return false;
    const int n = (*modele)->getNbCouches();
    while ((*modele)->paramsDefaut.GetSize() < n) (*modele)->paramsDefaut.Add(paramsPtravType());
    while ((*type)->params.GetSize() < n) (*type)->params.Add((*modele)->paramsDefaut[(*type)->params.GetSize()]);
    return true;
  }

  void activer(int id, bool actif) {
    // A control missing from the dialog is skipped.
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(actif ? TRUE : FALSE);
  }

  // Every control of a layer with a layer; deleting and the defaults with a type; deleting with
  // a model.
  void appliquerRegles() {
    // The last call decides. kSupprimer is in the layer list, but it ends up enabled whenever
    // modele_ is set, which a type or layer selection also sets.
    for (int id : kControlesCouche) activer(id, couche_ >= 0);
    for (int id : {kSupprimer, kSauverDefaut, kChargerDefaut}) activer(id, type_ != -1);
    activer(kSupprimer, modele_ != -1);
  }

  // The selected layer's values in the check boxes and the end mode, then the enabling rules;
  // with a layer, each "Paramètres" button follows its box.
  void montrerCouche() {
    if (const paramsPtravType* record = recordCouche()) {
      fosses_ = record->fossesActives != 0 ? 1 : 0;
      banquettesDeblai_ = record->banquettesDeblai != 0 ? 1 : 0;
      banquettesRemblai_ = record->banquettesRemblai != 0 ? 1 : 0;
      UpdateData(FALSE);
      // A stored mode outside the list's four entries leaves the list with no selection.
      if (auto* modes = static_cast<CComboBox*>(GetDlgItem(kExtremites))) modes->SetCurSel(record->modeExtremites);
    }
    appliquerRegles();
    // Without a layer, the parameter buttons stay disabled as appliquerRegles left them.
    if (couche_ < 0) return;
    // appliquerRegles has just enabled every layer control, so each "Paramètres" button is
    // narrowed here to its box.
    activer(kParamsFosses, fosses_ != 0);
    activer(kParamsBanqDeblais, banquettesDeblai_ != 0);
    activer(kParamsBanqRemblais, banquettesRemblai_ != 0);
  }

  // A check box clicked: its value into the selected layer's record, its button following it.
  void caseCochee(void (*stocker)(paramsPtravType&, int), const int& valeur, int bouton) {
    if (couche_ < 0) return;
    UpdateData(TRUE);
    paramsPtravType* record = recordCouche();
    if (record == nullptr) return;
    stocker(*record, valeur);
    activer(bouton, valeur != 0);
  }

  // Whether a work profile assigns the type along it, with the type's model as its model.
  bool typeUtilise() const { return utilisations_.typeUtilise && utilisations_.typeUtilise(modele_, type_); }

  // An unset callback counts as not in use.
  bool modeleUtilise() const { return utilisations_.modeleUtilise && utilisations_.modeleUtilise(modele_); }

  void supprimerType() {
    acutPrintf("\nSuppression d'un ptrav type !");
    // A type in use is refused before anything is removed from the table.
    if (typeUtilise()) {
      MessageBox("Erreur, Ce profil en travers type est utilisé !", "Erreur", MB_OK | MB_ICONWARNING);
      return;
    }
    listePtravTypes* types = table_->getTypesDuModele(identifiant(modele_));
    if (types == nullptr) return;
    // The table entry goes first, then its tree item, which takes its layer children with it.
    types->supprimerA(types->indexDe(identifiant(type_)));
    if (CTreeCtrl* a = arbre()) a->DeleteItem(itemType_);
  }

  void supprimerModele() {
    acutPrintf("\nSuppression d'un modèle !");
    modelePtravType* modele = table_->trouverModele(identifiant(modele_));
    if (modele == nullptr) return;
    // A model still holding types is refused before the usage check is made.
    if (modele->getTypes()->GetSize() > 0) {
      MessageBox("Supprimez d'abord les profils en travers\ntypes avant de supprimer le modèle", "Erreur",
                 MB_OK | MB_ICONWARNING);
      return;
    }
    if (modeleUtilise()) {
      MessageBox("Erreur, transmettez le fichier !!!", "Erreur", MB_OK | MB_ICONWARNING);
      return;
    }
    // The entry whose pointer matches the model found by identifier is removed.
    for (int m = 0; m < table_->GetSize(); ++m)
      if (table_->GetAt(m) == modele) table_->supprimerModeleA(m);
    if (CTreeCtrl* a = arbre()) a->DeleteItem(itemModele_);
  }

  // Not owned. It is edited in place throughout the dialog's life.
  tableModelesPtravType* table_;
  const utilisationsPtravTypes& utilisations_;
  // The selection: model and type identifiers, layer index; -1 for none.
  int modele_ = -1;
  int type_ = -1;
  int couche_ = -1;
  // The tree items of the current selection, which the deletions and OnPlusType use; null for a
  // level that is not selected.
  HTREEITEM itemModele_ = nullptr;
  HTREEITEM itemType_ = nullptr;
  HTREEITEM itemCouche_ = nullptr;
  // The three box values as 0 or 1, filled by montrerCouche and read back by caseCochee.
  int banquettesDeblai_ = 0;
  int banquettesRemblai_ = 0;
  int fosses_ = 0;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDlgPtravTypes, CDialog)
  ON_NOTIFY(TVN_SELCHANGED, kArbre, OnSelection)
  ON_BN_CLICKED(kFosses, OnCaseFosses)
  ON_BN_CLICKED(kBanqDeblais, OnCaseDeblais)
  ON_BN_CLICKED(kBanqRemblais, OnCaseRemblais)
  ON_CBN_SELCHANGE(kExtremites, OnExtremites)
  ON_BN_CLICKED(kParamsFosses, OnParamsFosses)
  ON_BN_CLICKED(kPentesTalus, OnPentesTalus)
  ON_BN_CLICKED(kParamsBanqDeblais, OnParamsDeblais)
  ON_BN_CLICKED(kParamsBanqRemblais, OnParamsRemblais)
  ON_BN_CLICKED(kChargerDefaut, OnChargerDefaut)
  ON_BN_CLICKED(kSauverDefaut, OnSauverDefaut)
  ON_BN_CLICKED(kPlusModele, OnPlusModele)
  ON_BN_CLICKED(kPlusType, OnPlusType)
  ON_BN_CLICKED(kSupprimer, OnSupprimer)
END_MESSAGE_MAP()

}  // namespace

// There is no copy and no result: the changes made while the dialog ran stay in the table
// whichever button closes it.
void editerTypesPtrav(tableModelesPtravType& table, const utilisationsPtravTypes& utilisations) {
  const CModuleResourceGuard ressources;
  CDlgPtravTypes dialogue(&table, utilisations);
  dialogue.DoModal();
}
