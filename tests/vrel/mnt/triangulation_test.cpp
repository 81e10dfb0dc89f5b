// Delaunay triangulation and legalisation: the edge cases of a run, then the invariants of
// the result on random, clustered and gridded point sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Terrain/calcul/fichierPointsMnt.h"
#include "constructionDelaunay.h"
#include "outils_mnt.h"
#include "suiviCalcul.h"
#include "travauxParalleles.h"

namespace {

TEST(Triangulation, FewerThanThreePointsChangeNothing) {
  ModeleTest m;
  chargerPoints(m, {{0, 0, 1}, {5, 5, 2}});
  sortieConsole();
  m.trianguler();
  EXPECT_EQ(m.nbSommets(), 2);
  EXPECT_EQ(m.nbSegments(), 0);
  EXPECT_EQ(sortieConsole(), "");
}

TEST(Triangulation, ThreePointsGiveOneTriangleAndTheMessage) {
  ModeleTest m;
  chargerPoints(m, {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}});
  sortieConsole();
  m.trianguler();
  std::string sortie = sortieConsole();
  EXPECT_EQ(sortie.rfind("\nTriangulation Nbpt=     6\t T=", 0), 0u) << sortie;
  EXPECT_NE(sortie.find("\t Amélioration ="), std::string::npos);
  EXPECT_EQ(m.nbSommets(), 3);
  EXPECT_EQ(m.nbTriangles(), 1);
  EXPECT_EQ(m.nbSegments(), 3);
  EXPECT_EQ(defautLiens(m), "");
  EXPECT_DOUBLE_EQ(m.xmax(), 10);  // the box is the points', not the super-triangle's
}

TEST(Triangulation, PointsWithoutAreaGiveNoTriangle) {
  struct Cas {
    const char* nom;
    std::vector<Pt> points;
  } cas[] = {
      {"oblique", {{0, 0, 0}, {1, 2, 0}, {2, 4, 0}, {3, 6, 0}, {5, 10, 0}}},
      {"horizontale", {{0, 5, 0}, {1, 5, 0}, {2, 5, 0}, {7, 5, 0}}},
      {"verticale", {{3, 0, 0}, {3, 1, 0}, {3, 9, 0}}},
  };
  for (const auto& c : cas) {
    ModeleTest m;
    chargerPoints(m, c.points);
    m.trianguler();
    EXPECT_EQ(m.nbTriangles(), 0) << c.nom;
    EXPECT_EQ(m.nbSegments(), 0) << c.nom;
    EXPECT_EQ(m.nbSommets(), static_cast<int>(c.points.size())) << c.nom;
  }
}

// A vertex with a coordinate that is not a number (vertices reach the layer from drawings and
// storage too, not only from point files) stops the run before anything is built.
TEST(Triangulation, NonFiniteCoordinateStopsTheRun) {
  ModeleTest m;
  std::vector<Pt> points = pointsAleatoires(50, 9);
  points[17].y = std::nan("");
  chargerPoints(m, points);
  sortieConsole();
  m.trianguler();
  EXPECT_EQ(m.nbTriangles(), 0);
  EXPECT_EQ(m.nbSegments(), 0);
  EXPECT_EQ(m.nbSommets(), 50);
  EXPECT_NE(sortieConsole().find("\nPoint numéro 17 : coordonnées non finies, triangulation impossible."),
            std::string::npos);
}

