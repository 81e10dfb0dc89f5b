// A whole cross-section study in zurerev, as a person runs it: flat terrains at 100 and 105, a
// straight alignment of 100 m, stations every 20 m, a project line at 102 read from the profile
// view, then either a road profile with the default road set or a standard profile with a
// one-layer type (each end treatment in turn), the surfaces "Remblai" and "Deblai", title-block
// lines, the computation, the sheets and the results file. At every station the exported fill and
// cut areas equal shapely's areas between the drawn project layer and the drawn terrain line; the
// computed study comes back byte for byte from the drawing and from the project file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "terrain_run.h"

namespace {

class EtudePtrav : public TerrainRun {
 protected:
  // The flat terrain at z around the alignment, the alignment, the profile of that type (1
  // standard, 2 road) with stations every 20 and its project line at 102 read from its view
  // (comparison level 95, vertical scale 10: the terrain's top edge at 200 + 10 (z - 95)).
  std::string debut(double z, int type) {
    std::string points;
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 6; ++j)
        points += std::to_string(-50.0 + 20.0 * i) + " " + std::to_string(-60.0 + 20.0 * j) + " " +
                  std::to_string(z) + "\n";
    write("plat.xyz", points);
    const std::string vue = "50," + std::to_string(200.0 + 10.0 * (z - 95.0));
    return "TriangulFXYZ\nplat.xyz\n"
           "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
           "CREERPROFIL\n" + std::to_string(type) + "\nP\n50,0\nQ\n*cancel*\n"
           "FindPtrav\n20\n\n"
           "VoirPlong\n0,200\n95\n10\n"
           "(entmake '((0 . \"LINE\") (10 0.0 270.0 0.0) (11 100.0 270.0 0.0)))\n"
           "GetProjet\n" + vue + "\n50,270\n";
  }
  // The surfaces between the terrain line (first in the dialog's lists) and the project layer at
  // `projet`, then the title-block lines of the terrain's altitudes and the project's distances.
  static std::string surfacesEtCotations(int projet) {
    const std::string p = std::to_string(projet);
    return "Surfaces\ndlg select 1280 " + p + "\ndlg select 1281 0\ndlg set 1283 Remblai\ndlg click 1185\n"
           "dlg select 1280 0\ndlg select 1281 " + p + "\ndlg set 1283 Deblai\ndlg click 1185\ndlg ok\n"
           "Cotations\ndlg select 1285 2 " + std::to_string(3 * projet) + "\ndlg click 1185\ndlg ok\n";
  }
  // Computed with the default frame, drawn from the corner of series k (below the plan) with
  // sheets 50 apart, exported. DessTous replaces the series drawn before; with `garder`, the six
  // stations are drawn by DessSerie, which leaves the former series where they are.
  static std::string calculer(int k, const std::string& resultats, bool garder = false) {
    const std::string coin = "0," + std::to_string(-1000 * (k + 1)) + "\n3\n50\n50\n0.25\n";
    return "Calculer\n\n\n" + (garder ? "DessSerie\n1\n6\n" + coin + "\n" : "DessTous\n" + coin) + "ExportCub\n" +
           resultats + "\n";
  }
  void verifier(const std::string& dessin, const std::string& projet, const std::string& series, int stations) {
    const Outcome v = verifie("etude_ptrav_verifier.py " + dessin + " \"" + projet + "\" " + series);
    ASSERT_EQ(v.status, 0) << v.out;
    EXPECT_NE(v.out.find("ecarts 0"), std::string::npos) << v.out;
    EXPECT_NE(v.out.find("stations " + std::to_string(stations)), std::string::npos) << v.out;
  }
  std::string lire(const std::string& nom) {
    std::ifstream f(dir_ / nom, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

TEST_F(EtudePtrav, RoadProfileAreasAreThoseOfItsDrawnSections) {
  for (const double z : {100.0, 105.0}) {
    // The files of the first round go: the commands would ask before replacing them.
    for (const char* nom : {"resultats.txt", "etude.dat", "rouvert.dat", "relu.dat", "etude.dxf"})
      std::filesystem::remove(dir_ / nom);
    const Outcome r = script(debut(z, 2) + "AffPtravType\nDistance\n0\ndlg ok\nFin\n" + surfacesEtCotations(3) +
                             calculer(0, "resultats.txt") + "SavePrj\netude.dat\nSAVEAS etude.dxf\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("fonction non disponible"), std::string::npos) << r.out;
    verifier("etude.dxf", "Projet Fini", "resultats.txt", 6);
    // Fill on the low terrain, cut on the high one, at every station.
    const std::string table = lire("resultats.txt");
    EXPECT_NE(table.find("Num\tAbscisse\tX\tY\tRemblai\tDeblai\tRepère\r\n1\t0.000000\t"), std::string::npos) << table;

    // The drawing reopened and the project file read back give the same project file again.
    const Outcome relu = script("SavePrj\nrouvert.dat\nLoadPrj\netude.dat\nSavePrj\nrelu.dat\n", "etude.dxf");
    ASSERT_EQ(relu.status, 0) << relu.out;
    const std::string etude = lire("etude.dat");
    ASSERT_GT(etude.size(), 1000u);
    EXPECT_TRUE(lire("rouvert.dat") == etude) << z;
    EXPECT_TRUE(lire("relu.dat") == etude) << z;
  }
}

TEST_F(EtudePtrav, StandardProfileAreasInEveryEndTreatment) {
  // A one-layer type: a crowned platform 12 wide falling 2 % each way, drawn away from the profile.
  const std::string type =
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 3) (70 . 0) "
      "(10 -6.0 -500.12) (10 0.0 -500.0) (10 6.0 -500.12)))\n"
      "PtravType\ndlg click 1183\ndlg set 1278 Voirie\ndlg set 1279 Chaussee\ndlg click 1184\ndlg ok\n"
      "dlg select 1250 Voirie\ndlg click 1286\nT1\n0,-500\n-3,-500.06\ndlg ok\n"
      "AffPtravType\nDistance\n0\ndlg select 1274 Voirie\ndlg select 1276 0\ndlg ok\nFin\n";
  for (const double z : {100.0, 105.0}) {
    for (int mode = 0; mode < 4; ++mode) std::filesystem::remove(dir_ / ("mode" + std::to_string(mode) + ".txt"));
    std::filesystem::remove(dir_ / "etude.dxf");  // SAVEAS would ask before replacing it
    std::string etapes;
    std::string series;
    for (int mode = 0; mode < 4; ++mode) {
      const std::string resultats = "mode" + std::to_string(mode) + ".txt";
      etapes += "PtravType\ndlg select 1250 Voirie/T1/Chaussee\ndlg select 1251 " + std::to_string(mode) +
                "\ndlg ok\n" + calculer(mode, resultats, /*garder=*/true);
      series += " " + resultats;
    }
    const Outcome r = script(debut(z, 1) + type + surfacesEtCotations(1) + etapes + "SAVEAS etude.dxf\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("fonction non disponible"), std::string::npos) << r.out;
    verifier("etude.dxf", "Profs en travers de Chaussee", series, 4 * 6);
  }
}

// A second terrain model, the same plane half a metre lower (the stripped ground), becomes a
// second ground line; the surface between the two lines is measured over the width drawn:
// 0.5 x 60 = 30 a station for a half width of 30 (the models are 120 wide across the axis). The
// half width offered is the farthest reach of the road's sections, within the terrain's 60.
TEST_F(EtudePtrav, TheSurfaceBetweenTwoTerrainLinesIsThatOfTheWidthDrawn) {
  std::string decapage;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 6; ++j)
      decapage += std::to_string(-50.0 + 20.0 * i) + " " + std::to_string(-60.0 + 20.0 * j) + " 99.5\n";
  write("decapage.xyz", decapage);
  const Outcome r = script(debut(100, 2) + "AffPtravType\nDistance\n0\ndlg ok\nFin\n"
                           "GERERMNT\ndlg set 1237 Decapage\ndlg click 1234\ndlg select 1223 1\ndlg click 1310\ndlg ok\n"
                           "TriangulFXYZ\ndecapage.xyz\n"
                           "AXEMNTSUPP\ndlg check 1300 0 1\ndlg ok\n"
                           "Surfaces\ndlg select 1280 0\ndlg select 1281 1\ndlg set 1283 Decapage\ndlg click 1185\ndlg ok\n"
                           "Cotations\ndlg select 1285 0\ndlg click 1185\ndlg ok\n"
                           "Calculer\n30\n\nExportCub\nresultats.txt\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Les limites sont [    -60.00,     60.00] pour [Terrain Naturel]"), std::string::npos) << r.out;
  const std::string invite = "Demi largeur de la zone de dessin du profil <";
  const size_t demi = r.out.find(invite);
  ASSERT_NE(demi, std::string::npos) << r.out;
  const double offerte = std::stod(r.out.substr(demi + invite.size()));
  EXPECT_GT(offerte, 5.0);
  EXPECT_LT(offerte, 30.0);
  const std::string table = lire("resultats.txt");
  for (int k = 0; k <= 5; ++k)
    EXPECT_NE(table.find("\r\n" + std::to_string(k + 1) + "\t" + std::to_string(20 * k) + ".000000\t"), std::string::npos)
        << table;
  size_t n = 0;
  for (size_t i = table.find("\t30.000000"); i != std::string::npos; i = table.find("\t30.000000", i + 1)) ++n;
  EXPECT_EQ(n, 6u) << table;
}

// What C:Calculer says as it runs: each station's progress line in both stages (one "\r" line per
// station), the half width offered as the default of the prompt, then how many stations' sections
// the sheets will cut: none at the width offered, every one at 5 m, within the road's reach; a
// height below the minimum offered is said to be raised, the minimum itself is taken silently.
TEST_F(EtudePtrav, CalculerSaysItsProgressAndTheSectionsTheSheetsCut) {
  const Outcome r = script(debut(100, 2) + "AffPtravType\nDistance\n0\ndlg ok\nFin\n" + surfacesEtCotations(3) +
                           "Calculer\n\n\nCalculer\n5\n0.1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string etapes[] = {"Calculs des TN en cours : \n", "Calculs des projets en cours : \n"};
  for (const std::string& etape : etapes) {
    const size_t debutEtape = r.out.find(etape);
    ASSERT_NE(debutEtape, std::string::npos) << r.out;
    std::string attendu;
    for (int i = 1; i <= 6; ++i) attendu += "\rProfil Numero    " + std::to_string(i) + " /    6";
    EXPECT_EQ(r.out.compare(debutEtape + etape.size(), attendu.size(), attendu), 0) << r.out;
  }
  const std::string invite = "Demi largeur de la zone de dessin du profil <";
  const size_t offerte = r.out.find(invite);
  ASSERT_NE(offerte, std::string::npos) << r.out;
  EXPECT_GT(std::stod(r.out.substr(offerte + invite.size())), 5.0);
  const size_t tiennent = r.out.find("\nLes 6 profils en travers tiennent dans cette demi largeur.", offerte);
  EXPECT_NE(tiennent, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n6 des 6 profils en travers dépassent cette demi largeur : les planches les coupent, les "
                       "surfaces restent celles des profils entiers.",
                       tiennent),
            std::string::npos)
      << r.out;
  const std::string hauteur = "Hauteur de la zone de dessin du profil :[Min=";
  const size_t premiere = r.out.find(hauteur), seconde = r.out.rfind(hauteur);
  ASSERT_NE(premiere, seconde) << r.out;
  const std::string minimum = r.out.substr(seconde + hauteur.size(), r.out.find(']', seconde) - seconde - hauteur.size());
  EXPECT_GT(std::stod(minimum), 0.1);
  const std::string releve = "Hauteur 0.10 inférieure au minimum " + minimum +
                             " : chaque planche prendra au moins la hauteur de ses profils.";
  EXPECT_EQ(r.out.find(releve), r.out.rfind(releve)) << r.out;
  EXPECT_GT(r.out.find(releve), seconde) << r.out;
  EXPECT_NE(r.out.find(releve), std::string::npos) << r.out;
}

}  // namespace
