// The offset points of an alignment's stations with the rows of their table.
#include <gtest/gtest.h>

#include <vector>

#include "Alignements/calcul/axeDeporte.h"
#include "outils_alignements.h"

using namespace test_alignements;

namespace {

TEST(AxeDeporte, DistancesAndTheirTable) {
  const axeEnPlan a = axe({droite(0, 0, 100, 0)});
  std::vector<stationDeport> st = stationsDeport(a, {0, 50, 150});
  deporterADistances(st, 5, 3);
  EXPECT_NEAR(st[1].gauche.y, 5, 1e-12);
  EXPECT_NEAR(st[1].droite.y, -3, 1e-12);
  EXPECT_NEAR(st[1].gauche.x, 50, 1e-12);
  EXPECT_FALSE(st[2].valide());  // beyond the end
  const std::vector<ligneTableauDeport> t = lignesTableauDeport(st, {"1", "2", "3"}, {1000, 1050, 1150});
  ASSERT_EQ(t.size(), 2u);  // no row for the station beyond the end
  EXPECT_EQ(t[1].numero, "2");
  EXPECT_DOUBLE_EQ(t[1].pk, 1050);
  EXPECT_NEAR(t[1].gisement, 200, 1e-12);
  EXPECT_NEAR(t[1].distanceGauche, 5, 1e-12);
  EXPECT_NEAR(t[1].distanceDroite, 3, 1e-12);

  // A negative left distance puts the left line on the right, and says so; north is 100.
  const axeEnPlan nord = axe({droite(0, 0, 0, 100)});
  std::vector<stationDeport> n = stationsDeport(nord, {10});
  deporterADistances(n, -4, 2);
  EXPECT_NEAR(n[0].gauche.x, 4, 1e-12);
  const std::vector<ligneTableauDeport> tn = lignesTableauDeport(n, {"A"}, {10});
  EXPECT_NEAR(tn[0].gisement, 100, 1e-12);
  EXPECT_NEAR(tn[0].distanceGauche, -4, 1e-12);
  EXPECT_NEAR(tn[0].distanceDroite, 2, 1e-12);
}

TEST(AxeDeporte, LimitPointsAndMissingOnes) {
  const AcGePoint2d P(50, 0);
  AcGePoint2dArray croisements;
  AcGePoint2d p(-1, -1);
  EXPECT_FALSE(pointLimite(P, croisements, 10, p));
  EXPECT_EQ(p, AcGePoint2d(-1, -1));
  croisements.append(AcGePoint2d(50, 25));
  croisements.append(AcGePoint2d(50, -30));
  ASSERT_TRUE(pointLimite(P, croisements, 10, p));
  EXPECT_NEAR(p.y, 10, 1e-12);  // 25 away, brought back to 10 towards it
  ASSERT_TRUE(pointLimite(P, croisements, 100, p));
  EXPECT_NEAR(p.y, 25, 1e-12);

  // A station without left point shows 1e36 as its left distance.
  const axeEnPlan a = axe({droite(0, 0, 100, 0)});
  std::vector<stationDeport> st = stationsDeport(a, {50});
  st[0].droite.set(50, -3);
  const std::vector<ligneTableauDeport> t = lignesTableauDeport(st, {"1"}, {50});
  EXPECT_EQ(t[0].distanceGauche, 1e36);
  EXPECT_NEAR(t[0].distanceDroite, 3, 1e-12);
}

}  // namespace
