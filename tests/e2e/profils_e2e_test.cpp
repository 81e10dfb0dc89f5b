// Work profiles in zurerev, driven by scripts: a profile on a line across a plane terrain (its
// stations, labels, plan markers and ground line, chosen again from a marker after the drawing is
// reopened, carried by a project file into a new drawing, and the project checklist); a profile
// of lines, an arc and a clothoid across a real survey, whose ground line is checked against the
// crossings of the alignment with the edges of the saved ".TRI" computed with numpy; an alignment
// leaving the model; a drawing whose profile record was damaged, kept as it is. Drawings are read
// back with ezdxf.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "profils_exemple.h"
#include "terrain_run.h"

namespace {

class Profils : public TerrainRun {};

// A profile on a line across the plane z = 100 + 0.01 x over [-50, 150] x [-50, 50].
TEST_F(Profils, ALineAcrossAPlaneTerrain) {
  write("plan.xyz", pointsPlan());
  // The creation's own placement is declined: the stations are placed, labelled and marked by
  // the commands themselves.
  const Outcome creation = script(
      "TriangulFXYZ\nplan.xyz\n"
      "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
      "CREERPROFIL\n1\nP1\n50,0\nQ\n*cancel*\n"
      "FindPtrav\n10\n\nRenumPtrav\nPlanVRep\n"
      "CHECKLIST\ndlg show\ndlg ok\n"
      "SAVEAS p1.dxf\n");
  ASSERT_EQ(creation.status, 0) << creation.out;
  for (const char* ligne : {"Oui\tTerrain connu", "Oui\tTracé en plan connu", "Oui\tAltitudes TN prélevées",
                            "Oui\tEmplacements Prof en travers connus", "Non\tAltitudes projet connues"})
    EXPECT_NE(creation.out.find(ligne), std::string::npos) << ligne;

  const Outcome v = verifie("profils_verifie.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("marques 11 11 True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("donnees [1071, 1070, 1040, 1005] 3 40.0"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("groupe [22]"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("tn Terrain Naturel [(0.0, 100.0, 100.0, 101.0)]"), std::string::npos) << v.out;

  // Reopened: chosen from a marker; then carried by a project file into a new drawing.
  const Outcome suite = script(
      "CHOISIRPROFIL\n30,10\nSavePrj\np1.dat\nNEW\nLoadPrj\np1.dat\n"
      "DLGPROFILS\ndlg show\ndlg ok\nCHECKLIST\ndlg show\ndlg ok\n",
      "p1.dxf");
  ASSERT_EQ(suite.status, 0) << suite.out;
  EXPECT_NE(suite.out.find("\nProfil choisi: P1  Longueur = 100.0000, Nombre de points cotés= 11"), std::string::npos)
      << suite.out;
  const size_t nouveau = suite.out.find("LoadPrj");
  ASSERT_NE(nouveau, std::string::npos);
  EXPECT_NE(suite.out.find("0 P1     |   100.00 |       1 |      11", nouveau), std::string::npos) << suite.out;
  EXPECT_NE(suite.out.find("Oui\tAltitudes TN prélevées", nouveau), std::string::npos) << suite.out;

  // The profile record damaged in the drawing (its station count made huge): the drawing's data
  // is not loaded, the person is told, and at the next save the record is kept aside as it is.
  ASSERT_EQ(verifie("profils_abime.py").status, 0);
  const Outcome abime = script("SAVEAS resauve.dxf\n", "abime.dxf");
  ASSERT_EQ(abime.status, 0) << abime.out;
  EXPECT_NE(abime.out.find("Format du fichier incorrect"), std::string::npos) << abime.out;
  EXPECT_NE(abime.out.find("Données terrain illisibles gardées à part sous « ZUREREV4_TEMP_VREL_DATA_ILLISIBLE »"),
            std::string::npos)
      << abime.out;
  const Outcome garde = verifie("profils_garde.py");
  EXPECT_NE(garde.out.find("garde True"), std::string::npos) << garde.out;
}

TEST_F(Profils, GroundLineOfARealSurveyIsTheAlignmentsCrossingsWithTheTin) {
  ecrireLeve(1000);
  // A line, then a counter-clockwise arc of radius 8000 over 60 degrees from its end, a clothoid
  // drawn by DRWCLOTH from the arc's end along its tangent (straight start, radius 3000 at its
  // end, A = 3000: 3000 m, its polyline within 0.001 of the curve, as the sampling cuts it), and
  // a line leaving the model. The picks: points of the elements (the clothoid's at s = 1500).
  const Outcome t = verifie("profils_trace.py");
  ASSERT_EQ(t.status, 0) << t.out;
  std::ifstream points((dir_ / "points.txt").string());
  std::string origine, milieu;
  std::getline(points, origine);
  std::getline(points, milieu);
  write("parametre.txt", "3000");
  const Outcome o = script(
      "TriangulFXYZ\nleve.xyz\nSaveTri\nleve.tri\n"
      "INFOSCLOTH\ndlg check 1306 0\ndlg check 1307 0\ndlg check 1305 0\ndlg set 1309 0.001\ndlg ok\n"
      "DRWCLOTH\n" + origine + "\n3000\n0\n3000\n60\n"
      "CREERPROFIL\n1\nTrace\n700000,5325000\n714000,5331071.796769724\n" + milieu + "\nQ\n5000\n\n"
      "CREERPROFIL\n1\nHors\n800000,5360000\nQ\n"
      "SAVEAS profil.dxf\n",
      "trace.dxf");
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("\nEchec, le tracé en plan n'est pas entièrement dans le modele TN"), std::string::npos);
  const Outcome v = verifie("profils_croisements.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("sommets True sur True bouts True True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("hors [('Terrain Naturel', [])]"), std::string::npos) << v.out;
}

}  // namespace
