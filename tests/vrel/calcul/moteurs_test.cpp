// The engines run on TINs alone, as a command runs them but with recorders in place of the host:
// what they return, the progress they give, the stop they obey and the messages they say.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Analyse/Comparaison/comparaisonMnt.h"
#include "Analyse/Courbes/courbesNiveau.h"
#include "outils_mnt.h"
#include "suivi_enregistre.h"

namespace {

// The square [0, 10] x [0, 10] at altitude z, triangulated.
void carre(ModeleTest& m, double z) {
  chargerPoints(m, {{0, 0, z}, {10, 0, z}, {10, 10, z}, {0, 10, z}});
  m.trianguler();
  ASSERT_EQ(m.nbTriangles, 2);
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

}  // namespace
