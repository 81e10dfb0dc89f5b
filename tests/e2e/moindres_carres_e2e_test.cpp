// The least-squares adjustment in zurerev, as a surveyor runs it from a script: CORRMCARRES, a
// network of nine points to compute read from its ".mc" file, "Solution" and its iterations, the
// heights, the computed and the fixed points placed as survey points; the saved drawing read back
// by ezdxf and its points compared with an independent Gauss-Newton solution in numpy. The weight
// formulas loaded from a ".fmc" file and saved again through the dialogs give the same bytes.
// Names the table's nine characters would merge are refused before anything is placed; the
// points a placing replaces are said.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
  // Nothing placed: the command gives up there, and the script stops.
  const Outcome refus = zurerevTopo("", "CORRMCARRES\ndlg click 1088\ndlg file refus.mc\ndlg click 1089\ndlg click 1108\n"
                                        "dlg ok\n(princ \"jamais\")\n");
  EXPECT_EQ(refus.status, 1) << refus.out;
  // On a line of its own: the next line of the script does not run on after it.
  EXPECT_NE(refus.out.find("\nAucun point n'est placé : les équations n'ont pas de solution (voir le rapport).\n"),
            std::string::npos)
      << refus.out;
  EXPECT_NE(refus.out.find(":6: CORRMCARRES abandonnée : Aucun point n'est placé"), std::string::npos) << refus.out;
  EXPECT_EQ(refus.out.find("jamais"), std::string::npos) << refus.out;
  const Outcome r = zurerevTopo("", "CORRMCARRES\ndlg click 1088\ndlg file grille.mc\ndlg click 1089\ndlg click 1108\n"
                                    "dlg ok\n(zrtopo_tables)\n");
  ASSERT_EQ(r.status, 0) << r.out;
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
// The adjustment converges all the same ("Solution" and 16 "Itérer", the last correction then
// below 1e-8 m), to a sigma0 of 2035.5 that no field data gives: "Placer !!!" says so, naming the
// likely causes, before placing anything. A script that does not confirm stops at its next line;
// one that answers "non" places nothing.
TEST_F(CommandesTopo, AUnitMistakeInANetworkIsSaidBeforeAnythingIsPlaced) {
  std::ifstream in(ZR_SOURCE_DIR "/examples/guide/reseau.mc");
  std::string mc;
  for (std::string ligne; std::getline(in, ligne);) {
    if (ligne.rfind("ANGLES", 0) != 0) mc += ligne + "\n";
  }
  write("unites.mc", mc);
  std::string calcul = "CORRMCARRES\ndlg click 1088\ndlg file unites.mc\ndlg click 1089\n";
  for (int i = 0; i < 16; ++i) calcul += "dlg click 1091\n";
  // Lines 1 (ARXLOAD) to 21, then "Placer !!!" on line 22 and, on line 23, no answer.
  const Outcome arret = zurerevTopo("", calcul + "dlg click 1108\ndlg click 1109\ndlg ok\n(zrtopo_tables)\n");
  EXPECT_EQ(arret.status, 1) << arret.out;
  EXPECT_NE(arret.out.find("travail.scr:23: "), std::string::npos) << arret.out;
  EXPECT_NE(arret.out.find("sigma0 = 2035.5 en plan"), std::string::npos) << arret.out;
  EXPECT_NE(arret.out.find("« ANGLES DEGRES »"), std::string::npos) << arret.out;
  EXPECT_TRUE(tables(arret.out).empty()) << arret.out;

  // "Non": nothing placed, the command gives up at that line.
  const Outcome non = zurerevTopo("", calcul + "dlg click 1108\ndlg non\ndlg ok\n(zrtopo_tables)\n");
  EXPECT_EQ(non.status, 1) << non.out;
  EXPECT_NE(non.out.find("\nAucun point n'est placé : sigma0 hors de ce que donnent des mesures, erreur d'unité probable"),
            std::string::npos)
      << non.out;
  EXPECT_NE(non.out.find("travail.scr:23: CORRMCARRES abandonnée : Aucun point n'est placé"), std::string::npos) << non.out;
  EXPECT_TRUE(tables(non.out).empty()) << non.out;
}


