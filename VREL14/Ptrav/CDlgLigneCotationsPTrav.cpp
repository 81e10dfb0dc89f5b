// Dialog 160 "Ligne cartouche profil en travers".
#include "CDlgLigneCotationsPTrav.h"

#include "dialoguesCotations.h"
#include "ui/controls.h"

using namespace idCotations;

namespace {
// The decimals as the person sees them: the item's index is the number of decimals.
const char* const kDecimalesOffertes[] = {"1", "1.0", "1.00", "1.000", "1.0000", "1.00000"};
}  // namespace

// The line is copied, so the caller's line stays as it was until it reads `ligne` back after OK.
// The two flags are narrowed to 0 or 1 because DDX_Check accepts only those states; for example, a
// stored value of 5 shows as checked.
CDlgLigneCotationsPTrav::CDlgLigneCotationsPTrav(const ligneCotation& l, CWnd* parent)
    : CDialog(kIddLigne, parent), ligne(l) {
  enregistrerModelesCotations();
  libelle_ = ligne.libelle;
  lignesRappel_ = ligne.lignesRappel != 0 ? 1 : 0;
  decimales_ = ligne.decimales;
  facteurTexte_ = ligne.facteurTexte;
  pasToutCoter_ = ligne.pasToutCoter != 0 ? 1 : 0;
  variationPente_ = ligne.variationPente;
}

BOOL CDlgLigneCotationsPTrav::OnInitDialog() {
  // The strings must be in the box before CDialog::OnInitDialog, whose UpdateData(FALSE) selects
  // item `decimales_`. For example, 2 selects "1.00". With an empty box, no item could be
  // selected.
  if (auto* decimales = static_cast<CComboBox*>(GetDlgItem(kDecimales)))
    for (const char* texte : kDecimalesOffertes) decimales->AddString(texte);
  return CDialog::OnInitDialog();
}

void CDlgLigneCotationsPTrav::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kLibelle, libelle_);
  DDX_Check(dx, kLignesRappel, lignesRappel_);
  // When the box has no selection, DDX_CBIndex reads back -1. This happens when the line's
  // decimals are outside 0 to 5. In that case the previous count is kept instead of -1.
  const int avant = decimales_;
  DDX_CBIndex(dx, kDecimales, decimales_);
  if (decimales_ < 0) decimales_ = avant;
  DDX_Text(dx, kFacteurTexte, facteurTexte_);
  // A factor below the bound makes UpdateData(TRUE) fail, so OnOK returns early and the dialog
  // stays open.
  DDV_MinMaxDouble(dx, facteurTexte_, 0.9999999, 1e36);
  DDX_Check(dx, kPasToutCoter, pasToutCoter_);
  DDX_Text(dx, kVariationPente, variationPente_);
}

void CDlgLigneCotationsPTrav::OnReprendreInfo() { SetDlgItemText(kLibelle, ligne.info.GetString()); }

// Nothing is written to `ligne` unless every control passed validation. The flags are stored as 0
// or 1.
void CDlgLigneCotationsPTrav::OnOK() {
  if (!UpdateData(TRUE)) return;
  ligne.libelle = libelle_;
  ligne.lignesRappel = static_cast<int16_t>(lignesRappel_ != 0);
  ligne.decimales = static_cast<int16_t>(decimales_);
  ligne.facteurTexte = facteurTexte_;
  ligne.pasToutCoter = static_cast<int16_t>(pasToutCoter_ != 0);
  ligne.variationPente = variationPente_;
  EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CDlgLigneCotationsPTrav, CDialog)
  ON_BN_CLICKED(kReprendreInfo, OnReprendreInfo)
END_MESSAGE_MAP()
