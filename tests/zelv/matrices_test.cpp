// The matrices of a profile sheet through LISP: definitions and selections, the text file written
// and read back (its reading rules as a table), the drawing of the matrices with their records and
// anonymous blocks, the writing into their lines, the ground points of a profile.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "zelv_fixture.h"

using namespace test_zelv;

namespace {

class Matrices : public Zelv {
 protected:
  void SetUp() override {
    Zelv::SetUp();
    dossier = std::filesystem::path(ZR_BINARY_DIR) / "zelv_matrices" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    lisp("(pl_ResetMatrices)");
  }
  std::string fichier(const std::string& nom) { return (dossier / nom).string(); }
  void ecrire(const std::string& nom, const std::string& texte) { std::ofstream(fichier(nom), std::ios::binary) << texte; }
  std::string lire(const std::string& nom) {
    std::ifstream f(fichier(nom), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The list as pl_SaveMat writes it, line ends as LF.
  std::string sauve() {
    lisp("(pl_SaveMat \"" + fichier("sauve.mat") + "\")");
    std::string t = lire("sauve.mat");
    for (size_t i; (i = t.find("\r\n")) != std::string::npos;) t.erase(i, 1);
    return t;
  }
  std::filesystem::path dossier;
};

TEST_F(Matrices, DefinitionsAndSelections) {
  struct cas {
    std::string appel, attendu;
  } cas_[] = {
      {"(pl_CreeMatrice)", "nil"},
      {"(pl_CreeMatrice 12)", "nil"},
      {"(pl_CreeMatrice \"Voirie\")", "T"},
      {"(pl_CreeMatrice \"VOIRIE\")", "T"},
      {"(pl_DefinirLigneMatrice \"voirie\" \"TN\" \"Terrain naturel\" 1.5)", "T"},
      {"(pl_DefinirLigneMatrice \"voirie\" \"TN\" \"Encore\" 2)", "T"},
      {"(pl_DefinirLigneMatrice \"voirie\" \"PK\" \"Abscisses\")", "nil"},
      {"(pl_ParamLigneProfil \"voirie\" \"tn\" \"DECIPENTE\" 3)", "T"},
      {"(pl_ParamLigneProfil \"voirie\" \"tn\" \"DECIDIST\" 2.0)", "nil"},
      {"(pl_ParamLigneProfil \"voirie\" \"tn\" \"DECI\" 3)", "nil"},
      {"(pl_ParamLigneProfil \"voirie\" \"absente\" \"DECIDIST\" 3)", "nil"},
      {"(pl_SelectMatrice \"absente\")", "nil"},
      {"(pl_SelectLigne \"TN\")", "nil"},
      {"(pl_SelectLigne \"voirie\" \"TN\")", "T"},
      {"(pl_SelectLigne \"TN\")", "T"},
      {"(pl_distToPk 1234.567)", "\"PK 1+234.57\""},
      {"(pl_distToPk \"x\")", "\"\""},
      {"(pl_habSelPlan 1 2)", "nil"},
  };
  for (const cas& c : cas_) EXPECT_EQ(lisp(c.appel), c.attendu) << c.appel;
  // Two lines of one name: both kept, the first one selected; the matrix created once.
  EXPECT_EQ(sauve(),
            "\nMATRICE {\n\tMATRICE: Voirie\nLIGNE {\n\tNOMLIGNE TN\n\tDECIDIST 2\n\tDECIALTI 2\n\tDECIPENTES 3\n\tLIBELLE "
            "Terrain naturel\n\tHAUTEUR 1.500000\n\tECHTXT 0.000000\n}\nLIGNE {\n\tNOMLIGNE TN\n\tDECIDIST 2\n\tDECIALTI "
            "2\n\tDECIPENTES 2\n\tLIBELLE Encore\n\tHAUTEUR 2.000000\n\tECHTXT 0.000000\n}\n}");
  EXPECT_EQ(lisp("(pl_ResetMatrices)"), "T");
  EXPECT_EQ(lisp("(pl_LargeurMatrices 2.5)"), "5.0");
  EXPECT_EQ(lisp("(pl_LargeurMatrices -1)"), "0.0");
  EXPECT_EQ(sauve(), "");
}

// What a file gives once read, as pl_SaveMat writes it back.
TEST_F(Matrices, FileReadingRules) {
  const std::string entete = "MATRICE {\n MATRICE: M\nLIGNE {\n";
  const auto ligne = [](const std::string& nom, const std::string& dist, const std::string& libelle, const std::string& h) {
    return "\nMATRICE {\n\tMATRICE: M\nLIGNE {\n\tNOMLIGNE " + nom + "\n\tDECIDIST " + dist + "\n\tDECIALTI 2\n\tDECIPENTES 2\n\tLIBELLE " +
           libelle + "\n\tHAUTEUR " + h + "\n\tECHTXT 0.000000\n}\n}";
  };
  struct cas {
    const char* nom;
    std::string fichier, attendu;
  } cas_[] = {
      {"comma decimal stops the number", entete + "  hauteur 2,5 ;\n}\n}\n", ligne("", "2", "", "2.000000")},
      {"a full stop before the value is trimmed", entete + "HAUTEUR .5\n}\n}\n", ligne("", "2", "", "5.000000")},
      {"a label ending with a full stop", entete + "LIBELLE Terrain naturel.\n}\n}\n", ligne("", "2", "Terrain naturel", "1.500000")},
      {"comments skipped, a semicolon trimmed", entete + "*DECIDIST 4\n/DECIDIST 5\n}\n}\n" + entete + ";DECIDIST 4\n}\n}\n",
       ligne("", "2", "", "1.500000") + ligne("", "4", "", "1.500000").substr(0)},
      {"DECIDISTANCE", entete + "DECIDISTANCE 3\n}\n}\n", ligne("", "0", "", "1.500000")},
      {"a line block inside a line block", entete + "}\n}\n" + entete + "LIGNE {\n}\n}\n", ligne("", "2", "", "1.500000")},
      {"a line keyword in a matrix block", "MATRICE {\nMATRICE: M\nNOMLIGNE X\n}\n", ""},
      {"the last block without its final brace", entete + "}\n}\n" + entete + "}\n", ligne("", "2", "", "1.500000")},
      {"no matrix in the file", "rien\nde\nplus\n", ""},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    lisp("(pl_CreeMatrice \"avant\")");
    ecrire("lu.mat", c.fichier);
    lisp("(pl_LoadMat \"" + fichier("lu.mat") + "\")");
    EXPECT_EQ(sauve(), c.attendu);
  }
  // A file that cannot be read leaves the list as it was.
  lisp("(pl_ResetMatrices)");
  lisp("(pl_CreeMatrice \"garde\")");
  lisp("(pl_LoadMat \"" + fichier("absent.mat") + "\")");
  EXPECT_EQ(sauve(), "\nMATRICE {\n\tMATRICE: garde\n}");
}

TEST_F(Matrices, FileRoundTripAndAFailedSave) {
  lisp("(pl_DefinirLigneMatrice \"VOIRIE\" \"TN\" \"Terrain naturel\" 1.25)");
  lisp("(pl_ParamLigneProfil \"VOIRIE\" \"TN\" \"decialtitude\" 3)");
  lisp("(pl_DefinirLigneMatrice \"VOIRIE\" \"PK\" \"Abscisses cumulées\" 2)");
  lisp("(pl_DefinirLigneMatrice \"AEP\" \"Fil d'eau\" \"Fil d'eau\" 1)");
  const std::string premier = sauve();
  EXPECT_NE(premier.find("\tHAUTEUR 1.250000"), std::string::npos);
  lisp("(pl_ResetMatrices)");
  lisp("(pl_LoadMat \"" + fichier("sauve.mat") + "\")");
  EXPECT_EQ(sauve(), premier);
  EXPECT_EQ(lisp("(pl_SelectLigne \"AEP\" \"fil d'eau\")"), "T");
  // A save that cannot be written says so and leaves the former file.
  host.takeOutput();
  lisp("(pl_SaveMat \"" + fichier("absent/dossier/x.mat") + "\")");
  EXPECT_NE(host.takeOutput().find("Impossible d'écrire le fichier"), std::string::npos);
}

}  // namespace
