// Dialog 166 "Gestion des données" and C:OPTIONSSAUVEGARDEDATA.
#include "Donnees/gestionDonnees.h"

#include <algorithm>
#include <vector>

#include "CDlgChoix.h"
#include "CUndoMark.h"
#include "Donnees/donneesDessin.h"
#include "core/ads.h"
#include "projetsTopo.h"
#include "db/dbdatabase.h"
#include "ui/commdlg.h"
#include "ui/controls.h"
#include "ui/dialog.h"

using zr::ui::DialogTemplate;

namespace {

// Identifiers of dialog 166 and its controls: modele166 lays the controls out under these ids, and
// the message map and DoDataExchange tie the buttons and check boxes to them.
enum : int {
  kIddGestion = 166, kListe = 1404, kTopo = 1405, kMnt = 1406, kModifier = 1375, kPurger = 1407, kCopier = 1408,
  kPartager = 1409
};

// One list column: its title, its alignment and its share of the list's width in percent.
struct colonneDonnees {
  const char* titre;
  int alignement;
  int largeurPourCent;
};
// The order here is the column number c that texteLigneDonnees switches on, from 0 "Idx" to 6 "Sv
// Topo". The shares add up to 100.
constexpr colonneDonnees kColonnes[] = {
    {"Idx", LVCFMT_LEFT, 8},     {"Fichier", LVCFMT_LEFT, 42},  {"MNT", LVCFMT_RIGHT, 10},
    {"Profils", LVCFMT_RIGHT, 10}, {"Topo", LVCFMT_RIGHT, 10}, {"Sv MNT", LVCFMT_RIGHT, 10},
    {"Sv Topo", LVCFMT_RIGHT, 10}};
// The count comes from the array. A column added here without a matching case in texteLigneDonnees
// shows empty cells through its default case.
constexpr int kNombreColonnes = static_cast<int>(sizeof kColonnes / sizeof kColonnes[0]);
// The list's width assumed when the control cannot be found.
constexpr int kLargeurParDefaut = 275;

// The two check boxes are three-state, so the indeterminate state can stand for "leave this flag
// as it is".
DialogTemplate modele166() {
  DialogTemplate t;
  t.id = kIddGestion;
  t.caption = "Gestion des données";
  t.rect = CRect(0, 0, 420, 250);
  t.controls = {
      {kListe, WndKind::ListView, "", LVS_REPORT | LVS_SHOWSELALWAYS, CRect(7, 7, 413, 140), false},
      {IDC_STATIC, WndKind::GroupBox, "Sauvegarde dans le dessin des données ", 0, CRect(7, 146, 200, 214), false},
      {kTopo, WndKind::CheckBox, "Données Topo", BS_AUTO3STATE, CRect(14, 160, 190, 172), false},
      {kMnt, WndKind::CheckBox, "Données Modélisation et calculs", BS_AUTO3STATE, CRect(14, 176, 190, 188), false},
      {kModifier, WndKind::Button, "Modifier !", 0, CRect(14, 194, 90, 208), false},
      {kPurger, WndKind::Button, "Purger les données", 0, CRect(210, 146, 413, 160), false},
      {kCopier, WndKind::Button, "Copier les données d'un autre fichier", 0, CRect(210, 166, 413, 180), false},
      {kPartager, WndKind::Button, "Utiliser les memes données qu'un autre fichier", 0, CRect(210, 186, 413, 200),
       false},
      {IDOK, WndKind::Button, "Fermer", BS_DEFPUSHBUTTON, CRect(343, 226, 413, 240), false},
  };
  return t;
}

const char* ouiNon(int drapeau) { return drapeau != 0 ? "Oui" : "Non"; }

// Works directly on the shared gestionDonneesDessins. Each button changes the data at once, and
// closing the dialog undoes nothing.
class CDlgGestionDonnees : public CDialog {
 public:
  // The template is registered before DoModal asks for dialog kIddGestion.
  explicit CDlgGestionDonnees(gestionDonneesDessins& gestion) : CDialog(kIddGestion, nullptr), gestion_(gestion) {
    enregistrerModeleGestionDonnees();
  }

