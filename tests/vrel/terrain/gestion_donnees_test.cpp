// The data management dialog over three drawings: save flags changed only where asked, data
// reset, copied and shared, the dialog's rows, and the current drawing's data published again
// when it closes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "projetsTopo.h"
#include "Donnees/donneesDessin.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Donnees/donneesModule.h"
#include "Donnees/gestionDonnees.h"
#include "db/dbapserv.h"
#include "host_fixture.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_terrain.h"
#include "ui/driver.h"

namespace {

class GestionDonnees : public ::testing::Test {
 protected:
  void SetUp() override {
    a = host.newDrawing();
    b = host.newDrawing();
    c = host.newDrawing();
    enregistrerDocuments();
    zr::ui::clearDriverFailures();
  }
  void TearDown() override { libererDonneesModule(); }
  gestionDonneesDessins& gestion() { return gestionnaireDonnees(); }
  donneesDuDessin* donnees(AcApDocument* d) { return gestion().donneesDocument(d); }
  lienDocumentDonnees& lien(AcApDocument* d) { return *gestion().lienDocument(d); }
  std::string colonne(AcApDocument* d, int col) {
    return texteLigneDonnees(gestion(), gestion().indiceDocument(d), col).GetString();
  }
  // Runs the dialog on these commands; "dlg ok" ("Fermer") then closes it.
  void dialogue(const std::vector<std::string>& commandes) {
    for (const std::string& commande : commandes) host.answer(commande);
    host.answer("dlg ok");
    lspOptionsSauvegardeData();
    EXPECT_EQ(host.pendingAnswers(), 0u);
    EXPECT_TRUE(zr::ui::driverFailures().empty()) << zr::ui::driverFailures().front();
    zr::ui::clearDriverFailures();
  }
  // A's data: a triangulated model "A" and a point whose block is in A's drawing.
  void remplirA() {
    donneesDuDessin* d = donnees(a);
    modeleTerrain* m = d->modeles.getModele(0);
    grille(*m, 3);
    m->definirNom("A");
    pointDuDessin p;
    p.setNomPoint("1");
    p.setXY(1, 2, 3);
    p.block = a->database()->layerId("0");
    d->projets->tables[0]->Ajouter(p);
  }

