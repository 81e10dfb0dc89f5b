// Local changes of a triangulated model: vertex insertion, fans, strips; then point location
// and the consistency check with its purge of unused vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <random>
#include <vector>

#include "Terrain/calcul/fichierPointsMnt.h"
#include "ed/output.h"
#include "outils_mnt.h"
#include "tins_test.h"

namespace {

// A 10 x 10 square whose corners lie on the plane z = x + y, triangulated.
void carre(ModeleTest& m) {
  chargerPoints(m, {{0, 0, 0}, {10, 0, 10}, {10, 10, 20}, {0, 10, 10}});
  m.trianguler();
}

TEST(VertexInsertion, CornerEdgeAndInside) {
  ModeleTest m;
  carre(m);
  int coin = m.ajouterSommet(10 + 5e-9, 0, 99);
  EXPECT_EQ(m.insererSommet(coin), 1);
  EXPECT_EQ(m.nbTriangles(), 2);  // the corner moved, nothing was split
  int c = -1;
  for (int i = 0; i < 4; ++i)
    if (m.sommet(i).z == 99) c = i;
  ASSERT_GE(c, 0);
  EXPECT_DOUBLE_EQ(m.sommet(c).x, 10 + 5e-9);

  int surBord = m.ajouterSommet(5, 0, 1);
  EXPECT_EQ(m.insererSommet(surBord), 1);
  EXPECT_EQ(m.nbTriangles(), 3);
  int dedans = m.ajouterSommet(7, 3, 1);
  EXPECT_EQ(m.insererSommet(dedans), 1);
  EXPECT_EQ(m.nbTriangles(), 5);
  int dehors = m.ajouterSommet(20, 20, 1);
  EXPECT_EQ(m.insererSommet(dehors), 0);
  EXPECT_EQ(defautLiens(m), "");
  EXPECT_NEAR(m.surfaceTotale(), 100.0, 1e-6);  // the corner moved by 5e-9
}

TEST(VertexInsertion, RandomInsertionsKeepTheInvariants) {
  ModeleTest m;
  chargerPoints(m, pointsAleatoires(300, 31));
  m.trianguler();
  double aire = m.surfaceTotale();
  std::mt19937 rng(4);
  std::uniform_real_distribution<double> u(0, 1000);
  for (int i = 0; i < 200; ++i) {
    int v = m.ajouterSommet(600000 + u(rng), 200000 + u(rng), 0);
    int avant = m.nbTriangles();
    if (!m.insererSommet(v)) continue;
    ASSERT_EQ(defautLiens(m), "") << i;
    ASSERT_EQ(m.nbTriangles(), avant + 2) << i;
    ASSERT_GE(plusPetiteDoubleAire(m), 0.0) << i;
  }
  EXPECT_NEAR(m.surfaceTotale(), aire, 1e-9 * aire);
}

// Points exactly on one circle inserted one by one into a network (each insertion legalises
// around the new vertex): every insertion ends and the network stays Delaunay.
TEST(VertexInsertion, CocircularPointsEndAndStayDelaunay) {
  std::vector<Pt> points = {{602900, 5202900, 0}, {603100, 5202900, 0}, {603100, 5203100, 0},
                            {602900, 5203100, 0}};
  ModeleTest m;
  chargerPoints(m, points);
  m.trianguler();
  ModeleTest cercle;
  std::string chemin = std::string(ZR_TEST_DATA) + "/terrain/hard/circ_r32m_54.xyz";
  ASSERT_EQ(chargerFichierPoints(cercle, chemin.c_str(), 0), 60);
  m.preparerInsertion(68);
  for (int i = 0; i < cercle.nbSommets(); ++i) {
    int v = m.ajouterSommet(cercle.sommet(i).x, cercle.sommet(i).y, cercle.sommet(i).z);
    ASSERT_EQ(m.insererPoint(v), 1) << i;
  }
  EXPECT_EQ(sommetsUtilises(m), 64);
  EXPECT_EQ(defautTriangulation(m, 0.0), "");
}

TEST(Location, NeighboursOutsideAndAltitude) {
  ModeleTest m;
  carre(m);
  double dedans[3] = {9, 5, 0};
  int t = m.localiserTriangle(dedans);
  ASSERT_GE(t, 0);
  double autre[3] = {1, 5, 0};  // in the other triangle, whichever the diagonal
  int t2 = m.localiserTriangle(autre);
  EXPECT_NE(t2, t);
  EXPECT_EQ(m.triangleCourant(), t2);

  double dehors[3] = {50, 50, 0};
  EXPECT_EQ(m.localiserTriangle(dehors), -1);
  EXPECT_EQ(m.triangleCourant(), t2);  // kept after a failed location
  EXPECT_EQ(m.calculerAltitude(dehors), 0);
  EXPECT_EQ(m.triangleCourant(), -1);

  double p[3] = {5, 2, 0};
  ASSERT_EQ(m.calculerAltitude(p), 1);
  EXPECT_NEAR(p[2], 7, 1e-12);  // every corner lies on the plane z = x + y
  int surBord = 0;
  double bord[3] = {10, 5, 0};
  EXPECT_EQ(m.pointDansContour(bord, &surBord), 1);
  EXPECT_EQ(surBord, 1);
  double loin[3] = {5, 30, 0};  // above the top edge, within its x span
  EXPECT_EQ(m.pointDansContour(loin, &surBord), 0);
  EXPECT_EQ(surBord, 0);
  double milieu[3] = {3, 4, 0};
  EXPECT_EQ(m.pointDansContour(milieu, &surBord), 1);
  EXPECT_EQ(surBord, 0);

  EXPECT_EQ(m.sommetSurMnt(dehors), -1);
  int n = m.nbSommets();
  EXPECT_EQ(m.sommetSurMnt(p), n);
  EXPECT_EQ(m.sommetSurMnt(p), n);  // found again, not added twice
}

// The outline test against brute force (some triangle holds the point), on a random network,
// on a grid whose outline has horizontal edges and vertices at the probe's height, and on an
// L-shaped grid (its upper right quarter removed), whose inner corner has horizontal border
// edges level with points inside.
TEST(Location, OutlineAgreesWithTheTriangles) {
  struct Cas {
    const char* nom;
    std::vector<Pt> points;
    bool enL;
  } cas[] = {{"aleatoire", pointsAleatoires(400, 51), false},
             {"grille", pointsGrille(12), false},
             {"grille en L", pointsGrille(12), true}};
  for (const auto& c : cas) {
    ModeleTest m;
    chargerPoints(m, c.points);
    m.trianguler();
    double x0 = m.xmin(), y0 = m.ymin(), w = m.xmax() - m.xmin(), h = m.ymax() - m.ymin();
    for (int t = m.nbTriangles() - 1; c.enL && t >= 0; --t) {
      double centre[3];
      m.centreTriangle(t, centre);
      if (centre[0] > x0 + w / 2 && centre[1] > y0 + h / 2) m.supprimerTriangle(t);
    }
    std::mt19937 rng(6);
    std::uniform_real_distribution<double> u(-0.2, 1.2);
    int dedans = 0;
    for (int i = 0; i < 600; ++i) {
      // Half the probes at the height of grid rows, where the crossing rule meets vertices.
      double y = (i % 2) ? y0 + std::floor(u(rng) * h) : y0 + u(rng) * h;
      double p[3] = {x0 + u(rng) * w + 0.37, y, 0};
      bool attendu = false;
      for (int t = 0; t < m.nbTriangles() && !attendu; ++t) attendu = triangleContient(m, t, p[0], p[1]);
      int surBord = 0;
      int r = m.pointDansContour(p, &surBord);
      if (surBord) continue;  // on the outline itself: either answer is the boundary's
      dedans += attendu;
      ASSERT_EQ(r, attendu ? 1 : 0) << c.nom << " " << i << " " << p[0] - x0 << "," << p[1] - y0;
    }
    EXPECT_GT(dedans, 100) << c.nom;
  }
}

// A fan around a centre vertex over a chain of three rim edges.
TEST(Fans, ThreeEdgesGiveThreeTriangles) {
  ModeleTest m;
  chargerPoints(m, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 0}});
  std::vector<uint32_t> chaine = {static_cast<uint32_t>(m.ajouterSegment(0, 1, -1, -1)),
                                  static_cast<uint32_t>(m.ajouterSegment(1, 2, -1, -1)),
                                  static_cast<uint32_t>(m.ajouterSegment(2, 3, -1, -1))};
  triangulerEventail(m, 4, chaine, 0, -1);
  EXPECT_EQ(m.nbTriangles(), 3);
  EXPECT_EQ(m.nbSegments(), 3 + 1 + 3);  // the first spoke and three new ones
  EXPECT_EQ(defautLiens(m), "");
  EXPECT_NEAR(m.surfaceTotale(), 75, 1e-12);

  sortieConsole();
  struct Refus {
    int a, debut, nombre;
  } refus[] = {{9, 0, -1}, {4, 3, 1}, {4, 1, 3}, {4, -1, 1}, {4, 0, 4}, {4, 0, -2}};
  for (const auto& r : refus) {
    triangulerEventail(m, r.a, chaine, r.debut, r.nombre);
    EXPECT_EQ(sortieConsole(), "\nErruer") << r.a << " " << r.debut << " " << r.nombre;
  }
  EXPECT_EQ(m.nbTriangles(), 3);
}

