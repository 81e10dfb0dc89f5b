// Matrices of a profile sheet in zurerev: a script loads a matrix file, draws the matrices under a
// profile and writes into a line, saves; a second run on the saved drawing finds the matrices
// again from the profile's record and writes into them; ezdxf reads the anonymous blocks and the
// records' references and audits the drawing.
#include <gtest/gtest.h>

#include <string>

#include "zurerev_run.h"

namespace {

const char* const kMatrices = "MATRICE {\n  MATRICE: VOIRIE\nLIGNE {\n  NOMLIGNE TN\n  LIBELLE Terrain naturel\n  HAUTEUR 1.5\n}\n"
                              "LIGNE {\n  NOMLIGNE DP\n  LIBELLE Distances partielles\n  HAUTEUR 1\n}\nLIGNE {\n  NOMLIGNE PK\n"
                              "  LIBELLE Abscisses\n  HAUTEUR 2\n}\n}\nMATRICE {\n  MATRICE: AEP\nLIGNE {\n  NOMLIGNE FE\n"
                              "  LIBELLE Fil d'eau\n  HAUTEUR 3\n}\n}\n";

const char* const kPremier = R"((setq p (entmake '((0 . "LINE") (10 100.0 60.0 0.0) (11 300.0 60.0 0.0)))) 
(pl_LoadMat "matrices.mat")
(pl_DessinerMatrices (entlast) '(100 50) 2 10)
(pl_SelectLigne "VOIRIE" "DP")
(pl_CotDParH '(0 20 50))
SAVEAS matrices.dxf
)";

const char* const kSecond = R"((pl_ResetMatrices)
(pl_ChoixProfil (ssname (ssget "X" '((0 . "LINE") (8 . "0") (62 . 256))) 0))
(pl_SelectLigne "AEP" "FE")
(pl_TexteMultipleCentre 0 40 "Regard|R12")
(pl_updLargeurLignes 200)
SAVEAS reouvert.dxf
)";

class Matrices : public ZurerevRun {};

TEST_F(Matrices, DrawnSavedAndFoundAgainAfterReopening) {
  write("matrices.mat", kMatrices);
  write("premier.scr", kPremier);
  Outcome r = zurerev("--script premier.scr");
  ASSERT_EQ(r.status, 0) << r.out;
  write("second.scr", kSecond);
  r = zurerev("matrices.dxf --script second.scr");
  ASSERT_EQ(r.status, 0) << r.out;
  const Outcome v = verifie("matrices_verification.py");
  EXPECT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("ok"), std::string::npos) << v.out;
  for (const char* dessin : {"matrices.dxf", "reouvert.dxf"}) {
    const Outcome audit = py(std::string("-m ezdxf audit ") + dessin);
    EXPECT_EQ(audit.status, 0) << audit.out;
    EXPECT_NE(audit.out.find("No errors found"), std::string::npos) << audit.out;
  }
}

}  // namespace
