// Cross-section sheets in zurerev: a road study restored from its project file is computed, then
// C:DessSerie draws five of its six stations at three per row and the saved drawing is read back
// with ezdxf: the rows, one polyline per list and station on the list's layer, the headers with
// the surfaces of the exported table, and each sheet's comparison plane against its sections.
#include <gtest/gtest.h>

#include <string>

#include "terrain_run.h"

namespace {

class PlanchesPtrav : public TerrainRun {};

TEST_F(PlanchesPtrav, SeriesOfFiveSheetsOnARoadStudy) {
  ASSERT_EQ(run(std::string(ZR_ETUDE_ROUTE) + " " + (dir_ / "etude.DAT").string()).status, 0);
  const Outcome r = script(
      "LoadPrj\netude.DAT\n"
      "Calculer\n20\n\n"
      // Numbers 5 and 1, then the layout: corner, 3 per row, row gap 2, sheet gap 3, text 0.25.
      "DessSerie\n5\n1\n0,0\n3\n2\n3\n0.25\n\n"
      "ExportCub\nresultats.txt\n"
      // One sheet alone asks only the corner and the text height.
      "Dess1\nDistance\n200\n0,-200\n0.25\n\n"
      "SAVEAS planches.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Nombre de profils par lignes <3>"), std::string::npos) << r.out;
  const size_t un = r.out.find("Numero / Position du profil en travers a afficher 0 .. 100.0000 : ");
  ASSERT_NE(un, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Nombre de profils par lignes", un), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("fonction non disponible"), std::string::npos) << r.out;

  const Outcome v = verifie("planches_ptrav_verifier.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("feuilles 6\n"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("erreurs []\n"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("rangees 1 1 True\n"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("ecart 0.0\n"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("colonnes 0.0\n"), std::string::npos) << v.out;
}

// Before a computation the sheets refuse with the missing step and ask nothing.
TEST_F(PlanchesPtrav, NothingComputedNothingAsked) {
  ASSERT_EQ(run(std::string(ZR_ETUDE_ROUTE) + " " + (dir_ / "etude.DAT").string()).status, 0);
  const Outcome r = script("LoadPrj\netude.DAT\nDessTous\nDessSerie\nDess1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  size_t n = 0;
  for (size_t i = r.out.find("Calculs non faits !"); i != std::string::npos; i = r.out.find("Calculs non faits !", i + 1))
    ++n;
  EXPECT_EQ(n, 3u) << r.out;
  EXPECT_EQ(r.out.find("Position du premier profil"), std::string::npos) << r.out;
}

}  // namespace
