// The least-squares dialogs run by the scripted driver on a drawing of the in-process host: 110
// (data, solution, iterations, heights, placing), 136 (weights), 133 and 135 (formulas and
// variables, their files).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../topo/topo_fixture.h"
#include "../topo/vue_dialogue.h"
#include "CUndoMark.h"
#include "MoindresCarres/CDlgFormulesPoids.h"
#include "MoindresCarres/CDlgMoindresCarres.h"
#include "MoindresCarres/CDlgPoidsObservations.h"
#include "MoindresCarres/calcul/compensation.h"
#include "MoindresCarres/calcul/fichierMc.h"
#include "Implantation/lispImplantation.h"
#include "Polygonales/commandesCalculs.h"
#include "ui/commdlginternal.h"
#include "ui/dialoginternal.h"

namespace {

class SessionMoindres : public SessionTopo {
 protected:
  void SetUp() override {
    SessionTopo::SetUp();
    enregistrerModelesMoindresCarres();
  }
  // The points of the current table: name, code, X, Y, Z.
  std::vector<std::string> pointsTable() {
    std::vector<std::string> p;
    for (int i = 0; i < table().nbPoint(); ++i) {
      pointDuDessin& q = table().points[i];
      char t[160];
      std::snprintf(t, sizeof t, "%s %d %.4f %.4f %s", q.getNomPoint(), q.getCode(), q.getX(), q.getY(),
                    q.getZ() == kSansAltitude ? "-" : std::to_string(q.getZ()).substr(0, 7).c_str());
      p.push_back(t);
    }
    return p;
  }
};

// Dialog 110 seen after each command: whether "Itérer" is enabled, the report shown and the data
// summary.
class Vue110 : public CDlgMoindresCarres {
 public:
  BOOL OnCommand(WPARAM wp, LPARAM lp) override {
    const BOOL fait = CDlgMoindresCarres::OnCommand(wp, lp);
    // After each button pressed.
    if (IsWindow() && HIWORD(wp) == BN_CLICKED && GetDlgItem(LOWORD(wp)) != nullptr &&
        GetDlgItem(LOWORD(wp))->GetSafeHwnd()->kind == WndKind::Button) {
      iterer.push_back(GetDlgItem(1091)->IsWindowEnabled() != FALSE);
      rapportsAffiches.push_back(GetDlgItem(1107)->GetWindowText());
      donnees = GetDlgItem(1090)->GetWindowText();
    }
    return fait;
  }
  std::vector<bool> iterer;
  std::vector<std::string> rapportsAffiches;
  std::string donnees;
};

// A fixed triangle A B C with heights, P by two distances and an angle (slightly disturbed), its
// height from A and B, and Q with a height only.
const char* const kReseau =
    "A 0 0 10\nB 100 0 12\nC 50 80 11\nOBS\n"
    "A - P - 50.002 1.5\n"
    "B - P - 67.081 -0.5\n"
    "A B P 359.0334\n"
    "P - Q - - 2.0\n";

}  // namespace

