// The work profile seen, edited and handed on, in zurerev driven by scripts: on the plane example
// the profile view, the project line read from a line over it, the station lines, the ".PL" and
// ".PRV" exports, the offset lines and their table, the alignment listing, the terrain
// cross-section sheets and the alignment reversed (the drawings checked and audited with
// ezdxf); the editing loops on the view and in plan; a folder that cannot be written leaves the former files; on a real survey with a
// curved alignment, the ".PL" altitudes against the saved ".TRI" and the drawn view against the
// stored ground line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "profils_exemple.h"
#include "terrain_run.h"

namespace {

class ProfilsVues : public TerrainRun {
 protected:
  // The plane example up to its profile P1 with stations every 10, labelled and marked in plan.
  static std::string profilPlan() {
    return "TriangulFXYZ\nplan.xyz\n"
           "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
           "CREERPROFIL\n1\nP1\n50,0\nQ\n*cancel*\n"
           "FindPtrav\n10\n\nRenumPtrav\nPlanVRep\n";
  }
};

TEST_F(ProfilsVues, PlaneExampleThroughTheViewsExportsAndSheets) {
  write("plan.xyz", pointsPlan());
  const Outcome o = script(profilPlan() +
                           "VoirPlong\n0,200\n\n\n"
                           "(entmake '((0 . \"LINE\") (10 0.0 230.0 0.0) (11 100.0 250.0 0.0)))\n"
                           "GetProjet\n50,205\n50,240\n"
                           "RepOnPlong\n50,205\n"
                           "EXPORTTOPL\ndlg select 1103 0\ndlg click 1118\ndlg set 1102 p1.PL\ndlg click 159\ndlg ok\n"
                           "dlg cancel\n"
                           "EXPORTTOPTRAV\n\n\np1.PRV\n"
                           "AXEDEPORTE\n5\n3\ndlg show\ndlg ok\n"
                           "OUTAXEPLAN\ndlg click 1330\ndlg click 1334\ndlg file axes.htm\ndlg ok\ndlg ok\n"
                           "VOIRCOUPESTN\ndlg ok\n0,-200\n\n\n\n"
                           "SAVEAS p1.dxf\n"
                           "INVERSERAXE\nSAVEAS p1inverse.dxf\n");
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("Plan de comparaison zmin=      100.0000 <      100.0000> "), std::string::npos) << o.out;
  // The offset table as the dialog showed it: 5 on the left, 3 on the right, the section line
  // of an axis heading east.
  const size_t tableau = o.out.find("X Droite");
  ASSERT_NE(tableau, std::string::npos) << o.out;
  const std::string lignesTableau = o.out.substr(tableau, o.out.find("dlg ok", tableau) - tableau);
  for (const char* valeur : {"200.0000", "5.0000", "3.0000", "-3.0000"})
    EXPECT_NE(lignesTableau.find(valeur), std::string::npos) << valeur << lignesTableau;

