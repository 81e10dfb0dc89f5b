// The clothoid commands of the terrain plug-in as the host drives them: the piece C:DRWCLOTH
// builds from its origin, the answers refused at its prompts, C:REDRAWCLOTH replacing a clothoid
// with its annotations, the settings of C:INFOSCLOTH, and the commands that end without drawing.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Axes/clothoideDessin.h"
#include "Clothoides/commandesClothoides.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "optionsInfosClothoide.h"
#include "outils_clothoide.h"
#include "outils_terrain.h"

using namespace test_clothoide;

namespace {

TEST(ClothoideDepuisOrigine, LeavesTheOriginAlongTheDirectionAndTurnsLeft) {
  const AcGePoint2d O(10, 20);
  const double A = 100, angle = 0.3;
  const AcGeVector2d direction(std::cos(angle), std::sin(angle));
  struct cas {
    double R1, R2;
  };
  // Growing curvature (the abscissa grows from O) and shrinking curvature (it shrinks).
  for (const cas c : {cas{0, 100}, cas{100, 0}, cas{50, 200}, cas{200, 50}}) {
    clothoide k;
    ASSERT_EQ(clothoideDepuisOrigine(O, A, c.R1, c.R2, angle, k), 1) << c.R1 << " " << c.R2;
    const double sO = c.R1 > 0 ? A * A / c.R1 : 0.0, sAutre = c.R2 > 0 ? A * A / c.R2 : 0.0;
    const double sens = sAutre > sO ? 1.0 : -1.0;  // from O into the piece
    EXPECT_EQ(k.abscisseMin(), std::min(sO, sAutre));
    EXPECT_EQ(k.abscisseMax(), std::max(sO, sAutre));
    EXPECT_LE(pointA(k, sO).distanceTo(O), 1e-9);
    const AcGeVector2d depart = tangenteA(k, sO) * sens, arrivee = tangenteA(k, sAutre) * sens;
    EXPECT_NEAR(angleSigne(direction, depart), 0.0, 1e-12);
    // Counter-clockwise all the way, by the whole deflection.
    EXPECT_NEAR(angleSigne(depart, arrivee), std::fabs(sAutre * sAutre - sO * sO) / (2 * A * A), 1e-9);
    EXPECT_GT(depart.crossProduct(pointA(k, (sO + sAutre) / 2) - O), 0.0);
  }
  const cas refuses[] = {{50, 50}, {0, 0}, {-10, 100}, {100, -10}, {NAN, 100}, {1e-320, 100}, {100, 1e-12}};
  for (const cas c : refuses) {
    clothoide k;
    EXPECT_EQ(clothoideDepuisOrigine(O, A, c.R1, c.R2, angle, k), 0) << c.R1 << " " << c.R2;
  }
  clothoide k;
  EXPECT_EQ(clothoideDepuisOrigine(O, 0.0, 0, 100, angle, k), 0);
  EXPECT_EQ(clothoideDepuisOrigine(O, -100, 0, 100, angle, k), 0);
}

class CommandesClothoides : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    ASSERT_TRUE(host.load("vrel2000")) << host.lastError();
    host.takeOutput();
  }
  // The clothoid polylines of model space (those whose drawing data give a piece).
  std::vector<AcDbObjectId> clothoides() {
    std::vector<AcDbObjectId> ids;
    for (AcDbObjectId id : entitesDe<AcDbPolyline>(host.database())) {
      clothoide k;
      if (lireXdataClothoide(k, id)) ids.push_back(id);
    }
    return ids;
  }
  clothoide lue(AcDbObjectId id) {
    clothoide k;
    EXPECT_EQ(lireXdataClothoide(k, id), 1);
    return k;
  }
  // Entities on the annotation layer.
  int annotations() {
    int n = 0;
    for (AcDbObjectId id : entitesDe<AcDbEntity>(host.database())) {
      AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
      n += std::string(e->layer()) == kCalqueInfosAlignements ? 1 : 0;
    }
    return n;
  }
  // The anonymous groups that still hold entities, by their number of entities.
  std::vector<int> groupes() {
    std::vector<int> tailles;
    AcDbDictionary* dict = nullptr;
    EXPECT_EQ(host.database()->getGroupDictionary(dict, AcDb::kForRead), Acad::eOk);
    for (const auto& [nom, id] : dict->entries()) {
      AcDbObjectPointer<AcDbGroup> g(id, AcDb::kForRead);
      tailles.push_back(static_cast<int>(g->numEntities()));
    }
    dict->close();
    return tailles;
  }
  void drwcloth(std::initializer_list<std::string> reponses) {
    host.answers(reponses);
    ASSERT_TRUE(host.command("DRWCLOTH")) << host.lastError();
    EXPECT_EQ(host.pendingAnswers(), 0u);
  }
  zr::test::HostSession host;
};

