// Ear clipping of polygons: orientation, cleaning of the ring, concave and random simple
// polygons checked by their areas, failures, the index arrays' capacity, and the TIN built from
// the triangles.
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "Analyse/Plateforme/calcul/triangulateurPolygone.h"
#include "outils_mnt.h"

namespace {

AcGePoint3dArray polygone(std::initializer_list<std::array<double, 2>> xy, double echelle = 1.0, double dx = 0.0,
                          double dy = 0.0) {
  AcGePoint3dArray p;
  int i = 0;
  for (const auto& q : xy) p.append(AcGePoint3d(dx + echelle * q[0], dy + echelle * q[1], 100.0 + i++));
  return p;
}

double aireSignee(const AcGePoint3dArray& p) {
  double s = 0.0;
  for (int i = 0; i < p.length(); ++i) {
    const AcGePoint3d& a = p[i];
    const AcGePoint3d& b = p[(i + 1) % p.length()];
    s += (a.x - p[0].x) * (b.y - p[0].y) - (a.y - p[0].y) * (b.x - p[0].x);
  }
  return s / 2;
}

// The triangles cover the polygon exactly: each has the polygon's sense, and their areas add up
// to the polygon's (a triangle outside it or two overlapping would make the sum larger).
void verifierPavage(const triangulateurPolygone& t, double airePolygone) {
  double somme = 0.0;
  for (int i = 0; i < t.nombreTriangles(); ++i) {
    AcGePoint3d a, b, c;
    ASSERT_TRUE(t.pointsTriangle(i, a, b, c));
    EXPECT_EQ(orientationTriangle(b, a, c), t.orientation()) << "triangle " << i;
    somme += std::fabs((a.x - b.x) * (c.y - b.y) - (a.y - b.y) * (c.x - b.x)) / 2;
  }
  EXPECT_NEAR(somme, std::fabs(airePolygone), 1e-9 * std::fabs(airePolygone));
}

const std::initializer_list<std::array<double, 2>> kCarre = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// An L: the notch is the square (5..10, 5..10).
const std::initializer_list<std::array<double, 2>> kL = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};

TEST(TriangulationPolygone, OrientationAndTrianglesOfConvexAndConcavePolygons) {
  struct Cas {
    const char* nom;
    AcGePoint3dArray points;
    int orientation;
    int triangles;
  };
  AcGePoint3dArray horaire = polygone(kCarre);
  horaire.reverse();
  const Cas cas[] = {
      {"square counter-clockwise", polygone(kCarre), -1, 2},
      {"square clockwise", horaire, 1, 2},
      {"L shape", polygone(kL), -1, 4},
      // Absolute area tests would call every corner of a 0.5 mm L flat.
      {"L shape of half a millimetre", polygone(kL, 5e-5), -1, 4},
      {"L shape in national coordinates", polygone(kL, 1.0, 600000.0, 5200000.0), -1, 4},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(orientationPolygone(c.points), c.orientation);
    triangulateurPolygone t;
    ASSERT_TRUE(t.triangulerPoints(c.points));
    EXPECT_EQ(t.orientation(), c.orientation);
    EXPECT_EQ(t.nombreTriangles(), c.triangles);
    verifierPavage(t, aireSignee(c.points));
  }
}

TEST(TriangulationPolygone, ClosingPointAndNearDuplicatesCountOnce) {
  AcGePoint3dArray points = polygone(kL);
  points.insertAt(3, AcGePoint3d(points[2].x + 4e-7, points[2].y, 0));  // within 1e-6 of the point before
  points.append(AcGePoint3d(points[0].x, points[0].y + 5e-7, 0));      // closing point
  triangulateurPolygone t;
  ASSERT_TRUE(t.triangulerPoints(points));
  EXPECT_EQ(t.nombreSommetsAnneau(), 6);
  EXPECT_EQ(t.nombreTriangles(), 4);
  // Corners name the input points they came from: the skipped duplicate is no corner.
  for (int i = 0; i < t.nombreTriangles(); ++i) {
    int a, b, c;
    ASSERT_TRUE(t.indicesTriangle(i, &a, &b, &c));
    for (const int k : {a, b, c}) {
      EXPECT_NE(k, 3);
      EXPECT_LT(k, 7);
    }
  }
  int a, b, c;
  EXPECT_FALSE(t.indicesTriangle(4, &a, &b, &c));
  EXPECT_FALSE(t.indicesTriangle(-1, &a, &b, &c));

  // The TIN holds one vertex per kept point.
  auto modele = std::make_unique<ModeleTest>();
  ASSERT_TRUE(t.construireTin(*modele));
  EXPECT_EQ(modele->nbSommets(), 6);
  EXPECT_EQ(modele->nbTriangles(), 4);
  EXPECT_NEAR(modele->surfaceTotale(), 75.0, 1e-9);
  int bords = 0;
  for (int e = 0; e < modele->nbSegments(); ++e) bords += modele->segment(e).tri2 < 0 ? 1 : 0;
  EXPECT_EQ(bords, 6);  // the polygon's sides are never flipped away
  EXPECT_EQ(modele->xmax(), 10.0);
}

