// C:CLOTHLARCL as the host drives it: two perpendicular lines joined with the defaults (the
// clothoids read back from their drawing data, the arc, the red points, the lines split at the
// tangent points), the dialog's symmetry, labels and refusals, the preview erased by Cancel,
// and the picks that end the command.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Axes/clothoideDessin.h"
#include "Clothoides/commandesClothoides.h"
#include "app/docman.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "outils_clothoide.h"
#include "outils_terrain.h"

using namespace test_axes;

namespace {

class Clothlarcl : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    ASSERT_TRUE(host.load("vrel2000")) << host.lastError();
    host.takeOutput();
    // Along +x to the crossing at the origin, then up +y; neither line reaches it.
    addLine2d(-1000, 0, -10, 0, &ligne1, 3);
    addLine2d(0, 10, 0, 1000, &ligne2, 3);
  }
  bool clothlarcl(std::initializer_list<std::string> reponses) {
    host.answers(reponses);
    const bool fait = host.command("CLOTHLARCL");
    EXPECT_EQ(host.pendingAnswers(), 0u);
    return fait;
  }
  std::vector<clothoide> clothoides() {
    std::vector<clothoide> k;
    for (AcDbObjectId id : entitesDe<AcDbPolyline>(host.database())) {
      clothoide c;
      if (lireXdataClothoide(c, id)) k.push_back(c);
    }
    return k;
  }
  // The lines of model space as (start, end), in drawing order, but the clothoids' annotations.
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lignes() {
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> l;
    for (AcDbObjectId id : entitesDe<AcDbLine>(host.database())) {
      AcDbObjectPointer<AcDbLine> e(id, AcDb::kForRead);
      if (std::string(e->layer()) == "Infos_Alignements") continue;
      l.emplace_back(e->startPoint(), e->endPoint());
    }
    return l;
  }
  zr::test::HostSession host;
  AcDbObjectId ligne1, ligne2;
};

bool proche(const AcGePoint3d& a, double x, double y, double tol = 1e-6) {
  return std::hypot(a.x - x, a.y - y) <= tol && a.z == 0.0;
}

// The tangent points of the default bend (mpmath's Fresnel integrals).
constexpr double kTangence = 283.250013884945203;
constexpr double kCentre = 205.112200054454177;

TEST_F(Clothlarcl, PerpendicularLinesWithTheDefaults) {
  host.takeOutput();
  ASSERT_TRUE(clothlarcl({"-500,0", "0,500", "dlg ok"})) << host.lastError();
  // Told where to pick: the tangent points, and each piece's length and middle. Each clothoid
  // is 50 pi m long (the quarter turn shared: A^2 / 200 = 200 pi / 4); the arc 200 x pi / 4.
  // Middles: the clothoids' at s = 25 pi (mpmath's Fresnel integrals), the arc's at 45 degrees
  // from its centre (-205.112, 205.112).
  const std::string sortie = host.takeOutput();
  size_t depuis = 0;
  for (const char* attendue : {"\nPoint de tangence 1 : -283.250,0.000", "\nPoint de tangence 2 : 0.000,283.250",
                               "\nClothoïde 1 : longueur 157.080, milieu -204.786,2.568",
                               "\nArc : rayon 200.000, longueur 157.080, milieu -63.691,63.691",
                               "\nClothoïde 2 : longueur 157.080, milieu -2.568,204.786"}) {
    const size_t trouve = sortie.find(attendue, depuis);
    ASSERT_NE(trouve, std::string::npos) << attendue << "\n--- in ---\n" << sortie;
    depuis = trouve + 1;
  }
  const std::vector<clothoide> k = clothoides();
  ASSERT_EQ(k.size(), 2u);
  for (const clothoide& c : k) {
    EXPECT_NEAR(c.abscisseMax() - c.abscisseMin(), 400 * std::numbers::pi / 8, 1e-9);
    EXPECT_NEAR(c.getParametre(), std::sqrt(400 * std::numbers::pi / 8 * 200), 1e-9);
    EXPECT_NEAR(c.rayonA(c.abscisseMax()), 200, 1e-9);
  }
  // The arc: a quarter of the turn, around the centre inside the bend.
  const std::vector<AcDbObjectId> arcs = entitesDe<AcDbArc>(host.database());
  ASSERT_EQ(arcs.size(), 1u);
  AcDbObjectPointer<AcDbArc> arc(arcs[0], AcDb::kForRead);
  EXPECT_TRUE(proche(arc->center(), -kCentre, kCentre));
  EXPECT_NEAR(arc->radius(), 200, 1e-12);
  EXPECT_NEAR(arc->endAngle() - arc->startAngle(), std::numbers::pi / 4, 1e-12);
  arc.close();
  // Red points at the tangent points, where the lines are split.
  std::vector<AcGePoint3d> points;
  for (AcDbObjectId id : entitesDe<AcDbPoint>(host.database())) {
    AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForRead);
    EXPECT_EQ(p->colorIndex(), 1);
    points.push_back(p->position());
  }
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(proche(points[0], -kTangence, 0));
  EXPECT_TRUE(proche(points[1], 0, kTangence));
  const auto l = lignes();
  // The two lines, each in two pieces from its far end to the crossing, and the centre's cross.
  int morceaux = 0;
  for (const auto& [a, b] : l) {
    morceaux += (proche(a, -1000, 0) && proche(b, -kTangence, 0)) || (proche(a, -kTangence, 0) && proche(b, 0, 0)) ||
                (proche(a, 0, 0) && proche(b, 0, kTangence)) || (proche(a, 0, kTangence) && proche(b, 0, 1000));
  }
  EXPECT_EQ(morceaux, 4);
  EXPECT_EQ(l.size(), 6u);
  {
    AcDbObjectPointer<AcDbLine> premier(ligne1, AcDb::kForRead);
    EXPECT_TRUE(proche(premier->endPoint(), -kTangence, 0));  // the first piece keeps the line's id
  }
}

