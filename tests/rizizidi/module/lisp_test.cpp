// The point LISP functions of the survey-points plug-in as LISP programs call them, on the
// tables held per drawing by the test plug-in zrtopo_plugin.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "points_lisp_fixture.h"

namespace {

TEST_F(PointsLisp, AddPtPlacesThePointBlockOfTheCode) {
  // The block shows the number in capitals; the table keeps the name as given.
  EXPECT_EQ(host.lispPrinted("(add_pt \"p7\" 1 '(10 20) 35.1234 \"b\")"), "");
  EXPECT_EQ(host.lispPrinted("(attribs (ename_pt \"P7\"))"),
            "((\"CODE\" . \"1\") (\"NUMPT\" . \"P7\") (\"Z\" . \"35.12\") (\"OBS\" . \"b\"))");
  EXPECT_EQ(host.lispPrinted("(ins (ename_pt \"p7\"))"), "(10.0 20.0 0.0)");
  EXPECT_EQ(host.lispPrinted("(cdr (assoc 2 (entget (ename_pt \"p7\"))))"), "\"spotblk1\"");
  EXPECT_NE(host.lispPrinted("(zrtopo_tables)").find("(\"p7\" 1 10.0 20.0 35.1234 \""), std::string::npos);

  // Each call, and what the block of the point it makes reads as code and altitude ("-" no point).
  struct Cas {
    const char* appel;
    const char* resultat;
    const char* nom;
    const char* code;
    const char* z;
  };
  const Cas cas[] = {
      {"(add_pt \"a\" 12000 '(1 2) 5 nil)", "", "a", "1", "5.00"},
      {"(add_pt \"b\" 3.9 '(1 2 9) \"12.5\" 7)", "", "b", "3", "12.50"},
      {"(add_pt \"c\" -2 (list 1.0 2) \"12,5\" \"\")", "", "c", "1", ""},
      {"(add_pt \"d\" 1 '(1 2) 1)", "nil", "d", "-", ""},
      {"(add_pt 5 1 '(1 2) 1 \"\")", "nil", "5", "-", ""},
      {"(add_pt \"e\" \"1\" '(1 2) 1 \"\")", "nil", "e", "-", ""},
      {"(add_pt \"f\" 1 '(1 2 3 4) 1 \"\")", "nil", "f", "-", ""},
      // A name already in the table: refused, the former point stays findable.
      {"(add_pt \" A \" 100 '(9 9) 1 \"\")", "nil", "a", "1", "5.00"},
      // A name Windows-1252 cannot hold would come back as "???": refused at entry.
      {"(add_pt \"\u03A9\u03A9\u03A9\" 1 '(1 2) 1 \"\")", "nil", "\u03A9\u03A9\u03A9", "-", ""},
      {"(krvnaddpt \"\u03A9x\" 1 '(1 2) 1 \"\")", "", "\u03A9x", "-", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.appel);
    EXPECT_EQ(host.lispPrinted(c.appel), c.resultat);
    const std::string attributs = host.lispPrinted(std::string("(attribs (ename_pt \"") + c.nom + "\"))");
    if (std::string(c.code) == "-") {
      EXPECT_EQ(attributs, "nil");
      continue;
    }
    EXPECT_NE(attributs.find(std::string("(\"CODE\" . \"") + c.code + "\")"), std::string::npos) << attributs;
    EXPECT_NE(attributs.find(std::string("(\"Z\" . \"") + c.z + "\")"), std::string::npos) << attributs;
  }
  EXPECT_NE(host.output().find("existe déjà ; il n'est pas ajouté."), std::string::npos);
  EXPECT_NE(host.output().find("add_pt : le nom « \u03A9\u03A9\u03A9 » a des caractères que Windows-1252 ne connaît pas"),
            std::string::npos);
}

TEST_F(PointsLisp, KrvnaddptReplacesThePointAndItsBlock) {
  point("p1", 1, 1, 1);
  ASSERT_EQ(host.lispPrinted("(setq ancien (ename_pt \"p1\"))").rfind("<Entity name", 0), 0u);
  EXPECT_EQ(host.lispPrinted("(krvnaddpt \"P1\" \"100\" '(5 6) nil \"  vu \")"), "");
  EXPECT_EQ(host.lispPrinted("(entget ancien)"), "nil");
  EXPECT_EQ(host.lispPrinted("(attribs (ename_pt \"p1\"))"),
            "((\"CODE\" . \"100\") (\"NUMPT\" . \"P1\") (\"Z\" . \"\") (\"OBS\" . \"  vu \"))");  // as given
  EXPECT_EQ(host.lispPrinted("(ins (ename_pt \"p1\"))"), "(5.0 6.0 0.0)");
  EXPECT_EQ(host.lispPrinted("(cdr (assoc 2 (entget (ename_pt \"p1\"))))"), "\"spotblk3\"");
  EXPECT_EQ(host.lispPrinted("(sslength (select_all))"), "1");

  EXPECT_EQ(host.lispPrinted("(krvnaddpt \"x\" 1 '(1 2) 1)"), "nil");
  EXPECT_EQ(host.lispPrinted("(krvnaddpt \"x\" 1.5 '(1 2) 1 \"\")"), "");
  EXPECT_EQ(host.lispPrinted("(krvnaddpt \"x\" 1 '(1 2) \"1\" \"\")"), "");
  EXPECT_EQ(host.lispPrinted("(ename_pt \"x\")"), "nil");
}

TEST_F(PointsLisp, QueriesAndSelectionsOfPoints) {
  EXPECT_EQ(host.lispPrinted("(maxnum)"), "1");
  for (const char* nom : {"A1", "15B", "-3", "*"}) point(nom, 1, 0, 0);
  EXPECT_EQ(host.lispPrinted("(maxnum)"), "16");

  point("P3", 100, 3, 0);
  point("P5", 100, 5, 0);
  point("P7", 1, 7, 0);
  // P4 does not exist: P3 then P5, in number order.
  EXPECT_EQ(host.lispPrinted("(setq s (selonnum \"p\" 5 3)) (list (sslength s)"
                             " (eq (ssname s 0) (ename_pt \"P3\")) (eq (ssname s 1) (ename_pt \"P5\")))"),
            "(2 T T)");
  EXPECT_EQ(host.lispPrinted("(selonnum \"P\" 5)"), "nil");
  EXPECT_EQ(host.lispPrinted("(selonnum \"P\" 5 70000)"), "nil");
  EXPECT_EQ(host.lispPrinted("(sslength (seloncode 100))"), "2");
  EXPECT_EQ(host.lispPrinted("(sslength (seloncode 5))"), "0");
  EXPECT_EQ(host.lispPrinted("(seloncode \"1\")"), "nil");
  EXPECT_EQ(host.lispPrinted("(sslength (select_all))"), "7");

  EXPECT_EQ(host.lispPrinted("(ename_pt \"nulle part\")"), "nil");
  EXPECT_EQ(host.lispPrinted("(ename_pt 12)"), "");
  EXPECT_EQ(host.lispPrinted("(ename_pt)"), "nil");
  // A point whose block is gone has no entity name.
  zr::lisp::Value bloc;
  ASSERT_TRUE(host.lisp("(ename_pt \"P7\")", bloc));
  effacer(bloc.name);
  EXPECT_EQ(host.lispPrinted("(ename_pt \"P7\")"), "nil");
  EXPECT_EQ(host.lispPrinted("(sslength (select_all))"), "6");
}

TEST_F(PointsLisp, RegPtsBuildsTheBlocksOfPointsThatHaveNone) {
  EXPECT_EQ(host.lispPrinted("(zrtopo_ajouter \"LEVE\" \"1\" 1 0 0 5)"), "T");
  EXPECT_EQ(host.lispPrinted("(zrtopo_ajouter \"LEVE\" \"2\" 100 9 0 1e38)"), "T");
  EXPECT_EQ(host.lispPrinted("(sslength (select_all))"), "0");
  EXPECT_EQ(host.lispPrinted("(reg_pts)"), "");
  EXPECT_EQ(host.lispPrinted("(sslength (select_all))"), "2");
  EXPECT_EQ(host.lispPrinted("(attribs (ename_pt \"2\"))"),
            "((\"CODE\" . \"100\") (\"NUMPT\" . \"2\") (\"Z\" . \"\") (\"OBS\" . \"\"))");
}

TEST_F(PointsLisp, TopJndreJoinsNumberedPointsInStepOrder) {
  for (int n : {1, 4, 7, 10}) point(std::to_string(n), 1, n, 2 * n);
  point("5", 100, 5, 10);
  struct Cas {
    std::vector<std::string> reponses;
    const char* sommets;   // the polyline's vertices, or what the command gave up with
    bool abandon = false;  // nothing drawn, the line failed: a script stops there
  };
  const Cas cas[] = {
      {{"10", "1", "T", "3"}, "((10.0 20.0) (7.0 14.0) (4.0 8.0) (1.0 2.0))"},
      {{"10", "1", "T", "-3"}, "((10.0 20.0) (7.0 14.0) (4.0 8.0) (1.0 2.0))"},
      {{"1", "10", "1", ""}, "((1.0 2.0) (2.0 4.0) (3.0 6.0) (4.0 8.0) (7.0 14.0) (10.0 20.0))"},
      {{"3", "6", "", "1"}, "((3.0 6.0) (4.0 8.0))"},
      // Fewer than two points to join: said, and the command gives up.
      {{"4", "6", "100", "1"},
       "TOPJNDRE abandonnée : Un seul point numéroté de 4 à 6 avec le code 100 : il faut deux points pour une "
       "polyligne, rien n'est dessiné.",
       true},
      {{"1", "9", "1", "4"},
       "TOPJNDRE abandonnée : Un seul point numéroté de 1 à 9 de 4 en 4 avec le code 1 : il faut deux points",
       true},
      {{"20", "30", "T", "1"}, "TOPJNDRE abandonnée : Aucun point numéroté de 20 à 30 : il faut deux points", true},
      {{"4", "4", "T", "1"},
       "TOPJNDRE abandonnée : Numéro de fin égal au numéro de départ (4) : il faut deux points pour une polyligne, "
       "rien n'est dessiné.",
       true},
      {{"1", "10", "T", "0"}, "TOPJNDRE abandonnée : Incrément 0 : aucun numéro après 1, rien n'est dessiné.", true},
      // The words the prompts show, whole: "Sel", "Numero", "Tous".
      {{"Sel", "10", "Numero", "7", "Tous", "3"}, "((10.0 20.0) (7.0 14.0))"},
      // A number typed at the pick, then back to typing.
      {{"S", "10", "N", "7", "T", "3"}, "((10.0 20.0) (7.0 14.0))"},
      // Numbers and code read from picked point blocks; picking stays on ...
      {{"S", "10,20", "1,2", "T", "3"}, "((10.0 20.0) (7.0 14.0) (4.0 8.0) (1.0 2.0))"},
      // ... and a pick that finds nothing ends the command, which gives up.
      {{"500,500"}, "TOPJNDRE abandonnée : Aucun point numéroté à cet endroit.", true},
  };
  point("2", 1, 2, 4);
  point("3", 1, 3, 6);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.reponses.front() + " " + c.reponses.back());
    const std::string avant = host.lispPrinted("(entlast)");
    for (const std::string& r : c.reponses) host.answer(r);
    const bool fait = host.command("TOPJNDRE");
    EXPECT_EQ(host.pendingAnswers(), 0u);
    EXPECT_EQ(fait, !c.abandon) << host.lastError();
    if (c.abandon) {
      EXPECT_NE(host.lastError().find(c.sommets), std::string::npos) << host.lastError();
      EXPECT_EQ(host.lispPrinted("(entlast)"), avant);
      continue;
    }
    EXPECT_EQ(host.lispPrinted("(cdr (assoc 0 (entget (entlast))))"), "\"LWPOLYLINE\"");
    EXPECT_EQ(host.lispPrinted("(sommets)"), c.sommets);
  }
}

