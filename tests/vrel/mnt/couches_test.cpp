// The vertex, edge and triangle layers: growth, search, the point-file loader and the
// operations that make, delete, flip and split triangles.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "outils_mnt.h"

namespace {

TEST(VertexLayer, GrowthByStepAndBox) {
  mntSommets s;
  for (int i = 0; i < 10; ++i) s.ajouterSommet(i, 2 * i, 3 * i);
  EXPECT_EQ(s.capaciteSommets(), 10);  // the first growth goes from 0 to 10
  EXPECT_EQ(s.ajouterSommet(100, 1, 1), 10);
  EXPECT_EQ(s.capaciteSommets(), 20);
  EXPECT_DOUBLE_EQ(s.xmax(), 100);
  EXPECT_DOUBLE_EQ(s.zmax(), 27);

  // An empty layer's box is the empty one; its first vertex makes it a point.
  mntSommets vide;
  EXPECT_EQ(vide.xmin(), 1e36);
  EXPECT_EQ(vide.xmax(), -1e36);
  EXPECT_EQ(vide.ajouterSommet(5, 5, 5), 0);
  EXPECT_EQ(vide.xmin(), 5);
  EXPECT_EQ(vide.xmax(), 5);

  // A step of 0 still grows the array instead of reporting an existing index.
  mntSommets pasNul;
  pasNul.allouer(2, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pasNul.ajouterSommet(i, 0, 0), i);
}

// An array that cannot grow any more: the failure is -1, never an index a vertex has, and the
// layers are unchanged.
TEST(VertexLayer, GrowthFailureIsMinusOne) {
  ModeleTest m;
  chargerPoints(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Full arrays whose next step would pass what one allocation may hold: growing must fail.
  const std::vector<sommetMnt> points(m.sommets().begin(), m.sommets().end());
  m.allouerSommets(3, 2147483647);
  for (const sommetMnt& s : points) m.ajouterSommet(s.x, s.y, s.z);
  sortieConsole();
  EXPECT_EQ(m.ajouterSommet(5, 5, 5), -1);
  EXPECT_EQ(sortieConsole(), "\nEchec: memoire insuffisante !");
  EXPECT_EQ(m.nbSommets(), 3);
  EXPECT_EQ(m.capaciteSommets(), 3);

  m.allouerSegments(0, 2147483647);
  EXPECT_EQ(m.ajouterSegment(0, 1, -1, -1), -1);
  EXPECT_EQ(sortieConsole(), "\nMemoire insuffisante !");
  EXPECT_EQ(m.nbSegments(), 0);
  m.allouerSegments(10, 10);
  EXPECT_EQ(m.creerTriangle(0, 1, 2), 0);
}

TEST(VertexLayer, SearchAndComparisons) {
  mntSommets s;
  s.ajouterSommet(10, 10, 0);
  struct Cas {
    double dx;
    int attendu;
  } cas[] = {{5e-7, 0}, {2e-6, -1}, {0, 0}};
  for (const auto& c : cas) {
    double p[3] = {10 + c.dx, 10, 0};
    EXPECT_EQ(s.chercherSommet(p), c.attendu) << c.dx;
  }
  s.ajouterSommet(10, 9, 0);
  s.ajouterSommet(11, 9, 0);
  s.ajouterSommet(9, 11, 0);
  EXPECT_EQ(s.comparerSommets(0, 1), 1);
  EXPECT_EQ(s.comparerSommets(1, 2), -1);
  EXPECT_EQ(s.comparerSommets(2, 2), 0);
  EXPECT_EQ(s.segmentsSeCroisent(0, 1, 1, 2), 0);  // shared vertex, whatever the geometry
  s.ajouterSommet(9, 9.5, 0);
  EXPECT_EQ(s.segmentsSeCroisent(0, 1, 4, 2), 1);
  double q[3] = {10.9, 9.2, 0};
  EXPECT_EQ(s.sommetLePlusProche(q), 2);
  EXPECT_NEAR(s.angleEnSommet(0, 1, 2), 3.14159265358979 / 2, 1e-12);
}

// Two triangles 0-1-2 and 0-2-3 sharing the edge 0-2 (a unit square).
void carre(ModeleTest& m) {
  chargerPoints(m, {{0, 0, 0}, {1, 0, 1}, {1, 1, 2}, {0, 1, 3}});
  m.creerTriangle(0, 1, 2);
  m.creerTriangle(0, 2, 3);
}

TEST(TriangleLayer, MakeOnExistingEdgesLinksTheSecondSide) {
  ModeleTest m;
  chargerPoints(m, {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}, {1, -2, 0}, {3, 2, 0}});
  m.creerTriangle(0, 1, 2);
  m.creerTriangle(0, 1, 3);
  m.creerTriangle(1, 2, 4);
  ASSERT_EQ(m.nbSegments(), 7);
  // The triangle 0-1-2 again reuses its three edges, each now with two triangles.
  int t = m.creerTriangle(0, 1, 2);
  EXPECT_EQ(m.nbSegments(), 7);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(int{m.segment(m.cote(t, k)).tri2}, t);
  int v[3];
  m.voisinsTriangle(t, v);
  EXPECT_EQ(v[0], 0);  // a neighbour that is triangle 0 is reported as 0, not as "none"
}

TEST(TriangleLayer, DeletingTheOnlyTriangleDeletesItsEdges) {
  ModeleTest m;
  chargerPoints(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  m.creerTriangle(0, 1, 2);
  m.supprimerTriangle(0);
  EXPECT_EQ(m.nbTriangles(), 0);
  EXPECT_EQ(m.nbSegments(), 0);
  EXPECT_EQ(m.nbSommets(), 3);

  ModeleTest deux;
  carre(deux);
  deux.supprimerTriangle(0);  // the last triangle moves into slot 0
  EXPECT_EQ(deux.nbTriangles(), 1);
  EXPECT_EQ(deux.nbSegments(), 3);
  EXPECT_EQ(defautLiens(deux), "");
  EXPECT_NEAR(deux.surfaceTotale(), 0.5, 1e-15);
}

TEST(TriangleLayer, FlipRefusalsChangeNothing) {
  struct Cas {
    const char* nom;
    std::vector<Pt> points;
    int a, b;  // the edge tried
  } cas[] = {
      {"bord", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0, 1},
      {"concave", {{0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {0, 4, 0}}, 0, 2},
      {"plat", {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0, 2},
  };
  for (const auto& c : cas) {
    ModeleTest m;
    chargerPoints(m, c.points);
    m.creerTriangle(0, 1, 2);
    m.creerTriangle(0, 2, 3);
    std::vector<segmentMnt> s(m.segments().begin(), m.segments().end());
    std::vector<triangleMnt> t(m.triangles().begin(), m.triangles().end());
    EXPECT_EQ(m.permuterSegment(m.chercherSegment(c.a, c.b)), 0) << c.nom;
    EXPECT_EQ(std::memcmp(s.data(), m.segments().data(), s.size() * sizeof(segmentMnt)), 0) << c.nom;
    EXPECT_EQ(std::memcmp(t.data(), m.triangles().data(), t.size() * sizeof(triangleMnt)), 0) << c.nom;
  }
}

TEST(TriangleLayer, FlipRelinksBothTriangles) {
  ModeleTest m;
  carre(m);
  m.definirVisibilite(1, false);
  int e = m.chercherSegment(0, 2);
  ASSERT_EQ(m.permuterSegment(e), 1);
  EXPECT_EQ(int{m.segment(e).p1}, 1);
  EXPECT_EQ(int{m.segment(e).p2}, 3);
  EXPECT_EQ(defautLiens(m), "");
  EXPECT_EQ(int{m.triangle(1).visible}, 0);  // each keeps its visible byte
  EXPECT_NEAR(m.surfaceTotale(), 1.0, 1e-15);
}

TEST(TriangleLayer, SplitsKeepTheLinks) {
  ModeleTest m;
  carre(m);
  int centre = m.ajouterSommet(0.5, 0.5, 9);
  int t[4];
  ASSERT_EQ(m.couperSegment(m.chercherSegment(0, 2), centre, &t[0], &t[1], &t[2], &t[3]), 1);
  EXPECT_EQ(m.nbTriangles(), 4);
  EXPECT_EQ(defautLiens(m), "");
  EXPECT_NEAR(m.surfaceTotale(), 1.0, 1e-15);

  int milieuBord = m.ajouterSommet(0.5, 0, 9);  // a border edge: one triangle becomes two
  ASSERT_EQ(m.couperSegment(m.chercherSegment(0, 1), milieuBord, &t[0], &t[1], &t[2], &t[3]), 1);
  EXPECT_EQ(m.nbTriangles(), 5);
  EXPECT_EQ(t[2], t[0]);
  EXPECT_EQ(t[3], t[1]);
  EXPECT_EQ(defautLiens(m), "");

  ModeleTest u;
  carre(u);
  int dedans = u.ajouterSommet(0.7, 0.2, 1);
  int r[3];
  ASSERT_EQ(u.couperTriangle(0, dedans, &r[0], &r[1], &r[2]), 1);
  EXPECT_EQ(u.nbTriangles(), 4);
  EXPECT_EQ(defautLiens(u), "");
  EXPECT_NEAR(u.surfaceTotale(), 1.0, 1e-15);
  int presDuCoin = u.ajouterSommet(1 + 5e-9, 0, 1);
  int avant = u.nbTriangles();
  EXPECT_EQ(u.couperTriangle(r[0], presDuCoin, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(u.nbTriangles(), avant);
}

TEST(TriangleLayer, SidesApexesAndVertexOrder) {
  ModeleTest m;
  carre(m);
  int e = m.chercherSegment(0, 2);
  EXPECT_EQ(m.sommetExclu(e, 1), 1);
  EXPECT_EQ(m.sommetExclu(e, 2), 3);
  EXPECT_EQ(m.sommetExclu(m.chercherSegment(0, 1), 2), -1);
  EXPECT_EQ(m.sommetOppose(1, e), 3);
  EXPECT_EQ(m.sommetOppose(-1, e), -1);
  EXPECT_EQ(m.coteEntre(1, 3, 2), m.chercherSegment(2, 3));
  EXPECT_EQ(m.coteEntre(1, 0, 1), -1);
  EXPECT_EQ(m.coteEntre(-1, 0, 1), -1);
  int a, b, c;
  m.sommetsTriangleTries(1, &a, &b, &c);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(m.extremiteNonCommune(m.chercherSegment(0, 1), e), 1);
  EXPECT_EQ(m.traverseNiveau(e, 2), 1);
  EXPECT_EQ(m.traverseNiveau(e, 2.5), 0);
  EXPECT_EQ(m.segmentLibre(1, 3), 0);  // crosses the diagonal 0-2
  double p[3] = {0.9, 0.5, 0};
  EXPECT_EQ(m.segmentLePlusProche(p), m.chercherSegment(1, 2));
  // The edge 0-2 holds the midpoint's triangle; a loose edge 1-3 (crossing it) is found by
  // the scan.
  EXPECT_EQ(m.segmentEntre(2, 0), e);
  int libre = m.ajouterSegment(3, 1, -1, -1);
  EXPECT_EQ(m.segmentEntre(1, 3), libre);
  EXPECT_EQ(m.segmentEntre(1, 1), -1);
}

TEST(TriangleLayer, EdgeArrayGrowsAfterASmallLoad) {
  // Fewer than 10 edges loaded give a growth step of 0 by n / 10: adding must still work.
  ModeleTest m;
  carre(m);
  m.allouerSegments(5, 0);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(m.ajouterSegment(0, i % 4, -1, -1), i);
  m.allouerTriangles(1, 0);
  for (int i = 0; i < 30; ++i) ASSERT_EQ(m.ajouterTriangle(0, 1, 2), i);
  EXPECT_GE(m.capaciteTriangles(), 30);
}

}  // namespace
