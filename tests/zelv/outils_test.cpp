// Measuring and drawing tools: true lengths and areas under a vertical scale, the arrow and its
// label, texts and lines, lines entered in profile values then picked, and the string services.
#include <cmath>
#include <numbers>

#include "zelv_fixture.h"

using namespace test_zelv;

namespace {

// The control points are collinear, so the spline is the straight segment from (0 0) to (30 400).
// Scale 10 shrinks the 400 vertical to 40, giving the expected length hypot(30, 40) = 50. The
// closed 10 by 50 square has area 500, which scale 10 brings to 50.
TEST_F(Zelv, TrueLengthAndAreaUnderTheVerticalScale) {
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(15, 200, 0), AcGePoint3d(30, 400, 0)}) points.append(p);
  const AcDbObjectId spline = ajouter(new AcDbSpline(2, false, false, false, points, AcGeDoubleArray(), AcGeDoubleArray()));
  auto* carre = new AcDbPolyline();
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 50), AcGePoint2d(0, 50)})
    carre->addVertexAt(carre->numVerts(), p);
  carre->setClosed(true);
  const AcDbObjectId poly = ajouter(carre);
  struct cas {
    std::string appel, attendu;
  } cas_[] = {
      {"(pl_curvelength " + e(spline) + " 10)", "50.0"},
      {"(pl_curvelength " + e(spline) + " 1.0)", "401.123"},  // hypot(30, 400)
      {"(pl_curvelength " + e(poly) + " 10)", "nil"},
      {"(pl_curvelength " + e(spline) + " 0)", "nil"},
      {"(pl_areacalc " + e(poly) + " 10)", "50.0"},
      {"(pl_areacalc " + e(poly) + " -10)", "nil"},
      {"(pl_areacalc " + e(poly) + " 0)", "nil"},
      {"(pl_areacalc " + e(poly) + ")", "nil"},
      {"(pl_areacalc " + e(poly) + " 1e-320)", "nil"},  // 500 / 1e-320 is no number
  };
  // Streaming the call into the failure message names the failing case.
  for (const cas& c : cas_) EXPECT_EQ(lisp(c.appel), c.attendu) << c.appel;
  // The spline itself is unchanged.
  AcDbSpline* s = nullptr;
  // Reading control point 2 back shows that measuring under a scale leaves the drawn spline's
  // geometry as it was.
  ASSERT_EQ(acdbOpenObject(s, spline, AcDb::kForRead), Acad::eOk);
  AcGePoint3d p;
  s->getControlPointAt(2, p);
  s->close();
  EXPECT_EQ(p, AcGePoint3d(30, 400, 0));
}

// (0 0) -> (10 0) of size 1: vertices (0 0) (8.5 0) (10 0), the head 1 wide at its base; the
// label centred 0.75 above the middle, turned along the arrow; the reverse arrow puts it at the
// same place turned by pi.
TEST_F(Zelv, ArrowAndItsLabel) {
  EXPECT_EQ(lisp("(pl_fleche '(0 0) '(10 0) 1 \"Q100\")"), "1");
  EXPECT_EQ(lisp("(pl_fleche '(10 0) '(0 0) 1 \"Q100\")"), "1");
  // Each successful call adds one polyline and one text, so two of each are expected.
  const auto fleches = entites("LWPOLYLINE");
  const auto textes = entites("TEXT");
  ASSERT_EQ(fleches.size(), 2u);
  ASSERT_EQ(textes.size(), 2u);
  AcDbPolyline* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, fleches[0], AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(p->numVerts(), 3u);
  AcGePoint2d v;
  p->getPointAt(1, v);
  EXPECT_EQ(v, AcGePoint2d(8.5, 0));
  double debut = 0, fin = 0;
  // Widths 1 then 0 on the second segment taper the head from 8.5 to 10, making it 1.5 long.
  p->getWidthsAt(1, debut, fin);
  EXPECT_EQ(debut, 1.0);
  EXPECT_EQ(fin, 0.0);
  p->close();
  // Index i is taken to follow call order: forward label at 0, reverse label at pi.
  const double rotations[2] = {0.0, std::numbers::pi};
  for (int i = 0; i < 2; ++i) {
    AcDbText* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, textes[i], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(t->alignmentPoint().isEqualTo(AcGePoint3d(5, 0.75, 0)));
    EXPECT_NEAR(t->rotation(), rotations[i], 1e-12);
    EXPECT_EQ(t->horizontalMode(), AcDb::kTextCenter);
    EXPECT_STREQ(t->textStringConst(), "Q100");
    t->close();
  }
  // Coincident points give no direction: nothing is drawn.
  EXPECT_EQ(lisp("(pl_fleche '(3 3) '(3 3) 1 \"x\")"), "nil");
  EXPECT_EQ(lisp("(pl_fleche '(0 0) '(10 0) 1)"), "nil");
  // The count is still 2, so the refused calls drew no polyline.
  EXPECT_EQ(entites("LWPOLYLINE").size(), 2u);
}