TEST_F(SessionMoindres, DataSolutionIterationsHeightsAndPlacing) {
  dossier.ecrire("reseau.mc", kReseau);
  dossier.ecrire("abime.mc", "A 0 0\n" + std::string(5000, 'x') + "\n");
  // How many iterations the network takes, from the engine alone.
  int iterations = 0;
  {
    reseauMoindresCarres r;
    messagesCalculMuets m;
    lireFichierMc((dossier.chemin() + "/reseau.mc").c_str(), r, m);
    std::string rapport;
    suiviCalculMuet suivi;
    for (bool encore = calculerSolution(r, rapport, true, suivi); encore; encore = calculerSolution(r, rapport, false, suivi)) {
      ++iterations;
    }
  }
  ASSERT_GE(iterations, 1);

  CModuleResourceGuard guard;
  Vue110 dlg;
  std::vector<std::string> script = {"click 1108", "click 1088", "file reseau.mc", "click 1089"};
  for (int i = 0; i < iterations; ++i) script.push_back("click 1091");
  for (const char* l : {"click 1108", "click 1108", "click 1218", "click 1108", "click 1109", "click 1088", "file abime.mc", "ok",
                        "click 1088", "file reseau.mc", "click 1092", "ok"}) {
    script.push_back(l);
  }
  for (const std::string& l : script) host.answer(l);
  dlg.DoModal();
  const size_t n = static_cast<size_t>(iterations);
  ASSERT_EQ(dlg.iterer.size(), 12 + n);
  // Placing before any computation places nothing; reading the file leaves "Itérer" disabled.
  EXPECT_FALSE(dlg.iterer[0] || dlg.iterer[1]);
  // "Solution" proposes iterations until a correction is at most 1e-8.
  EXPECT_TRUE(dlg.iterer[2]);
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(dlg.iterer[3 + i], i + 1 < n) << i;
  // The report shown is the report, which grows with each iteration.
  EXPECT_NE(dlg.rapportsAffiches[2].find("Calcul du point P  à l'aide de 3 équations "), std::string::npos);
  EXPECT_GT(dlg.rapportsAffiches[2 + n].size(), dlg.rapportsAffiches[2].size());
  EXPECT_EQ(dlg.rapportsAffiches[2 + n].find(dlg.rapportsAffiches[2]), 0u);
  // The heights: the report rebuilt.
  EXPECT_EQ(dlg.rapportsAffiches[5 + n].find("\r\nCalcul du point P  à l'aide de 2 équations "), 0u);
  // A damaged file is told and changes nothing; a good one disables "Itérer".
  EXPECT_TRUE(dlg.iterer[5 + n]);
  EXPECT_TRUE(dlg.iterer[8 + n]);
  EXPECT_FALSE(dlg.iterer[9 + n]);
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Ligne 2 trop longue (plus de 4096 caractères) : ce n'est pas un fichier de réseau, rien n'est lu."}));
  // "&Effacer" empties the report.
  EXPECT_EQ(dlg.rapportsAffiches[10 + n], "");
  EXPECT_EQ(dlg.donnees, texteDonnees(dlg.reseau()));

  // Placed: P (twice, the second replacing the first), then after the heights P again with its
  // height (Q has no place in the plane), then the fixed points.
  const std::vector<std::string> points = pointsTable();
  ASSERT_EQ(points.size(), 4u) << host.output();
  EXPECT_EQ(points[0].substr(0, 6), "P 100 ");
  EXPECT_EQ(points[0].substr(points[0].size() - 7), "11.5000");
  EXPECT_EQ(points[1], "A 100 0.0000 0.0000 10.0000");
  EXPECT_EQ(points[3], "C 100 50.0000 80.0000 11.0000");
  EXPECT_NE(host.output().find("Point Q sans coordonnées en plan : il n'est pas placé."), std::string::npos);
  // Each point has its block in the drawing.
  EXPECT_EQ(entitesModele().size(), 4u);
}

TEST_F(SessionMoindres, PlacingThatPlacesNothingSaysWhyOnALineOfItsOwn) {
  // No network; then a network without a fixed point, not yet computed.
  dossier.ecrire("libre.mc", "OBS\nA - B - 10\n");
  CModuleResourceGuard guard;
  CDlgMoindresCarres dlg;
  host.answers({"click 1108", "click 1109", "click 1088", "file libre.mc", "click 1108", "click 1109", "ok"});
  dlg.DoModal();
  EXPECT_NE(host.output().find("\nAucun point n'est placé : aucun réseau n'est lu (bouton « Données »).\n"
                               "\nAucun point n'est placé : aucun réseau n'est lu (bouton « Données »).\n"
                               "\nAucun point n'est placé : aucun calcul n'est fait sur ce réseau (bouton « Solution » ou "
                               "« Altitudes »).\n"
                               "\nAucun point n'est placé : le réseau n'a pas de point fixe (section XYZ du fichier).\n"),
            std::string::npos)
      << host.output();
  EXPECT_TRUE(pointsTable().empty());
}

