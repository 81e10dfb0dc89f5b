// A road study in zurerev fed with what people get wrong: each case is the smallest script that
// once went astray, run by the real program, the drawing saved after it.
#include <gtest/gtest.h>

#include <string>

#include "terrain_run.h"

namespace {

class RobustesseEtude : public TerrainRun {
 protected:
  // A plane terrain around a straight alignment of 100 from (0, 0) to (100, 0), and a profile of
  // that type (1 standard, 2 road) on it, its stations declined.
  std::string profil(int type) {
    std::string points;
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 6; ++j)
        points += std::to_string(-50.0 + 20.0 * i) + " " + std::to_string(-60.0 + 20.0 * j) + " " +
                  std::to_string(100.0 + 0.02 * (-50.0 + 20.0 * i)) + "\n";
    write("plan.xyz", points);
    return "TriangulFXYZ\nplan.xyz\n"
           "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
           "CREERPROFIL\n" + std::to_string(type) + "\nP\n(entlast)\nQ\n*cancel*\n";
  }
};

// A spacing a few zeros too small would put millions of stations along the profile and never end:
// it is refused with the smallest spacing the profile takes, and the next answer is asked.
TEST_F(RobustesseEtude, AStationSpacingFarTooSmallIsRefused) {
  const Outcome r = script(profil(1) + "FindPtrav\n0.00001\n25\n\nCHECKLIST\ndlg show\ndlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("La distance doit être d'au moins 0.001 : 100000 profils en travers au plus sur 100."),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Oui\tEmplacements Prof en travers connus"), std::string::npos) << r.out;
}

}  // namespace
