// What the drawing shows of a profile follows the profile, in zurerev: the profile view says when
// its ground line is no longer the terrain model's; INVERSERAXE keeps the stations where they are,
// the design line and the road sets (the sections computed again are the former ones mirrored),
// or names what it would drop and asks first; PLANGREP refuses a label another station holds,
// the numbering passing over a typed number, and names the first and last labels a run changed;
// LOADPRJ and FINDPTRAV draw the plan markers again when the stations are not those they show,
// and PLANGREP refuses a marker of no station.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "terrain_run.h"

namespace {

class ProfilSuivi : public TerrainRun {
 protected:
  // The plane of profilDroit, `dz` higher: the lines of a point file.
  static std::string planEleve(double dz) {
    std::string points;
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 6; ++j) {
        char ligne[96];
        std::snprintf(ligne, sizeof ligne, "%.3f %.3f %.3f\n", -50.0 + 20.0 * i, -60.0 + 20.0 * j,
                      100.0 + 0.02 * (-50.0 + 20.0 * i) + dz);
        points += ligne;
      }
    return points;
  }
  // The standard profile of profilDroit with its stations every 10, numbered and marked in plan.
  std::string profilReperes() { return profilDroit(1) + "FindPtrav\n10\n\nRenumPtrav\nPlanVRep\n"; }
  // The strings of the drawing's TEXT entities, sorted, printed between "<textes " and ">".
  static std::string textes() {
    return "(setq s (ssget \"X\" '((0 . \"TEXT\"))) i 0 l nil)\n"
           "(while (< i (sslength s)) (setq l (cons (cdr (assoc 1 (entget (ssname s i)))) l) i (1+ i)))\n"
           "(princ (strcat \"\\n<textes \" (itoa (sslength s)) \">\"))\n";
  }
  // The rows of an ExportCub table by chainage: X, Y and the two areas.
  std::map<double, std::vector<double>> lignesCub(const std::string& nom) const {
    std::ifstream in(dir_ / nom);
    std::map<double, std::vector<double>> lignes;
    std::string ligne;
    for (int n = 0; std::getline(in, ligne); ++n) {
      std::vector<std::string> champs;
      std::stringstream flux(ligne);
      for (std::string c; std::getline(flux, c, '\t');) champs.push_back(c);
      if (n < 2 || champs.size() < 6) continue;
      lignes[std::stod(champs[1])] = {std::stod(champs[2]), std::stod(champs[3]), std::stod(champs[4]),
                                      std::stod(champs[5])};
    }
    return lignes;
  }
};

// The terrain model triangulated again 2 m higher: the view drawn then says its ground line is the
// former one and names PrelevAltis; sampled again, the view says nothing more.
TEST_F(ProfilSuivi, TheProfileViewSaysItsGroundLineIsOutOfDate) {
  write("plus2.xyz", planEleve(2.0));
  const std::string voir = "VoirPlong\n0,200\n\n\n";
  const Outcome o = script(profilDroit(1) + voir + "(princ \"\\n<nouveau>\")\nTriangulFXYZ\nplus2.xyz\n" + voir +
                           "(princ \"\\n<preleve>\")\nPrelevAltis\n" + voir);
  ASSERT_EQ(o.status, 0) << o.out;
  const std::string avant = o.out.substr(0, o.out.find("<nouveau>"));
  const std::string nouveau = o.out.substr(o.out.find("<nouveau>"), o.out.find("<preleve>") - o.out.find("<nouveau>"));
  const std::string preleve = o.out.substr(o.out.find("<preleve>"));
  const std::string attention =
      "Attention : ligne de terrain périmée, le MNT « Terrain Naturel » a changé depuis qu'elle a été prélevée : ce "
      "profil en long montre l'ancien terrain ; relancez PrelevAltis, puis VoirPlong.";
  EXPECT_EQ(avant.find("Attention : ligne de terrain"), std::string::npos) << o.out;
  EXPECT_NE(nouveau.find("Profil en long dessiné : 1 ligne(s)"), std::string::npos) << o.out;
  EXPECT_NE(nouveau.find(attention), std::string::npos) << o.out;
  EXPECT_NE(preleve.find("Profil en long dessiné : 1 ligne(s)"), std::string::npos) << o.out;
  EXPECT_EQ(preleve.find("Attention : ligne de terrain"), std::string::npos) << o.out;
}

