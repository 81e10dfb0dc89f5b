// Contour lines in zurerev, as a surveyor draws them from a script: a real sea-floor survey
// triangulated, POSTVREL with every level each metre, master lines each 5 m, smoothed polylines
// at their altitude, labelled and broken under their labels; the saved drawing read back by
// ezdxf (with shapely for the gaps under the labels).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "zurerev_run.h"

namespace {

class Courbes : public ZurerevRun {};

TEST_F(Courbes, EveryMetreOnARealSurveySmoothedLabelledAndBrokenInOneGroup) {
  std::ifstream source(std::string(ZR_TEST_DATA) + "/terrain/tb_fond_20km.xyz");
  std::ostringstream points;
  points << source.rdbuf();
  write("fond.xyz", points.str());
  // Labels 60 high every 3 km, lines smoothed as polylines, at their altitude ("En 3D").
  write("courbes.scr",
        "TriangulFXYZ\nfond.xyz\nPOSTVREL\ndlg set 1133 60\ndlg set 1134 3000\ndlg click 1127\n"
        "dlg select 1139 1\ndlg ok\nSAVEAS courbes.dxf\n");
  const Outcome r = zurerev("--script courbes.scr");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nMise en place des courbes de niveau"), std::string::npos) << r.out;
  const Outcome v = verifie("courbes_verifie.py courbes.dxf");
  ASSERT_EQ(v.status, 0) << v.out;
  // Heights -91.73 to -39.157: every whole metre from -91 to -40, master lines every 5 m, each
  // layer in its colour.
  EXPECT_NE(v.out.find("couleurs 2 1\n"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("maitresses [-90, -85, -80, -75, -70, -65, -60, -55, -50, -45, -40]\n"), std::string::npos) << v.out;
  std::string secondaires = "secondaires [";
  for (int z = -91; z <= -41; ++z)
    if (z % 5 != 0) secondaires += std::to_string(z) + (z < -41 ? ", " : "");
  EXPECT_NE(v.out.find(secondaires + "]\n"), std::string::npos) << v.out;
  // Labels on the master lines, none with its line running under it.
  std::istringstream lignes(v.out.substr(v.out.find("textes ")));
  std::string mot;
  int textes = 0;
  double ecart = 0.0;
  lignes >> mot >> textes >> mot >> mot >> ecart;
  EXPECT_GT(textes, 50) << v.out;
  EXPECT_GT(ecart, 0.6) << v.out;
  EXPECT_NE(v.out.find("anneaux True\n"), std::string::npos) << v.out;
  // One group holds everything the command drew.
  std::istringstream groupes(v.out.substr(v.out.find("groupes ")));
  int nombre = 0, membres = 0, entites = -1;
  groupes >> mot >> nombre >> membres >> entites;
  EXPECT_EQ(nombre, 1);
  EXPECT_EQ(membres, entites);
  EXPECT_NE(v.out.find("erreurs []\n"), std::string::npos) << v.out;
}

}  // namespace
