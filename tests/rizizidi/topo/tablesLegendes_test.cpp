// The point tables dialog (140) with its create, merge, delete, rename and current actions; the
// legend table dialog (137), its block scan and the placing of the legend; the block description
// dialog (138).
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "Topo/Dialogues/CDlgCommentaireBlock.h"
#include "Topo/Dialogues/CTabListePoints.h"
#include "Topo/Dialogues/CTableLegendes.h"
#include "CUndoMark.h"
#include "blocInfo.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbgroup.h"
#include "db/dbsymtb.h"
#include "dessinUtil.h"
#include "Topo/Commandes/lispTopo.h"
#include "topo_fixture.h"
#include "ui/commdlginternal.h"
#include "vue_dialogue.h"

namespace {

std::vector<std::string> nomsTables(projetsTopo& projets) {
  std::vector<std::string> noms;
  for (listePointsDuDessin* t : projets.tables) noms.push_back(t->nomTable.GetString());
  return noms;
}

std::vector<std::string> nomsPoints(listePointsDuDessin& table) {
  std::vector<std::string> noms;
  for (pointDuDessin& p : table.points) noms.push_back(p.getNomPoint());
  return noms;
}

class TablesPoints : public SessionTopo {
 protected:
  void SetUp() override {
    SessionTopo::SetUp();
    // LEVE with two points shown by their blocks, "Table 2" with two points.
    for (const PointDonne& d : {PointDonne{"12", 0, 0, 1, 1}, PointDonne{"13", 10, 0, 2, 1}}) {
      pointDuDessin p = point(d);
      ASSERT_EQ(p.creer(true, ""), 1);
      table().Ajouter(p);
    }
    projets.creerTablePoints("Table 2");
    remplir(*projets.tables[1], {{"A", 5, 5, 3, 2}, {"B", 6, 5, 4, 2}});
  }
  void gerer(std::initializer_list<std::string> lignes) {
    host.answers(lignes);
    EXPECT_EQ(lispGererLeves(), RTNORM);
  }
  std::string numeroAffiche(pointDuDessin& p) {
    CString valeur;
    EXPECT_TRUE(getAttributeValueById(p.block, "NUMPT", valeur));
    return valeur.GetString();
  }
};

// The merged table holds the points of the tables in list order with their names, values and
// blocks (the blocks carry the remarks): nothing renamed, the sources and their blocks as they were.
TEST_F(TablesPoints, MergingKeepsTheSourcesAndTheirBlocks) {
  const AcDbObjectId bloc12 = table().points[0].block;
  gerer({"select 1252 0 1", "click 1249", "ok"});
  ASSERT_EQ(nomsTables(projets), (std::vector<std::string>{"LEVE", "Table 2", "LEVE+Table 2"}));
  listePointsDuDessin& fusion = *projets.tables[2];
  EXPECT_EQ(nomsPoints(fusion), (std::vector<std::string>{"12", "13", "A", "B"}));
  int i = -1;
  EXPECT_EQ(fusion.existPoint("a", i), 1);
  EXPECT_EQ(i, 2);
  EXPECT_EQ(fusion.points[2].getX(), 5.0);
  EXPECT_TRUE(AcDbObjectId(fusion.points[0].block) == bloc12);
  EXPECT_EQ(numeroAffiche(fusion.points[0]), "12");
  EXPECT_TRUE(fusion.points[2].getId().isNull());
  EXPECT_EQ(nomsPoints(table()), (std::vector<std::string>{"12", "13"}));
  EXPECT_EQ(numeroAffiche(table().points[1]), "13");
  EXPECT_EQ(nomsPoints(*projets.tables[1]), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(projets.current, 0);
  EXPECT_NE(host.takeOutput().find("Table « LEVE+Table 2 » : 4 point(s) des tables fusionnées"), std::string::npos);

  // Fewer than two tables selected.
  gerer({"select 1252 1", "click 1249", "ok", "ok"});
  EXPECT_EQ(projets.tables.GetSize(), 3);
  ASSERT_EQ(zr::ui::messageBoxes().size(), 1u);
  EXPECT_EQ(zr::ui::messageBoxes()[0].text, "Vous devez selectionner au moins\ndeux (02) tables a fusionner");
  EXPECT_EQ(zr::ui::messageBoxes()[0].caption, "erreur");
}

TEST_F(TablesPoints, CreateRenameMakeCurrentAndDelete) {
  // "Créer" takes the name typed; without one, it numbers after the count, whatever names exist.
  gerer({"select 1252 1", "set 1247 \"  Table 3 \"", "click 1251", "set 1247 \"  \"", "click 1248", "set 1247 Sud",
         "click 1248", "ok"});
  EXPECT_EQ(nomsTables(projets), (std::vector<std::string>{"LEVE", "Table 3", "Table 3", "Sud"}));

  // Renaming and making current need exactly one row; an empty name is ignored.
  gerer({"click 1251", "ok", "select 1252 0 1", "click 1219", "ok", "select 1252 2", "set 1247 \"  \"", "click 1251",
         "click 1219", "ok"});
  EXPECT_EQ(messages(), (std::vector<std::string>{"Selectionnez un seul element SVP", "Selectionnez un seul element SVP"}));
  EXPECT_EQ(nomsTables(projets)[2], "Table 3");
  EXPECT_EQ(projets.current, 2);

  // Every table chosen: a drawing keeps one, nothing is deleted, and that is said.
  host.takeOutput();
  gerer({"select 1252 0 1 2 3", "click 1250", "ok"});
  EXPECT_EQ(projets.tables.GetSize(), 4);
  EXPECT_NE(host.takeOutput().find("Les 4 tables du dessin sont choisies : aucune n'est supprimée"), std::string::npos);
  // Deleting asks first.
  gerer({"select 1252 1 2 3", "click 1250", "no", "ok"});
  EXPECT_EQ(projets.tables.GetSize(), 4);
  gerer({"select 1252 1 2 3", "click 1250", "yes", "ok"});
  EXPECT_EQ(nomsTables(projets), (std::vector<std::string>{"LEVE"}));
  EXPECT_EQ(projets.current, 0);
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Supprimer les 3 tables sélectionnées ?", "Supprimer les 3 tables sélectionnées ?"}));
}

// A drawing with blocks for the legend: "ARBRE" (a circle of radius 1) referenced only from
// inside "HAIE" and from paper space, "POTEAU" (a circle of radius 0.5) and "REPERE" (a single
// point: no size) referenced from model space, "VIDE" (nothing to measure).
class Legendes : public SessionTopo {
 protected:
  void SetUp() override {
    SessionTopo::SetUp();
    const AcDbObjectId arbre = bloc("ARBRE", new AcDbCircle(AcGePoint3d(3, 4, 0), AcGeVector3d(0, 0, 1), 1.0));
    const AcDbObjectId haie = bloc("HAIE", new AcDbBlockReference(AcGePoint3d(0, 0, 0), arbre));
    const AcDbObjectId poteau = bloc("POTEAU", new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 0.5));
    const AcDbObjectId repere = bloc("REPERE", new AcDbPoint(AcGePoint3d(1, 1, 0)));
    bloc("VIDE", nullptr);
    inserer(host.database()->paperSpaceId(), arbre);
    inserer(host.database()->modelSpaceId(), poteau);
    inserer(host.database()->modelSpaceId(), poteau);
    inserer(host.database()->modelSpaceId(), repere);
    (void)haie;
    setBlockInfo(&arbre, "Arbre isolé");
  }
  AcDbObjectId bloc(const char* nom, AcDbEntity* entite) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(host.database()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord();
    record->setName(nom);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    table->close();
    if (entite != nullptr) {
      EXPECT_EQ(record->appendAcDbEntity(entite), Acad::eOk);
      entite->close();
    }
    record->close();
    return id;
  }
  void inserer(AcDbObjectId espace, AcDbObjectId bloc) {
    AcDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, espace, AcDb::kForWrite), Acad::eOk);
    auto* reference = new AcDbBlockReference(AcGePoint3d(50, 50, 0), bloc);
    EXPECT_EQ(record->appendAcDbEntity(reference), Acad::eOk);
    reference->close();
    record->close();
  }
  // Dialog 137 driven by `lignes`, then the position; the entities made.
  std::vector<AcDbObjectId> legende(std::initializer_list<std::string> lignes) {
    const size_t avant = entitesModele().size();
    host.answers(lignes);
    lispTableLegendes();
    std::vector<AcDbObjectId> ids = entitesModele();
    ids.erase(ids.begin(), ids.begin() + static_cast<long>(avant));
    return ids;
  }
  static std::vector<std::string> choisis() {
    std::vector<std::string> noms;
    for (const ligneLegende& l : lignesLegende) {
      if (l.choisie) noms.push_back(l.bloc.nom.GetString());
    }
    return noms;
  }
};

