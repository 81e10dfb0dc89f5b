// Breaklines and paths on the terrain model: forced segments become edges by flips of the edges
// crossing them only, polylines (open ones closed) and point rings inserted as chains of edges on
// an unchanged surface, a gap in a chain, the triangles inside or outside a ring, and the
// operations on triangle lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Terrain/calcul/fichierPointsMnt.h"
#include "CSelectedEntity.h"
#include "Geometrie.h"
#include "db/acdb.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "Terrain/modeleTerrainDessin.h"
#include "outils_terrain.h"
#include "predicatsExacts.h"

namespace {

std::vector<PointTest> aleatoires(int n, unsigned graine) {
  std::mt19937 hasard(graine);
  std::uniform_real_distribution<double> u(0.0, 500.0);
  std::vector<PointTest> p;
  for (int i = 0; i < n; ++i) {
    const double x = 700000 + u(hasard), y = 5200000 + u(hasard);
    p.push_back({x, y, 100 + std::sin(x / 50) * 10});
  }
  return p;
}

// Every link mutual, and the two triangles of every inner edge on either side of it (exact
// tests). The first fault, or "".
std::string defautReseau(const modeleTerrain& m) {
  for (int e = 0; e < m.tin().nbSegments(); ++e) {
    const segmentMnt& s = m.tin().segment(e);
    for (int t : {s.tri1, s.tri2}) {
      if (t < 0) continue;
      if (t >= m.tin().nbTriangles() || (m.tin().triangle(t).s1 != e && m.tin().triangle(t).s2 != e && m.tin().triangle(t).s3 != e))
        return "lien faux sur l'arete " + std::to_string(e);
    }
    if (s.tri2 < 0) continue;
    double a[3], b[3], c1[3], c2[3];
    m.tin().coord(s.p1, a);
    m.tin().coord(s.p2, b);
    m.tin().coord(m.tin().sommetExclu(e, 1), c1);
    m.tin().coord(m.tin().sommetExclu(e, 2), c2);
    const int o = orientationExacte(a, b, c1);
    if (o == 0 || o == orientationExacte(a, b, c2)) return "triangles du meme cote de l'arete " + std::to_string(e);
  }
  return "";
}

// Edge e as the pair of its vertices, the lower first.
std::pair<int, int> paire(const modeleTerrain& m, int e) {
  const int a = m.tin().segment(e).p1, b = m.tin().segment(e).p2;
  return {std::min(a, b), std::max(a, b)};
}

// The edges of the model as pairs of vertices.
std::set<std::pair<int, int>> paires(const modeleTerrain& m) {
  std::set<std::pair<int, int>> p;
  for (int e = 0; e < m.tin().nbSegments(); ++e) p.insert(paire(m, e));
  return p;
}

// Whether the XY segments ab and cd cross inside both (exact).
bool croisent(const double* a, const double* b, const double* c, const double* d) {
  return orientationExacte(a, b, c) * orientationExacte(a, b, d) < 0 &&
         orientationExacte(c, d, a) * orientationExacte(c, d, b) < 0;
}

// Heights of the surface at points spread over the model (none where it has no triangle).
std::vector<double> hauteurs(modeleTerrain& m, unsigned graine) {
  std::mt19937 hasard(graine);
  std::uniform_real_distribution<double> x(m.tin().xmin(), m.tin().xmax()), y(m.tin().ymin(), m.tin().ymax());
  std::vector<double> z;
  for (int i = 0; i < 400; ++i) {
    double p[3] = {x(hasard), y(hasard), 0};
    z.push_back(m.modifierTin().calculerAltitude(p) ? p[2] : -1e30);
  }
  return z;
}

class Lignes : public ::testing::Test {
 protected:
  void SetUp() override { host.newDrawing(); }
  AcDbObjectId polyligne(const std::vector<std::array<double, 2>>& sommets, bool fermee) {
    auto* pl = new AcDbPolyline;
    for (const auto& s : sommets) pl->addVertexAt(pl->numVerts(), AcGePoint2d(s[0], s[1]));
    pl->setClosed(fermee);
    AcDbObjectId id;
    addToModelSpaceGetId(pl, &id);
    return id;
  }
  zr::test::HostSession host;
};

TEST_F(Lignes, ForcedSegmentsBecomeEdgesByFlippingTheEdgesCrossingThemOnly) {
  const std::vector<PointTest> points = aleatoires(300, 21);
  std::mt19937 hasard(8);
  for (int essai = 0; essai < 25; ++essai) {
    modeleTerrain m(kCapaciteModele);
    trianguler(m, points);
    std::uniform_int_distribution<int> v(0, m.tin().nbSommets() - 1);
    const int a = v(hasard), b = v(hasard);
    if (a == b) continue;
    double pa[3], pb[3];
    m.tin().coord(a, pa);
    m.tin().coord(b, pb);
    // The edges that do not cross a-b stay as they are.
    std::set<std::pair<int, int>> gardees;
    for (int e = 0; e < m.tin().nbSegments(); ++e) {
      double p[3], q[3];
      m.tin().coord(m.tin().segment(e).p1, p);
      m.tin().coord(m.tin().segment(e).p2, q);
      if (!croisent(p, q, pa, pb)) gardees.insert(paire(m, e));
    }
    const int sommets = m.tin().nbSommets(), aretes = m.tin().nbSegments();
    EXPECT_EQ(forcerSegment(m, a, b, essai % 5 == 0), 1) << essai;
    EXPECT_GE(m.tin().chercherSegment(a, b), 0) << essai;
    const std::set<std::pair<int, int>> apres = paires(m);
    for (const auto& p : gardees) EXPECT_TRUE(apres.count(p)) << essai << " " << p.first << "-" << p.second;
    EXPECT_EQ(m.tin().nbSommets(), sommets);
    EXPECT_EQ(m.tin().nbSegments(), aretes);
    EXPECT_EQ(defautReseau(m), "") << essai;
    EXPECT_EQ(m.modifierTin().verifier(), 1) << essai;
  }
  // On a real TIN, one segment after another: each stays an edge while the later ones do not
  // cross it.
  modeleTerrain reel(kCapaciteModele);
  chargerFichierPoints(reel.modifierTin(), (std::string(ZR_TEST_DATA) + "/terrain/tb_rand_10k.xyz").c_str(), 0);
  reel.modifierTin().trianguler();
  std::vector<std::pair<int, int>> forces;
  std::uniform_real_distribution<double> decalage(-12000.0, 12000.0);
  for (int essai = 0; essai < 12; ++essai) {
    std::uniform_int_distribution<int> v(0, reel.tin().nbSommets() - 1);
    const int a = v(hasard);
    const double cible[3] = {reel.tin().sommet(a).x + decalage(hasard), reel.tin().sommet(a).y + decalage(hasard), 0};
    const int b = reel.tin().sommetLePlusProche(cible);
    if (a == b) continue;
    double pa[3], pb[3];
    reel.tin().coord(a, pa);
    reel.tin().coord(b, pb);
    std::vector<std::pair<int, int>> intacts;
    for (const auto& [p, q] : forces) {
      double pp[3], pq[3];
      reel.tin().coord(p, pp);
      reel.tin().coord(q, pq);
      if (reel.tin().chercherSegment(p, q) >= 0 && !croisent(pp, pq, pa, pb)) intacts.push_back({p, q});
    }
    EXPECT_EQ(forcerSegment(reel, a, b, 0), 1) << essai;
    EXPECT_GE(reel.tin().chercherSegment(a, b), 0) << essai;
    for (const auto& [p, q] : intacts) EXPECT_GE(reel.tin().chercherSegment(p, q), 0) << essai << " " << p << "-" << q;
    forces.push_back({a, b});
  }
  EXPECT_EQ(defautReseau(reel), "");
  EXPECT_EQ(reel.modifierTin().verifier(), 1);

  // Already an edge: nothing changes; one vertex, or no path: 0.
  modeleTerrain m(kCapaciteModele);
  trianguler(m, points);
  const std::string avant = octetsTin(m.tin());
  EXPECT_EQ(forcerSegment(m, m.tin().segment(0).p1, m.tin().segment(0).p2, 0), 1);
  EXPECT_EQ(octetsTin(m.tin()), avant);
  EXPECT_EQ(forcerSegment(m, 3, 3, 0), 0);
}

// Segments walked one after another with insertion across a real TIN: each crosses the chains of
// the earlier ones, so the walk keeps leaving vertices it made at crossings computed in floating
// point, a rounding error off the edges they split. Each walk reaches its end, its stops are
// vertices on the segment joined by edges, and the network stays sound.
TEST_F(Lignes, PathsInsertedOneAfterAnotherAreChainsOfEdges) {
  modeleTerrain m(kCapaciteModele);
  chargerFichierPoints(m.modifierTin(), (std::string(ZR_TEST_DATA) + "/terrain/tb_fond_20km.xyz").c_str(), 0);
  m.modifierTin().trianguler();
  std::mt19937 hasard(3);
  std::uniform_real_distribution<double> poids(0.05, 0.9);
  for (int i = 0; i < 120; ++i) {
    // Two points inside random triangles, away from their sides.
    std::uniform_int_distribution<int> tri(0, m.tin().nbTriangles() - 1);
    double bouts[2][3];
    for (double* p : bouts) {
      double a[3], b[3], c[3];
      do m.tin().coordonneesTriangle(tri(hasard), a, b, c);
      while (orientationExacte(a, b, c) == 0);
      const double l1 = poids(hasard), l2 = (1 - l1) * poids(hasard);
      for (int k = 0; k < 3; ++k) p[k] = l1 * a[k] + l2 * b[k] + (1 - l1 - l2) * c[k];
    }
    cheminMnt chemin;
    ASSERT_EQ(cheminSurMnt(m, bouts[0], bouts[1], chemin, 1, 0), 1) << i;
    ASSERT_GE(chemin.size(), 2u) << i;
    for (size_t k = 0; k < chemin.size(); ++k) {
      const etapeChemin e = chemin[k];
      ASSERT_EQ(e.etat, curseurMnt::kSurSommet) << i << " etape " << k;
      const double q[3] = {e.point[0], e.point[1], e.point[2]};
      EXPECT_LT(distance2PointLineParam(q, bouts[0], bouts[1], nullptr), 1e-12) << i << " etape " << k;
      if (k + 1 < chemin.size()) {
        ASSERT_GE(m.tin().chercherSegment(e.sommet, chemin[k + 1].sommet), 0) << i << " etape " << k;
      }
    }
    for (int j : {0, 1}) {
      const etapeChemin e = j == 0 ? chemin.front() : chemin.back();
      const double x = e.point[0], y = e.point[1];
      EXPECT_EQ(x, bouts[j][0]) << i;
      EXPECT_EQ(y, bouts[j][1]) << i;
    }
  }
  // No triangle turned over: the apexes of every inner edge on opposite sides of it.
  for (int e = 0; e < m.tin().nbSegments(); ++e) {
    const segmentMnt& s = m.tin().segment(e);
    if (s.tri2 < 0) continue;
    double a[3], b[3], c1[3], c2[3];
    m.tin().coord(s.p1, a);
    m.tin().coord(s.p2, b);
    m.tin().coord(m.tin().sommetExclu(e, 1), c1);
    m.tin().coord(m.tin().sommetExclu(e, 2), c2);
    ASSERT_EQ(orientationExacte(a, b, c1) * orientationExacte(a, b, c2), -1) << "arete " << e;
  }
  EXPECT_EQ(m.modifierTin().verifier(), 1);
}

TEST_F(Lignes, PolylinesAndRingsBecomeChainsOfEdgesOnAnUnchangedSurface) {
  struct Cas {
    const char* nom;
    std::vector<std::array<double, 2>> sommets;
    bool fermee;
    int resultat;
  };
  const Cas cas[] = {
      // Open or closed, a polyline is taken as a ring: its last vertex joined to its first.
      {"open", {{700020, 5200030}, {700410, 5200080}, {700250, 5200450}}, false, 1},
      {"closed", {{700020, 5200030}, {700410, 5200080}, {700250, 5200450}}, true, 1},
      {"off the model", {{700020, 5200030}, {710000, 5200080}}, false, 0},
  };
  const std::vector<PointTest> points = aleatoires(400, 5);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    modeleTerrain m(kCapaciteModele);
    trianguler(m, points);
    const std::vector<double> avant = hauteurs(m, 7);
    CSelectedPolyline pl;
    ads_name nom;
    acdbGetAdsName(nom, polyligne(c.sommets, c.fermee));
    ASSERT_TRUE(pl.open(nom));
    std::vector<int> aretes;
    EXPECT_EQ(integrerPolyligne(m, pl, aretes), c.resultat);
    EXPECT_EQ(defautReseau(m), "");
    EXPECT_EQ(m.modifierTin().verifier(), 1);
    // The vertices made lie on the surface: its heights do not change anywhere.
    const std::vector<double> apres = hauteurs(m, 7);
    for (size_t i = 0; i < avant.size(); ++i) EXPECT_NEAR(apres[i], avant[i], 1e-9 * (1 + std::fabs(avant[i]))) << i;
    if (c.resultat == 0) continue;
    // A closed chain of edges through the polyline's vertices in order.
    ASSERT_GE(aretes.size(), 3u);
    std::vector<int> parcours;
    for (size_t i = 0; i < aretes.size(); ++i) {
      const segmentMnt& s = m.tin().segment(aretes[i]);
      if (i == 0) {
        const segmentMnt& t = m.tin().segment(aretes[1]);
        parcours.push_back(s.p1 == t.p1 || s.p1 == t.p2 ? int{s.p2} : int{s.p1});
      }
      const int dernier = parcours.back();
      ASSERT_TRUE(s.p1 == dernier || s.p2 == dernier) << " arete " << i;
      parcours.push_back(s.p1 == dernier ? int{s.p2} : int{s.p1});
    }
    EXPECT_EQ(parcours.front(), parcours.back());
    for (const auto& sommet : c.sommets) {
      bool passe = false;
      for (int v : parcours) passe = passe || (std::fabs(m.tin().sommet(v).x - sommet[0]) < 1e-6 && std::fabs(m.tin().sommet(v).y - sommet[1]) < 1e-6);
      EXPECT_TRUE(passe) << sommet[0] << "," << sommet[1];
    }
  }
}

