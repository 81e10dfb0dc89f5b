// Cross-section sheets in zurerev: a road study restored from its project file is computed, then
// C:DessSerie draws five of its six stations at three per row and the saved drawing is read back
// with ezdxf: the rows, one polyline per list and station on the list's layer, the headers with
// the surfaces of the exported table, and each sheet's comparison plane against its sections.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "terrain_run.h"

namespace {

class PlanchesPtrav : public TerrainRun {
 protected:
  std::string lire(const std::string& nom) const {
    std::ifstream in(dir_ / nom, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(PlanchesPtrav, SeriesOfFiveSheetsOnARoadStudy) {
  ASSERT_EQ(run(std::string(ZR_ETUDE_ROUTE) + " " + (dir_ / "etude.DAT").string()).status, 0);
  const Outcome r = script(
      "LoadPrj\netude.DAT\n"
      "Calculer\n20\n\n"
      // Numbers 5 and 1, then the layout: corner, 3 per row, row gap 2, sheet gap 3, text 0.25.
      "DessSerie\n5\n1\n0,0\n3\n2\n3\n0.25\n\n"
      "ExportCub\nresultats.txt\n"
      // One sheet alone asks only the corner and the text height.
      "Dess1\nDistance\n200\n0,-200\n0.25\n\n"
      "SAVEAS planches.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Nombre de profils par lignes <3>"), std::string::npos) << r.out;
  // The gap between two sheets of a row is horizontal, as its prompt says.
  EXPECT_NE(r.out.find("Distance horizontale entre deux profils sur la même ligne <1.0>"), std::string::npos) << r.out;
  const size_t un = r.out.find("Numero / Position du profil en travers a afficher 0 .. 100.0000 : ");
  ASSERT_NE(un, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Nombre de profils par lignes", un), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("fonction non disponible"), std::string::npos) << r.out;

  const Outcome v = verifie("planches_ptrav_verifier.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("feuilles 6\n"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("erreurs []\n"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("rangees 1 1 True\n"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("ecart 0.0\n"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("colonnes 0.0\n"), std::string::npos) << v.out;
}

// DessTous after a station was added and the set computed again replaces the sheets it drew
// before at the same corner: one header per station there, the former sheets gone; UNDO takes
// back the new drawing and the erasure in one step. DessTous elsewhere replaces them too, counted:
// the drawing holds one series of the profile's sheets.
TEST_F(PlanchesPtrav, DessTousAgainReplacesItsFormerSheets) {
  ASSERT_EQ(run(std::string(ZR_ETUDE_ROUTE) + " " + (dir_ / "etude.DAT").string()).status, 0);
  const std::string calculer = "Calculer\n20\n\n";
  const std::string dessTous = "DessTous\n0,0\n3\n2\n3\n0.25\n";
  const std::string entetes =
      "(princ (strcat \"\\n<entetes \" (itoa (sslength (ssget \"X\" '((0 . \"TEXT\") (1 . \"Profil Num:*\"))))) "
      "\">\"))\n";
  const Outcome r = script("LoadPrj\netude.DAT\n" + calculer + dessTous + entetes + "PlanGrep\nDistance\n50\nFin\n" +
                           calculer + dessTous + entetes + "UNDO\n1\n" + entetes +
                           "DessTous\n0,-1000\n3\n2\n3\n0.25\n" + entetes + "INVERSERAXE\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const size_t premier = r.out.find("<entetes 6>");
  ASSERT_NE(premier, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("6 planche(s) du profil", premier), std::string::npos) << r.out;
  const size_t second = r.out.find("<entetes 7>", premier);
  ASSERT_NE(second, std::string::npos) << r.out;
  const size_t annule = r.out.find("<entetes 6>", second);
  ASSERT_NE(annule, std::string::npos) << r.out;
  const size_t ailleurs = r.out.find("6 planche(s) du profil Route dessinée(s) avant ailleurs effacée(s)", annule);
  ASSERT_NE(ailleurs, std::string::npos) << r.out;
  const size_t dernier = r.out.find("<entetes 7>", ailleurs);
  ASSERT_NE(dernier, std::string::npos) << r.out;
  // INVERSERAXE moves every station: the sheets drawn before stay, said with where they lie.
  EXPECT_NE(r.out.find("7 planche(s) du profil Route dessinée(s) avant restent (de 0.000,-10", dernier), std::string::npos)
      << r.out;
}

// The sheets of one DessTous are replaced together, whatever part of them the new drawing lies
// over: fewer stations after FindPtrav at the same layout, then the same stations laid out one per
// row. UNDO of a replacement gives back the former sheets with their groups, so that drawing again
// at the same place replaces them again rather than drawing over them; the drawing saved after the
// UNDO holds one group per sheet.
TEST_F(PlanchesPtrav, ANewDrawingReplacesTheWholeSeriesItLiesOverAndUndoGivesBackItsGroups) {
  ASSERT_EQ(run(std::string(ZR_ETUDE_ROUTE) + " " + (dir_ / "etude.DAT").string()).status, 0);
  const std::string calculer = "Calculer\n20\n\n";
  const auto dessTous = [](int parLigne) { return "DessTous\n0,0\n" + std::to_string(parLigne) + "\n2\n3\n0.25\n"; };
  // The count of sheet headers in the drawing, printed after `etape`.
  const auto entetes = [](const std::string& etape) {
    return "(princ (strcat \"\\n<entetes " + etape +
           " \" (itoa (sslength (ssget \"X\" '((0 . \"TEXT\") (1 . \"Profil Num:*\"))))) \">\"))\n";
  };
  const Outcome r = script("LoadPrj\netude.DAT\n" + calculer + dessTous(3) + entetes("a") +
                           // Stations every 50 m: 3 sheets over the first row of the 6.
                           "FindPtrav\n50\nLongueur\nRenumPtrav\n" + calculer + dessTous(3) + entetes("b") +
                           // One sheet per row: only the first lies over the former first sheet.
                           dessTous(1) + entetes("c") + "UNDO\n1\nSAVEAS annule.dxf\n" + dessTous(1) +
                           entetes("d"));
  ASSERT_EQ(r.status, 0) << r.out;
  size_t i = r.out.find("<entetes a 6>");
  ASSERT_NE(i, std::string::npos) << r.out;
  // FindPtrav moved the stations: the sheets drawn before stay, said, until DessTous replaces them.
  for (const char* attendu : {"6 planche(s) du profil Route dessinée(s) avant restent (de 0.000,",
                              "elles montrent les points cotés d'avant ; DessTous les remplace toutes.",
                              "6 planche(s) du profil Route dessinée(s) avant effacée(s) : 3 au même endroit et les 3 "
                              "autres de leur série ; les nouvelles les remplacent (UNDO les rend).",
                              "<entetes b 3>",
                              "3 planche(s) du profil Route dessinée(s) avant effacée(s) : 1 au même endroit et les 2 "
                              "autres de leur série",
                              "<entetes c 3>", "3 planche(s)", "<entetes d 3>"}) {
    i = r.out.find(attendu, i);
    ASSERT_NE(i, std::string::npos) << attendu << "\n" << r.out;
  }
  // The sheets' groups by number, each with its entities.
  write("groupes.py",
        "import ezdxf\n"
        "d = ezdxf.readfile('annule.dxf')\n"
        "print('groupes', sorted((int(n.rsplit('-', 1)[1]), len(list(g)) > 0) for n, g in d.groups))\n");
  const Outcome v = py("groupes.py");
  EXPECT_NE(v.out.find("groupes [(8, True), (9, True), (10, True)]\n"), std::string::npos) << v.out;
}

// A command that adds, removes or relabels stations, LOADPRJ included, changes what the sheets
// drawn before show (their number, chainage and label): it leaves them and names them, as
// INVERSERAXE does. One that changes nothing a sheet shows says nothing of them.
TEST_F(PlanchesPtrav, CommandsChangingTheStationsNameTheSheetsDrawnBefore) {
  ASSERT_EQ(run(std::string(ZR_ETUDE_ROUTE) + " " + (dir_ / "etude.DAT").string()).status, 0);
  // The same project with a station more, at 50.
  ASSERT_EQ(script("LoadPrj\netude.DAT\nPlanGrep\nDistance\n50\nFin\nSavePrj\nsept.dat\n").status, 0);
  // Stations every 20 from 0 to 100 numbered 1 to 6, their markers in plan (a line across the
  // alignment from y = 15 to -15, the label at y = -16), six sheets drawn away from them.
  const std::string etude =
      "LoadPrj\netude.DAT\nRenumPtrav\nPlanVRep\nCalculer\n20\n\nDessTous\n0,-1000\n3\n2\n3\n0.25\n";
  // The profile view: the ground line from (0, 610) to (100, 625); a station added at 50.
  const std::string stationSurLaVue = "VoirPlong\n0,600\n\n\nGPrvPlong\n50,617.5\n50,700\nFin\n";
  const char* const kNommees =
      "6 planche(s) du profil Route dessinée(s) avant restent (de 0.000,-1009.450 à 151.725,-992.550) : elles "
      "montrent les points cotés d'avant ; DessTous les remplace toutes.";
  const struct {
    const char* quoi;
    std::string avant;     // run before the command under test
    std::string commande;  // the command under test
    bool nommees;
  } cas[] = {
      {"PlanGrep adding a station", "", "PlanGrep\nDistance\n50\nFin\n", true},
      {"PlanGrep removing one", "", "PlanGrep\nSupprimer\n40,10\nFin\n", true},
      {"PlanGrep relabelling one", "", "PlanGrep\nEdite\n60,-17\nA\nFin\n", true},
      {"GPrvPlong adding one", "", stationSurLaVue, true},
      // The station added on the view is unnumbered: the labels after it move.
      {"RenumPtrav after it", stationSurLaVue, "RenumPtrav\n", true},
      {"EditNumerot from 5", "", "EditNumerot\ndlg set 1087 5\ndlg ok\n", true},
      {"LoadPrj of a project with a station more", "", "LoadPrj\nsept.dat\n", true},
      {"RenumPtrav with the labels as they are", "", "RenumPtrav\n", false},
      // Its stations unnumbered ("*"), which a sheet does not show.
      {"LoadPrj of the same stations", "", "LoadPrj\netude.DAT\n", false},
      {"PlanGrep ended at once", "", "PlanGrep\nFin\n", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    const Outcome r = script(etude + c.avant + "(princ \"\\n<commande>\")\n" + c.commande);
    ASSERT_EQ(r.status, 0) << r.out;
    const size_t commande = r.out.find("<commande>");
    ASSERT_NE(commande, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(kNommees, commande) != std::string::npos, c.nommees) << r.out.substr(commande);
  }
}

// The sheet sizes of a set: 8 reals ('d' and 8 bytes each) then the count of names ('i'), the
// last such record of a project file whose first real (the text height) is `hauteurTextes`.
std::string tailleFeuilles(const std::string& octets, double hauteurTextes) {
  std::string debut(1, 'd');
  debut.append(reinterpret_cast<const char*>(&hauteurTextes), sizeof hauteurTextes);
  for (size_t i = octets.rfind(debut); i != std::string::npos && i > 0; i = octets.rfind(debut, i - 1)) {
    bool enregistrement = i + 73 <= octets.size() && octets[i + 72] == 'i';
    for (size_t k = 0; k < 8 && enregistrement; ++k) enregistrement = octets[i + 9 * k] == 'd';
    if (enregistrement) return octets.substr(i, 72);
  }
  return "";
}

// The set computed again takes the sheet sizes the sheets settled (text height, band and title
// sizes) into its record; the frame is the one asked again: the same half width, the height of
// the sections as offered (the sheets may have raised it).
TEST_F(PlanchesPtrav, AComputationAgainKeepsTheSheetSizes) {
  ASSERT_EQ(run(std::string(ZR_ETUDE_ROUTE) + " " + (dir_ / "etude.DAT").string()).status, 0);
  const std::string calculer = "Calculer\n20\n\n";
  const Outcome r = script("LoadPrj\netude.DAT\n" + calculer + "DessTous\n0,0\n3\n2\n3\n0.25\nSavePrj\na.DAT\n" +
                           calculer + "SavePrj\nb.DAT\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string a = tailleFeuilles(lire("a.DAT"), 0.25), b = tailleFeuilles(lire("b.DAT"), 0.25);
  ASSERT_EQ(a.size(), 72u);
  ASSERT_EQ(b.size(), 72u);
  // All but the frame's height (the fifth real), bytes 36 to 45.
  EXPECT_EQ(a.substr(0, 36), b.substr(0, 36));
  EXPECT_EQ(a.substr(45), b.substr(45));
}

// A road study's project file written by an earlier version (assignment, road set, surfaces,
// title-block lines, computed and framed set: tests/data/etude/README.md) is read whole and written
// back byte for byte.
TEST_F(PlanchesPtrav, AnEarlierProjectFileIsWrittenBackByteForByte) {
  std::filesystem::copy_file(ZR_SOURCE_DIR "/tests/data/etude/route_calculee.DAT", dir_ / "ancien.DAT");
  const Outcome r = script("LoadPrj\nancien.DAT\nSavePrj\nrelu.DAT\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string ancien = lire("ancien.DAT");
  ASSERT_GT(ancien.size(), 30000u);
  // Compared whole: a file that was not read would be written back as an empty data set.
  EXPECT_TRUE(lire("relu.DAT") == ancien) << r.out;
}

// Before a computation the sheets refuse with the missing step, ask nothing and give up: a script
// stops there.
TEST_F(PlanchesPtrav, NothingComputedNothingAsked) {
  ASSERT_EQ(run(std::string(ZR_ETUDE_ROUTE) + " " + (dir_ / "etude.DAT").string()).status, 0);
  for (const std::string commande : {"DessTous", "DessSerie", "Dess1"}) {
    SCOPED_TRACE(commande);
    const Outcome r = script("LoadPrj\netude.DAT\n" + commande + "\n(princ \"jamais\")\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("travail.scr:3: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Calculs non faits !"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Position du premier profil"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("jamais"), std::string::npos) << r.out;
  }
}

}  // namespace