// What the legend placed: kind, text or block name, lower-left corner, layer.
struct Place {
  std::string quoi;
  double x, y;
  std::string calque;
  bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Place& p) {
  return o << p.quoi << " (" << p.x << ", " << p.y << ") " << p.calque;
}

std::vector<Place> places(const std::vector<AcDbObjectId>& ids) {
  std::vector<Place> p;
  for (AcDbObjectId id : ids) {
    AcDbEntityPointer e(id, AcDb::kForRead);
    const std::string calque = e->layer();
    auto arrondi = [](double v) { return std::round(v * 1e9) / 1e9; };
    if (auto* t = AcDbText::cast(e.object())) {
      p.push_back({std::string("texte ") + t->textStringConst(), arrondi(t->position().x), arrondi(t->position().y), calque});
    } else if (auto* l = AcDbLine::cast(e.object())) {
      p.push_back({"trait " + std::to_string(static_cast<int>(std::lround(l->endPoint().x - l->startPoint().x))),
                   arrondi(l->startPoint().x), arrondi(l->startPoint().y), calque});
    } else if (auto* r = AcDbBlockReference::cast(e.object())) {
      AcDbExtents boite;
      r->getGeomExtents(boite);
      AcDbObjectPointer<AcDbBlockTableRecord> bloc(r->blockTableRecord(), AcDb::kForRead);
      p.push_back({std::string("bloc ") + bloc->name(), arrondi(boite.minPoint().x), arrondi(boite.minPoint().y), calque});
    }
  }
  return p;
}