TEST(Strips, FourAgainstTwoEdgesGiveSixTriangles) {
  // Chain A along y = 0 (4 edges), chain B along y = 10 (2 edges).
  ModeleTest m;
  std::vector<Pt> p;
  for (int i = 0; i <= 4; ++i) p.push_back({10.0 * i, 0, 0});
  for (int i = 0; i <= 2; ++i) p.push_back({20.0 * i, 10, 0});
  chargerPoints(m, p);
  std::vector<uint32_t> a, b;
  for (int i = 0; i < 4; ++i) a.push_back(static_cast<uint32_t>(m.ajouterSegment(i, i + 1, -1, -1)));
  for (int i = 0; i < 2; ++i) b.push_back(static_cast<uint32_t>(m.ajouterSegment(5 + i, 6 + i, -1, -1)));
  triangulerBande(m, a, 0, b, 5, 0, -1, 0, -1);
  EXPECT_EQ(m.nbTriangles(), 6);
  EXPECT_EQ(defautLiens(m), "");
  EXPECT_NEAR(m.surfaceTotale(), 400, 1e-9);
  EXPECT_GE(m.chercherSegment(4, 7), 0);  // the closing rung

  // A first rung that already has two triangles: nothing more.
  int avant = m.nbTriangles();
  int rung = m.chercherSegment(0, 5);
  abimerSegment(m, rung, [](segmentMnt& s) { s.tri2 = 0; });
  triangulerBande(m, a, 0, b, 5, 0, -1, 0, -1);
  EXPECT_EQ(m.nbTriangles(), avant);
  sortieConsole();
  triangulerBande(m, a, 0, b, 5, 0, 5, 0, -1);
  EXPECT_EQ(sortieConsole(), "\nErreur !!");
}

