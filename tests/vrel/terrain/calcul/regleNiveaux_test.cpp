// The rule of the contour levels on its own: first level, last level, master levels and negative
// altitudes, for both displays that share it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Terrain/calcul/regleNiveaux.h"

namespace {

// The levels of a range by the rule, and which of them are master lines.
void niveauxDe(const regleNiveaux& regle, double bas, double haut, std::vector<double>& niveaux,
               std::vector<double>& maitres) {
  const double premier = regle.premierNumero(bas);
  ASSERT_TRUE(regleNiveaux::numeroComptable(premier));
  for (int64_t n = static_cast<int64_t>(premier); regle.niveau(n) < haut; ++n) {
    niveaux.push_back(regle.niveau(n));
    if (regle.maitre(n)) maitres.push_back(regle.niveau(n));
  }
}

// Every row is counted by hand: the first level is bas / interval truncated toward zero (never
// rounded down: -2.5 gives -2), the last one the highest strictly below the top, the master
// ratio trunc(master interval / interval) or, without one, `siAucunRapport`.
TEST(RegleNiveaux, FirstLastMasterAndNegativeLevels) {
  struct Cas {
    const char* nom;
    double intervalle, maitre;
    int64_t siAucunRapport;
    double bas, haut;
    std::vector<double> niveaux, maitres;
  } cas[] = {
      {"triangle 0,5 a 7,2 (1 et 5)", 1.0, 5.0, 1, 0.5, 7.2, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 5}},
      {"bas negatif tronque vers zero", 1.0, 5.0, 0, -2.5, 1.0, {-2, -1, 0}, {0}},
      {"maitresse negative", 1.0, 5.0, 0, -11.7, -8.0, {-11, -10, -9}, {-10}},
      {"bas sur un multiple negatif", 2.0, 4.0, 0, -6.0, -1.0, {-6, -4, -2}, {-4}},
      {"bas positif tronque", 2.0, 10.0, 0, 7.9, 13.0, {6, 8, 10, 12}, {10}},
      {"haut sur un niveau, exclu", 1.0, 2.0, 0, 100.0, 103.0, {100, 101, 102}, {100, 102}},
      {"rapport tronque (5 / 2 = 2)", 2.0, 5.0, 0, 0.0, 9.0, {0, 2, 4, 6, 8}, {0, 4, 8}},
      {"sans rapport : aucune maitresse", 5.0, 1.0, 0, 0.0, 20.0, {0, 5, 10, 15}, {}},
      {"sans rapport : toutes maitresses", 5.0, 1.0, 1, -10.0, 5.0, {-10, -5, 0}, {-10, -5, 0}},
      {"haut sous le premier niveau", 1.0, 5.0, 0, 3.5, 3.0, {}, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    std::vector<double> niveaux, maitres;
    niveauxDe(regleNiveaux(c.intervalle, c.maitre, c.siAucunRapport), c.bas, c.haut, niveaux, maitres);
    EXPECT_EQ(niveaux, c.niveaux);
    EXPECT_EQ(maitres, c.maitres);
  }
}

// Level numbers are counted in 64-bit integers: a first number that is not finite or beyond
// 1e15 counts nothing, whoever asks.
TEST(RegleNiveaux, NumbersThatCannotBeCounted) {
  const regleNiveaux regle(1e-3, 0.0, 0);
  EXPECT_TRUE(regleNiveaux::numeroComptable(regle.premierNumero(1e12)));
  EXPECT_FALSE(regleNiveaux::numeroComptable(regle.premierNumero(1e13)));
  EXPECT_FALSE(regleNiveaux::numeroComptable(regle.premierNumero(NAN)));
  EXPECT_FALSE(regleNiveaux::numeroComptable(regleNiveaux(0.0, 0.0, 0).premierNumero(1.0)));
}

}  // namespace
