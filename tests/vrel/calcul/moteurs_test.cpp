// The engines run on TINs alone, as a command runs them but with recorders in place of the host:
// what they return, the progress they give, the stop they obey and the messages they say.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Analyse/Comparaison/calcul/comparaisonMnt.h"
#include "Analyse/Courbes/calcul/courbesNiveau.h"
#include "Analyse/calcul/coupeTerrain.h"
#include "Terrain/calcul/sectionsMnt.h"
#include "outils_mnt.h"
#include "suivi_enregistre.h"

namespace {

// The square [0, 10] x [0, 10] at altitude z, triangulated.
void carre(ModeleTest& m, double z) {
  chargerPoints(m, {{0, 0, z}, {10, 0, z}, {10, 10, z}, {0, 10, z}});
  m.trianguler();
  ASSERT_EQ(m.nbTriangles(), 2);
}

TEST(Comparaison, SumsPairsAndProgressWithoutADrawing) {
  ModeleTest bas, haut;
  carre(bas, 0.0);
  carre(haut, 1.0);
  suiviEnregistre suivi;
  messagesCalculRecueillis trace;
  const comparaisonMnt c = comparerTins(bas, haut, true, suivi, &trace);
  EXPECT_FALSE(c.interrompue);
  // The second model lies 1 m above the first over the whole square.
  EXPECT_NEAR(c.resultats.surfaceDessus, 100.0, 1e-9);
  EXPECT_NEAR(c.resultats.volumeDessus, 100.0, 1e-9);
  EXPECT_EQ(c.resultats.volumeDessous, 0.0);
  EXPECT_EQ(c.resultats.surfaceIgnoree, 0.0);
  double surface = 0.0, volume = 0.0;
  for (const paireComparaison& p : c.paires) {
    surface += p.surface;
    volume += p.volumeDessus;
  }
  EXPECT_NEAR(surface, 100.0, 1e-9);
  EXPECT_NEAR(volume, 100.0, 1e-9);
  // The report's order: chains by (tri1 + tri2) mod 17.
  for (size_t i = 1; i < c.paires.size(); ++i)
    EXPECT_LE((c.paires[i - 1].tri1 + c.paires[i - 1].tri2) % 17, (c.paires[i].tri1 + c.paires[i].tri2) % 17);
  EXPECT_EQ(suivi.etapes, std::vector<std::string>{"Comparaison 2"});
  EXPECT_EQ(suivi.pas, (std::vector<int64_t>{0, 1}));
  ASSERT_FALSE(trace.textes.empty());
  EXPECT_EQ(trace.textes.front(), "\nTraitement: ");
  // Without pairs asked for, none are kept; the sums are the same.
  suiviCalculMuet muet;
  const comparaisonMnt sansPaires = comparerTins(bas, haut, false, muet);
  EXPECT_TRUE(sansPaires.paires.empty());
  EXPECT_EQ(sansPaires.resultats.volumeDessus, c.resultats.volumeDessus);
}

// Cut and fill split where the surfaces cross: the flat square [0, 10]^2 at 0 against the plane
// z = x - c over the same square (its corners, plus one vertex on the crossing line x = c in the
// second case, so that pieces have a corner at zero height). By hand: the second model lies
// above over (10 - c) x 10, by the wedge 10 (10 - c)^2 / 2, and below over c x 10, by 10 c^2 / 2.
// The crossing off the middle tells the two sides apart; a piece not split would cancel them.
TEST(Comparaison, CutAndFillSplitAtTheCrossing) {
  struct Cas {
    const char* nom;
    double c;
    std::vector<Pt> enPlus;  // vertices of the second model besides the corners
  } cas[] = {
      {"crossing inside the pieces", 2.5, {}},
      {"a corner on the crossing", 2.0, {{2.0, 5.0, 0.0}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ModeleTest plat, plan;
    carre(plat, 0.0);
    std::vector<Pt> points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    points.insert(points.end(), c.enPlus.begin(), c.enPlus.end());
    for (Pt& p : points) p.z = p.x - c.c;
    chargerPoints(plan, points);
    plan.trianguler();
    suiviCalculMuet muet;
    const resultatsComparaison r = comparerTins(plat, plan, false, muet).resultats;
    EXPECT_NEAR(r.surfaceDessus, 10 * (10 - c.c), 1e-9);
    EXPECT_NEAR(r.volumeDessus, 10 * (10 - c.c) * (10 - c.c) / 2, 1e-9);
    EXPECT_NEAR(r.surfaceDessous, 10 * c.c, 1e-9);
    EXPECT_NEAR(r.volumeDessous, 10 * c.c * c.c / 2, 1e-9);
    EXPECT_NEAR(r.surfaceNulle, 0.0, 1e-9);
  }
}

TEST(Comparaison, AStopKeepsWhatWasGathered) {
  ModeleTest bas, haut;
  carre(bas, 0.0);
  carre(haut, 2.0);
  suiviEnregistre suivi;
  suivi.avantArret = 0;  // stop after the first triangle
  const comparaisonMnt c = comparerTins(bas, haut, true, suivi);
  EXPECT_TRUE(c.interrompue);
  EXPECT_EQ(suivi.pas, std::vector<int64_t>{0});
  // One triangle of the first model: half the square.
  EXPECT_NEAR(c.resultats.surfaceDessus, 50.0, 1e-9);
  EXPECT_NEAR(c.resultats.volumeDessus, 100.0, 1e-9);
  EXPECT_FALSE(c.paires.empty());
}

TEST(Comparaison, AnEmptyModelComparesNothing) {
  ModeleTest vide, haut;
  carre(haut, 1.0);
  suiviEnregistre suivi;
  const comparaisonMnt c = comparerTins(vide, haut, true, suivi);
  EXPECT_EQ(c.resultats.surfaceDessus + c.resultats.surfaceDessous + c.resultats.surfaceNulle, 0.0);
  EXPECT_TRUE(c.paires.empty());
  EXPECT_TRUE(suivi.etapes.empty());
}

TEST(Courbes, RefusalsGoToTheMessagesGiven) {
  struct Cas {
    double pas;
    const char* message;
  } cas[] = {{0.0, "\nEquidistance incorrecte (0) : courbes non dessinées."},
             {1e-9, "\nEquidistance trop faible pour ce terrain : courbes non dessinées."}};
  for (const Cas& c : cas) {
    parametresPlacementCourbes p;
    p.altitudeMax = 1000.0;
    p.equidistance = c.pas;
    std::vector<niveauCourbe> niveaux;
    messagesCalculRecueillis messages;
    EXPECT_FALSE(niveauxCourbes(p, 0.0, 1000.0, niveaux, messages)) << c.pas;
    EXPECT_EQ(messages.textes, std::vector<std::string>{c.message}) << c.pas;
  }
}

// Both contour displays take their master lines from one ratio; they part only where there is
// none.
TEST(Courbes, MasterRuleOfBothDisplays) {
  EXPECT_EQ(rapportMaitresses(1.0, 5.0, 0), 5);
  EXPECT_EQ(rapportMaitresses(2.0, 5.0, 0), 2);  // truncated
  EXPECT_EQ(rapportMaitresses(5.0, 1.0, 0), 0);  // finer master interval: drawn lines have none
  EXPECT_EQ(rapportMaitresses(5.0, 1.0, 1), 1);  // the quick display shows every level as master
  EXPECT_EQ(rapportMaitresses(1.0, HUGE_VAL, 0), 0);
  EXPECT_TRUE(niveauMaitre(-10, 5));
  EXPECT_FALSE(niveauMaitre(-9, 5));
  EXPECT_FALSE(niveauMaitre(0, 0));
}

// The triangulation reports its two stages through the seam, and a stop during the insertion
// leaves no network (never a part of one) and says so.
TEST(Triangulation, StagesStepsAndStop) {
  ModeleTest m;
  chargerPoints(m, pointsAleatoires(1000, 7));
  suiviEnregistre suivi;
  m.trianguler(suivi);
  EXPECT_EQ(suivi.etapes, (std::vector<std::string>{"Tri des données 4", "Triangulation 999"}));
  std::vector<int64_t> pas = {0, 1, 4, 0};
  for (int r = 100; r < 1000; r += 100) pas.push_back(r);
  pas.push_back(999);
  EXPECT_EQ(suivi.pas, pas);
  EXPECT_EQ(defautTriangulation(m, kDistanceDoublon), "");

  sortieConsole();
  suiviEnregistre arret;
  arret.avantArret = 2;  // stop at the third question, after 300 points
  m.trianguler(arret);
  EXPECT_EQ(arret.pas.back(), 300);
  EXPECT_EQ(m.nbTriangles(), 0);
  EXPECT_EQ(m.nbSegments(), 0);
  EXPECT_EQ(m.nbSommets(), 1000);
  EXPECT_NE(sortieConsole().find("\nTriangulation interrompue : aucun triangle."), std::string::npos);
}

// The section walks a TIN it may not change and says its failure to the messages it is given.
TEST(Coupe, SectionOnAConstTinAndItsFailureSaid) {
  ModeleTest m;
  // The plane z = x / 10 over [0, 10] x [0, 10].
  chargerPoints(m, {{0, 0, 0}, {10, 0, 1}, {10, 10, 1}, {0, 10, 0}, {5, 5, 0.5}});
  m.trianguler();
  const mntTriangles& tin = m;
  const double debut[3] = {1, 2, 0}, fin[3] = {9, 8, 0};
  messagesCalculRecueillis messages;
  const std::vector<AcGePoint2d> profil = profilCoupeTn(tin, debut, fin, false, messages);
  ASSERT_GE(profil.size(), 3u);
  EXPECT_TRUE(messages.textes.empty());
  EXPECT_NEAR(profil.front().x, 0.0, 1e-12);
  EXPECT_NEAR(profil.back().x, 10.0, 1e-12);  // 8 by 6
  // Along the section x = 1 + 0.8 d, so z = 0.1 + 0.08 d.
  for (const AcGePoint2d& p : profil) EXPECT_NEAR(p.y, 0.1 + 0.08 * p.x, 1e-12);

  const double dehors[3] = {30, 8, 0};
  EXPECT_TRUE(profilCoupeTn(tin, debut, dehors, false, messages).empty());
  EXPECT_EQ(messages.textes, std::vector<std::string>{"\nEchec !"});
  messages.textes.clear();
  // Allowed partial: the points up to the border, nothing said.
  const std::vector<AcGePoint2d> partiel = profilCoupeTn(tin, debut, dehors, true, messages);
  ASSERT_GE(partiel.size(), 2u);
  EXPECT_NEAR(partiel.back().x, std::hypot(9.0, 6.0 * 9.0 / 29.0), 1e-9);
  EXPECT_TRUE(messages.textes.empty());
}

// The profile folded beside a path: each point lifted to the left of the direction of travel by
// (z - reference) x factor, between the path's two ends.
TEST(Coupe, ProfileFoldedToTheLeftOfThePath) {
  const std::vector<pointSection> points = {{2, 0, 12}, {6, 0, 9}};
  EXPECT_EQ(altitudeMinSection(points), 9);
  EXPECT_EQ(planComparaisonDefaut(9.0), 8);
  EXPECT_EQ(planComparaisonDefaut(9.5), 8);
  struct Cas {
    const char* nom;
    AcGePoint2d debut, fin;
    std::vector<AcGePoint2d> attendu;
  } cas[] = {
      // Eastward: left is north. 12 - 10 = 2 m, x 10 = 20; 9 - 10 = -1 m, x 10 = -10.
      {"est", {0, 0}, {8, 0}, {{0, 0}, {2, 20}, {6, -10}, {8, 0}}},
      // Westward from (8, 0): left is south, distances from the start.
      {"ouest", {8, 0}, {0, 0}, {{8, 0}, {2, -20}, {6, 10}, {0, 0}}},
  };
  for (const Cas& c : cas) {
    const std::vector<AcGePoint2d> ligne = profilLeLongDeLigne(c.debut, c.fin, points, 10.0, 10.0);
    const AcGeVector3d sens(c.fin.x - c.debut.x, c.fin.y - c.debut.y, 0.0);
    const std::vector<AcGePoint2d> chemin =
        profilLeLongDeChemin(c.debut, c.fin, points, 10.0, 10.0, [&](const AcGePoint3d&, AcGeVector3d& d) {
          d = sens;
          return true;
        });
    ASSERT_EQ(ligne.size(), c.attendu.size()) << c.nom;
    ASSERT_EQ(chemin.size(), c.attendu.size()) << c.nom;
    for (size_t i = 0; i < c.attendu.size(); ++i) {
      EXPECT_NEAR(chemin[i].distanceTo(c.attendu[i]), 0.0, 1e-9) << c.nom << " " << i;
      EXPECT_NEAR(ligne[i].distanceTo(c.attendu[i]), 0.0, 1e-9) << c.nom << " " << i;
    }
  }
  // A point where the path has no direction is left out.
  const std::vector<AcGePoint2d> sansDirection = profilLeLongDeChemin(
      {0, 0}, {8, 0}, points, 10.0, 10.0, [](const AcGePoint3d& p, AcGeVector3d& d) {
        d = p.x < 4 ? AcGeVector3d(0, 0, 0) : AcGeVector3d(1, 0, 0);
        return true;
      });
  EXPECT_EQ(sansDirection.size(), 3u);
}

}  // namespace
