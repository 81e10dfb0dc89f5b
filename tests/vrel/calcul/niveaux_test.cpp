// The levels a contour record asks for over a model's altitudes, without a drawing: first level,
// last level, master levels, negative altitudes, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Analyse/Courbes/calcul/courbesNiveau.h"

namespace {

struct CasNiveaux {
  const char* nom;
  int mode;
  double altitudeMin, altitudeMax, equidistance, maitresse;
  std::vector<double> niveaux, maitres;
};

// The expected levels are counted by hand: i starts at altitudeMin / interval truncated toward
// zero (for -7.5 / 2 that is -3, where rounding down would give -4 and the level -8 the model's
// altitudes reach), the top of the range is never traced, and i is a master level when it is a
// multiple of the master interval / interval truncated. The model spans -20 to 120.
TEST(Niveaux, LevelsAndMasterLevelsOfTheRecord) {
  const CasNiveaux cas[] = {
      // i counts from altitude 0: 100, 105, 110 are master levels; the top level is not traced.
      {"toutes", kToutesCourbes, 100.0, 112.0, 1.0, 5.0, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}, {100, 105, 110}},
      {"intervalle", kIntervalleCourbes, 101.5, 105.0, 1.0, 2.0, {101, 102, 103, 104}, {102, 104}},
      // Truncation toward zero: -7.5 / 2 starts at -3 x 2.
      {"negatif", kToutesCourbes, -7.5, -1.0, 2.0, 4.0, {-6, -4, -2}, {-4}},
      {"negatif, a 1 m", kIntervalleCourbes, -2.5, 1.5, 1.0, 5.0, {-2, -1, 0, 1}, {0}},
      {"negatif, sur un multiple", kToutesCourbes, -6.0, -1.0, 2.0, 4.0, {-6, -4, -2}, {-4}},
      {"negatif, maitresse a -10", kToutesCourbes, -12.9, -8.0, 1.0, 5.0, {-12, -11, -10, -9}, {-10}},
      {"de part et d'autre de zero", kToutesCourbes, -1.5, 2.0, 0.5, 1.0, {-1.5, -1, -0.5, 0, 0.5, 1, 1.5}, {-1, 0, 1}},
      {"sans maitresses", kToutesCourbes, 100.0, 103.0, 1.0, 0.0, {100, 101, 102}, {}},
      {"maitresse sous l'equidistance", kToutesCourbes, 100.0, 103.0, 1.0, 0.5, {100, 101, 102}, {}},
      {"maitresse tronquee", kToutesCourbes, 100.0, 110.0, 2.0, 5.0, {100, 102, 104, 106, 108}, {100, 104, 108}},
      {"une seule", kUneSeuleCourbe, 0.0, 102.5, 0.0, 0.0, {102.5}, {102.5}},
      {"une seule hors du terrain", kUneSeuleCourbe, 0.0, 152.5, 1.0, 5.0, {}, {}},
  };
  for (const CasNiveaux& c : cas) {
    SCOPED_TRACE(c.nom);
    parametresPlacementCourbes p;
    p.mode = c.mode;
    p.altitudeMin = c.altitudeMin;
    p.altitudeMax = c.altitudeMax;
    p.equidistance = c.equidistance;
    p.equidistanceMaitresse = c.maitresse;
    std::vector<niveauCourbe> niveaux;
    ASSERT_TRUE(niveauxCourbes(p, -20.0, 120.0, niveaux));
    std::vector<double> z, maitres;
    for (const niveauCourbe& n : niveaux) {
      z.push_back(n.z);
      if (n.maitresse) maitres.push_back(n.z);
    }
    EXPECT_EQ(z, c.niveaux);
    EXPECT_EQ(maitres, c.maitres);
  }
}

TEST(Niveaux, BadIntervalsAndAltitudesAreRefusedAndHugeRangesCostNothing) {
  for (double pas : {0.0, -1.0, std::nan(""), HUGE_VAL, 1e-9}) {
    parametresPlacementCourbes p;
    p.altitudeMin = 0.0;
    p.altitudeMax = 1000.0;
    p.equidistance = pas;
    std::vector<niveauCourbe> niveaux;
    messagesCalculRecueillis messages;
    EXPECT_FALSE(niveauxCourbes(p, 0.0, 1000.0, niveaux, messages)) << pas;
    EXPECT_TRUE(niveaux.empty());
    ASSERT_EQ(messages.textes.size(), 1u) << pas;
    EXPECT_NE(messages.textes[0].find("courbes non dessinées"), std::string::npos) << pas;
  }
  parametresPlacementCourbes p;
  p.altitudeMax = NAN;
  p.equidistance = 1.0;
  std::vector<niveauCourbe> niveaux;
  EXPECT_FALSE(niveauxCourbes(p, 0.0, 10.0, niveaux));
  // A range far wider than the model's altitudes gives the model's levels only.
  p.altitudeMin = -1e300;
  p.altitudeMax = 1e300;
  ASSERT_TRUE(niveauxCourbes(p, 100.0, 103.0, niveaux));
  EXPECT_LE(niveaux.size(), 6u);
  EXPECT_EQ(niveaux.back().z, 103.0);
}

}  // namespace
