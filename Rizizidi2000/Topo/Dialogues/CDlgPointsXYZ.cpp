// Dialog 114 "Points en XYZ" and its template.
#include "CDlgPointsXYZ.h"

#include <iterator>
#include <memory>

#include "CUndoMark.h"
#include "arrondiDecimal.h"
#include "dialoguesPoints.h"
#include "ed/output.h"
#include "Topo/Points/listePointsXYZ.h"
#include "Topo/Points/calcul/nomPoint.h"
#include "Topo/Codes/tableCodification.h"
#include "ui/commdlg.h"

namespace {

// Command ids of the menu items that OnInitDialog builds and the message map routes; kListe is the
// list control of the template.
enum : int {
  kListe = 1018,
  kCharger = 32771, kSauvegarder = 32772, kFusionner = 32773, kFin = 32774, kPlacer = 32775, kRenumeroter = 32776,
};

// The files the list reads and writes: it always writes ".xyz", so both dialogs offer that.
constexpr const char* kExtension = "xyz";
// Filter pairs separated by '|' and ended by "||", as CFileDialog reads them: one entry for XYZ
// files and one for every file.
constexpr const char* kFiltre = "Fichier XYZ (.XYZ)|*.xyz|Tous (*.*)|*.*||";

// One column of the list: its heading, its alignment, and its width as a percentage of the
// header's width.
struct colonne {
  const char* titre;
  int format;
  int pourcent;
};
// The order matches the subitem indexes that remplir writes: 0 name, 1 to 3 X Y Z, 4 code label, 5
// observation. The percentages add up to 100.
constexpr colonne kColonnes[] = {
    {"Numéro", LVCFMT_LEFT, 8}, {"X  ", LVCFMT_RIGHT, 15}, {"Y  ", LVCFMT_RIGHT, 15},
    {"Z  ", LVCFMT_RIGHT, 15},  {"Code", LVCFMT_LEFT, 25}, {"Obs", LVCFMT_LEFT, 22},
};

// The list the rows being sorted refer to.
listePointsXYZ* listeTriee = nullptr;

// Sort callback for CListCtrl::SortItems. a and b are the item data that remplir stored, each
// point's id value, and colonne is the clicked subitem. With no list set, every pair compares
// equal and the order stays.
int comparerLignes(LPARAM a, LPARAM b, LPARAM colonne) {
  return listeTriee != nullptr ? listeTriee->comparer(static_cast<int>(a), static_cast<int>(b), static_cast<int>(colonne)) : 0;
}

// Fixed notation with three decimals, for the X, Y and Z columns.
CString reel(double valeur) { return CString(formatFixed(valeur, 3).c_str()); }

}  // namespace

zr::ui::DialogTemplate modelePointsXYZ() {
  zr::ui::DialogTemplate t;
  t.id = CDlgPointsXYZ::IDD;
  t.caption = "Points en XYZ";
  t.rect = CRect(0, 0, 424, 250);
  t.controls = {
      {kListe, WndKind::ListView, "", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, CRect(10, 0, 416, 242), false},
  };
  return t;
}

BEGIN_MESSAGE_MAP(CDlgPointsXYZ, CDialog)
  ON_COMMAND(kCharger, OnCharger)
  ON_COMMAND(kFusionner, OnFusionner)
  ON_COMMAND(kSauvegarder, OnSauvegarder)
  ON_COMMAND(kRenumeroter, OnRenumeroter)
  ON_COMMAND(kPlacer, OnPlacer)
  ON_COMMAND(kFin, OnFin)
  ON_NOTIFY(LVN_COLUMNCLICK, kListe, OnColumnClick)
END_MESSAGE_MAP()

BOOL CDlgPointsXYZ::OnInitDialog() {
  CDialog::OnInitDialog();
  // The "Table" popup holds the file commands, with a separator between save and merge.
  auto* table = new CMenu;
  table->CreatePopupMenu();
  table->AppendMenu(MF_STRING, kCharger, "Charger ...");
  table->AppendMenu(MF_STRING, kSauvegarder, "&Sauvegarder");
  table->AppendMenu(MF_SEPARATOR);
  table->AppendMenu(MF_STRING, kFusionner, "Fusionner");
  table->AppendMenu(MF_STRING, kFin, "Fin");
  auto* pointsMenu = new CMenu;
  pointsMenu->CreatePopupMenu();
  pointsMenu->AppendMenu(MF_STRING, kPlacer, "&Placer dans le dessin");
  pointsMenu->AppendMenu(MF_STRING, kRenumeroter, "&Renuméroter");
  // menu_ is a member so the menu bar lasts as long as the dialog window that shows it.
  menu_.CreateMenu();
  menu_.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(table), "Table");
  menu_.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(pointsMenu), "&Points");
  SetMenu(&menu_);

  // Without the list control the dialog fails its initialisation before any column is made.
  CWnd* controle = GetDlgItem(kListe);
  if (controle == nullptr) return FALSE;
  liste_.Attach(controle->GetSafeHwnd());
  liste_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_TRACKSELECT | LVS_EX_GRIDLINES);
  CRect client;
  // Column widths are taken as percentages of the header's client width.
  if (CHeaderCtrl* entete = liste_.GetHeaderCtrl()) entete->GetClientRect(&client);
  for (int c = 0; c < static_cast<int>(std::size(kColonnes)); ++c) {
    liste_.InsertColumn(c, kColonnes[c].titre, kColonnes[c].format, client.Width() * kColonnes[c].pourcent / 100);
  }
  // Rows are filled only after the columns exist, since remplir writes subitems 1 to 5.
  remplir();
  return TRUE;
}

