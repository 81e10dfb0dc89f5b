// Cross-section computations in zurerev, driven by scripts: on a profile whose project line,
// surfaces and types are not yet given, C:Calculer names the missing steps and computes nothing,
// and the exports refuse to run before a computation, leaving no file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "terrain_run.h"

namespace {

class Ptrav : public TerrainRun {};

TEST_F(Ptrav, ComputationsAskForTheMissingSteps) {
  std::string points;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 6; ++j)
      points += std::to_string(-50.0 + 20.0 * i) + " " + std::to_string(-60.0 + 20.0 * j) + " 100.0\n";
  write("plat.xyz", points);
  const std::string avant =
      "TriangulFXYZ\nplat.xyz\n"
      "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
      "CREERPROFIL\n1\nP1\n50,0\nQ\n*cancel*\n"
      "FindPtrav\n20\n\n";
  // Each says what is missing and gives up: the script stops at its line.
  const std::pair<const char*, const char*> cas[] = {
      {"Calculer", "Elevations non entierement précisées !\nSurfaces a calculer non précisées !"},
      {"ExportCub", "Calculs non faits !"},
      {"PutInCB", "Calculs non faits !"},
  };
  for (const auto& [commande, dit] : cas) {
    SCOPED_TRACE(commande);
    const Outcome r = script(avant + commande + "\n(princ \"jamais\")\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("travail.scr:13: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(dit), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("jamais"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Résultats écrits"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("fonction non disponible"), std::string::npos) << r.out;
  }
  // Nothing was asked or written: no results file beside the drawing.
  for (const auto& f : std::filesystem::directory_iterator(dir_))
    EXPECT_NE(f.path().extension(), ".TXT") << f.path();
}

}  // namespace
