// Dialog 140 "Tables de points" and the command GERERLEVES that shows it.
#include "CTabListePoints.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "CUndoMark.h"
#include "Topo/Commandes/lispTopo.h"
#include "listePointsDuDessin.h"
#include "modeleDialogue.h"
#include "projetsTopo.h"
#include "Topo/Points/calcul/nomPoint.h"
#include "Topo/Points/stockageTopo.h"
#include "db/dbmain.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "texteUtil.h"

namespace {

// Control ids of the template; the buttons are routed by the message map below.
enum : int {
  kListe = 1252, kNom = 1247, kCreer = 1248, kFusionner = 1249, kSupprimer = 1250, kRenommer = 1251,
  kCourant = 1219, kTableCourante = 1253,
};

constexpr const char* kCaptionErreur = "erreur";

// The buttons stand in one column right of the list.
zr::ui::ControlTemplate bouton(int id, const char* texte, int y, DWORD style = 0) {
  // Every button stands at x 215 and is 60 wide; only its y changes.
  return modeleDialogue::bouton(id, texte, 215, y, 60, style);
}

// The point count as decimal text, for the "Nb Pts" column.
CString nombreDePoints(listePointsDuDessin& table) {
  CString texte;
  texte.Format("%d", table.nbPoint());
  return texte;
}

}  // namespace

zr::ui::DialogTemplate modeleTabListePoints() {
  zr::ui::DialogTemplate t;
  t.id = CTabListePoints::IDD;
  t.caption = "Tables de points";
  t.rect = CRect(0, 0, 282, 200);
  t.controls = {
      {kListe, WndKind::ListView, "", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, CRect(7, 7, 208, 150), false},
      {kNom, WndKind::Edit, "", 0, CRect(7, 156, 208, 168), false},
      {kTableCourante, WndKind::Static, "Table:", 0, CRect(7, 176, 208, 188), false},
      bouton(kCreer, "Créer", 7),
      bouton(kFusionner, "Fusionner", 27),
      bouton(kSupprimer, "Supprimer", 47),
      bouton(kRenommer, "Renommer", 67),
      bouton(kCourant, "Courant", 87),
      bouton(IDOK, "Fermer", 179, BS_DEFPUSHBUTTON),
  };
  return t;
}

BEGIN_MESSAGE_MAP(CTabListePoints, CDialog)
  ON_BN_CLICKED(kCreer, OnCreer)
  ON_BN_CLICKED(kFusionner, OnFusionner)
  ON_BN_CLICKED(kSupprimer, OnSupprimer)
  ON_BN_CLICKED(kRenommer, OnRenommer)
  ON_BN_CLICKED(kCourant, OnCourant)
END_MESSAGE_MAP()