void CDlgPointsXYZ::remplir() {
  // The rows are rebuilt from scratch, so after a load, merge or renumbering the table follows the
  // list's current order. With no list, the table stays empty.
  liste_.DeleteAllItems();
  if (liste == nullptr) return;
  // Reserves room for the points plus 10 rows before they are inserted.
  liste_.SetItemCount(liste->points.GetSize() + 10);
  for (int i = 0; i < liste->points.GetSize(); ++i) {
    const pointXYZ& p = liste->points[i];
    // Each row's item data is the point's id, which comparerLignes hands back to
    // listePointsXYZ::comparer when a column is clicked.
    const int ligne = liste_.InsertItem(LVIF_TEXT | LVIF_PARAM, i, p.nom, 0, 0, 0, p.id.getValue());
    liste_.SetItemText(ligne, 1, reel(p.X));
    liste_.SetItemText(ligne, 2, reel(p.Y));
    // A point without altitude shows none, as the drawing-points dialog shows it.
    liste_.SetItemText(ligne, 3, p.Z != kSansAltitude ? reel(p.Z) : CString());
    // The code column stays empty when no codification table was given.
    if (codes != nullptr) liste_.SetItemText(ligne, 4, codes->libelleDuCode(p.code));
    liste_.SetItemText(ligne, 5, p.observation);
  }
}

// The chosen path becomes the list's chemin before charger runs. A cancelled file dialog leaves
// both the list and its path unchanged.
void CDlgPointsXYZ::lireFichier(bool viderAvant) {
  if (liste == nullptr) return;
  // TRUE makes this an Open dialog, and OFN_FILEMUSTEXIST accepts only an existing file.
  CFileDialog fichier(TRUE, kExtension, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFiltre, this);
  if (fichier.DoModal() != IDOK) return;
  liste->chemin = fichier.GetPathName().c_str();
  liste->charger(nullptr, viderAvant);
  remplir();
}

void CDlgPointsXYZ::OnCharger() { lireFichier(/*viderAvant=*/true); }

void CDlgPointsXYZ::OnFusionner() { lireFichier(/*viderAvant=*/false); }

void CDlgPointsXYZ::OnSauvegarder() {
  if (liste == nullptr) return;
  // FALSE makes this a Save dialog. It asks before overwriting, requires the folder to exist, and
  // adds the xyz extension to a name typed without one.
  CFileDialog fichier(FALSE, kExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, kFiltre,
                      this);
  if (fichier.DoModal() != IDOK) return;
  liste->sauver(fichier.GetPathName().c_str());
}

// Numbering is offered from 1 with an empty prefix and suffix. Cancelling editerNumerotation
// changes nothing.
void CDlgPointsXYZ::OnRenumeroter() {
  if (liste == nullptr) return;
  CString prefixe;
  CString suffixe;
  int premier = 1;
  if (!editerNumerotation(prefixe, premier, suffixe)) return;
  // Prefix and suffix are checked together before any point is renamed, so a refused text leaves
  // every point as it was.
  if (!nomPointStockable(prefixe + suffixe)) {
    acutPrintf("\nPréfixe ou suffixe refusé : il a des caractères que Windows-1252 ne connaît pas.");
    return;
  }
  liste->renumeroter(prefixe, premier, suffixe);
  remplir();
}

void CDlgPointsXYZ::OnPlacer() {
  if (liste != nullptr) liste->placerDansDessin(nullptr);
}

// The dialog always ends with 0, so DoModal in afficher returns the same whichever way it closes.
void CDlgPointsXYZ::OnFin() { EndDialog(0); }

// The callback cannot reach the dialog, so the list to compare with goes through the file-scope
// listeTriee, set just before each sort. The sort key is the clicked subitem index.
void CDlgPointsXYZ::OnColumnClick(NMHDR* hdr, LRESULT* result) {
  const auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
  listeTriee = liste;
  liste_.SortItems(comparerLignes, static_cast<DWORD_PTR>(nm->iSubItem));
  *result = 0;
}

// Shows the dialog modally over this list, with this list's codification table. The resource guard
// covers the whole DoModal, and the dialog is freed when it returns.
void listePointsXYZ::afficher() {
  CModuleResourceGuard guard;
  auto dialogue = std::make_unique<CDlgPointsXYZ>();
  dialogue->liste = this;
  dialogue->codes = codes;
  dialogue->DoModal();
}
