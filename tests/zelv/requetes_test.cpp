// Values read off a drawn profile: the lowest crossing of a vertical line, the parabola through
// three points (against numpy.polyfit), the slope change answered as a person would, segments in
// profile values and the project and reference lines at the value pairs.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "verifications.h"
#include "zelv_fixture.h"

using namespace test_zelv;

namespace {

// numpy.polyfit of degree 2 through each triple, "a b c" per line.
std::vector<std::string> polyfit(const std::vector<std::array<double, 6>>& triples) {
  std::ostringstream points;
  for (const auto& t : triples)
    points << t[0] << " " << t[1] << " " << t[2] << " " << t[3] << " " << t[4] << " " << t[5] << "\n";
  const std::string chemin = std::string(ZR_BINARY_DIR) + "/polyfit_zelv.txt";
  FILE* f = std::fopen(chemin.c_str(), "w");
  std::fputs(points.str().c_str(), f);
  std::fclose(f);
  FILE* pipe = popen(zr::test::commandeVerification("zelv_polyfit.py " + chemin).c_str(), "r");
  std::vector<std::string> lignes;
  char ligne[256];
  while (pipe != nullptr && std::fgets(ligne, sizeof ligne, pipe) != nullptr) lignes.emplace_back(ligne);
  if (pipe != nullptr) pclose(pipe);
  return lignes;
}

TEST_F(Zelv, ParabolaThroughThreePointsAgreesWithNumpy) {
  EXPECT_EQ(lisp("(pl_fprmprb '(0 1) '(1 2) '(2 5))"), "(1.0 0.0 1.0)");
  const std::vector<std::array<double, 6>> triples = {
      {0, 1, 1, 2, 2, 5}, {-3, 7.5, 0.25, -1, 4, 2}, {1200, 101.25, 1250, 102.5, 1310, 101.75}, {0, 0, 10, 0, 20, 0}};
  const std::vector<std::string> attendu = polyfit(triples);
  ASSERT_EQ(attendu.size(), triples.size());
  for (size_t i = 0; i < triples.size(); ++i) {
    const auto& t = triples[i];
    char appel[256];
    std::snprintf(appel, sizeof appel, "(pl_fprmprb '(%.17g %.17g) '(%.17g %.17g 3.0) '(%.17g %.17g))", t[0], t[1], t[2],
                  t[3], t[4], t[5]);
    const std::string res = lisp(std::string("(mapcar '(lambda (x) (rtos x 2 8)) ") + appel + ")");
    double ra = 0, rb = 0, rc = 0;
    ASSERT_EQ(std::sscanf(res.c_str(), "(\"%lf\" \"%lf\" \"%lf\")", &ra, &rb, &rc), 3) << res << " " << appel;
    double na = 0, nb = 0, nc = 0;
    ASSERT_EQ(std::sscanf(attendu[i].c_str(), "%lf %lf %lf", &na, &nb, &nc), 3);
    const double tol = 1e-6 * (1 + std::fabs(nc));
    EXPECT_NEAR(ra, na, tol) << appel;
    EXPECT_NEAR(rb, nb, tol) << appel;
    EXPECT_NEAR(rc, nc, tol) << appel;
  }
  for (const char* refuse : {"(pl_fprmprb '(1 1) '(1 2) '(2 5))", "(pl_fprmprb '(0 1) '(1 2))", "(pl_fprmprb 1 2 3)",
                             "(pl_fprmprb '(0 1) '(1 2) '(2 5) '(3 4))"}) {
    EXPECT_EQ(lisp(refuse), "nil") << refuse;
  }
}

TEST_F(Zelv, LowestCrossingOfAVerticalLine) {
  const AcDbObjectId cercle = ajouter(new AcDbCircle(AcGePoint3d(10, 20, 0), AcGeVector3d(0, 0, 1), 5));
  EXPECT_EQ(lisp("(pl_yat " + e(cercle) + " 10)"), "15.0");
  EXPECT_EQ(lisp("(pl_yat " + e(cercle) + " 13.0)"), "16.0");
  EXPECT_EQ(lisp("(pl_yat " + e(cercle) + " 30)"), "nil");
  EXPECT_EQ(lisp("(pl_yat " + e(cercle) + ")"), "nil");
  EXPECT_EQ(lisp("(pl_yat 10 " + e(cercle) + ")"), "nil");
}

// Scale 10 on a line from (0, 0) to (100, 50): 5 % offered; 2 % with the pick near the end keeps
// the end and moves the start to (0, 30). Enter keeps the slope; a cancel ends.
TEST_F(Zelv, SlopeChangedKeepingTheNearerEnd) {
  const AcDbObjectId l = ligne(0, 0, 100, 50);
  host.answers({"98,49", "2", "50,40", "", "*cancel*"});
  EXPECT_EQ(lisp("(pl_modifpente 10)"), "nil");
  EXPECT_NE(host.takeOutput().find("Pente  [5.0000 %]"), std::string::npos);
  AcDbLine* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, l, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(o->startPoint(), AcGePoint3d(0, 30, 0));
  EXPECT_EQ(o->endPoint(), AcGePoint3d(100, 50, 0));
  o->close();
  EXPECT_EQ(host.pendingAnswers(), 0u);
  // Scale 0 asks nothing.
  host.answers({"5,5"});
  EXPECT_EQ(lisp("(pl_modifpente 0)"), "nil");
  EXPECT_EQ(host.pendingAnswers(), 1u);
}

// A vertical line has no slope to offer: refused naming it, before any question, the line left
// as it was and the loop asking for another element.
TEST_F(Zelv, AVerticalSegmentIsRefusedNamingIt) {
  const AcDbObjectId l = ligne(10, 0, 10, 50);
  host.answers({"10,20", "*cancel*"});
  EXPECT_EQ(lisp("(pl_modifpente 10)"), "nil");
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("Segment vertical en X=10.0000 (Y de 0.0000 à 50.0000) : il n'a pas de pente"),
            std::string::npos)
      << sortie;
  EXPECT_EQ(sortie.find("Pente  ["), std::string::npos) << sortie;
  AcDbLine* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, l, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(o->startPoint(), AcGePoint3d(10, 0, 0));
  EXPECT_EQ(o->endPoint(), AcGePoint3d(10, 50, 0));
  o->close();
  EXPECT_EQ(host.pendingAnswers(), 0u);
}

