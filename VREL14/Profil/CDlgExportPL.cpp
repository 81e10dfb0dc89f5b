// Dialog 110: the ".PL" export of chosen profiles.
#include "CDlgExportPL.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "CUndoMark.h"
#include "app/docman.h"
#include "debugUtil.h"
#include "dialogueUtil.h"
#include "ed/userio.h"
#include "Profil/calcul/fichierTexteProfil.h"
#include "Profil/calcul/listeProfils.h"
#include "Profil/calcul/profilTravail.h"
#include "Profil/calcul/exportPL.h"
#include "Profil/transfertListes.h"
#include "Terrain/donneesCourantes.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "ui/commdlg.h"
#include "ui/controls.h"
#include "ui/dialog.h"

using zr::ui::DialogTemplate;

namespace {

// Control identifiers. "Exporter" is the default button instead of IDOK, so Enter exports and the
// dialog stays open; only "Terminer" (IDCANCEL) closes it.
enum : int {
  kIddExportPL = 110,
  kFichier = 1102, kChoisirFichier = 1112, kListe = 1103, kAExporter = 1104,
  kAjouter = 1118, kAjouterTout = 1119, kRetirer = 1120, kRetirerTout = 1121,
  kTailleTextes = 1086, kEchelle = 1088,
  kTn = 1105, kVoirie = 1107, kAssainissement = 1106, kProjet = 1110, kAep = 1092, kGenerique = 1108,
  kTerrassements = 1111, kExporter = 159,
};

// These must agree with the strings that OnQuitteTaille and OnQuitteEchelle put back.
constexpr double kTailleDefaut = 2.5;
constexpr double kEchelleDefaut = 10.0;

// Both lists are report views that keep their selection shown when they lose focus, which the move
// buttons rely on.
DialogTemplate modele110() {
  DialogTemplate t;
  t.id = kIddExportPL;
  t.caption = "Exportation vers Profil en Long";
  t.rect = CRect(0, 0, 330, 250);
  const DWORD vue = LVS_REPORT | LVS_SHOWSELALWAYS;
  t.controls = {
      {IDC_STATIC, WndKind::Static, "Fichier", 0, CRect(7, 9, 40, 21), false},
      {kFichier, WndKind::Edit, "", 0, CRect(44, 7, 260, 21), false},
      {kChoisirFichier, WndKind::Button, "Choisir", 0, CRect(266, 7, 323, 21), false},
      {IDC_STATIC, WndKind::Static, "Liste des Profils", 0, CRect(7, 27, 130, 39), false},
      {kListe, WndKind::ListView, "", vue, CRect(7, 41, 130, 150), false},
      {kAjouter, WndKind::Button, ">", 0, CRect(137, 50, 167, 64), false},
      {kAjouterTout, WndKind::Button, ">>", 0, CRect(137, 70, 167, 84), false},
      {kRetirer, WndKind::Button, "<", 0, CRect(137, 90, 167, 104), false},
      {kRetirerTout, WndKind::Button, "<<", 0, CRect(137, 110, 167, 124), false},
      {IDC_STATIC, WndKind::Static, "Profils a exporter", 0, CRect(174, 27, 297, 39), false},
      {kAExporter, WndKind::ListView, "", vue, CRect(174, 41, 297, 150), false},
      {IDC_STATIC, WndKind::Static, "Taille Textes", 0, CRect(7, 160, 80, 172), false},
      {kTailleTextes, WndKind::Edit, "", 0, CRect(84, 158, 130, 172), false},
      {IDC_STATIC, WndKind::Static, "Echelle Verticale", 0, CRect(7, 178, 80, 190), false},
      {kEchelle, WndKind::Edit, "", 0, CRect(84, 176, 130, 190), false},
      {kTn, WndKind::CheckBox, "TN", BS_AUTOCHECKBOX, CRect(174, 158, 240, 170), false},
      {kVoirie, WndKind::CheckBox, "Voirie", BS_AUTOCHECKBOX, CRect(174, 172, 240, 184), false},
      {kAssainissement, WndKind::CheckBox, "Assainissement", BS_AUTOCHECKBOX, CRect(174, 186, 240, 198), false},
      {kProjet, WndKind::CheckBox, "Projet", BS_AUTOCHECKBOX, CRect(174, 200, 240, 212), false},
      {kAep, WndKind::CheckBox, "AEP", BS_AUTOCHECKBOX, CRect(250, 158, 323, 170), false},
      {kGenerique, WndKind::CheckBox, "Générique", BS_AUTOCHECKBOX, CRect(250, 172, 323, 184), false},
      {kTerrassements, WndKind::CheckBox, "Terrassements", BS_AUTOCHECKBOX, CRect(250, 186, 323, 198), false},
      {kExporter, WndKind::Button, "Exporter", BS_DEFPUSHBUTTON, CRect(200, 228, 260, 242), false},
      {IDCANCEL, WndKind::Button, "Terminer", 0, CRect(266, 228, 323, 242), false},
  };
  return t;
}

// The drawing's folder and name without extension, then ".PL".
CString nomParDefaut() {
  // The path comes back allocated and is released with free once copied. With no path the name is
  // just ".PL"; a drawing at …/route gives …/route.PL.
  char* chemin = getDwgPathNoExt();
  CString nom = chemin != nullptr ? chemin : "";
  std::free(chemin);
  return nom + ".PL";
}

class CDlgExportPL : public CDialog {
 public:
  // The profile list is held by reference and must outlive the dialog; dialogueExportPL keeps it
  // across DoModal.
  explicit CDlgExportPL(listeProfils& profils) : CDialog(kIddExportPL, nullptr), profils_(profils) {
    zr::ui::registerTemplate(getModuleResourceHandle(), modele110());
  }

