// Analyses of a terrain model: the slope map's values and classes, vertex altitudes estimated from
// the neighbours (smoothing and one vertex), and lines and curves brought onto the vertices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "Geometrie.h"
#include "Analyse/altitudesMnt.h"
#include "Analyse/calcul/cartePentes.h"
#include "Analyse/cheminsMnt.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_terrain.h"

namespace {

// A k x k sheared grid (2 (k - 1)² triangles: the shear is exact, the border points stay in
// line) on a surface whose slope changes everywhere.
void colline(modeleTerrain& m, int k) {
  std::vector<PointTest> points;
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j) {
      const double x = 10.0 * i + 0.25 * j, y = 10.0 * j;
      points.push_back({x, y, x * x / 50 + y * y * y / 3000});
    }
  trianguler(m, points);
}

TEST(CartePentes, SlopeValueIsOneMinusTheCosineWithoutCancellation) {
  struct Cas {
    const char* nom;
    double a[3], b[3], c[3];
  };
  const Cas cas[] = {
      {"plat", {0, 0, 5}, {10, 0, 5}, {0, 10, 5}},
      {"45 degres", {0, 0, 0}, {10, 0, 10}, {0, 10, 0}},
      {"raide", {0, 0, 0}, {1, 0, 1000}, {0, 1, 0}},
      {"leve", {873065.855, 5287382.85, 102.4}, {873075.1, 5287380.2, 103.9}, {873070.3, 5287391.7, 101.7}},
  };
  for (const Cas& c : cas) {
    // (S3 - S2) / S3 from the areas, with the corners taken relative to a.
    double u[3], v[3], w[3];
    for (int k = 0; k < 3; ++k) {
      u[k] = 0.0;
      v[k] = c.b[k] - c.a[k];
      w[k] = c.c[k] - c.a[k];
    }
    const double s2 = aireTriangle(u, v, w), s3 = aireTriangle3D(u, v, w);
    const double attendu = (s3 - s2) / s3;
    EXPECT_NEAR(valeurPente(c.a, c.b, c.c), attendu, 1e-12 * std::max(attendu, 1e-3)) << c.nom;
  }
  // 1e-6 over 10: 1 - cos is 5e-15, which the difference of areas cannot tell from 0.
  const double a[3] = {0, 0, 0}, b[3] = {10, 0, 1e-6}, c[3] = {0, 10, 0};
  EXPECT_NEAR(valeurPente(a, b, c), 0.5e-14, 1e-20);
  // No area in space: left off.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double p[3] = {0, 0, 0}, q[3] = {5, 5, 3}, r[3] = {10, 10, 6}, n[3] = {nan, 0, 0};
  EXPECT_EQ(valeurPente(p, q, r), -1.0);
  EXPECT_EQ(valeurPente(p, p, q), -1.0);
  EXPECT_EQ(valeurPente(n, q, r), -1.0);
}

TEST(CartePentes, ClassesOfEqualSizeFlattestFirstWithinTheRamp) {
  struct Cas {
    int k;           // grid side
    int triangles;   // 2 (k - 1)²
    int parClasse;   // triangles per class
    double pas;      // factor step from one class to the next
  };
  // The factor steps by 1 / n: 50 classes of 4, 8 of 1, 50 of 36.
  for (const Cas& c : {Cas{11, 200, 4, 1.0 / 50}, Cas{3, 8, 1, 1.0 / 8}, Cas{31, 1800, 36, 1.0 / 50}}) {
    modeleTerrain m(kCapaciteModele);
    colline(m, c.k);
    ASSERT_EQ(m.nbTriangles, c.triangles);
    // Hidden triangles are mapped like the others.
    m.triangles[0].visible = 0;
    const std::vector<pentePlacee> carte = pentesClassees(m);
    ASSERT_EQ(carte.size(), static_cast<size_t>(c.triangles));
    double precedente = -1.0;
    for (size_t r = 0; r < carte.size(); ++r) {
      int s[3];
      m.sommetsTriangleTries(carte[r].triangle, &s[0], &s[1], &s[2]);
      double a[3], b[3], d[3];
      m.coord(s[0], a);
      m.coord(s[1], b);
      m.coord(s[2], d);
      const double v = valeurPente(a, b, d);
      EXPECT_GE(v, precedente) << r;
      precedente = v;
      EXPECT_NEAR(carte[r].facteur, static_cast<double>(r / static_cast<size_t>(c.parClasse)) * c.pas, 1e-12) << r;
    }
    EXPECT_EQ(carte.front().facteur, 0.0);
    EXPECT_NEAR(carte.back().facteur, 1.0 - c.pas, 1e-12);
  }
}

// The ramp 255 + whole part of -245 f, by hand: f = 1/50 gives -4.9, 251 (not 250: the whole
// part goes toward 0); the steepest of 50 classes, f = 49/50, -240.1, 15; f = 1/2, -122.5, 133;
// f = 7/8 (the last of 8 classes), -214.375, 41.
TEST(CartePentes, ColourRampFromWhite) {
  const struct {
    double f;
    int composante;
  } table[] = {{0.0, 255}, {1.0 / 50, 251}, {49.0 / 50, 15}, {0.5, 133}, {7.0 / 8, 41}};
  for (const auto& c : table) EXPECT_EQ(composantePente(c.f), c.composante) << c.f;
}