// Two stops of a path that no edge joins: a point ring goes on without that edge (the model drawn
// once as faces, the gap marked), a polyline stops there.
TEST_F(Lignes, AGapInAChainIsMarkedAndLeftOutOfARing) {
  for (bool anneau : {true, false}) {
    SCOPED_TRACE(anneau);
    modeleTerrain m(kCapaciteModele);
    grille(m, 3);  // vertex 3 i + j near (10 i + 0.37 j, 10 j)
    // Around the grid, with a jump from 2 to 8 over vertex 5: no edge joins them.
    auto etape = [&](int v) {
      etapeChemin e{};
      e.etat = curseurMnt::kSurSommet;
      e.sommet = v;
      e.triangle = -1;
      return e;
    };
    const std::vector<int> tour = {0, 1, 2, 8, 5, 4, 3};
    cheminMnt chemin;
    for (int v : tour) chemin.push_back(etape(v));
    for (size_t i = 0; i < tour.size(); ++i) {
      const int a = tour[i], b = tour[(i + 1) % tour.size()];
      ASSERT_EQ(m.tin().chercherSegment(a, b) >= 0, a != 2) << a << "-" << b;
    }
    const int sommets = m.tin().nbSommets(), triangles = m.tin().nbTriangles();
    std::vector<int> aretes;
    EXPECT_EQ(aretesDuChemin(m, chemin, anneau, aretes), anneau ? 1 : 0);
    EXPECT_EQ(m.tin().nbSommets(), sommets);
    const std::vector<AcDbObjectId> lignes = entitesDe<AcDbLine>(host.database());
    ASSERT_EQ(lignes.size(), 1u);
    {
      AcDbObjectPointer<AcDbLine> l(lignes[0], AcDb::kForRead);
      EXPECT_EQ(l->colorIndex(), 4);
      EXPECT_DOUBLE_EQ(l->startPoint().x, m.tin().sommet(2).x);
      EXPECT_DOUBLE_EQ(l->endPoint().x, m.tin().sommet(8).x);
    }
    EXPECT_EQ(static_cast<int>(entitesDe<AcDbFace>(host.database()).size()), anneau ? triangles : 0);
    if (anneau) {
      EXPECT_EQ(aretes, (std::vector<int>{m.tin().chercherSegment(0, 1), m.tin().chercherSegment(1, 2), m.tin().chercherSegment(8, 5),
                                          m.tin().chercherSegment(5, 4), m.tin().chercherSegment(4, 3), m.tin().chercherSegment(3, 0)}));
    }
    for (const AcDbObjectId& id : entitesDe<AcDbEntity>(host.database())) {
      AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForWrite);
      e->erase();
    }
  }
}

