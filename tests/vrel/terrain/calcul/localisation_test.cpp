// The grid of starting triangles: a point located from the grid gets what the kernel's location
// alone gives (the triangle found or none, the same altitude) on networks with holes, notches,
// slivers and points at and beside their border; a model's grid follows its changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "Terrain/calcul/grilleLocalisation.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_modeles.h"

namespace {

// Random points over [0, 100]^2, then the triangles whose centre lies in a disc (a hole) or in a
// notch cut from the south side deleted.
void modeleTroueEtEntaille(modeleTerrain& m) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 100.0);
  std::vector<PointTest> points;
  for (int i = 0; i < 2000; ++i) points.push_back({u(rng), u(rng), 50.0 + u(rng) / 10.0});
  trianguler(m, points);
  for (int t = m.tin().nbTriangles() - 1; t >= 0; --t) {
    double c[3];
    m.tin().centreTriangle(t, c);
    if (std::hypot(c[0] - 60.0, c[1] - 60.0) < 12.0 || (c[0] > 20.0 && c[0] < 30.0 && c[1] < 40.0))
      m.modifierTin().supprimerTriangle(t);
  }
}

// Two far rows of points: long thin triangles across a wide, flat box.
void modeleEnBandes(modeleTerrain& m) {
  std::vector<PointTest> points;
  for (int i = 0; i <= 40; ++i) {
    points.push_back({i * 25.0, 0.0, 10.0});
    points.push_back({i * 25.0 + 12.5, 3.0, 12.0});
  }
  trianguler(m, points);
}

// The points asked: random over the box widened on every side, every vertex, every edge's middle,
// and beside the middle of each border edge, just within and just beyond toleranceMnt outside.
std::vector<std::array<double, 2>> pointsDemandes(const modeleTerrain& m) {
  std::vector<std::array<double, 2>> p;
  double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
  for (int i = 0; i < m.tin().nbSommets(); ++i) {
    // The vertex records are packed: their coordinates are taken by value.
    const double x = m.tin().sommet(i).x, y = m.tin().sommet(i).y;
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
    p.push_back({x, y});
  }
  std::mt19937 rng(11);
  const double dx = (xmax - xmin) * 0.2 + 1.0, dy = (ymax - ymin) * 0.2 + 1.0;
  std::uniform_real_distribution<double> ux(xmin - dx, xmax + dx), uy(ymin - dy, ymax + dy);
  for (int i = 0; i < 3000; ++i) p.push_back({ux(rng), uy(rng)});
  for (int e = 0; e < m.tin().nbSegments(); ++e) {
    const double ax = m.tin().sommet(m.tin().segment(e).p1).x, ay = m.tin().sommet(m.tin().segment(e).p1).y;
    const double bx = m.tin().sommet(m.tin().segment(e).p2).x, by = m.tin().sommet(m.tin().segment(e).p2).y;
    const double mx = (ax + bx) / 2, my = (ay + by) / 2;
    p.push_back({mx, my});
    if (!m.tin().estBord(e)) continue;
    // The outward normal: away from the apex of the edge's triangle.
    const int apex = m.tin().sommetExclu(e, 1);
    double nx = -(by - ay), ny = bx - ax;
    const double l = std::hypot(nx, ny);
    nx /= l;
    ny /= l;
    if (nx * (m.tin().sommet(apex).x - mx) + ny * (m.tin().sommet(apex).y - my) > 0) {
      nx = -nx;
      ny = -ny;
    }
    for (const double d : {0.5 * toleranceMnt, 2.0 * toleranceMnt, 1e-4, 0.5})
      p.push_back({mx + d * nx, my + d * ny});
  }
  return p;
}

// Whether triangle t's corners lie in a row.
bool surTrianglePlat(const modeleTerrain& m, int t) {
  double a[3], b[3], c[3];
  m.tin().coordonneesTriangle(t, a, b, c);
  const double produit = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
  return std::fabs(produit) <= 1e-12 * std::hypot(b[0] - a[0], b[1] - a[1]) * std::hypot(c[0] - a[0], c[1] - a[1]);
}

