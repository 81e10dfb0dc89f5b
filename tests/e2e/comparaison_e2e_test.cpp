// The terrain analysis commands in zurerev, driven by scripts on real survey points: two terrain
// models compared by COMPAREMNT, its printed volumes and its report checked against an
// independent overlay of the two models' triangles computed with shapely from the 3D faces that
// TN3DFACES drew; identical models; the outline of a model with a hole (LIMITESTN); a line cut at
// the outline (COUPERENTITE); 3DDIST. Drawings are read back with ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "terrain_run.h"

namespace {

class Comparaison : public TerrainRun {};

TEST_F(Comparaison, CutAndFillEqualAnIndependentOverlayOfTheTwoModels) {
  // Before: 1500 surveyed points. After: 700 others of the same survey, raised or lowered by a
  // known surface of +-40 m waves (a real TIN of its own, with its own triangles).
  std::ifstream source(std::string(ZR_TEST_DATA) + "/terrain/tb_rand_10k.xyz");
  std::ostringstream avant, apres;
  std::string ligne;
  for (int i = 0; i < 2200 && std::getline(source, ligne); ++i) {
    if (i < 1500) {
      avant << ligne << "\n";
      continue;
    }
    double x, y, z;
    std::istringstream(ligne) >> x >> y >> z;
    z += 40.0 * std::sin((x - 600000.0) / 30000.0) * std::cos((y - 5200000.0) / 40000.0);
    char texte[100];
    std::snprintf(texte, sizeof texte, "%.3f %.3f %.3f\n", x, y, z);
    apres << texte;
  }
  write("avant.xyz", avant.str());
  write("apres.xyz", apres.str());
  const Outcome r = script(
      "TriangulFXYZ\navant.xyz\n"
      // A second model, current, from the other survey; then a copy of the first.
      "GERERMNT\ndlg set 1237 apres\ndlg click 1234\ndlg select 1223 1\ndlg click 1310\ndlg ok\n"
      "TriangulFXYZ\napres.xyz\n"
      "GERERMNT\ndlg select 1223 0\ndlg click 1240\ndlg ok\n"
      "TN3DFACES\ndlg click 1387\ndlg ok\n"
      // The survey's triangles are the smaller: no exchange is suggested.
      "COMPAREMNT\nOui\n1\n2\n"
      "COMPAREMNT\nNon\n1\n3\n"
      "SAVEAS sortie.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  write("sortie.txt", r.out);
  EXPECT_EQ(r.out.find("Nous suggérons"), std::string::npos) << r.out;
  // The survey against its own copy: level everywhere.
  const size_t copie = r.out.find("\nComparaison de [copie de Terrain Naturel] par rapport à [Terrain Naturel]");
  ASSERT_NE(copie, std::string::npos) << r.out;
  const std::string fin = r.out.substr(copie);
  EXPECT_NE(fin.find("au dessus  de [Terrain Naturel]: 0.000000\n\nSurface de [copie de Terrain Naturel] au dessous "
                     "de [Terrain Naturel]: 0.000000\nSurface Nulle:"),
            std::string::npos)
      << fin;
  EXPECT_EQ(fin.find("Surface Nulle:0.000000"), std::string::npos) << fin;
  EXPECT_NE(fin.find("Volume de [copie de Terrain Naturel] au dessus  de [Terrain Naturel]: 0.000000\n\nVolume de "
                     "[copie de Terrain Naturel] au dessous de [Terrain Naturel]: 0.000000"),
            std::string::npos)
      << fin;
  const Outcome v = verifie("comparaison_reference.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_EQ(v.out.rfind("ok ", 0), 0u) << v.out;
}

TEST_F(Comparaison, OutlineOfAModelWithAHoleCuttingAndDistance) {
  // A 10 x 10 grid of 10 m (slightly sheared), heights on the plane 100 + x / 10 + y / 20.
  std::ostringstream points;
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i) {
      const double x = 10.0 * i + 0.37 * j, y = 10.0 * j;
      points << x << " " << y << " " << 100 + x / 10 + y / 20 << "\n";
    }
  write("grille.xyz", points.str());
  const Outcome r = script(
      "TriangulFXYZ\ngrille.xyz\n"
      // The two triangles of the cell (40..50) x (40..50), hidden then deleted: a hole.
      "CacheTri\n44,43\nCacheTri\n49,47\nREMOVEHIDDEN\nLIMITESTN\n"
      "(entmake '((0 . \"LINE\") (10 -20.0 25.0 0.0) (11 120.0 25.0 0.0)))\n"
      "(princ (strcat \"\\npoignee=\" (cdr (assoc 5 (entget (entlast)))) \"\\n\"))\n"
      "COUPERENTITE\n115,25\n"
      "3DDIST\n10,10\n60,30\n"
      "SAVEAS contours.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  for (const char* texte : {"\n Distance 3D du point 10.000,10.000,0.000   au point 60.000,30.000,0.000",
                            "\nDistance plane:53.852", "\nDistance 3D :54.185", "\nPente: 11.1417 (en %)",
                            "\nDx = 50.000  Dy = 20.000  Dz= 6.000"})
    EXPECT_NE(r.out.find(texte), std::string::npos) << texte << r.out;
  const size_t p = r.out.find("\npoignee=");
  ASSERT_NE(p, std::string::npos) << r.out;
  const std::string poignee = r.out.substr(p + 9, r.out.find('\n', p + 9) - p - 9);
  const Outcome v = verifie("comparaison_contours.py " + poignee);
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_EQ(v.out, "ok\n");
}

}  // namespace
