// The point tables with the drawing's UNDO: the set's picture put back whole into a set of another
// shape, pictures that cannot be read whole refused, and the guard around calls giving the undo
// steps what the tables were, so that UNDO of one step or several, of a step made of several
// calls, and the save that follows an UNDO all find the tables as they were.
#include <string>
#include <vector>

#include "Topo/Points/annulationTables.h"
#include "Topo/Points/imageTables.h"
#include "Topo/Points/stockageTopo.h"
#include "annulationTablesPoints.h"
#include "db/dbdatabase.h"
#include "topo_fixture.h"

namespace {

// The set as text: current position, then each table with its points (name, code, X, Y, Z, and
// "*" when the point has a block).
std::string texte(projetsTopo& set) {
  std::string s = std::to_string(set.current);
  for (listePointsDuDessin* t : set.tables) {
    s += " [" + std::string(t->nomTable.GetString());
    for (pointDuDessin& p : t->points) {
      s += " " + std::string(p.getNomPoint()) + ":" + std::to_string(p.getCode()) + ":" + std::to_string(p.getX()) +
           ":" + std::to_string(p.getY()) + ":" + std::to_string(p.getZ()) + (p.getId().isNull() ? "" : "*");
    }
    s += "]";
  }
  return s;
}

class AnnulationTables : public SessionTopo {
 protected:
  void SetUp() override {
    SessionTopo::SetUp();
    db()->clearUndo();
  }
  AcDbDatabase* db() { return host.database(); }
  // A call of a function of the plug-in: inside its own undo step, `corps` changing the tables.
  template <class Corps>
  void appel(Corps corps) {
    db()->undoMarkBegin();
    {
      annulationTablesPoints garde;
      corps();
    }
    db()->undoMarkEnd();
  }
  // The next call finds the tables as UNDO left them.
  std::string apresAppel() {
    { annulationTablesPoints garde; }
    return texte(projets);
  }
};

TEST_F(AnnulationTables, APicturePutBackGivesEveryTableItsPointsAndBlocksAndTheCurrentOne) {
  remplir(table(), {{"P1", 10, 20, 30, 1}, {"Borne né", 1.5, 2.5, 1e38, 100}});
  ASSERT_EQ(table().points[0].creer(true, nullptr), 1);
  const AcDbObjectId bloc = table().points[0].block;
  projets.creerTablePoints("Levé sud");
  projets.current = 1;
  remplir(table(), {{"3", 5, 5, 7.5, 7}});
  const std::string attendu = texte(projets);
  const std::string image = imageTables(projets);
  EXPECT_TRUE(commeImage(projets, image));

  // Into sets of more and of fewer tables: the same tables, the objects kept where there were.
  for (int tables : {3, 1}) {
    projetsTopo autre;
    listePointsDuDessin* premiere = autre.tables[0];
    for (int k = 1; k < tables; ++k) autre.creerTablePoints("autre");
    remplir(*autre.tables[0], {{"X", 1, 1, 1, 1}});
    autre.current = tables - 1;
    EXPECT_FALSE(commeImage(autre, image));
    size_t debut = 0, longueur = 0;
    ASSERT_TRUE(derniereImage(image, debut, longueur));
    restaurerImage(autre, image, debut, longueur);
    EXPECT_EQ(texte(autre), attendu) << tables;
    EXPECT_TRUE(commeImage(autre, image));
    EXPECT_EQ(autre.tables[0], premiere);
    EXPECT_TRUE(AcDbObjectId(autre.tables[0]->points[0].block) == bloc);
    int i = -1;
    EXPECT_TRUE(autre.tables[0]->existPoint("borne né", i));
    EXPECT_EQ(i, 1);
    EXPECT_FALSE(autre.tables[0]->existPoint("x", i));
  }
  // One byte of a point changed is seen.
  table().points[0].code = 8;
  EXPECT_FALSE(commeImage(projets, image));
}

TEST_F(AnnulationTables, PicturesThatCannotBeReadWholeAreRefused) {
  remplir(table(), {{"P1", 10, 20, 30, 1}});
  const std::string une = imageTables(projets);
  projets.tables[0]->nomTable = "T";
  const std::string autre = imageTables(projets);
  size_t debut = 0, longueur = 0;
  // Several pictures, one after another: the last one.
  ASSERT_TRUE(derniereImage(une + autre, debut, longueur));
  EXPECT_EQ(debut, une.size());
  EXPECT_EQ(longueur, autre.size());
  std::string pointsEnTrop = une;
  pointsEnTrop[une.size() - sizeof(pointDuDessin) - 4] = 2;  // two points announced, one stored
  const struct {
    std::string flux;
    const char* quoi;
  } cas[] = {
      {"", "nothing"},
      {une.substr(0, une.size() - 1), "a point cut short"},
      {une.substr(0, 6), "a head cut short"},
      {une + "xyz", "bytes after the last picture"},
      {pointsEnTrop, "more points announced than stored"},
  };
  for (const auto& c : cas) EXPECT_FALSE(derniereImage(c.flux, debut, longueur)) << c.quoi;
}

TEST_F(AnnulationTables, UndoOfOneStepThenOfTheEarlierOneGivesTheTablesAsTheyWere) {
  remplir(table(), {{"P1", 10, 20, 30, 1}});
  const std::string initial = texte(projets);
  appel([&] { remplir(table(), {{"P2", 11, 21, 31, 1}}); });
  const std::string apresUn = texte(projets);
  appel([&] {
    projets.creerTablePoints("Nouvelle");
    projets.current = 1;
    remplir(table(), {{"Q1", 5, 5, 5, 7}});
    projets.tables[0]->points[0].X = 99;
  });
  const std::string apresDeux = texte(projets);
  // A call that changes nothing gives its step nothing: no step is made.
  const size_t etapes = db()->undoStepCount();
  appel([] {});
  EXPECT_EQ(db()->undoStepCount(), etapes);

  ASSERT_EQ(db()->undo(), Acad::eOk);
  EXPECT_EQ(texte(projets), apresDeux);  // nothing yet: the next call puts the tables back
  EXPECT_EQ(apresAppel(), apresUn);
  // What the tables now are is known: the next change goes into its own step.
  appel([&] { remplir(table(), {{"P3", 1, 2, 3, 1}}); });
  const std::string apresTrois = texte(projets);
  ASSERT_EQ(db()->undo(), Acad::eOk);
  EXPECT_EQ(apresAppel(), apresUn);
  ASSERT_EQ(db()->undo(), Acad::eOk);
  EXPECT_EQ(apresAppel(), initial);
  EXPECT_EQ(db()->undo(), Acad::eNothingToUndo);

  // REDO brings the steps back in turn, each with the tables as it left them; UNDO takes the
  // last one back again.
  ASSERT_EQ(db()->redo(), Acad::eOk);
  EXPECT_EQ(apresAppel(), apresUn);
  ASSERT_EQ(db()->redo(), Acad::eOk);
  EXPECT_EQ(apresAppel(), apresTrois);
  EXPECT_EQ(db()->redo(), Acad::eNothingToUndo);
  ASSERT_EQ(db()->undo(), Acad::eOk);
  EXPECT_EQ(apresAppel(), apresUn);
  ASSERT_EQ(db()->undo(), Acad::eOk);
  EXPECT_EQ(apresAppel(), initial);

  // Two steps taken back before the next call: the tables from before the earlier one.
  appel([&] { remplir(table(), {{"P2", 11, 21, 31, 1}}); });
  appel([&] { projets.tables[0]->nomTable = "Renommée"; });
  ASSERT_EQ(db()->undo(), Acad::eOk);
  ASSERT_EQ(db()->undo(), Acad::eOk);
  EXPECT_EQ(apresAppel(), initial);
}

TEST_F(AnnulationTables, AStepOfSeveralCallsGoesBackWholeAndASaveAfterUndoStoresTheTablesAsTheyWere) {
  remplir(table(), {{"P1", 10, 20, 30, 1}});
  projets.creerTablePoints("B");
  const std::string initial = texte(projets);
  // One command line running two functions of the plug-in, each changing another table, and one
  // calling another (the inner call is the outer one's).
  db()->undoMarkBegin();
  {
    annulationTablesPoints garde;
    remplir(*projets.tables[0], {{"P2", 11, 21, 31, 1}});
  }
  {
    annulationTablesPoints garde;
    {
      annulationTablesPoints interieure;
      remplir(*projets.tables[1], {{"Q1", 5, 5, 5, 7}});
    }
    projets.current = 1;
  }
  db()->undoMarkEnd();
  ASSERT_NE(texte(projets), initial);
  ASSERT_EQ(db()->undo(), Acad::eOk);

  // Saved right after the UNDO, before any call: the drawing stores the tables as they were.
  sauverTablesPoints();
  EXPECT_EQ(texte(projets), initial);
  projetsTopo relu;
  setSrcInfosTopo(db(), &relu, 1, 1);
  EXPECT_EQ(texte(relu), initial);
  setSrcInfosTopo(db(), &projets, 1, 0);
}

TEST_F(AnnulationTables, NothingIsKeptWhenTheDrawingRecordsNoUndo) {
  db()->setUndoRecording(false);
  appel([&] { remplir(table(), {{"P2", 11, 21, 31, 1}}); });
  db()->setUndoRecording(true);
  EXPECT_EQ(db()->takeUndoneData(kApplicationAnnulationTables), nullptr);
  EXPECT_EQ(db()->undo(), Acad::eNothingToUndo);
  EXPECT_EQ(table().nbPoint(), 1);
}

}  // namespace
