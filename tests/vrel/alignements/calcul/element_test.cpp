// The horizontal alignment element: arc geometry, points and directions along it, membership
// with its tolerances, feet of perpendiculars, sample stations, reversal and records.
#include <cmath>
#include <vector>

#include "CResbuf.h"
#include "outils_alignements.h"

using namespace test_alignements;

namespace {

// A quarter circle of radius 10 about the origin, counter-clockwise from east to north.
const double kBulgeQuart = std::tan(kPi / 8);

TEST(ElementAxePlan, QuarterArcLengthPointsAndDirections) {
  struct cas {
    const char* nom;
    elementAxePlan e;
    AcGePoint2d milieu;  // the point at half the length
    double directionDebut, directionFin;
  };
  const double r2 = 10 / std::sqrt(2.0);
  const cas liste[] = {
      {"counter-clockwise from east", arc(10, 0, 0, 10, kBulgeQuart), {r2, r2}, kPi / 2, kPi},
      {"clockwise from north", arc(0, 10, 10, 0, -kBulgeQuart), {r2, r2}, 0.0, 3 * kPi / 2},
      {"clockwise from west", arc(-10, 0, 0, 10, -kBulgeQuart), {-r2, r2}, kPi / 2, 0.0},
  };
  for (const cas& c : liste) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(c.e.getType(), ELEM_ARC);
    AcGePoint2d centre;
    double rayon = 0, a1 = 0, a2 = 0;
    ASSERT_EQ(c.e.calculerArc(centre, rayon, a1, a2), 1);
    EXPECT_LE(centre.distanceTo(AcGePoint2d(0, 0)), 1e-12);
    EXPECT_NEAR(rayon, 10, 1e-12);
    EXPECT_NEAR(c.e.longueur(), 5 * kPi, 1e-12);
    EXPECT_NEAR(c.e.getLongueurStockee(), 5 * kPi, 1e-12);
    const pointDirection a = surElement(c.e, 0), m = surElement(c.e, 2.5 * kPi), b = surElement(c.e, 5 * kPi);
    EXPECT_LE(a.P.distanceTo(debut(c.e)), 1e-12);
    EXPECT_LE(b.P.distanceTo(fin(c.e)), 1e-12);
    EXPECT_LE(m.P.distanceTo(c.milieu), 1e-12);
    EXPECT_NEAR(a.direction, c.directionDebut, 1e-12);
    EXPECT_NEAR(b.direction, c.directionFin, 1e-12);
  }
  // Tangent directions land in [0, 2 pi): one a hair below a whole turn is east.
  const elementAxePlan e = arc(0, -10, 10, 0, kBulgeQuart);
  EXPECT_EQ(surElement(e, 0).direction, 0.0);
  EXPECT_EQ(surElement(e, 1e-5).direction, 0.0);
  EXPECT_NEAR(surElement(e, 1e-3).direction, 1e-4, 1e-12);
}

TEST(ElementAxePlan, BulgeDecidesTheGeometryWithoutChangingTheKind) {
  // A line element with a bulge measures as the arc on its chord; an arc element of almost no
  // bulge is its chord. Asking does not turn one kind into the other.
  // A line element carrying the bulge of a half circle.
  elementAxePlan bombee(ELEM_DROITE);
  CResbuf rb;
  rb.addInt(ELEM_DROITE);
  for (double v : {0.0, 0.0, 10.0, 0.0, 1.0, 10.0}) rb.addDouble(v);
  rb.rewind();
  ASSERT_EQ(bombee.LoadFromXrecord(rb), 1);
  EXPECT_NEAR(bombee.longueur(), 5 * kPi, 1e-12);
  EXPECT_EQ(bombee.getType(), ELEM_DROITE);
  EXPECT_LE(surElement(bombee, 5 * kPi / 2).P.distanceTo(AcGePoint2d(5, -5)), 1e-12);

  CResbuf rb2;
  rb2.addInt(ELEM_ARC);
  for (double v : {0.0, 0.0, 10.0, 0.0, 1e-8, 10.0}) rb2.addDouble(v);
  rb2.rewind();
  elementAxePlan plate;
  ASSERT_EQ(plate.LoadFromXrecord(rb2), 1);
  EXPECT_EQ(plate.longueur(), 10.0);
  EXPECT_LE(surElement(plate, 4).P.distanceTo(AcGePoint2d(4, 0)), 1e-15);
  EXPECT_EQ(plate.getType(), ELEM_ARC);
  AcGePoint2d centre;
  double r = 0, a1 = 0, a2 = 0;
  EXPECT_EQ(plate.calculerArc(centre, r, a1, a2), 0);
}

