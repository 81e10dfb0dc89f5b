// The straight walk across the TIN and the cursor built on it, against brute force: a segment
// walked across random, real and gridded networks stops on exactly the edges it crosses and the
// vertices it passes through, in order along it, and visits exactly the triangles it runs
// through; with insertion the segment becomes a chain of edges of a consistent network.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Terrain/calcul/fichierPointsMnt.h"
#include "Geometrie.h"
#include "curseurMnt.h"
#include "marcheDroite.h"
#include "outils_mnt.h"
#include "predicatsExacts.h"

namespace {

struct Traversee {
  std::set<int> aretes;    // edges crossed at a point inside them (farther than toleranceMnt from their ends)
  std::set<int> sommets;   // vertices strictly between the ends, on the segment or snapped to
  std::set<int> triangles; // triangles the open segment runs through (clipped length > 0)
};

// Brute force over every edge, vertex and triangle, exact where the walk decides exactly.
Traversee traverseeBrute(const mntTriangles& m, const double* s, const double* e) {
  Traversee r;
  std::vector<char> utilise(static_cast<size_t>(m.nbSommets()), 0);
  for (int i = 0; i < m.nbSegments(); ++i) {
    double a[3], b[3];
    m.coord(m.segment(i).p1, a);
    m.coord(m.segment(i).p2, b);
    utilise[static_cast<size_t>(m.segment(i).p1)] = utilise[static_cast<size_t>(m.segment(i).p2)] = 1;
    if (orientationExacte(s, e, a) * orientationExacte(s, e, b) >= 0 ||
        orientationExacte(a, b, s) * orientationExacte(a, b, e) >= 0)
      continue;
    // A crossing within the snapping distance of an end is a passage through that vertex.
    double x[3];
    intersectionSegments(s, e, a, b, x, 1, nullptr, nullptr);
    if (std::hypot(x[0] - a[0], x[1] - a[1]) < toleranceMnt)
      r.sommets.insert(int{m.segment(i).p1});
    else if (std::hypot(x[0] - b[0], x[1] - b[1]) < toleranceMnt)
      r.sommets.insert(int{m.segment(i).p2});
    else
      r.aretes.insert(i);
  }
  const double dx = e[0] - s[0], dy = e[1] - s[1];
  for (int v = 0; v < m.nbSommets(); ++v) {
    double p[3];
    m.coord(v, p);
    if (!utilise[static_cast<size_t>(v)] || orientationExacte(s, e, p) != 0) continue;
    const double t = ((p[0] - s[0]) * dx + (p[1] - s[1]) * dy) / (dx * dx + dy * dy);
    if (t > 1e-12 && t < 1.0 - 1e-12) r.sommets.insert(v);
  }
  // Liang-Barsky clipping of the segment by each triangle (counter-clockwise half-planes).
  for (int t = 0; t < m.nbTriangles(); ++t) {
    double c[3][3];
    m.coordonneesTriangle(t, c[0], c[1], c[2]);
    if (orientationExacte(c[0], c[1], c[2]) < 0) std::swap(c[1], c[2]);
    double t0 = 0.0, t1 = 1.0;
    for (int k = 0; k < 3 && t0 < t1; ++k) {
      const double* a = c[k];
      const double* b = c[(k + 1) % 3];
      const double nx = -(b[1] - a[1]), ny = b[0] - a[0];  // inward normal
      const double f0 = (s[0] - a[0]) * nx + (s[1] - a[1]) * ny;
      const double df = dx * nx + dy * ny;
      if (df == 0.0) {
        if (f0 < 0.0) t1 = -1.0;
      } else if (df > 0.0) {
        t0 = std::max(t0, -f0 / df);
      } else {
        t1 = std::min(t1, -f0 / df);
      }
    }
    if (t1 - t0 <= 1e-9) continue;
    // A piece along an edge touches the triangles on both sides and runs through neither.
    const double tm = (t0 + t1) / 2, m[3] = {s[0] + tm * dx, s[1] + tm * dy, 0.0};
    if (orientationExacte(c[0], c[1], m) > 0 && orientationExacte(c[1], c[2], m) > 0 &&
        orientationExacte(c[2], c[0], m) > 0)
      r.triangles.insert(t);
  }
  return r;
}

// The positions of a whole walk, checked as it goes: each lies on the segment and none goes back.
std::vector<positionMarche> marcher(mntTriangles& m, const double* s, const double* e, double tol) {
  marcheDroite marche(m, s, e, tol);
  std::vector<positionMarche> positions;
  positionMarche p;
  if (!marche.commencer(p)) return positions;
  positions.push_back(p);
  while (marche.avancer(p)) {
    EXPECT_GE(p.t, positions.back().t);
    positions.push_back(p);
  }
  return positions;
}

// Compares a walk from s to e (both on the model) with brute force; the first fault, or "".
std::string defautMarche(mntTriangles& m, const double* s, const double* e) {
  const std::vector<positionMarche> positions = marcher(m, s, e, toleranceMnt);
  if (positions.empty()) return "pas de depart";
  if (!positions.back().fin) return "fin non atteinte";
  Traversee vu;
  for (size_t i = 0; i < positions.size(); ++i) {
    const positionMarche& p = positions[i];
    const double d = std::sqrt(distance2PointLineParam(p.point, s, e, nullptr));
    if (d > 1e-6) return "point hors du segment";
    if (p.type == positionMarche::kSurSegment && !p.fin && i > 0) vu.aretes.insert(p.segment);
    if (p.type == positionMarche::kSurSommet && !p.fin && i > 0) vu.sommets.insert(p.sommet);
    if (i + 1 < positions.size()) {
      const positionMarche& q = positions[i + 1];
      const double milieu[3] = {(p.point[0] + q.point[0]) / 2, (p.point[1] + q.point[1]) / 2, 0.0};
      const int t = m.localiserTriangle(milieu);
      if (t >= 0 && std::hypot(q.point[0] - p.point[0], q.point[1] - p.point[1]) > 1e-9) {
        double a[3], b[3], c[3];
        m.coordonneesTriangle(t, a, b, c);
        // A piece along an edge touches two triangles and runs through neither.
        if (orientationExacte(a, b, milieu) && orientationExacte(b, c, milieu) && orientationExacte(c, a, milieu))
          vu.triangles.insert(t);
      }
    }
  }
  const Traversee brute = traverseeBrute(m, s, e);
  if (vu.aretes != brute.aretes) return "aretes traversees differentes";
  if (vu.sommets != brute.sommets) return "sommets traverses differents";
  if (vu.triangles != brute.triangles) return "triangles traverses differents";
  return "";
}

ModeleTest* reseau(const std::vector<Pt>& points) {
  auto* m = new ModeleTest;
  chargerPoints(*m, points);
  m->trianguler();
  return m;
}

std::vector<Pt> fichier(const char* nom) {
  ModeleTest m;
  chargerFichierPoints(m, (std::string(ZR_TEST_DATA) + "/terrain/" + nom).c_str(), 0);
  std::vector<Pt> points;
  for (int i = 0; i < m.nbSommets(); ++i) points.push_back({m.sommet(i).x, m.sommet(i).y, m.sommet(i).z});
  return points;
}

struct CasReseau {
  const char* nom;
  std::vector<Pt> points;
};

// Segments between random points inside the hull and between vertices (which passes through
// vertices and along edges on the grid).
TEST(Marche, WalksMatchBruteForceOnRandomRealAndGriddedNetworks) {
  const CasReseau cas[] = {
      {"aleatoire", pointsAleatoires(400, 7)},
      {"reel", fichier("tb_rand_10k.xyz")},
      {"grille", fichier("tb_grid_11k.xyz")},
  };
  for (const CasReseau& c : cas) {
    std::unique_ptr<ModeleTest> m(reseau(c.points));
    ASSERT_GT(m->nbTriangles(), 0) << c.nom;
    std::mt19937 hasard(11);
    std::uniform_int_distribution<int> sommet(0, m->nbSommets() - 1);
    for (int i = 0; i < 60; ++i) {
      double s[3], e[3];
      m->coord(sommet(hasard), s);
      m->coord(sommet(hasard), e);
      if (i % 2 == 0) {
        // Points inside: a weighted mean of three vertices of a triangle.
        std::uniform_int_distribution<int> tri(0, m->nbTriangles() - 1);
        for (double* p : {s, e}) {
          double a[3], b[3], c3[3];
          m->coordonneesTriangle(tri(hasard), a, b, c3);
          for (int k = 0; k < 3; ++k) p[k] = 0.2 * a[k] + 0.3 * b[k] + 0.5 * c3[k];
        }
      }
      if (std::hypot(s[0] - e[0], s[1] - e[1]) < 1e-3) continue;
      EXPECT_EQ(defautMarche(*m, s, e), "") << c.nom << " segment " << i;
    }
  }
}

// Two triangles on the plane z = x + 2y, their diagonal from (10, 0) to (0, 10): the walk's first
// position, its stops and its end.
TEST(Marche, StartAndEndCases) {
  ModeleTest m;
  chargerPoints(m, {{0, 0, 0}, {10, 0, 10}, {0, 10, 20}, {11, 10, 31}});
  m.trianguler();
  ASSERT_EQ(m.nbTriangles(), 2);
  struct Cas {
    const char* nom;
    double s[3], e[3];
    int premierType;
    size_t positions;
  };
  const Cas cas[] = {
      {"inside one triangle", {1, 1, 0}, {2, 1, 0}, positionMarche::kDansTriangle, 2},
      {"start on a vertex", {0, 0, 0}, {2, 1, 0}, positionMarche::kSurSommet, 2},
      {"start on the border", {5, 0, 0}, {5, 1, 0}, positionMarche::kSurSegment, 2},
      {"from outside", {-5, 1, 0}, {2, 1, 0}, positionMarche::kSurSegment, 2},
      {"along the diagonal", {0, 10, 0}, {10, 0, 0}, positionMarche::kSurSommet, 2},
      {"through the middle", {1, 5, 0}, {9, 5, 0}, positionMarche::kDansTriangle, 3},
  };
  for (const Cas& c : cas) {
    const std::vector<positionMarche> p = marcher(m, c.s, c.e, toleranceMnt);
    ASSERT_FALSE(p.empty()) << c.nom;
    EXPECT_EQ(p.front().type, c.premierType) << c.nom;
    EXPECT_EQ(p.size(), c.positions) << c.nom;
    EXPECT_TRUE(p.back().fin) << c.nom;
    // z on the TIN's plane z = x + 2y.
    for (const positionMarche& q : p) EXPECT_NEAR(q.point[2], q.point[0] + 2 * q.point[1], 1e-9) << c.nom;
  }
  // Off the model altogether, or leaving it: no start, or a walk that stops at the border.
  const double loin1[3] = {20, 20, 0}, loin2[3] = {30, 20, 0};
  EXPECT_TRUE(marcher(m, loin1, loin2, toleranceMnt).empty());
  const double dedans[3] = {5, 4, 0}, dehors[3] = {25, 4, 0};
  const std::vector<positionMarche> sortie = marcher(m, dedans, dehors, toleranceMnt);
  ASSERT_FALSE(sortie.empty());
  EXPECT_FALSE(sortie.back().fin);
  EXPECT_EQ(sortie.back().type, positionMarche::kSurSegment);
  EXPECT_EQ(sortie.back().triangle, -1);
  EXPECT_NEAR(sortie.back().point[0], 10.4, 1e-12);
}

// With insertion every stop becomes a vertex joined to the next by an edge; the network stays
// consistent. Random segments on a random network and vertex-to-vertex ones on the grid.
TEST(Marche, CursorWithInsertionLeavesAChainOfEdges) {
  const CasReseau cas[] = {{"aleatoire", pointsAleatoires(300, 3)}, {"grille", pointsGrille(12)}};
  for (const CasReseau& c : cas) {
    std::unique_ptr<ModeleTest> m(reseau(c.points));
    std::mt19937 hasard(5);
    for (int i = 0; i < 25; ++i) {
      std::uniform_int_distribution<int> tri(0, m->nbTriangles() - 1);
      double s[3], e[3], a[3], b[3], d[3];
      m->coordonneesTriangle(tri(hasard), a, b, d);
      for (int k = 0; k < 3; ++k) s[k] = (a[k] + b[k] + d[k]) / 3;
      m->coordonneesTriangle(tri(hasard), a, b, d);
      for (int k = 0; k < 3; ++k) e[k] = i % 3 == 0 ? a[k] : 0.6 * a[k] + 0.3 * b[k] + 0.1 * d[k];
      const Traversee avant = traverseeBrute(*m, s, e);
      curseurMnt curseur;
      ASSERT_EQ(curseur.demarrer(m.get(), s, e, 1), 1) << c.nom << i;
      std::vector<etapeChemin> etapes{curseur.etape()};
      while (curseur.avancer(1)) etapes.push_back(curseur.etape());
      EXPECT_EQ(curseur.termine, 1) << c.nom << i;
      EXPECT_EQ(etapes.size(), avant.aretes.size() + avant.sommets.size() + 2) << c.nom << i;
      for (size_t k = 0; k + 1 < etapes.size(); ++k) {
        ASSERT_EQ(etapes[k].etat, curseurMnt::kSurSommet);
        EXPECT_GE(m->chercherSegment(etapes[k].sommet, etapes[k + 1].sommet), 0) << c.nom << i << " etape " << k;
      }
      EXPECT_EQ(defautLiens(*m), "") << c.nom << i;
    }
  }
}

// A cursor never loops: on a network whose flips made it far from Delaunay it still ends.
TEST(Marche, CursorEndsOnANonDelaunayNetwork) {
  std::unique_ptr<ModeleTest> m(reseau(pointsAleatoires(200, 9)));
  for (int e = 0; e < m->nbSegments(); e += 3) m->permuterSegment(e);
  ASSERT_EQ(defautLiens(*m), "");
  std::mt19937 hasard(2);
  std::uniform_int_distribution<int> tri(0, m->nbTriangles() - 1);
  for (int i = 0; i < 30; ++i) {
    double s[3], e[3];
    m->centreTriangle(tri(hasard), s);
    m->centreTriangle(tri(hasard), e);
    EXPECT_EQ(defautMarche(*m, s, e), "") << i;
  }
}

}  // namespace
