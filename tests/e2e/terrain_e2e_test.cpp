// The terrain plug-in in zurerev, as a surveyor runs it from scripts: a point file triangulated
// (counts and times printed), its ".TRI" file and its project file carried into new drawings, the
// survey points and point blocks of a drawing written by ezdxf triangulated, transient graphics,
// meshes read back by ezdxf, the terrain data saved with the drawing and found again on
// reopening, two drawings keeping their own terrains.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "terrain_run.h"

namespace {

class Terrain : public TerrainRun {
 protected:
  void SetUp() override {
    TerrainRun::SetUp();
    ecrireLeve(1000);
  }
};

const char* const kStatistiques = "STATTRIANG\ndlg show\ndlg ok\n";

TEST_F(Terrain, PointFileTriangulatedThenCarriedByTriAndProjectFiles) {
  const std::string travail = std::string("TriangulFXYZ\nleve.xyz\n") + kStatistiques +
                              "SaveTri\nleve.tri\nSavePrj\nleve.dat\nGRAPHISMES\n"
                              "NEW\nLoadTri\nleve.tri\n" + kStatistiques +
                              "NEW\nLoadPrj\nleve.dat\n" + kStatistiques + "Vtri\nGRAPHISMES\n";
  const Outcome r = script(travail, "", /*ecran=*/true);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nTriangulation Nbpt=  1003\t T="), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\t Amélioration ="), std::string::npos);
  EXPECT_NE(r.out.find("\nFichier de triangulation: OK\n 1000 points "), std::string::npos) << r.out;
  const std::vector<std::string> blocs = statistiques(r.out);
  ASSERT_EQ(blocs.size(), 3u) << r.out;
  EXPECT_NE(blocs[0].find("Nombre de points:\t1000"), std::string::npos) << blocs[0];
  EXPECT_EQ(blocs[1], blocs[0]);
  EXPECT_EQ(blocs[2], blocs[0]);
  // The model was shown (edges and contours) after the triangulation, and its edges on request.
  EXPECT_NE(r.out.find("couleur 253 :"), std::string::npos) << r.out;

  // The same script without a screen: the same model and files, nothing shown (the files of the
  // first run removed: SaveTri and SavePrj would ask before replacing them).
  std::filesystem::remove(dir_ / "leve.tri");
  std::filesystem::remove(dir_ / "leve.dat");
  const Outcome sans = script(travail);
  ASSERT_EQ(sans.status, 0) << sans.out;
  EXPECT_EQ(statistiques(sans.out), blocs);
  EXPECT_EQ(sans.out.find("couleur 253 :"), std::string::npos) << sans.out;
  EXPECT_NE(sans.out.find("\n0 vecteurs temporaires : pas d'écran"), std::string::npos) << sans.out;
}

TEST_F(Terrain, SurveyPointsOfADrawingTriangulatedMeshedAndSavedWithIt) {
  ASSERT_EQ(verifie("terrain_fabrique.py").status, 0);
  const Outcome r = script(std::string("Triangul\ntout\n\n") + kStatistiques +
                               "Vniv\nGRAPHISMES\n"
                               "3DTRITN\nMNT\n95\n\n"
                               "Tn3DMaille\n5,5\n35,35\n\n\n\n\n"
                               "SAVEAS sortie.dxf\n",
                           "releve.dxf", /*ecran=*/true);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nNombre de points=9"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n1 points à l'altitude 0 passés"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("couleur 2 :"), std::string::npos) << r.out;  // master contours drawn
  const Outcome v = verifie("terrain_verifie.py sortie.dxf");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("pface 1 MNT"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("maille 1 103 103"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("enregistrement True"), std::string::npos) << v.out;

  // Reopened, the drawing gives back its terrain.
  const Outcome rouvert = script(kStatistiques, "sortie.dxf");
  ASSERT_EQ(rouvert.status, 0) << rouvert.out;
  const std::vector<std::string> avant = statistiques(r.out), apres = statistiques(rouvert.out);
  ASSERT_EQ(avant.size(), 1u);
  ASSERT_EQ(apres.size(), 1u) << rouvert.out;
  EXPECT_EQ(apres[0], avant[0]);
}

