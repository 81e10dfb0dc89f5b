// Dialogs 132, 129 and 130 on drawings of the in-process host, driven as a person would: the codes
// offered and the steps refused, the reference choices, the sorts and the pop-up menu, the
// assignments, the preview, the groups of the schematic, and a report that cannot be written.
#include <string>
#include <vector>

#include "../topo/topo_fixture.h"
#include "../topo/vue_dialogue.h"
#include "Implantation/CDlgImplantationAuto.h"
#include "Implantation/CDlgParamsImplantation.h"
#include "Implantation/implantationDessin.h"
#include "CUndoMark.h"
#include "Implantation/lispImplantation.h"

namespace {

enum { kStations = 1160, kPoints = 1018, kMinimum = 1151, kMaximum = 1150 };

// Dialog 129 noting the rows of its two lists after each command and notification.
class Vue129 : public CDlgImplantationAuto {
 public:
  using CDlgImplantationAuto::CDlgImplantationAuto;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override {
    const BOOL fait = CDlgImplantationAuto::OnCommand(wp, lp);
    noter();
    return fait;
  }
  BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* resultat) override {
    const BOOL fait = CDlgImplantationAuto::OnNotify(wp, lp, resultat);
    noter();
    return fait;
  }
  void noter() {
    if (!IsWindow()) return;
    stations = lignesListe(*this, kStations);
    points = lignesListe(*this, kPoints);
  }
  std::vector<std::string> stations, points;
};

class DialoguesImplantation : public SessionTopo {
 protected:
  void SetUp() override {
    SessionTopo::SetUp();
    enregistrerModelesImplantation();
    reinitialiserParametresImplantation();
    reinitialiserTriImplantation();
  }
  // The engine on the current table and these points, named P1, P2 ...
  void preparer(std::initializer_list<std::pair<double, double>> xy) {
    std::vector<AcGePoint3d> points;
    for (const auto& [x, y] : xy) points.emplace_back(x, y, 0);
    moteur.prefixe = "P";
    moteur.preparer(pointsTableImplantation(table()), points, 100);
  }
  void ouvrir(Vue129& dialogue, std::initializer_list<std::string> lignes) {
    host.answers(lignes);
    CModuleResourceGuard ressources;
    dialogue.DoModal();
  }
  implantationAuto moteur;
};

TEST_F(DialoguesImplantation, SettingsOfferTheTablesCodesAndRefuseStepsThatCannotEnd) {
  // An empty table offers no code: the station code becomes -1.
  host.answers({"ok"});
  ASSERT_TRUE(editerParamsImplantation());
  EXPECT_EQ(parametresImplantationModule().codeStation, -1);

  reinitialiserParametresImplantation();
  remplir(table(), {{"S1", 0, 0, 0, 100}, {"X", 5, 5, 0, 5}, {"S2", 9, 9, 0, 100}, {"B", 1, 1, 0, 1}});
  ASSERT_EQ(bibliothequeCodes->indexDuCode(5), -1);
  host.answers({"set 1187 0", "ok", "ok",  // a step of 0, refused
                "set 1187 50", "set 1176 0", "ok", "ok",  // a first number of 0, refused
                "set 1176 3", "click 1182", "set 1183 0.2", "check 1188 1", "ok"});
  CModuleResourceGuard ressources;
  CDlgParamsImplantation dialogue;
  dialogue.parametres = parametresImplantationModule();
  dialogue.table = &table();
  dialogue.codes = bibliothequeCodes;
  ASSERT_EQ(dialogue.DoModal(), IDOK);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Entrez un nombre strictement positif.",
                                                  "Entrez un nombre entier compris entre 1 et 2147483647."}));
  // Code 5 joined the library; the codes borne, in library order, code 100 selected.
  const int cinq = bibliothequeCodes->indexDuCode(5);
  ASSERT_GE(cinq, 0);
  EXPECT_EQ(bibliothequeCodes->codes[cinq].libelle, "Code 5");
  const parametresImplantation& p = dialogue.parametres;
  EXPECT_EQ(p.codeStation, 100);
  EXPECT_EQ(p.pasDroites, 50);
  EXPECT_EQ(p.interpolerDroites, 1);
  EXPECT_EQ(p.premierNumero, 3);
  EXPECT_EQ(p.modeClothoides, kParErreurCorde);
  EXPECT_EQ(p.pasClothoides, 0.2);
  EXPECT_EQ(p.modeArcs, kParPas);

  // "Annuler" keeps the module's settings.
  host.answers({"select 1189 2", "set 1179 Z", "cancel"});
  EXPECT_FALSE(editerParamsImplantation());
  EXPECT_EQ(parametresImplantationModule().prefixe, "PT.");
  host.answers({"select 1189 2", "ok"});
  ASSERT_TRUE(editerParamsImplantation());
  EXPECT_EQ(parametresImplantationModule().codeStation, 5);
}

