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

TEST_F(Cotations, LinesChosenOnARoadProfileAreKeptByTheDrawingAndTheProjectFile) {
  terrainPlat("plat.xyz", 100.0);
  // The terrain's altitudes and the finished surface's distances to the axis, the latter with a
  // text factor of 2.5 and 3 decimals.
  const Outcome r = script(
      "TriangulFXYZ\nplat.xyz\n"
      "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
      "CREERPROFIL\n2\nR1\n50,0\nQ\n*cancel*\nFindPtrav\n20\n\n"
      "AffPtravType\nDistance\n0\ndlg ok\nFin\n"
      "Cotations\ndlg select 1285 2 10\ndlg click 1185\n"
      "dlg select 1284 1\ndlg click 1084\ndlg set 1379 \"Dist. axe\"\ndlg set 1381 2.5\ndlg select 1378 3\n"
      "dlg ok\ndlg show\ndlg ok\n"
      "SAVEAS route.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  // Fifteen lines offered, the terrain line's three then three per road layer: thirteen left.
  const size_t forme = r.out.rfind("[1285]");
  ASSERT_NE(forme, std::string::npos) << r.out;
  const std::string disponibles = r.out.substr(forme, r.out.find("[1]", forme) - forme);
  EXPECT_NE(disponibles.find("\n     12 Altitude Decapage\n"), std::string::npos) << disponibles;
  EXPECT_EQ(disponibles.find("Altitude Terrain Naturel"), std::string::npos) << disponibles;
  EXPECT_EQ(disponibles.find("Dist. Cumulée Projet Fini"), std::string::npos) << disponibles;

  // Reopened, then carried by the project file into a new drawing: the same two lines, the
  // second one's settings with it.
  const Outcome suite = script(
      "Cotations\ndlg select 1284 1\ndlg click 1084\ndlg show\ndlg cancel\ndlg ok\n"
      "SavePrj\nroute.dat\nNEW\nLoadPrj\nroute.dat\n"
      "Cotations\ndlg select 1284 1\ndlg click 1084\ndlg show\ndlg cancel\ndlg show\ndlg cancel\n",
      "route.dxf");
  ASSERT_EQ(suite.status, 0) << suite.out;
  for (size_t debut = suite.out.find("Cotations"), k = 0; k < 2; ++k, debut = suite.out.find("LoadPrj", debut)) {
    ASSERT_NE(debut, std::string::npos) << suite.out;
    const size_t ligne = suite.out.find("[1379]", debut);
    ASSERT_NE(ligne, std::string::npos) << suite.out;
    const std::string champs = suite.out.substr(ligne, suite.out.find("OK", ligne) - ligne);
    EXPECT_NE(champs.find("Dist. axe"), std::string::npos) << champs;
    EXPECT_NE(champs.find("2.5"), std::string::npos) << champs;
    EXPECT_NE(champs.find("1.000"), std::string::npos) << champs;
  }
  const size_t liste = suite.out.rfind("[1284]");
  ASSERT_NE(liste, std::string::npos) << suite.out;
  const std::string lignes = suite.out.substr(liste, suite.out.find("[1285]", liste) - liste);
  EXPECT_NE(lignes.find("Altitude Terrain Naturel"), std::string::npos) << lignes;
  EXPECT_NE(lignes.find("Dist. Cumulée Projet Fini"), std::string::npos) << lignes;
}

}  // namespace