TEST_F(Zelv, SegmentsInProfileValuesAndProjectLines) {
  const AcDbObjectId profil = profilType();
  // A line from x' = 20 to 40 at altitudes 52 to 53 (stretch 0, level 50); a polyline in stretch 1
  // (level 60) with an arc, a side of no length and a straight side; a vertical line.
  surCalque(ligne(1020, 520, 1040, 530), "GLP");
  auto* p = new AcDbPolyline();
  p->addVertexAt(0, AcGePoint2d(1110, 500), 0.5);
  p->addVertexAt(1, AcGePoint2d(1120, 510));
  p->addVertexAt(2, AcGePoint2d(1120, 510));
  p->addVertexAt(3, AcGePoint2d(1130, 500));
  surCalque(ajouter(p), "GLP");
  surCalque(ligne(1150, 500, 1150, 520), "GLP");
  EXPECT_EQ(lisp("(pl_glp " + e(profil) + " (ssget \"X\" '((8 . \"GLP\"))))"),
            "(((20.0 52.0) (40.0 53.0) 0.05) ((110.0 60.0) (120.0 61.0) nil) ((120.0 61.0) (130.0 60.0) -0.1) "
            "((150.0 60.0) (150.0 62.0) 1.0e+36))");
  // The lowest Y of each set at every value pair where both sets have a curve.
  surCalque(ligne(1000, 510, 1025, 510), "PROJET");
  surCalque(ligne(1000, 530, 1050, 530), "PROJET");
  surCalque(ligne(995, 505, 1015, 505), "REF");
  const std::string ensembles = " (ssget \"X\" '((8 . \"PROJET\"))) (ssget \"X\" '((8 . \"REF\"))))";
  EXPECT_EQ(lisp("(pl_PointsPrjRef " + e(profil) + ensembles), "((1000.0 510.0 505.0) (1010.0 510.0 505.0))");
  EXPECT_EQ(lisp("(pl_PointsPrjRef " + e(tn) + ensembles), "nil");  // not a profile
  EXPECT_EQ(lisp("(pl_glp " + e(profil) + ")"), "nil");
}

}  // namespace
