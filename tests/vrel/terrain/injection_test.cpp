// Breaklines laid onto a terrain model: the straight stretches of lines and polylines become edges
// between the vertices at their ends, closed polylines of either kind with their closing side,
// arcs left out, ends snapped to a vertex within one drawing unit, and what could not be laid
// counted and reported.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Analyse/injectionLignes.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_terrain.h"

namespace {

class Injection : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    grille(m, 5);  // vertex 5 i + j near (10 i + 0.37 j, 10 j)
  }
  AcGePoint3d sommet(int v) const { return AcGePoint3d(m.tin().sommet(v).x, m.tin().sommet(v).y, 0.0); }
  AcDbObjectId ajouter(AcDbEntity* e) {
    AcDbObjectId id;
    EXPECT_EQ(addToModelSpaceGetId(e, &id), Acad::eOk);
    return id;
  }
  AcDbObjectId polyligne(const std::vector<int>& sommets, bool fermee, double bulgeDebut = 0.0) {
    auto* pl = new AcDbPolyline();
    for (int v : sommets) pl->addVertexAt(pl->numVerts(), AcGePoint2d(m.tin().sommet(v).x, m.tin().sommet(v).y));
    pl->setBulgeAt(0, bulgeDebut);
    pl->setClosed(fermee);
    return ajouter(pl);
  }
  bool arete(int a, int b) const { return m.tin().chercherSegment(a, b) >= 0; }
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
    const int sommets = m.tin().nbSommets();
    AcDbObjectId id;
    if (leger) {
      id = polyligne(kCarre, true);
    } else {
      AcGePoint3dArray points;
      for (int v : kCarre) points.append(sommet(v));
      id = ajouter(new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0.0, true));
    }
    injecterLigneCaracteristique(m, id, kAccrochageLignes);
    for (size_t i = 0; i < kCarre.size(); ++i) EXPECT_TRUE(arete(kCarre[i], kCarre[(i + 1) % 4])) << leger << " " << i;
    EXPECT_EQ(m.tin().nbSommets(), sommets);
    EXPECT_EQ(m.modifierTin().verifier(), 1);
  }
}

TEST_F(Injection, ArcsAndEndsWithoutVertexAreLeftOutAndCounted) {
  auto decale = [&](int v, double dx) {
    AcGePoint3d p = sommet(v);
    p.x += dx;
    return p;
  };
  struct Cas {
    const char* nom;
    std::function<AcDbObjectId()> entite;
    std::vector<std::pair<int, int>> aretes;  // edges expected afterwards
    int injectes, sansSommet, arcs, pointsSansSommet;
    double premierX;
  };
  const Cas cas[] = {
      {"an arc then a straight stretch", [&] { return polyligne({1, 15, 23}, false, 0.5); }, {{15, 23}}, 1, 0, 1, 0, 0},
      // Within one unit of a vertex the end stands for it; beyond, the stretches on both sides go.
      {"end 0.9 off a vertex", [&] { return ajouter(new AcDbLine(sommet(23), decale(9, 0.9))); }, {{23, 9}}, 1, 0, 0, 0, 0},
      {"end 1.5 off every vertex", [&] { return ajouter(new AcDbLine(sommet(1), decale(15, 1.5))); }, {}, 0, 1, 0, 1,
       m.tin().sommet(15).x + 1.5},
      {"middle point off every vertex",
       [&] {
         auto* pl = new AcDbPolyline();
         for (const AcGePoint3d& p : {sommet(1), decale(15, 2.0), sommet(23)}) pl->addVertexAt(pl->numVerts(), AcGePoint2d(p.x, p.y));
         return ajouter(pl);
       },
       {}, 0, 2, 0, 1, m.tin().sommet(15).x + 2.0},
      {"a text", [&] { return ajouter(new AcDbText(sommet(1), "x")); }, {}, 0, 0, 0, 0, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    modeleTerrain copie(kCapaciteModele);
    grille(copie, 5);
    m.echangerTin(copie);
    ASSERT_FALSE(arete(1, 15));
    const bilanInjection b = injecterLigneCaracteristique(m, c.entite(), kAccrochageLignes);
    EXPECT_EQ(b.injectes, c.injectes);
    EXPECT_EQ(b.sansSommet, c.sansSommet);
    EXPECT_EQ(b.arcs, c.arcs);
    EXPECT_EQ(b.nonForces, 0);
    EXPECT_EQ(b.pointsSansSommet, c.pointsSansSommet);
    if (c.pointsSansSommet > 0) {
      EXPECT_DOUBLE_EQ(b.premierSansSommet[0], c.premierX);
    }
    for (const auto& [p, q] : c.aretes) EXPECT_TRUE(arete(p, q)) << p << "-" << q;
    // Nothing laid where an end or an arc stands in the way.
    EXPECT_FALSE(arete(1, 15));
    EXPECT_EQ(m.modifierTin().verifier(), 1);
  }
}

TEST_F(Injection, AStretchThatCannotBeForcedIsReported) {
  // A hole on the way from vertex 6 to vertex 17.
  const double x = (m.tin().sommet(6).x + m.tin().sommet(17).x) / 2, y = (m.tin().sommet(6).y + m.tin().sommet(17).y) / 2;
  const int t = m.modifierTin().localiserTrianglePoint(x, y, 0);
  ASSERT_GE(t, 0);
  m.modifierTin().supprimerTriangle(t);
  host.takeOutput();
  const bilanInjection b = injecterLigneCaracteristique(m, ajouter(new AcDbLine(sommet(6), sommet(17))), kAccrochageLignes);
  EXPECT_EQ(b.nonForces, 1);
  EXPECT_FALSE(arete(6, 17));
  EXPECT_NE(host.takeOutput().find("\nImpossible de forcer l'arête entre les sommets 6 et 17"), std::string::npos);
  EXPECT_EQ(m.modifierTin().verifier(), 1);
}

}  // namespace