  const Outcome v = verifie("profils_vues_verifie.py");
  ASSERT_EQ(v.status, 0) << v.out;
  // The ground line over the comparison level 100, ten times higher: its top from (0, 200) to
  // (100, 210).
  EXPECT_NE(v.out.find("bandes [[(0.0, 200.0), (0.0, 200.0), (100.0, 210.0), (100.0, 200.0)]]"), std::string::npos)
      << v.out;
  EXPECT_NE(v.out.find("rappels 11 [230.0, 232.0, 234.0]"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("pl True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("prv 11 True AD 6 10.00 104.00  "), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("deportes {'Axe deporte a gauche': [5.0], 'Axe deporte a droite': [-3.0]}"), std::string::npos)
      << v.out;
  EXPECT_NE(v.out.find("listing True 1"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("cadres 11 [4, 4, 3] 11 -200.0"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("inverse [(0.0, 100.0, 101.0, 100.0)]"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("audit []"), std::string::npos) << v.out;
}

// The profile edited from the drawing: station lines added and removed on the view, plan
// markers added by chainage and by point, removed and relabelled, the contour settings asked for
// a terrain first; a script ending inside an editing loop ends the loop and the program. A point
// beyond the profile, or a pick that is no station line, is refused: a script stops there.
TEST_F(ProfilsVues, EditingLoopsOnTheViewAndInPlan) {
  write("plan.xyz", pointsPlan());
  // Before any model, ParamVisu says what is missing and gives up.
  const Outcome sans = script("ParamVisu\n(princ \"jamais\")\n");
  EXPECT_EQ(sans.status, 1) << sans.out;
  EXPECT_NE(sans.out.find("travail.scr:1: PARAMVISU abandonnée : ** Terrain intial inconnu ! **"), std::string::npos)
      << sans.out;
  EXPECT_EQ(sans.out.find("jamais"), std::string::npos) << sans.out;
  const Outcome o = script(profilPlan() +
                           "ParamVisu\ndlg ok\n"
                           "VoirPlong\n0,200\n\n\n"
                           "GPrvPlong\n50,205\n55,0\nS\n55,202\nA\n65,0\n\n"
                           "PlanGrep\nD\n45\nP\n35,3\nS\n20,10\nE\n40,-17\nX1\nF\n"
                           "SAVEAS edite.dxf\n"
                           "GPrvPlong\n50,205\n75,0\n");
  ASSERT_EQ(o.status, 0) << o.out;
  // The end of the script stops the loop at its last prompt, and says so.
  EXPECT_NE(o.out.rfind("\nCommande arretee : le script est termine"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("par l'utilisateur"), std::string::npos) << o.out;
  const struct {
    std::string travail;
    std::string refus;
  } refusees[] = {
      {"GPrvPlong\n50,205\n150,0\n(princ \"jamais\")\n", "travail.scr:3: réponse refusée: Point hors limites"},
      {"GPrvPlong\n50,205\nS\n50,205\n(princ \"jamais\")\n",
       "travail.scr:4: réponse refusée: Echec, ce n'est pas une ligne de rappel"},
  };
  for (const auto& r : refusees) {
    const Outcome arret = script(r.travail, "edite.dxf");
    EXPECT_EQ(arret.status, 1) << arret.out;
    EXPECT_NE(arret.out.find(r.refus), std::string::npos) << arret.out;
    EXPECT_EQ(arret.out.find("jamais"), std::string::npos) << arret.out;
  }

  const Outcome v = verifie("profils_vues_verifie_2.py");
  ASSERT_EQ(v.status, 0) << v.out;
  // The line at 55 was added then removed; the one at 65 stays, and the plan markers follow the
  // stations, 65 among them.
  EXPECT_NE(v.out.find("rappels [65.0]"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("reperes [0.0, 10.0, 30.0, 35.0, 40.0, 45.0, 50.0, 60.0, 65.0, 70.0, 80.0, 90.0, 100.0]"),
            std::string::npos)
      << v.out;
  // Relabelled in order, the typed label kept and left out of the numbering.
  EXPECT_NE(v.out.find("textes 4 X1 5 False"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("audit []"), std::string::npos) << v.out;
}

// A folder that refuses new files: the exports say so and the files already there stay whole.
TEST_F(ProfilsVues, AFolderThatCannotBeWrittenKeepsTheFormerFiles) {
  write("plan.xyz", pointsPlan());
  std::filesystem::create_directories(dir_ / "ro");
  write("ro/p1.PL", "ancien PL\r\n");
  // A former export of sections, which EXPORTTOPTRAV would add to.
  const std::string ancienPrv = "AD P0 0.00 ____.__ \t-5.00\t100.00\r\n";
  write("ro/p1.PRV", ancienPrv);
  const std::string ro = (dir_ / "ro").string();
  // Modes alone do not stop every user: the folder is made immutable where modes are ignored.
  run("chmod 555 " + ro + " && (test -w " + ro + "/. && touch " + ro + "/essai 2>/dev/null && rm -f " + ro +
      "/essai && chattr +i " + ro + " 2>/dev/null; true)");
  const bool protege = run("touch " + ro + "/essai").status != 0;
  if (!protege) {
    run("chmod 755 " + ro);
    GTEST_SKIP() << "this system lets the tests write into any folder";
  }
  // Each export fails, says so and gives up: one script each.
  Outcome o = script(profilPlan() +
                     "EXPORTTOPL\ndlg select 1103 0\ndlg click 1118\ndlg set 1102 ro/p1.PL\ndlg click 159\noui\n"
                     "dlg show\ndlg ok\ndlg cancel\n");
  EXPECT_EQ(o.status, 1) << o.out;
  const Outcome travers = script(profilPlan() + "EXPORTTOPTRAV\n\n\nro/p1.PRV\noui\n");
  EXPECT_EQ(travers.status, 1) << travers.out;
  o.out += travers.out;
  run("chattr -i " + ro + " 2>/dev/null; chmod 755 " + ro);
  EXPECT_NE(o.out.find("Echec lors de la création du fichier .PL"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\nEchec lors de l'écriture du fichier ro/p1.PRV : il est laissé tel qu'il était."),
            std::string::npos)
      << o.out;
  std::ifstream pl((dir_ / "ro/p1.PL").string()), prv((dir_ / "ro/p1.PRV").string());
  std::string a, b;
  std::getline(pl, a, '\0');
  std::getline(prv, b, '\0');
  EXPECT_EQ(a, "ancien PL\r\n");
  EXPECT_EQ(b, ancienPrv);
}

// On a real survey, a line then a counter-clockwise arc of radius 8000 (the saved ".TRI" read
// with numpy): every vertex of the ground line is on the TIN; every ".PL" altitude, along the
// line and along the arc, is the TIN's at its station's point (the ground line, which merges
// points within 0.002 and is straight between its vertices, is not read there); the drawn view's
// vertices are the stored ground line's.
TEST_F(ProfilsVues, RealSurveyPlAltitudesAreTheTinsAndTheViewIsTheGroundLine) {
  ecrireLeve(1000);
  ASSERT_EQ(verifie("profils_vues_trace.py").status, 0);
  const Outcome o = script(
      "TriangulFXYZ\nleve.xyz\nSaveTri\nleve.tri\n"
      "CREERPROFIL\n1\nCourbe\n700000,5325000\n714000,5331071.796769724\nQ\n500\n\n"
      "EXPORTTOPL\ndlg select 1103 0\ndlg click 1118\ndlg set 1102 leve.PL\ndlg click 159\ndlg ok\ndlg cancel\n"
      "VoirPlong\n0,0\n\n\n"
      "SAVEAS profil.dxf\n",
      "trace.dxf");
  ASSERT_EQ(o.status, 0) << o.out;
  const Outcome v = verifie("profils_vues_verifie_3.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("sommets True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("ecart True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("vue True"), std::string::npos) << v.out;
  EXPECT_EQ(v.out.find("stations 0 "), std::string::npos) << v.out;
}

}  // namespace
