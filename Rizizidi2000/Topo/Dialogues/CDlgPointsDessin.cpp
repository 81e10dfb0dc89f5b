// Dialog 125 "Points du dessin", its template, and the choice of a point.
#include "CDlgPointsDessin.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "CDlgProgression.h"
#include "CUndoMark.h"
#include "db/dbapserv.h"
#include "dialoguesPoints.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Topo/Points/exportPoints.h"
#include "Topo/Points/blocsPoints.h"
#include "listePointsDuDessin.h"
#include "modeleDialogue.h"
#include "Topo/Points/calcul/nomPoint.h"
#include "Topo/Points/calcul/nomsPoints.h"
#include "Topo/Points/stockageTopo.h"
#include "Topo/Codes/tableCodification.h"
#include "Topo/Points/tableCoordonnees.h"
#include "ui/commdlg.h"

namespace {

// The control identifiers of dialog 125, shared by the template, the message map and the handlers.
enum : int {
  kCombo = 1035, kListe = 1112,
  kExporter = 1110, kTableXYZ = 1111, kPlacer = 1100, kImporter = 1114, kRaffraichir = 1113,
};

// One button of the mode mask: the bit of `masque` that shows it, and its control id.
struct boutonMasque {
  int bit;
  int id;
};
// OnInitDialog hides each button whose bit is clear in `masque`; a mask of 5 (1 | 4) shows only
// "Exporter" and "Placer".
constexpr boutonMasque kBoutons[] = {{kMasqueExporter, kExporter},
                                     {kMasqueTableXYZ, kTableXYZ},
                                     {kMasquePlacer, kPlacer},
                                     {kMasqueImporter, kImporter},
                                     {kMasqueRaffraichir, kRaffraichir}};

// The first combo entry; its item data of -1 makes filtreCode return -1, meaning every code.
constexpr const char* kTousLesCodes = "*** TOUS LES CODES ***";
constexpr const char* kFiltreExport =
    "Fichier N° X Y Z (.xyz)|*.xyz|Fichier Texte N° X Y Z (.TXT)|*.txt|Fichier HTML(.htm)|*.htm; *.html|Tous (*.*)|*.*||";

// The sort of the list, kept from one opening of the dialog to the next.
int colonneTri = -1;
// Flips on a second click on the same column; a click on a new column keeps the current direction.
bool triCroissant = true;
// The table the sort callback reads. It is set just before each sort, because SortItems hands the
// callback only the two item data and the column.
listePointsDuDessin* tableTriee = nullptr;

// A three-way comparison; integer positions and codes go through it by conversion to double.
int signe(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// `a` and `b` are the item data of two rows, that is positions in the table set by remplirListe,
// not row numbers. Positions outside the table compare as equal.
int comparerPoints(LPARAM a, LPARAM b, LPARAM colonne) {
  listePointsDuDessin* t = tableTriee;
  const int ia = static_cast<int>(a);
  const int ib = static_cast<int>(b);
  if (t == nullptr || ia < 0 || ib < 0 || ia >= t->nbPoint() || ib >= t->nbPoint()) return 0;
  pointDuDessin& pa = t->points[ia];
  pointDuDessin& pb = t->points[ib];
  int ordre = 0;
  switch (colonne) {
    // "Ordre" sorts by table position, the order in which the rows were added.
    case 0: ordre = signe(ia, ib); break;
    case 1: ordre = comparerNomsPoints(pa.name, pb.name); break;
    case 2: ordre = signe(pa.X, pb.X); break;
    case 3: ordre = signe(pa.Y, pb.Y); break;
    case 4: ordre = signe(pa.Z, pb.Z); break;  // no altitude is 1e38: last
    case 5: ordre = signe(pa.code, pb.code); break;
    default: break;
  }
  // A descending sort negates the result, so equal items still compare as equal.
  return triCroissant ? ordre : -ordre;
}

CString reel(double valeur) {
  CString texte;
  // Three decimals, so 12.34567 shows as 12.346.
  texte.Format("%.3f", valeur);
  return texte;
}

// The buttons stand in one column right of the list.
zr::ui::ControlTemplate bouton(int id, const char* texte, int y, DWORD style = 0) {
  // Every action button gets x 330 and width 65; only its y changes.
  return modeleDialogue::bouton(id, texte, 330, y, 65, style);
}

}  // namespace

zr::ui::DialogTemplate modelePointsDessin() {
  zr::ui::DialogTemplate t;
  t.id = CDlgPointsDessin::IDD;
  t.caption = "Points du dessin";
  t.rect = CRect(0, 0, 400, 250);
  t.controls = {
      {IDC_STATIC, WndKind::Static, "Code", 0, CRect(7, 9, 30, 19), false},
      {kCombo, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(35, 7, 320, 100), false},
      {kListe, WndKind::ListView, "", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, CRect(7, 25, 320, 243), false},
      bouton(kExporter, "E&xporter", 25),
      bouton(kTableXYZ, "&Table XYZ", 45),
      bouton(kPlacer, "Placer", 65),
      bouton(kImporter, "&Importer", 85),
      bouton(kRaffraichir, "&Rafraîchir", 105),
      bouton(IDOK, "&Fermer", 229, BS_DEFPUSHBUTTON),
  };
  return t;
}

BEGIN_MESSAGE_MAP(CDlgPointsDessin, CDialog)
  ON_CBN_SELCHANGE(kCombo, OnChangeCode)
  ON_NOTIFY(LVN_COLUMNCLICK, kListe, OnColumnClick)
  ON_BN_CLICKED(kExporter, OnExporter)
  ON_BN_CLICKED(kTableXYZ, OnTableXYZ)
  ON_BN_CLICKED(kPlacer, OnPlacer)
  ON_BN_CLICKED(kImporter, OnImporter)
  ON_BN_CLICKED(kRaffraichir, OnRaffraichir)
END_MESSAGE_MAP()

BOOL CDlgPointsDessin::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const boutonMasque& b : kBoutons) {
    if (CWnd* bouton = GetDlgItem(b.id)) bouton->ShowWindow((masque & b.bit) != 0 ? SW_SHOW : SW_HIDE);
  }
  if (CWnd* c = GetDlgItem(kCombo)) combo_.Attach(c->GetSafeHwnd());
  if (CWnd* l = GetDlgItem(kListe)) liste_.Attach(l->GetSafeHwnd());
  // Position -1 lets codeInitial choose the entry. This must come before the list is filled,
  // because remplirListe takes its filter from the combo.
  remplirCodes(-1, codeInitial);

  liste_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
  CRect client;
  if (CHeaderCtrl* entete = liste_.GetHeaderCtrl()) entete->GetClientRect(&client);
  // Column widths come from the header width: 10% for "Ordre" and 18% for each of the other five,
  // which makes 100%. A width of 600 gives 60 and 108.
  const int largeur = client.Width();
  liste_.InsertColumn(0, "Ordre", LVCFMT_LEFT, largeur * 10 / 100);
  int c = 1;
  for (const char* titre : {"Num", "X", "Y", "Z", "Code"}) liste_.InsertColumn(c++, titre, LVCFMT_RIGHT, largeur * 18 / 100);
  if (table != nullptr) {
    // Room is reserved for the whole table; remplirListe then inserts only the rows that pass the
    // filter.
    liste_.SetItemCountEx(table->nbPoint(), LVSICF_NOINVALIDATEALL);
    remplirListe(filtreCode());
  }
  return TRUE;
}