  DossierTest dossier;
  zr::test::HostSession host;
  AcApDocument* a = nullptr;
  AcApDocument* b = nullptr;
  AcApDocument* c = nullptr;
};

TEST_F(GestionDonnees, SaveFlagsChangeOnlyForTheBoxesSetAndTheRowsSelected) {
  // The boxes start in the state that changes nothing.
  dialogue({"dlg select 1404 0 2", "dlg click 1375", "dlg ok"});
  for (AcApDocument* d : {a, b, c}) EXPECT_EQ(lien(d).sauvegardeTopo + lien(d).sauvegardeMnt, 2);

  // After a change the boxes are back to that state: the second press changes nothing.
  dialogue({"dlg select 1404 0 2", "dlg check 1405 0", "dlg click 1375", "dlg select 1404 1", "dlg click 1375", "dlg ok"});
  EXPECT_EQ(lien(a).sauvegardeTopo, 0);
  EXPECT_EQ(lien(c).sauvegardeTopo, 0);
  EXPECT_EQ(lien(b).sauvegardeTopo, 1);
  for (AcApDocument* d : {a, b, c}) EXPECT_EQ(lien(d).sauvegardeMnt, 1);
  EXPECT_EQ(host.messageBoxTexts(), std::vector<std::string>(2, "Aucune modification à apporter"));

  // The current drawing's flags take effect when the dialog closes.
  ASSERT_EQ(host.current(), c);
  dialogue({"dlg select 1404 2", "dlg check 1405 1", "dlg check 1406 0", "dlg click 1375"});
  EXPECT_EQ(lien(c).sauvegardeTopo, 1);
  EXPECT_EQ(lien(c).sauvegardeMnt, 0);
  EXPECT_EQ(donneesCourantes.sauvegardeMnt, 0);
  EXPECT_EQ(colonne(c, 5), "Non");
  EXPECT_EQ(colonne(c, 6), "Oui");
  EXPECT_EQ(colonne(a, 6), "Non");
}

TEST_F(GestionDonnees, RowsShowEachDrawingAndItsDataSet) {
  remplirA();
  donnees(a)->modeles.ajouter(new modeleTerrain(10));
  donnees(a)->projets->creerTablePoints("Sud");
  pointDuDessin p;
  p.setNomPoint("2");
  for (int i = 0; i < 2; ++i) donnees(a)->projets->tables[1]->Ajouter(p);
  std::string message;
  ASSERT_TRUE(acDocManagerPtr()->saveDocument(a, dossier.chemin() + "/a.dxf", message)) << message;

  EXPECT_EQ(colonne(a, 0), std::to_string(gestion().indiceDonnees(lien(a).idDonnees)));
  EXPECT_EQ(colonne(a, 1), a->fileName());
  EXPECT_EQ(colonne(b, 1), std::string(b->fileName()) + " *");  // never saved
  EXPECT_EQ(colonne(a, 2), "2");
  EXPECT_EQ(colonne(a, 3), "0");
  EXPECT_EQ(colonne(a, 4), "3 (2)");
  EXPECT_EQ(colonne(b, 4), "0 (1)");
}

TEST_F(GestionDonnees, SharedDataSetReplacesTheOneUsedAloneAndOutlivesItsSource) {
  remplirA();
  const int avant = gestion().donnees.GetSize();
  // The rows not selected are offered: A (0) and C (1).
  dialogue({"dlg select 1404 1", "dlg click 1409", "dlg select 1007 0", "dlg ok"});
  EXPECT_EQ(lien(b).idDonnees, lien(a).idDonnees);
  EXPECT_EQ(gestion().donnees.GetSize(), avant - 1);
  EXPECT_EQ(colonne(b, 0), colonne(a, 0));
  host.makeCurrent(b);
  EXPECT_EQ(getModeleTerrainCourant()->nom(), "A");
  EXPECT_EQ(tablesPoints, donnees(a)->projets.get());

  acDocManagerPtr()->closeDocument(a);
  host.makeCurrent(b);
  ASSERT_NE(donnees(b), nullptr);
  EXPECT_EQ(getModeleTerrainCourant()->nom(), "A");
  EXPECT_GT(getModeleTerrainCourant()->tin().nbTriangles(), 0);
}

TEST_F(GestionDonnees, PurgeGivesASharingRowADataSetOfItsOwn) {
  remplirA();
  gestion().partagerAvecDocument(gestion().indiceDocument(b), lien(a).idDonnees);
  host.makeCurrent(b);
  donneesDuDessin* partage = donnees(a);

  dialogue({"dlg select 1404 1", "dlg click 1407"});
  ASSERT_NE(donnees(b), partage);
  EXPECT_EQ(colonne(b, 2), "1");
  EXPECT_EQ(donnees(b)->modeles.getModele(0)->tin().nbSommets(), 0);
  EXPECT_EQ(donneesCourantes.modeles, &donnees(b)->modeles);  // published when the dialog closed
  EXPECT_EQ(donnees(a), partage);
  EXPECT_EQ(partage->modeles.getModele(0)->nom(), "A");

  // A alone now: its own data set is purged in place.
  const identifiant id = partage->id;
  dialogue({"dlg select 1404 0", "dlg click 1407"});
  EXPECT_EQ(donnees(a), partage);
  EXPECT_EQ(partage->id, id);
  ASSERT_EQ(partage->modeles.nbModeles(), 1);
  EXPECT_EQ(partage->modeles.getModele(0)->tin().nbSommets(), 0);
  ASSERT_EQ(partage->projets->tables.GetSize(), 1);
  EXPECT_EQ(partage->projets->tables[0]->points.GetSize(), 0);
}

TEST_F(GestionDonnees, CopyGivesEachRowItsOwnCopyWithoutTheBlocksOfOtherDrawings) {
  remplirA();
  // A point of the shared tables shown by a block of B's drawing.
  pointDuDessin p;
  p.setNomPoint("2");
  p.block = b->database()->layerId("0");
  donnees(a)->projets->tables[0]->Ajouter(p);
  gestion().partagerAvecDocument(gestion().indiceDocument(b), lien(a).idDonnees);
  donneesDuDessin* propreC = donnees(c);
  const identifiant idC = propreC->id;

  // B shares the source's data set: it gets a copy of its own. C, alone, keeps its data set.
  dialogue({"dlg select 1404 1", "dlg click 1408", "dlg select 1007 0", "dlg ok", "dlg select 1404 2", "dlg click 1408",
            "dlg select 1007 0", "dlg ok"});
  donneesDuDessin* source = donnees(a);
  for (AcApDocument* d : {b, c}) {
    donneesDuDessin* copie = donnees(d);
    ASSERT_NE(copie, source);
    EXPECT_EQ(copie->modeles.getModele(0)->nom(), "A");
    EXPECT_EQ(octetsTin(copie->modeles.getModele(0)->tin()), octetsTin(source->modeles.getModele(0)->tin()));
    ASSERT_EQ(copie->projets->tables[0]->points.GetSize(), 2);
    EXPECT_EQ(copie->projets->tables[0]->points[0].block.isNull(), true);
    EXPECT_EQ(copie->projets->tables[0]->points[1].block.isNull(), d != b);
  }
  EXPECT_EQ(donnees(c), propreC);
  EXPECT_EQ(propreC->id, idC);
  EXPECT_FALSE(source->projets->tables[0]->points[0].block.isNull());
  EXPECT_EQ(gestion().donnees.GetSize(), 3);
}

TEST_F(GestionDonnees, CopyAndShareNeedRowsOnBothSidesAndAChoice) {
  std::vector<identifiant> avant;
  for (AcApDocument* d : {a, b, c}) avant.push_back(lien(d).idDonnees);
  // No source dialog opens with every row or no row selected; the source dialog cancelled.
  dialogue({"dlg select 1404 0 1 2", "dlg click 1408", "dlg click 1409", "dlg select 1404 -", "dlg click 1408",
            "dlg click 1409", "dlg select 1404 1", "dlg click 1409", "dlg cancel"});
  std::vector<identifiant> apres;
  for (AcApDocument* d : {a, b, c}) apres.push_back(lien(d).idDonnees);
  EXPECT_EQ(apres, avant);
  EXPECT_EQ(gestion().donnees.GetSize(), 3);
}

}  // namespace
