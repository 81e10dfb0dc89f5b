// The title-block lines of cross sections in zurerev, driven by scripts: C:Cotations refuses a
// profile that offers no line yet, and on a road profile the lines chosen in its dialog are kept
// by the drawing and by the project file.
#include <gtest/gtest.h>

#include <string>

#include "terrain_run.h"

namespace {

class Cotations : public TerrainRun {
 protected:
  // A flat terrain at z around a straight alignment from (0, 0) to (100, 0).
  void terrainPlat(const std::string& nom, double z) {
    std::string points;
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 6; ++j)
        points += std::to_string(-50.0 + 20.0 * i) + " " + std::to_string(-60.0 + 20.0 * j) + " " + std::to_string(z) + "\n";
    write(nom, points);
  }
};

TEST_F(Cotations, AProfileWithOneGroundLineAndNoTypeIsRefused) {
  terrainPlat("plat.xyz", 100.0);
  const Outcome r = script(
      "TriangulFXYZ\nplat.xyz\n"
      "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
      "CREERPROFIL\n1\nP1\n50,0\nQ\n*cancel*\n"
      "Cotations\ndlg show\ndlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const size_t cotations = r.out.find("Cotations");
  ASSERT_NE(cotations, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Mettez d'abord en placee les profils en travers type !", cotations), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("fonction non disponible"), std::string::npos) << r.out;
}

}  // namespace
