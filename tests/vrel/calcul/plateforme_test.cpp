// The platform engine without a drawing: slope planes and corner lines, daylight pieces cut from
// terrain triangles and joined into lines, what the result flags keep, the progress and stop of
// the seam, and the segment settings the dialog changes through the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Analyse/Plateforme/plateforme.h"
#include "Analyse/Plateforme/volumesPlateforme.h"
#include "outils_mnt.h"
#include "suivi_enregistre.h"

namespace {

// Flat ground at z over about [-40, 60]^2, its points off the pad's lines.
void solPlat(ModeleTest& m, double z) {
  std::vector<Pt> points;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) points.push_back({-40.3 + 10.0 * i, -40.7 + 10.0 * j, z});
  chargerPoints(m, points);
  m.trianguler();
}

// The pad [0, 20]^2 at 10: four border edges and a diagonal.
void padCarre(plateforme& p) {
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}})
    p.contour.append(AcGePoint3d(x, y, 10.0));
  p.creerDepuisContour();
  ASSERT_NE(p.modele(), nullptr);
  ASSERT_EQ(p.modele()->nbSegments, 5);
}

TEST(Plateforme, ResultsKeptAsTheFlagsAsk) {
  ModeleTest sol;
  solPlat(sol, 12.0);
  plateforme p;
  padCarre(p);
  struct Cas {
    const char* nom;
    int drapeaux;
    bool polygones, projet;
  } cas[] = {{"2D lines", plateforme::kLignes2d, false, false},
             {"outlines", plateforme::kContours3d, true, false},
             {"separate faces", plateforme::kFaces3dSeparees, true, false},
             {"new model", plateforme::kAjouterModele, false, true},
             {"merge", plateforme::kIntegrer, false, true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    suiviCalculMuet suivi;
    messagesCalculRecueillis messages;
    const resultatsPlateforme r = p.calculerTerrassements(sol, c.drapeaux, suivi, messages);
    EXPECT_FALSE(r.interrompu);
    EXPECT_TRUE(messages.textes.empty());
    // All in cut, each daylight line 2 m outwards (slope 100 %, 2 m deep).
    ASSERT_EQ(r.faces.size(), 4u);
    for (const faceTalus& f : r.faces) {
      EXPECT_TRUE(f.deblai);
      for (const AcGePoint3d& q : f.ligne) EXPECT_NEAR(std::max(std::fabs(q.x - 10), std::fabs(q.y - 10)), 12.0, 1e-9);
      EXPECT_EQ(f.polygone != nullptr, c.polygones);
      if (f.polygone) {
        EXPECT_TRUE(f.triangulee);
      }
    }
    ASSERT_EQ(r.projet != nullptr, c.projet);
    if (r.projet) {
      EXPECT_EQ(std::string(r.projet->nom.GetString()), "PlateForme Plateforme");
      EXPECT_NEAR(r.projet->surfaceTotale(), 24.0 * 24.0, 1e-9);
    }
  }
}

TEST(Plateforme, OneStepPerEdgeAndAStopKeepsTheEdgesDone) {
  ModeleTest sol;
  solPlat(sol, 12.0);
  plateforme p;
  padCarre(p);
  suiviEnregistre suivi;
  const resultatsPlateforme tout = p.calculerTerrassements(sol, plateforme::kAjouterModele, suivi, aucunMessage());
  EXPECT_EQ(suivi.etapes, std::vector<std::string>{"Plateforme 5"}) << "interior edges counted too";
  EXPECT_EQ(suivi.pas, (std::vector<int64_t>{0, 1, 2, 3, 4}));
  ASSERT_EQ(tout.faces.size(), 4u);

  suiviEnregistre arret;
  arret.avantArret = 2;
  const resultatsPlateforme partiel = p.calculerTerrassements(sol, plateforme::kLignes2d, arret, aucunMessage());
  EXPECT_TRUE(partiel.interrompu);
  EXPECT_EQ(arret.pas, (std::vector<int64_t>{0, 1}));
  EXPECT_LT(partiel.faces.size(), 4u);
  // A stopped project is no project, and no volume is given from it.
  suiviEnregistre arretProjet;
  arretProjet.avantArret = 2;
  EXPECT_EQ(p.calculerProjet(sol, arretProjet), nullptr);
  suiviEnregistre arretVolumes;
  arretVolumes.avantArret = 2;
  EXPECT_EQ(calculerVolumes(p, sol, arretVolumes).resultat, kRienACalculer);
  suiviCalculMuet muet;
  const volumesPlateforme v = calculerVolumes(p, sol, muet);
  EXPECT_EQ(v.resultat, kVolumesCalcules);
  EXPECT_NEAR(v.deblai, 2.0 / 6.0 * (400.0 + 4.0 * 484.0 + 576.0), 1e-7);
}

TEST(Plateforme, SegmentSettingsThroughTheEngine) {
  ModeleTest sol;
  solPlat(sol, 12.0);
  plateforme p;
  padCarre(p);
  const double sousLeBas[3] = {10.0, -1.0, 0.0}, horsDeTout[3] = {30.0, -5.0, 0.0};
  const int bas = p.bordLePlusProche(sousLeBas);
  AcGePoint3d a, b;
  ASSERT_TRUE(p.extremitesArete(bas, a, b));
  EXPECT_EQ(a.y, 0.0);
  EXPECT_EQ(b.y, 0.0);
  EXPECT_EQ(p.bordLePlusProche(horsDeTout), -1) << "no edge has its foot there";
  EXPECT_EQ(p.aretesBord().size(), 4u);

  auto lignes = [&] {
    suiviCalculMuet suivi;
    return p.calculerTerrassements(sol, plateforme::kLignes2d, suivi, aucunMessage()).faces;
  };
  p.toutNonCalculable();
  EXPECT_TRUE(lignes().empty());
  // Given back in the other direction: only the bottom edge gets its slope.
  p.rendreCalculable(b, a);
  std::vector<faceTalus> faces = lignes();
  ASSERT_EQ(faces.size(), 1u);
  for (const AcGePoint3d& q : faces[0].ligne) EXPECT_LE(q.y, -2.0 + 1e-9);
  // Marked twice, it is one entry: given back once, every side has its slope again.
  p.toutCalculable();
  p.rendreNonCalculable(a, b);
  p.rendreNonCalculable(b, a);
  EXPECT_EQ(p.debutsNonCalculables.length(), 1);
  EXPECT_EQ(lignes().size(), 3u);
  p.rendreCalculable(a, b);
  EXPECT_EQ(lignes().size(), 4u);
  pentesSegment raide;
  raide.deblai = 2.0;
  p.setPentes(a, b, raide);
  p.rendreNonCalculable(a, b);
  p.oublierReglagesSegments();
  EXPECT_TRUE(p.pentes.empty());
  EXPECT_EQ(lignes().size(), 4u);
}

TEST(Plateforme, CornerLinesFollowTheDiagonalsAndAreSquareBetweenCollinearEdges) {
  plateforme p;
  // The bottom side is made of two collinear edges meeting at (10, 0).
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}})
    p.contour.append(AcGePoint3d(x, y, 10.0));
  p.creerDepuisContour();
  ASSERT_NE(p.modele(), nullptr);
  const mntTriangles& m = *p.modele();
  int vus = 0;
  for (int e = 0; e < m.nbSegments; ++e) {
    talusSegment t;
    if (!p.preparerTalus(e, t)) continue;
    ++vus;
    for (const auto& [sommet, coin] : {std::pair{t.A, t.coinDeblaiA}, {t.B, t.coinDeblaiB}, {t.A, t.coinRemblaiA},
                                       {t.B, t.coinRemblaiB}}) {
      const double dx = coin.x - sommet.x, dy = coin.y - sommet.y;
      if (sommet.x == 10.0) {
        EXPECT_NEAR(dx, 0.0, 1e-12);  // square to the edges
        EXPECT_LT(dy, 0.0);           // outwards
      } else {
        EXPECT_NEAR(std::fabs(dx), std::fabs(dy), 1e-9);  // on the diagonal
        EXPECT_GT((coin.x - 10.0) * (sommet.x - 10.0), 0.0);
        EXPECT_GT((coin.y - 10.0) * (sommet.y - 10.0), 0.0);
      }
    }
  }
  EXPECT_EQ(vus, 5);
}