// Coordinates are bounded so that the box, the curve positions of the insertion order (converted
// to integers) and the exact tests stay finite: beyond the bound the run is refused with a
// message, at it the network is built.
TEST(Triangulation, CoordinatesBeyondTheModelsBoundsStopTheRun) {
  struct Cas {
    const char* quoi;
    double x, y, z;
    bool construit;
  };
  const Cas cas[] = {
      {"at the bound", kCoordonneeMaxMnt, -kCoordonneeMaxMnt, 0.0, true},
      {"x of 1e308", 1e308, 0.0, 0.0, false},
      {"x of -1e308", -1e308, 0.0, 0.0, false},
      {"y of 1e308", 0.0, 1e308, 0.0, false},
      {"just beyond the bound", 2 * kCoordonneeMaxMnt, 0.0, 0.0, false},
      {"z of 1e308", 0.0, 0.0, 1e308, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    ModeleTest m;
    std::vector<Pt> points = pointsAleatoires(50, 9);
    points[7] = {c.x, c.y, c.z};
    chargerPoints(m, points);
    sortieConsole();
    m.trianguler();
    EXPECT_EQ(m.nbTriangles() > 0, c.construit);
    if (c.construit) continue;
    EXPECT_EQ(m.nbSegments(), 0);
    EXPECT_NE(sortieConsole().find("\nPoint numéro 7 : coordonnées au-delà de 1e+15, triangulation impossible."),
              std::string::npos);
  }
  // The builder itself refuses a box it cannot order, whoever calls it.
  ModeleTest m;
  chargerPoints(m, {{-1e308, 0, 0}, {1e308, 0, 0}, {0, 1e308, 0}, {0, -1e308, 0}});
  const bilanConstruction bilan = construireDelaunay(m, kDistanceDoublon);
  EXPECT_TRUE(bilan.horsLimites);
  EXPECT_EQ(m.nbTriangles(), 0);
}

// The sorted vertex triples of the network's triangles.
std::vector<std::array<int, 3>> trianglesParSommets(const mntTriangles& m) {
  std::vector<std::array<int, 3>> r;
  for (int t = 0; t < m.nbTriangles(); ++t) {
    std::array<int, 3> s;
    m.sommetsTriangleTries(t, &s[0], &s[1], &s[2]);
    std::sort(s.begin(), s.end());
    r.push_back(s);
  }
  std::sort(r.begin(), r.end());
  return r;
}

// The scan of every face, which locates a point only when a walk runs past its bound, locates
// every point here: the network must be the walk's, on points that fall inside faces, exactly
// on edges and on hull edges (the grid, each new row on the previous hull), on and beyond the
// hull, and on duplicates.
TEST(Triangulation, TheScanOfEveryFaceBuildsTheWalksNetwork) {
  std::vector<Pt> duplique = pointsAleatoires(60, 4);
  duplique.push_back(duplique[5]);
  duplique.push_back({duplique[9].x + 5e-5, duplique[9].y, 0});
  struct Cas {
    const char* nom;
    std::vector<Pt> points;
  } cas[] = {
      {"random", pointsAleatoires(300, 7)},
      {"clustered", pointsGroupes(300, 8)},
      {"grid", pointsGrille(12)},
      // The centre on the diagonal of the first square, then points on the hull's edges.
      {"on edges", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {2, 1, 0}, {1, 2, 0}}},
      {"duplicates", duplique},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ModeleTest marche, balayage;
    chargerPoints(marche, c.points);
    chargerPoints(balayage, c.points);
    suiviCalculMuet muet;
    const bilanConstruction b1 = construireDelaunay(marche, kDistanceDoublon, muet, localisationPoints::marche);
    const bilanConstruction b2 = construireDelaunay(balayage, kDistanceDoublon, muet, localisationPoints::balayage);
    ASSERT_EQ(b2.pointEnEchec, -1);
    EXPECT_EQ(b2.doublons, b1.doublons);
    ASSERT_GT(balayage.nbTriangles(), 0);
    EXPECT_EQ(trianglesParSommets(balayage), trianglesParSommets(marche));
    EXPECT_EQ(defautTriangulation(balayage, kDistanceDoublon), "");
  }
}

TEST(Triangulation, DuplicatesAreMergedAndCounted) {
  ModeleTest m;
  std::vector<Pt> points = pointsAleatoires(200, 5);
  points.push_back({points[10].x + 5e-5, points[10].y, 7});  // within 1e-4
  points.push_back(points[50]);                              // exact copy
  points.push_back({points[60].x, points[60].y + 2e-4, 7});  // 0.2 mm apart: a vertex of its own
  chargerPoints(m, points);
  sortieConsole();
  m.trianguler();
  EXPECT_NE(sortieConsole().find("\nPoints doubles non insérés : 2"), std::string::npos);
  EXPECT_EQ(m.dernierNombreDoublons(), 2);
  EXPECT_EQ(sommetsUtilises(m), 201);
  EXPECT_EQ(m.nbSommets(), 203);
  EXPECT_EQ(defautTriangulation(m, kDistanceDoublon), "");
}

