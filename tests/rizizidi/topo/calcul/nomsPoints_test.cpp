// The order of point names shown in lists.
#include <gtest/gtest.h>

#include "Topo/Points/calcul/nomsPoints.h"

namespace {

TEST(NomsPoints, NamesSortByPrefixNumberThenSuffix) {
  struct Cas { const char* a; const char* b; int signe; };
  const Cas cas[] = {
      {"P2", "P10", -1},      {"P10", "P2", 1},   {"12", "P1", 1},     {"P1", "12", -1},
      {"A01", "a1", 0},       {"10A", "10B", -1}, {"P10", "p10", 0},   {"B1", "a9", 1},
      {"P", "P0", 0},         // an empty number is 0, both suffixes empty
      {"P3b", "P3A", 1},      // suffixes ignoring case
      {"99999999999999999999", "100000000000000000000", -1},  // long numbers do not overflow
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
    const int r = comparerNomsPoints(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.signe);
  }
}

}  // namespace
