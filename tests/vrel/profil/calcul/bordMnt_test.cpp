// The border tests through the border's band index against the same tests over every edge, on
// random networks whose triangles are then taken away a few at a time (holes, concave and split
// outlines) and whose border vertices are moved: each answer must be the full scan's, the index
// following every change of the network.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "Terrain/calcul/bordMntCoupes.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_modeles.h"
#include "triangulateurMnt.h"

namespace {

struct TinSonde : triangulateurMnt {
  using mntTriangles::bordProche;
  using mntTriangles::bordProcheParBalayage;
};

// The network of the points, made by a model and copied.
void construire(TinSonde& m, const std::vector<PointTest>& points) {
  modeleTerrain modele(kCapaciteModele);
  trianguler(modele, points);
  ASSERT_TRUE(m.copier(modele.tin(), 0));
}

// Points of the border: its vertices, the middles of its edges and points a hair off them, where
// the tolerances of the tests decide.
std::vector<std::array<double, 2>> pointsDuBord(const TinSonde& m, std::mt19937& rng) {
  std::vector<std::array<double, 2>> points;
  std::uniform_real_distribution<double> u(-2e-8, 2e-8);
  for (int e = 0; e < m.nbSegments(); ++e) {
    if (!m.estBord(e)) continue;
    const sommetMnt& a = m.sommet(m.segment(e).p1);
    const sommetMnt& b = m.sommet(m.segment(e).p2);
    points.push_back({a.x, a.y});
    points.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
    points.push_back({(a.x + b.x) / 2 + u(rng), (a.y + b.y) / 2 + u(rng)});
  }
  return points;
}

// Every test of the index against its full scan at random points, segments and arcs and at the
// border's own points. Counts the points found inside and outside.
void comparer(TinSonde& m, std::mt19937& rng, int& dedans, int& dehors, int& coupes) {
  std::uniform_real_distribution<double> x(m.xmin() - 20, m.xmax() + 20), y(m.ymin() - 20, m.ymax() + 20);
  std::uniform_real_distribution<double> court(-15, 15), angle(0, 2 * std::numbers::pi), rayon(1, 60);
  std::vector<std::array<double, 2>> points = pointsDuBord(m, rng);
  for (int i = 0; i < 600; ++i) points.push_back({x(rng), y(rng)});
  for (size_t i = 0; i < points.size(); ++i) {
    const double p[3] = {points[i][0], points[i][1], 0};
    int bordIndex = 0, bordScan = 0;
    const int r = m.pointDansContour(p, &bordIndex);
    ASSERT_EQ(r, m.pointDansContourParBalayage(p, &bordScan)) << i << " " << p[0] << "," << p[1];
    ASSERT_EQ(bordIndex, bordScan) << i;
    ASSERT_EQ(m.bordProche(p), m.bordProcheParBalayage(p)) << i;
    (r ? dedans : dehors)++;
    // A segment from the point: short, or to another point (a border vertex to another).
    const auto& autre = points[static_cast<size_t>(rng() % points.size())];
    const double q1[3] = {p[0] + court(rng), p[1] + court(rng), 0}, q2[3] = {autre[0], autre[1], 0};
    for (const double* q : {q1, q2}) {
      const int c = segmentCoupeBord(m, p, q);
      ASSERT_EQ(c, segmentCoupeBordParBalayage(m, p, q)) << i;
      coupes += c;
    }
    const double debut = angle(rng), fin = angle(rng), R = rayon(rng);
    ASSERT_EQ(arcCoupeBord(m, p, R, debut, fin), arcCoupeBordParBalayage(m, p, R, debut, fin)) << i;
  }
}

TEST(BordIndexe, AgreesWithTheFullScanAsTheNetworkChanges) {
  for (unsigned graine : {3u, 11u}) {
    TinSonde m;
    std::mt19937 rng(graine);
    std::vector<PointTest> points;
    std::uniform_real_distribution<double> u(0, 200);
    for (int i = 0; i < 500; ++i) points.push_back({u(rng), u(rng), 0});
    // A row of a grid: horizontal border edges and vertices level with probes.
    for (int i = 0; i <= 20; ++i) points.push_back({10.0 * i, 0, 0});
    construire(m, points);
    int dedans = 0, dehors = 0, coupes = 0;
    for (int tour = 0; tour < 4; ++tour) {
      comparer(m, rng, dedans, dehors, coupes);
      // Take a tenth of the triangles away: holes, bays, islands.
      for (int k = m.nbTriangles() / 10; k > 0 && m.nbTriangles() > 0; --k)
        m.supprimerTriangle(static_cast<int>(rng() % static_cast<unsigned>(m.nbTriangles())));
    }
    // A border vertex moved in place: same counts, another outline.
    for (int e = 0; e < m.nbSegments(); ++e)
      if (m.estBord(e)) {
        const sommetMnt& s = m.sommet(m.segment(e).p1);
        m.deplacerSommet(m.segment(e).p1, s.x + 3.0, s.y, s.z);
        break;
      }
    comparer(m, rng, dedans, dehors, coupes);
    EXPECT_GT(dedans, 500) << graine;
    EXPECT_GT(dehors, 500) << graine;
    EXPECT_GT(coupes, 200) << graine;
  }
}

}  // namespace