TEST_F(SessionMoindres, WeightsAreFixedOrGivenBackToTheFormulas) {
  dossier.ecrire("reseau.mc", "S1 0 0\nOBS\nS1 NORD P1 100.0000 25.50\nS1 R1 P1 - 25.50 1.20 - 2\n");
  struct Vue136 : CDlgPoidsObservations {
    using CDlgPoidsObservations::CDlgPoidsObservations;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override {
      const BOOL fait = CDlgPoidsObservations::OnCommand(wp, lp);
      if (IsWindow()) lignes = lignesListe(*this, 1094);
      return fait;
    }
    std::vector<std::string> lignes;
  };
  reseauMoindresCarres r;
  messagesCalculMuets m;
  ASSERT_TRUE(lireFichierMc((dossier.chemin() + "/reseau.mc").c_str(), r, m));
  CModuleResourceGuard guard;
  Vue136 dlg(r);
  host.answers({"select 1094 0 2", "set 1216 -2.5", "click 1215", "select 1094 1 3", "set 1216 0", "click 1215",
                "select 1094 3", "set 1216 abc", "click 1215", "ok"});
  dlg.DoModal();
  EXPECT_EQ(r.observations[0].poids, 2.5);
  EXPECT_EQ(r.observations[1].poids, VALEUR_INCONNUE);
  EXPECT_EQ(r.observations[2].poids, 2.5);
  EXPECT_EQ(r.observations[3].poids, VALEUR_INCONNUE);
  EXPECT_EQ(dlg.lignes, (std::vector<std::string>{"0|Ang|Nord|S1|P1|100.0000|2.5000", "1|Dist||S1|P1|25.5000|* calc *",
                                                  "2|Dist||S1|P1|25.5000|2.5000", "3|DZ||S1|P1|1.2000|* calc *"}));
}

