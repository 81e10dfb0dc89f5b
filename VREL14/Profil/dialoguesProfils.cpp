// The dialogs of the profiles: "Numérotation" (128) over numbering settings, "Profils" (129) over
// the drawing's profile list, with their templates.
#include "dialoguesProfils.h"

#include "CUndoMark.h"
#include "bornesStockage.h"
#include "app/docman.h"
#include "ed/output.h"
#include "Profil/calcul/listeProfils.h"
#include "Profil/calcul/parametresNumerotation.h"
#include "Profil/calcul/profilTravail.h"
#include "ui/commdlg.h"
#include "ui/controls.h"
#include "ui/dialog.h"

using zr::ui::DialogTemplate;

namespace {

// Dialog and control ids shared by the templates, the DDX calls, the enabling lists and the
// message maps. A changed value must be changed in all of them.
enum : int {
  kIddNumerotation = 128,
  kPrefixe = 1085, kNumeroDepart = 1087, kNumeroArc = 1089, kDebutArc = 1091, kMilieuArc = 1094, kFinArc = 1096,
  kOrigine = 1098, kLargeurReperes = 1099, kSequentielle = 1100, kArcsSepares = 1101, kTailleTextes = 1113,
  kDebutClothoide = 1299, kFinClothoide = 1301, kNumeroClothoide = 1303,
  kIddProfils = 129, kListeProfils = 1114, kChoisir = 1115, kSupprimer = 1116, kCourant = 1117,
};

// The template of dialog 128 is built in code. enregistrerModelesDialoguesProfils registers it
// under kIddNumerotation before CDialog creates the window from that id.
DialogTemplate modele128() {
  DialogTemplate t;
  t.id = kIddNumerotation;
  t.caption = "Numérotation";
  t.rect = CRect(0, 0, 300, 250);
  // Each edit field sits right of its label. The arc and clothoid fields are in two group boxes
  // whose enabling follows appliquerEtats and OnArcsSepares.
  t.controls = {
      {IDC_STATIC, WndKind::Static, "Origine du profil", 0, CRect(7, 9, 100, 21), false},
      {kOrigine, WndKind::Edit, "", 0, CRect(104, 7, 170, 21), false},
      {IDC_STATIC, WndKind::Static, "Largeur des repères", 0, CRect(7, 27, 100, 39), false},
      {kLargeurReperes, WndKind::Edit, "", 0, CRect(104, 25, 170, 39), false},
      {IDC_STATIC, WndKind::Static, "Taille Textes", 0, CRect(7, 45, 100, 57), false},
      {kTailleTextes, WndKind::Edit, "", 0, CRect(104, 43, 170, 57), false},
      {kSequentielle, WndKind::CheckBox, "Numérotation Séquentielle", BS_CHECKBOX, CRect(7, 63, 170, 75), false},
      {IDC_STATIC, WndKind::Static, "Préfixe", 0, CRect(7, 81, 100, 93), false},
      {kPrefixe, WndKind::Edit, "", 0, CRect(104, 79, 170, 93), false},
      {IDC_STATIC, WndKind::Static, "Numéro de départ", 0, CRect(7, 99, 100, 111), false},
      {kNumeroDepart, WndKind::Edit, "", 0, CRect(104, 97, 170, 111), false},
      {kArcsSepares, WndKind::CheckBox, "Numéroter les arcs et clothoides séparèment", BS_CHECKBOX,
       CRect(7, 117, 230, 129), false},
      {IDC_STATIC, WndKind::GroupBox, "Arcs", 0, CRect(7, 133, 145, 220), false},
      {IDC_STATIC, WndKind::Static, "Numéro 1er arc", 0, CRect(12, 145, 80, 157), false},
      {kNumeroArc, WndKind::Edit, "", 0, CRect(84, 143, 140, 157), false},
      {IDC_STATIC, WndKind::Static, "Début", 0, CRect(12, 163, 80, 175), false},
      {kDebutArc, WndKind::Edit, "", 0, CRect(84, 161, 140, 175), false},
      {IDC_STATIC, WndKind::Static, "Milieu", 0, CRect(12, 181, 80, 193), false},
      {kMilieuArc, WndKind::Edit, "", 0, CRect(84, 179, 140, 193), false},
      {IDC_STATIC, WndKind::Static, "Fin", 0, CRect(12, 199, 80, 211), false},
      {kFinArc, WndKind::Edit, "", 0, CRect(84, 197, 140, 211), false},
      {IDC_STATIC, WndKind::GroupBox, "Clothoïdes", 0, CRect(150, 133, 293, 220), false},
      {IDC_STATIC, WndKind::Static, "Num 1ère clothoide", 0, CRect(155, 145, 230, 157), false},
      {kNumeroClothoide, WndKind::Edit, "", 0, CRect(232, 143, 288, 157), false},
      {IDC_STATIC, WndKind::Static, "Début de clothoïde", 0, CRect(155, 163, 230, 175), false},
      {kDebutClothoide, WndKind::Edit, "", 0, CRect(232, 161, 288, 175), false},
      {IDC_STATIC, WndKind::Static, "Fin de clothoïde", 0, CRect(155, 181, 230, 193), false},
      {kFinClothoide, WndKind::Edit, "", 0, CRect(232, 179, 288, 193), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(180, 228, 230, 242), false},
      {IDCANCEL, WndKind::Button, "Cancel", 0, CRect(240, 228, 290, 242), false},
  };
  return t;
}

// Dialog 129: a report-style list view allowing one selected row, a label for the current profile,
// and buttons to choose, delete and close.
DialogTemplate modele129() {
  DialogTemplate t;
  t.id = kIddProfils;
  t.caption = "Profils";
  t.rect = CRect(0, 0, 300, 200);
  t.controls = {
      {kListeProfils, WndKind::ListView, "", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, CRect(7, 7, 230, 160),
       false},
      {kCourant, WndKind::Static, "Profil Courant:", 0, CRect(7, 166, 230, 178), false},
      {kChoisir, WndKind::Button, "Choisir", 0, CRect(240, 7, 293, 21), false},
      {kSupprimer, WndKind::Button, "Supprimer", 0, CRect(240, 27, 293, 41), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(240, 179, 293, 193), false},
  };
  return t;
}

// Dialog 128.
class CDlgNumerotation : public CDialog {
 public:
  // The templates are registered before the window is created. Prefixes are turned into editable
  // text by lirePrefixe, and the two int flags become booleans (non-zero is true).
  explicit CDlgNumerotation(const parametresNumerotation& p) : CDialog(kIddNumerotation, nullptr), params_(p) {
    enregistrerModelesDialoguesProfils();
    prefixe_ = parametresNumerotation::lirePrefixe(p.prefixeGeneral);
    debutArc_ = parametresNumerotation::lirePrefixe(p.prefixeDebutArc);
    milieuArc_ = parametresNumerotation::lirePrefixe(p.prefixeMilieuArc);
    finArc_ = parametresNumerotation::lirePrefixe(p.prefixeFinArc);
    debutClothoide_ = parametresNumerotation::lirePrefixe(p.prefixeDebutClothoide);
    finClothoide_ = parametresNumerotation::lirePrefixe(p.prefixeFinClothoide);
    numeroDepart_ = p.numeroDepart;
    numeroArc_ = p.numeroPremierArc;
    numeroClothoide_ = p.numeroPremiereClothoide;
    origine_ = p.origine;
    largeur_ = p.largeurReperes;
    taille_ = p.tailleTextes;
    sequentielle_ = p.numerotationSequentielle != 0;
    arcsSepares_ = p.arcsSepares != 0;
  }