  // Adds one list row per entry of gestion_.liens, in the same order, so row r and link r stay
  // paired for every later lookup.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (CListCtrl* vue = liste()) {
      vue->SetExtendedStyle(vue->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
      CRect client;
      vue->GetClientRect(&client);
      // Each column gets (largeur - 2) * share / 100. With the fallback of 275, "Fichier" gets 273
      // * 42 / 100 = 114 and "Idx" gets 21.
      const int largeur = client.Width() > 0 ? client.Width() : kLargeurParDefaut;
      for (int c = 0; c < kNombreColonnes; ++c)
        vue->InsertColumn(c, kColonnes[c].titre, kColonnes[c].alignement, (largeur - 2) * kColonnes[c].largeurPourCent / 100);
      for (int r = 0; r < gestion_.liens.GetSize(); ++r) {
        vue->InsertItem(r, "");
        remplirLigne(r);
      }
    }
    // Sets both check boxes to the indeterminate state they start in.
    UpdateData(FALSE);
    return TRUE;
  }

  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, kTopo, topo_);
    DDX_Check(dx, kMnt, mnt_);
  }

 protected:
  // A checked or cleared box sets the matching save flag of every selected row, while an
  // indeterminate box leaves that flag alone. With check boxes set but no row selected, nothing
  // changes and no message is shown.
  void OnModifier() {
    UpdateData(TRUE);
    const int topo = topo_, mnt = mnt_;
    // Back to the state that changes nothing, so that a second press cannot turn saving off
    // for the rows selected next.
    topo_ = mnt_ = BST_INDETERMINATE;
    UpdateData(FALSE);
    if (topo == BST_INDETERMINATE && mnt == BST_INDETERMINATE) {
      MessageBox("Aucune modification à apporter", "Message", MB_OK | MB_ICONWARNING);
      return;
    }
    for (int r : lignesChoisies()) {
      lienDocumentDonnees& lien = gestion_.liens.ElementAt(r);
      if (topo != BST_INDETERMINATE) lien.sauvegardeTopo = topo == BST_CHECKED ? 1 : 0;
      if (mnt != BST_INDETERMINATE) lien.sauvegardeMnt = mnt == BST_CHECKED ? 1 : 0;
      remplirLigne(r);
    }
  }

  // Purges the document of each selected row and refreshes that row. It then reads the check boxes
  // back so topo_ and mnt_ match the screen.
  void OnPurger() {
    for (int r : lignesChoisies()) {
      gestion_.purgerDocument(r);
      remplirLigne(r);
    }
    UpdateData(TRUE);
  }

  // Each selected row gets its own copy of the source's data set.
  void OnCopier() {
    depuisSource(
        "Choisissez le fichier source. Les données seront recopiées et utilisées par les fichiers que vous avez choisi",
        "Copie de données", [this](int r, donneesDuDessin& source) { gestion_.copierVersDocument(r, source); });
  }

  // Each selected row is pointed at the source's data set id, so the rows then share one set and
  // show the same index.
  void OnPartager() {
    depuisSource("Choisissez le fichier source. Les données seront utilisées par les fichiers que vous avez choisi",
                 "Partage de données",
                 [this](int r, donneesDuDessin& source) { gestion_.partagerAvecDocument(r, source.id); });
  }

 private:
  // Null when the control is missing, which is why every caller checks for it.
  CListCtrl* liste() { return static_cast<CListCtrl*>(GetDlgItem(kListe)); }

  // The selected rows that name a record, in the order the list gives them.
  std::vector<int> lignesChoisies() {
    std::vector<int> lignes;
    CListCtrl* vue = liste();
    if (vue == nullptr) return lignes;
    POSITION position = vue->GetFirstSelectedItemPosition();
    while (position != nullptr) {
      const int r = vue->GetNextSelectedItem(position);
      // Keeps only rows that still have a link, so ElementAt and GetAt stay in range.
      if (r >= 0 && r < gestion_.liens.GetSize()) lignes.push_back(r);
    }
    return lignes;
  }

  // Offers the drawings of the rows not selected; the action then runs for each selected row
  // with the chosen drawing's data set. Nothing when no row or every row is selected, or when
  // the choice is cancelled.
  template <typename Action>
  void depuisSource(const char* invite, const char* titre, Action action) {
    const std::vector<int> choisies = lignesChoisies();
    std::vector<int> autres;
    for (int r = 0; r < gestion_.liens.GetSize(); ++r)
      if (std::find(choisies.begin(), choisies.end(), r) == choisies.end()) autres.push_back(r);
    donneesDuDessin* source = nullptr;
    // Example: with three rows and rows 0 and 2 selected, autres is {1}. Choice 0 maps back
    // through autres[0] to row 1, and the source is the data set of row 1's idDonnees. A row
    // without a document is offered as an empty name.
    if (!choisies.empty() && !autres.empty()) {
      CStringArray noms;
      for (int r : autres) {
        const AcApDocument* document = gestion_.liens.GetAt(r).document;
        noms.Add(document != nullptr ? document->fileName() : "");
      }
      int choix = -1;
      // If donneesParId finds no set, source stays null and no row is changed.
      if (chooseItem(&choix, &noms, invite, titre) && choix >= 0 && choix < static_cast<int>(autres.size()))
        source = gestion_.donneesParId(gestion_.liens.GetAt(autres[static_cast<size_t>(choix)]).idDonnees);
    }
    if (source != nullptr) {
      for (int r : choisies) {
        action(r, *source);
        remplirLigne(r);
      }
    }
    UpdateData(TRUE);
  }

  void remplirLigne(int r) {
    CListCtrl* vue = liste();
    // Ignores a row that the list does not hold yet.
    if (vue == nullptr || r >= vue->GetItemCount()) return;
    for (int c = 0; c < kNombreColonnes; ++c) vue->SetItemText(r, c, texteLigneDonnees(gestion_, r, c).GetString());
  }

  gestionDonneesDessins& gestion_;
  int topo_ = BST_INDETERMINATE;
  int mnt_ = BST_INDETERMINATE;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDlgGestionDonnees, CDialog)
  ON_BN_CLICKED(kModifier, OnModifier)
  ON_BN_CLICKED(kPurger, OnPurger)
  ON_BN_CLICKED(kCopier, OnCopier)
  ON_BN_CLICKED(kPartager, OnPartager)
