// The terrain model analysed in zurerev from scripts, on a TIN of 200 triangles: the slope map as
// traces in true colours, triangles hidden inside a square (the 3D faces drawn then leave it out)
// and the visibility inverted twice, altitudes raised on the visible part, the volume and height
// charts drawn without changing the model, every triangle hidden and shown again; then every
// function of the terrain table run with its prompts cancelled. Each state is saved as a ".TRI" file and checked in python, the drawings
// read back by ezdxf.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>

#include "zurerev_run.h"

namespace {

// 11 x 11 points, the shear exact so that the border points stay in line: 200 triangles on a
// surface whose slope changes everywhere.
std::string grille() {
  std::ostringstream f;
  f.precision(17);
  for (int i = 0; i < 11; ++i)
    for (int j = 0; j < 11; ++j) {
      const double x = 10.0 * i + 0.25 * j, y = 10.0 * j;
      f << x << " " << y << " " << x * x / 50 + y * y * y / 3000 << "\n";
    }
  return f.str();
}

class TerrainAnalyse : public ZurerevRun {
 protected:
  void SetUp() override {
    ZurerevRun::SetUp();
    write("grille.xyz", grille());
  }
  void attendu(const Outcome& o, const std::string& ligne) {
    EXPECT_NE(o.out.find(ligne), std::string::npos) << ligne << "\n" << o.out;
  }
};

TEST_F(TerrainAnalyse, SlopeMapMasksAltitudesAndChartsOnATin) {
  write("carte.scr", "TriangulFXYZ\ngrille.xyz\nCARTEPENTES\n");
  const Outcome premier = zurerev("--script carte.scr --save-as carte.dxf");
  ASSERT_EQ(premier.status, 0) << premier.out;
  const Outcome c = verifie("terrain_analyse_carte.py");
  ASSERT_EQ(c.status, 0) << c.out;
  // 50 classes of 4 triangles, white, (251, 251, 255) for f = 1/50, ... (15, 15, 255) for
  // f = 49/50, in one group.
  attendu(c, "traces 200 True");
  attendu(c, "plat True True");
  attendu(c, "couleurs 50 4 4 4 True");
  attendu(c, "groupe [200]");

  write("analyse.scr",
        "TriangulFXYZ\ngrille.xyz\nSaveTri\nt0.tri\n"
        "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 4) (70 . 1) "
        "(10 12.0 13.0) (10 57.0 13.0) (10 57.0 58.0) (10 12.0 58.0)))\n"
        "POLHIDE\n30,13\nSaveTri\nt1.tri\nTN3DFACES\ndlg click 1387\ndlg ok\n"
        "REVERTTRI\nSaveTri\nt2.tri\nREVERTTRI\nSaveTri\nt3.tri\n"
        "TNTRANSFORMZ\n1\n10\nSaveTri\nt4.tri\n"
        "QVOLUMECALC\n30,13\n0,-300\n"
        "CRBHAUTCAPA\n30,13\n200,-300\n400,-300\nSaveTri\nt5.tri\n"
        "HIDEALLTRIS\nALLTRISVISIBLES\nSaveTri\nt6.tri\n");
  const Outcome second = zurerev("--script analyse.scr --save-as analyse.dxf");
  ASSERT_EQ(second.status, 0) << second.out;
  const Outcome v = verifie("terrain_analyse_verifie.py");
  ASSERT_EQ(v.status, 0) << v.out;
  attendu(v, "depart 200 True");
  // Exactly the square's 45 x 45 is hidden, its sides inserted; the model keeps its area.
  attendu(v, "polhide True 2025.0 True");
  // The faces drawn then: the model minus the square.
  attendu(v, "faces True True True");
  attendu(v, "reverttri True True");
  attendu(v, "transformz True True");
  attendu(v, "graphiques True");
  attendu(v, "montres True");
  attendu(v, "titres True");
}

// The functions of the terrain table, each with its first prompt cancelled; the last, EDITNUMEROT,
// has no profile to work on and gives up, which ends the script.
const char* const kFonctions[] = {
    "Permut",   "CacheTri",    "Deltri",       "AddTri",      "3DTRITN",     "Tn3DMaille",      "Triangul",
    "TriangulFXYZ", "TriangulFNXYZ", "LoadTri", "SaveTri",     "Vniv",        "Vtri",            "Affine_Tri",
    "LIREALTI", "POLHIDE",     "POLHIDEOUT",   "POLDELTRIS",  "POLDELOUT",   "HIDEALLTRIS",     "ALLTRISVISIBLES",
    "REVERTTRI", "QVOLUMECALC", "CRBHAUTCAPA", "CARTEPENTES", "3DPERMUT",    "3DSUPPR",         "ADOUCIRTN",
    "APPROXPNT", "TNTRANSFORMZ", "OPTIMTRI",   "INJLICAR",    "STATTRIANG",  "STATTRIANGVISIBLES",
    "PROJSURPTSMNT", "CHEMINSURMNT", "MDLNUMEROT",  "EDITNUMEROT"};

TEST_F(TerrainAnalyse, EveryTerrainFunctionRunsInAScript) {
  std::string script = "TriangulFXYZ\ngrille.xyz\n";
  for (const char* nom : kFonctions) script += std::string(nom) + "\n*cancel*\n";
  write("tout.scr", script);
  const Outcome o = zurerev("--script tout.scr");
  ASSERT_EQ(o.status, 1) << o.out;
  EXPECT_NE(o.out.find("zurerev: tout.scr:" + std::to_string(2 + 2 * std::size(kFonctions) - 1) +
                       ": EDITNUMEROT abandonnée : ** Pas de profil en cours **"),
            std::string::npos)
      << o.out;
  for (const char* nom : kFonctions) {
    const std::string message = std::string("C:") + nom + " : fonction non disponible dans cette version.";
    EXPECT_EQ(o.out.find(message), std::string::npos) << nom;
  }
}

}  // namespace
