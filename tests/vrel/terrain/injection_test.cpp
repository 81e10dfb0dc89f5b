// Breaklines laid onto a terrain model: the straight stretches of lines and polylines become edges
// between the vertices at their ends, closed polylines of either kind with their closing side,
// arcs left out, a snap distance made for the model's size, and stretches that cannot be forced
// reported.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "db/acdb.h"
#include "dessinUtil.h"
#include "fonctionsEditionMnt.h"
#include "host_fixture.h"
#include "modeleTerrain.h"
#include "outils_terrain.h"

namespace {

class Injection : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    grille(m, 5);  // vertex 5 i + j near (10 i + 0.37 j, 10 j)
  }
  AcGePoint3d sommet(int v) const { return AcGePoint3d(m.sommets[v].x, m.sommets[v].y, 0.0); }
  AcDbObjectId ajouter(AcDbEntity* e) {
    AcDbObjectId id;
    EXPECT_EQ(addToModelSpaceGetId(e, &id), Acad::eOk);
    return id;
  }
  AcDbObjectId polyligne(const std::vector<int>& sommets, bool fermee, double bulgeDebut = 0.0) {
    auto* pl = new AcDbPolyline();
    for (int v : sommets) pl->addVertexAt(pl->numVerts(), AcGePoint2d(m.sommets[v].x, m.sommets[v].y));
    pl->setBulgeAt(0, bulgeDebut);
    pl->setClosed(fermee);
    return ajouter(pl);
  }
  bool arete(int a, int b) const { return m.chercherSegment(a, b) >= 0; }
  zr::test::HostSession host;
  modeleTerrain m{kCapaciteModele};
};

// A tilted square through vertices (0, 1), (3, 0), (4, 3), (1, 4) of the grid: no side is an edge
// and no vertex lies on a side.
const std::vector<int> kCarre = {1, 15, 23, 9};

TEST_F(Injection, ClosedPolylinesOfEitherKindGetTheirClosingSide) {
  for (bool leger : {true, false}) {
    modeleTerrain copie(kCapaciteModele);
    grille(copie, 5);
    m.echangerTin(copie);
    for (size_t i = 0; i < kCarre.size(); ++i) ASSERT_FALSE(arete(kCarre[i], kCarre[(i + 1) % 4]));
    const int sommets = m.nbSommets;
    AcDbObjectId id;
    if (leger) {
      id = polyligne(kCarre, true);
    } else {
      AcGePoint3dArray points;
      for (int v : kCarre) points.append(sommet(v));
      id = ajouter(new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0.0, true));
    }
    injecterLigneCaracteristique(m, id, accrochageParDefaut(m));
    for (size_t i = 0; i < kCarre.size(); ++i) EXPECT_TRUE(arete(kCarre[i], kCarre[(i + 1) % 4])) << leger << " " << i;
    EXPECT_EQ(m.nbSommets, sommets);
    EXPECT_EQ(m.verifier(), 1);
  }
}

TEST_F(Injection, ArcsAreLeftOutAndTheSnapDistanceFollowsTheModelsSize) {
  // The first stretch is an arc: only the second is laid.
  injecterLigneCaracteristique(m, polyligne({1, 15, 23}, false, 0.5), accrochageParDefaut(m));
  EXPECT_FALSE(arete(1, 15));
  EXPECT_TRUE(arete(15, 23));
  // 1e-3 of the plan diagonal: an end 0.05 off a vertex of this 58-unit model stands for it, 0.1
  // off does not.
  EXPECT_NEAR(accrochageParDefaut(m), 1e-3 * std::hypot(m.xmax - m.xmin, m.ymax - m.ymin), 1e-15);
  AcGePoint3d decale = sommet(9);
  decale.x += 0.1;
  injecterLigneCaracteristique(m, ajouter(new AcDbLine(sommet(23), decale)), accrochageParDefaut(m));
  EXPECT_FALSE(arete(23, 9));
  decale.x -= 0.05;
  injecterLigneCaracteristique(m, ajouter(new AcDbLine(sommet(23), decale)), accrochageParDefaut(m));
  EXPECT_TRUE(arete(23, 9));
  // Texts and circles give nothing to lay.
  const std::string avant = octetsTin(m);
  injecterLigneCaracteristique(m, ajouter(new AcDbText(sommet(1), "x")), accrochageParDefaut(m));
  injecterLigneCaracteristique(m, ajouter(new AcDbCircle(sommet(1), AcGeVector3d(0, 0, 1), 10.0)), 100.0);
  EXPECT_EQ(octetsTin(m), avant);
}

TEST_F(Injection, AStretchThatCannotBeForcedIsReported) {
  // A hole on the way from vertex 6 to vertex 17.
  const double x = (m.sommets[6].x + m.sommets[17].x) / 2, y = (m.sommets[6].y + m.sommets[17].y) / 2;
  const int t = m.localiserTrianglePoint(x, y, 0);
  ASSERT_GE(t, 0);
  m.supprimerTriangle(t);
  host.takeOutput();
  injecterLigneCaracteristique(m, ajouter(new AcDbLine(sommet(6), sommet(17))), accrochageParDefaut(m));
  EXPECT_FALSE(arete(6, 17));
  EXPECT_NE(host.takeOutput().find("\nImpossible de forcer l'arête entre les sommets 6 et 17"), std::string::npos);
  EXPECT_EQ(m.verifier(), 1);
}

}  // namespace