TEST(Triangulation, SecondRunGivesTheSameNetwork) {
  ModeleTest m;
  chargerPoints(m, pointsAleatoires(300, 8));
  m.trianguler();
  std::vector<segmentMnt> avant(m.segments().begin(), m.segments().end());
  int nbTriangles = m.nbTriangles();
  m.trianguler();
  ASSERT_EQ(m.nbSegments(), static_cast<int>(avant.size()));
  EXPECT_EQ(m.nbTriangles(), nbTriangles);
  EXPECT_EQ(std::memcmp(avant.data(), m.segments().data(), avant.size() * sizeof(segmentMnt)), 0);
}

// The passes over every point share pieces among threads: one thread or several build the
// same records (duplicates merged alike), on a set large enough for the radix sort.
TEST(TriangulationFils, OneThreadOrSeveralBuildTheSameRecords) {
  std::vector<Pt> points = pointsAleatoires(150000, 31);
  points.insert(points.end(), points.begin(), points.begin() + 1000);
  std::vector<segmentMnt> segments;
  std::vector<triangleMnt> triangles;
  for (unsigned fils : {1u, 5u}) {
    SCOPED_TRACE(fils);
    limiterFilsCalcul(fils);
    ModeleTest m;
    chargerPoints(m, points);
    m.trianguler();
    limiterFilsCalcul(0);
    EXPECT_EQ(m.dernierNombreDoublons(), 1000);
    if (segments.empty()) {
      segments.assign(m.segments().begin(), m.segments().end());
      triangles.assign(m.triangles().begin(), m.triangles().end());
      continue;
    }
    ASSERT_EQ(m.nbSegments(), static_cast<int>(segments.size()));
    ASSERT_EQ(m.nbTriangles(), static_cast<int>(triangles.size()));
    EXPECT_EQ(std::memcmp(segments.data(), m.segments().data(), segments.size() * sizeof(segmentMnt)), 0);
    EXPECT_EQ(std::memcmp(triangles.data(), m.triangles().data(), triangles.size() * sizeof(triangleMnt)), 0);
  }
}

// A finished triangulation: sound by the independent exact check, every point a vertex but
// the merged ones, and silent through the consistency check.
void verifierReseau(ModeleTest& m, int nbPoints, const std::string& nom) {
  SCOPED_TRACE(nom);
  EXPECT_EQ(m.nbSommets(), nbPoints);
  ASSERT_EQ(defautTriangulation(m, kDistanceDoublon), "");
  EXPECT_EQ(sommetsUtilises(m), nbPoints - m.dernierNombreDoublons());
  // The consistency check (run on every model read back) finds nothing wrong and only purges
  // the merged points, which no edge uses: the thin triangles along a hull through nearly
  // collinear points stay, so a model read back is the model saved.
  const int doublons = m.dernierNombreDoublons(), relies = sommetsUtilises(m);
  const int triangles = m.nbTriangles(), segments = m.nbSegments();
  sortieConsole();
  EXPECT_EQ(m.verifier(), 1);
  EXPECT_EQ(sortieConsole(),
            doublons ? "\nSuppression de " + std::to_string(doublons) +
                           " points: sommets d'aucun triangle (points confondus avec un autre à la "
                           "triangulation), retirés sans changer le modèle."
                     : "");
  EXPECT_EQ(defautLiens(m), "");
  EXPECT_EQ(sommetsUtilises(m), relies);
  EXPECT_EQ(m.nbTriangles(), triangles);
  EXPECT_EQ(m.nbSegments(), segments);
}