TEST_F(Zelv, TextsAndLines) {
  struct cas {
    std::string appel;
    // A value of -1 marks a refused call, and message is the text its diagnostic must contain.
    int justification;  // -1: no text
    std::string message;
  } cas_[] = {
      {"(pl_text \"c\" '(5 6) 2.5 0 \"PK\")", 1, ""},
      {"(pl_text \"Milieu\" '(5 6) 2 0.5 \"PK\")", 4, ""},
      {"(pl_text \"X\" '(5 6) 2.5 0 \"PK\")", 0, ""},
      {"(pl_text \"\" '(5 6) 2.5 0 \"PK\")", 0, ""},
      {"(pl_text)", -1, "param justif: non str"},
      {"(pl_text \"c\" '(5 6) 2.5)", -1, "param rot: non reel"},
      {"(pl_text \"c\" 5 2.5 0 \"PK\")", -1, "param position: non point"},
      {"(pl_text \"c\" '(5 6) 100000 0 \"PK\")", -1, "1er param: non reel"},
      {"(pl_text \"c\" '(5 6) 2.5 0 12)", -1, "1er param texte: non str"},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.appel);
    // Output is cleared first so the search only sees this call's messages.
    host.takeOutput();
    const size_t avant = entites("TEXT").size();
    const std::string r = lisp(c.appel);
    const auto textes = entites("TEXT");
    if (c.justification < 0) {
      EXPECT_EQ(r, "nil");
      EXPECT_NE(host.takeOutput().find(c.message), std::string::npos);
      EXPECT_EQ(textes.size(), avant);
      continue;
    }
    EXPECT_EQ(r, "");
    ASSERT_EQ(textes.size(), avant + 1);
    AcDbText* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, textes.back(), AcDb::kForRead), Acad::eOk);
    // The expected modes are 1 for "c", 4 for "Milieu", and 0 for an unknown or empty
    // justification. These are centre, middle and left.
    EXPECT_EQ(static_cast<int>(t->horizontalMode()), c.justification);
    // Every text drawn by pl_text gets width factor 0.8.
    EXPECT_EQ(t->widthFactor(), 0.8);
    t->close();
  }
  // Only the three leading points are joined. The string stops the run, so the trailing point adds
  // no third line.
  EXPECT_EQ(lisp("(pl_li '(0 0) '(10 0) '(10 10) \"fin\" '(20 20))"), "");
  EXPECT_EQ(entites("LINE").size(), 2u);
}

// 100,52.5 is drawn from its profile values; after G a picked point ends the line there.
TEST_F(Zelv, LinesByProfileValuesThenPicked) {
  const AcDbObjectId profil = profilType();
  const size_t avant = entites("LINE").size();
  // "hors,profil" does not parse and draws nothing. "G" switches from profile values to picked
  // points.
  host.answers({"100,52.5", "hors,profil", "G", "1150,560", "P", "", ""});
  EXPECT_EQ(lisp("(pl_TracerLignes " + e(profil) + ")"), "nil");
  const auto lignes = entites("LINE");
  // Exactly one line results from all the answers.
  ASSERT_EQ(lignes.size(), avant + 1);
  AcDbLine* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, lignes.back(), AcDb::kForRead), Acad::eOk);
  // Chainage 100 lies on the boundary: the level of the stretch before it (50).
  EXPECT_EQ(l->startPoint(), AcGePoint3d(1100, 525, 0));
  EXPECT_EQ(l->endPoint(), AcGePoint3d(1150, 560, 0));
  l->close();
  // One scripted answer is still unread when the command returns.
  EXPECT_EQ(host.pendingAnswers(), 1u);
}

TEST_F(Zelv, StringServices) {
  struct cas {
    std::string appel, attendu;
    // Only the two-integer comparison is expected to print the wrong-function warning.
    bool message = false;
  } cas_[] = {
      {"(pl_analyse \"ab; \\\"cd ef\\\"\")", "(\"AB\" \"CD\" \"EF\")"},
      {"(pl_analyse \" ;; \t \")", "nil"},
      {"(pl_analyse 12)", "nil"},
      {"(pl_strequal \"Abc\" \"aBC\")", "T"},
      {"(pl_strequal \"Abc\" \"aBD\")", "nil"},
      {"(pl_strdiff \"Abc\" \"aBD\")", "T"},
      {"(pl_strdiff \"Abc\" \"ABC\")", "nil"},
      {"(pl_strequal 1 1)", "nil", true},
      {"(pl_strequal \"a\" 1)", "nil"},
      {"(pl_strequal \"a\")", "nil"},
  };
  for (const cas& c : cas_) {
    // Clearing output before each call keeps an earlier warning from matching the next case.
    host.takeOutput();
    EXPECT_EQ(lisp(c.appel), c.attendu) << c.appel;
    // The check runs both ways: the warning must appear exactly for the flagged cases and nowhere
    // else.
    EXPECT_EQ(host.takeOutput().find("Appel de la mauvaise fonction pour effectuer la comparaison") != std::string::npos,
              c.message)
        << c.appel;
  }
}

}  // namespace
