// Bearings and angle units: the compass points worked by hand, the turn boundary, and the
// conversions both ways.
#include "gisement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Geometrie.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Target (dx, dy) seen from the station; the bearing clockwise from north read off the compass
// rose: north 0, east a quarter turn, south a half, west three quarters, the diagonals halfway.
TEST(Gisement, CompassPointsInEveryUnit) {
  struct Cas {
    double dx, dy;
    double radians, grades, degres;
  } cas[] = {
      {0, 100, 0, 0, 0},                          // north
      {100, 0, kPi / 2, 100, 90},                 // east
      {0, -100, kPi, 200, 180},                   // south
      {-100, 0, 3 * kPi / 2, 300, 270},           // west
      {1, 1, kPi / 4, 50, 45},                    // north-east
      {1, -1, 3 * kPi / 4, 150, 135},             // south-east
      {-1, -1, 5 * kPi / 4, 250, 225},            // south-west
      {-1, 1, 7 * kPi / 4, 350, 315},             // north-west
      {0, 0, kPi / 2, 100, 90},                   // target on the station: atan2(0, 0) = 0, east
      // 1 m west at 1000 m north: one turn less atan(1 / 1000) = 0.000999999667 rad,
      // 0.0636619560 gr, 0.0572957604 deg.
      {-1, 1000, 2 * kPi - 0.000999999666667, 399.936338044, 359.942704240},
  };
  for (const auto& c : cas) {
    EXPECT_NEAR(gisement(c.dx, c.dy), c.radians, 1e-12) << c.dx << "," << c.dy;
    EXPECT_NEAR(gisement(c.dx, c.dy, kUniteRadians), c.radians, 1e-12) << c.dx << "," << c.dy;
    EXPECT_NEAR(gisement(c.dx, c.dy, kUniteGrades), c.grades, 1e-9) << c.dx << "," << c.dy;
    EXPECT_NEAR(gisement(c.dx, c.dy, kUniteDegres), c.degres, 1e-9) << c.dx << "," << c.dy;
    EXPECT_NEAR(gisement(c.dx, c.dy, 7), c.grades, 1e-9) << "an unknown unit is grades";
  }
}

// 2e-16 west at 1 north: atan2 is pi / 2 plus one step, so pi / 2 - atan2 is one step below 0,
// and raising it by a turn rounds to exactly 2 pi (400 grades, 360 degrees). It is north: 0.
TEST(Gisement, OneRoundingStepWestOfNorthIsNorth) {
  for (int unite : {kUniteGrades, kUniteDegres, kUniteRadians}) {
    EXPECT_EQ(gisement(-2e-16, 1, unite), 0.0) << unite;
    // A little further west the bearing stays just under the turn, never on it.
    const double g = gisement(-1e-14, 1, unite);
    EXPECT_LT(g, tourUnite(unite)) << unite;
    EXPECT_GT(g, tourUnite(unite) - 1e-11) << unite;
  }
}

TEST(Gisement, ReduireTourKeepsTheTurnOpen) {
  struct Cas {
    double a, attendu;
  } cas[] = {
      {0, 0},
      {kPi, kPi},
      {-kPi / 2, 3 * kPi / 2},
      {5 * kPi / 2, kPi / 2},
      {2 * kPi, 0},           // the turn itself
      {-2 * kPi, 0},          // a turn backwards
      {-1e-17, 0},            // raised by a turn, rounds to 2 pi
      {9 * kPi / 2, kPi / 2},    // two turns and a quarter: every whole turn comes off
      {-7 * kPi / 2, kPi / 2},   // the same backwards
      {-kPi - 8 * kPi, kPi},     // four turns and a half backwards
  };
  for (const auto& c : cas) {
    const double r = reduireTour(c.a);
    EXPECT_NEAR(r, c.attendu, 1e-14) << c.a;
    EXPECT_TRUE(r >= 0.0 && r < 2 * kPi) << c.a;
  }
  EXPECT_EQ(reduireTour(-1e-17), 0.0);
  // The last double below a turn is a direction of its own, not the turn.
  const double presqueTour = std::nextafter(2 * kPi, 0.0);
  EXPECT_EQ(reduireTour(presqueTour), presqueTour);
  // atan2Positive goes through the same reduction: a hair below east is east.
  EXPECT_EQ(atan2Positive(-1e-300, 1.0), 0.0);
  EXPECT_DOUBLE_EQ(atan2Positive(-1.0, 0.0), 3 * kPi / 2);
}

// ecartAntihoraire, the sweep of an arc, keeps a whole circle apart from nothing where
// reduireTour folds both to 0. By hand.
TEST(Gisement, EcartAntihoraireKeepsTheWholeCircle) {
  struct Cas {
    double debut, fin, attendu;
  } cas[] = {
      {0, kPi / 2, kPi / 2},
      {kPi / 2, 0, 3 * kPi / 2},   // raised by a turn
      {1, 1, 0},                   // nothing
      {0, 2 * kPi, 2 * kPi},       // the whole circle
      {kPi, 3 * kPi, 2 * kPi},
      {1e-17, 0, 2 * kPi},         // a hair before the start: the whole circle
      {3 * kPi / 2, kPi / 4, 3 * kPi / 4},
  };
  for (const auto& c : cas) EXPECT_NEAR(ecartAntihoraire(c.debut, c.fin), c.attendu, 1e-15) << c.debut << " " << c.fin;
  EXPECT_EQ(reduireTour(2 * kPi - 0), 0.0);  // where the sweep keeps 2 pi, the direction folds
}

