// The least-squares adjustment in zurerev, as a surveyor runs it from a script: CORRMCARRES, a
// network of nine points to compute read from its ".mc" file, "Solution" and its iterations, the
// heights, the computed and the fixed points placed as survey points; the saved drawing read back
// by ezdxf and its points compared with an independent Gauss-Newton solution in numpy. The weight
// formulas loaded from a ".fmc" file and saved again through the dialogs give the same bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../rizizidi/moindres/calcul/octets_fmc.h"
#include "../rizizidi/moindres/calcul/reseau_essai.h"
#include "survey_fixture.h"

namespace {

using fmc::chaine;
using fmc::entier;
using fmc::reel;

}  // namespace

TEST_F(CommandesTopo, LeastSquaresAdjustmentPlacesThePointsOfANetwork) {
  write("reseau.mc", essai::fichierMc(/*bruit=*/true));
  std::string vrais;
  for (const essai::pointVrai& p : essai::pointsVrais()) {
    vrais += std::string(p.nom) + " " + essai::format("%.3f", p.x) + " " + essai::format("%.3f", p.y) + "\n";
  }
  write("vrais.txt", vrais);
  // "Solution" and two "Itérer" bring the correction below 1e-8; then the heights, the computed
  // points and the fixed ones placed.
  const Outcome r = zurerevTopo("", "CORRMCARRES\ndlg click 1088\ndlg file reseau.mc\ndlg click 1089\n"
                                    "dlg click 1091\ndlg click 1091\ndlg click 1218\ndlg click 1108\ndlg click 1109\n"
                                    "dlg ok\nSAVEAS moindres.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const Outcome v = verifie("moindres_carres_verifie.py");
  EXPECT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("ok 12"), std::string::npos) << v.out;
}

