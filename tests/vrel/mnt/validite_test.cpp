// The validity check of a network (outils_mnt.h, `defautTin`) run on degenerate inputs: built
// from grids (every cell four cocircular points), points on one circle, collinear runs and
// duplicates, then edited (Delaunay insertions, insertions that keep every edge, breaklines laid
// as chains of edges); the tie rule of cocircular points; and the check itself finding the
// faults planted in a sound network.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "constructionDelaunay.h"
#include "curseurMnt.h"
#include "outils_mnt.h"
#include "signes_exacts.h"
#include "suiviCalcul.h"

namespace {

constexpr double kX = 600000.0, kY = 200000.0;  // survey-like coordinates

std::vector<Pt> grille(int nx, int ny, double pasX, double pasY) {
  std::vector<Pt> r;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) r.push_back({kX + i * pasX, kY + j * pasY, double(i + j)});
  return r;
}

// The points of integer coordinates on the circle of radius 25 (20 of them), exactly cocircular.
std::vector<Pt> cercleEntier() {
  std::vector<Pt> r;
  for (int x = -25; x <= 25; ++x)
    for (int y = -25; y <= 25; ++y)
      if (x * x + y * y == 625) r.push_back({kX + x, kY + y, 10.0});
  return r;
}

std::vector<Pt> operator+(std::vector<Pt> a, const std::vector<Pt>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Pt> decales(const std::vector<Pt>& points, double dx) {
  std::vector<Pt> r = points;
  for (Pt& p : r) p.x += dx;
  return r;
}

struct CasDegenere {
  const char* nom;
  std::vector<Pt> points;
  int vertices;  // points that become vertices: all but the duplicates, counted by hand
};

TEST(Validite, DegenerateSetsBuildValidNetworks) {
  std::vector<Pt> alignes, paralleles, croix, bordsAlignes;
  for (int i = 0; i < 40; ++i) alignes.push_back({kX + 2.5 * i, kY + 1.5 * i, 0});
  alignes.push_back({kX + 20, kY + 40, 0});
  for (int i = 0; i < 30; ++i) {
    paralleles.push_back({kX + i, kY, 0});
    paralleles.push_back({kX + i + 0.5, kY + 0.001, 0});  // a strip one millimetre wide
  }
  for (int i = -10; i <= 10; ++i) {
    croix.push_back({kX + i, kY, 0});
    if (i != 0) croix.push_back({kX, kY + i, 0});
  }
  for (int i = 0; i < 10; ++i) {  // a square whose sides hold ten points each, and a few inside
    bordsAlignes.push_back({kX + i, kY, 0});
    bordsAlignes.push_back({kX + 10, kY + i, 0});
    bordsAlignes.push_back({kX + 10 - i, kY + 10, 0});
    bordsAlignes.push_back({kX, kY + 10 - i, 0});
  }
  bordsAlignes = bordsAlignes + std::vector<Pt>{{kX + 3, kY + 4, 1}, {kX + 5, kY + 5, 1}, {kX + 7, kY + 2, 1}};
  const std::vector<Pt> g6 = grille(6, 6, 1.0, 1.0);
  std::vector<Pt> confondus(50, Pt{kX, kY, 0});
  confondus = confondus + std::vector<Pt>{{kX + 1, kY, 0}, {kX, kY + 1, 0}};
  const CasDegenere cas[] = {
      {"grille 9 x 9", grille(9, 9, 1.0, 1.0), 81},
      {"grille de rectangles 1 x 2", grille(7, 5, 1.0, 2.0), 35},
      {"cercle de 20 points entiers", cercleEntier(), 20},
      {"cercle et son centre", cercleEntier() + std::vector<Pt>{{kX, kY, 0}}, 21},
      {"40 points alignes et un a cote", alignes, 41},
      {"deux alignements a un millimetre", paralleles, 60},
      {"deux alignements en croix", croix, 41},
      {"carre aux cotes alignes", bordsAlignes, 43},
      {"chaque point deux fois", g6 + g6, 36},
      {"doubles a 0,05 mm, voisins a 0,2 mm", g6 + decales(g6, 5e-5) + decales(g6, 2e-4), 72},
      {"un point 50 fois et deux autres", confondus, 3},
  };
  for (const CasDegenere& c : cas) {
    SCOPED_TRACE(c.nom);
    ModeleTest m;
    chargerPoints(m, c.points);
    m.trianguler();
    ASSERT_GT(m.nbTriangles(), 0);
    EXPECT_EQ(defautTriangulation(m, kDistanceDoublon), "");
    EXPECT_EQ(sommetsUtilises(m), c.vertices);
    EXPECT_EQ(m.dernierNombreDoublons(), static_cast<int>(c.points.size()) - c.vertices);
  }
}

// Where four points are cocircular the diagonal kept is the one that touches the first of them
// in (x, y) order, whatever order they come in and whichever way the network is built
// (inserted one by one, or from a grid's cells for the square and the rectangle). The expected
// diagonals are worked by hand from that rule.
TEST(Validite, CocircularPointsKeepTheDiagonalAwayFromTheFirstInXYOrder) {
  struct Cas {
    const char* nom;
    std::vector<Pt> points;
    int a, b;  // the diagonal kept, by index
  } cas[] = {
      // First: the south-west corner 0: the diagonal from south-west to north-east.
      {"carre", {{kX, kY, 0}, {kX + 10, kY, 0}, {kX + 10, kY + 10, 0}, {kX, kY + 10, 0}}, 0, 2},
      // First: 2 (kX, kY); across from it on the circle, 3.
      {"rectangle", {{kX + 4, kY, 0}, {kX, kY + 1, 0}, {kX, kY, 0}, {kX + 4, kY + 1, 0}}, 2, 3},
      // An isosceles trapezoid: 0 (lower left, first), 1 (lower right), 2 (upper right), 3 (upper left).
      {"trapeze", {{kX, kY, 0}, {kX + 4, kY, 0}, {kX + 3, kY + 2, 0}, {kX + 1, kY + 2, 0}}, 0, 2},
      // A square turned on its side: 3 (kX - 1) comes first, across from 1 on the circle.
      {"carre tourne", {{kX, kY, 0}, {kX + 2, kY + 1, 0}, {kX + 1, kY + 3, 0}, {kX - 1, kY + 2, 0}}, 1, 3},
  };
  for (const Cas& c : cas) {
    std::vector<int> ordre = {0, 1, 2, 3};
    do {
      for (cheminGrille chemin : {cheminGrille::permis, cheminGrille::exclu}) {
        SCOPED_TRACE(std::string(c.nom) + " dans l'ordre " + std::to_string(ordre[0]) + std::to_string(ordre[1]) +
                     std::to_string(ordre[2]) + std::to_string(ordre[3]) +
                     (chemin == cheminGrille::permis ? "" : ", insertion"));
        std::vector<Pt> points;
        for (int k : ordre) points.push_back(c.points[static_cast<size_t>(k)]);
        ModeleTest m;
        chargerPoints(m, points);
        suiviCalculMuet muet;
        construireDelaunay(m, kDistanceDoublon, muet, localisationPoints::marche, chemin);
        ASSERT_EQ(m.nbTriangles(), 2);
        EXPECT_EQ(defautTriangulation(m, kDistanceDoublon), "");
        // The diagonal's ends, found at their places in this order.
        const int a = static_cast<int>(std::find(ordre.begin(), ordre.end(), c.a) - ordre.begin());
        const int b = static_cast<int>(std::find(ordre.begin(), ordre.end(), c.b) - ordre.begin());
        EXPECT_GE(m.chercherSegment(a, b), 0);
      }
    } while (std::next_permutation(ordre.begin(), ordre.end()));
  }
}

// A grid made into a network, every cell split by its diagonal.
void grilleTriangulee(ModeleTest& m, int k) {
  chargerPoints(m, grille(k, k, 1.0, 1.0));
  m.trianguler();
  ASSERT_EQ(defautTriangulation(m, kDistanceDoublon), "");
}

// Delaunay insertion on a grid: at the centres of cells (cocircular with their four corners), on
// inner and border edges, along a grid line and onto a vertex; the network stays valid and
// Delaunay after each.
TEST(Validite, DelaunayInsertionsOnAGridStayValid) {
  ModeleTest m;
  grilleTriangulee(m, 8);
  m.preparerInsertion(68);
  struct Cas {
    const char* nom;
    double x, y;
    bool nouveau;  // a vertex of its own, not the vertex already there
  } cas[] = {
      {"centre d'une cellule", 2.5, 3.5, true},   {"milieu d'un cote interieur", 4.0, 4.5, true},
      {"milieu d'un cote du bord", 0.0, 2.5, true}, {"sur une ligne de la grille", 5.0, 1.25, true},
      {"sur une ligne, pres du precedent", 5.0, 1.75, true}, {"sur un sommet", 3.0, 3.0, false},
      {"centre d'une cellule voisine", 3.5, 3.5, true},
  };
  int attendus = 64;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const int v = m.ajouterSommet(kX + c.x, kY + c.y, 0.0);
    ASSERT_EQ(m.insererPoint(v), 1);
    attendus += c.nouveau;
    EXPECT_EQ(defautTin(m, {.delaunay = true, .distanceDoublon = toleranceMnt}), "");
    EXPECT_EQ(sommetsUtilises(m), attendus);
  }
}

