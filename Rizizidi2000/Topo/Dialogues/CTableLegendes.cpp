// Dialog 137 "Table des légendes", the block scan behind it, and the command TABLEGENDES that
// places the legend.
#include "CTableLegendes.h"

#include <algorithm>

#include "CUndoMark.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "dessinUtil.h"
#include "ed/userio.h"
#include "modeleDialogue.h"
#include "Topo/Commandes/lispTopo.h"

// Filled by OnInitDialog, ticked through cocher and OnOK, then read by lispTableLegendes once the
// dialog has closed.
std::vector<ligneLegende> lignesLegende;

namespace {

// Control ids of the template: the size fields, the layer and group checkboxes, the selection
// buttons and the list.
enum : int {
  kGrouper = 1226, kLegendeCalques = 1227, kTexteLongueur = 1228, kDistance = 1229, kTailleBlocs = 1230,
  kTailleTextes = 1231, kLongueur = 1232, kTous = 1233, kInverser = 1234, kAucun = 1235, kUtilises = 1236,
  kListe = 1225,
};

// The colour that follows the layer.
constexpr int kCouleurDuCalque = 256;
// A block's description starts this many block sizes to the right of the legend's left edge.
constexpr double kRetraitTexte = 2.5;

using zr::ui::ControlTemplate;

// A label one standard line high, with IDC_STATIC as its id unless another is given.
ControlTemplate statique(const char* texte, int x, int y, int largeur, int id = IDC_STATIC) {
  return modeleDialogue::libelle(texte, x, y, largeur, modeleDialogue::kHauteurLigne, id);
}

ControlTemplate saisie(int id, int x, int y) { return modeleDialogue::champ(id, x, y, 50); }

ControlTemplate bouton(int id, const char* texte, int x, int y, DWORD style = 0) {
  return modeleDialogue::bouton(id, texte, x, y, 50, style);
}

// The working drawing, where both the block scan and the legend's entities go.
AcDbDatabase* dessin() { return acdbHostApplicationServices()->workingDatabase(); }

// A block reference of `bloc` scaled to `taille` along its larger side, its lower left at `coin`
// and its lowest point at z = 0; null when the block cannot be measured or scaled so.
AcDbBlockReference* referenceLegende(const ligneLegende& ligne, double taille, const AcGePoint3d& coin) {
  // s is the larger side of the block definition, and the scale is taille / s. For example, a 4 by
  // 2 block with taille 1 is scaled by 0.25, giving 1 by 0.5. placerLegende skips blocks whose s
  // is 0 before calling this.
  const double s = ligne.bloc.largeur > ligne.bloc.hauteur ? ligne.bloc.largeur : ligne.bloc.hauteur;
  // The reference is built at the origin first, so its scaled extents give the offset to apply.
  auto* reference = new AcDbBlockReference(AcGePoint3d(0, 0, 0), ligne.bloc.id);
  AcDbExtents boite;
  const double e = taille / s;
  // When scaling or measuring fails, the reference is deleted here and never reaches the drawing.
  if (reference->setScaleFactors(AcGeVector3d(e, e, e)) != Acad::eOk || reference->getGeomExtents(boite) != Acad::eOk) {
    delete reference;
    return nullptr;
  }
  // Shifting by minus the extents' minimum puts the lower left at coin and the lowest point at z
  // 0. For example, a minimum of (-0.5, -0.25, 0) with coin (10, 20) gives position (10.5, 20.25,
  // 0).
  reference->setPosition(AcGePoint3d(coin.x - boite.minPoint().x, coin.y - boite.minPoint().y, -boite.minPoint().z));
  reference->setColorIndex(kCouleurDuCalque);
  return reference;
}

// A block that holds nothing to draw (no entity but attribute definitions) has no extents, even
// where the host measures its reference as its insertion point.
bool aDesEntites(const AcDbBlockTableRecord& bloc) {
  // Entities that cannot be opened are skipped. The first openable entity that is not an attribute
  // definition is enough.
  for (const AcDbObjectId& id : bloc.entityIds()) {
    AcDbEntityPointer entite(id, AcDb::kForRead);
    if (entite.openStatus() == Acad::eOk && AcDbAttributeDefinition::cast(entite.object()) == nullptr) return true;
  }
  return false;
}

// A group is made only when asked and when there is something to group. ids is emptied either way,
// so the next batch starts fresh.
void grouper(AcDbObjectIdArray& ids, bool demande) {
  if (demande && ids.length() > 0) getOrCreateGroup(ids, "*");
  ids.setLogicalLength(0);
}

}  // namespace