namespace {

// The test network with one distance changed as a surveyor's mistake changes it.
std::string reseauFaux(const std::string& debut, double facteur, double ajout) {
  std::string mc = essai::fichierMc(/*bruit=*/true);
  const size_t ou = mc.find(debut) + debut.size();
  const size_t fin = mc.find(' ', ou);
  mc.replace(ou, fin - ou, essai::format("%.9f", std::stod(mc.substr(ou, fin - ou)) * facteur + ajout));
  return mc;
}

std::string clics(int n, const char* ligne) {
  std::string t;
  for (int i = 0; i < n; ++i) t += ligne;
  return t;
}

}  // namespace

// The distance A-P1 written in feet: "Solution" and 19 "Itérer" do not converge; the report gives
// the last correction beside the threshold and gives up. "Altitudes" then succeeds, yet "Placer
// !!!" places nothing, saying why; no sigma0 verdict is given on the unconverged iterations.
TEST_F(CommandesTopo, ADistanceInFeetLeavesTheAdjustmentUnconvergedAndNothingPlaced) {
  write("pieds.mc", reseauFaux("A - P1 - ", 1.0 / 0.3048, 0.0));
  const Outcome r = zurerevTopo("", "CORRMCARRES\ndlg click 1088\ndlg file pieds.mc\ndlg click 1089\n" +
                                        clics(19, "dlg click 1091\n") +
                                        "dlg show\ndlg click 1218\ndlg click 1108\ndlg ok\n(zrtopo_tables)\n");
  // Nothing placed: the command gives up at "Placer !!!" (line 27), and the script stops.
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("travail.scr:27: CORRMCARRES abandonnée : Aucun point n'est placé : pas de position en plan"),
            std::string::npos)
      << r.out;
  const size_t abandon = r.out.find("Pas de convergence après 20 itérations (dernière correction ");
  EXPECT_NE(abandon, std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" m, au-delà du seuil de 1e-08 m) : aucun point ne sera placé.", abandon), std::string::npos);
  EXPECT_NE(r.out.find("\nAucun point n'est placé : pas de position en plan : la compensation en plan n'a pas convergé "
                       "après 20 itérations (dernière correction "),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("Attention : sigma0"), std::string::npos) << r.out;
  for (const std::string& t : tables(r.out)) EXPECT_EQ(t.find("\"P1\""), std::string::npos) << t;
}

