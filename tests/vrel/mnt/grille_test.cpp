// Grids triangulated from their cells: the triangles the insertion of every point gives (the
// same whatever the order of the points), with the nodes whole, with holes, notches, missing
// corners and empty columns; and point sets that only look like grids left to the insertion.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "constructionDelaunay.h"
#include "grilleDelaunay.h"
#include "memoire.h"
#include "mntMemoire.h"
#include "outils_mnt.h"
#include "suiviCalcul.h"

namespace {

constexpr double kX = 600000.0, kY = 200000.0;  // survey-like coordinates

// The nodes of an nx x ny grid but those `absent` names, row after row from the south.
std::vector<Pt> noeuds(int nx, int ny, double pasX, double pasY, const std::function<bool(int, int)>& absent = {}) {
  std::vector<Pt> r;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      if (!absent || !absent(i, j)) r.push_back({kX + i * pasX, kY + j * pasY, double((i * 7 + j * 3) % 11)});
  return r;
}

// The triangles as sorted triples of their corners' (x, y): the same network gives the same
// list whatever the numbering of its vertices.
using Coin = std::pair<double, double>;
std::vector<std::array<Coin, 3>> trianglesParCoins(const mntTriangles& m) {
  std::vector<std::array<Coin, 3>> r;
  for (int t = 0; t < m.nbTriangles(); ++t) {
    int s[3];
    m.sommetsTriangle(t, s);
    std::array<Coin, 3> c;
    for (int k = 0; k < 3; ++k) {
      const double x = m.sommet(s[k]).x, y = m.sommet(s[k]).y;  // packed records: values
      c[static_cast<size_t>(k)] = {x, y};
    }
    std::sort(c.begin(), c.end());
    r.push_back(c);
  }
  std::sort(r.begin(), r.end());
  return r;
}

bilanConstruction construire(ModeleTest& m, const std::vector<Pt>& points, cheminGrille chemin) {
  chargerPoints(m, points);
  suiviCalculMuet muet;
  return construireDelaunay(m, kDistanceDoublon, muet, localisationPoints::marche, chemin);
}

TEST(GrilleDelaunay, CellsGiveTheTrianglesOfTheInsertionInAnyOrder) {
  std::mt19937 hasard(106);
  std::bernoulli_distribution troue(0.15);
  std::vector<std::vector<bool>> trous(40, std::vector<bool>(30));
  for (auto& colonne : trous)
    for (size_t j = 0; j < colonne.size(); ++j) colonne[j] = troue(hasard);
  std::vector<Pt> decale = noeuds(9, 7, 5.0, 5.0);
  decale[30].x += 0.001;  // one node a millimetre off its column
  std::vector<Pt> double_ = noeuds(9, 7, 5.0, 5.0);
  double_.push_back(double_[20]);
  struct Cas {
    const char* nom;
    std::vector<Pt> points;
    bool grille;  // made from the cells
  } cas[] = {
      {"entiere, rectangles 2 x 3", noeuds(7, 5, 2.0, 3.0), true},
      // Decimal steps: x = kX + 0.1 i is no multiple of a binary step, every column its own x.
      {"entiere, pas de 0.1", noeuds(30, 20, 0.1, 0.1), true},
      {"une bande de cellules", noeuds(2, 50, 1.0, 1.0), true},
      {"un noeud manquant", noeuds(8, 8, 1.0, 1.0, [](int i, int j) { return i == 4 && j == 4; }), true},
      {"un trou", noeuds(12, 10, 1.0, 1.0, [](int i, int j) { return i >= 4 && i <= 6 && j >= 3 && j <= 4; }), true},
      {"un coin manquant", noeuds(8, 6, 1.0, 1.0, [](int i, int j) { return i == 0 && j == 0; }), true},
      {"deux coins manquants", noeuds(8, 6, 1.0, 1.0, [](int i, int j) { return (i == 7 && j == 0) || (i == 0 && j == 5); }), true},
      {"une encoche", noeuds(10, 8, 1.0, 1.0, [](int i, int j) { return i >= 6 && j >= 5; }), true},
      {"deux blocs, une colonne vide", noeuds(10, 6, 1.0, 1.0, [](int i, int) { return i == 4; }), true},
      {"un noeud isole", noeuds(10, 8, 1.0, 1.0, [](int i, int j) { return j >= 4 && !(i == 8 && j == 7); }), true},
      {"trous au hasard", noeuds(40, 30, 2.0, 2.0, [&](int i, int j) { return trous[size_t(i)][size_t(j)]; }), true},
      // Left to the insertion: a node off its column, a node twice, no whole cell.
      {"un noeud decale", decale, false},
      {"un noeud en double", double_, false},
      {"en damier", noeuds(9, 9, 1.0, 1.0, [](int i, int j) { return (i + j) % 2 == 1; }), false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ModeleTest parCellules, parInsertion;
    const bilanConstruction b = construire(parCellules, c.points, cheminGrille::permis);
    const bilanConstruction bi = construire(parInsertion, c.points, cheminGrille::exclu);
    EXPECT_EQ(b.grille, c.grille);
    EXPECT_FALSE(bi.grille);
    EXPECT_EQ(b.doublons, bi.doublons);
    ASSERT_GT(parCellules.nbTriangles(), 0);
    EXPECT_EQ(defautTriangulation(parCellules, kDistanceDoublon), "");
    EXPECT_EQ(defautTriangulation(parInsertion, kDistanceDoublon), "");
    const auto attendus = trianglesParCoins(parInsertion);
    EXPECT_EQ(trianglesParCoins(parCellules), attendus);
    // The points in other orders: the same triangles, by either way.
    std::vector<Pt> melange = c.points;
    for (int tour = 0; tour < 2; ++tour) {
      std::shuffle(melange.begin(), melange.end(), hasard);
      for (cheminGrille chemin : {cheminGrille::permis, cheminGrille::exclu}) {
        ModeleTest autre;
        construire(autre, melange, chemin);
        EXPECT_EQ(trianglesParCoins(autre), attendus) << "ordre " << tour << (chemin == cheminGrille::exclu ? ", insertion" : "");
      }
    }
  }
}

// A whole grid's records, written straight from its cells, are those its faces give through the
// writer every build ends with (its faces made here: each cell's two, cell by cell), record for
// record: the same numbering of edges and the same links. Points shuffled, so that vertex
// numbers do not follow the grid.
TEST(GrilleDelaunay, WholeGridRecordsAreThoseOfItsFaces) {
  for (auto [nx, ny] : {std::pair{2, 2}, std::pair{2, 5}, std::pair{6, 2}, std::pair{9, 7}}) {
    SCOPED_TRACE(std::to_string(nx) + " x " + std::to_string(ny));
    std::vector<Pt> points = noeuds(nx, ny, 1.5, 2.5);
    std::vector<int> place(points.size());  // the vertex of node j * nx + i
    for (size_t k = 0; k < place.size(); ++k) place[k] = static_cast<int>(k);
    std::mt19937 hasard(static_cast<unsigned>(nx * 100 + ny));
    std::shuffle(place.begin(), place.end(), hasard);
    std::vector<Pt> melange(points.size());
    for (size_t k = 0; k < place.size(); ++k) melange[static_cast<size_t>(place[k])] = points[k];
    ModeleTest m;
    chargerPoints(m, melange);
    suiviCalculMuet muet;
    bilanConstruction bilan;
    couchesConstruites direct, parFaces;
    ASSERT_EQ(trianglerGrille(m, kDistanceDoublon, muet, bilan, direct), issueGrille::faite);
    const int cx = nx - 1, cy = ny - 1;
    auto* faces = static_cast<faceDelaunay*>(allocMem(2 * cx * cy * static_cast<int>(sizeof(faceDelaunay))));
    ASSERT_NE(faces, nullptr);
    auto noeud = [&](int i, int j) { return static_cast<int32_t>(place[static_cast<size_t>(j * nx + i)]); };
    auto face = [&](int i, int j, int k) { return i < 0 || j < 0 || i >= cx || j >= cy ? -1 : 2 * (j * cx + i) + k; };
    for (int j = 0; j < cy; ++j)
      for (int i = 0; i < cx; ++i) {
        const int f = face(i, j, 0);
        // (SW, SE, NE) and (SW, NE, NW); side k faces corner k.
        faces[f] = {{noeud(i, j), noeud(i + 1, j), noeud(i + 1, j + 1)}, {face(i + 1, j, 1), f + 1, face(i, j - 1, 1)}};
        faces[f + 1] = {{noeud(i, j), noeud(i + 1, j + 1), noeud(i, j + 1)}, {face(i, j + 1, 0), face(i - 1, j, 0), f}};
      }
    ASSERT_TRUE(ecrireFacesDansCouches(faces, 2 * cx * cy, parFaces));
    EXPECT_EQ(direct.nbSegments, parFaces.nbSegments);
    EXPECT_EQ(direct.nbTriangles, parFaces.nbTriangles);
    if (direct.nbSegments == parFaces.nbSegments) {
      for (int e = 0; e < direct.nbSegments; ++e) {
        EXPECT_EQ(std::memcmp(&direct.segments[e], &parFaces.segments[e], sizeof(segmentMnt)), 0) << "edge " << e;
      }
    }
    if (direct.nbTriangles == parFaces.nbTriangles) {
      for (int t = 0; t < direct.nbTriangles; ++t) {
        EXPECT_EQ(std::memcmp(&direct.triangles[t], &parFaces.triangles[t], sizeof(triangleMnt)), 0) << "triangle " << t;
      }
    }
    for (const couchesConstruites& c : {direct, parFaces}) {
      libererMemoire(c.segments);
      libererMemoire(c.triangles);
    }
  }
}

// With holes, notches, missing corners and an isolated node, the records written straight are
// those the faces give (the cells' and those outside them) through the writer every build ends
// with, record for record.
TEST(GrilleDelaunay, RecordsWrittenStraightAreThoseOfTheFaces) {
  std::mt19937 hasard(7);
  std::bernoulli_distribution troue(0.2);
  std::vector<bool> trous(60 * 45);
  for (size_t k = 0; k < trous.size(); ++k) trous[k] = troue(hasard);
  struct Cas {
    const char* nom;
    std::vector<Pt> points;
  } cas[] = {
      {"entiere", noeuds(9, 7, 1.0, 1.0)},
      {"un trou", noeuds(12, 10, 1.0, 1.0, [](int i, int j) { return i >= 4 && i <= 6 && j >= 3 && j <= 4; })},
      {"un coin manquant", noeuds(8, 6, 1.0, 1.0, [](int i, int j) { return i == 7 && j == 5; })},
      {"une encoche", noeuds(10, 8, 1.0, 1.0, [](int i, int j) { return i >= 6 && j >= 5; })},
      {"un noeud isole", noeuds(10, 8, 1.0, 1.0, [](int i, int j) { return j >= 4 && !(i == 8 && j == 7); })},
      {"trous au hasard", noeuds(60, 45, 1.0, 1.0, [&](int i, int j) { return trous[size_t(j * 60 + i)]; })},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::vector<Pt> melange = c.points;
    std::shuffle(melange.begin(), melange.end(), hasard);
    ModeleTest m;
    chargerPoints(m, melange);
    suiviCalculMuet muet;
    bilanConstruction b1, b2;
    couchesConstruites direct, parFaces;
    ASSERT_EQ(trianglerGrille(m, kDistanceDoublon, muet, b1, direct, ecritureGrille::directe), issueGrille::faite);
    ASSERT_EQ(trianglerGrille(m, kDistanceDoublon, muet, b2, parFaces, ecritureGrille::parFaces), issueGrille::faite);
    ASSERT_EQ(direct.nbSegments, parFaces.nbSegments);
    ASSERT_EQ(direct.nbTriangles, parFaces.nbTriangles);
    EXPECT_EQ(std::memcmp(direct.segments, parFaces.segments, sizeof(segmentMnt) * static_cast<size_t>(direct.nbSegments)), 0);
    EXPECT_EQ(std::memcmp(direct.triangles, parFaces.triangles, sizeof(triangleMnt) * static_cast<size_t>(direct.nbTriangles)), 0);
    for (const couchesConstruites& k : {direct, parFaces}) {
      libererMemoire(k.segments);
      libererMemoire(k.triangles);
    }
  }
}

}  // namespace