void CDlgPointsDessin::remplirCodes(int position, int code) {
  if (codes == nullptr || !combo_.IsWindow()) return;
  combo_.ResetContent();
  // Each entry's item data is its index in the library, not its code; filtreCode turns the index
  // back into a code.
  combo_.SetItemData(combo_.AddString(kTousLesCodes), static_cast<DWORD_PTR>(-1));
  int choisie = 0;
  for (int i = 0; i < codes->codes.GetSize(); ++i) {
    CString texte;
    // "%04d" pads the code, so code 12 labelled "Borne" reads "0012   Borne".
    texte.Format("%04d   %s", codes->codes[i].code, codes->codes[i].libelle.GetString());
    const int entree = combo_.AddString(texte);
    combo_.SetItemData(entree, static_cast<DWORD_PTR>(i));
    // Entry 0 is the every-code entry, so `choisie == 0` means no match yet; the first entry with
    // the code wins. A code of -1, or one not in the library, leaves entry 0.
    if (choisie == 0 && codes->codes[i].code == code) choisie = entree;
  }
  // An explicit position that still exists after the refill wins over the code.
  if (position >= 0 && position < combo_.GetCount()) choisie = position;
  combo_.SetCurSel(choisie);
}

int CDlgPointsDessin::filtreCode() {
  const int entree = combo_.GetCurSel();
  if (codes == nullptr || entree < 0) return -1;
  const int i = static_cast<int>(combo_.GetItemData(entree));
  // Item data outside the library, such as the -1 of the every-code entry, gives -1.
  return i >= 0 && i < codes->codes.GetSize() ? codes->codes[i].code : -1;
}