// The test network with a height difference between its two fixed points A and B, weighed 1e4,
// 1 m wrong: "Altitudes" keeps it, and "Placer !!!" says that the heights fail the chi-square
// test, naming it (by hand v sqrt(p) = -1.003 x 100: no unknown in its row), before placing.
TEST_F(CommandesTopo, AHeightDifferenceBetweenTwoBenchmarksIsTested) {
  write("reperes.mc", essai::fichierMc(/*bruit=*/true) + "A - B - - 5.253 - - 1.0E4\n");
  const Outcome r = zurerevTopo("", "CORRMCARRES\ndlg click 1088\ndlg file reperes.mc\ndlg click 1089\n"
                                    "dlg click 1091\ndlg click 1091\ndlg click 1218\ndlg click 1108\ndlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const size_t refus = r.out.find("\nAttention : test du chi 2 à 95 % refusé pour les altitudes : chi 2 = ");
  ASSERT_NE(refus, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("pour 5 observations surabondantes", refus), std::string::npos) << r.out.substr(refus);
  EXPECT_NE(r.out.find("dénivelée A–B : résidu -1003.0 mm, normé -100.3.", refus), std::string::npos)
      << r.out.substr(refus);
  EXPECT_GT(r.out.find("\n9 points placés dans la table « LEVE ».", refus), refus) << r.out;
}

// A network file saved in UTF-8 with its byte-order mark, a known point named "église": read
// without a line ignored, the encoding said on the command line, the point placed as ÉGLISE.
TEST_F(CommandesTopo, AUTF8NetworkFileIsReadAsUTF8) {
  write("eglise.mc", "\xEF\xBB\xBFXYZ\n\xC3\xA9glise 0 0 10\nA 100 0 12\nOBS\n\xC3\xA9glise NORD P 50 100\n");
  const Outcome r = zurerevTopo("", "CORRMCARRES\ndlg click 1088\ndlg file eglise.mc\ndlg click 1089\ndlg click 1109\n"
                                    "dlg ok\n(zrtopo_tables)\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("eglise.mc » lu en UTF-8 (marque d'ordre des octets en tête).\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("ignorée"), std::string::npos) << r.out;
  const std::vector<std::string> t = tables(r.out);
  ASSERT_EQ(t.size(), 1u) << r.out;
  EXPECT_NE(t[0].find("(\"\xC3\x89GLISE\" 100 0.0 0.0 10.0)"), std::string::npos) << t[0];
}

// 1 m added to the distance P4-P6: the adjustment converges ("Solution" and 3 "Itérer") and fails
// the chi-square test; the report says so at convergence, and "Placer !!!" says it again, naming
// the observation of largest standardised residual (-89.0 by numpy, see the engine's test) and
// every one beyond the critical value, then places the points.
TEST_F(CommandesTopo, ABlunderIsNamedWhenThePointsArePlaced) {
  write("faute.mc", reseauFaux("P4 - P6 - ", 1.0, 1.0));
  const Outcome r = zurerevTopo("", "CORRMCARRES\ndlg click 1088\ndlg file faute.mc\ndlg click 1089\n" +
                                        clics(3, "dlg click 1091\n") +
                                        "dlg show\ndlg click 1218\ndlg click 1108\ndlg ok\n(zrtopo_tables)\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string refus = "Attention : test du chi 2 à 95 % refusé en plan : chi 2 = ";
  const size_t rapport = r.out.find(refus);
  ASSERT_NE(rapport, std::string::npos) << r.out;
  const size_t placement = r.out.find("\n" + refus, rapport + 1);
  ASSERT_NE(placement, std::string::npos) << r.out;
  const size_t nomme = r.out.find("observation 10 : distance P4–P6 : résidu ", placement);
  EXPECT_NE(nomme, std::string::npos) << r.out.substr(placement);
  // Signed as its residual: measured 1 m too long.
  EXPECT_NE(r.out.find(" mm, normé -89.0.", nomme), std::string::npos) << r.out.substr(placement);
  // Then, on a line of its own, every observation beyond the critical value, the largest first
  // (the list checked against numpy in the engine's test).
  const size_t liste = r.out.find("\nAttention : ", nomme);
  ASSERT_NE(liste, std::string::npos) << r.out.substr(placement);
  EXPECT_NE(r.out.find(" résidu(s) normé(s) au-delà de la valeur critique de 3.29, du plus grand au plus petit : "
                       "observation 10 : distance P4–P6 : résidu ",
                       liste),
            r.out.find("\n", liste + 1))
      << r.out.substr(liste);
  EXPECT_GT(r.out.find("\n9 points placés dans la table « LEVE ».", placement), placement) << r.out;
  ASSERT_EQ(tables(r.out).size(), 1u) << r.out;
}

// The network of three lines whose new point PT is nearly in line with K11 and K6: the midpoint
// of its two circles (at K11, 377 m off both) is set aside and named; PT starts from the arc of
// its angle, the adjustment converges in "Solution" and one "Itérer" without any sigma0 warning,
// and PT is placed where numpy puts it (651367.1712, 6860381.5533, see the engine's test). Placed
// after "Solution" alone, before the iterations converge, nothing is placed and the line says to
// iterate.
TEST_F(CommandesTopo, APointNearlyInLineStartsFromItsEquations) {
  write("aligne.mc", "XYZ\nK11 650998.1913 6860301.3255\nK6 650761.7195 6860249.3473\nOBS\nK11 - PT - 377.594 - - 4.0E4\n"
                     "K6 - PT - 619.725 - - 4.0E4\nPT K11 K6 399.94360 - - 4.0E9 -\n");
  // Placed before the iterations converge: nothing placed, the line says to iterate, and the
  // command gives up there (line 7).
  const Outcome avant = zurerevTopo("", "CORRMCARRES\ndlg click 1088\ndlg file aligne.mc\ndlg click 1089\ndlg show\n"
                                        "dlg click 1108\ndlg ok\n(zrtopo_tables)\n");
  EXPECT_EQ(avant.status, 1) << avant.out;
  const size_t douteuse = avant.out.find("Approximation douteuse du point PT : le croisement de distance K11–PT et de "
                                         "distance K6–PT est à 377.");
  EXPECT_NE(douteuse, std::string::npos) << avant.out;
  EXPECT_NE(avant.out.find("Solution trouvée: X=   651367.1712 Y=  6860381.5532", douteuse), std::string::npos)
      << avant.out;
  EXPECT_EQ(avant.out.find("Attention : sigma0"), std::string::npos) << avant.out;
  const size_t attente = avant.out.find("\nAucun point n'est placé : la compensation en plan n'a pas encore convergé "
                                        "(dernière correction ");
  EXPECT_NE(attente, std::string::npos) << avant.out;
  EXPECT_NE(avant.out.find(" m, au-delà du seuil de 1e-08 m) : cliquez « Itérer ».\n", attente), std::string::npos)
      << avant.out;
  EXPECT_NE(avant.out.find("travail.scr:7: CORRMCARRES abandonnée : Aucun point n'est placé"), std::string::npos)
      << avant.out;
  EXPECT_TRUE(tables(avant.out).empty()) << avant.out;
  // One "Itérer" and it converges: PT is placed.
  const Outcome r = zurerevTopo("", "CORRMCARRES\ndlg click 1088\ndlg file aligne.mc\ndlg click 1089\ndlg show\n"
                                    "dlg click 1091\ndlg show\ndlg click 1108\ndlg ok\n(zrtopo_tables)\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("Attention : sigma0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n1 point placé dans la table « LEVE »."), std::string::npos) << r.out;
  const std::vector<std::string> t = tables(r.out);
  ASSERT_EQ(t.size(), 1u) << r.out;
  EXPECT_NE(t[0].find("(\"PT\" 100 "), std::string::npos) << t[0];
  EXPECT_NE(r.out.find("XYZ:\t[PT]\t(   651367.1712\t  6860381.5533)"), std::string::npos) << r.out;
}

namespace {

// The guide's network with each listed name written in full in its place ("P1" the word, not
// "P10").
std::string reseauGuideRenomme(const std::vector<std::pair<std::string, std::string>>& noms) {
  std::ifstream in(ZR_SOURCE_DIR "/examples/guide/reseau.mc");
  std::string mc;
  for (std::string ligne; std::getline(in, ligne);) {
    std::istringstream mots(ligne);
    std::string renommee;
    for (std::string mot; mots >> mot;) {
      for (const auto& [avant, apres] : noms)
        if (mot == avant) mot = apres;
      renommee += (renommee.empty() ? "" : " ") + mot;
    }
    mc += renommee + "\n";
  }
  return mc;
}

}  // namespace

// Names that the table's nine characters make one: the network's "Placer !!!" and "Placer
// Canevas" refuse them all, naming them and the name they would share, before anything is asked or
// placed, as COORDSXYZ and the traverses do (a script stops at that line, no table is printed).
TEST_F(CommandesTopo, NetworkNamesMergedByTheirCutAreRefusedWhole) {
  const std::string iterations = "dlg click 1089\ndlg click 1091\ndlg click 1091\n";
  struct Cas {
    const char* quoi;
    std::string mc;
    std::string calcul;  // the clicks up to placing
    const char* refus;
  };
  const std::vector<Cas> cas = {
      // Two points to compute, each 100 m from A (bearings 50 and 150 grades).
      {"computed", "XYZ\nA 0 0 10\nB 100 0 12\nOBS\nA NORD BORNE_NORD1 50 100\nA NORD BORNE_NORD2 150 100\n",
       "dlg click 1089\ndlg click 1108\n", "BORNE_NORD1, BORNE_NORD2 (tous « BORNE_NOR »)"},
      {"fixed", "XYZ\nREPERE_NGF1 0 0 10\nREPERE_NGF2 100 0 12\nOBS\nREPERE_NGF1 NORD Q 50 100\n", "dlg click 1109\n",
       "REPERE_NGF1, REPERE_NGF2 (tous « REPERE_NG »)"},
      {"the guide's", reseauGuideRenomme({{"P1", "PREMIERPOINT1"}, {"P2", "PREMIERPOINT2"}}), iterations + "dlg click 1108\n",
       "PREMIERPOINT1, PREMIERPOINT2 (tous « PREMIERPO »)"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    write("noms.mc", c.mc);
    const Outcome r = zurerevTopo("", "CORRMCARRES\ndlg click 1088\ndlg file noms.mc\n" + c.calcul + "dlg ok\n(zrtopo_tables)\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("CORRMCARRES abandonnée : Aucun point n'est placé : 2 noms ne diffèrent qu'après le 9e caractère, que la "
                         "table ne garde pas, et chacun remplacerait le précédent : " +
                         std::string(c.refus) + ". Raccourcissez leurs noms dans le fichier .mc."),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("placé dans la table"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("placés dans la table"), std::string::npos) << r.out;
    EXPECT_TRUE(tables(r.out).empty()) << r.out;
  }
}

// The guide's network with one long name: placed, the count is what the table holds and the cut
// name is said. The fixed points placed twice: the second time, the points replaced are said, each
// where it was. The long name placed again would take the name of a point of the table, which the
// table cannot tell from another one whose name starts alike: the placing is refused, naming both.
TEST_F(CommandesTopo, NetworkPlacingSaysItsCutNamesAndThePointsItReplaces) {
  write("long.mc", reseauGuideRenomme({{"P1", "PREMIERPOINT1"}}));
  const std::string calcul = "CORRMCARRES\ndlg click 1088\ndlg file long.mc\ndlg click 1089\ndlg click 1091\n"
                             "dlg click 1091\ndlg click 1108\n";
  const Outcome r = zurerevTopo("", calcul + "dlg click 1109\ndlg click 1109\ndlg ok\n(zrtopo_tables)\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\n6 points placés dans la table « LEVE ».\n1 nom(s) coupé(s) à 9 caractères, que la table "
                       "garde : PREMIERPOINT1 → PREMIERPO.\n"),
            std::string::npos)
      << r.out;
  const size_t fixes = r.out.find("\n3 points placés dans la table « LEVE ».\n");
  ASSERT_NE(fixes, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\n3 points placés dans la table « LEVE ».\n3 point(s) existant(s) remplacé(s) : N1 (0.000 m en "
                       "plan), N2 (0.000 m en plan), N3 (0.000 m en plan).\n"),
            r.out.find("\n3 points placés", fixes + 1))
      << r.out;
  EXPECT_EQ(r.out.find("remplacé(s)"), r.out.find("remplacé(s)", fixes + 1)) << r.out;
  const std::vector<std::string> t = tables(r.out);
  ASSERT_EQ(t.size(), 1u) << r.out;
  EXPECT_EQ(std::count(t[0].begin(), t[0].end(), '('), 2 + 9) << t[0];
  EXPECT_NE(t[0].find("(\"PREMIERPO\" 100 2180.0 1690.0 1.0e+38)"), std::string::npos) << t[0];

  const Outcome encore = zurerevTopo("", calcul + "dlg click 1108\ndlg ok\n(zrtopo_tables)\n");
  EXPECT_EQ(encore.status, 1) << encore.out;
  EXPECT_NE(encore.out.find("CORRMCARRES abandonnée : Aucun point n'est placé : 1 nom(s) coupé(s) à 9 caractères remplacerai(en)t "
                            "le point de la table qui porte ces 9 caractères, peut-être un autre point, la table ne "
                            "gardant pas la suite des noms : PREMIERPOINT1 et PREMIERPO de la table. Raccourcissez leurs "
                            "noms dans le fichier .mc."),
            std::string::npos)
      << encore.out;
  EXPECT_TRUE(tables(encore.out).empty()) << encore.out;
}