TEST(PiecesDeJour, PlaneMeetsATriangleOnceAtACornerAndOnceOnTheOppositeSide) {
  struct Cas {
    const char* nom;
    double za, zb, zc;
    int points;
  };
  // The plane z = 0 against the triangle (0,0) (4,0) (0,4) with these heights.
  const Cas cas[] = {
      {"corner on the plane, the others on both sides", 0.0, 1.0, -1.0, 2},
      {"corner touching the plane", 0.0, 1.0, 2.0, 1},
      {"side on the plane", 0.0, 0.0, 3.0, 2},
      {"triangle in the plane", 0.0, 0.0, 0.0, 3},
      {"triangle above", 1.0, 2.0, 3.0, 0},
      {"two sides crossed", -1.0, 1.0, 1.0, 2},
  };
  const plan3d horizontal(0.0, 0.0, 1.0, 0.0);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const double a[3] = {0, 0, c.za}, b[3] = {4, 0, c.zb}, d[3] = {0, 4, c.zc};
    AcGePoint3d p, q;
    const int n = couperTrianglePlan(a, b, d, horizontal, p, q);
    ASSERT_EQ(n, c.points);
    if (n == 2) {
      EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), 1.0) << "two distinct crossings";
      EXPECT_NEAR(p.z, 0.0, 1e-12);
      EXPECT_NEAR(q.z, 0.0, 1e-12);
    }
  }
}

