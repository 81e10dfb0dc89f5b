// The terrain section between two points: the ground of a plane along the section, distances
// from the start, sections leaving the model with and without partial results.
#include <cmath>

#include <gtest/gtest.h>

#include "Analyse/calcul/coupeTerrain.h"
#include "host_fixture.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_terrain.h"

namespace {

class Coupe : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    // The grid of the terrain tests: z = x / 10 + y / 100 over about 95 x 90.
    grille(modele, 10);
  }
  zr::test::HostSession host;
  modeleTerrain modele{0};
};

TEST_F(Coupe, GroundLineOfThePlaneInTheSectionFrame) {
  const double debut[3] = {5.0, 5.0, 0.0}, fin[3] = {85.0, 65.0, 0.0};
  AcGePoint3dArray points;
  ASSERT_EQ(pointsCoupeTn(modele.tin(), debut, fin, points, false), 1);
  ASSERT_GT(points.length(), 10);
  for (const AcGePoint3d& p : points) EXPECT_NEAR(p.z, p.x / 10 + p.y / 100, 1e-9);
  EXPECT_NEAR(points.first().distanceTo(AcGePoint3d(5, 5, 0.55)), 0.0, 1e-9);
  EXPECT_NEAR(points.last().distanceTo(AcGePoint3d(85, 65, 9.15)), 0.0, 1e-9);

  CArray<segment2d> ligne;
  ligne.Add(segment2d(-1, -1, -2, -2, 7));  // what the array held stays first
  ASSERT_EQ(coupeTnSegments(modele.tin(), debut, fin, ligne, false), 1);
  ASSERT_EQ(ligne.GetSize(), points.length());
  EXPECT_EQ(ligne[0].kind, 7);
  double d = 0.0;
  for (int i = 1; i < ligne.GetSize(); ++i) {
    const segment2d& s = ligne[i];
    EXPECT_EQ(s.kind, 1);
    EXPECT_NEAR(s.x1, d, 1e-9);
    d = s.x2;
    // The plane rises by (8 + 0.6) / 100 per metre along the section.
    EXPECT_NEAR((s.y2 - s.y1) / (s.x2 - s.x1), (80.0 / 10 + 60.0 / 100) / 100.0, 1e-9);
  }
  EXPECT_NEAR(d, 100.0, 1e-9);
}

TEST_F(Coupe, SectionLeavingTheModelIsPartialOnlyWhenAllowed) {
  const double debut[3] = {5.0, 5.0, 0.0}, fin[3] = {500.0, 5.0, 0.0};
  CArray<segment2d> ligne;
  EXPECT_EQ(coupeTnSegments(modele.tin(), debut, fin, ligne, false), 0);
  EXPECT_EQ(ligne.GetSize(), 0);
  EXPECT_NE(host.takeOutput().find("\nEchec !"), std::string::npos);
  ASSERT_EQ(coupeTnSegments(modele.tin(), debut, fin, ligne, true), 1);
  EXPECT_EQ(host.takeOutput().find("Echec"), std::string::npos);
  ASSERT_GT(ligne.GetSize(), 3);
  // Up to the model's east border (x about 93.3 on this row).
  EXPECT_GT(ligne[ligne.GetSize() - 1].x2, 85.0);
  EXPECT_LT(ligne[ligne.GetSize() - 1].x2, 95.0);
  // Starting outside, nothing.
  const double dehors[3] = {-50.0, 5.0, 0.0};
  AcGePoint3dArray points;
  points.append(AcGePoint3d());
  EXPECT_EQ(pointsCoupeTn(modele.tin(), dehors, fin, points, true), 0);
  EXPECT_TRUE(points.isEmpty());
}

}  // namespace
