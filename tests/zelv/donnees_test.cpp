// The plug-in's table in the host, and the data keys and distance pairs: plsxd and plgxd by value
// kind, keys without regard to case, pl_add_xdata's pairs and its messages.
#include "app/loader.h"
#include "lisp/lisp.h"
#include "lisp/interp.h"
#include "zelv_fixture.h"

using namespace test_zelv;

namespace {

using V = std::vector<std::pair<int, std::string>>;

TEST_F(Zelv, TableDefinedPerDrawingAndCodesOutsideIt) {
  EXPECT_EQ(lisp("(pl_strequal \"a\" \"A\")"), "T");
  host.newDrawing();
  EXPECT_EQ(lisp("(pl_strequal \"a\" \"A\")"), "T");
  EXPECT_EQ(lisp("(pl_dumpdata)"), "nil");  // sets no result: nil
  // Codes outside the table call nothing.
  zr::app::Application* appli = zr::app::findApplication("Zideze2000W");
  ASSERT_NE(appli, nullptr);
  zr::lisp::setCurrentApp(appli);
  ASSERT_EQ(acedDefun("hors_table_zelv", 47), RTNORM);
  ASSERT_EQ(acedDefun("negatif_zelv", -1), RTNORM);
  zr::lisp::setCurrentApp(nullptr);
  host.takeOutput();
  EXPECT_EQ(lisp("(hors_table_zelv \"a\" \"A\")"), "nil");
  EXPECT_EQ(lisp("(negatif_zelv '(0 0) '(1 1))"), "nil");
  EXPECT_EQ(host.takeOutput(), "");
  ASSERT_TRUE(host.command("CLOSE"));
  EXPECT_NE(host.takeOutput().find("Unloading.\n"), std::string::npos);
}

TEST_F(Zelv, KeysSetAndReadByKind) {
  const AcDbObjectId l = ligne(0, 0, 10, 0);
  const AcDbObjectId autre = ligne(5, 5, 6, 6);
  struct cas {
    std::string valeur, lu;
  } cas_[] = {
      {"nil", "nil"}, {"T", "-9999999"}, {"2.5", "2.5"}, {"12", "12"}, {"100000", "100000"}, {"\"texte\"", "\"texte\""},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.valeur);
    EXPECT_EQ(lisp("(plsxd " + e(l) + " \"ECHV\" " + c.valeur + ")"), "nil");
    EXPECT_EQ(lisp("(plgxd " + e(l) + " \"echv\")"), c.lu);
  }
  EXPECT_EQ(xdata(l, "ZELV_DATA"), (V{{1000, "ECHV"}, {1000, "texte"}}));
  EXPECT_EQ(lisp("(plgxd " + e(l) + " \"ABSENTE\")"), "nil");
  // ID first as a short, then as a long integer: one key, now 1071.
  lisp("(plsxd " + e(l) + " \"ID\" 7)");
  lisp("(plsxd " + e(l) + " \"id\" 70000)");
  EXPECT_EQ(xdata(l, "ZELV_DATA"), (V{{1000, "ECHV"}, {1000, "texte"}, {1000, "ID"}, {1071, "70000"}}));
  // An entity name is kept as its handle and read back as the entity.
  lisp("(plsxd " + e(l) + " \"HTN\" " + e(autre) + ")");
  EXPECT_EQ(lisp("(equal (plgxd " + e(l) + " \"HTN\") " + e(autre) + ")"), "T");
  // Wrong argument lists change nothing and answer nil.
  for (const std::string& appel : {std::string("(plsxd)"), std::string("(plsxd 1 \"A\" 2)"), "(plsxd " + e(l) + " \"A\")", "(plgxd " + e(l) + ")",
                                   "(plgxd " + e(l) + " 3)", "(plgxd " + e(l) + " \"ECHV\" 1)"}) {
    EXPECT_EQ(lisp(appel), "nil") << appel;
  }
  EXPECT_EQ(xdata(l, "ZELV_DATA").size(), 6u);
}

TEST_F(Zelv, DistancePairsAppended) {
  const AcDbObjectId l = ligne(0, 0, 10, 0);
  const std::string h = "\"" + handle(l) + "\"";
  EXPECT_EQ(lisp("(pl_add_xdata 10 101.5 " + h + ")"), "1");
  EXPECT_EQ(xdata(l, "REZODIR_ZELV"), (V{{1040, "10"}, {1040, "101.5"}}));
  EXPECT_EQ(lisp("(pl_add_xdata 2.5 -3 " + h + ")"), "1");
  EXPECT_EQ(xdata(l, "REZODIR_ZELV"), (V{{1040, "10"}, {1040, "101.5"}, {1040, "2.5"}, {1040, "-3"}}));
  struct cas {
    std::string appel, message;
  } cas_[] = {
      {"(pl_add_xdata)", "pas d'arguments !"},
      {"(pl_add_xdata \"a\" 1 " + h + ")", "1er argument non numerique !"},
      {"(pl_add_xdata 1)", "1 seul argument a ete fourni !"},
      {"(pl_add_xdata 1 '(1 2 3 4))", "2eme argument non numerique !"},
      {"(pl_add_xdata 1 2)", "2  arguments seulement ont ete fournis !"},
      {"(pl_add_xdata 1 2 3)", "2eme argument n'est pas une chaine !"},
      {"(pl_add_xdata 1 2 \"FFFFFF\")", "2eme argument n'est pas un vrai handle !"},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.appel);
    host.takeOutput();
    EXPECT_EQ(lisp(c.appel), "nil");
    EXPECT_NE(host.takeOutput().find("\nErreur dans appel a add_plxdata: " + c.message), std::string::npos);
  }
  EXPECT_EQ(xdata(l, "REZODIR_ZELV").size(), 4u);
}

}  // namespace
