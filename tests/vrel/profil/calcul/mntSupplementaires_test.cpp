// Supplementary terrain models of a work profile: the models offered (all but the reference
// line's, ticked when a line carries them), the lines rebuilt and sampled on a change, and kept
// as they are when nothing changed.
#include <gtest/gtest.h>

#include <vector>

#include "Terrain/calcul/listeModelesTerrain.h"
#include "Profil/calcul/mntSupplementaires.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_modeles.h"
#include "Profil/calcul/profilTravail.h"
#include "Profil/calcul/echantillonnageTn.h"

namespace {

// A plane model over [x0, x1] x [-50, 50] at altitude z0 + 0.01 x.
void plan(modeleTerrain& m, const char* nom, double x0, double x1, double z0) {
  std::vector<PointTest> points;
  for (double x : {x0, (x0 + x1) / 2, x1})
    for (double y : {-50.0, 0.5, 50.0}) points.push_back({x, y, z0 + 0.01 * x});
  trianguler(m, points);
  m.definirNom(nom);
}

class MntSupplementaires : public ::testing::Test {
 protected:
  void SetUp() override {
    plan(*modeles.getModele(0), "TN", -50, 150, 100);
    for (const auto& [nom, x1, z0] : {std::tuple{"Decapage", 150.0, 99.5}, std::tuple{"Rocher", 40.0, 90.0}}) {
      auto* m = new modeleTerrain(kCapaciteModele);
      plan(*m, nom, -50, x1, z0);
      modeles.ajouter(m);
    }
    profil.modifierTrace().ajouterElement(0, 0, 100, 0, 0);
    profil.ajouterElevationTn(*modeles.getModele(0));
    ASSERT_EQ(calculerTn(profil, 0, *modeles.getModele(0), messages), 1);
  }
  listeModelesTerrain modeles;
  profilTravail profil{"P", PROFIL_STANDARD};
  messagesCalculRecueillis messages;
};

TEST_F(MntSupplementaires, TickedModelsGetSampledLinesAndUntickedOnesGo) {
  choixMntSupplementaires choix;
  ASSERT_EQ(preparerChoixMntSupplementaires(profil, modeles, choix), etatChoixMnt::disponible);
  EXPECT_EQ(choix.modeles, (std::vector<int>{1, 2}));
  EXPECT_EQ(choix.coches, (std::vector<bool>{false, false}));
  ASSERT_EQ(appliquerChoixMntSupplementaires(profil, modeles, choix, {true, true}, messages), 2);
  ASSERT_EQ(profil.nbElevationsTn(), 3);
  const axeElevation& decapage = *profil.getElevationTn(1);
  EXPECT_EQ(decapage.getNom(), "Decapage");
  EXPECT_EQ(decapage.getIdentifiant(), modeles.getModele(1)->id());
  double z = 0;
  ASSERT_TRUE(decapage.calculerZ(50, &z, false));
  EXPECT_NEAR(z, 100.0, 1e-9);
  // The rock model stops at x = 40: its line stays empty and the person is told.
  EXPECT_EQ(profil.getElevationTn(2)->getNom(), "Rocher");
  EXPECT_EQ(profil.getElevationTn(2)->nbElements(), 0);
  ASSERT_EQ(messages.textes.size(), 1u);
  EXPECT_NE(messages.textes[0].find("Echec"), std::string::npos);

  // Offered again: both ticked. Unticking the rock keeps the reference and the stripping.
  ASSERT_EQ(preparerChoixMntSupplementaires(profil, modeles, choix), etatChoixMnt::disponible);
  EXPECT_EQ(choix.coches, (std::vector<bool>{true, true}));
  const axeElevation* reference = profil.getElevationTn(0);
  ASSERT_EQ(appliquerChoixMntSupplementaires(profil, modeles, choix, {true, false}, messages), 1);
  ASSERT_EQ(profil.nbElevationsTn(), 2);
  EXPECT_EQ(profil.getElevationTn(0), reference);
  EXPECT_EQ(profil.getElevationTn(1)->getNom(), "Decapage");
}

TEST_F(MntSupplementaires, OkWithoutAChangeKeepsTheLinesAsTheyAre) {
  choixMntSupplementaires choix;
  ASSERT_EQ(preparerChoixMntSupplementaires(profil, modeles, choix), etatChoixMnt::disponible);
  appliquerChoixMntSupplementaires(profil, modeles, choix, {true, false}, messages);
  // A line the person edited since: it must survive an OK that changes nothing.
  axeElevation* ligne = profil.modifierElevationTn(1);
  ligne->setNom("Decapage retouché");
  ASSERT_EQ(preparerChoixMntSupplementaires(profil, modeles, choix), etatChoixMnt::disponible);
  EXPECT_EQ(appliquerChoixMntSupplementaires(profil, modeles, choix, choix.coches, messages), 0);
  ASSERT_EQ(profil.nbElevationsTn(), 2);
  EXPECT_EQ(profil.getElevationTn(1), ligne);
  EXPECT_EQ(ligne->getNom(), "Decapage retouché");
}

TEST_F(MntSupplementaires, NothingToOffer) {
  choixMntSupplementaires choix;
  profilTravail sansTn{"Q", PROFIL_STANDARD};
  EXPECT_EQ(preparerChoixMntSupplementaires(sansTn, modeles, choix), etatChoixMnt::aucuneLigneTn);
  listeModelesTerrain seul;
  EXPECT_EQ(preparerChoixMntSupplementaires(profil, seul, choix), etatChoixMnt::aucunMntSupplementaire);
  EXPECT_TRUE(choix.modeles.empty());
}

}  // namespace
