// What the plug-in makes of an ear clipping: the 3D polyline and the outline in a drawing, the
// terrain model.
#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Analyse/Plateforme/triangulateurPolygoneDessin.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "db/acdb.h"
#include "host_fixture.h"
#include "outils_terrain.h"

namespace {

// Gives the points heights 100, 101, … in the order given, so a vertex's height shows its place:
// the fifth point of kL, (5, 10), gets 104.
AcGePoint3dArray polygone(std::initializer_list<std::array<double, 2>> xy) {
  AcGePoint3dArray p;
  int i = 0;
  for (const auto& q : xy) p.append(AcGePoint3d(q[0], q[1], 100.0 + i++));
  return p;
}

// An L: the notch is the square (5..10, 5..10).
const std::initializer_list<std::array<double, 2>> kL = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};

// The L triangulated, a drawing open.
class TriangulationPolygone : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    // An assertion failing here skips the test body, so every test below starts from an L that
    // triangulated.
    ASSERT_TRUE(t.triangulerPoints(polygone(kL)));
  }
  zr::test::HostSession host;
  triangulateurPolygone t;
};

TEST_F(TriangulationPolygone, PolylineAndOutlineInTheDrawing) {
  std::unique_ptr<AcDb3dPolyline> p3d(creerPolyligne3d(t));
  ASSERT_NE(p3d, nullptr);
  EXPECT_TRUE(p3d->isClosed());
  std::vector<AcGePoint3d> sommets;
  p3d->getVertexPoints(sommets);
  ASSERT_EQ(sommets.size(), 6u);
  EXPECT_EQ(sommets[4].z, 104.0);
  // The colour index 3 passed here is the one the outline is checked to carry below.
  dessinerContour2d(t, 3);
  const std::vector<AcDbObjectId> contours = entitesDe<AcDbPolyline>(host.database());
  ASSERT_EQ(contours.size(), 1u);
  AcDbObjectPointer<AcDbPolyline> contour(contours[0], AcDb::kForRead);
  EXPECT_EQ(contour->numVerts(), 6u);
  EXPECT_FALSE(contour->isClosed());
  EXPECT_EQ(contour->colorIndex(), 3);
  // A triangulator that never triangulated anything gives no polyline.
  triangulateurPolygone vide;
  EXPECT_EQ(creerPolyligne3d(vide), nullptr);
}

TEST_F(TriangulationPolygone, TerrainModelOfTheTriangles) {
  std::unique_ptr<modeleTerrain> modele(creerModeleTerrain(t));
  ASSERT_NE(modele, nullptr);
  EXPECT_EQ(modele->tin().nbSommets(), 6);
  // A simple polygon of 6 vertices clips into 6 - 2 = 4 ears; their areas sum to the L's 100 - 25
  // = 75.
  EXPECT_EQ(modele->tin().nbTriangles(), 4);
  EXPECT_NEAR(modele->tin().surfaceTotale(), 75.0, 1e-9);
  triangulateurPolygone vide;
  EXPECT_EQ(creerModeleTerrain(vide), nullptr);
}

}  // namespace