TEST(PiecesDeJour, OfTwoChainsOverTheSameStretchTheNearerStays) {
  talusSegment t;
  t.A.set(0, 0, 0);
  t.B.set(10, 0, 0);
  t.R.set(5, -2, 0);
  t.coinDeblaiA.set(-10, -10, 0);
  t.coinDeblaiB.set(20, -10, 0);
  t.coinRemblaiA = t.coinDeblaiA;
  t.coinRemblaiB = t.coinDeblaiB;
  morceauxFace deblai, remblai;
  // A far chain of two pieces (y = -5), then a near one (y = -2) over the same stretch.
  for (const auto& [x1, x2, y] : {std::tuple{0.0, 5.0, -5.0}, {5.0, 10.0, -5.0}, {1.0, 9.0, -2.0}}) {
    deblai.debuts.emplace_back(x1, y, 0);
    deblai.fins.emplace_back(x2, y, 0);
  }
  std::vector<ligneJour> ld, lr;
  ASSERT_TRUE(t.assemblerLignes(deblai, remblai, ld, lr));
  ASSERT_EQ(ld.size(), 1u);
  EXPECT_EQ(ld[0].size(), 2u);
  EXPECT_EQ(ld[0].front().y, -2.0);
  EXPECT_TRUE(lr.empty());
  // Alone, the far chain is one line of three points whatever the order of its pieces.
  std::swap(deblai.debuts[0], deblai.debuts[1]);
  std::swap(deblai.fins[0], deblai.fins[1]);
  deblai.debuts.pop_back();
  deblai.fins.pop_back();
  ASSERT_TRUE(t.assemblerLignes(deblai, remblai, ld, lr));
  ASSERT_EQ(ld.size(), 1u);
  ASSERT_EQ(ld[0].size(), 3u);
  EXPECT_EQ(ld[0][0].x, 0.0);
  EXPECT_EQ(ld[0][2].x, 10.0);
}

TEST(PiecesDeJour, ACutAndAFillChainInTheSameDirectionsKeepTheNearerWhenTheCornerLinesMeet) {
  struct Cas {
    const char* nom;
    double coinX;  // the corner lines run from the ends towards x = -coinX and 10 + coinX
    bool deBVersA;  // the edge's first vertex is its right end
    size_t deblais, remblais;
  };
  // Corner lines on the diagonals meet on the platform's side: polar coordinates around a point
  // there, whichever way the edge runs; the farther fill chain goes. Square to the edge they are
  // parallel: no polar pass, both chains stay.
  const Cas cas[] = {{"diagonal corner lines", 10.0, false, 1, 0},
                     {"diagonal corner lines, edge from right to left", 10.0, true, 1, 0},
                     {"parallel corner lines", 0.0, false, 1, 1}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    talusSegment t;
    t.A.set(0, 0, 0);
    t.B.set(10, 0, 0);
    t.R.set(5, -2, 0);
    t.coinDeblaiA.set(-c.coinX, -10, 0);
    t.coinDeblaiB.set(10 + c.coinX, -10, 0);
    if (c.deBVersA) {
      std::swap(t.A, t.B);
      std::swap(t.coinDeblaiA, t.coinDeblaiB);
    }
    t.coinRemblaiA = t.coinDeblaiA;
    t.coinRemblaiB = t.coinDeblaiB;
    morceauxFace deblai, remblai;
    deblai.debuts.emplace_back(2, -2, 0);
    deblai.fins.emplace_back(8, -2, 0);
    remblai.debuts.emplace_back(2, -5, 0);
    remblai.fins.emplace_back(8, -5, 0);
    std::vector<ligneJour> ld, lr;
    ASSERT_TRUE(t.assemblerLignes(deblai, remblai, ld, lr));
    EXPECT_EQ(ld.size(), c.deblais);
    EXPECT_EQ(lr.size(), c.remblais);
  }
}

}  // namespace