TEST(ElementAxePlan, MembershipTolerances) {
  struct cas {
    const char* nom;
    elementAxePlan e;
    AcGePoint2d P;
    int attendu;
    double distance;
  };
  const elementAxePlan k = elementClothoide(0, 100, 100, 1);
  // A point 9 (then 11) thousandths off the clothoid, along its normal at abscissa 60.
  AcGePoint2d Q;
  AcGeVector2d T;
  k.getClothoide().getPointA(60, Q);
  k.getClothoide().getTangente(60, T);
  const AcGeVector2d normale = T.perpVector();
  const cas liste[] = {
      {"line, 0.005 off half-way", droite(0, 0, 100, 0), {50, 0.005}, 1, 50.00000025},
      {"line, 0.01 off half-way", droite(0, 0, 100, 0), {50, 0.01}, 0, 0},
      {"line, beyond its end", droite(0, 0, 100, 0), {100.5, 0}, 0, 0},
      {"arc, on the circle", arc(10, 0, 0, 10, kBulgeQuart), {6, 8}, 1, 10 * std::atan2(8, 6)},
      {"arc, 5e-6 off the circle", arc(10, 0, 0, 10, kBulgeQuart), {6.000003, 8.000004}, 1, 10 * std::atan2(8, 6)},
      {"arc, 2e-5 off the circle", arc(10, 0, 0, 10, kBulgeQuart), {6.000012, 8.000016}, 0, 0},
      {"arc, outside its sweep", arc(10, 0, 0, 10, kBulgeQuart), {6, -8}, 0, 0},
      {"clockwise arc, measured from its start", arc(0, 10, 10, 0, -kBulgeQuart), {6, 8}, 1,
       10 * (kPi / 2 - std::atan2(8, 6))},
      {"arc, at its start", arc(10, 0, 0, 10, kBulgeQuart), {10, 0}, 1, 0},
      {"clothoid, 0.009 off", k, Q + normale * 0.009, 1, 60},
      {"clothoid, 0.011 off", k, Q + normale * 0.011, 0, 0},
      {"clothoid run back, 0.009 off", elementClothoide(0, 100, 100, 0), Q + normale * 0.009, 1, 40},
  };
  for (const cas& c : liste) {
    double d = -1;
    EXPECT_EQ(c.e.projeter(c.P, d), c.attendu) << c.nom;
    EXPECT_NEAR(d, c.attendu ? c.distance : -1.0, 1e-6) << c.nom;
  }
}

TEST(ElementAxePlan, FeetOfPerpendiculars) {
  AcGePoint2d pied;
  // Beyond a line's end: the foot on the extended line, and no foot on the element.
  EXPECT_EQ(droite(0, 0, 100, 0).piedPerpendiculaire(AcGePoint2d(120, 5), pied), 0);
  EXPECT_LE(pied.distanceTo(AcGePoint2d(120, 0)), 1e-12);
  EXPECT_EQ(droite(0, 0, 100, 0).piedPerpendiculaire(AcGePoint2d(30, -5), pied), 1);
  EXPECT_LE(pied.distanceTo(AcGePoint2d(30, 0)), 1e-12);
  // Beyond an arc's end: the nearer end point.
  const elementAxePlan quart = arc(10, 0, 0, 10, kBulgeQuart);
  EXPECT_EQ(quart.piedPerpendiculaire(AcGePoint2d(-3, 1), pied), 1);
  EXPECT_LE(pied.distanceTo(AcGePoint2d(0, 10)), 1e-12);
  EXPECT_EQ(quart.piedPerpendiculaire(AcGePoint2d(20, 20), pied), 1);
  EXPECT_LE(pied.distanceTo(AcGePoint2d(10 / std::sqrt(2.0), 10 / std::sqrt(2.0))), 1e-12);
  // A clothoid gives a foot only strictly between its ends.
  const elementAxePlan k = elementClothoide(0, 100, 100, 1);
  EXPECT_EQ(k.piedPerpendiculaire(AcGePoint2d(50, 10), pied), 1);
  EXPECT_EQ(k.piedPerpendiculaire(AcGePoint2d(-20, 3), pied), 0);
  // An element of no length has none.
  EXPECT_EQ(droite(1, 1, 1, 1).piedPerpendiculaire(AcGePoint2d(0, 0), pied), 0);
}

