// The results of a road study whose project line covers only part of the profile: a station beyond
// it has no project section, so no cut or fill area. The results table (ExportCub) and the sheets
// (DessTous) say "sans objet" there, never a 0 that a reader would add up, while a true zero (no
// cut where the road is in fill) stays a number; the guide's volume line skips those stations.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "terrain_run.h"

namespace {

// The fields of the table's rows (CR LF line ends, the title and column lines left out).
std::vector<std::vector<std::string>> rangees(const std::string& table) {
  std::vector<std::vector<std::string>> r;
  std::istringstream lignes(table);
  std::string ligne;
  for (int n = 0; std::getline(lignes, ligne); ++n) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (n < 2) continue;
    std::vector<std::string> champs;
    std::istringstream flux(ligne);
    for (std::string c; std::getline(flux, c, '\t');) champs.push_back(c);
    r.push_back(champs);
  }
  return r;
}

// The guide's awk line for the fill volume, as the page prints it.
std::string ligneVolumeDuGuide() {
  const std::string guide = contenu(ZR_SOURCE_DIR "/docs/guide.md");
  const size_t debut = guide.find("`awk -F");
  if (debut == std::string::npos) return "";
  const size_t fin = guide.find('`', debut + 1);
  return fin == std::string::npos ? "" : guide.substr(debut + 1, fin - debut - 1);
}

class ResultatsSansProjet : public TerrainRun {};

TEST_F(ResultatsSansProjet, StationsBeyondTheProjectLineHaveNoAreaInTheTableTheSheetsAndTheVolumes) {
  write("plan.xyz", planIncline());
  // The project line at 102 from 30 to 70: the stations at 0, 20, 80 and 100 lie beyond it, those
  // at 40 and 60 in fill (the terrain is at 100.8 and 101.2 there) with no cut.
  const Outcome r = script(
      "TriangulFXYZ\nplan.xyz\n(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
      "CREERPROFIL\n2\nR\n50,0\nQuitter\n20\n\nVoirPlong\n0,200\n95\n10\n"
      "(entmake '((0 . \"LINE\") (10 30.0 270.0 0.0) (11 70.0 270.0 0.0)))\nGetProjet\n50,260\n50,270\n"
      "AffPtravType\nDistance\n0\ndlg ok\nFin\n"
      "Surfaces\ndlg select 1280 \"Projet Fini\"\ndlg select 1281 0\ndlg set 1283 Remblai\ndlg click 1185\n"
      "dlg select 1280 0\ndlg select 1281 \"Projet Fini\"\ndlg set 1283 Deblai\ndlg click 1185\ndlg ok\n"
      "Cotations\ndlg select 1285 2 9\ndlg click 1185\ndlg ok\nCalculer\n30\n10\n"
      "DessTous\n0,-500\n3\n10\n10\n0.5\nExportCub\nresultats.txt\nSAVEAS planches.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::vector<std::string>> table = rangees(contenu(dir_ / "resultats.txt"));
  ASSERT_EQ(table.size(), 6u) << contenu(dir_ / "resultats.txt");
  for (size_t i = 0; i < table.size(); ++i) {
    ASSERT_GE(table[i].size(), 6u);
    const bool projet = i == 2 || i == 3;
    SCOPED_TRACE(table[i][1]);
    if (!projet) {
      EXPECT_EQ(table[i][4], "sans objet");
      EXPECT_EQ(table[i][5], "sans objet");
      continue;
    }
    EXPECT_GT(std::stod(table[i][4]), 1.0);
    EXPECT_EQ(table[i][5], "0.000000");  // a true zero
  }

  // Each sheet's header says the same, and a true zero stays "0.00".
  write("entetes.py",
        "import ezdxf, collections\n"
        "d = ezdxf.readfile('planches.dxf')\n"
        "n = collections.Counter(e.dxf.text for e in d.modelspace().query('TEXT') "
        "if e.dxf.text.startswith(('Remblai :', 'Deblai :')))\n"
        "print(n['Remblai : sans objet'], n['Deblai : sans objet'], n['Deblai : 0.00'])\n");
  const Outcome entetes = py("entetes.py");
  EXPECT_EQ(entetes.out, "4 4 2\n");

  // The guide's volume line counts only the interval whose two stations have an area: 20 m times
  // the mean of the two fill areas, and no cut.
  const std::string volume = ligneVolumeDuGuide();
  ASSERT_NE(volume.find("$5"), std::string::npos) << volume;
  std::string deblai = volume;
  for (size_t p = deblai.find("$5"); p != std::string::npos; p = deblai.find("$5", p)) deblai.replace(p, 2, "$6");
  const double attendu = 20.0 * (std::stod(table[2][4]) + std::stod(table[3][4])) / 2.0;
  const Outcome remblai = run("cd " + dir_.string() + " && " + volume);
  ASSERT_EQ(remblai.status, 0) << volume << "\n" << remblai.out;
  EXPECT_NEAR(std::stod(remblai.out), attendu, 1e-5 * attendu) << remblai.out;
  const Outcome cubeDeblai = run("cd " + dir_.string() + " && " + deblai);
  EXPECT_EQ(cubeDeblai.out, "0\n") << deblai;
}

}  // namespace