// The small road study with a second, lopsided road set at 40 (wider and steeper on the left, a
// widening): reversed, its sections computed again are the former ones mirrored, each station at
// the same point, its areas the same (the mirror leaves an area as it was, so the table before is
// the reference); reversed again, the table is back.
TEST_F(ProfilSuivi, AReversedRoadKeepsItsStationsDesignLineAndRoadSets) {
  ASSERT_EQ(run(std::string(ZR_ETUDE_ROUTE) + " " + (dir_ / "etude.DAT").string()).status, 0);
  const std::string calculer = "Calculer\n\n\n";
  const Outcome o = script(
      "LoadPrj\netude.DAT\n"
      "AffPtravType\nDistance\n40\ndlg set 1289 5\ndlg set 1165 3\ndlg set 1204 0.02\n"
      "dlg set 1210 0.06\ndlg set 1213 1.5\ndlg ok\nFin\n" +
      calculer + "ExportCub\navant.txt\nINVERSERAXE\n" + calculer + "ExportCub\ninverse.txt\n" + "INVERSERAXE\n" +
      calculer + "ExportCub\nretour.txt\n");
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("Axe du profil Route inversé : longueur 100.000 ; 6 point(s) coté(s) gardé(s) à leur place (la "
                       "distance d devient 100.000 - d) et renuméroté(s), ligne projet inversée."),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("Jeux de paramètres route gardés : 2 affectation(s) à leur place, 2 jeu(x) retourné(s)"),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("6 profil(s) en travers calculé(s) supprimé(s) : relancez Calculer."), std::string::npos)
      << o.out;
  const auto avant = lignesCub("avant.txt"), inverse = lignesCub("inverse.txt"), retour = lignesCub("retour.txt");
  ASSERT_EQ(avant.size(), 6u) << o.out;
  ASSERT_EQ(inverse.size(), 6u) << o.out;
  ASSERT_EQ(retour.size(), 6u) << o.out;
  double remblai = 0, deblai = 0;
  for (const auto& [d, a] : avant) {
    const auto i = inverse.find(100.0 - d);
    ASSERT_NE(i, inverse.end()) << d;
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(i->second[k], a[k], 2e-6) << d << " " << k;
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(retour.at(d)[k], a[k], 2e-6) << d << " " << k;
    remblai += a[2];
    deblai += a[3];
  }
  // The lopsided set tells the sides apart: both fill and cut are there.
  EXPECT_GT(remblai, 1.0);
  EXPECT_GT(deblai, 1.0);
}

// Two neighbouring road sets that differ in their berms cannot be reversed exactly: INVERSERAXE
// names them and asks, Non by default (nothing changes); Oui reverses, drops the sets and says so.
TEST_F(ProfilSuivi, AReversalThatWouldDropTheRoadSetsAsksFirst) {
  ASSERT_EQ(run(std::string(ZR_ETUDE_ROUTE) + " " + (dir_ / "etude.DAT").string()).status, 0);
  const std::string checklist = "CHECKLIST\ndlg show\ndlg ok\n";
  const Outcome o = script(
      "LoadPrj\netude.DAT\n"
      "AffPtravType\nDistance\n40\ndlg check 1293 0\ndlg ok\nFin\n"
      "INVERSERAXE\n\n(princ \"\\n<non>\")\n" +
      checklist + "(princ \"\\n<oui>\")\nINVERSERAXE\nOui\n" + checklist);
  ASSERT_EQ(o.status, 0) << o.out;
  const size_t non = o.out.find("<non>"), oui = o.out.find("<oui>");
  ASSERT_NE(oui, std::string::npos) << o.out;
  const std::string question =
      "L'inversion supprimerait l'affectation (2) et les 2 jeu(x) de paramètres route du profil Route : deux jeux de "
      "paramètres route voisins n'ont pas les mêmes fossés, talus ou banquettes, que le tronçon entre eux prend du "
      "premier (à 0.000).";
  EXPECT_NE(o.out.substr(0, non).find(question), std::string::npos) << o.out;
  EXPECT_NE(o.out.substr(0, non).find("Axe non inversé : le profil Route reste tel qu'il était."), std::string::npos)
      << o.out;
  const std::string apresNon = o.out.substr(non, oui - non), apresOui = o.out.substr(oui);
  EXPECT_NE(apresNon.find("Oui\tProfils en travers types mis en place"), std::string::npos) << o.out;
  EXPECT_NE(apresOui.find("Affectation supprimée (2) avec les jeux de paramètres route : AffPtravType la refait."),
            std::string::npos)
      << o.out;
  EXPECT_NE(apresOui.find("Non\tProfils en travers types mis en place"), std::string::npos) << o.out;
  EXPECT_NE(apresOui.find("Oui\tAltitudes projet connues"), std::string::npos) << o.out;
}

