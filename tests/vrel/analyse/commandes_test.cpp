// The contour commands on the drawing's current model, driven as a script drives them: C:POSTVREL
// and dialog 131 (levels, range, projection, checks, the group, the model left as it was),
// C:ParamVisu and its DCL dialog, C:TRI_ALTI_PT.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "Analyse/Courbes/parametresCourbesDcl.h"
#include "Commandes/fonctionsCourbes.h"
#include "Donnees/donneesDessin.h"
#include "Donnees/donneesModule.h"
#include "db/acdb.h"
#include "host_fixture.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "outils_courbes.h"
#include "ui/dcl.h"
#include "ui/dclinternal.h"

namespace {

class Commandes : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    enregistrerDocuments();
    modele = getModeleTerrainCourant();
    // A plane rising northward from 100 to 110 over a 290 x 100 rectangle.
    trianguler(*modele, {{0, 0, 100}, {290, 0, 100}, {290, 100, 110}, {0, 100, 110}, {145, 50, 105}});
  }
  void TearDown() override {
    reacteurDocuments().detacher();
    gestionnaireDonnees().toutLiberer();
    donneesCourantes = donneesModule();
    oublierDessinTerrain(nullptr);
  }
  // The levels of the polylines drawn, from their elevation (Z' = Z on "En 3D").
  std::vector<double> elevations() {
    std::vector<double> z;
    for (AcDbObjectId id : entitesDe<AcDbPolyline>(host.database())) {
      AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
      z.push_back(pl->elevation());
    }
    std::sort(z.begin(), z.end());
    return z;
  }
  zr::test::HostSession host;
  modeleTerrain* modele = nullptr;
};

