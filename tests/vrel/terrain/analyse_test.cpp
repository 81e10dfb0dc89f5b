// Analyses of a terrain model in a drawing: vertex altitudes estimated from the neighbours
// (smoothing and one vertex), and lines and curves brought onto the vertices (the slope map's
// values and classes: calcul/cartePentes_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Analyse/altitudesMnt.h"
#include "Analyse/cheminsMnt.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_terrain.h"

namespace {

// A fan around vertex 0 at (0, 0): neighbours at distances 1, 2, 4 and 8 with altitudes 10, 20, 40
// and 80.
class Voisins : public ::testing::Test {
 protected:
  void SetUp() override {
    trianguler(m, {{0, 0, 0}, {1, 0, 10}, {0, 2, 20}, {-4, 0, 40}, {0, -8, 80}});
    ASSERT_EQ(m.tin().nbTriangles(), 4);
  }
  modeleTerrain m{kCapaciteModele};
};

TEST_F(Voisins, InverseDistanceWeights) {
  struct Cas {
    double puissance, attendu;
  };
  auto idw = [](double p) {
    double s = 0, w = 0;
    for (const auto& [d, z] : {std::pair{1.0, 10.0}, {2.0, 20.0}, {4.0, 40.0}, {8.0, 80.0}}) {
      s += std::pow(d, -p) * z;
      w += std::pow(d, -p);
    }
    return s / w;
  };
  // p = 0 the plain mean; p = 2 the nearer weigh more; a huge power gives the nearest alone
  // instead of overflowing.
  for (const Cas& c : {Cas{0.0, 37.5}, Cas{2.0, idw(2.0)}, Cas{1.0, idw(1.0)}, Cas{5000.0, 10.0}}) {
    double z = -1;
    ASSERT_TRUE(estimerAltitude(m.tin(), 0, c.puissance, &z));
    EXPECT_NEAR(z, c.attendu, 1e-12) << c.puissance;
  }
  EXPECT_LT(idw(2.0), 37.5);
  // A sample where the mean is taken alone counts.
  EXPECT_EQ(poidsInverseDistance(0.0, 0.0, 2.0), 1.0);
  EXPECT_EQ(poidsInverseDistance(3.0, 0.0, 2.0), 0.0);
  EXPECT_EQ(poidsInverseDistance(2.0, 1.0, 2.0), 0.25);
}

TEST_F(Voisins, SmoothingReadsTheAltitudesOfBeforeAndTheBoxFollows) {
  std::vector<double> avant;
  for (int v = 0; v < m.tin().nbSommets(); ++v) avant.push_back(double{m.tin().sommet(v).z});
  std::vector<double> attendu(avant.size()), poids(avant.size());
  // Each neighbour once per triangle shared, weighed by d^-2.
  for (int t = 0; t < m.tin().nbTriangles(); ++t) {
    int s[3];
    m.tin().sommetsTriangle(t, s);
    for (int i : s)
      for (int j : s)
        if (i != j) {
          const double d = std::hypot(m.tin().sommet(i).x - m.tin().sommet(j).x, m.tin().sommet(i).y - m.tin().sommet(j).y);
          attendu[static_cast<size_t>(i)] += avant[static_cast<size_t>(j)] / (d * d);
          poids[static_cast<size_t>(i)] += 1 / (d * d);
        }
  }
  m.modifierTin().definirVisibilite(2, false);  // hidden triangles take part as well
  adoucirAltitudes(m.modifierTin(), 2.0);
  double zmax = -1e99;
  for (int v = 0; v < m.tin().nbSommets(); ++v) {
    EXPECT_NEAR(double{m.tin().sommet(v).z}, attendu[static_cast<size_t>(v)] / poids[static_cast<size_t>(v)], 1e-9) << v;
    zmax = std::max(zmax, double{m.tin().sommet(v).z});
  }
  EXPECT_EQ(m.tin().zmax(), zmax);
  // Neighbours all at one altitude give that altitude, whatever the distances.
  std::vector<double> z(static_cast<size_t>(m.tin().nbSommets()), 7.5);
  z[0] = 100;
  ASSERT_TRUE(m.modifierTin().definirAltitudes(z));
  adoucirAltitudes(m.modifierTin(), 3.0);
  EXPECT_NEAR(double{m.tin().sommet(0).z}, 7.5, 1e-12);
}

TEST_F(Voisins, ApproximatingOneVertex) {
  zr::test::HostSession host;
  host.newDrawing();
  // A point far outside picks the nearest vertex (the one at (-4, 0)); Enter takes the estimate.
  double loin = 0;
  ASSERT_TRUE(estimerAltitude(m.tin(), 3, 0.0, &loin));
  host.answers({"-1000,1", "0", ""});
  approximerSommet(m);
  EXPECT_NEAR(double{m.tin().sommet(3).z}, loin, 1e-12);
  double estimee = 0;
  ASSERT_TRUE(estimerAltitude(m.tin(), 0, 2.0, &estimee));
  host.takeOutput();
  host.answers({"0.1,0.1", "", "12.5"});
  approximerSommet(m);
  EXPECT_EQ(double{m.tin().sommet(0).z}, 12.5);
  char invite[80];
  std::snprintf(invite, sizeof invite, "Remplacer altitude point (0.0000) par [%.4f]", estimee);
  EXPECT_NE(host.takeOutput().find(invite), std::string::npos) << invite;
  // Cancelling any prompt changes nothing; no point picked: "Rien à faire".
  for (std::initializer_list<std::string> reponses :
       {std::initializer_list<std::string>{"0,0", "", "*cancel*"}, {"0,0", "*cancel*"}, {"*cancel*"}}) {
    host.answers(reponses);
    approximerSommet(m);
    EXPECT_EQ(double{m.tin().sommet(0).z}, 12.5);
  }
  EXPECT_NE(host.takeOutput().find("\nRien à faire"), std::string::npos);
}

class Chemins : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    grille(m, 5);  // vertices near (10 i + 0.37 j, 10 j)
  }
  AcDbObjectId ajouter(AcDbEntity* e) {
    AcDbObjectId id;
    EXPECT_EQ(addToModelSpaceGetId(e, &id), Acad::eOk);
    return id;
  }
  zr::test::HostSession host;
  modeleTerrain m{kCapaciteModele};
};