zr::ui::DialogTemplate modeleTableLegendes() {
  zr::ui::DialogTemplate t;
  t.id = CTableLegendes::IDD;
  t.caption = "Table des légendes";
  t.rect = CRect(0, 0, 400, 260);
  t.controls = {
      statique("Blocs utilisés dans le dessin:", 7, 7, 200),
      {kListe, WndKind::ListView, "", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER, CRect(7, 20, 393, 150),
       false},
      statique("Sélectionner:", 7, 156, 50),
      bouton(kTous, "Tous", 60, 155),
      bouton(kUtilises, "Utilisés", 115, 155),
      bouton(kInverser, "Inverser", 170, 155),
      bouton(kAucun, "Aucun", 225, 155),
      statique("Taille des textes", 7, 176, 90),
      saisie(kTailleTextes, 100, 175),
      statique("Distance entre lignes", 7, 192, 90),
      saisie(kDistance, 100, 191),
      statique("Taille des blocs", 7, 208, 90),
      saisie(kTailleBlocs, 100, 207),
      {kLegendeCalques, WndKind::CheckBox, "Créer une légende pour les layers", BS_AUTOCHECKBOX, CRect(170, 175, 393, 187),
       false},
      {kTexteLongueur, WndKind::Static, "Longueur du trait", 0, CRect(180, 192, 270, 204), true},
      {kLongueur, WndKind::Edit, "", 0, CRect(275, 191, 325, 203), true},
      {kGrouper, WndKind::CheckBox, "Grouper les éléments de la légende", BS_AUTOCHECKBOX, CRect(170, 208, 393, 220), false},
      bouton(IDOK, "OK", 285, 238, BS_DEFPUSHBUTTON),
      bouton(IDCANCEL, "Annuler", 343, 238),
  };
  return t;
}

void listerBlocsUtilises(std::vector<ligneLegende>& lignes) {
  lignes.clear();
  AcDbDatabase* db = dessin();
  AcDbBlockTable* table = nullptr;
  // When there is no working drawing or its block table cannot be read, the list stays empty.
  if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
  AcDbObjectId espaceObjet;
  // Model space's id, so that only references owned by model space are counted.
  table->getAt(ACDB_MODEL_SPACE, espaceObjet);
  AcDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  table->close();
  for (; it != nullptr && !it->done(); it->step()) {
    AcDbObjectId id;
    it->getRecordId(id);
    AcDbObjectIdArray references;
    {
      // The record is opened only inside this scope, and closed before its references are opened.
      AcDbObjectPointer<AcDbBlockTableRecord> bloc(id, AcDb::kForRead);
      // Layouts, blocks with nothing to draw, and blocks whose references cannot be listed are
      // skipped.
      if (bloc.openStatus() != Acad::eOk || bloc->isLayout() || !aDesEntites(*bloc.object()) ||
          bloc->getBlockReferenceIds(references) != Acad::eOk) {
        continue;
      }
    }
    ligneLegende ligne;
    for (const AcDbObjectId& r : references) {
      AcDbEntity* reference = nullptr;
      // References that cannot be opened, and those owned outside model space, are not counted.
      if (acdbOpenAcDbEntity(reference, r, AcDb::kForRead) != Acad::eOk) continue;
      if (reference->ownerId() == espaceObjet) ++ligne.references;
      reference->close();
    }
    // Left as they are when the block cannot be measured: such a block is not listed.
    ligne.bloc.largeur = ligne.bloc.hauteur = -2.0;
    ligne.bloc.getBlockDefInfo(&id);
    // A block with no reference in model space is still listed, with 0; OnUtilises then leaves it
    // unticked.
    if (ligne.bloc.largeur >= -1.0 && ligne.bloc.hauteur >= -1.0) lignes.push_back(ligne);
  }
  delete it;
}

BEGIN_MESSAGE_MAP(CTableLegendes, CDialog)
  ON_BN_CLICKED(kTous, OnTous)
  ON_BN_CLICKED(kUtilises, OnUtilises)
  ON_BN_CLICKED(kInverser, OnInverser)
  ON_BN_CLICKED(kAucun, OnAucun)
  ON_BN_CLICKED(kLegendeCalques, OnLegendeCalques)
END_MESSAGE_MAP()

