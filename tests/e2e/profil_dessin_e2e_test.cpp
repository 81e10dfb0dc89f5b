// The profile drawing plug-in in zurerev: a LISP script gives a profile block of a drawing made by
// ezdxf its keys and value pairs, runs the module's functions on it (static and project elements,
// an arrow, texts, dimensioning, a curve carried across a stretch), saves, and the drawing read
// back with ezdxf holds what they made and passes its audit. A second script calls each of the 47
// functions with no argument and with arguments of the wrong kinds: each returns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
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
    for (const char* args : mauvais) {
      // Given a file's name, pl_SaveMat has no matrix to write and gives up, which stops a script
      // (EcrivainsFichierExistant runs it).
      if (std::string(nom) == "pl_SaveMat" && args[0] == ' ' && args[1] == '"') continue;
      script += std::string("(") + nom + args + ")\n*cancel*\n";
    }
  }
  script += "SAVEAS apres.dxf\n";
  write("appels.scr", script);
  const Outcome r = zurerev("--script appels.scr");
  ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
  const Outcome audit = py("-m ezdxf audit apres.dxf");
  EXPECT_EQ(audit.status, 0) << audit.out;
}

// Areas of regions drawn by another program, under a vertical scale of 10: polygons written by
// ezdxf's modeller writer, as text up to R2010 and binary from R2013 on, and bodies written as
// modeller text, against the areas the reference script gives (shapely, closed forms). Bodies
// that do not hold together give nil, and the message says what is wrong with them.
TEST_F(ProfilDessin, RegionAreasFromTheirModellerData) {
  // What each body the reference script writes inconsistent is said to be.
  const std::map<std::string, std::string> motifs = {
      {"doublee", "enregistrement atteint deux fois"},
      {"trou_dehors", "trou hors du contour extérieur de sa face"},
      {"trou_meme_sens", "trou tourné comme le contour extérieur"},
      {"croise", "contours qui se coupent ou se touchent"},
      {"sommet_decale", "sommet hors de la droite de son bord"},
      {"sans_grand_axe", "données du modeleur endommagées"},
      {"sans_contour", "face sans contour"},
      {"tronquee", "données binaires du modeleur tronquées"},
  };
  for (const char* version : {"R2000", "R2010", "R2013", "R2018"}) {
    SCOPED_TRACE(version);
    const Outcome attendu = verifie(std::string("regions_aires.py regions.dxf ") + version);
    ASSERT_EQ(attendu.status, 0) << attendu.out;
    struct Region {
      std::string poignee, aire, nom;
    };
    std::istringstream lignes(attendu.out);
    std::vector<Region> regions;
    Region r;
    while (lignes >> r.poignee >> r.aire >> r.nom) regions.push_back(r);
    ASSERT_GE(regions.size(), 2u) << attendu.out;
    std::string script;
    for (const Region& g : regions)
      script += "(princ \"\\nREGION " + g.nom + "\")\n(setq a (pl_areacalc (handent \"" + g.poignee +
                "\") 10))\n(princ (strcat \"\\nAIRE " + g.nom + " \" (if a (rtos a 2 8) \"nil\")))\n";
    write("aires.scr", script);
    const Outcome z = zurerev("regions.dxf --script aires.scr");
    ASSERT_EQ(z.status, 0) << z.out;
    for (const Region& g : regions) {
      SCOPED_TRACE(g.nom);
      // The printed lines (the script's echo holds the texts with a backslash before their n).
      const size_t debut = z.out.find("\nREGION " + g.nom + "\n");
      const size_t at = z.out.find("\nAIRE " + g.nom + " ");
      ASSERT_NE(debut, std::string::npos) << z.out;
      ASSERT_NE(at, std::string::npos) << z.out;
      const size_t v = at + 7 + g.nom.size();
      const std::string valeur = z.out.substr(v, z.out.find('\n', v) - v);
      const std::string entre = z.out.substr(debut, at - debut);
      if (g.aire == "nil") {
        EXPECT_EQ(valeur, "nil");
        ASSERT_EQ(motifs.count(g.nom), 1u);
        const size_t message = entre.find("\npl_areacalc : surface de la région illisible : ");
        EXPECT_NE(message, std::string::npos) << entre;
        EXPECT_TRUE(message != std::string::npos && entre.find(motifs.at(g.nom), message) != std::string::npos)
            << entre;
        continue;
      }
      char* fin = nullptr;
      const double obtenu = std::strtod(valeur.c_str(), &fin);
      EXPECT_TRUE(!valeur.empty() && *fin == '\0') << valeur << "\n" << entre;
      EXPECT_NEAR(obtenu, std::stod(g.aire) / 10, 1e-6 * std::stod(g.aire)) << z.out;
      EXPECT_EQ(entre.find("illisible"), std::string::npos) << entre;
    }
  }
}

}  // namespace