TEST_F(Clothlarcl, DialogLabelsSymmetryAndRefusedValues) {
  ASSERT_TRUE(clothlarcl({
      "-500,0", "0,500",
      // Opened in parameter mode for both clothoids, clothoid 2 following clothoid 1.
      "dlg show",
      // A parameter giving openings beyond the turn: the labels turn red.
      "dlg set 1137 300", "dlg focus 1150", "dlg show",
      // A letter after the number, then 0, then -5 in the radius: refused, the edit undone.
      "dlg set 1150 150x", "dlg focus 1137", "dlg ok",
      "dlg set 1150 0", "dlg focus 1137", "dlg ok",
      "dlg set 1150 -5", "dlg focus 1137", "dlg ok",
      // Back to a fitting parameter, then clothoid 2 made independent.
      "dlg set 1137 150", "dlg focus 1150", "dlg check 1229 0", "dlg show", "dlg cancel"}))
      << host.lastError();
  const std::string sortie = host.takeOutput();
  const auto formes = [&] {
    std::vector<std::string> f;
    for (size_t debut = sortie.find("=== Raccordement en clothoide ==="); debut != std::string::npos;) {
      const size_t suite = sortie.find("=== Raccordement en clothoide ===", debut + 1);
      f.push_back(sortie.substr(debut, suite == std::string::npos ? std::string::npos : suite - debut));
      debut = suite;
    }
    return f;
  }();
  ASSERT_EQ(formes.size(), 3u) << sortie;
  // Opening: labels still "Ouverture", in black; parameter A editable, length read-only; the
  // clothoid-2 controls disabled; the line texts on their yellow background.
  EXPECT_NE(formes[0].find("[1242] texte \"Ouverture\"\n"), std::string::npos) << formes[0];
  EXPECT_NE(formes[0].find("[1090] option (o)"), std::string::npos) << formes[0];
  EXPECT_NE(formes[0].find("[1140] champ \"157.07963267949\" (lecture seule)"), std::string::npos) << formes[0];
  EXPECT_NE(formes[0].find("[1201] champ \"177.245385090552\" (désactivé)"), std::string::npos) << formes[0];
  EXPECT_NE(formes[0].find("[1135] champ (lecture seule) (fond 255,255,128):"), std::string::npos) << formes[0];
  EXPECT_NE(formes[0].find("| Ligne Longueur=1000.0000"), std::string::npos) << formes[0];
  // A = 300: L = 450, each opening 1.125 rad (71.6197 gr), together beyond the quarter turn: red.
  EXPECT_NE(formes[1].find("[1242] texte \"Ang=71.6197 gr\" (couleur 255,0,0)"), std::string::npos) << formes[1];
  EXPECT_NE(formes[1].find("[1243] texte \"Ang=71.6197 gr\" (couleur 255,0,0)"), std::string::npos) << formes[1];
  EXPECT_NE(formes[1].find("[1205] champ \"450\""), std::string::npos) << formes[1];
  // The refused radii kept 200; A = 150 fits (black); clothoid 2 enabled once unchecked.
  EXPECT_NE(formes[2].find("[1150] champ \"200\""), std::string::npos) << formes[2];
  EXPECT_NE(formes[2].find("[1242] texte \"Ang=17.9049 gr\"\n"), std::string::npos) << formes[2];
  EXPECT_NE(formes[2].find("[1201] champ \"150\"\n"), std::string::npos) << formes[2];
  // Each refusal says what the radius takes.
  const std::vector<std::string> boites = host.messageBoxTexts();
  ASSERT_EQ(boites.size(), 3u);
  EXPECT_EQ(boites[0], "Erreur dans la saisie : « 150x » n'est pas un nombre ; un nombre plus grand que 0 est attendu.");
  EXPECT_EQ(boites[1], "Valeur 0 refusée : un nombre plus grand que 0 est attendu.");
  EXPECT_EQ(boites[2], "Valeur -5 refusée : un nombre plus grand que 0 est attendu.");
  // Cancelled: nothing drawn, the lines trimmed to the crossing all the same.
  EXPECT_TRUE(clothoides().empty());
  const auto l = lignes();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_TRUE(proche(l[0].first, -1000, 0) && proche(l[0].second, 0, 0));
  EXPECT_TRUE(proche(l[1].first, 0, 0) && proche(l[1].second, 0, 1000));
}