// Insertions that keep every edge (platforms, slopes): valid, though no longer Delaunay.
TEST(Validite, InsertionsKeepingEveryEdgeStayValid) {
  ModeleTest m;
  grilleTriangulee(m, 6);
  const double points[][2] = {{2.5, 2.5}, {1.0, 1.5}, {0.0, 3.5}, {2.2, 2.6}, {2.5, 2.5 + 1e-9}, {4.9, 0.1}};
  for (const auto& p : points) {
    const int v = m.ajouterSommet(kX + p[0], kY + p[1], 0.0);
    ASSERT_EQ(m.insererSommet(v), 1) << p[0] << " " << p[1];
    EXPECT_EQ(defautTin(m, {.delaunay = false}), "") << p[0] << " " << p[1];
  }
}

// Breaklines laid onto a grid as chains of edges (every crossing a vertex, no flip): along a grid
// line through its vertices, along the diagonals of cocircular cells, at a slope crossing edges
// anywhere, and from a border to the opposite one. The network stays valid; the chain joins
// start and end; the optimisation then makes it Delaunay again. Only validity is asked of the
// laid network: a breakline splits what it crosses so that the surface stays as it was, with no
// flip, so the network is not even constrained Delaunay (crossed at a slope, free edges beside
// the chain fail the empty circle).
TEST(Validite, BreaklinesLaidOnAGridStayValid) {
  struct Cas {
    const char* nom;
    double de[2], a[2];
  } cas[] = {
      {"le long d'une ligne de la grille", {1, 2}, {6, 2}},
      {"le long des diagonales", {1, 1}, {5, 5}},
      {"contre les diagonales", {1, 5}, {5, 1}},
      {"en biais", {0.3, 0.7}, {6.6, 4.1}},
      {"d'un bord a l'autre", {0, 3.3}, {7, 3.6}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ModeleTest m;
    grilleTriangulee(m, 8);
    const double de[3] = {kX + c.de[0], kY + c.de[1], 0}, a[3] = {kX + c.a[0], kY + c.a[1], 0};
    cheminMnt chemin;
    ASSERT_EQ(cheminSurTin(m, de, a, chemin, /*inserer=*/1, /*tolerant=*/0, aucunMessage()), 1);
    ASSERT_GE(chemin.size(), 2u);
    for (size_t k = 0; k + 1 < chemin.size(); ++k) {
      ASSERT_EQ(chemin[k].etat, curseurMnt::kSurSommet);
      EXPECT_GE(m.chercherSegment(chemin[k].sommet, chemin[k + 1].sommet), 0) << "etape " << k;
    }
    EXPECT_EQ(defautTin(m, {.delaunay = false}), "");
    m.optimiser(0);
    EXPECT_EQ(defautTin(m, {.delaunay = true}), "");
  }
}

// The check finds what is planted in a sound network: an edge flipped against the empty circle,
// an inner triangle deleted (a hole), a border triangle deleted (a notch in the hull), a point
// made a vertex twice.
TEST(Validite, TheCheckFindsPlantedFaults) {
  struct Cas {
    const char* nom;
    void (*planter)(ModeleTest&);
    exigencesTin exigences;
    const char* defaut;
  } cas[] = {
      {"segment retourne",
       [](ModeleTest& m) {
         // A side of a cell between two triangles making a parallelogram (the other diagonal
         // of a cell would be as Delaunay, and a quadrilateral with three corners in line would
         // give a flat triangle).
         for (int e = 0; e < m.nbSegments(); ++e) {
           const sommetMnt &a = m.sommet(m.segment(e).p1), &b = m.sommet(m.segment(e).p2);
           const int o1 = m.sommetExclu(e, 1), o2 = m.sommetExclu(e, 2);
           if ((a.x != b.x && a.y != b.y) || o2 < 0) continue;
           const double p[2] = {a.x, a.y}, q[2] = {b.x, b.y};
           const double c1[2] = {m.sommet(o1).x, m.sommet(o1).y}, c2[2] = {m.sommet(o2).x, m.sommet(o2).y};
           if (signeOrientationTest(c1, c2, p) * signeOrientationTest(c1, c2, q) < 0 && m.permuterSegment(e)) return;
         }
       },
       {.delaunay = true}, "cercle"},
      {"trou", [](ModeleTest& m) { m.supprimerTriangle(m.localiserTrianglePoint(kX + 3.3, kY + 3.6, 0)); },
       {.delaunay = true}, "pas un seul morceau sans trou"},
      {"encoche", [](ModeleTest& m) { m.supprimerTriangle(m.localiserTrianglePoint(kX + 3.3, kY + 0.1, 0)); },
       {.delaunay = false}, "enveloppe convexe"},
      {"point deux fois",
       [](ModeleTest& m) { m.insererSommet(m.ajouterSommet(kX + 3 + 5e-5, kY + 3 + 2e-5, 0)); },
       {.delaunay = false, .distanceDoublon = kDistanceDoublon}, "sont le meme point"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    ModeleTest m;
    grilleTriangulee(m, 7);
    ASSERT_EQ(defautTin(m, c.exigences), "");
    c.planter(m);
    EXPECT_NE(defautTin(m, c.exigences).find(c.defaut), std::string::npos) << defautTin(m, c.exigences);
  }
}

}  // namespace
