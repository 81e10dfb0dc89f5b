// C:ListerPtrav in zurerev, driven by a script: the stations of a profile on a sloping terrain
// listed in the table dialog, with their plan points, the bearing of their section lines and
// their ground altitudes; without a project line its column is empty, and without an assignment
// the type columns are not shown. The table saved from the dialog is checked cell by cell. On a
// road profile with road sets assigned, the carriageways interpolated at each station.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "terrain_run.h"

namespace {

class ListerPtrav : public TerrainRun {
 protected:
  // A plane rising 1 m every 100 m eastwards, an axis heading east across it.
  void SetUp() override {
    TerrainRun::SetUp();
    std::string points;
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 6; ++j) {
        const double x = -50.0 + 20.0 * i, y = -60.0 + 20.0 * j;
        points += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(100.0 + x / 100.0) + "\n";
      }
    write("pente.xyz", points);
  }
  // The table saved from the dialog, without its CRs.
  std::string table(const std::string& nom) {
    std::ifstream f(dir_ / nom, std::ios::binary);
    std::string texte(std::istreambuf_iterator<char>(f), {});
    std::erase(texte, '\r');
    return texte;
  }
};

TEST_F(ListerPtrav, StationsOfAProfileInTheTable) {
  // No profile yet: said, and the command gives up.
  const Outcome sans = script("ListerPtrav\n(princ \"jamais\")\n");
  EXPECT_EQ(sans.status, 1) << sans.out;
  EXPECT_NE(sans.out.find("Pas de profil en cours"), std::string::npos) << sans.out;
  EXPECT_EQ(sans.out.find("jamais"), std::string::npos) << sans.out;
  const Outcome r = script(
      "TriangulFXYZ\npente.xyz\n"
      "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
      "CREERPROFIL\n1\nP1\n50,0\nQ\n*cancel*\n"
      "FindPtrav\n20\n\n"
      "ListerPtrav\ndlg show\ndlg click 1241\ndlg file stations.txt\ndlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("non disponible"), std::string::npos) << r.out;
  // The table as saved from the dialog: the stations every 20 m, heading east (the section line
  // runs north to south: 200 grads), on the plane's altitudes; no project line, no altitude.
  std::string attendu = "\nNuméro\tDistance\tabscisse X\tOrdonnée Y\tGisement (gr)\tCote TN\tCote Projet";
  for (int i = 0; i <= 5; ++i) {
    char ligne[120];
    std::snprintf(ligne, sizeof ligne, "\n*\t%.2f\t%.4f\t0.0000\t200.0000\t%.3f\t", 20.0 * i, 20.0 * i, 100.0 + 0.2 * i);
    attendu += ligne;
  }
  EXPECT_EQ(table("stations.txt"), attendu);
}

TEST_F(ListerPtrav, RoadSetsInterpolatedAtTheStations) {
  // The default road set from 0, one with a left carriageway of 6 m and a right widening of 1 m
  // from 100.
  const Outcome r = script(
      "TriangulFXYZ\npente.xyz\n"
      "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
      "CREERPROFIL\n2\nR1\n50,0\nQ\n*cancel*\n"
      "FindPtrav\n20\n\n"
      "AffPtravType\nDistance\n0\ndlg ok\n100\ndlg set 1289 6\ndlg set 1215 1\ndlg ok\nFin\n"
      "ListerPtrav\ndlg click 1241\ndlg file routes.txt\ndlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  // The left carriageway widens linearly from 4.5 to 6 m, the right widening from 0 to 1 m; the
  // cross falls stay 4.5 % outwards.
  std::string attendu =
      "\nNuméro\tDistance\tabscisse X\tOrdonnée Y\tGisement (gr)\tCote TN\tCote Projet\tChauss.G (m)\tPente.G (%)\t"
      "Chauss.D (m)\tPente.D (%)\tSurlarg.G (m)\tSurlarg.D (m)";
  for (int i = 0; i <= 5; ++i) {
    char ligne[200];
    std::snprintf(ligne, sizeof ligne, "\n*\t%.2f\t%.4f\t0.0000\t200.0000\t%.3f\t\t%.3f\t4.500\t4.500\t-4.500\t0.000\t%.3f",
                  20.0 * i, 20.0 * i, 100.0 + 0.2 * i, 4.5 + 0.3 * i, 0.2 * i);
    attendu += ligne;
  }
  EXPECT_EQ(table("routes.txt"), attendu);
}

// On a curve the ground altitude of a station is the terrain model's at the station's point: on a
// plane z = 100 + x (slope 1, so that a millimetre off the plane shows) under a quarter arc of
// radius 30, every row's "Cote TN" is 100 + its X (the plane's formula, to the table's rounding).
// The ground line read between its points would stray from the plane by up to centimetres there.
TEST_F(ListerPtrav, GroundAltitudesOnAnArcAreTheModelsAtTheStations) {
  std::string points;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 6; ++j) {
      const double x = -50.0 + 20.0 * i, y = -60.0 + 20.0 * j;
      points += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(100.0 + x) + "\n";
    }
  write("raide.xyz", points);
  const Outcome r = script(
      "TriangulFXYZ\nraide.xyz\n"
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 2) (70 . 0) "
      "(10 0.0 0.0) (42 . 0.41421356237309503) (10 30.0 30.0)))\n"
      "CREERPROFIL\n1\nA\n(entlast)\nQ\n3\nDist\n"
      "ListerPtrav\ndlg click 1241\ndlg file arc.txt\ndlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  std::istringstream lignes(table("arc.txt"));
  std::string ligne;
  int n = 0;
  double pire = 0.0;
  while (std::getline(lignes, ligne)) {
    std::vector<std::string> c;
    std::istringstream cellules(ligne);
    for (std::string cellule; std::getline(cellules, cellule, '\t');) c.push_back(cellule);
    if (c.size() < 6 || c[0] == "Numéro") continue;
    ++n;
    pire = std::max(pire, std::fabs(std::stod(c[5]) - (100.0 + std::stod(c[2]))));
  }
  EXPECT_EQ(n, 17) << table("arc.txt");
  EXPECT_LE(pire, 6e-4) << table("arc.txt");
}

}  // namespace