TEST_F(Lignes, TrianglesInsideOrOutsideARing) {
  for (int interieur : {1, 0}) {
    modeleTerrain m(kCapaciteModele);
    trianguler(m, aleatoires(300, 13));
    AcGePoint3dArray carre;
    for (const auto& p : {std::array<double, 2>{700100, 5200100}, {700300, 5200100}, {700300, 5200300}, {700100, 5200300}})
      carre.append(AcGePoint3d(p[0], p[1], 0));
    EXPECT_EQ(traiterZoneContour(m, carre, kMasquerTriangles, interieur), 1);
    int caches = 0;
    for (int t = 0; t < m.tin().nbTriangles(); ++t) {
      double c[3];
      m.tin().centreTriangle(t, c);
      const bool dedans = c[0] > 700100 && c[0] < 700300 && c[1] > 5200100 && c[1] < 5200300;
      EXPECT_EQ(m.tin().triangle(t).visible == 0, dedans == (interieur == 1)) << interieur << " triangle " << t;
      caches += m.tin().triangle(t).visible == 0;
    }
    EXPECT_GT(caches, 10);
    for (int e = 0; e < m.tin().nbSegments(); ++e) ASSERT_EQ(m.tin().segment(e).marque, 0);
    EXPECT_EQ(m.modifierTin().verifier(), 1);
  }
  // A ring wholly off the model is refused, the model as it was and nothing drawn.
  modeleTerrain m(kCapaciteModele);
  trianguler(m, aleatoires(100, 2));
  const std::string avant = octetsTin(m.tin());
  AcGePoint3dArray dehors;
  dehors.append(AcGePoint3d(709000, 5200100, 0));
  dehors.append(AcGePoint3d(709500, 5200100, 0));
  dehors.append(AcGePoint3d(709000, 5200300, 0));
  host.takeOutput();
  EXPECT_EQ(traiterZoneContour(m, dehors, kMasquerTriangles, 1), 0);
  EXPECT_NE(host.takeOutput().find("Le contour n'entoure aucune partie du terrain"), std::string::npos);
  EXPECT_EQ(octetsTin(m.tin()), avant);
  EXPECT_TRUE(entitesDe<AcDbFace>(host.database()).empty());
}

