// The vertical alignment: altitudes of pieces and gaps, grade segments appended and merged,
// inserted, intervals removed, vertices between two abscissas, records; altitude and grade along
// tangent vertical curves.
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "Alignements/calcul/axeElevation.h"
#include "CResbuf.h"
#include "outils_alignements.h"

using namespace test_alignements;

namespace {

// The parabola z = a x^2 + b x + c over [x1, x2].
elementAxeElevation parabole(double a, double b, double c, double x1, double x2) {
  elementAxeElevation e;
  e.type = ELEV_PARABOLE;
  e.a = a;
  e.b = b;
  e.c = c;
  e.x1 = x1;
  e.x2 = x2;
  e.z1 = a * x1 * x1 + b * x1 + c;
  e.z2 = a * x2 * x2 + b * x2 + c;
  return e;
}

std::vector<std::vector<double>> pieces(const axeElevation& axe) {
  std::vector<std::vector<double>> v;
  for (int i = 0; i < axe.nbElements(); ++i) {
    const elementAxeElevation& e = *axe.getElement(i);
    v.push_back({static_cast<double>(e.type), e.x1, e.z1, e.x2, e.z2});
  }
  return v;
}

double z(const axeElevation& axe, double x, bool extrapoler = false) {
  double valeur = NAN;
  EXPECT_TRUE(axe.calculerZ(x, &valeur, extrapoler)) << x;
  return valeur;
}

TEST(AxeElevation, AltitudesOfPiecesAndGaps) {
  const elementAxeElevation e = droiteZ(0, 10, 100, 20);
  double valeur = -1;
  ASSERT_EQ(e.calculerZ(100.0000005, &valeur, false), 1);
  EXPECT_EQ(valeur, 20.0);  // the end's own altitude, not interpolated
  EXPECT_EQ(e.calculerZ(100.5, &valeur, false), 0);
  EXPECT_EQ(valeur, 20.0);
  ASSERT_EQ(e.calculerZ(100.5, &valeur, true), 1);
  EXPECT_NEAR(valeur, 20.05, 1e-12);
  ASSERT_TRUE(e.getZ(25, &valeur, false));
  EXPECT_NEAR(valeur, 12.5, 1e-12);
  elementAxeElevation inconnu = e;
  inconnu.type = 5;
  valeur = -1;
  EXPECT_EQ(inconnu.calculerZ(50, &valeur, false), 0);
  EXPECT_EQ(valeur, -1.0);

  axeElevation axe;
  axe.ajouterSegment(0, 10, 50, 15);
  axe.ajouterSegment(60, 30, 100, 40);
  ASSERT_EQ(axe.nbElements(), 2);
  EXPECT_FALSE(axe.calculerZ(55, &valeur, false));
  EXPECT_NEAR(z(axe, 55, true), 15.5, 1e-12);  // the piece before the gap, extended
  EXPECT_NEAR(z(axe, -10, true), 9.0, 1e-12);
  EXPECT_NEAR(z(axe, 110, true), 42.5, 1e-12);
  EXPECT_NEAR(z(axe, 80), 35.0, 1e-12);
  EXPECT_FALSE(axeElevation().calculerZ(0, &valeur, true));
  // A piece shorter than the tolerance, as a damaged record may hold, gives its start altitude,
  // extended included: never an infinite one.
  elementAxeElevation court = droiteZ(0, 100, 40, 102);
  court.x2 = 1e-310;
  EXPECT_EQ(z(depuisPieces({court}), 10, true), 100.0);
}

TEST(AxeElevation, GradeSegmentsMergeWithinTwoThousandths) {
  axeElevation axe;
  EXPECT_EQ(axe.ajouterSegment(0, 10, 50, 15), 1);
  EXPECT_EQ(axe.ajouterSegment(50, 15, 100, 20), 1);
  EXPECT_EQ(pieces(axe), (std::vector<std::vector<double>>{{0, 0, 10, 100, 20}}));
  // The line from (0, 10) to (150, 30) passes 23.33 at 100: a second piece.
  EXPECT_EQ(axe.ajouterSegment(100, 20, 150, 30), 2);
  struct cas {
    double ecart;
    int attendu;
  };
  for (const cas c : {cas{0.0019, 2}, cas{0.0021, 3}}) {
    axeElevation a = axe;
    // From (150, 30 + ecart) on: the line from (100, 20) to (200, 40) passes 30 at 150.
    EXPECT_EQ(a.ajouterSegment(150, 30 + c.ecart, 200, 40), c.attendu) << c.ecart;
    EXPECT_EQ(a.getElement(a.nbElements() - 1)->getXFin(), 200.0);
    // A merged straight piece keeps its altitudes from its ends.
    EXPECT_NEAR(z(a, 175), c.attendu == 2 ? 35.0 : 35.0 + c.ecart / 2, 1e-12);
  }
  // Abscissas closer than 1e-5: nothing, and the result 1.
  EXPECT_EQ(axe.ajouterSegment(150, 30, 150 - 5e-6, 40), 1);
  EXPECT_EQ(axe.nbElements(), 2);
  // No continuation across a gap, nor across a jump at the joint (whose start lies on the line
  // from the piece's start while the piece's own end does not): the piece keeps its end.
  for (const auto& [xa, za, xb, zb] : {std::array{60.0, 12.0, 100.0, 20.0}, std::array{50.0, 0.0, 100.0, 0.0}}) {
    axeElevation a;
    a.ajouterSegment(0, 0, 50, 10);
    EXPECT_EQ(a.ajouterSegment(xa, za, xb, zb), 2) << xa;
    EXPECT_NEAR(z(a, 50), 10, 1e-12) << xa;
    double trou = -1;
    EXPECT_EQ(a.calculerZ(55, &trou, false), xa == 50.0) << xa;
  }
  // After a parabola a new straight piece, even on its line: the parabola keeps its curve.
  axeElevation courbe = depuisPieces({parabole(0.001, 0, 0, 0, 100)});
  EXPECT_EQ(courbe.ajouterSegment(100, 10, 200, 30), 2);
  EXPECT_NEAR(z(courbe, 50), 2.5, 1e-12);
  EXPECT_NEAR(z(courbe, 150), 20, 1e-12);
}

// A design line drawn with short straight pieces: grades of +3 % and -2 % joined by a 400 m
// parabola (z = 100 + 0.03 x - 0.05 x^2 / 800 from 300 to 700, x counted from the curve's start),
// 300 m of straight grade on each side, every vertex on the curve exactly. Each merged piece must
// pass within 0.002 of every vertex it replaced; checking only the newest vertex let a 1 m
// drawing drift by a centimetre, on the grades beside the curve too.
TEST(AxeElevation, ALineDrawnWithShortPiecesStaysWithinTwoThousandthsOfEveryVertex) {
  const auto dessine = [](double x) {
    if (x <= 300.0) return 91.0 + 0.03 * x;
    if (x >= 700.0) return 91.0 + 0.03 * 700.0 - 0.05 * 400.0 / 2.0 - 0.02 * (x - 700.0);
    const double u = x - 300.0;
    return 100.0 + 0.03 * u - 0.05 * u * u / 800.0;
  };
  for (const double pas : {1.0, 2.0, 5.0}) {
    axeElevation axe;
    const int segments = static_cast<int>(1000.0 / pas);
    for (int i = 0; i < segments; ++i) axe.ajouterSegment(i * pas, dessine(i * pas), (i + 1) * pas, dessine((i + 1) * pas));
    double pire = 0.0, ou = 0.0;
    for (int i = 0; i <= segments; ++i) {
      const double ecart = std::fabs(z(axe, i * pas) - dessine(i * pas));
      if (ecart > pire) {
        pire = ecart;
        ou = i * pas;
      }
    }
    EXPECT_LE(pire, 0.002 + 1e-9) << "pieces of " << pas << " m, worst at " << ou;
    // The merging still holds: each straight grade is one piece, the curve a few dozen.
    EXPECT_LT(axe.nbElements(), 60) << pas;
    EXPECT_GT(axe.nbElements(), 10) << pas;
  }
}

TEST(AxeElevation, InsertedSegmentsFindTheirPlace) {
  axeElevation axe;
  axe.insererSegment(80, 0, 20, 5);  // ends exchanged
  EXPECT_EQ(pieces(axe), (std::vector<std::vector<double>>{{0, 20, 5, 80, 0}}));
  axe.insererSegment(100, 1, 120, 2);  // after the last
  axe.insererSegment(0, 7, 10, 8);     // before the first that does not start before it
  axe.insererSegment(10, 8, 10.0000005, 9);  // no length
  ASSERT_EQ(axe.nbElements(), 3);
  EXPECT_EQ(axe.getElement(0)->getXDebut(), 0.0);
  EXPECT_EQ(axe.getElement(1)->getXDebut(), 20.0);
  EXPECT_EQ(axe.getElement(2)->getXDebut(), 100.0);
}

TEST(AxeElevation, RemovingAnInterval) {
  struct cas {
    const char* nom;
    std::vector<elementAxeElevation> avant;
    double xa, xb;
    std::vector<std::vector<double>> apres;
  };
  const cas liste[] = {
      {"over a joint", {droiteZ(0, 0, 50, 10), droiteZ(50, 10, 100, 0)}, 70, 20,
       {{0, 0, 0, 20, 4}, {0, 70, 6, 100, 0}}},
      {"inside one piece: its two outer parts", {droiteZ(0, 0, 100, 10)}, 20, 70, {{0, 0, 0, 20, 2}, {0, 70, 7, 100, 10}}},
      {"a whole piece and a sliver", {droiteZ(0, 0, 50, 10), droiteZ(50, 10, 100, 0)}, 0, 100.0000005, {}},
      {"too short", {droiteZ(0, 0, 100, 10)}, 30, 30.0000005, {{0, 0, 0, 100, 10}}},
      {"outside", {droiteZ(0, 0, 100, 10)}, 100, 150, {{0, 0, 0, 100, 10}}},
      {"parabola cut at both ends", {parabole(0.001, 0, 0, 0, 100)}, -10, 20, {{1, 20, 0.4, 100, 10}}},
      {"parabola split", {parabole(0.001, 0, 0, 0, 100)}, 30, 60, {{1, 0, 0, 30, 0.9}, {1, 60, 3.6, 100, 10}}},
  };
  for (const cas& c : liste) {
    axeElevation axe = depuisPieces(c.avant);
    axe.supprimerIntervalle(c.xa, c.xb);
    const std::vector<std::vector<double>> lu = pieces(axe);
    ASSERT_EQ(lu.size(), c.apres.size()) << c.nom;
    for (size_t i = 0; i < lu.size(); ++i) {
      for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(lu[i][k], c.apres[i][k], 1e-12) << c.nom << " " << i << " " << k;
    }
  }
  // A cut parabola keeps its curve between its new ends.
  axeElevation axe = depuisPieces({parabole(0.001, 0, 0, 0, 100)});
  axe.supprimerIntervalle(30, 60);
  EXPECT_NEAR(z(axe, 80), 6.4, 1e-12);
  EXPECT_NEAR(z(axe, 10), 0.1, 1e-12);
  double trou = -1;
  EXPECT_FALSE(axe.calculerZ(45, &trou, false));
  EXPECT_EQ(trou, -1.0);
}

// The project line kept over [0, L]: pieces wholly outside go, a piece crossing a bound ends
// there on its own curve, a remnant shorter than 1e-6 goes.
TEST(AxeElevation, TrimmedToTheAlignment) {
  struct cas {
    const char* nom;
    std::vector<elementAxeElevation> avant;
    std::vector<std::vector<double>> apres;
  };
  const cas liste[] = {
      {"before the start", {droiteZ(-5, 99.5, 20, 102)}, {{0, 0, 100, 20, 102}}},
      {"beyond the end", {droiteZ(0, 100, 90, 109), droiteZ(90, 109, 120, 112)}, {{0, 0, 100, 90, 109}, {0, 90, 109, 100, 110}}},
      {"wholly outside", {droiteZ(-20, 100, 0, 101), droiteZ(100, 100, 120, 101)}, {}},
      {"a sliver", {droiteZ(-10, 0, 1e-7, 1)}, {}},
      {"parabola", {parabole(0.001, 0, 0, -10, 110)}, {{1, 0, 0, 100, 10}}},
  };
  for (const cas& c : liste) {
    axeElevation axe = depuisPieces(c.avant);
    axe.rogner(0.0, 100.0);
    const std::vector<std::vector<double>> lu = pieces(axe);
    ASSERT_EQ(lu.size(), c.apres.size()) << c.nom;
    for (size_t i = 0; i < lu.size(); ++i)
      for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(lu[i][k], c.apres[i][k], 1e-12) << c.nom << " " << i << " " << k;
  }
}

// Seen from the other end of an alignment of 200: every altitude at x, pieces and gap alike, is
// the reversed line's at 200 - x (by hand: the grade 0.1 becomes -0.1, the parabola
// 0.001 x^2 + 12.5 becomes 0.001 u^2 - 0.4 u + 52.5); the gap [100, 120], which took the parabola
// carried over it, becomes a piece of that parabola; reversed twice, the line is back.
TEST(AxeElevation, ReversedAltitudesAreTheFormerOnesFromTheOtherEnd) {
  const axeElevation avant =
      depuisPieces({droiteZ(0, 10, 50, 15), parabole(0.001, 0, 12.5, 50, 100), droiteZ(120, 20, 190, 13)});
  axeElevation inverse = avant;
  inverse.inverser(200.0);
  EXPECT_EQ(pieces(inverse).size(), 4u);
  for (double x : {0.0, 10.0, 50.0, 75.0, 100.0, 110.0, 119.9, 120.0, 150.0, 190.0, 195.0})
    EXPECT_NEAR(z(inverse, 200.0 - x, true), z(avant, x, true), 1e-9) << x;
  double debut = 0, fin = 0;
  ASSERT_TRUE(inverse.etendue(&debut, &fin));
  EXPECT_EQ(debut, 10.0);
  EXPECT_EQ(fin, 200.0);
  const elementAxeElevation& p = *inverse.getElement(2);
  EXPECT_EQ(p.type, ELEV_PARABOLE);
  EXPECT_NEAR(p.a, 0.001, 1e-15);
  EXPECT_NEAR(p.b, -0.4, 1e-12);
  EXPECT_NEAR(p.c, 52.5, 1e-9);
  EXPECT_NEAR(inverse.getElement(3)->getZDebut(), 15.0, 1e-12);
  inverse.inverser(200.0);
  for (double x : {0.0, 30.0, 60.0, 110.0, 150.0, 190.0})
    EXPECT_NEAR(z(inverse, x, true), z(avant, x, true), 1e-9) << x;
}

TEST(AxeElevation, VerticesBetweenTwoAbscissas) {
  axeElevation axe;
  axe.ajouterSegment(0, 0, 50, 10);
  axe.ajouterSegment(50, 10, 100, 0);
  axe.ajouterSegment(100, 0, 150, 20);
  AcGePoint2dArray s;
  ASSERT_EQ(axe.getSommetsEntre(25, 120, s), 1);
  EXPECT_EQ(std::vector<AcGePoint2d>(s.begin(), s.end()),
            (std::vector<AcGePoint2d>{{25, 5}, {50, 10}, {100, 0}, {120, 8}}));
  // Limited to the alignment; ends on vertices are the vertices.
  s.setLogicalLength(0);
  ASSERT_EQ(axe.getSommetsEntre(-100, 100, s), 1);
  EXPECT_EQ(std::vector<AcGePoint2d>(s.begin(), s.end()), (std::vector<AcGePoint2d>{{0, 0}, {50, 10}, {100, 0}}));

  // A limit in a gap has no altitude: nothing at all.
  axeElevation troue;
  troue.ajouterSegment(0, 0, 50, 10);
  troue.ajouterSegment(60, 5, 100, 0);
  s.setLogicalLength(0);
  EXPECT_EQ(troue.getSommetsEntre(55, 80, s), 0);
  EXPECT_EQ(troue.getSommetsEntre(20, 57, s), 0);
  EXPECT_EQ(troue.getSommetsEntre(200, 300, s), 0);
  EXPECT_EQ(axeElevation().getSommetsEntre(0, 10, s), 0);
  EXPECT_EQ(s.length(), 0);
  ASSERT_EQ(troue.getSommetsEntre(20, 80, s), 1);
  EXPECT_EQ(std::vector<AcGePoint2d>(s.begin(), s.end()),
            (std::vector<AcGePoint2d>{{20, 4}, {50, 10}, {60, 5}, {80, 2.5}}));
}

TEST(AxeElevation, RecordsRoundTripAndOlderFormat) {
  const axeElevation axe =
      depuisPieces({droiteZ(0, 100, 100, 102), parabole(-0.0001, 0.04, 98, 100, 300), droiteZ(300, 101, 400, 95)},
                   "Ligne été");
  fichierTemporaire f;
  axeElevation parFichier, parEnregistrement;
  ASSERT_NO_FATAL_FAILURE(allerRetour(axe, f, parFichier, parEnregistrement));
  for (const axeElevation* lu : {&parFichier, &parEnregistrement}) {
    EXPECT_EQ(lu->getIdentifiant().getValue(), 42);
    EXPECT_EQ(lu->getNom(), "Ligne été");
    ASSERT_EQ(lu->nbElements(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(0, std::memcmp(lu->getElement(i), axe.getElement(i), sizeof(elementAxeElevation))) << i;
    }
  }
  // Cut short: refused, the alignment as it was.
  f.tronquer(f.taille() - 1);
  axeElevation garde = depuisPieces({droiteZ(0, 0, 1, 1)});
  EXPECT_EQ(garde.LoadFromFile(f.fd), 0);
  EXPECT_EQ(garde.nbElements(), 1);
  EXPECT_EQ(garde.getNom(), "Projet");

  // The older format: a short other than the marker, then x1, x2, z1, z2 only, read as
  // straight pieces with their coefficients.
  CResbuf ancien;
  ancien.addIdent(identifiant(7));
  ancien.addIdent(identifiant(7));
  ancien.addString("TN");
  ancien.addInt(2);
  ancien.addShort(0);
  for (double v : {0.0, 50.0, 10.0, 20.0}) ancien.addDouble(v);
  ancien.addShort(1);
  for (double v : {50.0, 80.0, 20.0, 20.0}) ancien.addDouble(v);
  ancien.rewind();
  axeElevation vieux;
  ASSERT_EQ(vieux.LoadFromXrecord(ancien), 1);
  EXPECT_EQ(pieces(vieux), (std::vector<std::vector<double>>{{0, 0, 10, 50, 20}, {0, 50, 20, 80, 20}}));
  EXPECT_EQ(double(vieux.getElement(0)->b), 0.2);
  EXPECT_EQ(double(vieux.getElement(0)->c), 10.0);

  // Damaged: an unknown kind, a value that is no number, a negative count, an abscissa beyond
  // any profile (an altitude extrapolated from it would overflow).
  struct cas {
    const char* nom;
    int compte;
    short type;
    double x2;
  };
  for (const cas c : {cas{"unknown kind", 1, 3, 10.0}, cas{"not a number", 1, 0, NAN}, cas{"negative count", -1, 0, 10},
                      cas{"beyond any profile", 1, 0, 1e308}}) {
    CResbuf d;
    d.addIdent(identifiant(9));
    d.addIdent(identifiant(9));
    d.addString("X");
    d.addInt(c.compte);
    d.addShort(4677);
    d.addShort(c.type);
    for (double v : {0.0, c.x2, 1.0, 2.0, 0.0, 0.1, 1.0}) d.addDouble(v);
    d.rewind();
    axeElevation e = depuisPieces({droiteZ(0, 0, 1, 1)});
    EXPECT_EQ(e.LoadFromXrecord(d), 0) << c.nom;
    EXPECT_EQ(e.getIdentifiant().getValue(), 42) << c.nom;
    EXPECT_EQ(e.nbElements(), 1) << c.nom;
  }
}

// Along a grade line whose grades are joined by tangent parabolic vertical curves, the
// altitude and the grade run on without a break.
TEST(AxeElevation, AltitudeAndGradeContinuousAtTangentVerticalCurves) {
  struct cas {
    double pente1, pente2, debut, fin;
  };
  for (const cas c : {cas{0.04, -0.03, 100, 260}, cas{-0.025, 0.05, 1000, 1120}}) {
    // z = z0 + g1 x up to the curve, then a x^2 + b x + k with z' = g1 at its start and g2 at
    // its end, then the second grade from the curve's end.
    const double z0 = 200, a = (c.pente2 - c.pente1) / (2 * (c.fin - c.debut));
    const double b = c.pente1 - 2 * a * c.debut;
    const double k = z0 + c.pente1 * c.debut - a * c.debut * c.debut - b * c.debut;
    const elementAxeElevation courbe = parabole(a, b, k, c.debut, c.fin);
    const axeElevation axe = depuisPieces({droiteZ(0, z0, c.debut, z0 + c.pente1 * c.debut), courbe,
                                           droiteZ(c.fin, courbe.z2, c.fin + 200, courbe.z2 + 200 * c.pente2)});
    const double h = 1e-4;
    for (double x : {c.debut, c.fin}) {
      const double gauche = z(axe, x - h), droite = z(axe, x + h), ici = z(axe, x);
      EXPECT_NEAR(gauche, ici, 0.1 * h) << x;
      EXPECT_NEAR(droite, ici, 0.1 * h) << x;
      EXPECT_NEAR((ici - gauche) / h, (droite - ici) / h, 1e-6) << x;
    }
    // The grade along the curve runs from the first grade to the second.
    EXPECT_NEAR((z(axe, c.debut + h) - z(axe, c.debut)) / h, c.pente1, 1e-5);
    EXPECT_NEAR((z(axe, c.fin) - z(axe, c.fin - h)) / h, c.pente2, 1e-5);
  }
}

}  // namespace