END_MESSAGE_MAP()

}  // namespace

// An out-of-range row or an unknown column gives empty text. When the row's data set cannot be
// found, the count columns show 0.
CString texteLigneDonnees(const gestionDonneesDessins& gestion, int r, int c) {
  CString texte;
  if (r < 0 || r >= gestion.liens.GetSize()) return texte;
  const lienDocumentDonnees& lien = gestion.liens.GetAt(r);
  const donneesDuDessin* d = gestion.donneesParId(lien.idDonnees);
  switch (c) {
    case 0:
      // This shows the position of the row's data set, not the row number, so rows that share a
      // set show the same value.
      texte.Format("%d", gestion.indiceDonnees(lien.idDonnees));
      break;
    case 1:
      if (lien.document != nullptr) {
        texte = lien.document->fileName();
        const AcDbDatabase* db = lien.document->database();
        // A drawing with no database or no file name on disk is marked with " *".
        if (db == nullptr || *db->getFilename() == '\0') texte += " *";
      }
      break;
    case 2:
      texte.Format("%d", d != nullptr ? d->modeles.nbModeles() : 0);
      break;
    case 3:
      texte.Format("%d", d != nullptr ? d->profils.nbProfils() : 0);
      break;
    // Shown as "points (tables)". Tables of 5 and 3 points give "8 (2)". A null table entry counts
    // as a table but adds no points.
    case 4: {
      int points = 0, tables = 0;
      if (d != nullptr) {
        tables = d->projets->tables.GetSize();
        for (int t = 0; t < tables; ++t)
          if (const listePointsDuDessin* table = d->projets->tables.GetAt(t)) points += table->points.GetSize();
      }
      texte.Format("%d (%d)", points, tables);
      break;
    }
    case 5:
      texte = ouiNon(lien.sauvegardeMnt);
      break;
    case 6:
      texte = ouiNon(lien.sauvegardeTopo);
      break;
    default:
      break;
  }
  return texte;
}

// Registers the template with the module's resource handle, so that CDialog finds dialog 166
// there.
void enregistrerModeleGestionDonnees() { zr::ui::registerTemplate(getModuleResourceHandle(), modele166()); }

// After the dialog closes, gives the current document back to the data manager through
// activerDocument. The command returns RTNORM whatever was done in the dialog.
int lspOptionsSauvegardeData() {
  AcApDocManager* documents = acDocManagerPtr();
  {
    // The inner scope ends the resource guard and the dialog before activerDocument runs.
    CModuleResourceGuard ressources;
    CDlgGestionDonnees dialogue(gestionnaireDonnees());
    dialogue.DoModal();
  }
  if (documents != nullptr && documents->curDocument() != nullptr)
    gestionnaireDonnees().activerDocument(documents->curDocument(), 0);
  return RTNORM;
}