TEST(Consistency, SoundNetworkPassesSilently) {
  ModeleTest m;
  chargerPoints(m, pointsAleatoires(100, 41));
  m.trianguler();
  sortieConsole();
  int n = m.nbSommets();
  EXPECT_EQ(m.verifier(), 1);
  EXPECT_EQ(sortieConsole(), "");
  EXPECT_EQ(m.nbSommets(), n);
}

TEST(Consistency, FaultsAreReportedAndBadIndicesNeverFollowed) {
  // Records naming no record never reach the network: the load refuses them and the TIN is left
  // without records (no box either).
  struct Refus {
    const char* nom;
    void (*abimer)(ModeleTest&, std::span<segmentMnt>, std::span<triangleMnt>);
  } refus[] = {
      {"sommet hors limites", [](ModeleTest&, std::span<segmentMnt> s, std::span<triangleMnt>) { s[2].p2 = 5000; }},
      {"sommet negatif", [](ModeleTest&, std::span<segmentMnt> s, std::span<triangleMnt>) { s[2].p1 = -1; }},
      {"triangle hors limites", [](ModeleTest&, std::span<segmentMnt> s, std::span<triangleMnt>) { s[1].tri1 = 777; }},
      {"triangle sous -1", [](ModeleTest&, std::span<segmentMnt> s, std::span<triangleMnt>) { s[1].tri2 = -2; }},
      {"cote hors limites", [](ModeleTest&, std::span<segmentMnt>, std::span<triangleMnt> t) { t[0].s2 = -4; }},
      {"cote au-dela", [](ModeleTest& m, std::span<segmentMnt>, std::span<triangleMnt> t) { t[0].s3 = m.nbSegments(); }},
  };
  for (const auto& c : refus) {
    ModeleTest m;
    chargerPoints(m, pointsAleatoires(50, 43));
    m.trianguler();
    EXPECT_EQ(abimerEnregistrements(m, [&](std::span<sommetMnt>, std::span<segmentMnt> s, std::span<triangleMnt> t) {
                c.abimer(m, s, t);
              }),
              mntTriangles::chargement::indiceRefuse)
        << c.nom;
    EXPECT_EQ(m.nbSommets() + m.nbSegments() + m.nbTriangles(), 0) << c.nom;
    EXPECT_EQ(m.xmin(), 1e36) << c.nom;
  }

  // Links that do not agree, every index naming a record: loaded, and found by the check.
  struct Cas {
    const char* nom;
    void (*abimer)(ModeleTest&, std::span<segmentMnt>, std::span<triangleMnt>);
    const char* message;
  } cas[] = {
      {"lien rompu", [](ModeleTest&, std::span<segmentMnt>, std::span<triangleMnt> t) { t[0].s1 = t[1].s1; },
       "\nErreur sur le triangle 0"},
      {"triangle qui n'a pas le cote",
       [](ModeleTest& m, std::span<segmentMnt> s, std::span<triangleMnt>) {
         for (int e = 0; e < m.nbSegments(); ++e) {
           const triangleMnt& t = m.triangle(0);
           if (t.s1 != e && t.s2 != e && t.s3 != e && s[static_cast<size_t>(e)].tri2 < 0) {
             s[static_cast<size_t>(e)].tri2 = 0;
             return;
           }
         }
       },
       "\nProbleme de liaison entre le cote"},
  };
  for (const auto& c : cas) {
    ModeleTest m;
    chargerPoints(m, pointsAleatoires(50, 43));
    m.trianguler();
    ASSERT_EQ(abimerEnregistrements(m, [&](std::span<sommetMnt>, std::span<segmentMnt> s, std::span<triangleMnt> t) {
                c.abimer(m, s, t);
              }),
              mntTriangles::chargement::reussi)
        << c.nom;
    const int triangles = m.nbTriangles(), segments = m.nbSegments(), sommets = m.nbSommets();
    sortieConsole();
    EXPECT_EQ(m.verifier(), 0) << c.nom;
    EXPECT_NE(sortieConsole().find(c.message), std::string::npos) << c.nom;
    // No repair walks broken links: the network is left as it was found.
    EXPECT_EQ(m.nbTriangles(), triangles) << c.nom;
    EXPECT_EQ(m.nbSegments(), segments) << c.nom;
    EXPECT_EQ(m.nbSommets(), sommets) << c.nom;
  }
}