TEST_F(Lignes, TriangleListOperations) {
  modeleTerrain m(kCapaciteModele);
  grille(m, 5);
  const int n = m.tin().nbTriangles();
  EXPECT_EQ(traiterTriangles(m, kMasquerTriangles, {0, 3, 5}), 1);
  EXPECT_EQ(m.tin().triangle(3).visible, 0);
  EXPECT_EQ(traiterTriangles(m, kMontrerTriangles, {3}), 1);
  EXPECT_EQ(m.tin().triangle(3).visible, 1);
  EXPECT_EQ(m.tin().triangle(0).visible, 0);
  EXPECT_EQ(traiterTriangles(m, kAucuneOperation, {1, 2}), 1);
  // Deleting a list in any order removes exactly those triangles.
  std::vector<std::array<double, 3>> centres;
  for (int t : {n - 1, 2, 7}) {
    double c[3];
    m.tin().centreTriangle(t, c);
    centres.push_back({c[0], c[1], c[2]});
  }
  EXPECT_EQ(traiterTriangles(m, kSupprimerTriangles, {2, n - 1, 7, 2}), 1);
  EXPECT_EQ(m.tin().nbTriangles(), n - 3);
  for (const auto& c : centres) EXPECT_LT(m.modifierTin().localiserTrianglePoint(c[0], c[1], 0), 0);
  EXPECT_EQ(m.modifierTin().verifier(), 1);

  // Cut and fill of a triangle with corners at 0, 5 and 10 (plan area 50).
  const double a[3] = {0, 0, 0}, b[3] = {10, 0, 5}, c[3] = {0, 10, 10};
  struct Cas {
    double e, deblai, remblai, inonde;
  };
  const Cas cas[] = {{-1, 50 * 6, 0, 0}, {5, 125.0 / 3, 125.0 / 3, 25}, {12, 0, 50 * 7, 50}};
  for (const Cas& k : cas) {
    double deblai = 0, remblai = 0, inonde = 0;
    volumesAuNiveau(a, b, c, k.e, &deblai, &remblai, &inonde);
    EXPECT_NEAR(deblai, k.deblai, 1e-9) << k.e;
    EXPECT_NEAR(remblai, k.remblai, 1e-9) << k.e;
    EXPECT_NEAR(inonde, k.inonde, 1e-9) << k.e;
  }
  // The charts drawn where asked; declining the first position of the height curves draws none.
  const size_t avant = entitesDe<AcDbPolyline>(host.database()).size();
  host.answer("0,-100");
  EXPECT_EQ(traiterTriangles(m, kCourbeVolumes, {0, 1, 4, 6}), 1);
  const size_t apresVolumes = entitesDe<AcDbPolyline>(host.database()).size();
  EXPECT_GE(apresVolumes, avant + 2);
  host.answer("");
  EXPECT_EQ(traiterTriangles(m, kCourbesHauteurCapacite, {0, 1, 4, 6}), 1);
  EXPECT_EQ(entitesDe<AcDbPolyline>(host.database()).size(), apresVolumes);
}

}  // namespace