// Each value typed recomputes the bend before the edit is left. By hand, A = 300 with R = 200:
// L = A^2 / R = 450, opening L / 2R = 1.125 rad = 71.6197 gr; then R = 400: L = 225, opening
// 0.28125 rad = 17.9049 gr. An arc of length 0 leaves the quarter turn to the two clothoids:
// pi/4 each (50 gr), L = 2 R pi/4 = 628.3185. A text that is not yet a number changes nothing
// and is only refused once the edit is left.
TEST_F(Clothlarcl, TypingRecomputesTheBendAtOnce) {
  ASSERT_TRUE(clothlarcl({"-500,0", "0,500", "dlg set 1137 300", "dlg show", "dlg set 1150 400", "dlg show",
                          // Leaving "4x" is refused and keeps the focus; the arc length is typed again.
                          "dlg set 1150 4x", "dlg show", "dlg set 1144 0", "dlg ok", "dlg set 1144 0", "dlg show",
                          "dlg cancel"}))
      << host.lastError();
  const std::string sortie = host.takeOutput();
  std::vector<std::string> formes;
  for (size_t debut = sortie.find("=== Raccordement en clothoide ==="); debut != std::string::npos;) {
    const size_t suite = sortie.find("=== Raccordement en clothoide ===", debut + 1);
    formes.push_back(sortie.substr(debut, suite == std::string::npos ? std::string::npos : suite - debut));
    debut = suite;
  }
  ASSERT_EQ(formes.size(), 4u) << sortie;
  struct attendu {
    const char* longueur;  // clothoid 1, and clothoid 2 which follows it
    const char* ouverture;
  } const table[] = {
      {"\"450\"", "Ang=71.6197 gr"},
      {"\"225\"", "Ang=17.9049 gr"},
      {"\"225\"", "Ang=17.9049 gr"},
      {"\"628.3185", "Ang=50.0000 gr"},
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(formes[i].find(std::string("[1140] champ ") + table[i].longueur), std::string::npos) << formes[i];
    EXPECT_NE(formes[i].find(std::string("[1205] champ ") + table[i].longueur), std::string::npos) << formes[i];
    EXPECT_NE(formes[i].find(std::string("[1242] texte \"") + table[i].ouverture), std::string::npos) << formes[i];
  }
  // The edit typed in keeps its text; "4x" was refused only when the arc length took the focus.
  EXPECT_NE(formes[1].find("[1150] champ \"400\""), std::string::npos) << formes[1];
  EXPECT_NE(formes[2].find("[1150] champ \"4x\""), std::string::npos) << formes[2];
  const std::vector<std::string> boites = host.messageBoxTexts();
  ASSERT_EQ(boites.size(), 1u);
  EXPECT_EQ(boites[0], "Erreur dans la saisie : « 4x » n'est pas un nombre ; un nombre plus grand que 0 est attendu.");
}