TEST_F(SessionMoindres, FormulasVariablesAndTheirFiles) {
  struct Vue133 : CDlgFormulesPoids {
    using CDlgFormulesPoids::CDlgFormulesPoids;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override {
      const BOOL fait = CDlgFormulesPoids::OnCommand(wp, lp);
      if (IsWindow()) {
        const std::string v = GetDlgItem(1214)->GetWindowText();
        if (verification.empty() || verification.back() != v) verification.push_back(v);
        lignes = lignesListe(*this, 1194);
        resultats = GetDlgItem(1212)->GetWindowText() + " " + GetDlgItem(1210)->GetWindowText() + " " +
                    GetDlgItem(1211)->GetWindowText();
      }
      return fait;
    }
    std::vector<std::string> verification;
    std::vector<std::string> lignes;
    std::string resultats;
  };
  dossier.ecrire("abime.fmc", "i\x39\x30");
  formulesPoids f;
  {
    CModuleResourceGuard guard;
    Vue133 dlg(f);
    host.answers({"set 1193 d1*2", "click 1204", "set 1191 2d1", "click 1202",
                  // A name no variable bears; a constant smaller than four decimals show.
                  "set 1192 x*2", "click 1203", "set 1192 0.000002*d1", "click 1203",
                  // A variable, then the same name again: the dialog stays open until cancelled.
                  "click 1199", "set 1196 \" k.\"", "set 1197 2.5", "set 1198 facteur", "ok",
                  "click 1199", "set 1196 K", "ok", "cancel",
                  // Names of the formulas that no variable bears.
                  "set 1192 K*d1+e", "click 1205",
                  // d1 and k selected: only k goes.
                  "select 1194 1 4", "click 1200",
                  // e changed.
                  "select 1194 4", "click 1201", "set 1197 7", "set 1198 nouveau", "ok",
                  "set 1206 3", "set 1209 100", "click 1213",
                  "click 1106", "file f.fmc", "click 1195", "file abime.fmc", "ok", "ok"});
    dlg.DoModal();
    EXPECT_EQ(dlg.verification,
              (std::vector<std::string>{"", "OK : ( d1 * 2.0000 )", "Erreur dans la formule, caractère 2 : « d » inattendu",
                                        "Erreur dans la formule, variable inconnue « x » : elle vaudrait 0. Définissez-la "
                                        "par « Ajouter » ou « Importer ».",
                                        "OK : ( 0.000002 * d1 )"}));
    EXPECT_EQ(dlg.lignes, (std::vector<std::string>{"ang|* obs *|Angle mesuré en grades",
                                                    "d1|* obs *|Distance station - Point visé",
                                                    "d2|* obs *|Distance station - Référence",
                                                    "d3|* obs *|Distance Point visé - Référence", "e|7.0000|nouveau"}));
    // The example: the angle formula 2d1 did not parse (0), bearings K*d1+e = 0*3+7, distances d1*2.
    EXPECT_EQ(dlg.resultats, "0.0000 7.0000 6.0000");
  }
  EXPECT_EQ(messages(), (std::vector<std::string>{"Erreur dans le fichier « abime.fmc », octet 0 : marque d'un fichier "
                                                  "de formules attendue. Les formules restent celles d'avant."}));
  // "Enregistrer" took the formulas typed; the damaged file changed nothing.
  EXPECT_STREQ(f.formuleDistance, "d1*2");
  EXPECT_STREQ(f.formuleGisement, "K*d1+e");
  formulesPoids relu;
  ASSERT_EQ(relu.chargerFichier((dossier.chemin() + "/f.fmc").c_str()), formulesPoids::resultatFichier::ok);
  EXPECT_STREQ(relu.formuleAngle, "2d1");
  double valeur;
  CString commentaire;
  ASSERT_TRUE(relu.lire("e", valeur, commentaire));
  EXPECT_EQ(valeur, 7.0);
  EXPECT_STREQ(commentaire, "nouveau");

  // Typed formulas reach the set only through "Enregistrer": closing says so, and "Annuler" goes
  // back to the dialog, where they can be saved.
  messages().clear();
  host.answers({"set 1191 d3", "ok", "ok"});
  editerFormules(f);
  EXPECT_STREQ(f.formuleAngle, "2d1");
  EXPECT_EQ(messages(), (std::vector<std::string>{"Les formules tapées ne sont gardées que par « Enregistrer » (fichier "
                                                  ".fmc) :\nFormule des angles « d3 » : reste « 2d1 ».\nOK ferme sans "
                                                  "les garder, Annuler revient aux formules."}));
  host.answers({"set 1191 d3", "ok", "cancel", "click 1106", "file g.fmc", "ok"});
  editerFormules(f);
  EXPECT_STREQ(f.formuleAngle, "d3");
}

