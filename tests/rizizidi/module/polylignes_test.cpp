// PROJPOLY and POINTSPARDECALAGE as typed at the command line: a polyline rebuilt through the
// points found near it, and the offset of a polyline through a point with the points of the
// table copied onto it.
#include <initializer_list>
#include <string>
#include <utility>

#include "points_lisp_fixture.h"

namespace {

// (sommetsDe e): the vertices of a polyline with their bulges; (polylignes): how many there are.
const char* const kPolylignes =
    "(defun sommetsDe (e / r p) (foreach g (entget e)"
    " (cond ((= (car g) 10) (setq p (list (cadr g) (caddr g))))"
    "       ((= (car g) 42) (setq r (cons (append p (list (cdr g))) r)))))"
    " (reverse r))"
    "(defun polylignes (/ s) (setq s (ssget \"X\" '((0 . \"LWPOLYLINE\")))) (if s (sslength s) 0))";

class Polylignes : public PointsLisp {
 protected:
  void SetUp() override {
    PointsLisp::SetUp();
    ASSERT_EQ(host.lispPrinted(kPolylignes), "POLYLIGNES");
  }
  // A lightweight polyline through the points "(x y)" given, with its bulges "(42 . b)" where said;
  // it is made the LISP variable `pl`.
  void polyligne(const std::string& sommets, bool fermee = false) {
    const std::string liste = "(entmake (append '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (8 . \"BORD\")"
                              " (100 . \"AcDbPolyline\") (70 . " + std::string(fermee ? "1" : "0") + ")) '(" + sommets + ")))";
    ASSERT_NE(host.lispPrinted(liste), "nil") << liste;
    ASSERT_NE(host.lispPrinted("(setq pl (entlast))"), "nil");
  }
  void pointHote(double x, double y, double z) {
    ASSERT_NE(host.lispPrinted("(entmake '((0 . \"POINT\") (10 " + std::to_string(x) + " " + std::to_string(y) + " " +
                               std::to_string(z) + ")))"),
              "nil");
  }
  bool commande(const char* nom, std::initializer_list<std::string> reponses) {
    host.answers(reponses);
    return host.command(nom);
  }
};

TEST_F(Polylignes, ProjpolyRebuildsThePolylineThroughThePointsAlongIt) {
  // Ten vertices, one side an arc; five points within 2 of it (host points at an altitude of 50,
  // point blocks), one 2.5 away and one far.
  polyligne("(10 0.0 0.0) (10 5.0 0.3) (10 10.0 -0.3) (10 15.0 0.0) (10 20.0 0.5) (42 . 0.2) (10 25.0 0.0)"
            " (10 30.0 0.2) (10 35.0 0.0) (10 40.0 0.1) (10 45.0 0.0)");
  pointHote(22, 0.5, 50);
  pointHote(2, 1, 50);
  pointHote(12, -1, 50);
  point("7", 5, 43, 0.5);
  point("8", 5, 33, -0.5);
  point("9", 5, 37, 2.5);
  point("10", 5, 20, 5);
  const std::string vue = host.lispPrinted("(list (getvar \"VIEWCTR\") (getvar \"VIEWSIZE\"))");
  // An empty answer searches 2.0 on each side.
  ASSERT_TRUE(commande("PROJPOLY", {"0,0", "", "T"})) << host.lastError();
  EXPECT_EQ(host.lispPrinted("(sommetsDe pl)"),
            "((2.0 1.0 0.0) (12.0 -1.0 0.0) (22.0 0.5 0.0) (33.0 -0.5 0.0) (43.0 0.5 0.0))");
  // The search band is gone and the view is back.
  EXPECT_EQ(host.lispPrinted("(polylignes)"), "1");
  EXPECT_EQ(host.lispPrinted("(list (getvar \"VIEWCTR\") (getvar \"VIEWSIZE\"))"), vue);
  // A wider band takes the point 2.5 away.
  ASSERT_TRUE(commande("PROJPOLY", {"2,1", "3", "T"})) << host.lastError();
  EXPECT_EQ(host.lispPrinted("(length (sommetsDe pl))"), "6");
}

TEST_F(Polylignes, ProjpolyTakesTheBlocksOfTheCodeAsked) {
  polyligne("(10 0.0 0.0) (10 10.0 0.0) (10 20.0 0.0) (10 30.0 0.0)");
  point("1", 5, 5, 1);
  point("2", 5, 15, 1);
  point("3", 5, 25, 1);
  point("4", 6, 8, -1);
  point("5", 5, 12, -1);
  point("6", 5, 22, -1);
  // Blocks whose code reads 0 or no number are never taken when a code is asked.
  EXPECT_EQ(host.lispPrinted("(modif-attrib (ename_pt \"5\") \"CODE\" \"0\")"), "");
  EXPECT_EQ(host.lispPrinted("(modif-attrib (ename_pt \"6\") \"CODE\" \"abc\")"), "");
  ASSERT_TRUE(commande("PROJPOLY", {"0,0", "1.5", "5"})) << host.lastError();
  EXPECT_EQ(host.lispPrinted("(sommetsDe pl)"), "((5.0 1.0 0.0) (15.0 1.0 0.0) (25.0 1.0 0.0))");

  // Cancelling the code leaves the polyline and takes the band away.
  ASSERT_TRUE(commande("PROJPOLY", {"5,1", "", "*cancel*"})) << host.lastError();
  EXPECT_EQ(host.lispPrinted("(sommetsDe pl)"), "((5.0 1.0 0.0) (15.0 1.0 0.0) (25.0 1.0 0.0))");
  EXPECT_EQ(host.lispPrinted("(polylignes)"), "1");
  // Every code: blocks whatever their code.
  ASSERT_TRUE(commande("PROJPOLY", {"5,1", "3", "T"})) << host.lastError();
  EXPECT_EQ(host.lispPrinted("(length (sommetsDe pl))"), "6");
}

TEST_F(Polylignes, ProjpolyWithTwoPointsAndPointsAtOnePosition) {
  polyligne("(10 0.0 0.0) (10 10.0 0.0) (10 20.0 0.0)");
  pointHote(5, 1, 0);
  pointHote(15, 1, 0);
  ASSERT_TRUE(commande("PROJPOLY", {"0,0", "", "T"})) << host.lastError();
  EXPECT_EQ(host.lispPrinted("(sommetsDe pl)"), "((5.0 1.0 0.0) (15.0 1.0 0.0))");
  // Two points on either side of one position give one vertex.
  pointHote(10, 1.5, 0);
  pointHote(10, -1.5, 0);
  ASSERT_TRUE(commande("PROJPOLY", {"5,1", "", "T"})) << host.lastError();
  EXPECT_EQ(host.lispPrinted("(length (sommetsDe pl))"), "3");
  // Anything but a polyline is refused.
  ASSERT_NE(host.lispPrinted("(entmake '((0 . \"LINE\") (10 0 20 0) (11 10 20 0)))"), "nil");
  host.takeOutput();
  ASSERT_TRUE(commande("PROJPOLY", {"5,20"})) << host.lastError();
  EXPECT_NE(host.output().find("\nSelectionnez une polyline "), std::string::npos) << host.output();
}

TEST_F(Polylignes, PointsParDecalageCopiesThePointsOfTheTableOntoTheOffset) {
  point("12", 7, 0, 0, 10);
  point("13", 8, 10, 0, 11);
  point("40", 1, 50, 50, 1);
  ASSERT_EQ(host.lispPrinted("(add_pt \"14\" 9 '(20 0) nil \"\")"), "");
  // Two vertices at one place give one point.
  polyligne("(10 0.0 0.0) (10 10.0 0.0) (10 10.0 0.0) (10 20.0 0.0)");
  host.takeOutput();
  ASSERT_TRUE(commande("POINTSPARDECALAGE", {"15,0", "15,3", "", "0.5"})) << host.lastError();
  EXPECT_NE(host.output().find("\nDistance :[3.0000]"), std::string::npos) << host.output();
  // What it made is said: the offset, the copies with their new names and heights.
  EXPECT_NE(host.output().find("\nPolyligne décalée de 3.0000 à gauche ; 3 point(s) de la table copié(s) sur ses "
                               "sommets, altitude +0.5000 : 41 (0.0000,3.0000 Z 10.5000), 42 (10.0000,3.0000 Z "
                               "11.5000), 43 (20.0000,3.0000 sans altitude)."),
            std::string::npos)
      << host.output();
  EXPECT_EQ(host.output().find("Raffaichir"), std::string::npos) << host.output();
  // Three units to the left: the offset runs 3 above.
  EXPECT_EQ(host.lispPrinted("(sommetsDe (entlast))"), "((0.0 3.0 0.0) (10.0 3.0 0.0) (10.0 3.0 0.0) (20.0 3.0 0.0))");
  EXPECT_EQ(host.lispPrinted("(cdr (assoc 8 (entget (entlast))))"), "\"BORD\"");
  const std::string tables = host.lispPrinted("(zrtopo_tables)");
  EXPECT_NE(tables.find("(\"41\" 7 0.0 3.0 10.5 \""), std::string::npos) << tables;
  EXPECT_NE(tables.find("(\"42\" 8 10.0 3.0 11.5 \""), std::string::npos) << tables;
  // A point without altitude stays without one.
  EXPECT_NE(tables.find("(\"43\" 9 20.0 3.0 1.0e+38 \""), std::string::npos) << tables;
  EXPECT_EQ(tables.find("\"44\""), std::string::npos) << tables;
  EXPECT_EQ(host.lispPrinted("(cdr (assoc \"Z\" (attribs (ename_pt \"41\"))))"), "\"10.50\"");

  // 0 typed offsets by the least distance, on the side of the through point.
  ASSERT_TRUE(commande("POINTSPARDECALAGE", {"15,3", "15,5", "0", "0"})) << host.lastError();
  EXPECT_EQ(host.lispPrinted("(cadr (car (sommetsDe (entlast))))"), "3.0001");
}

// The side holding the foot is found wherever the polyline lies: near the origin, at X = 70,000 and
// at survey-grid coordinates (Lambert), where the foot's rounding passes 1e-9. The through point
// stands 3 to the left of the middle of a side slanted along (100, 60), or 2 inside a half circle
// of radius 5 travelled counter-clockwise; expected by hand: the left normal of (100, 60) is
// (-60, 100) / 116.619..., so 3 to the left moves every vertex by (-1.543487, 2.572479), and the
// half circle's offset runs at radius 3.
TEST_F(Polylignes, PointsParDecalageFindsTheSideAtAnyCoordinates) {
  struct Cas {
    const char* quoi;
    const char* sommets;
    const char* choix;  // a pick on the polyline
    const char* passage;
    const char* distance;
    const char* decalee;
  };
  const Cas cas[] = {
      {"slanted, near the origin", "(10 0.0 0.0) (10 100.0 60.0)", "0,0", "48.456513,32.572479", "[3.0000]",
       "((-1.543487 2.572479 0.0) (98.456513 62.572479 0.0))"},
      {"slanted, at X = 70000", "(10 70000.0 50000.0) (10 70100.0 50060.0)", "70000,50000", "70048.456513,50032.572479", "[3.0000]",
       "((69998.456513 50002.572479 0.0) (70098.456513 50062.572479 0.0))"},
      {"slanted, at Lambert coordinates", "(10 700000.0 5290000.0) (10 700100.0 5290060.0)", "700000,5290000",
       "700048.456513,5290032.572479", "[3.0000]",
       "((699998.456513 5290002.572479 0.0) (700098.456513 5290062.572479 0.0))"},
      {"an arc, at Lambert coordinates", "(10 700000.0 5290000.0) (42 . 1.0) (10 700010.0 5290000.0)",
       "700000,5290000", "700005,5289997", "[2.0000]", "((700002.0 5290000.0 1.0) (700008.0 5290000.0 0.0))"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    polyligne(c.sommets);
    host.takeOutput();
    ASSERT_TRUE(commande("POINTSPARDECALAGE", {c.choix, c.passage, "", "0"})) << host.lastError();
    EXPECT_NE(host.output().find(std::string("\nDistance :") + c.distance), std::string::npos) << host.output();
    EXPECT_EQ(host.lispPrinted(std::string("(equal (sommetsDe (entlast)) '") + c.decalee + " 1e-6)"), "T")
        << host.lispPrinted("(sommetsDe (entlast))");
    ASSERT_NE(host.lispPrinted("(entdel (entlast))"), "nil");
    ASSERT_NE(host.lispPrinted("(entdel pl)"), "nil");
  }
}

TEST_F(Polylignes, PointsParDecalageOnAnArcAndFailures) {
  // A half circle of radius 5 below (0, 0) - (10, 0), travelled counter-clockwise: its inside
  // lies to the left.
  polyligne("(10 0.0 0.0) (42 . 1.0) (10 10.0 0.0)");
  for (const auto& [passage, sommets] : {std::pair{"5,-3", "((2.0 0.0 1.0) (8.0 0.0 0.0))"},
                                         std::pair{"5,-7", "((-2.0 0.0 1.0) (12.0 0.0 0.0))"}}) {
    ASSERT_TRUE(commande("POINTSPARDECALAGE", {"5,-5", passage, "", "0"})) << host.lastError();
    EXPECT_EQ(host.lispPrinted(std::string("(equal (sommetsDe (entlast)) '") + sommets + " 1e-9)"), "T")
        << passage << host.lispPrinted("(sommetsDe (entlast))");
    ASSERT_NE(host.lispPrinted("(entdel (entlast))"), "nil");
  }
  // An offset past the centre: nothing is drawn and the height is not asked.
  host.takeOutput();
  ASSERT_TRUE(commande("POINTSPARDECALAGE", {"5,-5", "5,-3", "6"})) << host.lastError();
  EXPECT_NE(host.output().find("\nEchec, cette polyline dégénère "), std::string::npos) << host.output();
  EXPECT_EQ(host.lispPrinted("(polylignes)"), "1");
  // Anything but a polyline.
  ASSERT_NE(host.lispPrinted("(entmake '((0 . \"LINE\") (10 0 20 0) (11 10 20 0)))"), "nil");
  host.takeOutput();
  ASSERT_TRUE(commande("POINTSPARDECALAGE", {"5,20"})) << host.lastError();
  EXPECT_NE(host.output().find("\nCe n'est pas une polyline, recommencez "), std::string::npos) << host.output();
}

}  // namespace