// positiveModulo, the reduction of the traverse and least-squares bearings in any unit: results
// worked by hand (a - m floor(a / m)); a hair below 0 rounds to the turn once raised, and must
// read 0 (a bearing a hair west of north is north, not 400 grades); m = 0 leaves a; m < 0 gives
// (m, 0].
TEST(Gisement, PositiveModuloKeepsTheTurnOpen) {
  const double nan = std::nan("");
  struct Cas {
    double a, m, attendu;
  } cas[] = {
      {-1, 400, 399},
      {810, 400, 10},
      {400, 400, 0},
      {-400, 400, 0},
      {-1e-17, 2 * kPi, 0},    // -1e-17 + 2 pi rounds to 2 pi
      {-1e-14, 400, 0},        // -1e-14 + 400 rounds to 400
      {-1e-14, 360, 0},
      {-1e-12, 400, 400 - 1e-12},  // far enough below 0 to stay below the turn
      {5, 0, 5},
      {1, -400, -399},
      {1e-14, -400, 0},        // 1e-14 - 400 rounds to -400: 0, not the (excluded) -400
  };
  for (const auto& c : cas) {
    const double r = positiveModulo(c.a, c.m);
    EXPECT_NEAR(r, c.attendu, 1e-12) << c.a << " mod " << c.m;
    if (c.m > 0) {
      EXPECT_TRUE(r >= 0 && r < c.m) << c.a << " mod " << c.m;
    } else if (c.m < 0) {
      EXPECT_TRUE(r > c.m && r <= 0) << c.a << " mod " << c.m;
    }
  }
  EXPECT_TRUE(std::isnan(positiveModulo(nan, 400)));
  EXPECT_TRUE(std::isnan(positiveModulo(HUGE_VAL, 400)));
}

// reduireDemiTour: the turn from one direction to another, in (-tour / 2, tour / 2], by hand;
// half a turn either way is +tour / 2; away from that tie it agrees with std::remainder to the
// last bit (both exact).
TEST(Gisement, ReduireDemiTourTakesTheShortWay) {
  struct Cas {
    double a, tour, attendu;
  } cas[] = {
      {0, 400, 0},       {150, 400, 150},    {250, 400, -150}, {-250, 400, 150},
      {200, 400, 200},   {-200, 400, 200},   {600, 400, 200},  {1210, 400, 10},
      {-1190, 360, -110}, {3 * kPi / 2, 2 * kPi, -kPi / 2}, {-kPi, 2 * kPi, kPi},
  };
  for (const auto& c : cas) EXPECT_NEAR(reduireDemiTour(c.a, c.tour), c.attendu, 1e-12) << c.a << " / " << c.tour;
  for (double a : {0.1, 3.0, 3.2, -3.2, 6.2, 7.5, -40.0, 1e6}) {
    EXPECT_EQ(reduireDemiTour(a, 2 * kPi), std::remainder(a, 2 * kPi)) << a;
  }
}

// Conversions are plain scaling: a full turn in one unit is a full turn in the others, not 0
// (only a bearing is folded into [0, turn)).
TEST(Gisement, UnitConversionsBothWays) {
  struct Cas {
    double radians, grades, degres;
  } cas[] = {
      {0, 0, 0},
      {kPi / 4, 50, 45},
      {kPi / 2, 100, 90},
      {kPi, 200, 180},
      {2 * kPi, 400, 360},
      {-kPi / 2, -100, -90},
      {1, 63.6619772368, 57.2957795131},  // 200 / pi and 180 / pi
  };
  for (const auto& c : cas) {
    EXPECT_NEAR(versUnite(c.radians, kUniteGrades), c.grades, 1e-9) << c.radians;
    EXPECT_NEAR(versUnite(c.radians, kUniteDegres), c.degres, 1e-9) << c.radians;
    EXPECT_EQ(versUnite(c.radians, kUniteRadians), c.radians);
    EXPECT_NEAR(depuisUnite(c.grades, kUniteGrades), c.radians, 1e-10) << c.grades;
    EXPECT_NEAR(depuisUnite(c.degres, kUniteDegres), c.radians, 1e-10) << c.degres;
    EXPECT_EQ(depuisUnite(c.radians, kUniteRadians), c.radians);
  }
  EXPECT_EQ(depuisUnite(400, kUniteGrades), 2 * kPi);
  EXPECT_EQ(depuisUnite(360, kUniteDegres), 2 * kPi);
  EXPECT_EQ(tourUnite(kUniteGrades), 400.0);
  EXPECT_EQ(tourUnite(kUniteDegres), 360.0);
  EXPECT_EQ(tourUnite(kUniteRadians), 2 * kPi);
  EXPECT_EQ(tourUnite(-1), 400.0);
}

}  // namespace