// Station 30 ("4") labelled P4: the plain labels after it are numbered again (40 becomes "4"), and
// the run names the first and last label it changed. Then, each run alone on that drawing, a
// label another station holds is refused naming that station (a script stops there), the labels
// as they were; "4" typed on the station that holds it is taken, and the numbering passes over
// it rather than give it to 50 as well.
TEST_F(ProfilSuivi, PlanGrepRefusesALabelAnotherStationHolds) {
  const Outcome o = script(profilReperes() + "PlanGrep\nE\n30,-17\nP4\nF\nSAVEAS edite.dxf\n");
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("Points cotés du profil P : 11 (0 ajouté(s), 0 supprimé(s), 8 libellé(s) modifié(s))."),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("Libellés modifiés : du point coté 30.0000 (« 4 » devenu « P4 ») au point coté 100.0000 (« 11 » "
                       "devenu « 10 »)."),
            std::string::npos)
      << o.out;
  const struct {
    const char* texte;
    const char* refus;
  } refusees[] = {
      {"6",
       "travail.scr:4: réponse refusée: Libellé « 6 » refusé : le point coté 60.0000 le porte déjà ; libellés "
       "inchangés."},
  };
  for (const auto& r : refusees) {
    const Outcome arret =
        script(std::string("PlanGrep\nE\n40,-17\n") + r.texte + "\n(princ \"jamais\")\n", "edite.dxf");
    EXPECT_EQ(arret.status, 1) << arret.out;
    EXPECT_NE(arret.out.find(r.refus), std::string::npos) << arret.out;
    EXPECT_EQ(arret.out.find("jamais"), std::string::npos) << arret.out;
  }
  const Outcome pris = script("PlanGrep\nE\n40,-17\n4\nF\n", "edite.dxf");
  ASSERT_EQ(pris.status, 0) << pris.out;
  EXPECT_NE(pris.out.find("Points cotés du profil P : 11 (0 ajouté(s), 0 supprimé(s), 0 libellé(s) modifié(s))."),
            std::string::npos)
      << pris.out;
}

// A station added at 45 after the project was saved, then LOADPRJ of that project: the markers are
// drawn again for the 11 stations it holds (the one at 45 and its label go, 50 is "6" again);
// LOADPRJ of the same project again finds them right and says nothing. FINDPTRAV placing the
// stations every 25 draws them again too, said. A marker text kept aside from a former state (made
// here at 12.5, where no station is) is refused by PLANGREP, saying why.
TEST_F(ProfilSuivi, LoadPrjDrawsTheMarkersOfTheStationsItReads) {
  const std::string ancien =
      "(setq x (cadr (assoc -3 (entget (ssname (ssget \"X\" '((0 . \"TEXT\") (-3 (\"ZUREREV4\")))) 0) "
      "'(\"ZUREREV4\")))))\n"
      "(entmake (list '(0 . \"TEXT\") '(10 12.5 -17.0 0.0) '(40 . 2.0) '(1 . \"ancien\") (list -3 (list \"ZUREREV4\" "
      "(assoc 1071 (cdr x)) '(1070 . 3) '(1040 . 12.5)))))\n";
  const Outcome o = script(profilReperes() + "SavePrj\navant.dat\nPlanGrep\nDistance\n45\nFin\n" + textes() +
                           "(princ \"\\n<charge>\")\nLoadPrj\navant.dat\n" + textes() +
                           "(princ \"\\n<encore>\")\nLoadPrj\navant.dat\n(princ \"\\n<fin>\")\n"
                           "FindPtrav\n25\n\n" + textes() + ancien + "PlanGrep\nE\n(entlast)\n");
  EXPECT_EQ(o.status, 1) << o.out;
  const size_t charge = o.out.find("<charge>"), encore = o.out.find("<encore>"), fin = o.out.find("<fin>");
  ASSERT_NE(fin, std::string::npos) << o.out;
  EXPECT_NE(o.out.substr(0, charge).find("<textes 12>"), std::string::npos) << o.out;
  EXPECT_NE(o.out.substr(charge, encore - charge)
                .find("Repères en plan du profil P redessinés d'après le projet chargé : 11 point(s) coté(s), 12 "
                      "repère(s) d'avant effacé(s)."),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.substr(charge, encore - charge).find("<textes 11>"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.substr(encore, fin - encore).find("Repères en plan"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Repères en plan du profil P redessinés d'après ses points cotés : 5 point(s) coté(s), 11 "
                       "repère(s) d'avant effacé(s).",
                       fin),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("<textes 5>", fin), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("réponse refusée: Repère refusé : le profil n'a pas de point coté à 12.5000, ce repère date "
                       "d'un état antérieur de ses points cotés (ERASE l'efface, PlanVRep dessine ceux des points "
                       "cotés)."),
            std::string::npos)
      << o.out;
}

}  // namespace
