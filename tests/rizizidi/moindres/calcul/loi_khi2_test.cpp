// The chi-square quantile against scipy.stats.chi2.ppf (values printed by scipy 1.x, 17 digits).
#include <gtest/gtest.h>

#include "MoindresCarres/calcul/loiKhi2.h"

TEST(LoiKhi2, QuantilesEqualScipy) {
  struct cas {
    double p;
    int degres;
    double attendu;
  } const table[] = {
      {0.95, 1, 3.841458820694124},   {0.95, 4, 9.487729036781154},      {0.95, 14, 23.684791304840576},
      {0.95, 98, 122.10773460981942}, {0.95, 1000, 1074.679448803441},   {0.05, 3, 0.35184631774927144},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.degres);
    EXPECT_NEAR(quantileKhi2(c.p, c.degres), c.attendu, 1e-9 * c.attendu);
  }
  // No degree of freedom, or no probability: no bound.
  EXPECT_EQ(quantileKhi2(0.95, 0), 0.0);
  EXPECT_EQ(quantileKhi2(1.0, 5), 0.0);
}