  // The settings as the dialog left them (after OK).
  const parametresNumerotation& parametres() const { return params_; }

  // The enabled states are applied first, then the two tick boxes are drawn from the flags. They
  // are plain BS_CHECKBOX controls, so their ticks change only where this code sets them.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    appliquerEtats();
    CheckDlgButton(kSequentielle, sequentielle_ ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kArcsSepares, arcsSepares_ ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
  }

  // Ranges checked when the fields are read: the origin within ±kValeurMaxStockee; the mark width
  // and text size within ±kValeurMaxSaisie; the start and first-arc numbers within
  // ±kNumeroMaxStations. The first clothoid number must lie from 1 to kNumeroMaxStations. A value
  // out of range makes UpdateData fail.
  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kOrigine, origine_);
    DDV_MinMaxDouble(dx, origine_, -kValeurMaxStockee, kValeurMaxStockee);
    DDX_Text(dx, kLargeurReperes, largeur_);
    DDV_MinMaxDouble(dx, largeur_, -kValeurMaxSaisie, kValeurMaxSaisie);
    DDX_Text(dx, kTailleTextes, taille_);
    DDV_MinMaxDouble(dx, taille_, -kValeurMaxSaisie, kValeurMaxSaisie);
    DDX_Text(dx, kPrefixe, prefixe_);
    DDX_Text(dx, kNumeroDepart, numeroDepart_);
    DDV_MinMaxInt(dx, numeroDepart_, -kNumeroMaxStations, kNumeroMaxStations);
    DDX_Text(dx, kNumeroArc, numeroArc_);
    DDV_MinMaxInt(dx, numeroArc_, -kNumeroMaxStations, kNumeroMaxStations);
    DDX_Text(dx, kDebutArc, debutArc_);
    DDX_Text(dx, kMilieuArc, milieuArc_);
    DDX_Text(dx, kFinArc, finArc_);
    DDX_Text(dx, kNumeroClothoide, numeroClothoide_);
    DDV_MinMaxInt(dx, numeroClothoide_, 1, kNumeroMaxStations);
    DDX_Text(dx, kDebutClothoide, debutClothoide_);
    DDX_Text(dx, kFinClothoide, finClothoide_);
  }

  // When a field fails validation, the dialog stays open and params_ is untouched. Only after
  // every field passes are the values copied back, prefixes through ecrirePrefixe and flags as 1
  // or 0.
  void OnOK() override {
    if (!UpdateData(TRUE)) return;
    parametresNumerotation::ecrirePrefixe(params_.prefixeGeneral, prefixe_);
    parametresNumerotation::ecrirePrefixe(params_.prefixeDebutArc, debutArc_);
    parametresNumerotation::ecrirePrefixe(params_.prefixeMilieuArc, milieuArc_);
    parametresNumerotation::ecrirePrefixe(params_.prefixeFinArc, finArc_);
    parametresNumerotation::ecrirePrefixe(params_.prefixeDebutClothoide, debutClothoide_);
    parametresNumerotation::ecrirePrefixe(params_.prefixeFinClothoide, finClothoide_);
    params_.numeroDepart = numeroDepart_;
    params_.numeroPremierArc = numeroArc_;
    params_.numeroPremiereClothoide = numeroClothoide_;
    params_.origine = origine_;
    params_.largeurReperes = largeur_;
    params_.tailleTextes = taille_;
    params_.numerotationSequentielle = sequentielle_ ? 1 : 0;
    params_.arcsSepares = arcsSepares_ ? 1 : 0;
    EndDialog(IDOK);
  }

 protected:
  // The flag is toggled by hand, because the box does not tick itself. Then the tick is redrawn
  // and every enabling rule is applied again.
  void OnSequentielle() {
    sequentielle_ = !sequentielle_;
    CheckDlgButton(kSequentielle, sequentielle_ ? BST_CHECKED : BST_UNCHECKED);
    appliquerEtats();
  }
  // Toggles the flag and its tick. Then it enables or disables the seven arc and clothoid controls
  // from the new flag.
  void OnArcsSepares() {
    arcsSepares_ = !arcsSepares_;
    CheckDlgButton(kArcsSepares, arcsSepares_ ? BST_CHECKED : BST_UNCHECKED);
    activer({kNumeroArc, kDebutArc, kMilieuArc, kFinArc, kNumeroClothoide, kDebutClothoide, kFinClothoide},
            arcsSepares_);
  }

 private:
  // An id with no control in the dialog is skipped.
  void activer(std::initializer_list<int> ids, bool actif) {
    for (int id : ids)
      if (CWnd* c = GetDlgItem(id)) c->EnableWindow(actif ? TRUE : FALSE);
  }
  // Sequential numbering enables the prefix, numbers and arc controls; then, while it is on, the
  // arcs-apart flag enables the arc and clothoid controls.
  void appliquerEtats() {
    // The arc controls appear in both lists. When sequential numbering is on, the second call
    // decides their final state from arcsSepares_.
    activer({kPrefixe, kNumeroDepart, kNumeroArc, kDebutArc, kMilieuArc, kFinArc, kArcsSepares}, sequentielle_);
    if (sequentielle_)
      activer({kNumeroArc, kDebutArc, kMilieuArc, kFinArc, kNumeroClothoide, kDebutClothoide, kFinClothoide},
              arcsSepares_);
  }

  parametresNumerotation params_;
  CString prefixe_, debutArc_, milieuArc_, finArc_, debutClothoide_, finClothoide_;
  int numeroDepart_ = 1, numeroArc_ = 1, numeroClothoide_ = 1;
  double origine_ = 0.0, largeur_ = 0.0, taille_ = 0.0;
  bool sequentielle_ = true, arcsSepares_ = true;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDlgNumerotation, CDialog)
  ON_BN_CLICKED(kSequentielle, OnSequentielle)
  ON_BN_CLICKED(kArcsSepares, OnArcsSepares)
