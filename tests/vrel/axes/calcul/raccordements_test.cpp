// The clothoid connection engines: the pieces they compute meet the given lines and circles
// with equal tangents and radii.
#include "Axes/calcul/raccordementsClothoide.h"
#include "outils_clothoide.h"

using namespace test_clothoide;

namespace {

constexpr double kTol = 1e-6;

AcGePoint2d centreA(const clothoide& k, double s) {
  AcGePoint2d c;
  k.getCentreCourbure(s, c);
  return c;
}

// The piece ends on the circle (C, R) at abscissa s, tangent to it, with the circle's radius.
void finitSurLeCercle(const clothoide& k, double s, const AcGePoint2d& C, double R) {
  const AcGePoint2d P = pointA(k, s);
  EXPECT_NEAR(P.distanceTo(C), R, kTol);
  EXPECT_NEAR(tangenteA(k, s).dotProduct((P - C).normal()), 0.0, 1e-9);
  EXPECT_LE(centreA(k, s).distanceTo(C), kTol);
}

// The distance between the centres of curvature at the radii R1 and R2 of the clothoid of
// parameter A: it does not depend on where the piece lies.
double ecartCentres(double A, double R1, double R2) {
  clothoide k;
  k.setParametre(A);
  k.setRayons(R1, R2);
  return centreA(k, k.abscisseDeRayon(R1)).distanceTo(centreA(k, k.abscisseDeRayon(R2)));
}

}  // namespace

TEST(RaccordDroiteCercle, StartsOnTheLineAndEndsTangentToTheCircle) {
  const AcGePoint2d P1(100, 50), P2(400, 350);
  const AcGeVector2d gauche = AcGeVector2d(-1, 1).normal();
  for (int cote : {1, -1}) {
    const double R = 120;
    const AcGePoint2d C = AcGePoint2d(250, 200) + gauche * (cote * (R + 25.0));
    clothoide k;
    ASSERT_EQ(calculerRaccordDroiteCercle(P1, P2, C, R, k), 1) << cote;
    EXPECT_EQ(k.estMiroir(), cote < 0 ? 1 : 0);  // turns towards the circle
    const AcGePoint2d S = pointA(k, 0);
    EXPECT_NEAR((S - P1).crossProduct((P2 - P1).normal()), 0.0, kTol);
    EXPECT_NEAR(tangenteA(k, 0).crossProduct((P2 - P1).normal()), 0.0, 1e-12);
    EXPECT_GT(tangenteA(k, 0).dotProduct(P2 - P1), 0.0);
    EXPECT_EQ(k.getAbscisseDebut(), 0.0);
    EXPECT_NEAR(k.rayonA(k.getAbscisseFin()), R, 1e-9);
    finitSurLeCercle(k, k.getAbscisseFin(), C, R);
  }
}

TEST(RaccordDroiteCercle, RefusedWithoutDrawingOrHanging) {
  const AcGePoint2d P1(0, 0), P2(100, 0);
  struct cas {
    const char* quoi;
    AcGePoint2d C;
    double R;
  };
  const cas liste[] = {
      {"le cercle coupe la droite", {50, 40}, 50},
      {"le cercle touche la droite", {50, 50}, 50},
      {"rayon nul", {50, 50}, 0},
      {"rayon negatif", {50, 50}, -20},
      {"cercle trop loin pour la plage de longueurs", {50, 1000}, 50},
  };
  for (const cas& c : liste) {
    clothoide k;
    EXPECT_EQ(calculerRaccordDroiteCercle(P1, P2, c.C, c.R, k), 0) << c.quoi;
  }
  clothoide k;
  EXPECT_EQ(calculerRaccordDroiteCercle(P1, P1, AcGePoint2d(50, 80), 20, k), 0);
}

