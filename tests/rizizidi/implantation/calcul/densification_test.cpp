// Densifying the design: the points of lines, arcs and clothoids by step or chord error, the
// steps refused, and the duplicates removed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Implantation/calcul/densificationImplantation.h"
#include "clothoide.h"

namespace {

double distance(const AcGePoint3d& a, double x, double y) { return std::hypot(a.x - x, a.y - y); }

// The counts of the worked examples, and their neighbours.
TEST(Densification, SegmentsGiveTheirEndsAndTheStepsBetween) {
  struct Cas {
    double longueur, pas;
    bool interpoler;
    std::vector<double> abscisses;  // by hand: 0, pas, 2 pas ... below the length, then the length
  } cas[] = {
      {250, 100, true, {0, 100, 200, 250}},
      {250, 100, false, {0, 250}},
      {300, 100, true, {0, 100, 200, 300}},  // a multiple of the step: no point on the end twice
      {80, 100, true, {0, 80}},
      {0, 100, true, {0, 0}},
  };
  for (const Cas& c : cas) {
    // Along the direction (3, 4) / 5 from (10, 20, 7) to an end at altitude 9.
    const AcGePoint3d a(10, 20, 7), b(10 + 0.6 * c.longueur, 20 + 0.8 * c.longueur, 9);
    std::vector<AcGePoint3d> points;
    ASSERT_TRUE(pointsSegment(a, b, c.interpoler, c.pas, points)) << c.longueur;
    ASSERT_EQ(points.size(), c.abscisses.size()) << c.longueur << " " << c.interpoler;
    for (size_t k = 0; k < points.size(); ++k) {
      EXPECT_NEAR(distance(points[k], 10 + 0.6 * c.abscisses[k], 20 + 0.8 * c.abscisses[k]), 0, 1e-9);
    }
    // The points between take the altitude of the start; the end keeps its own.
    EXPECT_EQ(points.back().z, 9);
    for (size_t k = 0; k + 1 < points.size(); ++k) EXPECT_EQ(points[k].z, 7);
  }
}

TEST(Densification, ArcsByStepOrChordError) {
  struct Cas {
    double debut, fin, pas;
    int mode;
    size_t nombre;
    double pasAngulaire;  // between the points before the end
    const char* source;
  } cas[] = {
      {0, M_PI / 2, 0.01, kParErreurCorde, 19, 2 * std::acos(0.999), "2 acos(1 - 0.01 / 10): 17 between"},
      {0, M_PI / 2, 20, kParPas, 3, M_PI / 4, "20 / 10 = 2 rad, capped at half the sweep"},
      {0, M_PI / 2, 1, kParPas, 17, 0.1, "1 / 10 rad: 15 between"},
      {0, M_PI / 2, 15, kParErreurCorde, 3, M_PI / 4, "an error above the radius: 15 / 10 rad, capped"},
      {3 * M_PI / 2, M_PI / 4, 5, kParPas, 6, 0.5, "across the zero angle: 3 pi / 4 by 0.5, 4 between"},
  };
  for (const Cas& c : cas) {
    std::vector<AcGePoint3d> points;
    ASSERT_TRUE(pointsArc(AcGePoint2d(100, 50), 10, c.debut, c.fin, c.pas, c.mode, points)) << c.source;
    ASSERT_EQ(points.size(), c.nombre) << c.source;
    EXPECT_NEAR(distance(points.front(), 100 + 10 * std::cos(c.debut), 50 + 10 * std::sin(c.debut)), 0, 1e-9);
    EXPECT_NEAR(distance(points.back(), 100 + 10 * std::cos(c.fin), 50 + 10 * std::sin(c.fin)), 0, 1e-9);
    for (size_t k = 0; k + 1 < points.size(); ++k) {
      EXPECT_NEAR(distance(points[k], 100, 50), 10, 1e-9);
      if (k + 2 < points.size()) {
        EXPECT_NEAR(distance(points[k + 1], points[k].x, points[k].y), 2 * 10 * std::sin(c.pasAngulaire / 2), 1e-9)
            << c.source << " " << k;
      }
    }
  }
  // A radius of nothing gives its start alone.
  std::vector<AcGePoint3d> points;
  ASSERT_TRUE(pointsArc(AcGePoint2d(1, 2), 1e-9, 0, 1, 0.5, kParPas, points));
  EXPECT_EQ(points.size(), 1u);
}

// The clothoid of parameter 100 from its inflection point to radius 100 (abscissas 0 to 100),
// placed at (500, 300) turning right towards the north-east.
clothoide courbeEssai(double sDebut = 0, double sFin = 100) {
  clothoide c;
  c.setAbscissesEtParametre(sDebut, sFin, 100);
  c.setOrigine(500, 300);
  c.setOrientation(0.7);
  c.setMiroir(1);
  return c;
}

TEST(Densification, ClothoidsByChordErrorStayOnTheCurveWithinTheError) {
  for (double erreur : {0.5, 0.01, 0.001}) {
    const clothoide c = courbeEssai();
    std::vector<AcGePoint3d> points;
    ASSERT_TRUE(pointsClothoide(c, erreur, kParErreurCorde, points));
    ASSERT_GE(points.size(), 3u);
    // Every point lies on the curve (its nearest point of the curve, by the clothoid's own
    // evaluation), in order from the start to the end.
    std::vector<double> abscisses;
    for (const AcGePoint3d& p : points) {
      AcGePoint2d pied;
      double s = 0;
      ASSERT_TRUE(c.projeter(AcGePoint2d(p.x, p.y), pied, s));
      AcGePoint2d surCourbe;
      ASSERT_TRUE(c.getPointA(s, surCourbe));
      EXPECT_NEAR(distance(p, surCourbe.x, surCourbe.y), 0, 1e-7) << erreur;
      abscisses.push_back(s);
    }
    EXPECT_NEAR(abscisses.front(), 0, 1e-6);
    EXPECT_NEAR(abscisses.back(), 100, 1e-6);
    // Between two points the curve keeps within the error of their chord.
    for (size_t k = 0; k + 1 < points.size(); ++k) {
      ASSERT_LT(abscisses[k], abscisses[k + 1]);
      const AcGePoint3d& a = points[k];
      const AcGePoint3d& b = points[k + 1];
      const double corde = std::hypot(b.x - a.x, b.y - a.y);
      for (int j = 1; j < 20; ++j) {
        AcGePoint2d m;
        c.getPointA(abscisses[k] + (abscisses[k + 1] - abscisses[k]) * j / 20.0, m);
        const double ecart = std::fabs((b.x - a.x) * (m.y - a.y) - (b.y - a.y) * (m.x - a.x)) / corde;
        EXPECT_LE(ecart, erreur * (1 + 1e-9)) << erreur << " " << k;
      }
    }
  }
}

TEST(Densification, ClothoidsByStepFromTheirSmallerAbscissa) {
  const clothoide c = courbeEssai(30, 110);
  std::vector<AcGePoint3d> points;
  ASSERT_TRUE(pointsClothoide(c, 25, kParPas, points));
  const double abscisses[] = {30, 55, 80, 105, 110};
  ASSERT_EQ(points.size(), std::size(abscisses));
  for (size_t k = 0; k < points.size(); ++k) {
    AcGePoint2d p;
    ASSERT_TRUE(c.getPointA(abscisses[k], p));
    EXPECT_NEAR(distance(points[k], p.x, p.y), 0, 1e-12) << k;
  }
}

// A step that would never move on, and a step far too small for the design, are refused with
// nothing appended.
TEST(Densification, StepsThatCannotEndAreRefused) {
  const clothoide c = courbeEssai();
  for (double pas : {0.0, -5.0, std::nan("")}) {
    std::vector<AcGePoint3d> points{AcGePoint3d(1, 1, 1)};
    EXPECT_FALSE(pointsSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), true, pas, points)) << pas;
    EXPECT_FALSE(pointsArc(AcGePoint2d(0, 0), 10, 0, 1, pas, kParPas, points)) << pas;
    EXPECT_FALSE(pointsArc(AcGePoint2d(0, 0), 10, 0, 1, pas, kParErreurCorde, points)) << pas;
    EXPECT_FALSE(pointsClothoide(c, pas, kParPas, points)) << pas;
    EXPECT_FALSE(pointsClothoide(c, pas, kParErreurCorde, points)) << pas;
    EXPECT_EQ(points.size(), 1u);
  }
  std::vector<AcGePoint3d> points;
  // Without interpolation the step of straight lines is not used.
  EXPECT_TRUE(pointsSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), false, 0.0, points));
  points.clear();
  // 1 - 1e-21 / 10 is 1 in doubles: the angular step would be 0.
  EXPECT_FALSE(pointsArc(AcGePoint2d(0, 0), 10, 0, 1, 1e-21, kParErreurCorde, points));
  EXPECT_FALSE(pointsSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), true, 1e-3, points));
  EXPECT_FALSE(pointsClothoide(c, 1e-4, kParPas, points));
  EXPECT_TRUE(points.empty());
  EXPECT_TRUE(pointsSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), true, 1e-3, points, 2000000));
  EXPECT_EQ(points.size(), 1000001u);
}

