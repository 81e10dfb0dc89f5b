// C:ListerPtrav in zurerev, driven by a script: the stations of a profile on a sloping terrain
// listed in the table dialog, with their plan points, the bearing of their section lines and
// their ground altitudes; without a project line its column is empty, and without an assignment
// the type columns are not shown. The table saved from the dialog is checked cell by cell.
#include <gtest/gtest.h>

#include <fstream>
#include <cstdio>
#include <iterator>
#include <string>

#include "terrain_run.h"

namespace {

class ListerPtrav : public TerrainRun {};

TEST_F(ListerPtrav, StationsOfAProfileInTheTable) {
  // A plane rising 1 m every 100 m eastwards, an axis heading east across it.
  std::string points;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 6; ++j) {
      const double x = -50.0 + 20.0 * i, y = -60.0 + 20.0 * j;
      points += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(100.0 + x / 100.0) + "\n";
    }
  write("pente.xyz", points);
  const Outcome r = script(
      "ListerPtrav\n"
      "TriangulFXYZ\npente.xyz\n"
      "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
      "CREERPROFIL\n1\nP1\n50,0\nQ\n*cancel*\n"
      "FindPtrav\n20\n\n"
      "ListerPtrav\ndlg show\ndlg click 1241\ndlg file stations.txt\ndlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Pas de profil en cours"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("non disponible"), std::string::npos) << r.out;
  // The table as saved from the dialog: the stations every 20 m, heading east (the section line
  // runs north to south: 200 grads), on the plane's altitudes; no project line, no altitude.
  std::ifstream f(dir_ / "stations.txt", std::ios::binary);
  std::string table(std::istreambuf_iterator<char>(f), {});
  std::erase(table, '\r');
  std::string attendu = "\nNuméro\tDistance\tabscisse X\tOrdonnée Y\tGisement (gr)\tCote TN\tCote Projet";
  for (int i = 0; i <= 5; ++i) {
    char ligne[120];
    std::snprintf(ligne, sizeof ligne, "\n*\t%.2f\t%.4f\t0.0000\t200.0000\t%.3f\t", 20.0 * i, 20.0 * i, 100.0 + 0.2 * i);
    attendu += ligne;
  }
  EXPECT_EQ(table, attendu);
}

}  // namespace