TEST_F(Legendes, TheScanListsMeasurableBlocksAndUsedMeansInModelSpace) {
  std::vector<ligneLegende> lignes;
  listerBlocsUtilises(lignes);
  std::vector<std::string> noms;
  for (const ligneLegende& l : lignes) noms.push_back(l.bloc.nom.GetString() + std::string(":") + std::to_string(l.references));
  EXPECT_EQ(noms, (std::vector<std::string>{"ARBRE:0", "HAIE:0", "POTEAU:2", "REPERE:1"}));

  legende({"click 1236", "ok", "*cancel*"});
  EXPECT_EQ(choisis(), (std::vector<std::string>{"POTEAU", "REPERE"}));
  legende({"click 1233", "click 1234", "check 1225 1 1", "ok", "*cancel*"});
  EXPECT_EQ(choisis(), (std::vector<std::string>{"HAIE"}));
  EXPECT_EQ(lignesLegende[0].description, "Arbre isolé");
  EXPECT_EQ(lignesLegende[1].description, "HAIE");
}

TEST_F(Legendes, LinesAreOneStepApartAndLayersFollowTwoStepsFurther) {
  // Blocks 2, texts 1, spacing 1: a step of 2.4. REPERE has no size and is left out.
  std::vector<AcDbObjectId> ids = legende({"click 1233", "check 1225 1 0", "set 1230 2", "ok", "100,100"});
  EXPECT_EQ(places(ids), (std::vector<Place>{{"bloc ARBRE", 100, 100, "0"},
                                             {"texte Arbre isolé", 105, 100, "0"},
                                             {"bloc POTEAU", 100, 97.6, "0"},
                                             {"texte POTEAU", 105, 97.6, "0"}}));
  EXPECT_EQ(groupes(), 0);

  // A spacing of 5 wins; the layer legend below, in groups.
  ids = legende({"click 1233", "check 1225 1 0", "check 1225 3 0", "set 1229 5", "set 1230 2", "click 1227",
                 "set 1232 4", "check 1226 1", "ok", "0,0"});
  EXPECT_EQ(places(ids), (std::vector<Place>{{"bloc ARBRE", 0, 0, "0"},
                                             {"texte Arbre isolé", 5, 0, "0"},
                                             {"bloc POTEAU", 0, -5, "0"},
                                             {"texte POTEAU", 5, -5, "0"},
                                             {"trait 5", 0, -20, "0"},
                                             {"texte 0", 8, -20, "0"}}));
  EXPECT_EQ(groupes(), 2);
}

