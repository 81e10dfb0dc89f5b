// The profile drawing module's computations on plain data: the points pl_cotauto labels, the
// stretch changes of pl_chg_pc, the position tests of curves, and the texts and abscissas the LISP
// functions cut and sort. Expected values are worked by hand from the fixtures' figures.
#include "calculsPlong.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LienProfil/calcul/profilPlong.h"

namespace {

// A profile inserted at (1000, 50), ECHV 10, stretch starts 0, 100, 250 with levels 10, 20, 5,
// value pairs every 10 m up to 30 m.
profilPlong profilTroisTroncons() {
  profilPlong p;
  p.pointInsertion = AcGePoint3d(1000.0, 50.0, 0.0);
  p.echelleVerticale = 10.0;
  for (double d : {0.0, 100.0, 250.0}) p.distancesPC.append(d);
  for (double z : {10.0, 20.0, 5.0}) p.niveauxPC.append(z);
  for (double d : {0.0, 10.0, 20.0, 30.0}) {
    p.distancesValeurs.append(d);
    p.valeurs.append(100.0 + d);
  }
  return p;
}

TEST(CalculsPlong, LevelOfAStretchClampedToTheChain) {
  const profilPlong p = profilTroisTroncons();
  EXPECT_EQ(niveauTroncon(p, -1), 10.0);
  EXPECT_EQ(niveauTroncon(p, 0), 10.0);
  EXPECT_EQ(niveauTroncon(p, 1), 20.0);
  EXPECT_EQ(niveauTroncon(p, 7), 5.0);
  EXPECT_EQ(niveauTroncon(profilPlong(), 0), 0.0);
}

// An element drawn in stretch 0 (level 10): y = 50 + (z - 10) * 10. Its segments are given right
// to left and out of order; one is vertical. Altitudes at x = 1000, 1010, 1020, 1030:
//   segment (1000, 60) - (1015, 90): z from 11 to 14, 11 at 1000, 13 at 1010;
//   segment (1015, 90) - (1030, 60): z from 14 to 11, 13 at 1020, 11 at 1030;
//   the vertical segment at 1020 (no length) gives nothing;
// 1015 is no pair's abscissa, and 1030 on the end is held within 1e-8.
TEST(CalculsPlong, PointsLabelledAlongAnElement) {
  const profilPlong p = profilTroisTroncons();
  AcGePoint2dArray debuts, fins;
  const auto segment = [&](double x0, double y0, double x1, double y1) {
    debuts.append(AcGePoint2d(x0, y0));
    fins.append(AcGePoint2d(x1, y1));
  };
  segment(1030.0, 60.0, 1015.0, 90.0);
  segment(1020.0, 20.0, 1020.0, 100.0);
  segment(1015.0, 90.0, 1000.0, 60.0);
  const std::vector<std::pair<double, double>> attendus = {{1000, 11}, {1010, 13}, {1020, 13}, {1030, 11}};
  const auto points = pointsCotation(p, 10.0, debuts, fins);
  ASSERT_EQ(points.size(), attendus.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_DOUBLE_EQ(points[i].first, attendus[i].first) << i;
    EXPECT_NEAR(points[i].second, attendus[i].second, 1e-12) << i;
  }
  // In the frame of stretch 1 (level 20) the same drawing reads 10 m higher.
  EXPECT_NEAR(pointsCotation(p, 20.0, debuts, fins)[0].second, 21.0, 1e-12);
  // Two segments meeting at a pair's abscissa label it once, from the one on the left.
  AcGePoint2dArray d2, f2;
  d2.append(AcGePoint2d(1000, 60));
  f2.append(AcGePoint2d(1010, 70));
  d2.append(AcGePoint2d(1010, 80));
  f2.append(AcGePoint2d(1020, 80));
  const auto joints = pointsCotation(p, 10.0, d2, f2);
  ASSERT_EQ(joints.size(), 3u);
  EXPECT_NEAR(joints[1].second, 12.0, 1e-12);
}

// pl_repspc on the starts 0, 100, 250 (insertion x 1000): a curve over stretches i1 to i2 is cut
// at the starts after the first of them, when picked in one of them.
TEST(CalculsPlong, CurveAcrossStretchesCutAtTheirStarts) {
  const profilPlong p = profilTroisTroncons();
  struct cas {
    int i1, i2, k;
    bool coupe;
    std::vector<double> abscisses;
  } cas_[] = {
      {0, 2, 1, true, {1100, 1250}}, {2, 0, 0, true, {1100, 1250}}, {1, 2, 2, true, {1250}},
      {0, 1, 2, false, {}},          {1, 4, 3, true, {1250}},       {1, 1, 1, true, {}},
  };
  for (const cas& c : cas_) {
    AcGeDoubleArray abscisses;
    EXPECT_EQ(bornesEntreTroncons(p, c.i1, c.i2, c.k, abscisses), c.coupe) << c.i1 << " " << c.i2 << " " << c.k;
    EXPECT_EQ(std::vector<double>(abscisses.begin(), abscisses.end()), c.abscisses) << c.i1 << " " << c.i2;
  }
  // Pieces left over past the profile's ends are those wholly outside, touching allowed.
  EXPECT_TRUE(horsDuBord(990, 1000.0000005, 1000, /*avant=*/true));
  EXPECT_FALSE(horsDuBord(990, 1001, 1000, /*avant=*/true));
  EXPECT_TRUE(horsDuBord(1030, 1029.9999995, 1030, /*avant=*/false));
  EXPECT_FALSE(horsDuBord(1020, 1040, 1030, /*avant=*/false));
  EXPECT_FALSE(horsDuBord(990, 995, 1000, /*avant=*/false));
}

// pl_chg_pc on the starts 0, 100, 250 (levels 10, 20, 5), insertion x 1000, ECHV 10.
TEST(CalculsPlong, StretchChanges) {
  const profilPlong p = profilTroisTroncons();
  constexpr double kAucun = 1e36;
  struct cas {
    const char* nom;
    char mode;
    double a, ancien, nouveau;
    bool agit;
    int i;
    double suivant, precedent, x1, t;
  } cas_[] = {
      // Removal: the first start at or past a; the level before it (20 for 150) gives way.
      {"removal inside stretch 1", 'S', 150, 30, 0, true, 2, 250, 0, 1150, (30 - 20) * 10.0},
      {"removal past the last start", 'S', 300, 7, 0, true, 3, kAucun, 0, 1300, (7 - 5) * 10.0},
      {"removal with the same level", 'S', 300, 5, 0, false, 0, 0, 0, 0, 0},
      {"removal at the origin", 'S', 0, 30, 0, false, 0, 0, 0, 0, 0},
      // Modification: the start within 1e-6 of a, shifted by (old - new) * ECHV.
      {"modification of start 1", 'M', 100.0000005, 20, 18, true, 1, 250, 0, 1100.0000005, (20 - 18) * 10.0},
      {"modification of the last start", 'M', 250, 5, 9, true, 2, kAucun, 0, 1250, (5 - 9) * 10.0},
      {"modification to the same level", 'M', 100, 20, 20, false, 0, 0, 0, 0, 0},
      // Addition: the start found at a, the stretch before it at the new level.
      {"addition at start 1", 'A', 100, 0, 12, true, 1, 250, 0, 1100, (10 - 12) * 10.0},
      {"addition at the last start", 'A', 250, 0, 25, true, 2, kAucun, 100, 1250, (20 - 25) * 10.0},
      {"addition at the origin", 'A', 0, 0, 12, false, 0, 0, 0, 0, 0},
      {"addition where no start is", 'A', 120, 0, 12, false, 0, 0, 0, 0, 0},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    changementTroncon k;
    bool agit = false;
    switch (c.mode) {
      case 'S': agit = changementSuppression(p, 3, c.a, c.ancien, &k); break;
      case 'M': agit = changementModification(p, 3, c.a, c.ancien, c.nouveau, &k); break;
      default: agit = changementAjout(p, 3, c.a, c.nouveau, &k); break;
    }
    ASSERT_EQ(agit, c.agit);
    if (!agit) continue;
    EXPECT_EQ(k.i, c.i);
    EXPECT_EQ(k.suivant, c.suivant);
    EXPECT_DOUBLE_EQ(k.x1, c.x1);
    EXPECT_DOUBLE_EQ(k.xSuivant, c.suivant + 1000.0);
    EXPECT_DOUBLE_EQ(k.t, c.t);
    if (c.mode == 'A') {
      EXPECT_EQ(k.precedent, c.precedent);
      EXPECT_EQ(k.xPrecedent, c.precedent + 1000.0);
    }
  }
}

// A curve from x3 to x4 (either order) against X = 10, with 1e-6 of play at the touching end.
TEST(CalculsPlong, CurvesAgainstAnAbscissa) {
  struct cas {
    double x3, x4;
    bool droite, gauche, entre;  // X right of the curve, left of it, strictly across it
  } cas_[] = {
      {2, 5, true, false, false},      {12, 15, false, true, false},   {15, 12, false, true, false},
      {5, 10, true, false, false},     {10.0000005, 2, true, false, true}, {10, 14, false, true, false},
      {5, 15, false, false, true},     {15, 5, false, false, true},    {10, 10, false, false, false},
  };
  for (const cas& c : cas_) {
    EXPECT_EQ(aDroiteDesDeux(10, c.x3, c.x4), c.droite) << c.x3 << " " << c.x4;
    EXPECT_EQ(aGaucheDesDeux(10, c.x3, c.x4), c.gauche) << c.x3 << " " << c.x4;
    EXPECT_EQ(strictementEntre(10, c.x3, c.x4), c.entre) << c.x3 << " " << c.x4;
  }
}

// pl_modifpente picks the first side whose x range holds the pick (a vertex belongs to the side
// before it; a vertical side holds only its own x); pl_yat the lowest crossing.
TEST(CalculsPlong, SideOfAPolylineUnderAPickAndTheLowestCrossing) {
  AcGePoint2dArray sommets;
  for (const AcGePoint2d& s : {AcGePoint2d(0, 0), AcGePoint2d(10, 5), AcGePoint2d(10, 8), AcGePoint2d(20, 0),
                               AcGePoint2d(15, -3)})
    sommets.append(s);
  struct cas {
    double x;
    int cote;
  } cas_[] = {{5, 1}, {0, 1}, {10, 1}, {12, 3}, {20, 3}, {17, 3}, {25, 0}, {-1, 0}};
  for (const cas& c : cas_) EXPECT_EQ(segmentSousAbscisse(sommets, c.x), c.cote) << c.x;
  AcGePoint2dArray seul;
  seul.append(AcGePoint2d(5, 5));
  EXPECT_EQ(segmentSousAbscisse(seul, 5), 0);

  AcGePoint3dArray points;
  for (double y : {4.0, -2.5, 7.0}) points.append(AcGePoint3d(3, y, 0));
  EXPECT_EQ(yLePlusBas(points), -2.5);
  AcGePoint3dArray hauts;
  hauts.append(AcGePoint3d(0, 5e36, 0));
  EXPECT_EQ(yLePlusBas(hauts), 5e36);
}

TEST(CalculsPlong, TextsCutForTheLispFunctions) {
  using mots = std::vector<std::string>;
  // pl_analyse: capitals, cut at spaces, tabs, semicolons and double quotes.
  EXPECT_EQ(motsAnalyse("pl \"Voirie\";aep\t  tn"), (mots{"PL", "VOIRIE", "AEP", "TN"}));
  EXPECT_EQ(motsAnalyse(" ;\t\" "), mots{});
  // pl_TexteMultipleCentre: parts between '|', trimmed; an empty piece inside is kept.
  struct cas {
    const char* texte;
    mots parties;
  } cas_[] = {
      {"un", {"un"}},
      {" a | b ", {"a", "b"}},
      {"|a||b|", {"a", "b"}},
      {"x| |y", {"x", "", "y"}},
      {"a|\t", {"a", ""}},
      {"", {}},
  };
  for (const cas& c : cas_) EXPECT_EQ(partiesTexte(c.texte), c.parties) << c.texte;
  // pl_text: the first letter without case.
  struct justif {
    const char* texte;
    int code;
  } justifs[] = {{"C", 1}, {"right", 2}, {"m", 4}, {"L", 0}, {"", 0}, {"Xc", 0}};
  for (const justif& j : justifs) EXPECT_EQ(codeJustification(j.texte), j.code) << j.texte;
}

TEST(CalculsPlong, PartialDistancesAbscissasSortedWithoutRepeats) {
  EXPECT_EQ(abscissesDistinctes({30.0, 10.0, 10.0 + 1e-13, 20.0, 10.0}), (std::vector<double>{10.0, 20.0, 30.0}));
  EXPECT_EQ(abscissesDistinctes({5.0, 5.0 + 1e-11}), (std::vector<double>{5.0, 5.0 + 1e-11}));
  EXPECT_TRUE(abscissesDistinctes({}).empty());
}

// A line of height 3 at scale 2 (6 drawn), its bottom at -20: under a block hanging p below the
// top the texts are 4.5 - p long, centred at -20 + 1.5 + (4.5 - p) / 2; with no room left they
// take the line's text length (3 - 0.4) x 2 at the middle plus 0.2.
TEST(CalculsPlong, TextsBesideASymbolBlock) {
  struct cas {
    double profondeur, longueur, y;
  } cas_[] = {{0, 4.5, -16.25}, {1, 3.5, -16.75}, {4.4, 0.1, -18.45}, {4.5, 5.2, -16.8}, {6, 5.2, -16.8}};
  for (const cas& c : cas_) {
    const textesBloc t = disposerTextesBloc(c.profondeur, 3.0, 2.0, -20.0);
    EXPECT_NEAR(t.longueur, c.longueur, 1e-12) << c.profondeur;
    EXPECT_NEAR(t.y, c.y, 1e-12) << c.profondeur;
  }
}

// pl_fleche with h = 2: the head starts 3 before the tip; the label stands 1.5 from the middle,
// on the left of the line read from its left end (from its lower end when vertical).
TEST(CalculsPlong, ArrowAndItsLabel) {
  struct cas {
    AcGePoint2d p1, p2, base, etiquette;
  } cas_[] = {
      {{0, 0}, {10, 0}, {7, 0}, {5, 1.5}},
      {{10, 0}, {0, 0}, {3, 0}, {5, 1.5}},
      {{0, 10}, {0, 0}, {0, 3}, {-1.5, 5}},
      {{0, 0}, {6, 8}, {4.2, 5.6}, {3 - 1.2, 4 + 0.9}},
  };
  for (const cas& c : cas_) {
    geometrieFleche f;
    ASSERT_TRUE(calculerFleche(c.p1, c.p2, 2.0, &f));
    EXPECT_NEAR(f.baseTete.x, c.base.x, 1e-12);
    EXPECT_NEAR(f.baseTete.y, c.base.y, 1e-12);
    EXPECT_NEAR(f.etiquette.x, c.etiquette.x, 1e-12);
    EXPECT_NEAR(f.etiquette.y, c.etiquette.y, 1e-12);
  }
  geometrieFleche f;
  EXPECT_FALSE(calculerFleche({3, 4}, {3, 4}, 2.0, &f));
  EXPECT_FALSE(calculerFleche({-1e308, 0}, {1e308, 0}, 2.0, &f));
}

}  // namespace