TEST_F(Clothlarcl, PreviewIsErasedAndTheArcLengthSharesTheTurn) {
  // Preview, then the arc length set to 0 (the whole turn in the clothoids), an arc length
  // that would leave a clothoid no opening refused, then OK.
  ASSERT_TRUE(clothlarcl({"-500,0", "0,500", "dlg click 1236", "", "dlg set 1144 0", "dlg focus 1150",
                          "dlg set 1144 400", "dlg focus 1150", "dlg ok", "dlg ok"}))
      << host.lastError();
  EXPECT_NE(host.takeOutput().find("\nAperçu dessiné : cliquez ou appuyez sur une touche pour revenir au dialogue : "),
            std::string::npos);
  EXPECT_GT(acDocManager->curDocument()->transactionManager()->graphicsFlushCount(), 0);
  const std::vector<std::string> boites = host.messageBoxTexts();
  ASSERT_EQ(boites.size(), 1u);
  EXPECT_EQ(boites[0], "Valeur 400 refusée : un nombre de 0 à 314.1593 est attendu (une longueur d'arc plus grande ne "
                       "laisserait pas d'ouverture à une clothoïde).");
  // Only the final bend is left: two clothoids of pi/4 opening each, no arc, one cross.
  const std::vector<clothoide> k = clothoides();
  ASSERT_EQ(k.size(), 2u);
  for (const clothoide& c : k) EXPECT_NEAR(c.abscisseMax() - c.abscisseMin(), 100 * std::numbers::pi, 1e-9);
  EXPECT_TRUE(entitesDe<AcDbArc>(host.database()).empty());
  EXPECT_EQ(lignes().size(), 6u);
  EXPECT_EQ(entitesDe<AcDbPolyline>(host.database()).size(), 2u + 2u);  // and the tangent polygons
}

// OK with clothoids that turn further than the lines do (A = 300: L = 450, 1.125 rad = 71.6197
// gr each, against a deflection of 100 gr) is refused, saying so on the command line and in a
// message box; the dialog stays open, nothing is drawn, and a fitting value is then drawn.
TEST_F(Clothlarcl, OkRefusesClothoidsThatTurnFurtherThanTheLines) {
  const std::string refus =
      "Raccordement refusé : les clothoïdes tournent de 143.2394 gr (71.6197 + 71.6197) pour une déviation de "
      "100.0000 gr entre les droites ; l'arc reviendrait en boucle. Raccourcissez les clothoïdes ou augmentez le rayon.";
  // The command is told of the refused answer (a script would stop there).
  EXPECT_FALSE(clothlarcl({"-500,0", "0,500", "dlg set 1137 300", "dlg focus 1150", "dlg ok", "dlg ok", "dlg show",
                           "dlg set 1137 150", "dlg focus 1150", "dlg ok"}));
  EXPECT_EQ(host.lastError(), "réponse refusée: " + refus);
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\n" + refus), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("=== Raccordement en clothoide ==="), std::string::npos) << "still open after the refusal";
  EXPECT_EQ(host.messageBoxTexts(), std::vector<std::string>{refus});
  // L = 150^2 / 200 = 112.5 each.
  const std::vector<clothoide> k = clothoides();
  ASSERT_EQ(k.size(), 2u);
  for (const clothoide& c : k) EXPECT_NEAR(c.abscisseMax() - c.abscisseMin(), 112.5, 1e-9);
  EXPECT_EQ(entitesDe<AcDbPoint>(host.database()).size(), 2u);
}

TEST_F(Clothlarcl, PicksThatEndTheCommand) {
  auto* cercle = new AcDbCircle(AcGePoint3d(3000, 0, 0), AcGeVector3d::kZAxis, 50);
  ASSERT_EQ(addToModelSpace(cercle), Acad::eOk);
  AcDbObjectId parallele;
  addLine2d(-1000, 100, -10, 100, &parallele, 3);
  struct cas {
    std::initializer_list<std::string> reponses;
    const char* message;
  };
  const cas liste[] = {
      {{"3050,0"}, "\nMauvais choix"},
      {{"-500,0", "3050,0"}, "\nMauvais choix"},
      {{"-500,0", "-500,100"}, "\nPas d'intersection: droites colinéaires ou parallèles"},
      {{"*cancel*"}, nullptr},
  };
  for (const cas& c : liste) {
    host.answers(c.reponses);
    host.command("CLOTHLARCL");
    const std::string sortie = host.takeOutput();
    if (c.message != nullptr) {
      EXPECT_NE(sortie.find(c.message), std::string::npos) << sortie;
    }
  }
  EXPECT_TRUE(clothoides().empty());
  const auto l = lignes();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_TRUE(proche(l[0].first, -1000, 0) && proche(l[0].second, -10, 0));  // untouched
}

}  // namespace