TEST(Consistency, PurgeRenumbersAndKeepsUntriangulatedVertices) {
  ModeleTest m;
  std::vector<Pt> points = pointsAleatoires(80, 47);
  points.insert(points.begin() + 10, points[3]);  // duplicates: unconnected after the run
  points.insert(points.begin() + 40, points[20]);
  chargerPoints(m, points);
  m.trianguler();
  double aire = m.surfaceTotale();
  ASSERT_EQ(m.nbSommets(), 82);
  sortieConsole();
  m.purgerSommets();
  EXPECT_EQ(sortieConsole(), "\nSuppression de 2 points: sommets d'aucun triangle (points confondus avec un autre à "
                            "la triangulation), retirés sans changer le modèle.");
  EXPECT_EQ(m.nbSommets(), 80);
  EXPECT_EQ(defautLiens(m), "");
  EXPECT_NEAR(m.surfaceTotale(), aire, 1e-9 * aire);  // the geometry followed the renumbering

  ModeleTest brut;  // loaded, not triangulated: the vertices are the data
  chargerPoints(brut, pointsAleatoires(20, 1));
  brut.purgerSommets();
  EXPECT_EQ(brut.nbSommets(), 20);
  EXPECT_EQ(brut.verifier(), 1);
  EXPECT_EQ(brut.nbSommets(), 20);
}

TEST(Consistency, NetworkWithAllItsTrianglesDeletedLosesItsVertices) {
  ModeleTest m;
  carre(m);
  while (m.nbTriangles() > 0) m.supprimerTriangle(m.nbTriangles() - 1);
  ASSERT_EQ(m.nbSegments(), 0);
  m.purgerSommets();
  EXPECT_EQ(m.nbSommets(), 0);
  EXPECT_EQ(m.nbTriangles(), 0);
}

TEST(Consistency, HiddenTrianglesRemoved) {
  ModeleTest m;
  carre(m);
  m.definirVisibilite(0, false);
  m.supprimerTrianglesCaches();
  EXPECT_EQ(m.nbTriangles(), 1);
  EXPECT_EQ(m.nbSommets(), 3);
  EXPECT_EQ(defautLiens(m), "");
}

}  // namespace

// A border triangle whose corners are exactly collinear is removed with the vertex only it
// used; a thin but real one stays.
TEST(Consistency, OnlyExactlyFlatBorderTrianglesAreRemoved) {
  struct Cas {
    const char* nom;
    double yMilieu;
    int triangles, sommets;
  } cas[] = {{"plat", 0.0, 1, 3}, {"mince", -1e-9, 2, 4}};
  for (const auto& c : cas) {
    ModeleTest m;
    chargerPoints(m, {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, c.yMilieu, 0}});
    m.creerTriangle(0, 1, 2);
    m.creerTriangle(0, 3, 1);
    ASSERT_EQ(defautLiens(m), "") << c.nom;
    m.verifier();
    EXPECT_EQ(m.nbTriangles(), c.triangles) << c.nom;
    EXPECT_EQ(m.nbSommets(), c.sommets) << c.nom;
    EXPECT_EQ(defautLiens(m), "") << c.nom;
  }
}