TEST(GrilleLocalisation, FindsWhatTheKernelFinds) {
  struct Cas {
    const char* nom;
    void (*construire)(modeleTerrain&);
  };
  const Cas cas[] = {
      {"trou et entaille", modeleTroueEtEntaille},
      {"grille trouée", [](modeleTerrain& m) { grilleTrouee(m, false); }},
      {"bandes", modeleEnBandes},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    modeleTerrain m(kCapaciteModele);
    c.construire(m);
    ASSERT_GT(m.tin().nbTriangles(), 0);
    const grilleLocalisation grille(m.tin());
    ASSERT_GT(grille.nbCellules(), 0);
    int trouves = 0, horsParLaGrille = 0, absents = 0;
    for (const auto& q : pointsDemandes(m)) {
      double seul[3] = {q[0], q[1], -1.0}, avecGrille[3] = {q[0], q[1], -1.0};
      // The kernel alone, from no hint: the reference.
      repereLocalisation r1, r2;
      const int attendu = m.modifierTin().calculerAltitude(seul, r1);
      const int obtenu = grille.calculerAltitude(m.tin(), avecGrille, r2);
      ASSERT_EQ(obtenu, attendu) << q[0] << " " << q[1];
      if (attendu) {
        ++trouves;
        // A point on a side shared with a flat triangle (three corners in a row, along the border
        // of a sheared grid) takes that triangle's undefined plane when the walk ends there, and
        // whether it does hangs on where the walk started, as it did before the grid.
        if (!surTrianglePlat(m, r1.triangle) && !surTrianglePlat(m, r2.triangle)) {
          EXPECT_NEAR(avecGrille[2], seul[2], 1e-9) << q[0] << " " << q[1];
        }
      } else {
        ++absents;
        EXPECT_EQ(avecGrille[2], -1.0);
      }
      if (grille.depart(q[0], q[1]) == grilleLocalisation::kHors) ++horsParLaGrille;
    }
    // Both kinds of points met, and the grid settles some of those outside without a location.
    EXPECT_GT(trouves, 1000);
    EXPECT_GT(absents, 100);
    EXPECT_GT(horsParLaGrille, 0);
    EXPECT_LE(horsParLaGrille, absents);
  }
}

TEST(GrilleLocalisation, AModelsGridFollowsItsChanges) {
  modeleTerrain m(kCapaciteModele);
  // A plane rising northward from 100 to 110 over 290 x 100, a vertex in the middle.
  trianguler(m, {{0, 0, 100}, {290, 0, 100}, {290, 100, 110}, {0, 100, 110}, {145, 50, 105}});
  std::shared_ptr<const grilleLocalisation> g = m.grille();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(m.grille(), g);  // kept while the model stays as it is
  repereLocalisation r;
  double p[3] = {330, 95, 0};
  EXPECT_EQ(g->calculerAltitude(m.tin(), p, r), 0);
  EXPECT_EQ(g->depart(330, 95), grilleLocalisation::kHors);

  // The north-east corner moved 100 m east (the counts stay): (330, 95) now lies on the triangle
  // of the north side, whose plane gives 110 - (100 - y) / 10 = 109.5.
  int coin = -1;
  for (int i = 0; i < m.tin().nbSommets(); ++i)
    if (m.tin().sommet(i).x == 290 && m.tin().sommet(i).y == 100) coin = i;
  ASSERT_GE(coin, 0);
  ASSERT_TRUE(m.modifierTin().deplacerSommet(coin, 390, m.tin().sommet(coin).y, m.tin().sommet(coin).z));
  g = m.grille();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->calculerAltitude(m.tin(), p, r), 1);
  EXPECT_NEAR(p[2], 109.5, 1e-9);

  // Triangulated again over a wider field: a point east of the former one is found.
  trianguler(m, {{0, 0, 100}, {500, 0, 100}, {500, 100, 120}, {0, 100, 120}});
  g = m.grille();
  double q[3] = {450, 50, 0};
  EXPECT_EQ(g->calculerAltitude(m.tin(), q, r), 1);
  EXPECT_NEAR(q[2], 110.0, 1e-9);
}

}  // namespace