TEST(ElementAxePlan, SampleStations) {
  // A quarter circle of radius 10 within 0.01: one step more than the chord error needs.
  const elementAxePlan quart = arc(10, 0, 0, 10, kBulgeQuart);
  AcArray<double> pks;
  quart.echantillonnerPk(100, 0.01, pks);
  const int n = static_cast<int>(std::ceil((kPi / 2) / (2 * std::acos(0.999)))) + 1;
  ASSERT_EQ(pks.length(), n + 1);
  for (int i = 0; i <= n; ++i) EXPECT_NEAR(pks[i], 100 + i * 5 * kPi / n, 1e-12) << i;
  EXPECT_EQ(pks[n], 100 + quart.longueur());

  // A line then an arc from the line's end station: the common station is not repeated.
  AcArray<double> suite;
  droite(0, 0, 10, 0).echantillonnerPk(0, 0.01, suite);
  arc(10, 0, 20, 0, 1.0).echantillonnerPk(10, 0.01, suite);
  for (int i = 1; i < suite.length(); ++i) EXPECT_GT(suite[i], suite[i - 1]) << i;
  EXPECT_EQ(suite[0], 0.0);
  EXPECT_EQ(suite[1], 10.0);
  EXPECT_EQ(suite[suite.length() - 1], 10 + 5 * kPi);

  // A clothoid run backwards samples the same places from its own start.
  const elementAxePlan avant = elementClothoide(20, 150, 80, 1), arriere = elementClothoide(20, 150, 80, 0);
  AcArray<double> a, b;
  avant.echantillonnerPk(0, 0.001, a);
  arriere.echantillonnerPk(0, 0.001, b);
  ASSERT_EQ(a.length(), b.length());
  ASSERT_GT(a.length(), 10);
  for (int i = 0; i < a.length(); ++i) {
    EXPECT_NEAR(b[i], 130 - a[a.length() - 1 - i], 1e-9) << i;
    // Between two stations the curve stays within the chord error of their chord.
    if (i == 0) continue;
    const AcGePoint2d p = surElement(arriere, b[i - 1]).P, q = surElement(arriere, b[i]).P;
    const AcGePoint2d m = surElement(arriere, (b[i - 1] + b[i]) / 2).P;
    const AcGeVector2d pq = q - p;
    EXPECT_LE(std::fabs(pq.crossProduct(m - p)) / pq.length(), 0.001 * 1.0001) << i;
  }
  EXPECT_EQ(b[b.length() - 1], 130.0);
}

TEST(ElementAxePlan, ClothoidElementRunsFromItsSens) {
  for (const auto& [sDebut, sFin] : {std::pair{50.0, 150.0}, std::pair{150.0, 50.0}}) {
    const elementAxePlan un = elementClothoide(sDebut, sFin, 100, 1), zero = elementClothoide(sDebut, sFin, 100, 0);
    const clothoide& k = un.getClothoide();
    const double pas = sFin > sDebut ? 1.0 : -1.0;
    AcGePoint2d attendu;
    k.getPointA(sDebut + 10 * pas, attendu);
    EXPECT_LE(surElement(un, 10).P.distanceTo(attendu), 1e-12);
    k.getPointA(sFin - 10 * pas, attendu);
    EXPECT_LE(surElement(zero, 10).P.distanceTo(attendu), 1e-12);
    EXPECT_LE(debut(un).distanceTo(fin(zero)), 1e-12);
    EXPECT_LE(debut(zero).distanceTo(fin(un)), 1e-12);
    // The direction is that of travel: the clothoid's tangent, or its opposite.
    EXPECT_NEAR(std::fabs(ecartAngle(surElement(un, 30).direction, surElement(zero, 70).direction)), kPi, 1e-12);
    AcGeVector2d T;
    k.getTangente(sDebut + 30 * pas, T);
    EXPECT_NEAR(ecartAngle(surElement(un, 30).direction, (T * pas).angle()), 0.0, 1e-12);
    EXPECT_EQ(un.longueur(), 100.0);
    // The stored points follow the clothoid and the sens.
    AcGePoint3d P1;
    zero.getPoint3dDebut(P1);
    EXPECT_LE(AcGePoint2d(P1.x, P1.y).distanceTo(debut(zero)), 1e-12);
  }
}