TEST_F(Legendes, ACancelledPositionPlacesNothing) {
  EXPECT_TRUE(legende({"click 1233", "ok", "*cancel*"}).empty());
  EXPECT_TRUE(legende({"click 1233", "cancel"}).empty());
}

// Dialog 138 noting the entries of its description combo after each command.
class Vue138 : public CDlgCommentaireBlock {
 public:
  BOOL OnInitDialog() override {
    const BOOL r = CDlgCommentaireBlock::OnInitDialog();
    actif = active(1242);
    return r;
  }
  BOOL OnCommand(WPARAM wp, LPARAM lp) override {
    const BOOL fait = CDlgCommentaireBlock::OnCommand(wp, lp);
    if (IsWindow()) entrees = entreesCombo(*this, 1242);
    return fait;
  }
  bool active(int id) {
    CWnd* c = GetDlgItem(id);
    return c != nullptr && c->IsWindowEnabled();
  }
  bool actif = true;
  std::vector<std::string> entrees;
};

TEST_F(Legendes, TheBlockDescriptionIsPickedShownAndStored) {
  ASSERT_EQ(addLine2d(0, -20, 10, -20, nullptr, 256), Acad::eOk);
  ASSERT_EQ(addText("Poteau béton", AcGePoint3d(0, -30, 0), 1.0, 0.0), Acad::eOk);
  // The line asks again; the block, then the text as its comment; then stored.
  {
    CModuleResourceGuard guard;
    Vue138 dlg;
    host.answers({"click 1238", "5,-20", "50.5,50", "1,-29.7", "select 1242 0", "click 1241", "ok"});
    dlg.DoModal();
    EXPECT_FALSE(dlg.actif);
    EXPECT_EQ(dlg.entrees, (std::vector<std::string>{"Poteau béton"}));
    EXPECT_EQ(dlg.bloc.nom, "POTEAU");
  }
  AcDbObjectId poteau;
  ASSERT_TRUE(getBlockId(host.database(), "POTEAU", &poteau));
  CString commentaires, texteBloc, texteEntite;
  getBlockInfo(&poteau, commentaires, texteBloc, texteEntite);
  EXPECT_EQ(commentaires, "Poteau béton");
  EXPECT_EQ(texteBloc, "Poteau béton");

  // A cancelled comment keeps the stored texts, which the combo shows.
  setBlockInfo(&poteau, "Ancien");
  {
    CModuleResourceGuard guard;
    Vue138 dlg;
    host.answers({"click 1238", "50.5,50", "*cancel*", "click 1241", "ok"});
    dlg.DoModal();
    EXPECT_EQ(dlg.entrees, (std::vector<std::string>{"Ancien"}));
  }
  getBlockInfo(&poteau, commentaires, texteBloc, texteEntite);
  EXPECT_EQ(commentaires, "Ancien");
}

}  // namespace