TEST_F(CommandesClothoides, DrwclothRefusesNegativeRadiiAndNoParameterAndDrawsNoPieceOfNoLength) {
  // A parameter of 0 or below ends the command, nothing drawn and no answer refused: it gives up,
  // saying why.
  for (const char* parametre : {"0", "-3"}) {
    host.answers({"0,0", parametre});
    EXPECT_FALSE(host.command("DRWCLOTH"));
    EXPECT_NE(host.lastError().find("DRWCLOTH abandonnée : Clothoide non dessinée : le paramètre doit être positif."),
              std::string::npos)
        << host.lastError();
    EXPECT_EQ(host.pendingAnswers(), 0u);
    EXPECT_TRUE(clothoides().empty()) << parametre;
  }
  EXPECT_EQ(host.takeOutput().find("La valeur doit"), std::string::npos);
  host.answers({"0,0", "100", "-5", "0", "100", "0"});
  EXPECT_FALSE(host.command("DRWCLOTH"));  // the host reports the refused radius
  EXPECT_EQ(host.pendingAnswers(), 0u);
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\nLa valeur doit être positive."), std::string::npos) << sortie;
  ASSERT_EQ(clothoides().size(), 1u);
  const clothoide k = lue(clothoides()[0]);
  EXPECT_NEAR(k.getParametre(), 100, 1e-9);
  EXPECT_NEAR(k.abscisseMax(), 100, 1e-9);

  // Equal radii, both straight or both 80: nothing to draw, said, and the command fails (a script
  // stops there).
  for (const char* rayon : {"80", "0"}) {
    host.answers({"50,50", "100", rayon, rayon, "0"});
    EXPECT_FALSE(host.command("DRWCLOTH")) << rayon;
    EXPECT_NE(host.lastError().find("les rayons de départ et final doivent différer"), std::string::npos)
        << host.lastError();
    EXPECT_EQ(host.pendingAnswers(), 0u);
  }
  EXPECT_EQ(host.takeOutput().find("Erreur"), std::string::npos);
  EXPECT_EQ(clothoides().size(), 1u);
}

TEST_F(CommandesClothoides, RedrawReplacesTheClothoidAndItsAnnotationsOnly) {
  drwcloth({"0,0", "100", "0", "100", "0"});
  drwcloth({"300,0", "80", "40", "160", "90"});
  ASSERT_EQ(clothoides().size(), 2u);
  EXPECT_EQ(annotations(), 10);  // per clothoid: two texts, two lines, the tangent polygon
  const clothoide avant = lue(clothoides()[1]);

  // Picked on the curve, half-way along (within the chord error of the polyline).
  const AcGePoint2d milieu = pointA(avant, (avant.abscisseMin() + avant.abscisseMax()) / 2);
  host.answer(std::to_string(milieu.x) + "," + std::to_string(milieu.y));
  ASSERT_TRUE(host.command("REDRAWCLOTH")) << host.lastError();
  const std::vector<AcDbObjectId> apres = clothoides();
  ASSERT_EQ(apres.size(), 2u);
  memeCourbe(avant, lue(apres[1]), 1e-9);
  EXPECT_EQ(annotations(), 10);
  EXPECT_EQ(groupes(), (std::vector<int>{6, 6}));

  // A polyline without drawing data: nothing happens, and the command gives up.
  auto* simple = new AcDbPolyline(2);
  simple->addVertexAt(0, AcGePoint2d(0, -50));
  simple->addVertexAt(1, AcGePoint2d(100, -50));
  ASSERT_EQ(addToModelSpace(simple), Acad::eOk);
  const size_t entites = entitesDe<AcDbEntity>(host.database()).size();
  host.answer("50,-50");
  EXPECT_FALSE(host.command("REDRAWCLOTH"));
  EXPECT_NE(host.lastError().find("REDRAWCLOTH abandonnée : Ce n'est pas une clothoide dessinée avec ses données"),
            std::string::npos)
      << host.lastError();
  EXPECT_EQ(entitesDe<AcDbEntity>(host.database()).size(), entites);
  EXPECT_EQ(host.takeOutput().find("Erreur"), std::string::npos);
}