TEST(ElementAxePlan, ReversalRunsTheSameCurveBackwards) {
  const elementAxePlan liste[] = {droite(1, 2, 40, -7), arc(10, 0, 0, 10, kBulgeQuart),
                                  arc(3, 4, 30, 8, -2.5), elementClothoide(20, 150, 80, 1, 5, 6, 0.7, 1),
                                  elementClothoide(150, 20, 80, 0, -5, 2, 4.0, 0)};
  for (const elementAxePlan& e : liste) {
    elementAxePlan r = e;
    r.inverser();
    const double L = e.longueur();
    EXPECT_NEAR(r.longueur(), L, 1e-12);
    for (double f : {0.0, 0.3, 1.0}) {
      const pointDirection a = surElement(e, f * L), b = surElement(r, (1 - f) * L);
      EXPECT_LE(a.P.distanceTo(b.P), 1e-9) << e.getType() << " " << f;
      EXPECT_NEAR(std::fabs(ecartAngle(a.direction, b.direction)), kPi, 1e-9) << e.getType() << " " << f;
    }
    r.inverser();
    EXPECT_EQ(r.x1, e.x1);
    EXPECT_EQ(r.y2, e.y2);
    EXPECT_EQ(r.getBulge(), e.getBulge());
    EXPECT_EQ(r.getSens(), e.getSens());
  }
}

// The element's two records give back the same element; a damaged one changes nothing.
TEST(ElementAxePlan, RecordsRoundTripAndRefuseDamagedOnes) {
  const elementAxePlan liste[] = {droite(1, 2, 40, -7), arc(3, 4, 30, 8, -2.5),
                                  elementClothoide(150, 20, 80, 0, -5, 2, 4.0, 1)};
  for (const elementAxePlan& e : liste) {
    fichierTemporaire f;
    elementAxePlan parFichier, parEnregistrement;
    ASSERT_NO_FATAL_FAILURE(allerRetour(e, f, parFichier, parEnregistrement));
    for (const elementAxePlan* lu : {&parFichier, &parEnregistrement}) {
      EXPECT_EQ(lu->getType(), e.getType());
      EXPECT_EQ(lu->x1, e.x1);
      EXPECT_EQ(lu->y2, e.y2);
      EXPECT_EQ(lu->getBulge(), e.getBulge());
      EXPECT_EQ(lu->getSens(), e.getSens());
      EXPECT_EQ(lu->getLongueurStockee(), e.getLongueurStockee());
      EXPECT_EQ(lu->longueur(), e.longueur());
      EXPECT_LE(surElement(*lu, 17).P.distanceTo(surElement(e, 17).P), 0.0);
    }
    // Cut short by one byte: refused, the element as it was.
    const off_t taille = f.taille();
    f.tronquer(taille - 1);
    elementAxePlan coupe = droite(7, 7, 8, 8);
    EXPECT_EQ(coupe.LoadFromFile(f.fd), 0);
    EXPECT_EQ(coupe.x1, 7.0);
    EXPECT_EQ(coupe.getType(), ELEM_DROITE);
  }
  // A clothoid element carries no coordinates of its own: they come back from its clothoid.
  fichierTemporaire f;
  ASSERT_EQ(liste[2].SaveToFile(f.fd), 1);
  EXPECT_EQ(f.taille(), 5 + 1 + 6 * 9 + 2);

  struct cas {
    const char* nom;
    int type;
    std::vector<double> valeurs;
  };
  const cas damages[] = {
      {"unknown kind", 7, {0, 0, 1, 1, 0, 1}},
      {"coordinate not a number", ELEM_DROITE, {0, NAN, 1, 1, 0, 1}},
      {"infinite bulge", ELEM_ARC, {0, 0, 1, 1, INFINITY, 1}},
      {"missing length", ELEM_DROITE, {0, 0, 1, 1, 0}},
      // Finite, but its length would overflow.
      {"bulge beyond any arc", ELEM_ARC, {0, 0, 40, 0, 1e308, 31.4}},
  };
  for (const cas& c : damages) {
    CResbuf rb;
    rb.addInt(c.type);
    for (double v : c.valeurs) rb.addDouble(v);
    rb.rewind();
    elementAxePlan e = droite(7, 7, 8, 8);
    EXPECT_EQ(e.LoadFromXrecord(rb), 0) << c.nom;
    EXPECT_EQ(e.x1, 7.0) << c.nom;
  }
  // A clothoid of parameter 0 has no points.
  CResbuf rb;
  rb.addInt(ELEM_CLOTHOIDE);
  rb.addChar(1);
  for (double v : {0.0, 100.0, 0.0, 0.0, 0.0, 0.0}) rb.addDouble(v);
  const unsigned char miroir = 0;
  rb.addBinary(&miroir, 1);
  rb.rewind();
  elementAxePlan e = droite(7, 7, 8, 8);
  EXPECT_EQ(e.LoadFromXrecord(rb), 0);
  EXPECT_EQ(e.getType(), ELEM_DROITE);
}

}  // namespace