BOOL CTableLegendes::OnInitDialog() {
  CDialog::OnInitDialog();
  // Rows from any earlier opening are dropped before the new scan.
  lignesLegende.clear();
  if (CWnd* l = GetDlgItem(kListe)) liste_.Attach(l->GetSafeHwnd());
  liste_.SetExtendedStyle(liste_.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  CRect fenetre;
  liste_.GetWindowRect(&fenetre);
  // Widths are percentages of the window width less 2: 15, 40, 10, 15 and 15, which add up to 95.
  const int w = fenetre.Width() - 2;
  liste_.InsertColumn(0, "Block", LVCFMT_LEFT, w * 15 / 100);
  liste_.InsertColumn(1, "Description", LVCFMT_LEFT, w * 40 / 100);
  liste_.InsertColumn(2, "Occur", LVCFMT_RIGHT, w * 10 / 100);
  liste_.InsertColumn(3, "Taille X", LVCFMT_RIGHT, w * 15 / 100);
  liste_.InsertColumn(4, "Taille Y", LVCFMT_RIGHT, w * 15 / 100);
  listerBlocsUtilises(lignesLegende);
  for (int i = 0; i < static_cast<int>(lignesLegende.size()); ++i) {
    ligneLegende& ligne = lignesLegende[i];
    CString commentaires, texteBloc, texteEntite;
    // The description is the first non-empty one of the block's comments, its block text and its
    // entity text, falling back on the block's name.
    getBlockInfo(&ligne.bloc.id, commentaires, texteBloc, texteEntite);
    ligne.description = !commentaires.IsEmpty() ? commentaires
                        : !texteBloc.IsEmpty()  ? texteBloc
                        : !texteEntite.IsEmpty() ? texteEntite
                                                 : ligne.bloc.nom;
    CString occurrences, largeur, hauteur;
    occurrences.Format("%d", ligne.references);
    largeur.Format("%.2f", ligne.bloc.largeur);
    hauteur.Format("%.2f", ligne.bloc.hauteur);
    liste_.InsertItem(i, ligne.bloc.nom);
    liste_.SetItemText(i, 1, ligne.description);
    liste_.SetItemText(i, 2, occurrences);
    liste_.SetItemText(i, 3, largeur);
    liste_.SetItemText(i, 4, hauteur);
    // Item data is the row's index in lignesLegende. cocher, OnUtilises and OnOK work on that same
    // position.
    liste_.SetItemData(i, static_cast<DWORD_PTR>(i));
  }
  return TRUE;
}

// Moves the three sizes, the line length and the group tick between fields and members. The layer
// tick is not exchanged here; OnLegendeCalques keeps legendeCalques.
void CTableLegendes::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kTailleTextes, tailleTextes);
  DDX_Text(dx, kDistance, distanceLignes);
  DDX_Text(dx, kTailleBlocs, tailleBlocs);
  DDX_Text(dx, kLongueur, longueurTrait);
  DDX_Check(dx, kGrouper, grouper);
}

void CTableLegendes::cocher(int i, bool coche) {
  liste_.SetCheck(i, coche ? TRUE : FALSE);
  // A row outside lignesLegende only has its tick changed.
  if (i >= 0 && i < static_cast<int>(lignesLegende.size())) lignesLegende[i].choisie = coche ? 1 : 0;
}

void CTableLegendes::OnTous() {
  for (int i = 0; i < liste_.GetItemCount(); ++i) cocher(i, true);
}

void CTableLegendes::OnAucun() {
  for (int i = 0; i < liste_.GetItemCount(); ++i) cocher(i, false);
}

void CTableLegendes::OnInverser() {
  // Starts from the ticks as they are, including those the user clicked directly.
  for (int i = 0; i < liste_.GetItemCount(); ++i) cocher(i, !liste_.GetCheck(i));
}

void CTableLegendes::OnUtilises() {
  for (int i = 0; i < liste_.GetItemCount() && i < static_cast<int>(lignesLegende.size()); ++i) {
    cocher(i, lignesLegende[i].references != 0);
  }
}

void CTableLegendes::OnLegendeCalques() {
  // The tick is read at each click, so legendeCalques follows the box and the length field is
  // shown only with it.
  legendeCalques = IsDlgButtonChecked(kLegendeCalques) ? 1 : 0;
  for (int id : {kTexteLongueur, kLongueur}) {
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(legendeCalques ? SW_SHOW : SW_HIDE);
  }
}

void CTableLegendes::OnOK() {
  // Ticks clicked directly in the list never pass through cocher, so every row's choice is read
  // back here before the dialog's data is exchanged and it closes.
  for (int i = 0; i < liste_.GetItemCount() && i < static_cast<int>(lignesLegende.size()); ++i) {
    lignesLegende[i].choisie = liste_.GetCheck(i) ? 1 : 0;
  }
  CDialog::OnOK();
}

