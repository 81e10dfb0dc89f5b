// The survey points' LISP tools and commands in zurerev, driven by scripts: words of a text,
// groups of extended data, labels moved apart and put back by one UNDO, PROJPOLY,
// POINTSPARDECALAGE, the merge of point tables and the legend table. Drawings are checked with
// ezdxf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "survey_fixture.h"

namespace {

class ScriptsOutilsTopo : public CommandesTopo {};

TEST_F(ScriptsOutilsTopo, WordsDataGroupsAndLabelsMovedApartThenBack) {
  const std::string points =
      "(add_pt \"1\" 1 '(10 10) 5.0 \"a\")\n"
      "(add_pt \"2\" 1 '(10 10) 6.0 \"b\")\n"
      "(sxd (ename_pt \"1\") '(\"cle\" 1))\n"
      "(sxd (ename_pt \"1\") '(\"CLE\" 2 \"x\"))\n";
  const Outcome r = zurerevTopo("", "(analyse \"12, 15  A\")\n" + points +
                                        "SAVEAS empile.dxf\n(superpos (select_all))\nSAVEAS ecartes.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\n(\"12\" \"15\" \"A\")\n"), std::string::npos) << r.out;
  const Outcome u = zurerevTopo("", points + "(superpos (select_all))\nUNDO\n\nSAVEAS remis.dxf\n");
  ASSERT_EQ(u.status, 0) << u.out;
  const Outcome e = verifie("survey_tools_etiquettes.py");
  EXPECT_EQ(e.status, 0) << e.out;
}

TEST_F(ScriptsOutilsTopo, ProjpolyAndPointsParDecalage) {
  const Outcome r = zurerevTopo(
      "",
      // A polyline of ten vertices, three host points and two point blocks near it.
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 10) (70 . 0)"
      " (10 0.0 0.0) (10 5.0 0.3) (10 10.0 -0.3) (10 15.0 0.0) (10 20.0 0.5) (42 . 0.2) (10 25.0 0.0)"
      " (10 30.0 0.2) (10 35.0 0.0) (10 40.0 0.1) (10 45.0 0.0)))\n"
      "(entmake '((0 . \"POINT\") (10 2.0 1.0 50.0)))\n"
      "(entmake '((0 . \"POINT\") (10 12.0 -1.0 50.0)))\n"
      "(entmake '((0 . \"POINT\") (10 22.0 0.5 50.0)))\n"
      "(add_pt \"7\" 5 '(33 -0.5) 5.0 \"\")\n"
      "(add_pt \"8\" 5 '(43 0.5) 5.0 \"\")\n"
      "PROJPOLY\n0,0\n\nT\n"
      // Points 12 and 13 at two vertices of a polyline, the largest number of the table 40.
      "(add_pt \"12\" 7 '(0 100) 10.0 \"\")\n"
      "(add_pt \"13\" 8 '(10 100) 11.0 \"\")\n"
      "(add_pt \"40\" 1 '(60 160) 1.0 \"\")\n"
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (8 . \"BORD\") (100 . \"AcDbPolyline\") (90 . 3) (70 . 0)"
      " (10 0.0 100.0) (10 10.0 100.0) (10 20.0 100.0)))\n"
      "POINTSPARDECALAGE\n15,100\n15,103\n\n0.5\n"
      "SAVEAS polylignes.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nDistance :[3.0000]"), std::string::npos) << r.out;
  const Outcome p = verifie("survey_tools_polylignes.py");
  EXPECT_EQ(p.status, 0) << p.out;
}

// A slanted side at survey-grid coordinates, a through point 3 to its left (by hand: the left
// normal of (100, 60) times 3 is (-1.543487, 2.572479)): the side is found and the offset drawn.
TEST_F(ScriptsOutilsTopo, PointsParDecalageAtSurveyGridCoordinates) {
  const Outcome r = zurerevTopo(
      "",
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 2) (70 . 0)"
      " (10 700000.0 5290000.0) (10 700100.0 5290060.0)))\n"
      "POINTSPARDECALAGE\n700000,5290000\n700048.456513,5290032.572479\n\n0\n"
      "(foreach g (entget (entlast)) (if (= (car g) 10) (setq s (append s (list (cdr g))))))\n"
      "(princ (if (equal s '((699998.456513 5290002.572479 0.0) (700098.456513 5290062.572479 0.0)) 1e-6) \"decalee\" s))\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nDistance :[3.0000]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\ndecalee"), std::string::npos) << r.out;
}

TEST_F(ScriptsOutilsTopo, TablesMergedAndALegendPlaced) {
  const Outcome r = zurerevTopo(
      "",
      "(zrtopo_ajouter \"Table 2\" \"A\" 3 5.0 5.0 1.0)\n"
      "(zrtopo_ajouter \"Table 2\" \"B\" 3 6.0 5.0 2.0)\n"
      "(zrtopo_ajouter \"LEVE\" \"12\" 1 0.0 0.0 3.0)\n"
      "GERERLEVES\ndlg select 1252 0 1\ndlg click 1249\ndlg ok\n"
      "(zrtopo_tables)\n"
      // The blocks of two codes, each used in model space.
      "(add_pt \"P1\" 1 '(50 50) 1.0 \"\")\n"
      "(add_pt \"P2\" 100 '(60 50) 1.0 \"\")\n"
      "TABLEGENDES\ndlg click 1236\ndlg set 1230 2\ndlg ok\n100,100\n"
      "SAVEAS legende.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> t = tables(r.out);
  ASSERT_EQ(t.size(), 1u) << r.out;
  EXPECT_EQ(t[0],
            "(0 (\"LEVE\" (\"12\" 1 0.0 0.0 3.0)) (\"Table 2\" (\"A\" 3 5.0 5.0 1.0) (\"B\" 3 6.0 5.0 2.0))"
            " (\"LEVE+Table 2\" (\"12\" 1 0.0 0.0 3.0) (\"A\" 3 5.0 5.0 1.0) (\"B\" 3 6.0 5.0 2.0)))");
  const Outcome l = verifie("survey_tools_legende.py");
  EXPECT_EQ(l.status, 0) << l.out;
}

}  // namespace
