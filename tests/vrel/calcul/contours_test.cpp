// The outline of a terrain model traced without a drawing: loops of one triangle, of a model
// with a hole (deleted or hidden triangles), of two parts touching at a vertex; a broken network
// stops the tracing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "Analyse/Contours/calcul/contoursMnt.h"
#include "outils_modeles.h"
#include "tins_test.h"

namespace {

int nombreBords(const mntTriangles& m) {
  int n = 0;
  for (int e = 0; e < m.nbSegments(); ++e) n += estSegmentBord(m, e, nullptr) ? 1 : 0;
  return n;
}

// The loops' vertex counts, sorted.
std::vector<size_t> tailles(const mntTriangles& m, const std::vector<boucleContour>& boucles) {
  std::vector<size_t> t;
  for (const boucleContour& b : boucles) {
    EXPECT_EQ(sommetsBoucle(m, b).size(), b.size());
    t.push_back(b.size());
  }
  std::sort(t.begin(), t.end());
  return t;
}

TEST(Contours, LoopsOfOneTriangleAHoleAndTwoPartsTouchingAtAVertex) {
  modeleTerrain un(kCapaciteModele);
  trianguler(un, {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}});
  std::vector<boucleContour> boucles;
  ASSERT_EQ(extraireContoursMnt(un.tin(), boucles), 1);
  EXPECT_EQ(tailles(un.tin(), boucles), (std::vector<size_t>{3}));

  // Deleted or hidden, the triangles of a cell leave the same hole: the outer rim and the
  // hole's 4 edges.
  modeleTerrain plein(kCapaciteModele);
  grille(plein, 6);
  const size_t exterieur = static_cast<size_t>(nombreBords(plein.tin()));
  for (const bool cacher : {false, true}) {
    SCOPED_TRACE(cacher ? "hidden" : "deleted");
    modeleTerrain m(kCapaciteModele);
    grilleTrouee(m, cacher);
    boucles.clear();
    ASSERT_EQ(extraireContoursMnt(m.tin(), boucles), 1);
    EXPECT_EQ(tailles(m.tin(), boucles), (std::vector<size_t>{4, exterieur}));
    EXPECT_EQ(nombreBords(m.tin()), static_cast<int>(exterieur) + 4);
  }

  // Two squares of two triangles touching at (10, 10): each keeps its own loop of 4 edges.
  modeleTerrain deux(kCapaciteModele);
  deux.allouer(7);
  for (const auto& p : {PointTest{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}})
    deux.modifierTin().ajouterSommet(p.x, p.y, p.z);
  for (const auto& t : {std::array<int, 3>{0, 1, 2}, {0, 2, 3}, {2, 4, 5}, {2, 5, 6}})
    ASSERT_GE(deux.modifierTin().creerTriangle(t[0], t[1], t[2]), 0);
  boucles.clear();
  ASSERT_EQ(extraireContoursMnt(deux.tin(), boucles), 1);
  ASSERT_EQ(tailles(deux.tin(), boucles), (std::vector<size_t>{4, 4}));
  for (const boucleContour& b : boucles) {
    const std::vector<int> s = sommetsBoucle(deux.tin(), b);
    const bool bas = std::set<int>(s.begin(), s.end()) == std::set<int>{0, 1, 2, 3};
    const bool haut = std::set<int>(s.begin(), s.end()) == std::set<int>{2, 4, 5, 6};
    EXPECT_TRUE(bas || haut);
  }
}

TEST(Contours, BrokenNetworkStopsTheTracing) {
  modeleTerrain m(kCapaciteModele);
  grille(m, 4);
  // A border edge that names a vertex its triangle does not hold.
  int e = 0;
  while (!estSegmentBord(m.tin(), e, nullptr)) ++e;
  abimerSegment(m.modifierTin(), e, [&](segmentMnt& s) { s.p2 = m.tin().nbSommets() - 1 == s.p1 ? 0 : m.tin().nbSommets() - 1; });
  std::vector<boucleContour> boucles;
  EXPECT_EQ(extraireContoursMnt(m.tin(), boucles), 0);

  // An inner edge whose two sides name the same triangle: the walk turns in place.
  modeleTerrain n(kCapaciteModele);
  grille(n, 4);
  int f = 0;
  while (n.tin().segment(f).tri2 < 0) ++f;
  abimerSegment(n.modifierTin(), f, [](segmentMnt& s) { s.tri2 = s.tri1; });
  boucles.clear();
  extraireContoursMnt(n.tin(), boucles);  // returns whatever it found, and returns
}

}  // namespace