BOOL CTabListePoints::OnInitDialog() {
  CDialog::OnInitDialog();
  // When the list control is missing, liste_ stays unattached.
  if (CWnd* l = GetDlgItem(kListe)) liste_.Attach(l->GetSafeHwnd());
  CRect client;
  liste_.GetClientRect(&client);
  // Two columns share the client width less 2: four fifths for the name and one fifth for the
  // count. For example, width 300 gives 298, hence 238 and 59.
  const int w = client.Width() - 2;
  liste_.InsertColumn(0, "Nom de la table", LVCFMT_LEFT, w * 4 / 5);
  liste_.InsertColumn(1, "Nb Pts", LVCFMT_RIGHT, w / 5);
  liste_.SetExtendedStyle(liste_.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  remplir();
  return TRUE;
}

// Row i is table i of tablesPoints->tables. seuleLigne, OnRenommer and OnSupprimer rely on this
// when they use a row index as a table index.
void CTabListePoints::remplir() {
  liste_.DeleteAllItems();
  if (tablesPoints != nullptr) {
    for (int i = 0; i < tablesPoints->tables.GetSize(); ++i) {
      listePointsDuDessin& table = *tablesPoints->tables[i];
      liste_.InsertItem(i, table.nomTable);
      liste_.SetItemText(i, 1, nombreDePoints(table));
    }
  }
  afficherCourante();
}

void CTabListePoints::afficherCourante() {
  // With no set in use, or no current table, the label reads just "Table:".
  listePointsDuDessin* courante = tablesPoints != nullptr ? tablesPoints->currTable() : nullptr;
  SetDlgItemText(kTableCourante, CString("Table:") + (courante != nullptr ? courante->nomTable : CString()));
}

std::vector<int> CTabListePoints::lignesSelectionnees() {
  std::vector<int> lignes;
  POSITION position = liste_.GetFirstSelectedItemPosition();
  while (position != nullptr) lignes.push_back(liste_.GetNextSelectedItem(position));
  return lignes;
}

int CTabListePoints::seuleLigne() {
  const std::vector<int> lignes = lignesSelectionnees();
  // The single row must also index an existing table. Any other case warns and returns -1, which
  // every caller treats as "do nothing".
  const bool valide = lignes.size() == 1 && tablesPoints != nullptr && lignes[0] < tablesPoints->tables.GetSize();
  if (!valide) {
    MessageBox("Selectionnez un seul element SVP", kCaptionErreur, MB_OK | MB_ICONWARNING);
    return -1;
  }
  return lignes[0];
}

void CTabListePoints::OnCreer() {
  if (tablesPoints == nullptr) return;
  // The name typed above the buttons, "Table N" when none is.
  CString nom;
  GetDlgItemText(kNom, nom);
  nom.Trim();
  // When the field is empty, the name counts the tables; with 3 tables the new one is "Table 4".
  if (nom.IsEmpty()) nom.Format("Table %d", tablesPoints->tables.GetSize() + 1);
  tablesPoints->creerTablePoints(nom);
  remplir();
}

void CTabListePoints::OnFusionner() {
  const std::vector<int> lignes = lignesSelectionnees();
  if (lignes.size() < 2) {
    MessageBox("Vous devez selectionner au moins\ndeux (02) tables a fusionner", kCaptionErreur, MB_OK | MB_ICONWARNING);
    return;
  }
  // The selection count is checked first, so fewer than two rows warn even without a set.
  if (tablesPoints == nullptr) return;
  // fusion is owned by the unique_ptr until it joins tables. Every early return below frees it,
  // and nothing is added.
  auto fusion = std::make_unique<listePointsDuDessin>();
  // The points of the tables in list order, each with its name, its values and its block (which
  // carries its remark): a point shown by a block already taken is that point, taken once.
  std::set<AcDbStub*> blocs;
  // The points of each name, with the table they come from, to name those held by several.
  std::map<CString, std::vector<std::pair<CString, int>>> parNom;
  for (size_t k = 0; k < lignes.size(); ++k) {
    // One row outside the tables cancels the whole merge.
    if (lignes[k] >= tablesPoints->tables.GetSize()) return;
    listePointsDuDessin& source = *tablesPoints->tables[lignes[k]];
    // The new name joins the source names in list order; tables A then B give "A+B".
    if (k > 0) fusion->nomTable += "+";
    fusion->nomTable += source.nomTable;
    for (int i = 0; i < source.nbPoint(); ++i) {
      pointDuDessin p = source.points[i];
      const AcDbObjectId bloc = p.block;
      // A point with a null block is always taken. A non-null block already inserted means a point
      // already taken, so it is skipped.
      if (!bloc.isNull() && !blocs.insert(bloc.stub()).second) continue;
      // The value pairs the source table's name with the index the point gets in fusion: nbPoint
      // before Ajouter, since the point is appended next.
      parNom[cleNomPoint(p.name, /*tabulations=*/true)].emplace_back(source.nomTable, fusion->nbPoint());
      fusion->Ajouter(p);
    }
  }
  std::vector<std::string> doubles;
  for (const auto& [cle, points] : parNom) {
    if (points.size() < 2) continue;
    // For each name held by two or more points, the text is the first point's name and its source
    // tables. The distance is added only for exactly two points, for example "P1 (A, B ; à 0.0000
    // m l'un de l'autre)".
    pointDuDessin& premier = fusion->points[points[0].second];
    std::string texte = std::string(premier.getNomPoint()) + " (";
    for (size_t k = 0; k < points.size(); ++k) texte += (k > 0 ? ", " : "") + std::string(points[k].first.GetString());
    if (points.size() == 2) texte += formatText(" ; à %.4f m l'un de l'autre", premier.distanceTo(fusion->points[points[1].second]));
    doubles.push_back(texte + ")");
  }
  // The new row is appended at the end, so its index matches the table's index once tables.Add
  // appends it.
  const int ligne = liste_.GetItemCount();
  liste_.InsertItem(ligne, fusion->nomTable);
  // release hands ownership to tables, which now holds the merged table.
  listePointsDuDessin* ajoutee = fusion.release();
  tablesPoints->tables.Add(ajoutee);
  liste_.SetItemText(ligne, 1, nombreDePoints(*ajoutee));
  acutPrintf("\nTable « %s » : %d point(s) des tables fusionnées, avec leurs noms, leurs blocs et leurs remarques.",
             ajoutee->nomTable.GetString(), ajoutee->nbPoint());
  if (!doubles.empty())
    acutPrintf("\n%d nom(s) porté(s) par plusieurs points, tous gardés : %s. Renommez-en pour les distinguer.",
               static_cast<int>(doubles.size()), listeNommee(doubles).c_str());
}

void CTabListePoints::OnSupprimer() {
  const std::vector<int> lignes = lignesSelectionnees();
  if (lignes.empty() || tablesPoints == nullptr) return;
  const int n = tablesPoints->tables.GetSize();
  // A row outside the tables cancels the whole deletion.
  if (std::any_of(lignes.begin(), lignes.end(), [n](int i) { return i >= n; })) return;
  // A drawing keeps one table: asked to delete every one, nothing is deleted.
  if (static_cast<int>(lignes.size()) >= n) {
    if (n == 1) {
      zrRefuseInput("\nLa table « %s » est la seule du dessin : elle n'est pas supprimée, un dessin garde une table.",
                    tablesPoints->tables[0]->nomTable.GetString());
    } else {
      zrRefuseInput("\nLes %d tables du dessin sont choisies : aucune n'est supprimée, un dessin garde une table.", n);
    }
    return;
  }
  // The blocks of the tables deleted leave the drawing with them, unless a table that stays
  // shows them too.
  std::set<AcDbStub*> gardes, vus;
  std::vector<AcDbObjectId> blocs;
  int partages = 0;
  // gardes gathers the blocks of every table that stays, so blocks it shows are never erased.
  for (int t = 0; t < n; ++t) {
    if (std::find(lignes.begin(), lignes.end(), t) != lignes.end()) continue;
    for (pointDuDessin& p : tablesPoints->tables[t]->points) gardes.insert(AcDbObjectId(p.block).stub());
  }
  for (int t : lignes) {
    for (pointDuDessin& p : tablesPoints->tables[t]->points) {
      const AcDbObjectId bloc = p.block;
      // Null blocks, erased blocks and blocks already seen are skipped, so each block counts once.
      // A block a kept table shows counts in partages and stays in the drawing.
      if (bloc.isNull() || bloc.isErased() || !vus.insert(bloc.stub()).second) continue;
      if (gardes.count(bloc.stub()) != 0) ++partages;
      else blocs.push_back(bloc);
    }
  }
  CString question;
  // For example: "Supprimer les 2 tables sélectionnées et effacer du dessin les 5 blocs de leurs
  // points ?". The block part is left out when no block would be erased.
  if (lignes.size() == 1) question.Format("Supprimer la table « %s »", tablesPoints->tables[lignes[0]]->nomTable.GetString());
  else question.Format("Supprimer les %d tables sélectionnées", static_cast<int>(lignes.size()));
  if (!blocs.empty()) question.AppendFormat(" et effacer du dessin les %d blocs de leurs points", static_cast<int>(blocs.size()));
  question += " ?";
  if (MessageBox(question, "Tables de points", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The names are copied before removal, because the message is printed after the tables are gone.
  std::vector<std::string> noms;
  for (int t : lignes) noms.emplace_back(tablesPoints->tables[t]->nomTable.GetString());
  int effaces = 0;
  for (const AcDbObjectId& bloc : blocs) {
    AcDbEntity* entite = nullptr;
    // A block that cannot be opened for writing, or refuses erase, stays and is not counted in
    // effaces.
    if (acdbOpenObject(entite, bloc, AcDb::kForWrite) != Acad::eOk) continue;
    if (entite->erase() == Acad::eOk) ++effaces;
    entite->close();
  }
  // Selected rows come in ascending order, so removing from the last one down keeps the earlier
  // indexes valid.
  for (auto it = lignes.rbegin(); it != lignes.rend(); ++it) tablesPoints->removeTablePoints(*it);
  remplir();
  acutPrintf("\n%d table(s) supprimée(s) (%s), %d bloc(s) de leurs points effacé(s) du dessin", static_cast<int>(noms.size()),
             listeNommee(noms).c_str(), effaces);
  if (partages > 0) acutPrintf(" ; %d bloc(s) gardé(s), une autre table les montrant", partages);
  acutPrintf(".");
}

void CTabListePoints::OnRenommer() {
  const int i = seuleLigne();
  if (i < 0) return;
  CString nom;
  GetDlgItemText(kNom, nom);
  nom.Trim();
  if (nom.IsEmpty()) return;
  // The name changes in the table and in its row. The label is refreshed in case this was the
  // current table.
  tablesPoints->tables[i]->nomTable = nom;
  liste_.SetItemText(i, 0, nom);
  liste_.RedrawItems(i, i);
  afficherCourante();
}

void CTabListePoints::OnCourant() {
  const int i = seuleLigne();
  if (i < 0) return;
  // The row index becomes the current table index, since rows follow tables.
  tablesPoints->current = i;
  afficherCourante();
}

// Returns RTERROR without showing anything when no project is in use. Otherwise it returns RTNORM,
// whatever the dialog's outcome.
int lispGererLeves() {
  if (projetsEnCours() == nullptr) return RTERROR;
  CModuleResourceGuard guard;
  CTabListePoints dlg;
  dlg.DoModal();
  return RTNORM;
}
