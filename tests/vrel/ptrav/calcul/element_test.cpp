// A cross section's geometry: altitude at an offset, trimming, points at the ends, rays, the
// areas between two sections (which change neither), the terrain cut and the mean of two shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Ptrav/calcul/elementPtrav.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_modeles.h"
#include "suiviCalcul.h"
#include "PtravType/calcul/tableModelesPtravType.h"

namespace {

// A section through the points (x, y), segments of that kind.
void forme(elementPtrav& e, const std::vector<std::pair<double, double>>& p, int kind = 2) {
  e.segments.RemoveAll();
  for (size_t i = 1; i < p.size(); ++i)
    e.segments.Add(segment2d(p[i - 1].first, p[i - 1].second, p[i].first, p[i].second, kind));
}

TEST(ElementPtrav, AltitudesAndTrimming) {
  elementPtrav e(identifiant(1), 0);
  EXPECT_EQ(e.xDebut(), 0.0);
  EXPECT_EQ(e.zMax(), -1e36);
  forme(e, {{-20, 0}, {0, 10}, {30, 4}});
  double y = 0;
  ASSERT_TRUE(e.coteEnX(0, &y));  // the earlier segment where two meet
  EXPECT_DOUBLE_EQ(y, 10);
  EXPECT_FALSE(e.coteEnX(31, &y));
  e.ajuster(-5, 5);
  ASSERT_EQ(e.nbSegments(), 2);
  EXPECT_DOUBLE_EQ(e.xDebut(), -5);
  EXPECT_DOUBLE_EQ(e.segmentAt(0).y1, 7.5);
  EXPECT_DOUBLE_EQ(e.xFin(), 5);
  EXPECT_DOUBLE_EQ(e.segmentAt(1).y2, 9);
  e.ajuster(-10, 10);  // already inside: unchanged
  EXPECT_DOUBLE_EQ(e.xDebut(), -5);
  EXPECT_EQ(e.nbSegments(), 2);
  // Bounds on vertices: the segments beyond them go all the same.
  forme(e, {{-30, 1}, {-20, 2}, {0, 3}, {20, 4}, {30, 5}});
  e.ajuster(-20, 20);
  ASSERT_EQ(e.nbSegments(), 2);
  EXPECT_DOUBLE_EQ(e.xDebut(), -20);
  EXPECT_DOUBLE_EQ(e.xFin(), 20);
  // A shape wholly outside the range is emptied.
  forme(e, {{30, 1}, {40, 2}});
  e.ajuster(-20, 20);
  EXPECT_EQ(e.nbSegments(), 0);
}

TEST(ElementPtrav, PointsOnTheWrongSideAreRefused) {
  elementPtrav e(identifiant(1), 0);
  messagesCalculRecueillis m;
  EXPECT_EQ(e.ajouterPointFin(1, 1, 4, &m), 1);  // empty: a point segment
  ASSERT_EQ(e.nbSegments(), 1);
  EXPECT_EQ(e.segmentAt(0).kind, 4);
  EXPECT_EQ(e.ajouterPointFin(3, 2, 5, &m), 1);
  EXPECT_EQ(e.ajouterPointDebut(-1, 0, 6, &m), 1);
  EXPECT_EQ(e.ajouterPointDebut(0.5, 0, 6, &m), 0);
  EXPECT_EQ(e.ajouterPointFin(2, 0, 6, &m), 0);
  EXPECT_EQ(e.nbSegments(), 3);
  EXPECT_EQ(m.textes, (std::vector<std::string>{"\nErreur !!", "\nErreur !!"}));
  EXPECT_DOUBLE_EQ(e.xDebut(), -1);
  EXPECT_DOUBLE_EQ(e.xFin(), 3);
}

TEST(ElementPtrav, AreasBetweenSectionsChangeNeither) {
  elementPtrav a(identifiant(1), 0), b(identifiant(2), 0);
  forme(a, {{0, 1}, {10, 1}});
  forme(b, {{0, 0}, {10, 0}});
  double dessus = -1, dessous = -1;
  a.surfacesAvec(a, &dessus, &dessous);
  EXPECT_EQ(dessus, 0);
  EXPECT_EQ(dessous, 0);
  a.surfacesAvec(b, &dessus, &dessous);
  EXPECT_DOUBLE_EQ(dessus, 10);
  EXPECT_DOUBLE_EQ(dessous, 0);
  // A leading vertical wall, a crossing, and sections of different extents.
  forme(a, {{-5, 3}, {-5, -2}, {5, 2}, {8, -1}});
  forme(b, {{-10, 0}, {0, 0}, {20, 0}});
  a.surfacesAvec(b, &dessus, &dessous);
  // a from -5 to 5: y = -2 + 0.4 (x + 5), zero at 0: below 5, above 5; 5 to 8: 2 -> -1, zero at 7.
  EXPECT_NEAR(dessus, 5 + 2.0, 1e-12);
  EXPECT_NEAR(dessous, 5 + 0.5, 1e-12);
  EXPECT_EQ(a.nbSegments(), 3);  // the wall stays
  EXPECT_DOUBLE_EQ(a.segmentAt(0).y1, 3);
  EXPECT_DOUBLE_EQ(a.segmentAt(0).y2, -2);
}

TEST(ElementPtrav, Rays) {
  elementPtrav t(identifiant(1), 0);
  forme(t, {{-10, 0}, {10, 0}}, 3);
  AcGePoint2d r;
  EXPECT_FALSE(intersectionRayon({-20, 0}, {-15, 0}, t, r, false));  // colinear
  ASSERT_TRUE(intersectionRayon({0, 5}, {1, 4}, t, r, true));
  EXPECT_NEAR(r.x, 5, 1e-12);
  EXPECT_FALSE(intersectionRayon({0, 5}, {-1, 5.5}, t, r, false));  // going away
  // Beyond the end: only with the section prolonged.
  EXPECT_FALSE(intersectionRayon({20, 5}, {21, 4}, t, r, true));
  ASSERT_TRUE(intersectionRayon({20, 5}, {21, 4}, t, r, false));
  EXPECT_NEAR(r.x, 25, 1e-12);
  EXPECT_NEAR(r.y, 0, 1e-12);
  // The nearest of two crossings.
  forme(t, {{-10, 0}, {0, 10}, {10, 0}}, 3);
  ASSERT_TRUE(intersectionRayon({-20, 5}, {-19, 5}, t, r, true));
  EXPECT_NEAR(r.x, -5, 1e-12);
}

TEST(ElementPtrav, MeanOfTwoShapes) {
  ptravType a, b;
  auto ajouterForme = [](ptravType& t, const std::vector<std::pair<double, double>>& p) {
    auto* f = new formePtrav();
    for (size_t i = 1; i < p.size(); ++i) {
      segmentTypePtrav s;
      s.segment = segment2d(p[i - 1].first, p[i - 1].second, p[i].first, p[i].second, 2);
      f->Add(s);
    }
    t.pts.Add(f);
  };
  ajouterForme(a, {{-5, 0}, {-3, 1}, {-1, 1}, {1, 1}, {3, 1}, {5, 0}});  // 5 segments
  ajouterForme(b, {{-6, -1}, {-2, 0}, {2, 0}, {6, -1}});                // 3 segments
  ajouterForme(a, {{-4, 0}, {4, 0}});                                   // one segment each
  ajouterForme(b, {{-2, 2}, {2, 2}});
  elementPtrav e(identifiant(1), 0);
  e.interpolerFormes(a, b, 1.0, 0, 0);
  ASSERT_EQ(e.nbSegments(), 3);
  // Points 0, 2, 4 of a's starts, then its end.
  EXPECT_DOUBLE_EQ(e.segmentAt(0).x1, -5);
  EXPECT_DOUBLE_EQ(e.segmentAt(1).x1, -1);
  EXPECT_DOUBLE_EQ(e.segmentAt(2).x1, 3);
  EXPECT_DOUBLE_EQ(e.xFin(), 5);
  elementPtrav u(identifiant(1), 0);
  u.interpolerFormes(a, b, 0.25, 1, 1);
  ASSERT_EQ(u.nbSegments(), 1);
  EXPECT_DOUBLE_EQ(u.segmentAt(0).x1, -2.5);
  EXPECT_DOUBLE_EQ(u.segmentAt(0).y1, 1.5);
  EXPECT_DOUBLE_EQ(u.xFin(), 2.5);
}

class CoupeMnt : public ::testing::Test {
 protected:
  modeleTerrain mnt{kCapaciteModele};
};

TEST_F(CoupeMnt, VerticesAreTheEdgeCrossings) {
  grille(mnt, 11);  // [0, 100]^2, z = x / 10 + y / 100
  elementPtrav e(identifiant(1), 0, AcGePoint2d(33, 47), 0, 0.0);  // left is +y
  ASSERT_GT(e.couperMnt(mnt), 2);
  EXPECT_NEAR(e.xDebut(), -53, 1e-9);
  EXPECT_NEAR(e.xFin(), 47, 1e-9);
  for (int i = 0; i < e.nbSegments(); ++i) {
    const segment2d& s = e.segmentAt(i);
    EXPECT_EQ(s.kind, 3);
    EXPECT_GT(s.x2, s.x1);
    if (i > 0) {
      EXPECT_EQ(s.x1, e.segmentAt(i - 1).x2);
    }
    // Along x = 33 the terrain is planar: each vertex on z = 3.3 + y / 100 with y = 47 - offset.
    EXPECT_NEAR(s.y1, 3.3 + (47 - s.x1) / 100, 1e-9);
  }
  // Every horizontal grid line is crossed: a vertex at each offset 47 - 10 k.
  for (int k = 0; k <= 10; ++k) {
    bool trouve = false;
    for (const segment2d& s : e.segments)
      trouve |= std::fabs(s.x1 - (47 - 10 * k)) < 1e-9 || std::fabs(s.x2 - (47 - 10 * k)) < 1e-9;
    EXPECT_TRUE(trouve) << k;
  }
  elementPtrav dehors(identifiant(1), 0, AcGePoint2d(-5, 50), 0, 0.0);
  EXPECT_EQ(dehors.couperMnt(mnt), 0);
}

}  // namespace