TEST_F(DialoguesImplantation, ReferencesChosenAmongTheStationsInTheListOrPicked) {
  remplir(table(), {{"A", 0, 0, 0, 100}, {"B", 0, 30, 0, 100}, {"C", 0, 100, 0, 100}});
  preparer({{5, 0}, {5, 100}});
  Vue129 d(moteur);
  ouvrir(d, {// The farthest station between 50 and 150, the two limits given the wrong way round.
             "select 1160 0", "set 1151 150", "set 1150 50", "click 1159", "click 1152", "click 1156",
             // B's reference picked in the drawing.
             "click 1155", "select 1160 1", "click 1156", "7,8",
             // C's reference chosen in the point list: its first row, A.
             "click 1154", "select 1160 2", "click 1156", "select 1112 0", "ok", "cancel"});
  EXPECT_EQ(d.distanceMin, 50);
  EXPECT_EQ(d.distanceMax, 150);
  EXPECT_EQ(d.stations, (std::vector<std::string>{"A|C|1", "B|* graphique *|0", "C|A|1"}));
  EXPECT_EQ(moteur.positionsReferences[1], AcGePoint2d(7, 8));
  EXPECT_EQ(moteur.plusProche, 0);
  EXPECT_NE(host.takeOutput().find("Reference pour la station B:"), std::string::npos);
}

TEST_F(DialoguesImplantation, SortsOrderTheReportsAndTheMenuMovesPoints) {
  remplir(table(), {{"A", 0, 0, 0, 100}, {"B", 100, 0, 0, 100}, {"C", 200, 0, 0, 100}});
  preparer({{10, 0}, {90, 0}, {110, 0}, {190, 0}});
  Vue129 d(moteur);
  ouvrir(d, {// By number of points: the first click sorts descending.
             "column 1160 2", "select 1160 0 1 2",
             // P2 moved from B to A by the pop-up menu (A is the candidate at position 0).
             "rclick 1018 1", "menu 40000",
             "check 1158 0", "check 1163 0", "ok", "file rapport.txt"});
  EXPECT_EQ(d.stations, (std::vector<std::string>{"B|A|1", "C|B|1", "A|B|2"}));
  EXPECT_EQ(d.points, (std::vector<std::string>{"P1|A|10.0000", "P2|A|90.0000", "P3|B|10.0000", "P4|C|10.0000"}));
  // The report follows the list's order.
  const std::string rapport = dossier.lire("rapport.txt");
  const size_t b = rapport.find("partir de B (");
  const size_t c = rapport.find("partir de C (");
  const size_t a = rapport.find("partir de A (");
  ASSERT_NE(a, std::string::npos) << rapport;
  EXPECT_LT(b, c);
  EXPECT_LT(c, a);
  EXPECT_NE(rapport.find("\r\nP2\t0.0000\t90.0000\t90.0000\t0.0000\r\n"), std::string::npos) << rapport;
}

TEST_F(DialoguesImplantation, FewestSetUpsSayWhatIsLeftAndThePreviewLeavesNothing) {
  remplir(table(), {{"A", 0, 0, 0, 100}, {"B", 100, 0, 0, 100}});
  preparer({{10, 0}, {50, 900}});
  const size_t avant = entitesModele().size();
  Vue129 d(moteur);
  ouvrir(d, {"click 1149", "ok", "click 1161", "", "cancel"});
  // (50, 900) is 900 m from both stations, beyond the 400 m of the range.
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "1 point(s) n'ont aucune station entre 2.00 et 400.00 m : ils gardent la station qu'ils avaient."}));
  EXPECT_NE(host.takeOutput().find("Pause:"), std::string::npos);
  EXPECT_EQ(entitesModele().size(), avant);
  EXPECT_EQ(groupes(), 0);
}

TEST_F(DialoguesImplantation, NearestStationsSayWhatTheyDid) {
  // Three points, two nearer to A; then a table without stations.
  remplir(table(), {{"A", 0, 0, 0, 100}, {"B", 100, 0, 0, 100}});
  preparer({{10, 0}, {20, 5}, {90, 0}});
  {
    Vue129 d(moteur);
    ouvrir(d, {"click 1148", "cancel"});
  }
  EXPECT_NE(host.takeOutput().find("\nMinimiser distances : chacun des 3 point(s) est implanté depuis sa station la plus "
                                   "proche entre 2.00 et 400.00 m, 2 mise(s) en station.\n"),
            std::string::npos);
  // Without stations, OK writes nothing: it says why and the dialog stays open.
  moteur.preparer(pointsTableImplantation(table()), {AcGePoint3d(10, 0, 0)}, 7);
  const size_t avant = entitesModele().size();
  Vue129 d(moteur);
  ouvrir(d, {"click 1148", "ok", "ok", "cancel"});
  EXPECT_NE(host.takeOutput().find(
                "\nMinimiser distances : aucun point n'est affecté, la table n'a aucune station (code 7).\n"),
            std::string::npos);
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Aucun point n'est implanté : la table n'a aucune station de code 7. Rien n'est écrit."}));
  EXPECT_EQ(entitesModele().size(), avant);
}