TEST(Densification, TheFirstRefusalIsSaidOnceAndEndsTheCollection) {
  parametresImplantation p;
  p.interpolerDroites = 1;
  p.pasDroites = 0;
  messagesCalculRecueillis messages;
  densificationImplantation d(p, messages);
  d.point(AcGePoint3d(1, 2, 3));
  d.segment(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  d.arc(AcGePoint2d(0, 0), 10, 0, 1);
  d.point(AcGePoint3d(4, 5, 6));
  EXPECT_FALSE(d.valide());
  EXPECT_EQ(d.points().size(), 1u);
  ASSERT_EQ(messages.textes.size(), 1u);
  EXPECT_NE(messages.textes[0].find("alignements droits"), std::string::npos) << messages.textes[0];
}

TEST(Densification, DuplicatesWithin1e8AreRemovedInCollectionOrder) {
  const std::vector<AcGePoint3d> points = {
      {5, 5, 0}, {0, 5e-9, 1}, {1, 1, 0}, {0, 0, 2}, {5, 5, 9}, {0, 2e-8, 0}, {1 + 5e-9, 1, 0}};
  const std::vector<AcGePoint3d> gardes = retirerDoublons(points);
  // Sorted by X then Y, (0, 0) opens its run and (0, 5e-9) falls in it although collected
  // first; (0, 2e-8) lies 2e-8 from the run's first point and stays.
  const std::vector<AcGePoint3d> attendus = {{5, 5, 0}, {1, 1, 0}, {0, 0, 2}, {0, 2e-8, 0}};
  ASSERT_EQ(gardes.size(), attendus.size());
  for (size_t k = 0; k < gardes.size(); ++k) EXPECT_EQ(gardes[k], attendus[k]) << k;
}

}  // namespace
