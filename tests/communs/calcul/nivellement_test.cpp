// The weight sum of a levelling run, by mode, at its edges. Expected values by hand, the square
// roots from mpmath (30 digits).
#include "nivellement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(Nivellement, WeightSumByModeAndAtItsEdges) {
  const std::vector<double> legs = {2, 0.25, 1000};
  struct Cas {
    int mode;
    std::vector<double> longueurs;
    double attendu;
  } cas[] = {
      {kSansNivellement, legs, 1002.25},
      {kNivellementSimple, legs, 1002.25},
      {kNivellementDistances, legs, 1002.25},
      {kNivellementRacines, legs, 33.5369901640568883687906241685},  // sqrt 2 + 0.5 + sqrt 1000
      {7, legs, 1002.25},                                             // an unknown mode: lengths
      {kNivellementRacines, {}, 0},
      {kNivellementDistances, {}, 0},
      {kNivellementRacines, {0, 0}, 0},
      {kNivellementRacines, {16}, 4},
  };
  for (const auto& c : cas) {
    EXPECT_NEAR(sommeLongueursNivellement(c.mode, c.longueurs), c.attendu, 1e-12) << c.mode << " " << c.longueurs.size();
  }
  // A negative length has no square root: not a number, which the corrections read as no weights.
  EXPECT_TRUE(std::isnan(sommeLongueursNivellement(kNivellementRacines, {4, -1})));
  EXPECT_EQ(sommeLongueursNivellement(kNivellementDistances, {4, -1}), 3.0);
}

}  // namespace
