// Dialog 150 "Choisir un profil en travers type" and choisirType over a table of types.
#include <cstdint>

#include "CUndoMark.h"
#include "dialoguesPtravType.h"
#include "ptravTypeDessin.h"
#include "tableModelesPtravDialogue.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "ui/controls.h"
#include "ui/dc.h"
#include "ui/dialog.h"

using namespace idPtrav;

namespace {

// The identifier goes through uint32_t into the item data, so -1 (none) is stored as 0xFFFFFFFF
// and comes back as -1.
DWORD_PTR donnee(const identifiant& id) { return static_cast<DWORD_PTR>(static_cast<uint32_t>(id.getValue())); }
identifiant depuisDonnee(DWORD_PTR d) { return identifiant(static_cast<int>(static_cast<uint32_t>(d))); }

// A model combo and a list of that model's types. A null model at construction gives free choice
// among all models; otherwise the model is shown alone and locked.
class CDlgChoixPtravType : public CDialog {
 public:
  CDlgChoixPtravType(tableModelesPtravType* table, const identifiant& modele, const identifiant& typeInitial)
      : CDialog(kIddChoix, nullptr), table_(table), modele_(modele), typeInitial_(typeInitial) {
    enregistrerModelesDialoguesPtrav();
  }

  const identifiant& modele() const { return modele_; }
  const identifiant& typeChoisi() const { return choisi_; }

  // The preview of the preset type is drawn by the paint that Invalidate triggers.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CComboBox* modeles = listeModeles();
    if (modeles != nullptr && modele_.isNull()) {
      // Free choice: every model, sorted by name by the box; the first one shown.
      for (int i = 0; i < table_->GetSize(); ++i) {
        const modelePtravType* m = table_->GetAt(i);
        modeles->SetItemData(modeles->AddString(m->nom.GetString()), donnee(m->id));
      }
      if (modeles->GetCount() > 0) {
        modeles->SetCurSel(0);
        // The model follows the first entry after the box's sorting, which need not be the table's
        // first model.
        modele_ = depuisDonnee(modeles->GetItemData(0));
      }
    } else if (modeles != nullptr) {
      const modelePtravType* m = table_->trouverModele(modele_);
      // A model the table doesn't hold still appears, with an empty name, and keeps its
      // identifier.
      modeles->SetItemData(modeles->AddString(m != nullptr ? m->nom.GetString() : ""), donnee(modele_));
      modeles->SetCurSel(0);
      modeles->EnableWindow(FALSE);
      choisi_ = typeInitial_;
    }
    remplirTypes();
    Invalidate();
    return TRUE;
  }

  // The line selected at OK decides the type, so a model change that left no line selected returns
  // -1.
  void OnOK() override {
    // The type selected in the list, none when none is: a type of the model handed back, or none.
    const int ligne = listeTypes() != nullptr ? listeTypes()->GetCurSel() : LB_ERR;
    choisi_ = ligne != LB_ERR ? depuisDonnee(listeTypes()->GetItemData(ligne)) : identifiant(-1);
    CDialog::OnOK();
  }

 protected:
  // The refilled list selects the preset type again only if the new model holds it.
  void OnModele() {
    CComboBox* modeles = listeModeles();
    const int ligne = modeles != nullptr ? modeles->GetCurSel() : CB_ERR;
    if (ligne == CB_ERR) return;
    modele_ = depuisDonnee(modeles->GetItemData(ligne));
    remplirTypes();
    // The picture of a type of the former model goes.
    apercu(typeSelectionne());
  }
  void OnType() {
    const int ligne = listeTypes() != nullptr ? listeTypes()->GetCurSel() : LB_ERR;
    if (ligne == LB_ERR) return;
    choisi_ = depuisDonnee(listeTypes()->GetItemData(ligne));
    apercu(table_->getType(modele_, choisi_));
  }
  // Redrawn after every paint, else the dialog's own painting would cover the preview. Nothing is
  // drawn when no type is selected.
  void OnPaint() override {
    CDialog::OnPaint();
    if (const ptravType* type = typeSelectionne()) apercu(type);
  }

 private:
  CComboBox* listeModeles() const { return static_cast<CComboBox*>(GetDlgItem(kModeles)); }
  CListBox* listeTypes() const { return static_cast<CListBox*>(GetDlgItem(kTypes)); }

  // The model's types in list order, the preset one selected when it is among them.
  void remplirTypes() {
    CListBox* types = listeTypes();
    if (types == nullptr) return;
    types->ResetContent();
    const listePtravTypes* liste = table_->getTypesDuModele(modele_);
    for (int i = 0; liste != nullptr && i < liste->GetSize(); ++i) {
      const ptravType* t = liste->GetAt(i);
      const int ligne = types->AddString(t->nom.GetString());
      types->SetItemData(ligne, donnee(t->id));
      if (t->id == typeInitial_) types->SetCurSel(ligne);
    }
  }

  // The type of the line selected in the list; null when none is.
  const ptravType* typeSelectionne() const {
    const int ligne = listeTypes() != nullptr ? listeTypes()->GetCurSel() : LB_ERR;
    return ligne != LB_ERR ? table_->getType(modele_, depuisDonnee(listeTypes()->GetItemData(ligne))) : nullptr;
  }

  // The type's preview, or the empty picture.
  void apercu(const ptravType* type) {
    CWnd* zone = GetDlgItem(kApercu);
    if (type != nullptr) {
      dessinerApercu(*type, zone);
      return;
    }
    // No type: the preview area is filled white. A missing control or DC draws nothing.
    CDC* dc = zone != nullptr ? zone->GetDC() : nullptr;
    if (dc == nullptr) return;
    CRect surface;
    zone->GetClientRect(&surface);
    dc->FillSolidRect(&surface, RGB(255, 255, 255));
    zone->ReleaseDC(dc);
  }

  tableModelesPtravType* table_;
  identifiant modele_;
  identifiant typeInitial_;
  // -1 stands for no type chosen.
  identifiant choisi_{-1};
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDlgChoixPtravType, CDialog)
  ON_CBN_SELCHANGE(kModeles, OnModele)
  ON_LBN_SELCHANGE(kTypes, OnType)
END_MESSAGE_MAP()

}  // namespace

// A null or -1 `modele` lets the person pick any model. Cancel returns false and writes nothing.
// OK writes the shown model and the selected type, which is -1 when no line was selected. Null
// output pointers are skipped.
bool choisirType(tableModelesPtravType& table, identifiant* modele, identifiant* typeInitial, identifiant* typeChoisi) {
  const CModuleResourceGuard ressources;
  CDlgChoixPtravType dialogue(&table, modele != nullptr ? *modele : identifiant(-1),
                              typeInitial != nullptr ? *typeInitial : identifiant(-1));
  if (dialogue.DoModal() != IDOK) return false;
  if (modele != nullptr) *modele = dialogue.modele();
  if (typeChoisi != nullptr) *typeChoisi = dialogue.typeChoisi();
  return true;
}