TEST_F(Chemins, SnappingLinesAndPolylinesToTheNearestVertices) {
  // A 3D line comes down onto the vertices, at z 0.
  const AcDbObjectId ligne = ajouter(new AcDbLine(AcGePoint3d(1, 1, 50), AcGePoint3d(19, 12, 80)));
  EXPECT_EQ(projeterSurSommets(m, ligne), 1);
  {
    AcDbObjectPointer<AcDbLine> l(ligne, AcDb::kForRead);
    EXPECT_EQ(l->startPoint(), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(l->endPoint(), AcGePoint3d(m.tin().sommet(11).x, 10, 0));
  }
  // Both ends on one vertex: the line stays.
  const AcDbObjectId courte = ajouter(new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 0)));
  EXPECT_EQ(projeterSurSommets(m, courte), 0);
  {
    AcDbObjectPointer<AcDbLine> l(courte, AcDb::kForRead);
    EXPECT_EQ(l->endPoint(), AcGePoint3d(2, 1, 0));
  }
  // A polyline's vertices move; one that would shrink to nothing stays as it was.
  auto* pl = new AcDbPolyline();
  pl->addVertexAt(0, AcGePoint2d(9, 1));
  pl->addVertexAt(1, AcGePoint2d(31, 19));
  const AcDbObjectId polyligne = ajouter(pl);
  EXPECT_EQ(projeterSurSommets(m, polyligne), 1);
  auto* petite = new AcDbPolyline();
  petite->addVertexAt(0, AcGePoint2d(9, 1));
  petite->addVertexAt(1, AcGePoint2d(11, 1));
  const AcDbObjectId nulle = ajouter(petite);
  EXPECT_EQ(projeterSurSommets(m, nulle), 0);
  AcDbObjectPointer<AcDbPolyline> p(polyligne, AcDb::kForRead), q(nulle, AcDb::kForRead);
  AcGePoint2d a, b;
  p->getPointAt(1, a);
  q->getPointAt(1, b);
  EXPECT_EQ(a, AcGePoint2d(m.tin().sommet(17).x, 20));
  EXPECT_EQ(b, AcGePoint2d(11, 1));
  const AcDbObjectId cercle = ajouter(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d(0, 0, 1), 3));
  EXPECT_EQ(projeterSurSommets(m, cercle), 0);
}