TEST_F(CommandesTopo, WeightFormulasFileComesBackByteForByte) {
  const std::string fichier = entier(12345) + chaine("") + chaine("k*d1") + chaine("Ang/100") + chaine("1/(e+d1/1000)^2") +
                              entier(2) + chaine("k") + reel(2.5) + chaine("facteur \xe9tal") + chaine("e") + reel(0.005) +
                              chaine("");
  write("a.fmc", fichier);
  const Outcome r = zurerevTopo("", "CORRMCARRES\ndlg click 1190\ndlg click 1217\ndlg click 1195\ndlg file a.fmc\n"
                                    "dlg click 1106\ndlg file b.fmc\ndlg ok\ndlg ok\ndlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(lire("b.fmc"), fichier);
}

TEST_F(CommandesTopo, LeastSquaresPlacesOnlyWhatAnAdjustmentSolved) {
  // A distance of weight -1 is refused: no solution, and "Placer !!!" places nothing but says why.
  write("refus.mc", "A 0 0\nB 100 0\nOBS\nA NORD P 50 100 - - -1\n");
  // A local grid, A and B on one Y: P by two distances only has two equally good places and is
  // left out; Q (bearing 50 grades, 100 m from A) is adjusted and placed at (70.7107, 70.7107).
  write("grille.mc", "A 0 0\nB 100 0\nOBS\nA - P - 60\nB - P - 50\nA NORD Q 50 100\n");
  const Outcome r = zurerevTopo("", "CORRMCARRES\ndlg click 1088\ndlg file refus.mc\ndlg click 1089\ndlg click 1108\n"
                                    "dlg click 1088\ndlg file grille.mc\ndlg click 1089\ndlg click 1108\ndlg ok\n"
                                    "(zrtopo_tables)\n");
  ASSERT_EQ(r.status, 0) << r.out;
  // On a line of its own: the next line of the script does not run on after it.
  EXPECT_NE(r.out.find("\nAucun point n'est placé : les équations n'ont pas de solution (voir le rapport).\n"),
            std::string::npos)
      << r.out;
  const std::vector<std::string> t = tables(r.out);
  ASSERT_EQ(t.size(), 1u) << r.out;
  EXPECT_NE(t[0].find("(\"Q\" 100 70.7107"), std::string::npos) << t[0];
  EXPECT_EQ(t[0].find("\"P\""), std::string::npos) << t[0];
}

TEST_F(CommandesTopo, LeastSquaresPlacesInPlanAPointLeftWithoutHeight) {
  // Q and R are placed in plan from A; only Q has a height difference. After "Altitudes", Q is
  // placed with its height (10 + 1.5) and R, which has none, keeps the plane position "Solution"
  // computed (bearing 150 grades, 100 m from A: 100 sin 135°, 100 cos 135°) without altitude,
  // and is named.
  write("hauteurs.mc", "A 0 0 10\nB 100 0 12\nOBS\nA NORD Q 50 100 1.5\nA NORD R 150 100\n");
  const Outcome r = zurerevTopo("", "CORRMCARRES\ndlg click 1088\ndlg file hauteurs.mc\ndlg click 1089\ndlg click 1218\n"
                                    "dlg click 1108\ndlg ok\n(zrtopo_tables)\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nPoint R sans altitude calculée (aucune dénivelée ne le relie à un point d'altitude connue) : "
                       "il est placé en plan, sans altitude."),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\n2 points placés dans la table « LEVE »."), std::string::npos) << r.out;
  const std::vector<std::string> t = tables(r.out);
  ASSERT_EQ(t.size(), 1u) << r.out;
  EXPECT_NE(t[0].find("(\"Q\" 100 70.7107 70.7107 11.5)"), std::string::npos) << t[0];
  EXPECT_NE(t[0].find("(\"R\" 100 70.7107 -70.7107 1.0e+38)"), std::string::npos) << t[0];
}

// The guide's network with its two "ANGLES" lines removed: its angles in degrees read as grades.
// The adjustment converges all the same ("Solution" and 15 "Itérer"), to a sigma0 of 2035.5 that
// no field data gives: "Placer !!!" says so, naming the likely causes, before placing anything. A
// script that does not confirm stops at its next line; one that answers "non" places nothing.
TEST_F(CommandesTopo, AUnitMistakeInANetworkIsSaidBeforeAnythingIsPlaced) {
  std::ifstream in(ZR_SOURCE_DIR "/examples/guide/reseau.mc");
  std::string mc;
  for (std::string ligne; std::getline(in, ligne);) {
    if (ligne.rfind("ANGLES", 0) != 0) mc += ligne + "\n";
  }
  write("unites.mc", mc);
  std::string calcul = "CORRMCARRES\ndlg click 1088\ndlg file unites.mc\ndlg click 1089\n";
  for (int i = 0; i < 15; ++i) calcul += "dlg click 1091\n";
  // Lines 1 (ARXLOAD) to 20, then "Placer !!!" on line 21 and, on line 22, no answer.
  const Outcome arret = zurerevTopo("", calcul + "dlg click 1108\ndlg click 1109\ndlg ok\n(zrtopo_tables)\n");
  EXPECT_EQ(arret.status, 1) << arret.out;
  EXPECT_NE(arret.out.find("travail.scr:22: "), std::string::npos) << arret.out;
  EXPECT_NE(arret.out.find("sigma0 = 2035.5 en plan"), std::string::npos) << arret.out;
  EXPECT_NE(arret.out.find("« ANGLES DEGRES »"), std::string::npos) << arret.out;
  EXPECT_TRUE(tables(arret.out).empty()) << arret.out;

  const Outcome non = zurerevTopo("", calcul + "dlg click 1108\ndlg non\ndlg ok\n(zrtopo_tables)\n");
  ASSERT_EQ(non.status, 0) << non.out;
  EXPECT_NE(non.out.find("\nAucun point n'est placé : sigma0 hors de ce que donnent des mesures, erreur d'unité probable"),
            std::string::npos)
      << non.out;
  for (const std::string& t : tables(non.out)) EXPECT_EQ(t.find("\"P1\""), std::string::npos) << t;
}

