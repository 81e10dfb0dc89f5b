// The terrain cross sections of a profile's stations and their sheets: sections across a plane
// (a station beyond the alignment has none; a station on the model's border keeps the side that
// has terrain), the band that bounds what a frame draws, what one frame holds, the grid of
// frames (dialog 114: ../CDlgDessinCoupeTn_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Profil/calcul/coupesTn.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_modeles.h"
#include "Profil/calcul/profilTravail.h"

namespace {

// The plane z = 100 + 0.01 x over [-50, 150] x [-50, 50].
void modelePlan(modeleTerrain& m) {
  std::vector<PointTest> points;
  for (int i = 0; i <= 20; ++i)
    for (double y : {-50.0, -37.0, -24.0, -11.0, 2.5, 16.0, 29.0, 42.0, 50.0})
      points.push_back({-50.0 + 10.0 * i, y, 100.0 + 0.01 * (-50.0 + 10.0 * i) + 0.001 * y});
  trianguler(m, points);
}

sectionTn section(std::initializer_list<segment2d> segments) {
  sectionTn s;
  for (const segment2d& g : segments) s.Add(g);
  return s;
}

class CoupesTn : public ::testing::Test {
 protected:
  void SetUp() override { modelePlan(mnt); }
  modeleTerrain mnt{kCapaciteModele};
  profilTravail profil{"P", PROFIL_STANDARD};
};

TEST_F(CoupesTn, SectionsAcrossTheAlignment) {
  profil.modifierTrace().ajouterElement(0, -50, 0, 0, 0);   // north along x = 0 from the border
  profil.modifierTrace().ajouterElement(0, 0, 100, 0, 0);   // then east
  for (double d : {0.0, 100.0, 200.0}) profil.modifierPointsCotes().ajouter(d);
  const auto sections = sectionsTnAuxStations(profil, mnt);
  ASSERT_EQ(sections.size(), 3u);
  // At (50, 0) heading east: from the north border (left, -50) to the south one (+50), altitudes
  // of the plane.
  const sectionTn& s = *sections[1];
  ASSERT_GT(s.GetSize(), 1);
  EXPECT_NEAR(s[0].x1, -50, 1e-9);
  EXPECT_NEAR(s[s.GetUpperBound()].x2, 50, 1e-9);
  for (const segment2d& g : s) {
    EXPECT_LE(g.x1, g.x2);
    EXPECT_NEAR(g.y1, 100.5 - 0.001 * g.x1, 1e-9);
  }
  for (int i = 1; i < s.GetSize(); ++i) EXPECT_NEAR(s[i].x1, s[i - 1].x2, 1e-12);
  EXPECT_EQ(sections[2], nullptr);  // beyond the alignment

  double largeur = 0, amplitude = 0;
  std::vector<const sectionTn*> vues = {sections[1].get(), nullptr};
  ASSERT_TRUE(etendueSections(vues, largeur, amplitude));
  EXPECT_NEAR(largeur, 100, 1e-9);
  EXPECT_NEAR(amplitude, 0.1, 1e-9);
  EXPECT_FALSE(etendueSections({nullptr}, largeur, amplitude));
}

TEST_F(CoupesTn, AStationOnTheBorderKeepsTheSideThatHasTerrain) {
  // Along the south border heading east: the right side (south) has no terrain.
  profil.modifierTrace().ajouterElement(0, -50, 100, -50, 0);
  profil.modifierPointsCotes().ajouter(50);
  const auto sections = sectionsTnAuxStations(profil, mnt);
  ASSERT_NE(sections[0], nullptr);
  const sectionTn& s = *sections[0];
  EXPECT_NEAR(s[0].x1, -100, 1e-9);
  EXPECT_NEAR(s[s.GetUpperBound()].x2, 0, 1e-9);
  // And heading west along it, the left side is the one missing.
  profilTravail ouest("O", PROFIL_STANDARD);
  ouest.modifierTrace().ajouterElement(100, -50, 0, -50, 0);
  ouest.modifierPointsCotes().ajouter(50);
  const auto autres = sectionsTnAuxStations(ouest, mnt);
  ASSERT_NE(autres[0], nullptr);
  EXPECT_NEAR((*autres[0])[0].x1, 0, 1e-9);
  EXPECT_NEAR((*autres[0])[autres[0]->GetUpperBound()].x2, 100, 1e-9);
}

TEST(CoupesTnBande, SegmentsAreCutAtBothBoundsOfTheBand) {
  const sectionTn s = section({{-60, 0, -40, 2, 1}, {-40, 2, 40, 10, 1}, {40, 10, 60, 12, 1}});
  const sectionTn c = couperALaBande(s, 30);
  ASSERT_EQ(c.GetSize(), 1);
  EXPECT_DOUBLE_EQ(c[0].x1, -30);
  EXPECT_DOUBLE_EQ(c[0].y1, 3);
  EXPECT_DOUBLE_EQ(c[0].x2, 30);
  EXPECT_DOUBLE_EQ(c[0].y2, 9);
  double amplitude = -1;
  EXPECT_TRUE(amplitudeDansBande({&s}, 30, amplitude));
  EXPECT_DOUBLE_EQ(amplitude, 6);
  const sectionTn loin = section({{100, 0, 120, 5, 1}});
  amplitude = -1;
  EXPECT_FALSE(amplitudeDansBande({&loin}, 30, amplitude));
  EXPECT_EQ(amplitude, -1);
}

TEST(CadreCoupeTn, WhatOneFrameHolds) {
  reglagesCoupesTn r;
  r.tailleTextes = 1;
  r.largeurCadre = 80;
  r.hauteurCadre = 40;
  r.largeurTitres = 20;
  r.hauteurValeurs = 6;
  r.hauteurCartouche = 1.8 + 3 * 6;
  r.largeurBande = 25;
  r.entete[kEnteteEchelle] = true;
  // A ground line rising 1 over [-20, 0] then level to 20 (simplified into these two pieces).
  const sectionTn s = section({{-30, 99, -20, 99.5, 1}, {-20, 99.5, -10, 100, 1}, {-10, 100, 0, 100.5, 1}, {0, 100.5, 20, 100.5, 1}});
  const cadreCoupeTn c = construireCadreCoupeTn(&s, AcGePoint2d(1000, 500), r, "P7", AcGePoint2d(5, 6), 50, 200);
  // The ground line within [-25, 25], centred in the height left above the rows.
  const double x = 1020, y = 500 + r.hauteurCartouche, xa = x + 30;
  EXPECT_DOUBLE_EQ(c.pc, 89);  // floor(99.25 - (40 - 1.25 - 19.8) / 2)
  ASSERT_EQ(c.terrain.size(), 5u);
  EXPECT_NEAR(c.terrain.front().x, xa - 25, 1e-12);
  EXPECT_NEAR(c.terrain.front().y, y + 99.25 - c.pc, 1e-12);
  EXPECT_NEAR(c.terrain.back().x, xa + 20, 1e-12);
  std::vector<std::string> textes;
  for (const texteCoupe& t : c.textes) textes.emplace_back(t.texte.GetString());
  // The numbers of the simplified line's ends: -25 .. 0 rising, then level: 3 ends.
  for (const char* attendu : {"PC=89.00", "1", "2", "3", "Numero", "Cote TN", "Dist. Partielle", "Dist. Cumulee",
                              "99.25", "100.50", "25.00", "20.00", "Profil: P7", "Pk= 50.00", "X=5.00", "Y=6.00",
                              "Gis=200.0000 gr", "Ech X= 1.0", "Ech Y= 1.0"})
    EXPECT_NE(std::find(textes.begin(), textes.end(), attendu), textes.end()) << attendu;
  EXPECT_EQ(std::find(textes.begin(), textes.end(), "4"), textes.end());
  // The header lines from the top down: 1.8 text sizes apart, 1.4 within a pair.
  auto ordonnee = [&](const char* t) {
    for (const texteCoupe& e : c.textes)
      if (e.texte == t) return e.position.y;
    return -1.0;
  };
  EXPECT_DOUBLE_EQ(ordonnee("Profil: P7"), 540 - 1.8);
  EXPECT_NEAR(ordonnee("X=5.00") - ordonnee("Y=6.00"), 1.4, 1e-9);
  EXPECT_NEAR(ordonnee("Pk= 50.00") - ordonnee("X=5.00"), 1.8, 1e-9);
  // Without section: the outline and the titles separator only.
  const cadreCoupeTn vide = construireCadreCoupeTn(nullptr, AcGePoint2d(0, 0), r, "P8", AcGePoint2d(), 0, 0);
  EXPECT_EQ(vide.traits.size(), 1u);
  EXPECT_TRUE(vide.textes.empty());
}

TEST(CadreCoupeTn, FramesFillLinesOfTheSheet) {
  reglagesCoupesTn r;
  r.largeurCadre = 80;
  r.hauteurCadre = 40;
  const AcGePoint2d o(10, 20);
  EXPECT_EQ(coinCadre(3, o, r, 15, 5, 4), AcGePoint2d(10 + 3 * 95, 20));
  EXPECT_EQ(coinCadre(4, o, r, 15, 5, 4), AcGePoint2d(10, 20 - 45));
  EXPECT_EQ(coinCadre(5, o, r, 15, 5, 4), AcGePoint2d(10 + 95, 20 - 45));
}

}  // namespace