TEST(Triangulation, RandomClusteredAndGriddedSets) {
  struct Cas {
    const char* nom;
    std::vector<Pt> points;
  } cas[] = {
      {"aleatoire 2000", pointsAleatoires(2000, 1)},
      {"aleatoire 500 sur 1 m", pointsAleatoires(500, 2, 1.0)},
      {"groupes", pointsGroupes(1500, 3)},
      {"grille", pointsGrille(30)},
  };
  for (auto& c : cas) {
    ModeleTest m;
    chargerPoints(m, c.points);
    m.trianguler();
    verifierReseau(m, static_cast<int>(c.points.size()), c.nom);
  }
}

// Reads a point file of the test data, gzipped or not.
int chargerDonnees(ModeleTest& m, const std::string& nom) {
  std::string chemin = std::string(ZR_TEST_DATA) + "/terrain/" + nom;
  if (nom.ends_with(".gz")) {
    const std::string clair = std::string(ZR_BINARY_DIR) + "/" +
                              nom.substr(nom.rfind('/') + 1, nom.size() - nom.rfind('/') - 4);
    const std::string commande = "gzip -dc '" + chemin + "' > '" + clair + "'";
    if (std::system(commande.c_str()) != 0) return -1;
    chemin = clair;
  }
  m.allouerSommets(1024, 1 << 16);  // grow in large steps: the sets are big
  return chargerFichierPoints(m, chemin.c_str(), 0);
}

// Real terrain (random survey points, a grid of cocircular cells) and the hard sets: points on
// one circle, on a lattice with many cocircular quadruples, on straight strips millimetres
// apart, small sites.
TEST(Triangulation, TerrainAndHardSets) {
  struct Cas {
    const char* fichier;
    int points;
  } cas[] = {
      {"tb_rand_10k.xyz", 10000},          {"tb_grid_11k.xyz", 10920},
      {"tb_rand_100k.xyz.gz", 100000},     {"hard/circ_r32m_54.xyz", 60},
      {"hard/lattice_circle.xyz", 252},    {"hard/circle_2k.xyz", 2001},
      {"hard/collinear_strips_10k.xyz", 10000}, {"hard/close_strips_2k.xyz", 2000},
      {"hard/site_0.5m.xyz", 500},         {"hard/site_2m.xyz", 500},
  };
  for (const auto& c : cas) {
    ModeleTest m;
    ASSERT_EQ(chargerDonnees(m, c.fichier), c.points) << c.fichier;
    m.trianguler();
    verifierReseau(m, c.points, c.fichier);
    // A node of the set gets its own altitude back from the surface.
    double p[3] = {m.sommet(c.points / 2).x, m.sommet(c.points / 2).y, 0};
    ASSERT_EQ(m.calculerAltitude(p), 1);
    EXPECT_NEAR(p[2], m.sommet(c.points / 2).z, 1e-6) << c.fichier;
  }
  ModeleTest ligne;
  ASSERT_EQ(chargerDonnees(ligne, "hard/one_line_1k.xyz"), 1000);
  sortieConsole();
  ligne.trianguler();
  EXPECT_EQ(ligne.nbTriangles(), 0);
  EXPECT_EQ(ligne.nbSegments(), 0);
  EXPECT_NE(sortieConsole().find("\nPoints alignés : aucun triangle."), std::string::npos);
}

// A grid of 300 x 300 points 1 mm apart: every point a vertex.
TEST(Triangulation, MillimetreGrid) {
  std::vector<Pt> points;
  for (int i = 0; i < 300; ++i)
    for (int j = 0; j < 300; ++j) points.push_back({600000.0 + i * 0.001, 5200000.0 + j * 0.001, 0});
  ModeleTest m;
  chargerPoints(m, points);
  m.trianguler();
  verifierReseau(m, 90000, "grille 1 mm");
  EXPECT_EQ(m.dernierNombreDoublons(), 0);
}