TEST_F(PointsLisp, CodePromptsEndOnCancelAndOnAFailedPick) {
  point("1", 7, 3, 3);
  struct Cas {
    std::vector<std::string> reponses;
    const char* resultat;
  };
  const Cas cas[] = {
      {{""}, "1"},                       // the default of the first use
      {{"T"}, "-9999"},
      {{"42"}, "42"},
      {{""}, "42"},                      // the last code given
      {{"*cancel*"}, "nil"},
      {{"S", "3,3"}, "7"},               // the code of a picked point block
      {{"500,500"}, "nil"},              // picking stays on; nothing there ends the prompt
      {{"C", "5"}, "5"},                 // back to typing
      {{"S", "*cancel*"}, "nil"},
      // The words the prompts show, whole, at the pick and when typing.
      {{"Tous"}, "-9999"},
      {{"Code", "8"}, "8"},
      {{"Sel", "3,3"}, "7"},
      {{"Code", "Tous"}, "-9999"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.reponses.front());
    for (const std::string& r : c.reponses) host.answer(r);
    EXPECT_EQ(host.lispPrinted("(selectionnerCode)"), c.resultat);
    EXPECT_EQ(host.pendingAnswers(), 0u);
  }
  // An entity that is not a point block is said, and the prompt goes on.
  host.answers({"20,20", "30,20", "25,25"});
  ASSERT_TRUE(host.command("RECT3PT"));
  host.answers({"C", "S", "25,20", "T"});
  host.takeOutput();
  EXPECT_EQ(host.lispPrinted("(selectionnerCode)"), "-9999");
  EXPECT_NE(host.takeOutput().find("Ce n'est pas un block Zurerev"), std::string::npos);
}