TEST_F(Commandes, AllLevelsOfTheModelInOneGroupAndTheModelUnchanged) {
  modele->modifierTin().definirVisibilite(0, false);
  const std::string avant = octetsTin(modele->tin());
  host.answers({"dlg select 1139 1", "dlg ok"});
  EXPECT_EQ(lspPostVrel(), RTNORM);
  EXPECT_NE(host.output().find("\nMise en place des courbes de niveau"), std::string::npos);
  // Levels 101 .. 109 (100 and 110 touch the model at its raised corners only), at their own
  // elevation, the hidden triangle a hole they stop at.
  const std::vector<double> z = elevations();
  ASSERT_GE(z.size(), 9u);
  EXPECT_EQ(z.front(), 101.0);
  EXPECT_EQ(z.back(), 109.0);
  EXPECT_EQ(octetsTin(modele->tin()), avant);

  // Everything drawn (lines, pieces and labels) is one anonymous group.
  AcDbDictionary* groupes = nullptr;
  ASSERT_EQ(host.database()->getGroupDictionary(groupes, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(groupes->numEntries(), 1u);
  AcDbDictionaryIterator* it = groupes->newIterator();
  AcDbObjectPointer<AcDbGroup> groupe(it->objectId(), AcDb::kForRead);
  delete it;
  groupes->close();
  EXPECT_EQ(groupe->numEntities(), entitesDe<AcDbEntity>(host.database()).size());
  EXPECT_FALSE(entitesDe<AcDbText>(host.database()).empty());
}

TEST_F(Commandes, RangeOneLevelProjectionsAndCancel) {
  struct Cas {
    const char* nom;
    std::vector<std::string> reponses;
    std::vector<double> elevations;
  };
  const Cas cas[] = {
      // A range typed under "Intervalle" stays in force back under "Toutes".
      {"intervalle", {"dlg select 1342 1", "dlg set 1129 102", "dlg set 1130 104.5", "dlg select 1342 0", "dlg select 1139 1", "dlg ok"}, {102, 103, 104}},
      // Labels on the line without breaking it: one polyline a level.
      {"une seule", {"dlg select 1342 2", "dlg set 1130 107.5", "dlg select 1139 1", "dlg select 1343 1", "dlg ok"}, {107.5}},
      {"a plat", {"dlg select 1342 2", "dlg set 1130 107.5", "dlg select 1343 1", "dlg ok"}, {0.0}},
      {"personnalise",
       {"dlg select 1342 2", "dlg set 1130 107.5", "dlg select 1139 2", "dlg set 1141 2", "dlg set 1147 -100", "dlg select 1343 1", "dlg ok"},
       {115.0}},
      {"annule", {"dlg cancel"}, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    host.newDrawing();
    enregistrerDocuments();
    modele = getModeleTerrainCourant();
    trianguler(*modele, {{0, 0, 100}, {290, 0, 100}, {290, 100, 110}, {0, 100, 110}, {145, 50, 105}});
    for (const std::string& r : c.reponses) host.answer(r);
    lspPostVrel();
    EXPECT_EQ(host.pendingAnswers(), 0u);
    EXPECT_EQ(elevations(), c.elevations);
  }
  // The single level is a master line: master layer, labels.
  host.newDrawing();
  enregistrerDocuments();
  trianguler(*getModeleTerrainCourant(), {{0, 0, 100}, {290, 0, 100}, {290, 100, 110}, {0, 100, 110}});
  host.answers({"dlg select 1342 2", "dlg set 1130 107.5", "dlg ok"});
  lspPostVrel();
  const std::vector<AcDbObjectId> textes = entitesDe<AcDbText>(host.database());
  ASSERT_FALSE(textes.empty());
  AcDbObjectPointer<AcDbText> t(textes[0], AcDb::kForRead);
  EXPECT_STREQ(t->textStringConst(), "107.50");
  EXPECT_STREQ(t->layer(), "_COURBES_MAITRESSES");
}

TEST_F(Commandes, IntervalsSpacingAndHeightAboveZeroAndNoMasterLinesAtZero) {
  for (const char* saisie : {"dlg set 1122 0", "dlg set 1123 -5", "dlg set 1133 -1", "dlg set 1134 -1"}) {
    SCOPED_TRACE(saisie);
    host.answers({saisie, "dlg ok", "dlg ok", "dlg cancel"});
    lspPostVrel();
    EXPECT_EQ(host.pendingAnswers(), 0u);
    ASSERT_FALSE(host.messageBoxTexts().empty());
    EXPECT_NE(host.messageBoxTexts().back().find("supérieur à 0"), std::string::npos);
    EXPECT_TRUE(entitesDe<AcDbEntity>(host.database()).empty());
  }
  // Without labels their height and spacing are not asked for.
  host.answers({"dlg set 1133 0", "dlg check 1131 0", "dlg select 1139 1", "dlg ok"});
  lspPostVrel();
  EXPECT_EQ(host.pendingAnswers(), 0u);
  EXPECT_TRUE(entitesDe<AcDbText>(host.database()).empty());
  EXPECT_FALSE(entitesDe<AcDbPolyline>(host.database()).empty());

  // A text height of 0 means no label and no break: the lines are those drawn without labels.
  const auto lignesDessinees = [this](std::initializer_list<std::string> reponses) {
    host.newDrawing();
    enregistrerDocuments();
    trianguler(*getModeleTerrainCourant(), {{0, 0, 100}, {290, 0, 100}, {290, 100, 110}, {0, 100, 110}});
    host.answers(reponses);
    lspPostVrel();
    EXPECT_EQ(host.pendingAnswers(), 0u);
    EXPECT_TRUE(entitesDe<AcDbText>(host.database()).empty());
    return entitesDe<AcDbPolyline>(host.database()).size();
  };
  const size_t sansEtiquettes = lignesDessinees({"dlg check 1131 0", "dlg ok"});
  EXPECT_GE(sansEtiquettes, 9u);
  const size_t messagesAvant = host.messageBoxTexts().size();
  EXPECT_EQ(lignesDessinees({"dlg set 1133 0", "dlg ok"}), sansEtiquettes);
  EXPECT_EQ(host.messageBoxTexts().size(), messagesAvant);
  // A negative height is refused, naming what 0 means.
  host.answers({"dlg set 1133 -1", "dlg ok", "dlg ok", "dlg cancel"});
  lspPostVrel();
  ASSERT_FALSE(host.messageBoxTexts().empty());
  EXPECT_NE(host.messageBoxTexts().back().find("Entrez 0 (pas d'étiquettes) ou un nombre supérieur à 0."), std::string::npos)
      << host.messageBoxTexts().back();

  // A master interval of 0 means no master lines: every line minor, none labelled.
  host.newDrawing();
  enregistrerDocuments();
  trianguler(*getModeleTerrainCourant(), {{0, 0, 100}, {290, 0, 100}, {290, 100, 110}, {0, 100, 110}});
  const size_t messages = host.messageBoxTexts().size();
  host.answers({"dlg set 1123 0", "dlg ok"});
  lspPostVrel();
  EXPECT_EQ(host.pendingAnswers(), 0u);
  EXPECT_EQ(host.messageBoxTexts().size(), messages);
  EXPECT_TRUE(entitesDe<AcDbText>(host.database()).empty());
  const std::vector<AcDbObjectId> lignes = entitesDe<AcDbPolyline>(host.database());
  EXPECT_GE(lignes.size(), 9u);
  for (const AcDbObjectId& id : lignes) {
    AcDbObjectPointer<AcDbPolyline> l(id, AcDb::kForRead);
    EXPECT_STREQ(l->layer(), "_COURBES_SECONDAIRES");
  }
}

TEST_F(Commandes, TheUserBreakStopsTheDrawing) {
  host.answers({"dlg ok", "*break*"});
  EXPECT_EQ(lspPostVrel(), RTNORM);
  EXPECT_EQ(host.pendingAnswers(), 0u);
  EXPECT_TRUE(entitesDe<AcDbEntity>(host.database()).empty());
}

// Far more lines or labels than a drawing shows are said with their counts before anything is
// drawn, and drawn only when the person answers Oui: Enter, Non, Escape or a script that ends
// there draw nothing.
TEST_F(Commandes, AHugeCountIsSaidAndAskedBeforeTheDrawing) {
  // Every 0.09 mm without labels: the levels k x 0.00009 for k from 1,111,112 (100.00008) to
  // 1,222,222 (109.99998), 111,111 of them, one line each across the rising plane.
  const std::vector<std::string> reglages = {"dlg set 1122 0.00009", "dlg check 1131 0", "dlg ok"};
  struct Cas {
    const char* nom;
    std::vector<std::string> reponses;
  };
  const Cas cas[] = {
      {"non", {"Non"}},
      {"entrée", {""}},
      {"fin du script", {}},
      // Oui goes on to the drawing, which the break then stops before its first line.
      {"oui puis arrêt", {"Oui", "*break*"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    host.takeOutput();
    for (const std::string& r : reglages) host.answer(r);
    for (const std::string& r : c.reponses) host.answer(r);
    EXPECT_EQ(lspPostVrel(), RTNORM);
    const std::string sortie = host.takeOutput();
    EXPECT_NE(sortie.find("\nEnviron 111111 polylignes et 0 étiquettes à dessiner : bien plus qu'un dessin n'en "
                          "montre lisiblement (100000 de chaque au plus)."),
              std::string::npos)
        << sortie;
    EXPECT_NE(sortie.find("\nDessiner quand même ? Oui/Non <Non>: "), std::string::npos);
    EXPECT_EQ(sortie.find("Courbes non dessinées") != std::string::npos, c.reponses.empty() || c.reponses[0] != "Oui");
    EXPECT_EQ(host.pendingAnswers(), 0u);
    EXPECT_TRUE(entitesDe<AcDbEntity>(host.database()).empty());
  }
  // Three times as many levels (every 0.03 mm, 333,334 of them, one line each): past twice the
  // limit, the figures are those of a sample of the levels, and the message says so.
  host.takeOutput();
  host.answers({"dlg set 1122 0.00003", "dlg check 1131 0", "dlg ok", "Non"});
  EXPECT_EQ(lspPostVrel(), RTNORM);
  const std::string sortie = host.takeOutput();
  const size_t debut = sortie.find("\nEnviron 333334 polylignes et 0 étiquettes à dessiner (estimation sur ");
  ASSERT_NE(debut, std::string::npos) << sortie;
  EXPECT_NE(sortie.find(" des 333334 niveaux) : bien plus qu'un dessin", debut), std::string::npos) << sortie;
  EXPECT_TRUE(entitesDe<AcDbEntity>(host.database()).empty());
  // The dialog's settings: 9 lines and 4 labels, nothing said, nothing asked.
  host.takeOutput();
  host.answers({"dlg ok"});
  EXPECT_EQ(lspPostVrel(), RTNORM);
  EXPECT_EQ(host.output().find("à dessiner"), std::string::npos);
  EXPECT_EQ(entitesDe<AcDbText>(host.database()).size(), 4u);
}

TEST_F(Commandes, NoTerrainNoDialog) {
  modele->modifierTin().vider();
  EXPECT_EQ(lspPostVrel(), RTERROR);  // nothing to contour: it gives up
  EXPECT_EQ(lspTriAltiPt(), RTERROR);
  ASSERT_EQ(host.alerts().size(), 2u);
  EXPECT_EQ(host.alerts()[0], "\nTerrain non spécifié");
  EXPECT_EQ(host.pendingAnswers(), 0u);
}

TEST_F(Commandes, ContourSettingsDialog) {
  struct Cas {
    const char* nom;
    std::vector<std::string> reponses;
    double secondaire, maitre;
    int couleurSecondaire;
  };
  const Cas cas[] = {
      // The master interval stays a whole multiple, at least twice, of the minor one.
      {"secondaire", {"dlg set PasSecond 2", "dlg ok"}, 2.0, 4.0, 1},
      {"maitre", {"dlg set PasSecond 2", "dlg set PasMaitr 7", "dlg ok"}, 7.0 / 3, 7.0, 1},
      // 0 gives 1.0 (the master 4 from 2 stays a multiple: 1 x max(floor(4 / 1), 2)); a negative
      // interval or a text that is no distance is refused, the former value stays.
      {"nul", {"dlg set PasSecond 2", "dlg set PasSecond 0", "dlg set PasMaitr -3", "dlg set PasSecond abc", "dlg ok"},
       1.0, 4.0, 1},
      // A master of 0 gives 1.0, the minor 2 then becomes 1 / max(floor(1 / 2), 2) = 0.5.
      {"maitre nul", {"dlg set PasSecond 2", "dlg set PasMaitr 0", "dlg ok"}, 0.5, 1.0, 1},
      {"couleur", {"dlg click CoulSecond", "dlg color 30", "dlg ok", "dlg ok"}, 1.0, 5.0, 30},
      {"couleur annulee", {"dlg click CoulSecond", "dlg cancel", "dlg ok"}, 1.0, 5.0, 1},
      {"annule", {"dlg set PasSecond 2", "dlg click CoulSecond", "dlg color 30", "dlg ok", "dlg cancel"}, 1.0, 5.0, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    modele->definirCourbes(reglagesCourbes{});
    for (const std::string& r : c.reponses) host.answer(r);
    EXPECT_EQ(lspParamVisu(), RTNORM);
    EXPECT_EQ(host.pendingAnswers(), 0u);
    EXPECT_DOUBLE_EQ(modele->courbes().intervalleSecondaire, c.secondaire);
    EXPECT_DOUBLE_EQ(modele->courbes().intervalleMaitre, c.maitre);
    EXPECT_EQ(modele->courbes().couleurSecondaire, c.couleurSecondaire);
    EXPECT_EQ(modele->courbes().couleurMaitresse, 2);
  }
  // The tiles showed the values with 2 decimals, the colour tiles painted whole.
  modele->definirCourbes({.intervalleSecondaire = 2.0, .intervalleMaitre = modele->courbes().intervalleMaitre});
  host.answers({"dlg set PasMaitr 7", "dlg ok"});
  lspParamVisu();
  const zr::ui::DclSnapshot& dialogue = zr::ui::lastDclDialog();
  EXPECT_EQ(dialogue.values.at("PasSecond"), "2.33");
  EXPECT_EQ(dialogue.values.at("PasMaitr"), "7.00");
  // Typed 0 after 2, the tile shows 1.00.
  host.answers({"dlg set PasSecond 2", "dlg set PasSecond 0", "dlg ok"});
  lspParamVisu();
  EXPECT_EQ(zr::ui::lastDclDialog().values.at("PasSecond"), "1.00");
  ASSERT_FALSE(dialogue.images.at("Coulmaitr").empty());
  EXPECT_EQ(dialogue.images.at("Coulmaitr").back().color, 2);
}

TEST_F(Commandes, AltitudesOfPickedPoints) {
  host.answers({"1", "100,30", "1000,1000", "200,80", ""});
  EXPECT_EQ(lspTriAltiPt(), RTNORM);
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\t Altitude =103.000"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("\t Altitude =108.000"), std::string::npos) << sortie;
  EXPECT_EQ(entitesDe<AcDbLine>(host.database()).size(), 4u);
  std::vector<std::string> textes;
  for (AcDbObjectId id : entitesDe<AcDbText>(host.database())) {
    AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
    textes.push_back(t->textStringConst());
    EXPECT_EQ(t->height(), 1.0);
  }
  EXPECT_EQ(textes, (std::vector<std::string>{"X=100.00", "Y=30.00", "Z=103.00", "X=200.00", "Y=80.00", "Z=108.00"}));
  // Size 0: the altitudes are printed only; Escape at the size ends at once.
  host.answers({"0", "100,30", "*cancel*", "*cancel*"});
  lspTriAltiPt();
  lspTriAltiPt();
  EXPECT_EQ(host.pendingAnswers(), 0u);
  EXPECT_EQ(entitesDe<AcDbLine>(host.database()).size(), 4u);
}

TEST_F(Commandes, AltitudeAfterAnEditOfTheModel) {
  // (330, 95) lies east of the model; once the north-east corner has moved 100 m east, it lies on
  // the triangle of the north side, whose plane gives 110 - (100 - y) / 10 = 109.5.
  host.answers({"0", "330,95", ""});
  lspTriAltiPt();
  EXPECT_EQ(host.takeOutput().find("Altitude"), std::string::npos);
  for (int i = 0; i < modele->tin().nbSommets(); ++i)
    if (modele->tin().sommet(i).x == 290 && modele->tin().sommet(i).y == 100)
      modele->modifierTin().deplacerSommet(i, 390, modele->tin().sommet(i).y, modele->tin().sommet(i).z);
  host.answers({"0", "330,95", ""});
  lspTriAltiPt();
  EXPECT_NE(host.takeOutput().find("\t Altitude =109.500"), std::string::npos);
}

}  // namespace