TEST(Triangulation, LocationFindsTheTriangleOfRandomPoints) {
  ModeleTest m;
  chargerPoints(m, pointsAleatoires(1000, 4));
  m.trianguler();
  m.definirGraineAleatoire(12);
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> u(-100, 1100);
  for (int i = 0; i < 500; ++i) {
    double p[3] = {600000 + u(rng), 200000 + u(rng), 0};
    int t = m.localiserTriangle(p);
    if (t >= 0) {
      ASSERT_TRUE(triangleContient(m, t, p[0], p[1])) << i;
      EXPECT_EQ(m.triangleCourant(), t);
      continue;
    }
    bool dansUn = false;
    for (int k = 0; k < m.nbTriangles() && !dansUn; ++k) dansUn = triangleContient(m, k, p[0], p[1]);
    ASSERT_FALSE(dansUn) << "point " << i << " is on the network but was not found";
  }
}

// Four points on one circle keep the diagonal they have; a clearly better one is taken.
TEST(Legalisation, CocircularQuadKeepsItsDiagonal) {
  ModeleTest m;
  chargerPoints(m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  m.creerTriangle(0, 1, 2);
  m.creerTriangle(0, 2, 3);
  int diagonale = m.chercherSegment(0, 2);
  ASSERT_GE(diagonale, 0);
  EXPECT_EQ(m.basculerSiNonDelaunay(diagonale, 0), 0);
  m.optimiser(0);
  EXPECT_EQ(m.dernierNombrePasses(), 1);
  EXPECT_EQ(m.chercherSegment(0, 2), diagonale);

  ModeleTest unSeul;  // one flip, then a pass that finds nothing more to flip
  chargerPoints(unSeul, {{0, 0, 0}, {4, -1, 0}, {8, 0, 0}, {4, 1, 0}});
  unSeul.creerTriangle(0, 1, 2);
  unSeul.creerTriangle(0, 2, 3);
  unSeul.optimiser(0);
  EXPECT_EQ(unSeul.dernierNombrePasses(), 2);
  EXPECT_GE(unSeul.chercherSegment(1, 3), 0);

  ModeleTest aplati;  // the long diagonal of a flat rhombus goes
  chargerPoints(aplati, {{0, 0, 0}, {4, -1, 0}, {8, 0, 0}, {4, 1, 0}});
  aplati.creerTriangle(0, 1, 2);
  aplati.creerTriangle(0, 2, 3);
  EXPECT_EQ(aplati.basculerSiNonDelaunay(aplati.chercherSegment(0, 2), 0), 1);
  EXPECT_GE(aplati.chercherSegment(1, 3), 0);
  EXPECT_EQ(defautLiens(aplati), "");
}

TEST(Legalisation, RefusedFlips) {
  // Border edge; concave quadrilateral; apex projecting next to an edge end.
  ModeleTest bord;
  chargerPoints(bord, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  bord.creerTriangle(0, 1, 2);
  EXPECT_EQ(bord.basculerSiNonDelaunay(0, 0), 0);

  ModeleTest concave;
  chargerPoints(concave, {{0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {0.5, 3, 0}});
  concave.creerTriangle(0, 1, 2);
  concave.creerTriangle(0, 2, 3);  // quadrilateral 0-1-2-3 is concave at 2
  int e = concave.chercherSegment(0, 2);
  std::vector<segmentMnt> avant(concave.segments().begin(), concave.segments().end());
  EXPECT_EQ(concave.basculerSiNonDelaunay(e, 0), 0);
  EXPECT_EQ(concave.permuterSegment(e), 0);
  EXPECT_EQ(std::memcmp(avant.data(), concave.segments().data(), avant.size() * sizeof(segmentMnt)), 0);
}

TEST(Legalisation, SuperVertexEdgesGoFirst) {
  // The last three vertices (3, 4, 5) stand for the super-triangle. The diagonal 0-3 of the
  // quadrilateral 0-1-3-2 is the Delaunay one, yet it joins an ordinary vertex to a super
  // vertex across two ordinary apexes, so during a run it goes.
  ModeleTest m;
  chargerPoints(m, {{0, 0, 0}, {50, 80, 0}, {50, -80, 0}, {100, 0, 0}, {-500, 900, 0}, {-500, -900, 0}});
  m.creerTriangle(0, 1, 3);
  m.creerTriangle(0, 2, 3);
  int e = m.chercherSegment(0, 3);
  EXPECT_EQ(m.basculerSiNonDelaunay(e, 0), 0);
  EXPECT_EQ(m.basculerSiNonDelaunay(e, 1), 1);
  int nouvelle = m.chercherSegment(1, 2);
  ASSERT_EQ(nouvelle, e);  // flipped in place
  EXPECT_EQ(m.basculerSiNonDelaunay(nouvelle, 1), 0);  // its apex 3 is super: never flipped
  EXPECT_EQ(defautLiens(m), "");
}

TEST(Insertion, PointOnAnEdgeSplitsTheEdge) {
  ModeleTest m;
  chargerPoints(m, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  m.trianguler();
  ASSERT_EQ(m.nbTriangles(), 2);
  int a = -1, b = -1;
  for (int e = 0; e < m.nbSegments(); ++e)
    if (m.segment(e).tri2 >= 0) a = m.segment(e).p1, b = m.segment(e).p2;
  ASSERT_GE(a, 0);
  int v = m.ajouterSommet((m.sommet(a).x + m.sommet(b).x) / 2, (m.sommet(a).y + m.sommet(b).y) / 2, 5);
  m.preparerInsertion(68);
  ASSERT_EQ(m.insererPoint(v), 1);
  EXPECT_EQ(m.nbTriangles(), 4);
  EXPECT_EQ(m.nbSegments(), 8);
  EXPECT_EQ(defautLiens(m), "");
  EXPECT_NEAR(m.surfaceTotale(), 4.0, 1e-12);

  int bordure = m.ajouterSommet(1, 0, 5);  // on the border edge 0-1: one triangle becomes two
  ASSERT_EQ(m.insererPoint(bordure), 1);
  EXPECT_EQ(m.nbTriangles(), 5);
  EXPECT_EQ(defautLiens(m), "");
  int coincident = m.ajouterSommet(1, 0, 9);
  EXPECT_EQ(m.insererPoint(coincident), 1);
  EXPECT_EQ(m.nbTriangles(), 5);
}

TEST(Ordering, RingThenSerpentineSectors) {
  pointOrdonne a{0, 3, 1}, b{1, 5, 1}, c{2, 3, 2}, d{3, 5, 2}, e{4, 0, 0};
  EXPECT_LT(comparerPointsOrdonnes(&a, &b), 0);  // odd ring: sectors ascending
  EXPECT_GT(comparerPointsOrdonnes(&c, &d), 0);  // even ring: descending
  EXPECT_LT(comparerPointsOrdonnes(&e, &a), 0);  // inner ring first
  EXPECT_EQ(comparerPointsOrdonnes(&a, &a), 0);
}

}  // namespace

namespace {

// A million points, random, in clusters and on a grid (every cell cocircular), and a set whose
// points all come twice, each checked whole by the independent exact check.
TEST(Triangulation, MillionPointSets) {
  std::vector<Pt> doubles = pointsAleatoires(100000, 23);
  doubles.insert(doubles.end(), doubles.begin(), doubles.end());
  struct Cas {
    const char* nom;
    std::vector<Pt> points;
    int doublons;
  } cas[] = {
      {"aleatoire", pointsAleatoires(1000000, 21, 5000.0), 0},
      {"groupes", pointsGroupes(1000000, 22), -1},
      {"grille", pointsGrille(1000), 0},
      {"doubles", std::move(doubles), 100000},
  };
  for (auto& c : cas) {
    ModeleTest m;
    chargerPoints(m, c.points);
    m.trianguler();
    SCOPED_TRACE(c.nom);
    if (c.doublons >= 0) {
      EXPECT_EQ(m.dernierNombreDoublons(), c.doublons);
    }
    ASSERT_EQ(defautTriangulation(m, kDistanceDoublon), "");
    EXPECT_EQ(sommetsUtilises(m), static_cast<int>(c.points.size()) - m.dernierNombreDoublons());
  }
}

}  // namespace
