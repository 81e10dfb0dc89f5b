// Computed cross sections made into 3D geometry in zurerev, driven by scripts: a profile along a
// straight line with six stations, its computed set (a terrain list and "Projet Fini") written
// into the saved drawing's record with ezdxf as a computation leaves it; then C:PTRAVTOMNT,
// C:PTRAVTO3DFACES, C:LICAR and the outlines, their model checked by its own reading (the TIN
// check of C:LoadTri) and by tin.py, the drawing read back with ezdxf.
#include <gtest/gtest.h>

#include <string>

#include "terrain_run.h"

namespace {

class Ptrav3d : public TerrainRun {
 protected:
  // base.dxf: the terrain, the alignment (0,0)-(100,0), the profile P1 with stations every 20 m.
  void SetUp() override {
    TerrainRun::SetUp();
    std::string points;
    for (int i = 0; i <= 12; ++i)
      for (int j = 0; j <= 6; ++j)
        points += std::to_string(-10.0 + 10.0 * i) + " " + std::to_string(-30.0 + 10.0 * j) + " " +
                  std::to_string(100.0 + 0.1 * i) + "\n";
    write("plat.xyz", points);
    const Outcome r = script(
        "TriangulFXYZ\nplat.xyz\n"
        "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
        "CREERPROFIL\n1\nP1\n50,0\nQ\n*cancel*\n"
        "FindPtrav\n20\n\nSAVEAS base.dxf\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const Outcome c = verifie("ptrav3d_calcul.py");
    ASSERT_EQ(c.status, 0) << c.out;
  }
};

TEST_F(Ptrav3d, ProjectLayerBecomesAModelFacesLinesAndOutlines) {
  const Outcome r = script(
      // "Projet Fini" into a terrain model, made current, its TIN written and read back.
      "PTRAVTOMNT\ndlg show\ndlg check 1300 1 1\ndlg ok\n"
      "GERERMNT\ndlg show\ndlg select 1223 1\ndlg click 1310\ndlg ok\n"
      "SaveTri\nprojet.tri\nLoadTri\nprojet.tri\n"
      "STATTRIANG\ndlg show\ndlg ok\n"
      // The same layer as 3D faces; the sections as lines; the project outline, plane and 3D.
      "PTRAVTO3DFACES\ndlg check 1300 1 1\ndlg ok\n"
      "LICAR\nLIMITESLICAR2D\nLIMITESLICAR3D\n"
      "SAVEAS sortie.dxf\n",
      "calcule.dxf");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Prof en Trav vers MNT"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Profil P1 (Terrain Naturel)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nGenere Mnt pour ptrav [Projet Fini]"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Genere Mnt pour ptrav [Terrain Naturel]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("     0 Terrain Naturel\n     1 Profil P1 (Projet Fini)\n"), std::string::npos) << r.out;
  // Six sections of five points: 30 vertices, 2 (5 - 1) triangles for each of the 5 pairs; read
  // back whole through the consistency check of the TIN reader.
  const std::vector<std::string> blocs = statistiques(r.out);
  ASSERT_EQ(blocs.size(), 1u) << r.out;
  EXPECT_NE(blocs[0].find("Nombre de points:\t30"), std::string::npos) << blocs[0];
  EXPECT_NE(blocs[0].find("Nombre de triangles:\t40"), std::string::npos) << blocs[0];

  const Outcome v = verifie("ptrav3d_verifie_tin.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("tin 30 40 True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("bande True True"), std::string::npos) << v.out;

  const Outcome d = verifie("ptrav3d_dessin.py");
  ASSERT_EQ(d.status, 0) << d.out;
  EXPECT_NE(d.out.find("faces 40 ['Profil P1 (Projet Fini)']"), std::string::npos) << d.out;
  EXPECT_NE(d.out.find("groupes [40] True"), std::string::npos) << d.out;
  EXPECT_NE(d.out.find("triangles entre stations True"), std::string::npos) << d.out;
  // One line per segment of every section of both lists, upright at its station, coloured by kind.
  EXPECT_NE(d.out.find("lignes 30 True [2, 3, 19]"), std::string::npos) << d.out;
  EXPECT_NE(d.out.find("talus [(-5.0, 100.0, -8.0, 97.0), (8.0, 97.0, 5.0, 100.0)]"), std::string::npos) << d.out;
  // The project layer's outline: the left ends in station order, then the right ends back.
  const std::string gauche = "(0.0, 8.0), (20.0, 8.0), (40.0, 8.0), (60.0, 8.0), (80.0, 8.0), (100.0, 8.0)";
  const std::string droite = "(100.0, -8.0), (80.0, -8.0), (60.0, -8.0), (40.0, -8.0), (20.0, -8.0), (0.0, -8.0)";
  EXPECT_NE(d.out.find("contour 2d True [" + gauche + ", " + droite + "]"), std::string::npos) << d.out;
  EXPECT_NE(d.out.find("contour 3d True True [(0.0, 8.0, 97.0), (20.0, 8.0, 97.0)"), std::string::npos) << d.out;
}

TEST_F(Ptrav3d, OnlyTerrainListsGiveNoOutlineAndNothingChosenBuildsNothing) {
  // No outline to draw: the command gives up, and a script stops there.
  for (const std::string contour : {"LIMITESLICAR2D", "LIMITESLICAR3D"}) {
    const Outcome l = script(contour + "\n(princ \"jamais\")\n", "terrain.dxf");
    EXPECT_EQ(l.status, 1) << l.out;
    EXPECT_NE(l.out.find("travail.scr:1: " + contour + " abandonnée : Aucune couche projet calculée : aucun contour n'est "
                         "dessiné."),
              std::string::npos)
        << l.out;
    EXPECT_EQ(l.out.find("jamais"), std::string::npos) << l.out;
  }
  const Outcome r = script(
      "PTRAVTOMNT\ndlg ok\nGERERMNT\ndlg show\ndlg ok\n"
      "PTRAVTO3DFACES\ndlg cancel\nSAVEAS sortie.dxf\n",
      "terrain.dxf");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("Genere Mnt"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("     0 Terrain Naturel\n[1237]"), std::string::npos) << r.out;
  const Outcome c = verifie("ptrav3d_compte.py");
  ASSERT_EQ(c.status, 0) << c.out;
  EXPECT_NE(c.out.find("entites 0"), std::string::npos) << c.out;
}

}  // namespace