END_MESSAGE_MAP()

// Dialog 129.
class CDlgProfils : public CDialog {
 public:
  // The dialog is parented to the host application's main frame.
  explicit CDlgProfils(listeProfils& liste) : CDialog(kIddProfils, acedGetAcadFrame()), liste_(liste) {
    enregistrerModelesDialoguesProfils();
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CListCtrl* vue = vueProfils();
    if (vue != nullptr) {
      vue->SetExtendedStyle(vue->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
      CRect zone;
      vue->GetClientRect(&zone);
      // Column widths are fractions of the list's client width: 400 pixels give 120 for the name
      // and 96 for each of the three counts.
      const int largeur = zone.Width();
      vue->InsertColumn(0, "Profil", LVCFMT_LEFT, largeur * 30 / 100);
      vue->InsertColumn(1, "Longueur", LVCFMT_RIGHT, largeur * 24 / 100);
      vue->InsertColumn(2, "N.Elems", LVCFMT_RIGHT, largeur * 24 / 100);
      vue->InsertColumn(3, "N.Ptrav", LVCFMT_RIGHT, largeur * 24 / 100);
      for (int i = 0; i < liste_.nbProfils(); ++i) {
        const profilTravail& p = *liste_.getProfil(i);
        CString texte;
        const int ligne = vue->InsertItem(i, p.getNom().GetString());
        texte.Format("%.2f", p.longueur());
        vue->SetItemText(ligne, 1, texte.GetString());
        texte.Format("%d", p.getTrace().nbElements());
        vue->SetItemText(ligne, 2, texte.GetString());
        texte.Format("%d", p.getPointsCotes().nombre());
        vue->SetItemText(ligne, 3, texte.GetString());
        // Each row carries the profile's identifier value. profilSelectionne finds the profile by
        // it rather than by row number, since rows and list indices can drift apart once a profile
        // is deleted.
        vue->SetItemData(ligne, static_cast<DWORD_PTR>(static_cast<uint32_t>(p.getId().getValue())));
      }
    }
    const profilTravail* courant = liste_.getProfilCourant();
    // The label is empty when the list has no current profile.
    SetDlgItemText(kCourant, courant != nullptr ? courant->getNom().GetString() : "");
    return TRUE;
  }

 protected:
  // The list's current index changes at once, not on OK; the label shows "Profil Courant "
  // followed by the chosen name.
  void OnChoisir() {
    const int i = profilSelectionne();
    if (i < 0) return;
    liste_.indiceCourant = i;
    SetDlgItemText(kCourant, ("Profil Courant " + liste_.getProfil(i)->getNom()).GetString());
  }
  void OnSupprimer() {
    const int i = profilSelectionne();
    // No selection and the current profile both get the same warning, and nothing is deleted.
    if (i < 0 || i == liste_.indiceCourant) {
      MessageBox("\nVous ne pouvez pas supprimer le profil en cours", "Attention", MB_OK | MB_ICONWARNING);
      return;
    }
    liste_.supprimerProfil(i);
    // The first selected row is the one just deleted from the list; removing it keeps the rows in
    // step with the profiles.
    if (CListCtrl* vue = vueProfils()) vue->DeleteItem(vue->GetNextItem(-1, LVNI_SELECTED));
  }

 private:
  CListCtrl* vueProfils() { return static_cast<CListCtrl*>(GetDlgItem(kListeProfils)); }

  // The index of the profile of the first selected row, found by its identifier; -1 when none.
  int profilSelectionne() {
    CListCtrl* vue = vueProfils();
    const int ligne = vue != nullptr ? vue->GetNextItem(-1, LVNI_SELECTED) : -1;
    if (ligne < 0) return -1;
    // The row data is read back through the same uint32_t cast it was stored with, then compared
    // with each profile's identifier value.
    const auto valeur = static_cast<int>(static_cast<uint32_t>(vue->GetItemData(ligne)));
    for (int i = 0; i < liste_.nbProfils(); ++i)
      if (liste_.getProfil(i)->getId().getValue() == valeur) return i;
    return -1;
  }

  listeProfils& liste_;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDlgProfils, CDialog)
  ON_BN_CLICKED(kChoisir, OnChoisir)
  ON_BN_CLICKED(kSupprimer, OnSupprimer)
END_MESSAGE_MAP()

}  // namespace

// Both templates are registered with the module's resource handle. The two dialog constructors
// call this before creating their windows.
void enregistrerModelesDialoguesProfils() {
  HINSTANCE module = getModuleResourceHandle();
  zr::ui::registerTemplate(module, modele128());
  zr::ui::registerTemplate(module, modele129());
}

// The caller's settings are replaced only when the dialog ends with OK; true then, false
// otherwise.
bool editerNumerotation(parametresNumerotation& parametres) {
  CModuleResourceGuard ressources;
  CDlgNumerotation dialogue(parametres);
  if (dialogue.DoModal() != IDOK) return false;
  parametres = dialogue.parametres();
  return true;
}

// With no profiles, an alert is shown and no dialog is opened.
void dialogueProfils(listeProfils& profils) {
  if (profils.nbProfils() == 0) {
    acedAlert("\nPas de profils à gérer");
    return;
  }
  CModuleResourceGuard ressources;
  CDlgProfils dialogue(profils);
  // The result of DoModal is not used: choices and deletions made with the buttons already changed
  // the list directly.
  dialogue.DoModal();
}