// The guide's network without its two "ANGLES" lines: angles in degrees read as grades. Placing
// asks first, naming the likely causes; "non" places nothing and says so, "oui" places.
TEST_F(SessionMoindres, PlacingAfterAUnitMistakeAsksFirst) {
  std::ifstream in(ZR_SOURCE_DIR "/examples/guide/reseau.mc");
  std::string mc;
  for (std::string ligne; std::getline(in, ligne);) {
    if (ligne.rfind("ANGLES", 0) != 0) mc += ligne + "\n";
  }
  dossier.ecrire("unites.mc", mc);
  int iterations = 0;
  {
    reseauMoindresCarres r;
    messagesCalculMuets m;
    lireFichierMc((dossier.chemin() + "/unites.mc").c_str(), r, m);
    std::string rapport;
    suiviCalculMuet suivi;
    for (bool encore = calculerSolution(r, rapport, true, suivi); encore; encore = calculerSolution(r, rapport, false, suivi)) {
      ++iterations;
    }
    ASSERT_TRUE(r.dernierCalculResolu);
  }
  CModuleResourceGuard guard;
  CDlgMoindresCarres dlg;
  std::vector<std::string> script = {"click 1088", "file unites.mc", "click 1089"};
  for (int i = 0; i < iterations; ++i) script.push_back("click 1091");
  for (const char* l : {"click 1108", "non", "click 1108", "oui", "ok"}) script.push_back(l);
  for (const std::string& l : script) host.answer(l);
  dlg.DoModal();
  const std::vector<zr::ui::MessageBoxRecord> boites = zr::ui::messageBoxes();
  ASSERT_EQ(boites.size(), 2u);
  for (const auto& b : boites) {
    EXPECT_EQ(b.caption, "Placer !!!");
    EXPECT_NE(b.text.find("sigma0 = 2035.5 en plan"), std::string::npos) << b.text;
    EXPECT_NE(b.text.find("« ANGLES DEGRES »"), std::string::npos) << b.text;
    EXPECT_NE(b.text.find("Placer les points quand même ?"), std::string::npos) << b.text;
  }
  EXPECT_NE(host.output().find("\nAucun point n'est placé : sigma0 hors de ce que donnent des mesures, erreur d'unité "
                               "probable (voir le rapport).\n"),
            std::string::npos)
      << host.output();
  // Confirmed: the six points to compute.
  EXPECT_EQ(pointsTable().size(), 6u);
}

// Fixed points given without a height: B tied by a single height difference (A to B, +2.0: 12
// by hand), D by two (A to D +1.02, C to D 0: their mean 11.01 with equal weights). Placed with
// the heights "Altitudes" gave, each said to be computed; A and C, given, are not.
TEST_F(SessionMoindres, ControlPointsPlacedWithAComputedHeightSaySo) {
  dossier.ecrire("canevas.mc", "A 0 0 10\nB 100 0\nC 50 80 11\nD 0 100\nOBS\nA - B - - 2.0\nA - D - - 1.02\n"
                               "C - D - - 0\n");
  CModuleResourceGuard guard;
  CDlgMoindresCarres dlg;
  host.answers({"click 1088", "file canevas.mc", "click 1218", "click 1109", "ok"});
  dlg.DoModal();
  const std::string sortie = host.output();
  EXPECT_NE(sortie.find("\nPoint B : altitude 12.0000 calculée par « Altitudes » (d'une seule dénivelée, sans contrôle), "
                        "non donnée dans le fichier."),
            std::string::npos)
      << sortie;
  EXPECT_NE(sortie.find("\nPoint D : altitude 11.0100 calculée par « Altitudes » (compensée), non donnée dans le fichier."),
            std::string::npos)
      << sortie;
  EXPECT_EQ(sortie.find("Point A :"), std::string::npos);
  EXPECT_EQ(sortie.find("Point C :"), std::string::npos);
  const std::vector<std::string> points = pointsTable();
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[1], "B 100 100.0000 0.0000 12.0000");
}

// The survey computations' dialogs speak French: no English button ("Cancel", "Clear"), no
// caption ending in a blank.
TEST_F(SessionMoindres, ComputationDialogsShowNoEnglishButton) {
  enregistrerModelesCalculs();
  enregistrerModelesImplantation();
  CModuleResourceGuard guard;
  for (int id : {101, 102, 104, 106, 107, 110, 124, 129, 130, 132, 133, 135, 136}) {
    SCOPED_TRACE(id);
    const zr::ui::DialogTemplate* modele = zr::ui::findTemplate(id);
    ASSERT_NE(modele, nullptr);
    for (const zr::ui::ControlTemplate& c : modele->controls) {
      for (const char* anglais : {"Cancel", "Clear", "&Clear"}) EXPECT_NE(c.text, anglais) << c.id;
      EXPECT_TRUE(c.text.empty() || c.text.back() != ' ') << c.id << " \"" << c.text << "\"";
    }
  }
}