TEST_F(PointsLisp, TheCodeLibraryFromLisp) {
  EXPECT_EQ(host.lispPrinted("(loadcodept)"), "((1 . \"Point topo\") (100 . \"Station\"))");
  EXPECT_EQ(host.lispPrinted("(addcodept 0 \"  \")"), "");  // code 1 exists: nothing
  EXPECT_EQ(host.lispPrinted("(addcodept 42 \" Borne\t\")"), "");
  EXPECT_EQ(host.lispPrinted("(addcodept \"42\" \"x\")"), "nil");
  EXPECT_EQ(host.lispPrinted("(loadcodept)"), "((1 . \"Point topo\") (42 . \"Borne\") (100 . \"Station\"))");
  EXPECT_EQ(host.lispPrinted("(resetcodespts)"), "");
  EXPECT_EQ(host.lispPrinted("(loadcodept)"), "nil");
  EXPECT_EQ(host.lispPrinted("(addcodept 12000 \"\")"), "");
  EXPECT_EQ(host.lispPrinted("(loadcodept)"), "((1 . \"Code 1\"))");
}

TEST_F(PointsLisp, BlockScaleAndBlockOfACode) {
  struct Cas {
    const char* facteur;
    const char* echelle;
  };
  for (const Cas& c : {Cas{"-2", "2.0"}, Cas{"\"x\"", "2.0"}, Cas{"0", "1.0"}, Cas{"0.5", "0.5"}}) {
    SCOPED_TRACE(c.facteur);
    EXPECT_EQ(host.lispPrinted(std::string("(updarxttxt ") + c.facteur + ")"), "");
    EXPECT_EQ(host.lispPrinted("(add_pt \"\" 1 '(0 0) 1 \"\")"), "");
    EXPECT_EQ(host.lispPrinted("(cdr (assoc 41 (entget (entlast))))"), c.echelle);
  }
  // A factor that puts the attributes at infinity: the point is not placed, the drawing stays
  // savable.
  EXPECT_EQ(host.lispPrinted("(updarxttxt 1e308)"), "");
  EXPECT_EQ(host.lispPrinted("(add_pt \"loin\" 1 '(0 0) 1 \"\")"), "nil");
  EXPECT_EQ(host.lispPrinted("(ename_pt \"loin\")"), "nil");
  EXPECT_NE(host.output().find("Point loin non placé : son bloc ou ses attributs tomberaient à l'infini"), std::string::npos);
  EXPECT_EQ(host.lispPrinted("(updarxttxt 1)"), "");

  point("7", 1, 7, 7);
  point("8", 100, 8, 8);
  EXPECT_EQ(host.lispPrinted("(chgreppts 1 \"biblio\\\\absent\")"), "");
  EXPECT_EQ(host.lispPrinted("(cdr (assoc 2 (entget (ename_pt \"7\"))))"), "\"spotblk1\"");
  EXPECT_EQ(host.lispPrinted("(chgreppts 1 \"BIBLIO\\\\SpotBlk3.DWG\")"), "");
  EXPECT_EQ(host.lispPrinted("(cdr (assoc 2 (entget (ename_pt \"7\"))))"), "\"spotblk3\"");
  EXPECT_EQ(host.lispPrinted("(ins (ename_pt \"7\"))"), "(7.0 7.0 0.0)");

  const std::string fichier = dossier + "/a_effacer.txt";
  std::ofstream(fichier) << "x";
  EXPECT_EQ(host.lispPrinted("(spdelfile \"" + fichier + "\")"), "1");
  EXPECT_EQ(host.lispPrinted("(spdelfile \"" + fichier + "\")"), "nil");
  EXPECT_EQ(host.lispPrinted("(spdelfile 3)"), "nil");
}