TEST(TriangulationPolygone, RandomStarShapedPolygonsAreCoveredExactly) {
  std::mt19937 alea(7);
  std::uniform_real_distribution<double> rayon(1.0, 100.0);
  for (int essai = 0; essai < 200; ++essai) {
    const int n = 4 + essai % 57;
    // One point in each of n equal sectors around the centre: no gap reaches a half turn, so the
    // polygon is simple and star-shaped from the centre.
    std::uniform_real_distribution<double> dansSecteur(0.0, 0.9);
    AcGePoint3dArray points;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * (i + dansSecteur(alea)) / n;
      const double r = rayon(alea);
      points.append(AcGePoint3d(612345.0 + r * std::cos(a), 5234567.0 + r * std::sin(a), r));
    }
    if (essai % 2 == 1) points.reverse();
    SCOPED_TRACE(essai);
    triangulateurPolygone t;
    ASSERT_TRUE(t.triangulerPoints(points));
    EXPECT_EQ(t.nombreTriangles(), t.nombreSommetsAnneau() - 2);
    verifierPavage(t, aireSignee(points));
  }
}

TEST(TriangulationPolygone, FailuresGiveNoTriangle) {
  messagesCalculRecueillis messages;
  triangulateurPolygone t(messages);
  // Too few points, or points on one line: no sense to the ring.
  EXPECT_FALSE(t.triangulerPoints(polygone({{0, 0}, {1, 1}})));
  EXPECT_FALSE(t.triangulerPoints(polygone({{0, 0}, {1, 1}, {2, 2}})));
  EXPECT_EQ(t.nombreTriangles(), 0);
  // Added one by one, three points on a line are still their triangle.
  ASSERT_TRUE(t.reserver(3));
  for (const auto& p : polygone({{0, 0}, {1, 1}, {2, 2}})) t.ajouterSommet(p);
  EXPECT_TRUE(t.trianguler());
  EXPECT_EQ(t.nombreTriangles(), 1);
  // Four such points find no ear.
  ASSERT_TRUE(t.reserver(4));
  for (const auto& p : polygone({{0, 0}, {1, 1}, {2, 2}, {3, 3}})) t.ajouterSommet(p);
  EXPECT_FALSE(t.trianguler());
  EXPECT_EQ(t.nombreTriangles(), 0);
  EXPECT_EQ(messages.textes, std::vector<std::string>{"\nAlerte: echec triangulation !!!!"});
  ModeleTest tin;
  EXPECT_FALSE(t.construireTin(tin));
}

TEST(TriangulationPolygone, OutlineClosedOnItsLeftmostPointIsTriangulated) {
  // The leftmost point repeated at the end used to give the pivot a flat corner (orientation 0)
  // and fail; the ring's own area tells its sense.
  triangulateurPolygone t;
  for (const auto& p : polygone({{0, 5}, {5, 0}, {10, 5}, {8, 9}, {2, 9}, {0, 5}})) t.ajouterSommet(p);
  ASSERT_TRUE(t.trianguler());
  EXPECT_EQ(t.orientation(), -1);
  EXPECT_EQ(t.nombreTriangles(), 3);
}

TEST(TriangulationPolygone, VerticesAddedBeyondTheReservedCapacityAreTriangulated) {
  triangulateurPolygone t;
  ASSERT_TRUE(t.reserver(3));
  AcGePoint3dArray cercle;
  for (int i = 0; i < 40; ++i) {
    const AcGePoint3d p(50 * std::cos(i * M_PI / 20), 50 * std::sin(i * M_PI / 20), i);
    EXPECT_EQ(t.ajouterSommet(p), i);
    cercle.append(p);
  }
  EXPECT_EQ(t.ajouterSommet(cercle.last()), 40);  // the same point again is skipped
  ASSERT_TRUE(t.trianguler());
  EXPECT_EQ(t.nombreTriangles(), 38);
  verifierPavage(t, aireSignee(cercle));
  // Triangulated again on the same arrays.
  ASSERT_TRUE(t.triangulerPoints(polygone(kCarre)));
  EXPECT_EQ(t.nombreTriangles(), 2);
  t.liberer();
  EXPECT_EQ(t.nombreTriangles(), 0);
  EXPECT_TRUE(t.sommets().isEmpty());
}

}  // namespace