void placerLegende(const CTableLegendes& reglages, const std::vector<ligneLegende>& lignes, const AcGePoint3d& origine) {
  const double t = reglages.tailleTextes;
  const double b = reglages.tailleBlocs;
  // The step is never below 1.2 times the larger of the block and text sizes. For example, t 1, b
  // 1 and D 1 give max(1.2, 1) = 1.2, while D 3 gives 3.
  const double pas = std::max(1.2 * std::max(b, t), reglages.distanceLignes);
  const double x0 = origine.x;
  double y = origine.y;
  AcDbObjectIdArray crees;
  for (const ligneLegende& ligne : lignes) {
    if (!ligne.choisie) continue;
    const double s = std::max(ligne.bloc.largeur, ligne.bloc.hauteur);
    // A block whose larger side is 0 gets neither reference nor text, and y does not move.
    if (s == 0.0) continue;
    AcDbObjectId id;
    if (AcDbBlockReference* reference = referenceLegende(ligne, b, AcGePoint3d(x0, y, 0.0))) {
      // The drawing owns the reference once it is added. When adding fails, the reference is
      // deleted here.
      if (addToModelSpaceGetId(reference, &id) == Acad::eOk) {
        crees.append(id);
      } else {
        delete reference;
      }
    }
    // The description is placed even when the block reference is not, 2.5 block sizes right of the
    // edge; b 2 puts it at x0 + 5.
    if (addText(ligne.description, AcGePoint3d(x0 + kRetraitTexte * b, y, 0.0), t, 0.0, &id) == Acad::eOk) crees.append(id);
    y -= pas;
  }
  // The block lines are grouped apart from the layer lines that follow.
  grouper(crees, reglages.grouper != 0);
  if (!reglages.legendeCalques) return;

  // y already stands one step below the last block line; two more steps leave a gap before the
  // layers.
  y -= 2.0 * pas;
  // The line is never shorter than 5 text sizes; t 1 and L 2.5 give 5.
  const double longueur = std::max(5.0 * t, reglages.longueurTrait);
  AcDbLayerTable* calques = nullptr;
  AcDbDatabase* db = dessin();
  if (db == nullptr || db->getLayerTable(calques, AcDb::kForRead) != Acad::eOk) return;
  AcDbSymbolTableIterator* it = nullptr;
  calques->newIterator(it);
  calques->close();
  // Every readable layer gets one line and its name, in layer table order.
  for (; it != nullptr && !it->done(); it->step()) {
    AcDbObjectId calque;
    it->getRecordId(calque);
    CString nom;
    {
      AcDbObjectPointer<AcDbLayerTableRecord> record(calque, AcDb::kForRead);
      if (record.openStatus() != Acad::eOk) continue;
      nom = record->name();
    }
    auto* trait = new AcDbLine(AcGePoint3d(x0, y, 0.0), AcGePoint3d(x0 + longueur, y, 0.0));
    trait->setColorIndex(kCouleurDuCalque);
    trait->setLayer(calque);
    AcDbObjectId id;
    if (addToModelSpaceGetId(trait, &id) == Acad::eOk) {
      // Set once the line is in the drawing, where the linetype is found by name.
      AcDbObjectPointer<AcDbLine> ajoute(id, AcDb::kForWrite);
      if (ajoute.openStatus() == Acad::eOk) ajoute->setLinetype("BYLAYER");
      crees.append(id);
    } else {
      delete trait;
    }
    // The layer name sits 3 text sizes right of the line's end and goes on that layer; it is
    // placed even when the line is not.
    if (addText(nom, AcGePoint3d(x0 + longueur + 3.0 * t, y, 0.0), t, 0.0, &id) == Acad::eOk) {
      AcDbObjectPointer<AcDbText> texte(id, AcDb::kForWrite);
      if (texte.openStatus() == Acad::eOk) texte->setLayer(calque);
      crees.append(id);
    }
    y -= pas;
  }
  delete it;
  grouper(crees, reglages.grouper != 0);
}

// The resource guard covers only the dialog. Cancelling returns RTNORM with nothing placed, and a
// cancelled point pick returns RTERROR.
int lispTableLegendes() {
  CTableLegendes dlg;
  {
    CModuleResourceGuard guard;
    if (dlg.DoModal() != IDOK) return RTNORM;
  }
  ads_point position;
  if (acedGetPoint(nullptr, "\nPosition des la table des légendes", position) != RTNORM) return RTERROR;
  // Only the picked point's x and y are used, because placerLegende puts every entity at z 0.
  placerLegende(dlg, lignesLegende, AcGePoint3d(position[0], position[1], position[2]));
  return RTNORM;
}