  // Each row's item data is its index in profils_, which OnExporter uses to find the profile
  // again, so the list must not change while the dialog is open.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    for (int id : {kListe, kAExporter}) {
      CListCtrl* vue = liste(id);
      if (vue == nullptr) continue;
      vue->SetExtendedStyle(vue->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
      vue->InsertColumn(0, "Profil", LVCFMT_LEFT, 100);
    }
    if (CListCtrl* vue = liste(kListe)) {
      for (int i = 0; i < profils_.nbProfils(); ++i) {
        const int ligne = vue->InsertItem(i, profils_.getProfil(i)->getNom().GetString());
        vue->SetItemData(ligne, static_cast<DWORD_PTR>(i));
      }
    }
    // The file name is set before UpdateData(FALSE) writes it to its field. "TN" is then checked
    // by default, since the layer boxes go through no exchange.
    fichier_ = nomParDefaut();
    UpdateData(FALSE);
    CheckDlgButton(kTn, BST_CHECKED);
    return TRUE;
  }

  // Only the file and the two numbers are exchanged; the layer boxes are read directly by coche at
  // export time.
  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kFichier, fichier_);
    DDX_Text(dx, kTailleTextes, tailleTextes_);
    DDX_Text(dx, kEchelle, echelle_);
  }

 protected:
  // The typed text is read first so the file prompt starts from it. On cancel or failure the name
  // is left as it was.
  void OnChoisirFichier() {
    GetDlgItemText(kFichier, fichier_);
    resbuf resultat{};
    if (acedGetFileD("Nom du fichier destination", fichier_, "PL", 7, &resultat) != RTNORM) return;
    if (resultat.restype == RTSTR && resultat.resval.rstring != nullptr) {
      fichier_ = resultat.resval.rstring;
      SetDlgItemText(kFichier, fichier_.GetString());
    }
    // The returned string is owned by the caller and freed here whenever the result is a string,
    // even when it was not used.
    if (resultat.restype == RTSTR) std::free(resultat.resval.rstring);
  }
  void OnAjouter() { deplacer(kListe, kAExporter, /*tout=*/false); }
  void OnAjouterTout() { deplacer(kListe, kAExporter, /*tout=*/true); }
  void OnRetirer() { deplacer(kAExporter, kListe, /*tout=*/false); }
  void OnRetirerTout() { deplacer(kAExporter, kListe, /*tout=*/true); }
  // Spaces around the name are removed as soon as the field is left, so what is shown is what will
  // be written.
  void OnQuitteFichier() {
    CString texte;
    GetDlgItemText(kFichier, texte);
    texte.Trim();
    SetDlgItemText(kFichier, texte.GetString());
  }
  // A size of 0 (or no number) puts the default back.
  void OnQuitteTaille() { valeurNonNulle(kTailleTextes, "2.5"); }
  void OnQuitteEchelle() { valeurNonNulle(kEchelle, "10.0"); }

  // The order of checks: an empty selection is refused before anything is read, then bad numbers
  // stop the export at UpdateData, and then an empty name does.
  void OnExporter() {
    CListCtrl* exportes = liste(kAExporter);
    if (exportes == nullptr || exportes->GetItemCount() == 0) {
      MessageBox("Vous n'avez pas sélectionné de profil à exporter", "Exportation", MB_OK | MB_ICONWARNING);
      return;
    }
    if (!UpdateData(TRUE)) return;
    fichier_.Trim();
    if (fichier_.IsEmpty()) {
      MessageBox("Vous n'avez pas précisé de nom de fichier", "Exportation", MB_OK | MB_ICONWARNING);
      return;
    }
    // Every chosen profile over its whole length (the range stays the widest).
    const parametresExportPL parametres{.tailleTextes = tailleTextes_,
                                        .echelleVerticale = echelle_,
                                        .tn = coche(kTn),
                                        .aep = coche(kAep),
                                        .assainissement = coche(kAssainissement),
                                        .voirie = coche(kVoirie),
                                        .generique = coche(kGenerique),
                                        .terrassements = coche(kTerrassements),
                                        .projet = coche(kProjet),
                                        .modeles = donneesCourantes.modeles};
    // All lines are built in memory, profile after profile in list order, before the file is
    // touched. A refused replacement therefore writes nothing, and a row whose profile is not
    // found is skipped.
    CStringArray toutes;
    for (int r = 0; r < exportes->GetItemCount(); ++r) {
      profilTravail* profil = profils_.getProfil(static_cast<int>(exportes->GetItemData(r)));
      if (profil == nullptr) continue;
      CStringArray lignes;
      exporterPL(*profil, parametres, lignes);
      for (int k = 0; k < lignes.GetSize(); ++k) toutes.Add(lignes[k]);
    }
    // Another file of that name is replaced only on "Oui"; "Non" writes nothing and gives up.
    if (!remplacementAccepte(fichier_.GetString(), "Exportation")) return;
    std::string raison;
    // On failure the reason goes to a message box and to zrGiveUp, and the dialog stays open for
    // another try.
    if (!ecrireFichierTexte(fichier_, toutes, &raison)) {
      const std::string echec = "Echec lors de la création du fichier .PL « " + std::string(fichier_.GetString()) + " » : " + raison;
      MessageBox(echec.c_str(), "Exportation", MB_OK | MB_ICONWARNING);
      zrGiveUp("\n%s", echec.c_str());
      return;
    }
    MessageBox("Exportation vers fichier .PL terminée", "Exportation", MB_OK | MB_ICONWARNING);
  }

 private:
  // The result is cast without checking its kind, and GetDlgItem may return null, so every caller
  // checks for null.
  CListCtrl* liste(int id) { return static_cast<CListCtrl*>(GetDlgItem(id)); }
  bool coche(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }

  // strtod stops at the first character it cannot read. "abc" reads nothing and "0" reads zero, so
  // both get the default; "0.5x" keeps 0.5, and negative numbers are kept as typed.
  void valeurNonNulle(int id, const char* defaut) {
    CString texte;
    GetDlgItemText(id, texte);
    char* fin = nullptr;
    const double v = std::strtod(texte.GetString(), &fin);
    if (fin == texte.GetString() || v == 0.0) SetDlgItemText(id, defaut);
  }

  // The selected rows (or all of them) go to the top of the other list, with their data.
  void deplacer(int source, int destination, bool tout) {
    CListCtrl* de = liste(source);
    CListCtrl* vers = liste(destination);
    if (de == nullptr || vers == nullptr) return;
    transfererLignes(*de, *vers, tout, placeTransfert::enTete);
  }

  listeProfils& profils_;
  CString fichier_;
  double tailleTextes_ = kTailleDefaut;
  double echelle_ = kEchelleDefaut;
  DECLARE_MESSAGE_MAP()
};

// The layer boxes need no handler: BS_AUTOCHECKBOX toggles them, and they are read at export.
BEGIN_MESSAGE_MAP(CDlgExportPL, CDialog)
  ON_BN_CLICKED(kChoisirFichier, OnChoisirFichier)
  ON_BN_CLICKED(kAjouter, OnAjouter)
  ON_BN_CLICKED(kAjouterTout, OnAjouterTout)
  ON_BN_CLICKED(kRetirer, OnRetirer)
  ON_BN_CLICKED(kRetirerTout, OnRetirerTout)
  ON_BN_CLICKED(kExporter, OnExporter)
  ON_EN_KILLFOCUS(kFichier, OnQuitteFichier)
  ON_EN_KILLFOCUS(kTailleTextes, OnQuitteTaille)
  ON_EN_KILLFOCUS(kEchelle, OnQuitteEchelle)
END_MESSAGE_MAP()

}  // namespace

// The resource guard lives for the whole of DoModal, around the construction and the run of the
// dialog.
void dialogueExportPL(listeProfils& profils) {
  CModuleResourceGuard ressources;
  CDlgExportPL dialogue(profils);
  dialogue.DoModal();
}
