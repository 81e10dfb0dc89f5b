// Breaklines and paths on the terrain model: forced segments become edges of a consistent network
// that stays Delaunay away from them, polylines and point rings inserted as chains of edges, the
// triangles inside or outside a ring, and the operations on triangle lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CSelectedEntity.h"
#include "db/acdb.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "modeleTerrain.h"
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

// Every link mutual, and every inner edge but the forced ones with the empty-circle property
// (exact tests). The first fault, or "".
std::string defautReseau(const modeleTerrain& m, const std::set<int>& forcees) {
  for (int e = 0; e < m.nbSegments; ++e) {
    const segmentMnt& s = m.segments[e];
    for (int t : {s.tri1, s.tri2}) {
      if (t < 0) continue;
      if (t >= m.nbTriangles || (m.triangles[t].s1 != e && m.triangles[t].s2 != e && m.triangles[t].s3 != e))
        return "lien faux sur l'arete " + std::to_string(e);
    }
    if (s.tri2 < 0 || forcees.count(e)) continue;
    double a[3], b[3], c1[3], c2[3];
    m.coord(s.p1, a);
    m.coord(s.p2, b);
    m.coord(m.sommetExclu(e, 1), c1);
    m.coord(m.sommetExclu(e, 2), c2);
    const int o = orientationExacte(a, b, c1);
    if (o == 0 || o == orientationExacte(a, b, c2)) return "triangles du meme cote de l'arete " + std::to_string(e);
    if (o * dansCercleExact(a, b, c1, c2) > 0) return "arete non Delaunay " + std::to_string(e);
  }
  return "";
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

TEST_F(Lignes, ForcedSegmentsBecomeEdgesOfAConsistentNetworkDelaunayAwayFromThem) {
  const std::vector<PointTest> points = aleatoires(300, 21);
  std::mt19937 hasard(8);
  for (int essai = 0; essai < 25; ++essai) {
    modeleTerrain m(kCapaciteModele);
    trianguler(m, points);
    ASSERT_EQ(defautReseau(m, {}), "");
    std::uniform_int_distribution<int> v(0, m.nbSommets - 1);
    const int a = v(hasard), b = v(hasard);
    if (a == b) continue;
    EXPECT_EQ(m.forcerSegment(a, b, essai % 5 == 0), 1) << essai;
    const int e = m.chercherSegment(a, b);
    ASSERT_GE(e, 0) << essai;
    EXPECT_EQ(defautReseau(m, {e}), "") << essai;
    EXPECT_EQ(m.verifier(), 1) << essai;
  }
  // On a real TIN, one segment after another: each earlier one that is still an edge stays out
  // of the Delaunay check.
  modeleTerrain reel(kCapaciteModele);
  reel.chargerFichierPoints((std::string(ZR_TEST_DATA) + "/terrain/tb_rand_10k.xyz").c_str(), 0);
  reel.trianguler();
  std::vector<std::pair<int, int>> paires;
  std::uniform_real_distribution<double> decalage(-12000.0, 12000.0);
  for (int essai = 0; essai < 12; ++essai) {
    std::uniform_int_distribution<int> v(0, reel.nbSommets - 1);
    const int a = v(hasard);
    const double cible[3] = {reel.sommets[a].x + decalage(hasard), reel.sommets[a].y + decalage(hasard), 0};
    const int b = reel.sommetLePlusProche(cible);
    if (a == b) continue;
    EXPECT_EQ(reel.forcerSegment(a, b, 0), 1) << essai;
    paires.push_back({a, b});
    std::set<int> forcees;
    for (const auto& [p, q] : paires)
      if (reel.chercherSegment(p, q) >= 0) forcees.insert(reel.chercherSegment(p, q));
    EXPECT_GE(reel.chercherSegment(a, b), 0) << essai;
    EXPECT_EQ(defautReseau(reel, forcees), "") << essai;
  }
  EXPECT_EQ(reel.verifier(), 1);

  // Already an edge: nothing changes.
  modeleTerrain m(kCapaciteModele);
  trianguler(m, points);
  const std::string avant = octetsTin(m);
  EXPECT_EQ(m.forcerSegment(m.segments[0].p1, m.segments[0].p2, 0), 1);
  EXPECT_EQ(octetsTin(m), avant);
  EXPECT_EQ(m.forcerSegment(3, 3, 0), 0);
}

TEST_F(Lignes, PolylinesAndRingsBecomeChainsOfEdges) {
  struct Cas {
    const char* nom;
    std::vector<std::array<double, 2>> sommets;
    bool fermee;
    int resultat;
  };
  const Cas cas[] = {
      {"open", {{700020, 5200030}, {700410, 5200080}, {700250, 5200450}}, false, 1},
      {"closed", {{700020, 5200030}, {700410, 5200080}, {700250, 5200450}}, true, 1},
      // Through the network's own vertices (the first points triangulated) and back.
      {"off the model", {{700020, 5200030}, {710000, 5200080}}, false, 0},
  };
  const std::vector<PointTest> points = aleatoires(400, 5);
  for (const Cas& c : cas) {
    modeleTerrain m(kCapaciteModele);
    trianguler(m, points);
    CSelectedPolyline pl;
    ads_name nom;
    acdbGetAdsName(nom, polyligne(c.sommets, c.fermee));
    ASSERT_TRUE(pl.open(nom));
    std::vector<int> aretes;
    EXPECT_EQ(m.integrerPolyligne(pl, aretes), c.resultat) << c.nom;
    EXPECT_EQ(defautReseau(m, std::set<int>(aretes.begin(), aretes.end())), "") << c.nom;
    if (c.resultat == 0) continue;
    // A chain of edges joining the polyline's vertices in order, each vertex on a side.
    ASSERT_FALSE(aretes.empty());
    std::vector<int> parcours;
    for (size_t i = 0; i < aretes.size(); ++i) {
      const segmentMnt& s = m.segments[aretes[i]];
      if (i == 0) {
        const segmentMnt& t = m.segments[aretes[std::min<size_t>(1, aretes.size() - 1)]];
        parcours.push_back(s.p1 == t.p1 || s.p1 == t.p2 ? int{s.p2} : int{s.p1});
      }
      const int dernier = parcours.back();
      ASSERT_TRUE(s.p1 == dernier || s.p2 == dernier) << c.nom << " arete " << i;
      parcours.push_back(s.p1 == dernier ? int{s.p2} : int{s.p1});
    }
    auto position = [&](int v) { return std::array<double, 2>{m.sommets[v].x, m.sommets[v].y}; };
    EXPECT_NEAR(position(parcours.front())[0], c.sommets.front()[0], 1e-6) << c.nom;
    const auto& fin = c.fermee ? c.sommets.front() : c.sommets.back();
    EXPECT_NEAR(position(parcours.back())[0], fin[0], 1e-6) << c.nom;
    EXPECT_NEAR(position(parcours.back())[1], fin[1], 1e-6) << c.nom;
    EXPECT_EQ(m.verifier(), 1) << c.nom;
  }
}

TEST_F(Lignes, TrianglesInsideOrOutsideARing) {
  for (int interieur : {1, 0}) {
    modeleTerrain m(kCapaciteModele);
    trianguler(m, aleatoires(300, 13));
    AcGePoint3dArray carre;
    for (const auto& p : {std::array<double, 2>{700100, 5200100}, {700300, 5200100}, {700300, 5200300}, {700100, 5200300}})
      carre.append(AcGePoint3d(p[0], p[1], 0));
    EXPECT_EQ(m.traiterZoneContour(carre, kMasquerTriangles, interieur), 1);
    int caches = 0;
    for (int t = 0; t < m.nbTriangles; ++t) {
      double c[3];
      m.centreTriangle(t, c);
      const bool dedans = c[0] > 700100 && c[0] < 700300 && c[1] > 5200100 && c[1] < 5200300;
      EXPECT_EQ(m.triangles[t].visible == 0, dedans == (interieur == 1)) << interieur << " triangle " << t;
      caches += m.triangles[t].visible == 0;
    }
    EXPECT_GT(caches, 10);
    for (int e = 0; e < m.nbSegments; ++e) ASSERT_EQ(m.segments[e].marque, 0);
    EXPECT_EQ(m.verifier(), 1);
  }
  // A ring partly off the model is refused.
  modeleTerrain m(kCapaciteModele);
  trianguler(m, aleatoires(100, 2));
  AcGePoint3dArray dehors;
  dehors.append(AcGePoint3d(700100, 5200100, 0));
  dehors.append(AcGePoint3d(709000, 5200100, 0));
  dehors.append(AcGePoint3d(700100, 5200300, 0));
  host.takeOutput();
  EXPECT_EQ(m.traiterZoneContour(dehors, kMasquerTriangles, 1), 0);
  EXPECT_NE(host.takeOutput().find("Erreur 1006 !"), std::string::npos);
  EXPECT_TRUE(entitesDe<AcDbFace>(host.database()).empty());
}

TEST_F(Lignes, TriangleListOperations) {
  modeleTerrain m(kCapaciteModele);
  grille(m, 5);
  const int n = m.nbTriangles;
  EXPECT_EQ(m.traiterTriangles(kMasquerTriangles, {0, 3, 5}), 1);
  EXPECT_EQ(m.triangles[3].visible, 0);
  EXPECT_EQ(m.traiterTriangles(kMontrerTriangles, {3}), 1);
  EXPECT_EQ(m.triangles[3].visible, 1);
  EXPECT_EQ(m.triangles[0].visible, 0);
  EXPECT_EQ(m.traiterTriangles(kAucuneOperation, {1, 2}), 1);
  // Deleting a list in any order removes exactly those triangles.
  std::vector<std::array<double, 3>> centres;
  for (int t : {n - 1, 2, 7}) {
    double c[3];
    m.centreTriangle(t, c);
    centres.push_back({c[0], c[1], c[2]});
  }
  EXPECT_EQ(m.traiterTriangles(kSupprimerTriangles, {2, n - 1, 7, 2}), 1);
  EXPECT_EQ(m.nbTriangles, n - 3);
  for (const auto& c : centres) EXPECT_LT(m.localiserTrianglePoint(c[0], c[1], 0), 0);
  EXPECT_EQ(m.verifier(), 1);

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
  EXPECT_EQ(m.traiterTriangles(kCourbeVolumes, {0, 1, 4, 6}), 1);
  const size_t apresVolumes = entitesDe<AcDbPolyline>(host.database()).size();
  EXPECT_GE(apresVolumes, avant + 2);
  host.answer("");
  EXPECT_EQ(m.traiterTriangles(kCourbesHauteurCapacite, {0, 1, 4, 6}), 1);
  EXPECT_EQ(entitesDe<AcDbPolyline>(host.database()).size(), apresVolumes);
}

}  // namespace
