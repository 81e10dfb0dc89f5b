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
