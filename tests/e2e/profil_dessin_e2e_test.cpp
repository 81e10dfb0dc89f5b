// The profile drawing plug-in in zurerev: a LISP script gives a profile block of a drawing made by
// ezdxf its keys and value pairs, runs the module's functions on it (static and project elements,
// an arrow, texts, dimensioning, a curve carried across a stretch), saves, and the drawing read
// back with ezdxf holds what they made and passes its audit. A second script calls each of the 47
// functions with no argument and with arguments of the wrong kinds: each returns.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "zurerev_run.h"

namespace {

// Keys and pairs as a LISP program writes them, then the module's functions.
const char* const kScript = R"((setq p (ssname (ssget "X" '((0 . "INSERT") (2 . "PLONG"))) 0))
(setq bande (ssname (ssget "X" '((8 . "BANDE"))) 0))
(setq pc1 (ssname (ssget "X" '((8 . "PC1"))) 0))
(setq pc2 (ssname (ssget "X" '((8 . "PC2"))) 0))
(setq tn (ssname (ssget "X" '((8 . "TN"))) 0))
(setq proj (ssname (ssget "X" '((8 . "PROJ"))) 0))
(setq h (cdr (assoc 5 (entget p))))
(plsxd pc1 "DISTANCE" 100.0)
(plsxd pc1 "PC" 50.0)
(plsxd pc1 "NEXT-PC" pc2)
(plsxd pc2 "DISTANCE" 100.0)
(plsxd pc2 "PC" 60.0)
(plsxd p "ECHV" 10.0)
(plsxd p "TTXT" 2.5)
(plsxd p "ID" 7)
(plsxd p "PRPC" pc1)
(plsxd p "HTN" tn)
(plsxd p "HPROJ" bande)
(pl_add_xdata 0 55 h)
(pl_add_xdata 50 55 h)
(pl_add_xdata 50 55 h)
(pl_add_xdata 50 55 h)
(pl_add_xdata 50 55 h)
(pl_elem_ponct p "TN" '(1250 80) tn)
(pl_elem_prj p "PROJET" proj)
(pl_fleche '(0 0) '(10 0) 1 "Q100")
(pl_text "c" '(5 -6) 2.5 0 "PK 0+005")
(pl_li '(0 -10) '(10 -10))
(pl_cotauto p "PROJET" -5.0 0.0)
1010,560

(pl_repspc p)
1090,550

SAVEAS profil.dxf
)";

class ProfilDessin : public ZurerevRun {};

TEST_F(ProfilDessin, ScriptDrawsOnAProfileBlockAndTheDrawingReadsBack) {
  ASSERT_EQ(verifie("profil_dessin_fabrique.py").status, 0);
  write("travail.scr", kScript);
  const Outcome r = zurerev("vierge.dxf --script travail.scr");
  ASSERT_EQ(r.status, 0) << r.out;
  const Outcome v = verifie("profil_dessin_verification.py");
  EXPECT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("ok"), std::string::npos) << v.out;
  const Outcome audit = py("-m ezdxf audit profil.dxf");
  EXPECT_EQ(audit.status, 0) << audit.out;
  EXPECT_NE(audit.out.find("No errors found"), std::string::npos) << audit.out;
}

// Every function with no argument, then with arguments of the wrong kinds: each call returns (the
// script goes on to its last line) and the drawing still saves.
TEST_F(ProfilDessin, EveryFunctionReturnsOnMissingOrWrongArguments) {
  const char* const noms[] = {
      "pl_text", "pl_li", "pl_add_xdata", "pl_curvelength", "pl_areacalc", "pl_fleche", "pl_analyse", "pl_cotauto",
      "pl_repspc", "pl_assoc_prj", "pl_elem_ponct", "pl_chg_pc", "pl_elem_prj", "pl_fprmprb", "pl_dumpdata", "plsxd",
      "plgxd", "pl_efix", "pl_strequal", "pl_strdiff", "pl_TracerLignes", "pl_habSelPlan", "pl_CreeMatrice",
      "pl_DefinirLigneMatrice", "pl_ResetMatrices", "pl_LargeurMatrices", "pl_ParamLigneProfil", "pl_DessinerMatrices",
      "pl_updLargeurLignes", "pl_distToPk", "pl_ChoixProfil", "pl_SelectLigne", "pl_SelectMatrice", "pl_CotDcumH",
      "pl_CotDParH", "pl_TexteMultipleCentre", "pl_ptPkEtObs", "pl_BlockVertical", "pl_InfosTn", "pl_PointTn",
      "pl_NbreVertical", "pl_SaveMat", "pl_LoadMat", "pl_yat", "pl_modifpente", "pl_PointsPrjRef", "pl_glp"};
  ASSERT_EQ(sizeof noms / sizeof noms[0], 47u);
  // Wrong kinds: numbers for names, names for numbers, lists, a line where a profile is expected.
  const char* const mauvais[] = {"", " 1", " \"x\"", " 1.5 \"a\" '(1 2 3 4) nil", " (entlast) (entlast) (entlast)",
                                 " \"x\" 1 2 3 4 5 6", " '(1 2) '(1 2) '(1 2) '(1 2) '(1 2) '(1 2)",
                                 " (entlast) \"TN\" 1.0 2.0 3 4", " (entlast) \"A\" 1e300 -1e300 1e300"};
  std::string script = "(setq l (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0))))\n";
  for (const char* nom : noms) {
    // A function that asks (given an entity it takes) is answered by a cancel; otherwise the
    // cancel meets the command prompt, where it does nothing.
    for (const char* args : mauvais) script += std::string("(") + nom + args + ")\n*cancel*\n";
  }
  script += "SAVEAS apres.dxf\n";
  write("appels.scr", script);
  const Outcome r = zurerev("--script appels.scr");
  ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
  const Outcome audit = py("-m ezdxf audit apres.dxf");
  EXPECT_EQ(audit.status, 0) << audit.out;
}

// Areas of regions drawn by another program, under a vertical scale of 10: polygons written by
// ezdxf's modeller writer and a disc with a hole written as modeller text, against the areas
// the reference script gives (shapely, closed forms); the regions of a recent drawing, whose
// modeller data is binary, give nil with a message saying why.
TEST_F(ProfilDessin, RegionAreasFromTheirModellerData) {
  struct Cas {
    const char* version;
    bool lisible;
  } cas_[] = {{"", true}, {" recent", false}};
  for (const Cas& c : cas_) {
    const Outcome attendu = verifie(std::string("regions_aires.py regions.dxf") + c.version);
    ASSERT_EQ(attendu.status, 0) << attendu.out;
    std::istringstream lignes(attendu.out);
    std::vector<std::pair<std::string, double>> regions;
    std::string poignee;
    double aire = 0;
    while (lignes >> poignee >> aire) regions.emplace_back(poignee, aire);
    ASSERT_GE(regions.size(), 2u) << attendu.out;
    std::string script;
    for (const auto& [h, a] : regions)
      script += "(setq a (pl_areacalc (handent \"" + h + "\") 10))\n(princ (strcat \"\\nAIRE " + h +
                " \" (if a (rtos a 2 8) \"nil\")))\n";
    write("aires.scr", script);
    const Outcome r = zurerev("regions.dxf --script aires.scr");
    ASSERT_EQ(r.status, 0) << r.out;
    for (const auto& [h, a] : regions) {
      // The printed line (the script's echo holds the text with a backslash before its n).
      const size_t at = r.out.find("\nAIRE " + h + " ") + 1;
      ASSERT_NE(at, 0u) << r.out;
      const std::string valeur = r.out.substr(at + 6 + h.size(), r.out.find('\n', at) - at - 6 - h.size());
      if (!c.lisible) {
        EXPECT_EQ(valeur, "nil") << h;
        continue;
      }
      EXPECT_NEAR(std::stod(valeur), a / 10, 1e-6 * a) << h << ": " << r.out;
    }
    if (!c.lisible) {
      EXPECT_NE(r.out.find("surface de la région illisible"), std::string::npos) << r.out;
    }
  }
}

}  // namespace
