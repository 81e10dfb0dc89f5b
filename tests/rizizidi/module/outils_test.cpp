// The LISP tools of the survey-points plug-in as LISP programs call them: words of a text,
// attribute visibility and values by tag, the polyline side nearest to a point, and groups of
// the module's extended data.
#include <string>

#include "points_lisp_fixture.h"

namespace {

// (vis e): the (tag . visible) of the attributes of a point block, T when visible (its attributes
// carry no flag but the invisible one).
const char* const kVisibilite =
    "(defun vis (e / r) (setq e (entnext e))"
    " (while (and e (= (cdr (assoc 0 (entget e))) \"ATTRIB\"))"
    "  (setq r (cons (cons (cdr (assoc 2 (entget e))) (= 0 (cdr (assoc 70 (entget e))))) r))"
    "  (setq e (entnext e)))"
    " (reverse r))";

// (xd e): the entity's "ZIZURERO" data.
const char* const kDonnees = "(defun xd (e) (cdr (assoc -3 (entget e '(\"ZIZURERO\")))))";

class OutilsLisp : public PointsLisp {
 protected:
  void SetUp() override {
    PointsLisp::SetUp();
    ASSERT_EQ(host.lispPrinted(kVisibilite), "VIS");
    ASSERT_EQ(host.lispPrinted(kDonnees), "XD");
  }
};

TEST_F(OutilsLisp, AnalyseSplitsATextIntoWords) {
  const std::pair<const char*, const char*> cas[] = {
      {"(analyse \"12, 15  A\")", "(\"12\" \"15\" \"A\")"},
      {"(analyse (strcat \"a\" (chr 9) \"b\" (chr 10) \"c,,d\"))", "(\"a\" \"b\" \"c\" \"d\")"},
      {"(analyse \"été;1 x\")", "(\"été;1\" \"x\")"},
      {"(analyse (strcat \" ,\" (chr 9) (chr 10) \" \"))", "nil"},
      {"(analyse \"\")", "nil"},
      {"(analyse 12)", "nil"},
      {"(analyse)", "nil"},
  };
  for (const auto& [appel, resultat] : cas) EXPECT_EQ(host.lispPrinted(appel), resultat) << appel;
}

TEST_F(OutilsLisp, AttrvisibilityHidesShowsAndTogglesByTag) {
  point("1", 1, 0, 0);
  point("2", 1, 10, 0);
  const std::string depart = "((\"CODE\") (\"NUMPT\" . T) (\"Z\" . T) (\"OBS\" . T))";
  ASSERT_EQ(host.lispPrinted("(vis (ename_pt \"2\"))"), depart);
  host.takeOutput();
  // Tags compare ignoring case; a mode other than 1, 2 and 3 changes nothing.
  EXPECT_EQ(host.lispPrinted("(attrvisibility (select_all) '(\"numpt\" 2 \"Z\" 3 \"OBS\" 7))"), "");
  const std::string apres = "((\"CODE\") (\"NUMPT\") (\"Z\") (\"OBS\" . T))";
  EXPECT_EQ(host.lispPrinted("(vis (ename_pt \"1\"))"), apres);
  EXPECT_EQ(host.lispPrinted("(vis (ename_pt \"2\"))"), apres);
  EXPECT_NE(host.output().find("\r element        0 /        2\r element        2 /        2"), std::string::npos)
      << host.output();
  EXPECT_EQ(host.lispPrinted("(attrvisibility (select_all) '(\"Z\" 3 \"code\" 1))"), "");
  EXPECT_EQ(host.lispPrinted("(vis (ename_pt \"1\"))"), "((\"CODE\" . T) (\"NUMPT\") (\"Z\" . T) (\"OBS\" . T))");

  // Only 25 pairs are read: the 26th is not.
  std::string paires;
  for (int k = 0; k < 25; ++k) paires += "\"X" + std::to_string(k) + "\" 1 ";
  EXPECT_EQ(host.lispPrinted("(attrvisibility (select_all) '(" + paires + "\"OBS\" 2))"), "");
  EXPECT_EQ(host.lispPrinted("(cdr (assoc \"OBS\" (vis (ename_pt \"1\"))))"), "T");
  // Reading stops at the first item that is no pair of a tag and a 16-bit integer.
  EXPECT_EQ(host.lispPrinted("(attrvisibility (select_all) '(\"CODE\" 2 \"OBS\" 2.0 \"Z\" 2))"), "");
  EXPECT_EQ(host.lispPrinted("(vis (ename_pt \"1\"))"), "((\"CODE\") (\"NUMPT\") (\"Z\" . T) (\"OBS\" . T))");

  // An entity name has no length to go through: nothing changes.
  EXPECT_EQ(host.lispPrinted("(attrvisibility (ename_pt \"1\") '(\"OBS\" 2))"), "");
  EXPECT_EQ(host.lispPrinted("(cdr (assoc \"OBS\" (vis (ename_pt \"1\"))))"), "T");
  for (const char* appel : {"(attrvisibility (select_all))", "(attrvisibility 1 '(\"OBS\" 2))",
                            "(attrvisibility (select_all) \"OBS\")"}) {
    host.takeOutput();
    EXPECT_EQ(host.lispPrinted(appel), "") << appel;
    EXPECT_NE(host.output().find("\nparametres incorrects."), std::string::npos) << appel;
  }
}

TEST_F(OutilsLisp, ModifAttribSetsTheAttributeOfATag) {
  point("1", 1, 0, 0);
  EXPECT_EQ(host.lispPrinted("(modif-attrib (ename_pt \"1\") \"numpt\" \"X9\")"), "");
  EXPECT_EQ(host.lispPrinted("(cdr (assoc \"NUMPT\" (attribs (ename_pt \"1\"))))"), "\"X9\"");
  EXPECT_EQ(host.lispPrinted("(modif-attrib (ename_pt \"1\") \"AUCUN\" \"X\")"), "");
  EXPECT_EQ(host.lispPrinted("(attribs (ename_pt \"1\"))"),
            "((\"CODE\" . \"1\") (\"NUMPT\" . \"X9\") (\"Z\" . \"1.00\") (\"OBS\" . \"\"))");
  EXPECT_EQ(host.lispPrinted("(modif-attrib (ename_pt \"1\") \"NUMPT\")"), "nil");
  EXPECT_EQ(host.lispPrinted("(modif-attrib \"NUMPT\" \"NUMPT\" \"1\")"), "nil");
}

TEST_F(OutilsLisp, GetsegtypeGivesTheNearestSide) {
  // A closed triangle whose second side is an arc, and an open polyline of two sides.
  ASSERT_NE(host.lispPrinted("(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\")"
                             " (90 . 3) (70 . 1) (10 0.0 0.0) (10 10.0 0.0) (42 . 0.5) (10 10.0 10.0)))"),
            "nil");
  ASSERT_NE(host.lispPrinted("(setq f (entlast))"), "nil");
  ASSERT_NE(host.lispPrinted("(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\")"
                             " (90 . 3) (70 . 0) (10 0.0 20.0) (10 10.0 20.0) (10 10.0 30.0)))"),
            "nil");
  ASSERT_NE(host.lispPrinted("(setq o (entlast))"), "nil");
  ASSERT_NE(host.lispPrinted("(entmake '((0 . \"LINE\") (10 0 0 0) (11 1 1 0)))"), "nil");
  const std::pair<const char*, const char*> cas[] = {
      {"(getsegtype f '(5 -1))", "(\"LINE\" (0.0 0.0 0.0) (10.0 0.0 0.0))"},
      {"(getsegtype f '(11 5 7))", "(\"ARC\" (10.0 0.0 0.0) (10.0 10.0 0.0) 0.5)"},
      // The closing side runs from the last vertex to the first.
      {"(getsegtype f '(4 6))", "(\"LINE\" (10.0 10.0 0.0) (0.0 0.0 0.0))"},
      // The end vertex of an open polyline belongs to its last side.
      {"(getsegtype o '(10 31))", "(\"LINE\" (10.0 20.0 0.0) (10.0 30.0 0.0))"},
      {"(getsegtype o '(-1 19))", "(\"LINE\" (0.0 20.0 0.0) (10.0 20.0 0.0))"},
      {"(getsegtype o)", "nil"},
      {"(getsegtype o \"a\")", "nil"},
      {"(getsegtype)", "nil"},
      {"(getsegtype (entlast) '(0 0))", "nil"},
  };
  for (const auto& [appel, resultat] : cas) EXPECT_EQ(host.lispPrinted(appel), resultat) << appel;
}

TEST_F(OutilsLisp, SxdReplacesTheGroupOfAKey) {
  // A drawing that has no point block yet: the application is registered by sxd itself.
  ASSERT_EQ(host.lispPrinted("(tblsearch \"APPID\" \"ZIZURERO\")"), "nil");
  ASSERT_NE(host.lispPrinted("(entmake '((0 . \"LINE\") (10 0 0 0) (11 1 1 0)))"), "nil");
  ASSERT_NE(host.lispPrinted("(setq l (entlast))"), "nil");
  EXPECT_EQ(host.lispPrinted("(sxd l '(1.0 2.0 3.0))"), "");
  EXPECT_EQ(host.lispPrinted("(xd l)"), "((\"ZIZURERO\" (1002 . \"{\") (1040 . 1.0) (1040 . 2.0) (1040 . 3.0) (1002 . \"}\")))");
  // A key compares exactly as a real: 1.0 is found again, and the point's two values replace three.
  EXPECT_EQ(host.lispPrinted("(sxd l '(1.0 5.0))"), "");
  EXPECT_EQ(host.lispPrinted("(xd l)"), "((\"ZIZURERO\" (1002 . \"{\") (1040 . 1.0) (1040 . 5.0) (1002 . \"}\")))");

  // A point block keeps its own data before the groups; string keys compare ignoring case.
  point("1", 1, 0, 0);
  EXPECT_EQ(host.lispPrinted("(setq e (ename_pt \"1\"))").rfind("<Entity name", 0), 0u);
  for (const char* appel : {"(sxd e '(\"cle\" 1 2.5))", "(sxd e '(7 \"x\"))", "(sxd e '(\"CLE\" \"b\"))", "(sxd e '(7 \"y\" 8))"}) {
    EXPECT_EQ(host.lispPrinted(appel), "") << appel;
  }
  EXPECT_EQ(host.lispPrinted("(xd e)"),
            "((\"ZIZURERO\" (1070 . 1) (1002 . \"{\") (1000 . \"CLE\") (1000 . \"b\") (1002 . \"}\")"
            " (1002 . \"{\") (1070 . 7) (1000 . \"y\") (1070 . 8) (1002 . \"}\")))");

  // Refused arguments change nothing.
  const std::string avant = host.lispPrinted("(xd e)");
  const std::pair<const char*, const char*> refus[] = {
      {"(sxd)", "\nNombre de parametres insuffisant"},
      {"(sxd 5 '(1))", "\n1er param doit etre un nom d'entite"},
      {"(sxd e)", "\n2 eme param doit etre une liste de Xdata"},
      {"(sxd e \"cle\")", "\nType 2 eme param=5005\n2 eme param doit etre une liste de Xdata"},
      {"(sxd e '(\"cle\" (1 2 3)))", "\nMauvais type d'element dans la liste (buildxdata)"},
      {"(sxd e '(\"cle\" 100000))", "\nMauvais type d'element dans la liste (buildxdata)"},
  };
  for (const auto& [appel, message] : refus) {
    host.takeOutput();
    EXPECT_EQ(host.lispPrinted(appel), "nil") << appel;
    EXPECT_NE(host.output().find(message), std::string::npos) << appel << host.output();
    EXPECT_EQ(host.lispPrinted("(xd e)"), avant) << appel;
  }
}

}  // namespace