TEST_F(Terrain, ADrawingMadeHereOpensOnItsTin) {
  const Outcome r = script("TriangulFXYZ\nleve.xyz\n3DTRITN\nMNT\n95\n\nSAVEAS tin.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const Outcome v = verifie("terrain_vue.py tin.dxf");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_EQ(v.out, "etendue True\ncentre True\nentiere True\nserree True\nunites 6\n");
}

// 3DTRITN asks again, saying why, for a layer name longer than a drawing holds and for a factor
// that would carry the heights past the largest double; the mesh is then drawn with the answers
// given after, its heights checked against the point file (verifications/pface_hauteurs.py).
TEST_F(Terrain, PolyfaceMeshRefusesALongLayerNameAndHeightsPastTheNumbers) {
  const Outcome r = script("TriangulFXYZ\nleve.xyz\n3DTRITN\n" + std::string(256, 'L') + "\n" + std::string(5000, 'M') +
                           "\n" + std::string(255, 'N') + "\n95\n1e308\n2\nSAVEAS tin.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out.substr(0, 3000);
  const std::string tooLong = "Nom de layer trop long : 255 caractères au plus.";
  const size_t first = r.out.find(tooLong);
  ASSERT_NE(first, std::string::npos) << r.out.substr(0, 3000);
  EXPECT_NE(r.out.find(tooLong, first + 1), std::string::npos);
  EXPECT_NE(r.out.find("Avec ce facteur, les Z sortiraient de l'étendue des nombres."), std::string::npos);
  const Outcome v = verifie("pface_hauteurs.py tin.dxf leve.xyz 95 2");
  ASSERT_EQ(v.status, 0) << v.out;
  const size_t z = v.out.find("\nz ");
  ASSERT_NE(z, std::string::npos) << v.out;
  EXPECT_EQ(v.out.substr(0, z), "calques ['" + std::string(255, 'N') + "']");
  const std::string obtained = v.out.substr(z + 1, v.out.find('\n', z + 1) - z);
  EXPECT_EQ(v.out.substr(z + 1 + obtained.size()), obtained) << v.out;
}

TEST_F(Terrain, TwoDrawingsKeepTheirOwnTerrains) {
  // The new drawing has no terrain, each time it is current: Vniv, then Vtri, say so and give up.
  const Outcome nouveau = script(std::string("TriangulFXYZ\nleve.xyz\nNEW\nVniv\n(princ \"jamais\")\n"));
  EXPECT_EQ(nouveau.status, 1) << nouveau.out;
  EXPECT_NE(nouveau.out.find("travail.scr:4: VNIV abandonnée : ** Terrain non spécifié **"), std::string::npos)
      << nouveau.out;
  EXPECT_EQ(nouveau.out.find("jamais"), std::string::npos) << nouveau.out;
  const Outcome r = script(std::string("TriangulFXYZ\nleve.xyz\nNEW\nDESSIN\n1\n") + kStatistiques + "DESSIN\n2\nVtri\n");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("VTRI abandonnée : ** Terrain non spécifié **"), std::string::npos) << r.out;
  ASSERT_EQ(statistiques(r.out).size(), 1u) << r.out;
}

// Point blocks of the survey table triangulated: the altitude is the table's, not the block's
// text rounded to two decimals; a text changed by hand to another value is taken as it stands.
TEST_F(Terrain, PointBlocksOfTheSurveyTableGiveTheTablesAltitude) {
  ASSERT_EQ(std::system(("cp -r '" ZR_SOURCE_DIR "/support/biblio' '" ZR_SOURCE_DIR "/support/defcodif.cod' '" +
                         dir_.string() + "/'")
                            .c_str()),
            0);
  write("travail.scr",
        "(add_pt \"1\" 1 '(0 0) 127.403 \"\")\n(add_pt \"2\" 1 '(40 5) 103.917 \"\")\n"
        "(add_pt \"3\" 1 '(38 42) 99.456 \"\")\n(add_pt \"4\" 1 '(3 37) 100.444 \"\")\n"
        "(setq z (entnext (entnext (entnext (ename_pt \"4\")))))\n"
        "(entmod (subst '(1 . \"130.00\") (assoc 1 (entget z)) (entget z)))\n"
        "Triangul\ntout\n\nTRI_ALTI_PT\n0\n0,0\n40,5\n3,37\n\n");
  const Outcome r = zurerev("--script travail.scr", "ZUREREV_ROOT=" + dir_.string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nNombre de points=4"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\t Altitude =127.403"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\t Altitude =103.917"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\t Altitude =130.000"), std::string::npos) << r.out;
}

}  // namespace