void CDlgPointsDessin::remplirListe(int filtre) {
  if (codes == nullptr || table == nullptr || !combo_.IsWindow() || !liste_.IsWindow()) return;
  liste_.DeleteAllItems();
  // `ligne` counts the rows shown, while each row's item data keeps its table position. A filter
  // that keeps points 3 and 7 shows "Ordre" 0 and 1, with data 3 and 7.
  int ligne = 0;
  for (int j = 0; j < table->nbPoint(); ++j) {
    pointDuDessin& p = table->points[j];
    if (filtre != -1 && p.code != filtre) continue;
    CString ordre;
    ordre.Format("%d", ligne);
    const int i = liste_.InsertItem(LVIF_TEXT | LVIF_PARAM, ligne, ordre, 0, 0, 0, j);
    liste_.SetItemText(i, 1, p.name);
    liste_.SetItemText(i, 2, reel(p.X));
    liste_.SetItemText(i, 3, reel(p.Y));
    // A point without altitude shows an empty Z cell.
    liste_.SetItemText(i, 4, p.Z != kSansAltitude ? reel(p.Z) : CString());
    CString code;
    code.Format("%d", p.code);
    liste_.SetItemText(i, 5, code);
    ++ligne;
  }
}

std::vector<int> CDlgPointsDessin::lignesExportees() {
  std::vector<int> positions;
  // When no row is selected every row is taken. Positions follow the current list order, so a sort
  // also changes the export order.
  const bool selection = liste_.GetSelectedCount() > 0;
  for (int i = 0; i < liste_.GetItemCount(); ++i) {
    if (selection && (liste_.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
    positions.push_back(static_cast<int>(liste_.GetItemData(i)));
  }
  return positions;
}

void CDlgPointsDessin::OnChangeCode() {
  // Refilling the list does not apply the remembered sort; rows return to table order until a
  // column is clicked.
  if (combo_.GetCurSel() >= 0) remplirListe(filtreCode());
}

void CDlgPointsDessin::OnColumnClick(NMHDR* hdr, LRESULT* result) {
  const int colonne = reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem;
  // Clicking the same column again reverses the direction. Clicking Z twice and then X gives X
  // descending.
  tableTriee = table;
  if (colonne == colonneTri) triCroissant = !triCroissant;
  else colonneTri = colonne;
  liste_.SortItems(comparerPoints, static_cast<DWORD_PTR>(colonne));
  *result = 0;
}

void CDlgPointsDessin::OnRaffraichir() {
  if (table == nullptr) return;
  // The table is brought up to date by rafraichirTables, then the rows are rebuilt with the
  // current filter.
  rafraichirTables(*table);
  remplirListe(filtreCode());
}

void CDlgPointsDessin::OnImporter() {
  if (table == nullptr) return;
  // The nine choices are filled by the import dialog. A cancelled dialog, or one with nothing
  // ticked, imports nothing.
  bool choix[9] = {};
  if (!dialogueImportation(choix[0], choix[1], choix[2], choix[3], choix[4], choix[5], choix[6], choix[7], choix[8])) {
    return;
  }
  if (std::none_of(std::begin(choix), std::end(choix), [](bool c) { return c; })) return;
  {
    // `masque` lives only for the import, so whatever it does to the dialog ends before the combo
    // and list are refilled.
    dialogueMasque masque(*this);
    table->importFromDrawing(choix[0], choix[1], choix[2], choix[3], choix[4], choix[5], choix[6], choix[7], choix[8]);
  }
  // The import may have added codes to the library: the entries are made again, the same
  // position selected.
  remplirCodes(combo_.GetCurSel(), codeInitial);
  remplirListe(filtreCode());
}

void CDlgPointsDessin::OnPlacer() {
  if (table == nullptr || codes == nullptr) return;
  CDlgProgression progression(kModeleProgressionTopo, kBarreProgressionTopo, kPourcentageProgressionTopo);
  // The range covers the whole table and every point steps once, filtered out or not, so the bar
  // reaches its end.
  progression.setRange(0, table->nbPoint());
  progression.setStep(1);
  const bool fenetre = progression.create() != 0;
  // The library's layers are created in the working database before any point is drawn.
  codes->creerCalques(acdbHostApplicationServices()->workingDatabase());
  const int filtre = filtreCode();
  for (int j = 0; j < table->nbPoint(); ++j) {
    if (filtre == -1 || table->points[j].code == filtre) table->points[j].updateDrawing();
    if (fenetre) progression.stepIt();
  }
}

void CDlgPointsDessin::OnExporter() {
  if (table == nullptr || codes == nullptr) return;
  std::vector<int> positions = lignesExportees();
  // A point whose block was erased is no longer in the drawing: the export leaves it out and
  // names it, until "Rafraîchir" takes it out of the table.
  std::vector<std::string> effaces;
  // Positions outside the table are kept. Erased blocks are named in list order and their points
  // are taken out of what is written.
  positions.erase(std::remove_if(positions.begin(), positions.end(),
                                 [&](int i) {
                                   if (i < 0 || i >= table->nbPoint()) return false;
                                   pointDuDessin& p = table->points[i];
                                   const AcDbObjectId bloc = p.block;
                                   if (bloc.isNull() || !bloc.isErased()) return false;
                                   effaces.emplace_back(p.getNomPoint());
                                   return true;
                                 }),
                  positions.end());
  // A save dialog with "xyz" as the default extension, asking before it overwrites a file.
  CFileDialog fichier(FALSE, "xyz", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                      kFiltreExport, this);
  if (fichier.DoModal() != IDOK) return;
  CDlgProgression progression(kModeleProgressionTopo, kBarreProgressionTopo, kPourcentageProgressionTopo);
  // The range counts only the positions left after erased points are removed.
  progression.setRange(0, static_cast<int>(positions.size()));
  progression.setStep(1);
  // When the progress window cannot be created, the writers receive a null window.
  CDlgProgression* fenetre = progression.create() != 0 ? &progression : nullptr;
  CString extension = fichier.GetFileExt().c_str();
  extension.MakeLower();
  const std::string chemin = fichier.GetPathName();
  // The extension is compared in lower case, so ".HTML" also writes a page; any other extension
  // writes text.
  const bool page = extension == "htm" || extension == "html";
  const int ecrit = page ? exporterPointsHtml(chemin.c_str(), *table, positions, *codes, fenetre)
                         : exporterPointsTexte(chemin.c_str(), *table, positions, *codes, fenetre);
  // A failure was said by the writer.
  if (ecrit == 0) return;
  // Any count other than more than one takes the singular wording, 0 included.
  const int n = static_cast<int>(positions.size());
  acutPrintf("\n%d %s de la table « %s » dans « %s ».", n, n > 1 ? "points écrits" : "point écrit",
             table->nomTable.GetString(), chemin.c_str());
  if (!effaces.empty())
    acutPrintf("\n%d point(s) de la table non écrit(s), leur bloc ayant été effacé du dessin (« Rafraîchir » les retire "
               "de la table) : %s.",
               static_cast<int>(effaces.size()), listeNommee(effaces).c_str());
}

void CDlgPointsDessin::OnTableXYZ() {
  if (table == nullptr || codes == nullptr) return;
  parametresTableXYZ p;
  if (!dialogueParamsTableXYZ(p.taille, p.cadre, p.numero, p.x, p.y, p.z, p.code, p.libelle, p.decimalesXY,
                              p.decimalesZ)) {
    return;
  }
  // At least one column must be chosen; size, frame and decimals alone draw nothing.
  if (!(p.numero || p.x || p.y || p.z || p.code || p.libelle)) return;
  ads_point position;
  int reponse = RTNONE;
  {
    dialogueMasque masque(*this);
    // Only the X and Y of the picked point are used; the table is placed at altitude 0.
    reponse = acedGetPoint(nullptr, "\nPosition de la table des coordonnées", position);
  }
  if (reponse != RTNORM) {
    MessageBox("Abandon", "pas de point choisi", MB_ICONWARNING);
    return;
  }
  // The rows are those an export would take: the selected ones, or every shown row, in list order.
  dessinerTableCoordonnees(*table, lignesExportees(), *codes, p, AcGePoint3d(position[X], position[Y], 0.0));
}

void CDlgPointsDessin::OnOK() {
  // Reset first, so closing with no selected row gives -1.
  indexChoisi = -1;
  POSITION pos = liste_.GetFirstSelectedItemPosition();
  const int ligne = liste_.GetNextSelectedItem(pos);
  if (ligne >= 0) indexChoisi = static_cast<int>(liste_.GetItemData(ligne));
  // The dialog ends directly with IDOK, without the base OnOK and its data exchange.
  EndDialog(IDOK);
}

// With `tableTriee` null, comparerPoints returns 0 until the next column click sets it again.
void reinitialiserTriPointsDessin() {
  colonneTri = -1;
  triCroissant = true;
  tableTriee = nullptr;
}

int choisirPoint(int code) {
  listePointsDuDessin* table = tableEnCours();
  // Without a current table nothing is shown and -1 is returned.
  if (table == nullptr) return -1;
  CModuleResourceGuard guard;
  CDlgPointsDessin dialogue;
  // A mask of 0 hides every action button, leaving only the choice of a point.
  dialogue.masque = 0;
  dialogue.codeInitial = code;
  dialogue.codes = bibliothequeCodes;
  dialogue.table = table;
  // Cancelling gives -1; "&Fermer" with no selected row also gives -1, through indexChoisi.
  if (dialogue.DoModal() != IDOK) return -1;
  return dialogue.indexChoisi;
}