// The distances the dialog shows apply from the start, and again to "Minimiser distances": a
// point 1 m from A (under the 2 m least) is set out from B, 99 m away; one 900 m from A (905.5
// from B) keeps its nearest, A, and is counted apart, not among the points within the distances.
// A least of 0 gives the point at 1 m back to A. The report marks the point at 900 m.
TEST_F(DialoguesImplantation, NearestStationsWithinTheDistancesShown) {
  remplir(table(), {{"A", 0, 0, 0, 100}, {"B", 100, 0, 0, 100}});
  preparer({{1, 0}, {0, 900}});
  Vue129 d(moteur);
  ouvrir(d, {"select 1160 0 1", "set 1151 0", "click 1148", "check 1158 0", "check 1163 0", "ok", "file rapport.txt"});
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\nImplantation : 1 point(s) sur 2 sont implantés depuis leur station la plus proche entre 2.00 "
                        "et 400.00 m, 2 mise(s) en station.\n1 point(s) n'ont aucune station entre 2.00 et 400.00 m : "
                        "chacun est implanté depuis sa station la plus proche, hors de ces distances, et marqué « hors "
                        "limites » dans le rapport.\n"),
            std::string::npos)
      << sortie;
  EXPECT_NE(sortie.find("\nMinimiser distances : 1 point(s) sur 2 sont implantés depuis leur station la plus proche "
                        "entre 0.00 et 400.00 m, 1 mise(s) en station.\n"),
            std::string::npos)
      << sortie;
  EXPECT_EQ(d.points, (std::vector<std::string>{"P1|A|1.0000", "P2|A|900.0000"}));
  // The report (A oriented on B, due east), in Windows-1252: its accented words are left out of
  // the comparison.
  const std::string rapport = dossier.lire("rapport.txt");
  EXPECT_NE(rapport.find("\r\nP1\t0.0000\t1.0000\t1.0000\t0.0000\r\n"), std::string::npos) << rapport;
  EXPECT_NE(rapport.find("\r\nP2\t300.0000\t900.0000\t0.0000\t900.0000\thors limites (0.00 "), std::string::npos) << rapport;
  EXPECT_NE(rapport.find("\r\n1 point(s) hors des distances d'implantation (0.00 "), std::string::npos) << rapport;
}

TEST_F(DialoguesImplantation, TheSchematicMakesOneGroupPerSetUpOrNone) {
  remplir(table(), {{"A", 0, 0, 0, 100}, {"B", 100, 0, 0, 100}, {"C", 200, 0, 0, 100}});
  preparer({{10, 0}, {90, 0}, {190, 0}});
  {
    Vue129 d(moteur);
    ouvrir(d, {"check 1157 0", "check 1158 0", "ok"});
  }
  EXPECT_EQ(groupes(), 3);
  const size_t dessines = entitesModele().size();
  // Per set-up: the arrow, the line and label to its point, the point's name and "Ref=0.0".
  EXPECT_EQ(dessines, 3u * 5u);
  {
    Vue129 d(moteur);
    ouvrir(d, {"click 1174", "click 1164", "check 1169 0", "ok", "check 1157 0", "check 1158 0", "ok"});
  }
  EXPECT_EQ(groupes(), 3);
  EXPECT_EQ(entitesModele().size(), dessines + 3u * 4u);
}

TEST_F(DialoguesImplantation, AReportThatCannotBeWrittenIsSaid) {
  remplir(table(), {{"A", 0, 0, 0, 100}, {"B", 100, 0, 0, 100}});
  preparer({{10, 0}, {90, 0}});
  // A folder of that name stands where the file would go.
  ASSERT_EQ(std::system(("mkdir '" + dossier.chemin() + "/rapport.txt'").c_str()), 0);
  Vue129 d(moteur);
  ouvrir(d, {"check 1158 0", "check 1163 0", "ok", "file rapport.txt", "yes", "ok"});
  // The question whether to replace it, then the failure.
  const std::vector<std::string> m = messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_NE(m[1].find("n'a pu être créé"), std::string::npos) << m[1];
}

}  // namespace
