// Dialog 111: the listing of the plan alignments of chosen profiles.
#include "CDlgListingAxes.h"

#include <memory>
#include <string>
#include <vector>

#include "CHtmlDocumentFichier.h"
#include "CUndoMark.h"
#include "Profil/calcul/listeProfils.h"
#include "compat/paths.h"
#include "Profil/calcul/profilTravail.h"
#include "Profil/transfertListes.h"
#include "ui/commdlg.h"
#include "ui/controls.h"
#include "ui/dialog.h"

using zr::ui::DialogTemplate;

namespace {

// Control identifiers. Only IDOK closes the dialog; "Listing" and "Enregistrer" leave it open.
enum : int {
  kIddListingAxes = 111,
  kProfils = 1335, kChoisis = 1336, kNavigateur = 1109,
  kAjouter = 1329, kAjouterTout = 1330, kRetirer = 1331, kRetirerTout = 1332, kListing = 1333, kEnregistrer = 1334,
};

// The browser control fills the lower part and shows the last listing built.
DialogTemplate modele111() {
  DialogTemplate t;
  t.id = kIddListingAxes;
  t.caption = "Axe en plan";
  t.rect = CRect(0, 0, 460, 300);
  const DWORD vue = LVS_REPORT | LVS_SHOWSELALWAYS;
  t.controls = {
      {IDC_STATIC, WndKind::Static, "Liste des profils", 0, CRect(7, 7, 130, 19), false},
      {kProfils, WndKind::ListView, "", vue, CRect(7, 21, 130, 120), false},
      {kAjouter, WndKind::Button, ">", 0, CRect(137, 30, 167, 44), false},
      {kAjouterTout, WndKind::Button, ">>", 0, CRect(137, 50, 167, 64), false},
      {kRetirer, WndKind::Button, "<", 0, CRect(137, 70, 167, 84), false},
      {kRetirerTout, WndKind::Button, "<<", 0, CRect(137, 90, 167, 104), false},
      {IDC_STATIC, WndKind::Static, "Profils à visualiser", 0, CRect(174, 7, 297, 19), false},
      {kChoisis, WndKind::ListView, "", vue, CRect(174, 21, 297, 120), false},
      {kListing, WndKind::Button, "&Listing", 0, CRect(310, 21, 370, 35), false},
      {kEnregistrer, WndKind::Button, "&Enregistrer", 0, CRect(310, 41, 370, 55), false},
      {kNavigateur, WndKind::WebBrowser, "", 0, CRect(7, 128, 453, 270), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(393, 278, 453, 292), false},
  };
  return t;
}

class CDlgListingAxes : public CDialog {
 public:
  // The profile list is held by reference and must outlive the dialog.
  explicit CDlgListingAxes(listeProfils& profils) : CDialog(kIddListingAxes, nullptr), profils_(profils) {
    zr::ui::registerTemplate(getModuleResourceHandle(), modele111());
  }

  // The browser is attached before the early return, so it is always attached. With no profile,
  // neither list gets columns or rows.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (CWnd* controle = GetDlgItem(kNavigateur)) navigateur_.Attach(controle->GetSafeHwnd());
    if (profils_.nbProfils() == 0) return TRUE;
    for (int id : {kProfils, kChoisis}) {
      CListCtrl* vue = liste(id);
      if (vue == nullptr) continue;
      CRect zone;
      vue->GetClientRect(&zone);
      // The columns share the client width 70/30: a width of 200 gives 139 and 60.
      vue->InsertColumn(0, "Profil", LVCFMT_LEFT, zone.Width() * 70 / 100 - 1);
      vue->InsertColumn(1, "Longueur", LVCFMT_RIGHT, zone.Width() * 30 / 100);
      vue->SetExtendedStyle(vue->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    }
    CListCtrl* vue = liste(kProfils);
    for (int i = 0; vue != nullptr && i < profils_.nbProfils(); ++i)
      ajouterLigne(*vue, *profils_.getProfil(i));
    return TRUE;
  }

  // The page shown last is a temporary file: it goes with the dialog.
  ~CDlgListingAxes() override { oublierPage(); }

 protected:
  void OnAjouter() { deplacer(kProfils, kChoisis, /*tout=*/false); }
  void OnAjouterTout() { deplacer(kProfils, kChoisis, /*tout=*/true); }
  void OnRetirer() { deplacer(kChoisis, kProfils, /*tout=*/false); }
  void OnRetirerTout() { deplacer(kChoisis, kProfils, /*tout=*/true); }

  void OnListing() { afficherListing(); }