TEST_F(PointsLisp, MarksZoomAPointAndAPause) {
  point("1", 1, 10, 20);
  const int8_t attendues[] = {1, 2, 3, 4, 5, 6, 7, 1};
  for (int couleur : attendues) {
    host.answer("1");
    ASSERT_TRUE(host.command("VCODE")) << host.lastError();
    const auto& vecteurs = host.view().graphics.at(host.view().currentViewport);
    ASSERT_GE(vecteurs.size(), 2u);
    EXPECT_EQ(vecteurs.back().color, couleur);
  }
  // Five pixels of the screen: VIEWSIZE 10 over 768 pixels.
  const auto& croix = host.view().graphics.at(host.view().currentViewport).back();
  EXPECT_NEAR(croix.to[1] - croix.from[1], 2 * 5 * 10.0 / 768, 1e-12);

  // The zoom window: margins of a fortieth of the extent, at most 1.0; at least 1.0 on an
  // extent of nothing.
  struct Cas {
    std::vector<std::array<double, 2>> points;
    double centreX, centreY, largeur, hauteur;
  };
  const Cas cas[] = {
      {{{0, 0}, {400, 20}}, 200, 10, 402, 21},
      {{{0, 0}, {20, 400}}, 10, 200, 21, 402},
      {{{10, 20}, {10, 20}}, 10, 20, 2, 2},
  };
  for (const Cas& c : cas) {
    host.newDrawing();
    for (size_t k = 0; k < c.points.size(); ++k) {
      std::string nom("Z");  // built without the concatenation g++ 12 flags at -O3
      nom += std::to_string(k);
      point(nom, 1, c.points[k][0], c.points[k][1]);
    }
    ASSERT_TRUE(host.command("ZOOMLEVE")) << host.lastError();
    const auto& vue = host.view();
    EXPECT_DOUBLE_EQ(vue.viewCenter[0], c.centreX);
    EXPECT_DOUBLE_EQ(vue.viewCenter[1], c.centreY);
    const double ecran = static_cast<double>(vue.screenWidth) / vue.screenHeight;
    EXPECT_DOUBLE_EQ(vue.viewSize, std::max(c.hauteur, c.largeur / ecran));
  }
  host.newDrawing();
  point("seul", 1, 0, 0);
  host.takeOutput();
  EXPECT_FALSE(host.command("ZOOMLEVE"));  // nothing to show: it gives up
  EXPECT_NE(host.takeOutput().find("Pas de points dans cette table"), std::string::npos);

  struct Appel {
    const char* appel;
    std::vector<std::string> reponses;
    const char* resultat;
    const char* message;
  };
  const Appel appels[] = {
      {"(k_getpt)", {}, "nil", "1er param = NULL"},
      {"(k_getpt 5 nil)", {}, "nil", "1er param n'est pas une chaine"},
      {"(k_getpt \"P\")", {}, "nil", "2eme param = NULL"},
      {"(k_getpt \"P\" \"x\")", {}, "nil", "2eme param n'est pas un point, son code est 5005"},
      {"(k_getpt \"\\nPoint: \" '(1 2 3))", {"@1,1"}, "(2.0 3.0 0.0)", "Point: "},
      {"(k_getpt \"\\nPoint: \" nil)", {"", "*cancel*"}, "nil", "Une réponse est requise."},
  };
  for (const Appel& a : appels) {
    SCOPED_TRACE(a.appel);
    for (const std::string& r : a.reponses) host.answer(r);
    host.takeOutput();
    EXPECT_EQ(host.lispPrinted(a.appel), a.resultat);
    EXPECT_NE(host.takeOutput().find(a.message), std::string::npos);
    EXPECT_EQ(host.pendingAnswers(), 0u);
  }

  // Pointer moves go on waiting; a key ends the wait.
  host.answers({"~1,1", "~2,2", "a", "reste"});
  EXPECT_EQ(host.lispPrinted("(wait_user)"), "");
  EXPECT_EQ(host.pendingAnswers(), 1u);
}

}  // namespace
