// The host's LISP functions on entity and table lists, and the conversions in drawing units,
// as LISP programs calling the plug-ins use them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "db/acdb.h"
#include "ed/edinternal.h"
#include "ed/selset.h"
#include "ed/selsetinternal.h"
#include "host_fixture.h"
#include "sample_drawing.h"

namespace {

using zr::test::HostSession;

struct Case {
  const char* expression;
  const char* printed;
};

// Evaluates each expression in turn and compares its printed value.
void expectPrinted(HostSession& host, std::initializer_list<Case> cases) {
  for (const auto& c : cases) EXPECT_EQ(host.lispPrinted(c.expression), c.printed) << c.expression;
}

TEST(LispEntities, MakeGetModifyDeleteAndBringBack) {
  HostSession host;
  host.newDrawing();
  expectPrinted(host, {
      {"(list (regapp \"ZRT\") (regapp \"zrt\") (regapp \"A<B\"))", "(\"ZRT\" nil nil)"},
      {"(command \"_.LAYER\" \"_N\" \"TRAVAUX\" \"\") (tblsearch \"layer\" \"travaux\")",
       "((0 . \"LAYER\") (2 . \"TRAVAUX\") (70 . 0) (62 . 7) (6 . \"Continuous\"))"},
      {"(setq l (entmake '((0 . \"LINE\") (8 . \"TRAVAUX\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0)))) (car l)",
       "(0 . \"LINE\")"},
      {"(setq e (entlast)) (cdr (assoc 8 (entget e)))", "\"TRAVAUX\""},
      {"(setq d (entget e)) (entmod (subst '(11 5.0 5.0 0.0) (assoc 11 d) d)) (cdr (assoc 11 (entget e)))",
       "(5.0 5.0 0.0)"},
      {"(entmod (list (cons -1 e) '(62 . 3))) (cdr (assoc 62 (entget e)))", "3"},  // a partial list
      {"(equal (entupd e) e)", "T"},
      {"(equal (entdel e) e)", "T"},
      {"(entget e)", "nil"},
      {"(entdel e) (cdr (assoc 0 (entget e)))", "\"LINE\""},  // brought back
      {"(sslength (ssget \"_X\" '((0 . \"LINE\") (8 . \"travaux\"))))", "1"},
      {"(entmake '((0 . \"PASUNTYPE\")))", "nil"},
      {"(entmake '((0 . \"LINE\") (10 . \"x\")))", "ERREUR: groupe DXF incorrect: (10 . \"x\")"},
      {"(entmake '((0 . \"LINE\") 8))", "ERREUR: groupe DXF incorrect: 8"},
      {"(entmod '((62 . 1)))", "nil"},  // no entity named
      // A layer or linetype name no drawing may hold is refused: nil, the entity as it was (before,
      // the list came back and the entity stayed on its layer).
      {"(entmod (list (cons -1 e) '(8 . \"A<B\") '(62 . 5)))", "nil"},
      {"(entmod (list (cons -1 e) '(8 . \"A\nB\")))", "nil"},
      {"(entmod (list (cons -1 e) '(6 . \"T|P\")))", "nil"},
      {"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(8 62))", "(\"TRAVAUX\" 3)"},
      {"(entmake '((0 . \"LINE\") (8 . \"A<B\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))", "nil"},
  });
}

TEST(LispEntities, ExtendedDataAndBinaryChunksGoRoundTrip) {
  HostSession host;
  host.newDrawing();
  ASSERT_EQ(host.lispPrinted("(regapp \"ZRT\")"), "\"ZRT\"");
  const std::string made = host.lispPrinted(
      "(entmake '((0 . \"POINT\") (10 1.0 2.0 0.0) (-3 (\"ZRT\" (1000 . \"Été\") (1002 . \"{\") (1040 . 2.5) "
      "(1070 . 7) (1004 . \"00FF10\") (1010 1.0 2.0 3.0) (1002 . \"}\")))))");
  ASSERT_EQ(made.rfind("((0 . \"POINT\")", 0), 0u) << made;
  const char* xdata =
      "(-3 (\"ZRT\" (1000 . \"Été\") (1002 . \"{\") (1040 . 2.5) (1070 . 7) (1004 . \"00FF10\") (1010 1.0 2.0 3.0) "
      "(1002 . \"}\")))";
  EXPECT_EQ(host.lispPrinted("(assoc -3 (entget (entlast) '(\"ZRT\")))"), xdata);
  EXPECT_EQ(host.lispPrinted("(assoc -3 (entget (entlast)))"), "nil");  // only when asked for
  // The whole list given back changes nothing.
  EXPECT_NE(host.lispPrinted("(entmod (entget (entlast) '(\"*\")))"), "nil");
  EXPECT_EQ(host.lispPrinted("(assoc -3 (entget (entlast) '(\"ZRT\")))"), xdata);
  EXPECT_EQ(host.lispPrinted("(entmod (list (cons -1 (entlast)) '(-3 (\"ZRT\" (1004 . \"0G\")))))"),
            "ERREUR: groupe DXF incorrect: (1004 . \"0G\")");
}

TEST(LispEntities, TablesAreSearchedAndWalked) {
  HostSession host;
  host.newDrawing();
  ASSERT_TRUE(host.command("(command \"_.LAYER\" \"_N\" \"Été\" \"\")"));
  expectPrinted(host, {
      {"(cdr (assoc 2 (tblnext \"LAYER\" T)))", "\"0\""},
      {"(cdr (assoc 2 (tblnext \"LAYER\")))", "\"Été\""},
      {"(tblnext \"LAYER\")", "nil"},
      {"(tblnext \"LAYER\")", "nil"},
      {"(cdr (assoc 2 (tblsearch \"LAYER\" \"ÉTÉ\")))", "\"Été\""},
      {"(tblsearch \"LAYER\" \"0\" T) (cdr (assoc 2 (tblnext \"layer\")))", "\"Été\""},
      {"(tblsearch \"LAYER\" \"absent\")", "nil"},
      {"(tblsearch \"TABLEINCONNUE\" \"0\")", "nil"},
      {"(cdr (assoc 0 (tblsearch \"BLOCK\" \"*Model_Space\")))", "\"BLOCK\""},
      {"(cdr (assoc 10 (tblsearch \"BLOCK\" \"*Model_Space\")))", "(0.0 0.0 0.0)"},
      {"(cdr (assoc 2 (tblsearch \"LTYPE\" \"continuous\")))", "\"Continuous\""},
  });
}

TEST(LispEntities, NumbersAndAnglesInDrawingUnits) {
  HostSession host;
  host.newDrawing();
  expectPrinted(host, {
      {"(rtos 2.5 2 2)", "\"2.50\""},
      {"(rtos 1234.6 1 3)", "\"1.235E+03\""},
      {"(rtos 2.5 9 2)", "ERREUR: mode ou précision incorrect pour rtos"},
      {"(distof \"1.25\")", "1.25"},
      {"(distof \"douze\")", "nil"},
      {"(angtos (/ pi 4) 0 2)", "\"45.00\""},
      {"(angtos (/ pi 4) 2 1)", "\"50.0g\""},
      {"(angtos (- (/ pi 2)) 3 3)", "\"4.712r\""},
      {"(angtos (* (/ pi 180) 45.50417) 1 4)", "\"45d30'15\\\"\""},
      {"(angtos (* (/ pi 180) 59.99999) 1 2)", "\"60d0'\""},  // rounded once, not to 59d60'
      {"(angtof \"50g\" 2)", "0.785398"},
      {"(angtof \"45d30'\" 1)", "0.794125"},
      {"(angtof \"abc\" 0)", "nil"},
      {"(list (wcmatch \"Été\" \"É*\") (wcmatch \"PK12\" \"PK##\") (wcmatch \"a\" \"b,c\"))", "(T T nil)"},
  });
}

// Numbers past what an integer holds reach no conversion to one: an index names no member, a
// length in feet and inches is written in decimals, a count of undo steps is refused.
TEST(LispEntities, NumbersPastTheIntegerRangeAreCheckedFirst) {
  HostSession host;
  host.newDrawing();
  expectPrinted(host, {
      {"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0))) (setq s (ssget \"X\"))"
       " (cdr (assoc 0 (entget (ssname s 0))))",
       "\"LINE\""},
      {"(list (ssname s 1e300) (ssname s -1e300) (ssname s 3e9))", "(nil nil nil)"},
      {"(substr (rtos 1e300 4 2) 1 5)", "\"10000\""},
      {"(rtos 1e12 4 2)", "\"83333333333'-4\\\"\""},
  });
  EXPECT_FALSE(host.command("UNDO 1e300"));
  EXPECT_NE(host.lastError().find("réponse refusée: Nombre entier positif attendu."), std::string::npos) << host.lastError();
}

// A real as LISP reads it back to the last bit.
std::string reel(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.17g", v);
  return t;
}

// The LISP expression naming an entity of the sample drawing by its handle.
std::string byHandle(AcDbObjectId id) {
  char h[17] = "";
  id.handle().getIntoAsciiBuffer(h);
  return std::string("(handent \"") + h + "\")";
}

// Every angle group of every entity kind, given through entmod: kept modulo a turn (an arc's in
// [0, 2 pi), the others keeping their sign), and one so large that no direction is left in it
// (past 2^55 radians, where neighbouring doubles lie more than a turn apart) refused, the entity
// as it was; the text helpers of the plug-ins refuse it too. A point's group 50 is kept as given
// (written as it came). Nothing taken can stop the drawing being saved.
TEST(LispEntities, EveryAngleIsKeptWithinATurnSoThatTheDrawingAlwaysSaves) {
  HostSession host;
  host.newDrawing();
  ASSERT_TRUE(host.load("Duzozu2000"));
  ASSERT_TRUE(host.load("Zideze2000W"));
  const zr::test::SampleDrawing sample = zr::test::buildSampleDrawing(host.database());
  ASSERT_NE(host.lispPrinted("(entmake '((0 . \"ATTDEF\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") (3 . \"p\") (2 . \"T\") (70 . 0)))"),
            "nil");
  const std::string attdef = "(entlast)";
  // 7 - 2 pi and 2 pi - (7 - 2 pi), by hand.
  const double r7 = 0.7168146928204138, arcMinus7 = 5.566370614359172;
  struct Cas {
    const char* quoi;
    std::string entite;
    int groupe;
    double pour7, pourMoins7;
    // How the angle is read back when its list gives it otherwise (a text's direction, 11).
    const char* lu = nullptr;
  };
  const Cas cas[] = {
      {"ARC start", byHandle(sample.arc), 50, r7, arcMinus7},
      {"ARC end", byHandle(sample.arc), 51, r7, arcMinus7},
      {"TEXT rotation", byHandle(sample.text), 50, r7, -r7},
      {"TEXT oblique", byHandle(sample.text), 51, r7, -r7},
      {"aligned TEXT rotation", byHandle(sample.alignedText), 50, r7, -r7},
      {"MTEXT rotation", byHandle(sample.mtext), 50, r7, arcMinus7, "(angle '(0.0 0.0) (cdr (assoc 11 (entget e))))"},
      {"INSERT rotation", byHandle(sample.insert), 50, r7, -r7},
      {"ATTRIB rotation", "(entnext " + byHandle(sample.insert) + ")", 50, r7, -r7},
      {"ATTRIB oblique", "(entnext " + byHandle(sample.insert) + ")", 51, r7, -r7},
      {"ATTDEF rotation", attdef, 50, r7, -r7},
      {"ATTDEF oblique", attdef, 51, r7, -r7},
      {"VERTEX tangent", "(entnext " + byHandle(sample.polyline2d) + ")", 50, r7, -r7},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    const std::string g = std::to_string(c.groupe);
    const std::string poser = "(setq e " + c.entite + ") (entmod (list (cons -1 e) (cons " + g + " ";
    const std::string lire = c.lu != nullptr ? std::string(c.lu) : "(cdr (assoc " + g + " (entget e)))";
    ASSERT_NE(host.lispPrinted(poser + "7.0)))"), "nil");
    EXPECT_EQ(host.lispPrinted("(equal " + lire + " " + reel(c.pour7) + " 1e-12)"), "T") << host.lispPrinted(lire);
    ASSERT_NE(host.lispPrinted(poser + "-7.0)))"), "nil");
    EXPECT_EQ(host.lispPrinted("(equal " + lire + " " + reel(c.pourMoins7) + " 1e-12)"), "T") << host.lispPrinted(lire);
    EXPECT_EQ(host.lispPrinted(poser + "1e308)))"), "nil");
    EXPECT_EQ(host.lispPrinted("(equal " + lire + " " + reel(c.pourMoins7) + " 1e-12)"), "T") << host.lispPrinted(lire);
  }
  // Made whole: refused the same way.
  for (const char* liste : {"((0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"t\") (50 . 1e308))",
                            "((0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"t\") (51 . -1e300))",
                            "((0 . \"MTEXT\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"t\") (50 . 1e308))",
                            "((0 . \"ARC\") (10 0.0 0.0 0.0) (40 . 1.0) (50 . 0.0) (51 . 1e308))",
                            "((0 . \"ATTDEF\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") (3 . \"p\") (2 . \"U\") (50 . 1e308))"}) {
    EXPECT_EQ(host.lispPrinted(std::string("(entmake '") + liste + ")"), "nil") << liste;
  }
  EXPECT_NE(host.lispPrinted("(entmake '((0 . \"POINT\") (10 0.0 0.0 0.0) (50 . 1e308)))"), "nil");
  const std::string avant = host.lispPrinted("(entlast)");
  host.takeOutput();
  host.lispPrinted("(pv_txt \"L\" '(0 0) 1.0 1e308 \"a\")");
  EXPECT_NE(host.takeOutput().find("param rot: angle hors limites"), std::string::npos);
  host.lispPrinted("(pl_text \"G\" '(0 0) 1.0 1e308 \"a\")");
  EXPECT_NE(host.takeOutput().find("Error creating TEXT entity"), std::string::npos);
  EXPECT_EQ(host.lispPrinted("(entlast)"), avant) << "no text made";

  const std::string fichier = (std::filesystem::path(::testing::TempDir()) / ("angles_" + std::to_string(::getpid()) + ".dxf")).string();
  EXPECT_EQ(host.database()->saveAs(fichier.c_str()), Acad::eOk);
  std::filesystem::remove(fichier);
  std::filesystem::remove(fichier.substr(0, fichier.size() - 4) + ".bak");
}

// The interrupt key during a long wild-card match of ssget's filter: "fonction annulée", as
// wcmatch says, rather than a selection (which a NOT would fill with what the full match keeps).
TEST(LispEntities, SsgetStoppedDuringItsFilterIsCancelled) {
  HostSession host;
  host.newDrawing();
  const std::string texte(20000, 'a'), motif = "*" + std::string(1000, 'a') + "b";
  ASSERT_NE(host.lispPrinted("(entmake '((0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"" + texte + "\")))"), "nil");
  ASSERT_NE(host.lispPrinted("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))"), "nil");
  const std::string filtre = "(ssget \"X\" '((-4 . \"<NOT\") (1 . \"" + motif + "\") (-4 . \"NOT>\")))";
  EXPECT_EQ(host.lispPrinted("(sslength " + filtre + ")"), "2");
  zr::ed::requestBreak();
  EXPECT_EQ(host.lispPrinted("(setq s " + filtre + ")"), "ERREUR: fonction annulée");
  EXPECT_EQ(host.lispPrinted("s"), "nil");
  EXPECT_FALSE(zr::ed::takeRequestedBreak()) << "the break was taken by ssget";
}

// Selection sets made by ssget are LISP's: a set no value names any longer is released (the
// value dropped at the end of its expression, a variable set again, a list let go), so that a
// loop of ssget over a large drawing keeps no more sets than its variables hold. A plug-in handing
// a set back gives the same set, still LISP's.
TEST(LispEntities, SelectionSetsThatNoValueNamesAreReleased) {
  HostSession host;
  host.newDrawing();
  ASSERT_TRUE(host.load("zrtest_plugin"));
  for (int i = 0; i < 3; ++i)
    ASSERT_NE(host.lispPrinted("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))"), "nil");
  const size_t avant = zr::ed::liveSelectionSets();
  struct Cas {
    const char* expression;
    const char* printed;
    size_t live;  // sets alive afterwards, beyond those before
  };
  const Cas cas[] = {
      {"(repeat 10000 (ssget \"X\")) (sslength (ssget \"X\"))", "3", 0},
      {"(repeat 10000 (setq s (ssget \"X\"))) (sslength s)", "3", 1},
      {"(setq l (list s (ssget \"X\")) s nil) (length l)", "2", 2},
      {"(setq r (zrt_ret \"picks\" (car l)) l nil) (sslength r)", "3", 1},
      {"(setq r nil)", "nil", 0},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(host.lispPrinted(c.expression), c.printed) << c.expression;
    EXPECT_EQ(zr::ed::liveSelectionSets(), avant + c.live) << c.expression;
  }
}

// The interrupt key while strcat builds a string of megabytes: "fonction annulée" then, not once
// the string is made (a loop doubling a string turns too few times for the evaluator's own check,
// every few thousand steps); the variable keeps its former string.
TEST(LispEntities, StrcatOfMegabytesStopsAtTheInterruptKey) {
  HostSession host;
  host.newDrawing();
  ASSERT_EQ(host.lispPrinted("(setq s \"0123456789abcdef\") (repeat 17 (setq s (strcat s s))) (strlen s)"), "2097152");
  zr::ed::requestBreak();
  EXPECT_EQ(host.lispPrinted("(repeat 3 (setq s (strcat s s))) (strlen s)"), "ERREUR: fonction annulée");
  EXPECT_FALSE(zr::ed::takeRequestedBreak()) << "the break was taken by strcat";
  EXPECT_EQ(host.lispPrinted("(strlen s)"), "2097152");
}

}  // namespace