  // With no profile chosen, an empty document is saved; otherwise it is the listing just built,
  // which is also shown. The file is only renamed after the user confirms, and overwriting is
  // asked by the file dialog.
  void OnEnregistrer() {
    if (!afficherListing()) document_ = std::make_unique<CHtmlDocument>();
    CFileDialog choix(FALSE, "htm", nullptr,
                      OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOTESTFILECREATE, nullptr, this);
    if (choix.DoModal() != IDOK) return;
    document_->setFileName(choix.GetPathName().c_str());
    // The writer says itself when the page cannot be written.
    if (!ecrirePageHtml(*document_)) return;
    CString texte;
    texte.Format("Fichier [%s] crée", choix.GetPathName().c_str());
    MessageBox(texte, "Création fichier ", MB_OK);
  }

 private:
  CListCtrl* liste(int id) { return static_cast<CListCtrl*>(GetDlgItem(id)); }

  // The item data is the profile's id, not its index; it passes through uint32_t so that a
  // negative id survives the round trip through DWORD_PTR.
  void ajouterLigne(CListCtrl& vue, const profilTravail& p) {
    const int ligne = vue.InsertItem(vue.GetItemCount(), p.getNom().GetString());
    vue.SetItemData(ligne, static_cast<DWORD_PTR>(static_cast<uint32_t>(p.getId().getValue())));
    CString longueur;
    longueur.Format("%.2f", p.getTrace().longueur());
    vue.SetItemText(ligne, 1, longueur.GetString());
  }

  // This reverses the casts of ajouterLigne. The result is null when no profile has that id any
  // more, and callers skip such rows.
  const profilTravail* profilDe(const CListCtrl& vue, int ligne) const {
    return profils_.trouverParId(identifiant(static_cast<int>(static_cast<uint32_t>(vue.GetItemData(ligne)))));
  }

  // The selected rows (or all of them), in order, appended to the other list with their data and
  // the length of their profile.
  void deplacer(int source, int destination, bool tout) {
    CListCtrl* de = liste(source);
    CListCtrl* vers = liste(destination);
    if (de == nullptr || vers == nullptr) return;
    transfererLignes(*de, *vers, tout, placeTransfert::enFin, [&](int nouvelle, int r) {
      CString longueur;
      if (const profilTravail* p = profilDe(*de, r)) longueur.Format("%.2f", p->getTrace().longueur());
      vers->SetItemText(nouvelle, 1, longueur.GetString());
    });
  }

  // The listing of the chosen profiles written to a temporary page and shown; false when no
  // profile is chosen (nothing changes then).
  bool afficherListing() {
    CListCtrl* choisis = liste(kChoisis);
    if (choisis == nullptr || choisis->GetItemCount() == 0) return false;
    document_ = std::make_unique<CHtmlDocument>();
    bool premier = true;
    for (int r = 0; r < choisis->GetItemCount(); ++r) {
      const profilTravail* p = profilDe(*choisis, r);
      if (p == nullptr) continue;
      p->getTrace().ecrireListingHtml(*document_, p->getNom(), p->getPointsCotes().params.origine, premier ? 1 : 0);
      premier = false;
    }
    oublierPage();
    if (ecrirePageHtml(*document_)) {
      page_ = document_->fileName.GetString();
      navigateur_.Navigate(page_.c_str());
    }
    return true;
  }

  // Deletes the temporary page only if one was recorded, then forgets it, so calling twice is
  // harmless.
  void oublierPage() {
    if (!page_.empty()) DeleteFileA(page_.c_str());
    page_.clear();
  }

  listeProfils& profils_;
  CWebBrowser2 navigateur_;
  std::string page_;  // the temporary page shown
  // The document starts empty, so document_ is never null when OnEnregistrer uses it.
  std::unique_ptr<CHtmlDocument> document_ = std::make_unique<CHtmlDocument>();
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDlgListingAxes, CDialog)
  ON_BN_CLICKED(kAjouter, OnAjouter)
  ON_BN_CLICKED(kAjouterTout, OnAjouterTout)
  ON_BN_CLICKED(kRetirer, OnRetirer)
  ON_BN_CLICKED(kRetirerTout, OnRetirerTout)
  ON_BN_CLICKED(kListing, OnListing)
  ON_BN_CLICKED(kEnregistrer, OnEnregistrer)
END_MESSAGE_MAP()

}  // namespace

// The guard lives across the construction and DoModal; the destructor then deletes the last
// temporary page.
void dialogueListingAxes(listeProfils& profils) {
  CModuleResourceGuard ressources;
  CDlgListingAxes dialogue(profils);
  dialogue.DoModal();
}