TEST(RaccordCerclesParArc, ClothoidsAndArcJoinTheTwoCircles) {
  const AcGePoint2d C1(0, 0), pick(0, 300);
  const double A1 = 150, R1 = 300, A2 = 170, R2 = 260, Rc = 100;
  const double r1 = ecartCentres(A1, R1, Rc), r2 = ecartCentres(A2, R2, Rc);
  const AcGePoint2d C2(r1 + r2 - 40, 30);
  raccordCerclesParArc r;
  ASSERT_EQ(calculerRaccordCerclesParArc(pick, A1, C1, R1, A2, C2, R2, Rc, r), 2);
  ASSERT_TRUE(r.pieces);
  finitSurLeCercle(r.K1, r.K1.abscisseDeRayon(R1), C1, R1);
  finitSurLeCercle(r.K1, r.K1.abscisseDeRayon(Rc), r.centreArc, Rc);
  finitSurLeCercle(r.K2, r.K2.abscisseDeRayon(R2), C2, R2);
  finitSurLeCercle(r.K2, r.K2.abscisseDeRayon(Rc), r.centreArc, Rc);
  EXPECT_NE(r.K1.estMiroir(), r.K2.estMiroir());
  // Of the two places of the arc's centre, the one farther from the pick.
  EXPECT_LT(r.centreArc.y, 30.0);
  // The arc runs between the clothoids' ends.
  ASSERT_TRUE(r.arc);
  const AcGePoint2d E1 = pointA(r.K1, r.K1.abscisseDeRayon(Rc)), E2 = pointA(r.K2, r.K2.abscisseDeRayon(Rc));
  const AcGePoint2d debut = r.centreArc + AcGeVector2d(std::cos(r.debutArc), std::sin(r.debutArc)) * Rc;
  const AcGePoint2d fin = r.centreArc + AcGeVector2d(std::cos(r.finArc), std::sin(r.finArc)) * Rc;
  EXPECT_LE(std::min(debut.distanceTo(E1) + fin.distanceTo(E2), debut.distanceTo(E2) + fin.distanceTo(E1)), 2 * kTol);
}

TEST(RaccordCerclesParArc, TangentSweptCirclesGiveOnePlace) {
  const AcGePoint2d C1(10, 20), pick(10, 320);
  const double A1 = 150, R1 = 300, A2 = 150, R2 = 300, Rc = 100;
  const double r = ecartCentres(A1, R1, Rc);
  raccordCerclesParArc res;
  ASSERT_EQ(calculerRaccordCerclesParArc(pick, A1, C1, R1, A2, C1 + AcGeVector2d(2 * r, 0), R2, Rc, res), 1);
  EXPECT_LE(res.centreArc.distanceTo(C1 + AcGeVector2d(r, 0)), kTol);

  raccordCerclesParArc loin;
  EXPECT_EQ(calculerRaccordCerclesParArc(pick, A1, C1, R1, A2, C1 + AcGeVector2d(2 * r + 1, 0), R2, Rc, loin), 0);
  EXPECT_EQ(calculerRaccordCerclesParArc(pick, A1, C1, R1, A2, C1 + AcGeVector2d(r, 0), R2, 0, loin), 0);
  EXPECT_EQ(calculerRaccordCerclesParArc(pick, -A1, C1, R1, A2, C1 + AcGeVector2d(r, 0), R2, Rc, loin), 0);
}

TEST(RaccordDeuxCercles, CAndSShapesThroughACommonInflectionPoint) {
  const AcGePoint2d C1(0, 0), C2(500, 60), pick(0, 150);
  const double A1 = 120, R1 = 150, A2 = 140, R2 = 180;
  for (int mode : {0, 1}) {
    raccordDeuxCercles r;
    ASSERT_EQ(calculerRaccordDeuxCercles(pick, A1, C1, R1, A2, C2, R2, mode, r), 1) << mode;
    finitSurLeCercle(r.K1, r.K1.abscisseDeRayon(R1), C1, R1);
    finitSurLeCercle(r.K2, r.K2.abscisseDeRayon(R2), C2, R2);
    // Both inflection points on one tangent line, the pieces running away from each other.
    const AcGeVector2d T = tangenteA(r.K1, 0);
    EXPECT_NEAR(T.dotProduct(tangenteA(r.K2, 0)), -1.0, 1e-12);
    EXPECT_NEAR(T.crossProduct(pointA(r.K2, 0) - pointA(r.K1, 0)), 0.0, kTol);
    EXPECT_EQ(r.droite, pointA(r.K1, 0).distanceTo(pointA(r.K2, 0)) > 1e-6);
    // C shape: both circles on one side of that line; S shape: one on each side.
    const double cote1 = T.crossProduct(C1 - pointA(r.K1, 0)), cote2 = T.crossProduct(C2 - pointA(r.K1, 0));
    EXPECT_EQ(cote1 * cote2 > 0, mode == 0) << mode;

    // The second circle slid back onto the inflection point: no straight is needed.
    const AcGePoint2d C2sansDroite = C2 - (pointA(r.K2, 0) - pointA(r.K1, 0));
    raccordDeuxCercles joints;
    ASSERT_EQ(calculerRaccordDeuxCercles(pick, A1, C1, R1, A2, C2sansDroite, R2, mode, joints), 1);
    EXPECT_FALSE(joints.droite);
    EXPECT_LE(pointA(joints.K1, 0).distanceTo(pointA(joints.K2, 0)), 1e-6);
  }
  raccordDeuxCercles r;
  EXPECT_EQ(calculerRaccordDeuxCercles(pick, A1, C1, R1, A2, C2, 0, 0, r), 0);
  EXPECT_EQ(calculerRaccordDeuxCercles(pick, A1, C1, R1, A2, C1, R2, 0, r), 0);  // no circle about C1 through C2
}
