// Dialog 151 "Nouvelle classe de profils en travers".
#include "CDlgNouvelleClassePtrav.h"

#include "dialoguesPtravType.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "ui/controls.h"

using namespace idPtrav;

CDlgNouvelleClassePtrav::CDlgNouvelleClassePtrav(CWnd* parent) : CDialog(kIddNouvelleClasse, parent) {
  enregistrerModelesDialoguesPtrav();
}

// Both names are capped at kLongueurMaxNom. A longer one fails validation, so UpdateData(TRUE)
// returns FALSE and the adding and OK steps stop.
void CDlgNouvelleClassePtrav::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kNomModele, nomModele);
  DDV_MaxChars(dx, nomModele.GetString(), kLongueurMaxNom);
  DDX_Text(dx, kNomCouche, couche_);
  DDV_MaxChars(dx, couche_.GetString(), kLongueurMaxNom);
}

// Adds the trimmed layer name to the list; a blank name adds nothing and nothing checks for
// duplicates. Focus returns to the layer field even when validation failed.
void CDlgNouvelleClassePtrav::OnAjouter() {
  if (UpdateData(TRUE)) {
    CString nom = couche_;
    nom.Trim();
    if (!nom.IsEmpty()) {
      if (auto* liste = static_cast<CListBox*>(GetDlgItem(kListeCouches))) liste->AddString(nom.GetString());
      couche_.Empty();
      UpdateData(FALSE);
    }
  }
  GotoDlgCtrl(GetDlgItem(kNomCouche));
}

// Removes the selected layer; with no selection, the list is unchanged.
void CDlgNouvelleClassePtrav::OnEnlever() {
  UpdateData(TRUE);
  auto* liste = static_cast<CListBox*>(GetDlgItem(kListeCouches));
  const int choisie = liste != nullptr ? liste->GetCurSel() : LB_ERR;
  if (choisie != LB_ERR) liste->DeleteString(static_cast<UINT>(choisie));
  UpdateData(FALSE);
}

// Invalid fields keep the dialog open. Otherwise `couches` is replaced by the list's names in list
// order, and may end up empty.
void CDlgNouvelleClassePtrav::OnOK() {
  if (!UpdateData(TRUE)) return;
  couches.RemoveAll();
  if (auto* liste = static_cast<CListBox*>(GetDlgItem(kListeCouches))) {
    for (int i = 0; i < liste->GetCount(); ++i) {
      CString nom;
      liste->GetText(i, nom);
      couches.Add(nom);
    }
  }
  EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CDlgNouvelleClassePtrav, CDialog)
  ON_BN_CLICKED(kAjouter, OnAjouter)
  ON_BN_CLICKED(kEnlever, OnEnlever)
END_MESSAGE_MAP()