TEST_F(CommandesClothoides, InfosclothSettingsGovernLaterDrawings) {
  // Out of range, the chord error keeps the dialog open; a text size below 0.01 is raised to it.
  host.answers({"dlg check 1306 0", "dlg check 1307 0", "dlg check 1305 0", "dlg set 1309 20", "dlg ok", "dlg ok",
                "dlg set 1309 0.01", "dlg set 1308 0.001", "dlg ok"});
  // The line reports the refused value (a script would stop there).
  EXPECT_FALSE(host.command("INFOSCLOTH"));
  EXPECT_EQ(host.lastError(), "réponse refusée: Erreur corde (1309) : Entrez un nombre compris entre 1e-06 et 10.");
  EXPECT_EQ(host.pendingAnswers(), 0u);
  ASSERT_EQ(host.messageBoxTexts().size(), 1u);
  drwcloth({"0,0", "100", "0", "100", "0"});
  EXPECT_EQ(annotations(), 0);
  EXPECT_EQ(groupes(), std::vector<int>{1});
  const std::vector<AcDbObjectId> ids = clothoides();
  ASSERT_EQ(ids.size(), 1u);
  AcDbObjectPointer<AcDbPolyline> grossiere(ids[0], AcDb::kForRead);
  const unsigned sommetsGrossiers = grossiere->numVerts();
  grossiere.close();

  // Cancelled, the dialog changes nothing; then only the start, in texts of height 0.01.
  host.answers({"dlg set 1309 0.0001", "dlg cancel"});
  ASSERT_TRUE(host.command("INFOSCLOTH")) << host.lastError();
  host.answers({"dlg check 1306 1", "dlg set 1309 0.001", "dlg ok"});
  ASSERT_TRUE(host.command("INFOSCLOTH")) << host.lastError();
  drwcloth({"500,0", "100", "0", "100", "0"});
  EXPECT_EQ(annotations(), 2);
  for (AcDbObjectId id : entitesDe<AcDbText>(host.database())) {
    AcDbObjectPointer<AcDbText> texte(id, AcDb::kForRead);
    EXPECT_DOUBLE_EQ(texte->height(), 0.01);
  }
  const std::vector<AcDbObjectId> deux = clothoides();
  ASSERT_EQ(deux.size(), 2u);
  AcDbObjectPointer<AcDbPolyline> fine(deux[1], AcDb::kForRead);
  EXPECT_GT(fine->numVerts(), sommetsGrossiers);
}

TEST_F(CommandesClothoides, CommandsEndWithoutDrawingOnUnsuitableAnswers) {
  addLine2d(0, 0, 100, 0, nullptr, 256);
  AcDbCircle* cercle = new AcDbCircle(AcGePoint3d(0, 300, 0), AcGeVector3d::kZAxis, 150);
  ASSERT_EQ(addToModelSpace(cercle), Acad::eOk);
  const size_t entites = entitesDe<AcDbEntity>(host.database()).size();
  struct cas {
    const char* commande;
    std::initializer_list<std::string> reponses;
  };
  const cas liste[] = {
      // A line picked where a circle is asked.
      {"CLOTHALAC", {"50,0"}},
      {"CLOTHARCARCARC", {"50,0"}},
      // A parameter of 0 is asked again; then a line for the second circle.
      {"CLOTHALAS", {"0,450", "0", "100", "50,0"}},
      // Both ends straight.
      {"CLOTHSELONTGTES", {"0,0", "100,20", "60,0", "", ""}},
      // Cancelled at the last prompt.
      {"CLOTHLICERCLE", {"0,0", "100,0", "50,300", "*cancel*"}},
  };
  for (const cas& c : liste) {
    host.answers(c.reponses);
    host.command(c.commande);
    EXPECT_EQ(host.pendingAnswers(), 0u) << c.commande;
    EXPECT_EQ(entitesDe<AcDbEntity>(host.database()).size(), entites) << c.commande;
  }
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\nLa valeur doit être positive et différente de zéro."), std::string::npos) << sortie;
  EXPECT_EQ(sortie.find("Erreur"), std::string::npos) << sortie;
}

}  // namespace
