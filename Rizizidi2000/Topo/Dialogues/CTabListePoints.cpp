// Dialog 140 "Tables de points" and the command GERERLEVES that shows it.
#include "CTabListePoints.h"

#include <memory>

#include "CUndoMark.h"
#include "Topo/Commandes/lispTopo.h"
#include "listePointsDuDessin.h"
#include "projetsTopo.h"
#include "Topo/Points/stockageTopo.h"

namespace {

enum : int {
  kListe = 1252, kNom = 1247, kCreer = 1248, kFusionner = 1249, kSupprimer = 1250, kRenommer = 1251,
  kCourant = 1219, kTableCourante = 1253,
};

constexpr const char* kCaptionErreur = "erreur";

zr::ui::ControlTemplate bouton(int id, const char* texte, int y, DWORD style = 0) {
  return {id, WndKind::Button, texte, style, CRect(215, y, 275, y + 14), false};
}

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
  if (CWnd* l = GetDlgItem(kListe)) liste_.Attach(l->GetSafeHwnd());
  CRect client;
  liste_.GetClientRect(&client);
  const int w = client.Width() - 2;
  liste_.InsertColumn(0, "Nom de la table", LVCFMT_LEFT, w * 4 / 5);
  liste_.InsertColumn(1, "Nb Pts", LVCFMT_RIGHT, w / 5);
  liste_.SetExtendedStyle(liste_.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  remplir();
  return TRUE;
}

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
  const bool valide = lignes.size() == 1 && tablesPoints != nullptr && lignes[0] < tablesPoints->tables.GetSize();
  if (!valide) {
    MessageBox("Selectionnez un seul element SVP", kCaptionErreur, MB_OK | MB_ICONWARNING);
    return -1;
  }
  return lignes[0];
}

void CTabListePoints::OnCreer() {
  if (tablesPoints == nullptr) return;
  CString nom;
  nom.Format("Table %d", tablesPoints->tables.GetSize() + 1);
  tablesPoints->creerTablePoints(nom);
  remplir();
}

void CTabListePoints::OnFusionner() {
  const std::vector<int> lignes = lignesSelectionnees();
  if (lignes.size() < 2) {
    MessageBox("Vous devez selectionner au moins\ndeux (02) tables a fusionner", kCaptionErreur, MB_OK | MB_ICONWARNING);
    return;
  }
  if (tablesPoints == nullptr) return;
  auto fusion = std::make_unique<listePointsDuDessin>();
  for (size_t k = 0; k < lignes.size(); ++k) {
    if (lignes[k] >= tablesPoints->tables.GetSize()) return;
    listePointsDuDessin& source = *tablesPoints->tables[lignes[k]];
    if (k > 0) fusion->nomTable += "+";
    fusion->nomTable += source.nomTable;
    fusion->fusionnerAvec(source);
  }
  // The blocks belong to the source tables: numbering the merged points must not rewrite them.
  for (pointDuDessin& p : fusion->points) p.getId().setNull();
  const int ligne = liste_.GetItemCount();
  liste_.InsertItem(ligne, fusion->nomTable);
  listePointsDuDessin* ajoutee = fusion.release();
  tablesPoints->tables.Add(ajoutee);
  ajoutee->renumeroter(true);
  liste_.SetItemText(ligne, 1, nombreDePoints(*ajoutee));
}

void CTabListePoints::OnSupprimer() {
  const std::vector<int> lignes = lignesSelectionnees();
  if (lignes.empty() || tablesPoints == nullptr) return;
  CString question;
  question.Format("Supprimer %s ?", lignes.size() == 1 ? "la table sélectionnée" : "les tables sélectionnées");
  if (MessageBox(question, "Tables de points", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (auto it = lignes.rbegin(); it != lignes.rend(); ++it) tablesPoints->removeTablePoints(*it);
  remplir();
}

void CTabListePoints::OnRenommer() {
  const int i = seuleLigne();
  if (i < 0) return;
  CString nom;
  GetDlgItemText(kNom, nom);
  nom.Trim();
  if (nom.IsEmpty()) return;
  tablesPoints->tables[i]->nomTable = nom;
  liste_.SetItemText(i, 0, nom);
  liste_.RedrawItems(i, i);
  afficherCourante();
}

void CTabListePoints::OnCourant() {
  const int i = seuleLigne();
  if (i < 0) return;
  tablesPoints->current = i;
  afficherCourante();
}

int lispGererLeves() {
  if (projetsEnCours() == nullptr) return RTERROR;
  CModuleResourceGuard guard;
  CTabListePoints dlg;
  dlg.DoModal();
  return RTNORM;
}