TEST(CartePentes, TrianglesWithoutAreaAreLeftOff) {
  modeleTerrain m(kCapaciteModele);
  m.allouer(10);
  for (const PointTest& p : {PointTest{0, 0, 0}, PointTest{10, 0, 1}, PointTest{0, 10, 3}, PointTest{20, 0, 0},
                             PointTest{30, 0, 0}, PointTest{40, 0, 0}, PointTest{0, 20, 9}})
    m.ajouterSommet(p.x, p.y, p.z, 0);
  m.creerTriangle(0, 1, 2);
  m.creerTriangle(3, 4, 5);  // in line
  m.creerTriangle(1, 2, 6);
  const std::vector<pentePlacee> carte = pentesClassees(m);
  ASSERT_EQ(carte.size(), 2u);
  for (const pentePlacee& p : carte) {
    EXPECT_NE(p.triangle, 1);
    EXPECT_GE(p.facteur, 0.0);
    EXPECT_LE(p.facteur, 1.0);
  }
}

// A fan around vertex 0 at (0, 0): neighbours at distances 1, 2, 4 and 8 with altitudes 10, 20, 40
// and 80.
class Voisins : public ::testing::Test {
 protected:
  void SetUp() override {
    trianguler(m, {{0, 0, 0}, {1, 0, 10}, {0, 2, 20}, {-4, 0, 40}, {0, -8, 80}});
    ASSERT_EQ(m.nbTriangles, 4);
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
    ASSERT_TRUE(estimerAltitude(m, 0, c.puissance, &z));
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
  for (int v = 0; v < m.nbSommets; ++v) avant.push_back(double{m.sommets[v].z});
  std::vector<double> attendu(avant.size()), poids(avant.size());
  // Each neighbour once per triangle shared, weighed by d^-2.
  for (int t = 0; t < m.nbTriangles; ++t) {
    int s[3];
    m.sommetsTriangle(t, s);
    for (int i : s)
      for (int j : s)
        if (i != j) {
          const double d = std::hypot(m.sommets[i].x - m.sommets[j].x, m.sommets[i].y - m.sommets[j].y);
          attendu[static_cast<size_t>(i)] += avant[static_cast<size_t>(j)] / (d * d);
          poids[static_cast<size_t>(i)] += 1 / (d * d);
        }
  }
  m.triangles[2].visible = 0;  // hidden triangles take part as well
  adoucirAltitudes(m, 2.0);
  double zmax = -1e99;
  for (int v = 0; v < m.nbSommets; ++v) {
    EXPECT_NEAR(double{m.sommets[v].z}, attendu[static_cast<size_t>(v)] / poids[static_cast<size_t>(v)], 1e-9) << v;
    zmax = std::max(zmax, double{m.sommets[v].z});
  }
  EXPECT_EQ(m.zmax, zmax);
  // Neighbours all at one altitude give that altitude, whatever the distances.
  for (int v = 1; v < m.nbSommets; ++v) m.sommets[v].z = 7.5;
  m.sommets[0].z = 100;
  adoucirAltitudes(m, 3.0);
  EXPECT_NEAR(double{m.sommets[0].z}, 7.5, 1e-12);
}

TEST_F(Voisins, ApproximatingOneVertex) {
  zr::test::HostSession host;
  host.newDrawing();
  // A point far outside picks the nearest vertex (the one at (-4, 0)); Enter takes the estimate.
  double loin = 0;
  ASSERT_TRUE(estimerAltitude(m, 3, 0.0, &loin));
  host.answers({"-1000,1", "0", ""});
  approximerSommet(m);
  EXPECT_NEAR(double{m.sommets[3].z}, loin, 1e-12);
  double estimee = 0;
  ASSERT_TRUE(estimerAltitude(m, 0, 2.0, &estimee));
  host.takeOutput();
  host.answers({"0.1,0.1", "", "12.5"});
  approximerSommet(m);
  EXPECT_EQ(double{m.sommets[0].z}, 12.5);
  char invite[80];
  std::snprintf(invite, sizeof invite, "Remplacer altitude point (0.0000) par [%.4f]", estimee);
  EXPECT_NE(host.takeOutput().find(invite), std::string::npos) << invite;
  // Cancelling any prompt changes nothing; no point picked: "Rien à faire".
  for (std::initializer_list<std::string> reponses :
       {std::initializer_list<std::string>{"0,0", "", "*cancel*"}, {"0,0", "*cancel*"}, {"*cancel*"}}) {
    host.answers(reponses);
    approximerSommet(m);
    EXPECT_EQ(double{m.sommets[0].z}, 12.5);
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
    EXPECT_EQ(l->endPoint(), AcGePoint3d(m.sommets[11].x, 10, 0));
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
  EXPECT_EQ(a, AcGePoint2d(m.sommets[17].x, 20));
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