TEST_F(Chemins, PathsThroughTheVerticesNearACurve) {
  // A line along the row j = 1 (y = 10) catches its five vertices and keeps its handle.
  const AcDbObjectId ligne = ajouter(new AcDbLine(AcGePoint3d(-1, 10, 0), AcGePoint3d(42, 10, 0)));
  AcDbHandle poignee;
  {
    AcDbObjectPointer<AcDbLine> l(ligne, AcDb::kForRead);
    l->getAcDbHandle(poignee);
  }
  EXPECT_EQ(cheminSurSommets(m, ligne, 0.5), 1);
  AcDbObjectPointer<AcDbPolyline> chemin(ligne, AcDb::kForRead);
  ASSERT_EQ(chemin.openStatus(), Acad::eOk);
  ASSERT_EQ(chemin->numVerts(), 5u);
  for (unsigned i = 0; i < 5; ++i) {
    AcGePoint2d p;
    chemin->getPointAt(i, p);
    EXPECT_NEAR(p.x, 10.0 * i + 0.37, 1e-12);
    EXPECT_EQ(p.y, 10.0);
  }
  AcDbHandle apres;
  chemin->getAcDbHandle(apres);
  EXPECT_EQ(apres, poignee);
  chemin.close();
  // A closed curve gives a closed path; a deviation below every vertex's distance changes nothing.
  // (Four vertices lie between 0.39 and 0.95 from this circle.)
  const AcDbObjectId cercle = ajouter(new AcDbCircle(AcGePoint3d(25, 25, 0), AcGeVector3d(0, 0, 1), 7.0));
  EXPECT_EQ(cheminSurSommets(m, cercle, 0.3), 0);
  EXPECT_EQ(AcDbObjectPointer<AcDbCircle>(cercle, AcDb::kForRead).openStatus(), Acad::eOk);
  EXPECT_EQ(cheminSurSommets(m, cercle, 1.0), 1);
  AcDbObjectPointer<AcDbPolyline> anneau(cercle, AcDb::kForRead);
  ASSERT_EQ(anneau.openStatus(), Acad::eOk);
  EXPECT_TRUE(anneau->isClosed());
  EXPECT_EQ(anneau->numVerts(), 4u);
}

TEST(Comparateurs, PlainOrdersWithoutTolerance) {
  const double a[2] = {1.0, 5.0}, b[2] = {1.0 + 1e-15, 0.0}, c[2] = {1.0, 6.0};
  EXPECT_EQ(comparerPoints2d(a, b), -1);
  EXPECT_EQ(comparerPoints2d(b, a), 1);
  EXPECT_EQ(comparerPoints2d(a, c), -1);
  EXPECT_EQ(comparerPoints2d(a, a), 0);
  double v[] = {3.0, -1.0, 2.0, -1.0};
  std::qsort(v, 4, sizeof(double), comparerReels);
  EXPECT_EQ(v[0], -1.0);
  EXPECT_EQ(v[3], 3.0);
}

}  // namespace
