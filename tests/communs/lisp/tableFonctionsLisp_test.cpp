// The LISP function table every plug-in uses: its rows' help told to the host, definition under
// the row index, undefinition in every drawing, and the dispatcher reporting the row's own status.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/loader.h"
#include "host_fixture.h"
#include "lisp/interp.h"
#include "lisp/lisp.h"
#include "tableFonctionsLisp.h"

namespace {

std::vector<int> appels;   // codes of the rows run, in order
int dernierStatut = 0;     // what the dispatcher reported for the last call

int rangUn() { appels.push_back(0); acedRetInt(1); return RTNORM; }
int rangDeux() { appels.push_back(1); return RTNORM; }
int rangEchec() { appels.push_back(2); acedRetNil(); return RTERROR; }

const fonctionLisp kLignes[] = {
    {"zt_un", rangUn, kLaisseDonnees, kServicesPourLisp, "rend 1", ""},
    {"", rangDeux, kLaisseDonnees, kServicesPourLisp, "sans nom", ""},
    {"zt_echec", rangEchec, kChangeDonnees, kCalculsTopo, "échoue", "Premier point :|\nDistance <1.0> :"},
    {"zt_plustard", fonctionNonDisponible, kLaisseDonnees, kServicesPourLisp, "plus tard", ""}};
const tableFonctionsLisp kTable(kLignes);

// The host calls this for every code of the table, as it would send the invoke message.
int viaTable() {
  dernierStatut = kTable.executer(/*resultatVide=*/true);
  return dernierStatut;
}

class TableLisp : public ::testing::Test {
 protected:
  void SetUp() override {
    appels.clear();
    host.newDrawing();
    ASSERT_TRUE(host.load("zrtest_plugin")) << host.lastError();
    app = zr::app::findApplication("zrtest_plugin");
    ASSERT_NE(app, nullptr);
    host.takeOutput();
  }
  void TearDown() override { zr::lisp::setCurrentApp(nullptr); }
  // Runs `action` as the plug-in would while handling one of its messages.
  template <typename F>
  void commeApplication(F action) {
    zr::lisp::setCurrentApp(app);
    action();
    zr::lisp::setCurrentApp(nullptr);
  }
  void definirEtBrancher() {
    commeApplication([] {
      kTable.definir();
      for (int code = 0; code < 5; ++code) acedRegFunc(viaTable, code);
    });
  }
  zr::test::HostSession host;
  zr::app::Application* app = nullptr;
};

TEST_F(TableLisp, ARefusedRowIsNamedAndTheRowsAfterItAreStillDefined) {
  int statut = 0;
  commeApplication([&] { statut = kTable.definir(); });
  EXPECT_EQ(statut, RTERROR);
  EXPECT_NE(host.takeOutput().find("non définie"), std::string::npos);
  EXPECT_TRUE(zr::lisp::isDefinedFunction("zt_un"));
  EXPECT_TRUE(zr::lisp::isDefinedFunction("zt_echec"));
}

// Each row's help reaches the host under the row's name, with its subsystem's heading and its
// prompts one by one; the row the host refuses (no name) is counted.
TEST_F(TableLisp, EveryRowIsDescribedUnderItsName) {
  int refusees = 0;
  commeApplication([&] { refusees = kTable.decrire(); });
  EXPECT_EQ(refusees, 1);
  const zr::app::Application::Description* un = zr::app::descriptionOf(*app, "ZT_UN");
  ASSERT_NE(un, nullptr);
  EXPECT_EQ(un->subsystem, "Services pour les programmes LISP");
  EXPECT_EQ(un->text, "rend 1");
  EXPECT_TRUE(un->promptsListed);
  EXPECT_TRUE(un->prompts.empty());
  const zr::app::Application::Description* echec = zr::app::descriptionOf(*app, "zt_echec");
  ASSERT_NE(echec, nullptr);
  EXPECT_EQ(echec->subsystem, "Calculs topographiques");
  EXPECT_EQ(echec->prompts, (std::vector<std::string>{"Premier point :", "Distance <1.0> :"}));
}

// Every subsystem has a heading of its own: two sharing one would merge their lists in HELP.
TEST(SousSystemes, EachHasItsOwnHeading) {
  std::set<std::string> titres;
  for (int s = kModeleTerrain; s <= kServicesPourLisp; ++s) {
    const std::string titre = titreSousSysteme(static_cast<sousSysteme>(s));
    EXPECT_FALSE(titre.empty()) << s;
    EXPECT_TRUE(titres.insert(titre).second) << titre;
  }
}

TEST_F(TableLisp, TheDispatcherRunsTheRowOfTheCodeAndReportsItsStatus) {
  definirEtBrancher();
  EXPECT_EQ(host.lispPrinted("(zt_un)"), "1");
  EXPECT_EQ(dernierStatut, RTNORM);
  // The row's failure reaches the dispatcher's caller; the row's own result reaches LISP.
  EXPECT_EQ(host.lispPrinted("(zt_echec)"), "nil");
  EXPECT_EQ(dernierStatut, RTERROR);
  EXPECT_EQ(appels, (std::vector<int>{0, 2}));

  // A code past the table runs nothing and leaves the void result.
  commeApplication([] { acedDefun("zt_hors", 4); });
  EXPECT_EQ(host.lispPrinted("(zt_hors)"), "");
  EXPECT_EQ(dernierStatut, RTERROR);
  EXPECT_EQ(appels.size(), 2u);
}

// A row whose work this version does not do says so, fails, and is declared to the host (HELP).
TEST_F(TableLisp, ARowNotDoneSaysSoAndIsDeclaredToTheHost) {
  definirEtBrancher();
  EXPECT_TRUE(zr::app::isDeclaredUnavailable(*app, "ZT_PLUSTARD"));
  EXPECT_FALSE(zr::app::isDeclaredUnavailable(*app, "zt_un"));
  host.takeOutput();
  EXPECT_EQ(host.lispPrinted("(zt_plustard)"), "");
  EXPECT_EQ(dernierStatut, RTERROR);
  EXPECT_EQ(host.takeOutput(), "\nzt_plustard : fonction non disponible dans cette version.");
  EXPECT_TRUE(appels.empty());
}

TEST_F(TableLisp, UndefiningEverywhereClearsEveryDrawingAndKeepsTheCurrentOne) {
  AcApDocument* premier = host.current();
  commeApplication([] { kTable.definir(); });
  AcApDocument* second = host.newDrawing();
  commeApplication([] { kTable.definir(); });
  host.makeCurrent(premier);

  commeApplication([] { kTable.retirerPartout(); });
  EXPECT_EQ(host.current(), premier);
  for (AcApDocument* doc : {premier, second}) {
    host.makeCurrent(doc);
    EXPECT_FALSE(zr::lisp::isDefinedFunction("zt_un"));
    EXPECT_FALSE(zr::lisp::isDefinedFunction("zt_echec"));
  }
}

}  // namespace
