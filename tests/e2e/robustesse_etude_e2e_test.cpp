// A road study in zurerev fed with what people get wrong: each case is the smallest script that
// once went astray, run by the real program, the drawing saved after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "terrain_run.h"

namespace {

// Road studies on the straight profile of TerrainRun::profilDroit.
class RobustesseEtude : public TerrainRun {};

// A spacing a few zeros too small would put millions of stations along the profile and never end:
// it is refused with the smallest spacing the profile takes, and the next answer typed is asked
// (a script stops there instead).
TEST_F(RobustesseEtude, AStationSpacingFarTooSmallIsRefused) {
  const Outcome r = tape(profilDroit(1) + "FindPtrav\n0.00001\n25\n\nCHECKLIST\ndlg show\ndlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("La distance doit être d'au moins 0.001 : 100000 profils en travers au plus sur 100."),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Oui\tEmplacements Prof en travers connus"), std::string::npos) << r.out;
}

// Renumbering a profile whose markers were never drawn, the plan loop left at once, the only
// assignment deleted: each used to leave an empty group, which other programs' audits remove as
// an error. The saved drawing's audit finds nothing to mend, and the markers drawn later are
// grouped again.
TEST_F(RobustesseEtude, NoEmptyGroupIsLeftInTheDrawing) {
  const Outcome r = script(profilDroit(2) + "FindPtrav\n20\n\nEDITNUMEROT\ndlg cancel\nPlanGrep\nFin\n"
                                        "AffPtravType\nDistance\n50\ndlg ok\nFin\nAffPtravType\nEditer\n50,15\nFin\n"
                                        "SAVEAS vide.dxf\nPlanVRep\nSAVEAS reperes.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const Outcome vide = verifie("dxf_audit.py vide.dxf");
  EXPECT_EQ(vide.status, 0) << vide.out;
  EXPECT_EQ(vide.out.find("FIX"), std::string::npos) << vide.out;
  const Outcome reperes = verifie("dxf_audit.py reperes.dxf");
  EXPECT_EQ(reperes.out.find("FIX"), std::string::npos) << reperes.out;
  write("groupes.py",
        "import ezdxf\n"
        "print('groupes', sorted(len(g) for n, g in ezdxf.readfile('reperes.dxf').groups))\n");
  const Outcome groupes = py("groupes.py");
  EXPECT_NE(groupes.out.find("groupes [12]"), std::string::npos) << groupes.out;
}

// The small road study of etude/ (a sloping terrain, a road profile with its stations, the
// default road set, the surfaces "Remblai" and "Deblai"), loaded into a new drawing. Values far
// too large for what they size are asked again or refused where they are typed: what the session
// did is saved, read back when the drawing opens, written to a project file and read from it.
class EtudeAuxLimites : public TerrainRun {
 protected:
  void SetUp() override {
    TerrainRun::SetUp();
    ASSERT_EQ(run(std::string(ZR_ETUDE_ROUTE) + " " + (dir_ / "etude.DAT").string()).status, 0);
  }
  // The study loaded, `travail` run (as a script, or typed at the command line where a refused
  // answer is asked again), the drawing saved as etude.dxf; the output from the loading on.
  Outcome travailler(const std::string& travail, bool auClavier = false) {
    // The drawing of a former run goes: SAVEAS would ask before replacing it.
    std::filesystem::remove(dir_ / "etude.dxf");
    const std::string lignes = "LoadPrj\netude.DAT\n" + travail + "SAVEAS etude.dxf\n";
    Outcome r = auClavier ? tape(lignes) : script(lignes);
    const size_t debut = r.out.find("LoadPrj");
    if (debut != std::string::npos) r.out.erase(0, debut);
    return r;
  }
  // etude.dxf opened again, its terrain data written to a project file and read back from it,
  // then `suite`.
  Outcome rouvrir(const std::string& suite = "") {
    // The files of a former run go: SavePrj and ExportCub would ask before replacing them.
    for (const char* nom : {"relu.DAT", "relu.txt"}) std::filesystem::remove(dir_ / nom);
    return script("SavePrj\nrelu.DAT\nLoadPrj\nrelu.DAT\n" + suite, "etude.dxf");
  }
  // No message says that data was set aside, not saved or not read.
  static void rienPerdu(const Outcome& r) {
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* perte : {"ERREUR", "illisibles", "non enregistr", "Format du fichier incorrect", "non chargé",
                              "non écrit"})
      EXPECT_EQ(r.out.find(perte), std::string::npos) << perte << "\n" << r.out;
  }
  static size_t compter(const std::string& texte, const std::string& motif) {
    size_t n = 0;
    for (size_t i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + 1)) ++n;
    return n;
  }
};

// A value whose results a record could not hold is asked again at its prompt; the next answer
// typed is taken and kept through the save, the opening and the project file. Each row once made
// the save drop the session's terrain data.
TEST_F(EtudeAuxLimites, PromptsAskAgainForValuesWhoseResultsCannotBeStored) {
  const struct {
    const char* cas;
    std::string travail;
    std::string refus;
    std::string relecture;  // run after the reopening
    std::string attendu;    // in its output
    int ligne;              // where the same lines stop as a script (after LoadPrj and its file)
  } cas[] = {
      // The frame is 2.2 times the half width: 1e308 would make it infinite.
      {"half width of the sheets' frame", "Calculer\n1e308\n20\n\n", "Valeur trop grande : 4.54545e+14 au plus.",
       "ExportCub\nres.txt\n", "Résultats écrits dans res.txt", 4},
      // The text size multiplies into every size of the sheets.
      {"text size of the sheets", "Calculer\n20\n\nDessTous\n0,0\n3\n2\n3\n1e308\n0.25\n",
       "Valeur trop grande : 1e+06 au plus.", "ExportCub\nres.txt\n", "Résultats écrits dans res.txt", 11},
      // z' = a z + b beyond the terrain's bound; then every altitude raised by 2: the study's
      // z = 101 + 0.015 x + 0.05 y, x in -30 .. 134.44, y in -60 .. 60, plus 2.
      {"coefficient of TNTRANSFORMZ", "TNTRANSFORMZ\n1e308\n0\n1\n2\n",
       "Les altitudes obtenues dépasseraient 1e+15 : valeurs refusées.", "STATTRIANG\ndlg show\ndlg ok\n", "Limites Z: 99.5500 - 108.0166",
       5},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    const Outcome r = travailler(c.travail, /*auClavier=*/true);
    rienPerdu(r);
    EXPECT_NE(r.out.find(c.refus), std::string::npos) << r.out;
    std::filesystem::remove(dir_ / "res.txt");  // the former case's: ExportCub would ask
    const Outcome relu = rouvrir(c.relecture);
    rienPerdu(relu);
    EXPECT_NE(relu.out.find(c.attendu), std::string::npos) << relu.out;
    // A script cannot answer again: it stops at the refused value.
    const Outcome arret = script("LoadPrj\netude.DAT\n" + c.travail);
    EXPECT_EQ(arret.status, 1) << arret.out;
    EXPECT_NE(arret.out.find("travail.scr:" + std::to_string(c.ligne) + ": réponse refusée: " + c.refus), std::string::npos)
        << arret.out;
  }
}

// Every field of the road parameter dialog and of its ditch, slope and berm dialogs refuses 1e308,
// one at a time, and takes the largest value the records keep (1e6; 1 for the road set's falls,
// in m/m) typed after it; the study is computed with them, its results finite, and nothing is
// lost on saving and reading back.
TEST_F(EtudeAuxLimites, RoadDialogsRefuseWhatTheRecordsCannotHold) {
  const std::vector<int> route = {1289, 1194, 1213, 1230, 1165, 1200, 1215, 1227, 1180, 1178, 1290, 1292, 1287};
  const std::vector<int> pentesRoute = {1204, 1219, 1224, 1235, 1210, 1217, 1221, 1232, 1207, 1238};
  const std::vector<int> fosses = {1257, 1258, 1158, 1174, 1181, 1188, 1196, 1203, 1259, 1261, 1172,
                                   1208, 1211, 1214, 1216, 1264, 1266, 1218, 1220, 1222, 1225, 1228};
  const std::vector<int> talus = {1255, 1256, 1173, 1179, 1155, 1167, 1191, 1199};
  const std::vector<int> deblais = {1260, 1262, 1161, 1169, 1175, 1197};
  const std::vector<int> remblais = {1265, 1267, 1268, 1269, 1270, 1271};
  // `improbables`: the sizes of those fields that no road has, each confirmed at OK ("dlg oui").
  const auto champs = [](const std::vector<int>& ids, const std::string& borne = "1000000", bool fermer = true,
                         size_t improbables = 0) {
    std::string s;
    for (int id : ids) {
      const std::string champ = "dlg set " + std::to_string(id);
      // Refused: the message box shown, then closed; the bound taken.
      s += champ + " 1e308\ndlg ok\ndlg show\ndlg ok\n" + champ + " " + borne + "\n";
    }
    if (!fermer) return s;
    s += "dlg ok\n";
    for (size_t k = 0; k < improbables; ++k) s += "dlg oui\n";
    return s;
  };
  const std::string sousDialogues = "dlg click 1186\n" + champs(fosses, "1000000", true, fosses.size() - 1) +
                                    "dlg click 1291\n" + champs(talus) + "dlg check 1293 1\ndlg click 1288\n" +
                                    champs(deblais) + "dlg check 1295 1\ndlg click 1294\n" + champs(remblais);
  const Outcome t = travailler("AffPtravType\nDistance\n50\n" + sousDialogues + champs(pentesRoute, "1", false) +
                                   champs(route, "1000000", true, route.size()) + "Fin\n" +
                                   "Calculer\n20\n\nExportCub\nres.txt\n",
                               /*auClavier=*/true);
  rienPerdu(t);
  // The stripping depth (1180), the ditch's berm gradient (1203) and the berms are checked with the
  // framework's message; the road set's and the ditches' other sizes, the slopes and the road set's
  // falls name their field (and say their unit). Each refusal is said once: on the command line,
  // or by its message box as it opens (which does not say again what the command line just said).
  const size_t n = 2 + deblais.size() + remblais.size();
  EXPECT_EQ(compter(t.out, "Entrez un nombre compris entre "), n) << t.out;
  EXPECT_EQ(compter(t.out, "Valeur 1e+308 refusée pour « "), route.size() - 1 + fosses.size() - 1 + talus.size())
      << t.out;
  // The slopes' fields by their place, not by the "/" between dx and dy.
  EXPECT_EQ(compter(t.out, "Valeur 1e+308 refusée pour « dy (m) » des remblais à droite : de 1e-06 à 1000000."), 1u)
      << t.out;
  EXPECT_EQ(compter(t.out, " : une largeur, une hauteur ou un diamètre se donne en mètres"),
            route.size() - 1 + fosses.size() - 1)
      << t.out;
  EXPECT_EQ(compter(t.out, "Pente 1e+308 refusée pour « "), pentesRoute.size()) << t.out;
  // The sizes no road has, each said and confirmed: the ditches' but the berm's gradient, every
  // size of the road set.
  EXPECT_EQ(compter(t.out, "1000000 m, au-delà de ce qu'une route peut avoir"), fosses.size() - 1 + route.size())
      << t.out;
  const Outcome relu = rouvrir("ExportCub\nrelu.txt\n");
  rienPerdu(relu);
  write("finis.py",
        "import math\n"
        "for f in ('res.txt', 'relu.txt'):\n"
        "    lignes = open(f, encoding='cp1252').read().splitlines()[2:]\n"
        "    v = [float(x) for l in lignes for x in l.split('\\t')[1:-1]]\n"
        "    print(f, len(lignes), all(math.isfinite(x) for x in v))\n");
  const Outcome finis = py("finis.py");
  EXPECT_NE(finis.out.find("res.txt 6 True"), std::string::npos) << finis.out;
  EXPECT_NE(finis.out.find("relu.txt 6 True"), std::string::npos) << finis.out;
}

// The first numbers of the stations are bounded so that every station's number fits: the
// extremes of a 32-bit integer are refused, the bound itself kept and counted on from.
TEST_F(EtudeAuxLimites, StationNumbersStayWithinTheirBound) {
  const Outcome r = travailler(
      "EDITNUMEROT\ndlg set 1087 2147483647\ndlg ok\ndlg show\ndlg ok\ndlg set 1087 -2147483648\ndlg ok\ndlg show\n"
      "dlg ok\ndlg set 1087 1000000\ndlg set 1089 -2147483648\ndlg ok\ndlg show\ndlg ok\ndlg set 1089 -1000000\n"
      "dlg ok\n",
      /*auClavier=*/true);
  rienPerdu(r);
  EXPECT_EQ(compter(r.out, "Entrez un nombre entier compris entre -1000000 et 1000000."), 3u) << r.out;
  // The reopened study's stations, written to a profile file, are numbered on from the bound.
  const Outcome relu =
      rouvrir("EXPORTTOPL\ndlg select 1103 0\ndlg click 1118\ndlg set 1102 p1.PL\ndlg click 159\ndlg ok\ndlg cancel\n");
  rienPerdu(relu);
  std::ifstream pl(dir_ / "p1.PL");
  const std::string texte((std::istreambuf_iterator<char>(pl)), std::istreambuf_iterator<char>());
  EXPECT_NE(texte.find("\"1000005\"\t100.0000"), std::string::npos) << texte;
}

// A drawn profile view whose level or origin was damaged is no view, or gives a project line that
// no record could keep: the project line stays as it was and the drawing keeps its terrain data
// whole. Before, each row made the saved drawing's terrain record unreadable.
TEST_F(EtudeAuxLimites, AProfileViewBeyondTheRecordsGivesNoProjectLine) {
  const struct {
    const char* cas;
    std::string groupe;  // put in place of the view's first group of that code
    std::string refus;
  } cas[] = {
      {"comparison level 1e308", "'(1040 . 1e308)", "Mauvais choix"},
      {"comparison level 1e15", "'(1040 . 1e15)", "Mauvais choix : altitudes au-delà de 1e+15."},
      {"origin 1e308", "'(1011 1e308 200.0 0.0)", "Mauvais choix"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    const std::string code = c.groupe.substr(2, 4);
    const Outcome r = travailler(
        "VoirPlong\n0,200\n\n\n"
        "(setq e (entlast))\n"
        "(setq d (entget e '(\"ZUREREV4\")))\n"
        "(setq x (cadr (assoc -3 d)))\n"
        "(entmod (subst (list -3 (subst " + c.groupe + " (assoc " + code + " (cdr x)) x)) (assoc -3 d) d))\n"
        "(entmake '((0 . \"LINE\") (10 0.0 230.0 0.0) (11 100.0 250.0 0.0)))\n"
        "GetProjet\n(car (list e))\n(entlast)\n");
    rienPerdu(r);
    EXPECT_NE(r.out.find(c.refus), std::string::npos) << r.out;
    rienPerdu(rouvrir());
  }
}

// A name longer than a project file keeps is refused where it is typed; the study saves and reads
// back whole.
TEST_F(EtudeAuxLimites, NamesTooLongForTheRecordsAreRefusedAsTyped) {
  const std::string longue(10000, 'n');
  const Outcome r = travailler(
      "Surfaces\ndlg select 1280 1\ndlg select 1281 0\ndlg set 1283 " + longue + "\ndlg click 1185\ndlg show\ndlg ok\n"
      "dlg ok\nGERERMNT\ndlg set 1237 " + longue + "\ndlg click 1234\ndlg show\ndlg ok\ndlg set 1237 court\n"
      "dlg click 1234\ndlg ok\n");
  rienPerdu(r);
  EXPECT_EQ(compter(r.out, "Nom trop long : 259 caractères au plus."), 2u) << r.out;
  EXPECT_EQ(r.out.find("Nouveau nnn"), std::string::npos) << r.out;
  rienPerdu(rouvrir());
}

}  // namespace
