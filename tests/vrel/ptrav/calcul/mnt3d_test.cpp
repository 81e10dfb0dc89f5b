// Cross sections turned into a terrain model: sections placed across a straight or circular
// alignment and joined by triangles, checked against the model's own verifier and independent
// checks (links both ways, one edge per vertex pair, no flat triangle, the XY areas adding up to
// the band between the sections), the zone split by platform kinds, the closing of a ring; and
// the sections as 3D lines and project-layer outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Ptrav/calcul/liaisonSections.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "Ptrav/calcul/sectionsEnPlan.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const AcGeTol kTol(1e-12, 1e-12);

// A section across the alignment at (x, y) with that rotation: the offsets with their altitudes,
// and the kind of each segment.
elementPtrav* section(double x, double y, double rotation, const std::vector<double>& offsets,
                      const std::vector<int>& kinds, double z0 = 100.0) {
  auto* e = new elementPtrav(identifiant(7), 0, AcGePoint2d(x, y), 0.0, rotation);
  for (size_t i = 0; i + 1 < offsets.size(); ++i)
    e->segments.Add(segment2d(offsets[i], z0 + 0.1 * offsets[i], offsets[i + 1], z0 + 0.1 * offsets[i + 1],
                              kinds.empty() ? 3 : kinds[i]));
  return e;
}

// n offsets evenly spread over [-w, w].
std::vector<double> reparties(int n, double w) {
  std::vector<double> o;
  for (int i = 0; i < n; ++i) o.push_back(-w + 2.0 * w * i / (n - 1));
  return o;
}

double aireXY(const mntTriangles& m, int t) {
  double a[3], b[3], c[3];
  m.coordonneesTriangle(t, a, b, c);
  return 0.5 * std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
}

// The first fault of the network, empty when sound: links both ways, three distinct corners per
// triangle, one edge per pair of vertices, no flat triangle.
std::string defaut(const mntTriangles& m) {
  std::set<std::pair<int, int>> paires;
  for (int e = 0; e < m.nbSegments(); ++e) {
    // Copies: the records are packed.
    const int p1 = m.segment(e).p1, p2 = m.segment(e).p2, tris[2] = {m.segment(e).tri1, m.segment(e).tri2};
    if (!paires.insert({p1, p2}).second) return "arete en double " + std::to_string(e);
    for (int t : tris) {
      if (t < -1 || t >= m.nbTriangles()) return "lien hors limites " + std::to_string(e);
      if (t >= 0 && m.cote(t, 0) != e && m.cote(t, 1) != e && m.cote(t, 2) != e)
        return "lien arete " + std::to_string(e);
    }
  }
  for (int t = 0; t < m.nbTriangles(); ++t) {
    std::set<int> coins;
    for (int k = 0; k < 3; ++k) {
      const segmentMnt& s = m.segment(m.cote(t, k));
      if (s.tri1 != t && s.tri2 != t) return "lien triangle " + std::to_string(t);
      const int p1 = s.p1, p2 = s.p2;
      coins.insert(p1);
      coins.insert(p2);
    }
    if (coins.size() != 3) return "coins " + std::to_string(t);
    if (aireXY(m, t) < 1e-9) return "triangle plat " + std::to_string(t);
  }
  return "";
}

double aireTotale(const mntTriangles& m) {
  double s = 0.0;
  for (int t = 0; t < m.nbTriangles(); ++t) s += aireXY(m, t);
  return s;
}

class Mnt3d : public ::testing::Test {
 protected:
  // The model of the list; checked sound, and passed by the model's verifier (on a copy: the
  // verifier drops the vertices no edge uses).
  std::unique_ptr<modeleTerrain> modele(const listePtrav& liste, int mode = 0, bool fermer = false) {
    std::unique_ptr<modeleTerrain> m(liste.creerMnt3D(mode, /*sansControle=*/true, fermer, modeles));
    if (m != nullptr) {
      EXPECT_EQ(defaut(m->tin()), "");
      std::unique_ptr<modeleTerrain> copie(m->dupliquer());
      EXPECT_EQ(copie->modifierTin().verifier(), 1);
      EXPECT_EQ(copie->tin().nbTriangles(), m->tin().nbTriangles());  // no flat border triangle to remove
    }
    return m;
  }
  listeModelesTerrain modeles;
};

TEST_F(Mnt3d, EqualSectionsMakeOneStripPerPair) {
  listePtrav liste("Projet Fini", identifiant(7), 2);
  for (int i = 0; i < 4; ++i) liste.ajouter(section(10.0 * i, 0.0, 0.0, reparties(5, 6.0), {}));
  auto m = modele(liste);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->nom(), CString("3D_Projet Fini"));
  EXPECT_EQ(m->tin().nbSommets(), 20);
  EXPECT_EQ(m->tin().nbTriangles(), 3 * 2 * (5 - 1));
  EXPECT_NEAR(aireTotale(m->tin()), 30.0 * 12.0, 1e-9);
  // Offsets lie to the right of the alignment (heading +x: towards -y) for x > 0, altitudes kept.
  EXPECT_NEAR(m->tin().sommet(0).y, 6.0, 1e-12);
  EXPECT_NEAR(m->tin().sommet(4).y, -6.0, 1e-12);
  EXPECT_NEAR(m->tin().sommet(4).z, 100.6, 1e-12);
}

// Sections of unequal point counts and platform zones, in both modes: every pair is joined into
// the band between the two sections (nA - 1 + nB - 1 triangles, the band's area), and the zone
// boundaries are joined by an edge.
struct CasZones {
  const char* nom;
  int mode;
  std::vector<double> offsetsA;
  std::vector<int> kindsA;
  std::vector<double> offsetsB;
  std::vector<int> kindsB;
  std::vector<std::pair<int, int>> rungs;  // (point of A, point of B) that must be joined
};

TEST_F(Mnt3d, UnequalSectionsAndPlatformZones) {
  const CasZones cas[] = {
      {"sans plateforme, A plus court", 0, {-5, 0, 5}, {3, 3}, {-8, -4, 0, 4, 8}, {3, 3, 3, 3}, {{0, 0}, {2, 4}}},
      {"sans plateforme, A plus long", 0, {-8, -4, 0, 4, 8}, {3, 3, 3, 3}, {-5, 5}, {3}, {{0, 0}, {4, 1}}},
      {"plateforme au milieu", 0, {-9, -5, 5, 9}, {3, 2, 3}, {-12, -8, -5, 0, 5, 8, 12}, {3, 3, 2, 2, 3, 3},
       {{1, 2}, {2, 4}}},
      // A has no left zone, B no right zone: fans from A's first and B's last point.
      {"zones manquantes", 0, {-5, 0, 5, 9}, {2, 2, 3}, {-9, -5, 0, 5}, {3, 2, 2}, {{0, 1}, {2, 3}, {3, 3}}},
      // The right zone of B is one edge longer: the fan from A's last point takes B's last edge.
      {"droite plus longue d'une arete", 0, {-6, -2, 2, 6}, {3, 2, 3}, {-6, -2, 2, 6, 9}, {3, 2, 3, 3},
       {{2, 2}, {3, 3}, {3, 4}}},
      {"droite plus courte d'une arete", 0, {-6, -2, 2, 6, 9}, {3, 2, 3, 3}, {-6, -2, 2, 6}, {3, 2, 3},
       {{2, 2}, {3, 3}, {4, 3}}},
      // Kind 9 (a carriageway) is platform for a road only.
      {"chaussee d'une route", 1, {-9, -5, 5, 9}, {3, 9, 3}, {-12, -8, -5, 0, 5, 8, 12}, {3, 3, 9, 9, 3, 3},
       {{1, 2}, {2, 4}}},
      {"chaussee sans route", 0, {-9, -5, 5, 9}, {3, 9, 3}, {-12, -8, -5, 0, 5, 8, 12}, {3, 3, 9, 9, 3, 3},
       {{0, 0}, {1, 4}, {3, 6}}},
  };
  for (const CasZones& c : cas) {
    SCOPED_TRACE(c.nom);
    listePtrav liste("Projet", identifiant(7), 1);
    liste.ajouter(section(0.0, 0.0, 0.0, c.offsetsA, c.kindsA));
    liste.ajouter(section(10.0, 0.0, 0.0, c.offsetsB, c.kindsB));
    auto m = modele(liste, c.mode);
    ASSERT_NE(m, nullptr);
    const int nA = static_cast<int>(c.offsetsA.size()), nB = static_cast<int>(c.offsetsB.size());
    EXPECT_EQ(m->tin().nbTriangles(), nA - 1 + nB - 1);
    const double largeurA = c.offsetsA.back() - c.offsetsA.front(), largeurB = c.offsetsB.back() - c.offsetsB.front();
    EXPECT_NEAR(aireTotale(m->tin()), 10.0 * (largeurA + largeurB) / 2.0, 1e-9);
    for (auto [a, b] : c.rungs) EXPECT_GE(m->tin().chercherSegment(a, nA + b), 0) << a << " - " << b;
  }
}

TEST(SectionsMnt, PlatformKinds) {
  for (int kind = 0; kind <= 33; ++kind) {
    EXPECT_EQ(estTypePlateforme(0, kind), kind == 2) << kind;
    EXPECT_EQ(estTypePlateforme(1, kind), kind == 2 || (kind >= 8 && kind <= 14)) << kind;
  }
}

TEST_F(Mnt3d, PointsOfOddSections) {
  // One section: its points, no triangle.
  listePtrav seule("A", identifiant(7), 1);
  seule.ajouter(section(0.0, 0.0, 0.0, {-3, 0, 3}, {}));
  auto m = modele(seule);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->tin().nbSommets(), 3);
  EXPECT_EQ(m->tin().nbTriangles(), 0);

  // Vertical segments give no point; a section of a vertical segment only gives none, and the
  // sections on either side of it are not joined across it.
  listePtrav murs("B", identifiant(7), 1);
  auto* mur = section(0.0, 0.0, 0.0, {-3, 0, 3}, {});
  mur->segments.InsertAt(1, segment2d(0.0, 100.0, 0.0, 98.0, 3));
  mur->segments[2].y1 = 98.0;
  murs.ajouter(mur);
  auto* vertical = new elementPtrav(identifiant(7), 0, AcGePoint2d(10, 0), 10.0, 0.0);
  vertical->segments.Add(segment2d(1.0, 95.0, 1.0, 99.0, 3));
  murs.ajouter(vertical);
  murs.ajouter(section(20.0, 0.0, 0.0, {-3, 0, 3}, {}));
  murs.ajouter(section(30.0, 0.0, 0.0, {-3, 0, 3}, {}));
  m = modele(murs);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->tin().nbSommets(), 3 + 3 + 3);
  EXPECT_EQ(m->tin().nbTriangles(), 4);
  EXPECT_NEAR(m->tin().sommet(1).z, 98.0, 1e-12);  // the wall's foot, where the next segment starts

  // Nothing to place: no model.
  listePtrav vide("C", identifiant(7), 1);
  EXPECT_EQ(vide.creerMnt3D(0, true, false, modeles), nullptr);
  listePtrav verticale("D", identifiant(7), 1);
  auto* v = new elementPtrav(identifiant(7), 0);
  v->segments.Add(segment2d(1.0, 95.0, 1.0, 99.0, 3));
  verticale.ajouter(v);
  EXPECT_EQ(verticale.creerMnt3D(0, true, false, modeles), nullptr);
}

TEST_F(Mnt3d, ControlOfTheParentModel) {
  listePtrav liste("TN", identifiant(-1), 0);
  liste.ajouter(section(0.0, 0.0, 0.0, {-3, 3}, {}));
  liste.idParent = modeles.getModele(0)->id();
  EXPECT_EQ(liste.creerMnt3D(0, /*sansControle=*/false, false, modeles), nullptr);
  std::unique_ptr<modeleTerrain> m(liste.creerMnt3D(0, /*sansControle=*/true, false, modeles));
  EXPECT_NE(m, nullptr);
}

// Sections across a circle, the alignment turning left: with `fermer` the last section is joined to
// the first and the ring covers the annulus between the polygons of the ends, each edge once.
TEST_F(Mnt3d, ClosedAlignmentJoinsTheLastSectionToTheFirst) {
  const int n = 12;
  const double r = 50.0, w = 4.0;
  auto anneau = [&](int sections) {
    auto liste = std::make_unique<listePtrav>("Projet Fini", identifiant(7), 2);
    for (int i = 0; i < sections; ++i) {
      const double a = 2.0 * kPi * i / n;
      liste->ajouter(section(r * std::cos(a), r * std::sin(a), a + kPi / 2.0, {-w, -1, 0, 1, w}, {3, 2, 2, 3}));
    }
    return liste;
  };
  auto ouvert = modele(*anneau(n), 0, false);
  auto ferme = modele(*anneau(n), 0, true);
  ASSERT_NE(ouvert, nullptr);
  ASSERT_NE(ferme, nullptr);
  EXPECT_EQ(ouvert->tin().nbTriangles(), 8 * (n - 1));
  EXPECT_EQ(ferme->tin().nbTriangles(), 8 * n);
  EXPECT_EQ(ferme->tin().nbSegments(), ouvert->tin().nbSegments() + 9);  // 9 rungs and diagonals, no section edge
  // The area between the outer and inner polygons (the left lies towards the centre).
  const double polygone = 0.5 * n * std::sin(2.0 * kPi / n);
  EXPECT_NEAR(aireTotale(ferme->tin()), polygone * ((r + w) * (r + w) - (r - w) * (r - w)), 1e-6);
  EXPECT_NEAR(std::hypot(ferme->tin().sommet(0).x, ferme->tin().sommet(0).y), r - w, 1e-9);

  // Two sections cannot close a ring: they stay joined once.
  auto deux = modele(*anneau(2), 0, true);
  ASSERT_NE(deux, nullptr);
  EXPECT_EQ(deux->tin().nbTriangles(), 8);
}

TEST_F(Mnt3d, LinesAndOutlinesStandAtTheStations) {
  ensemblePtravCalcules ens;
  const identifiant terrain = modeles.getModele(0)->id();
  ens.ajouterListe("Terrain Naturel", terrain, 0);
  ens.ajouterListe("Projet", identifiant(101), 1);
  ens.ajouterListe("Sans couche", identifiant(101), -1);
  for (int l = 0; l < 3; ++l) {
    // Heading +y (rotation pi/2): offsets to the right lie towards +x.
    ens.getListe(l)->ajouter(section(0.0, 0.0, kPi / 2.0, {-2, 0, 3}, {3, 5}));
    ens.getListe(l)->ajouter(new elementPtrav(identifiant(101), 1));  // no segment
    ens.getListe(l)->ajouter(section(0.0, 10.0, kPi / 2.0, {-4, 4}, {3}));
  }
  ens.getListe(1)->elements.Add(nullptr);

  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lignes;
  std::vector<int> kinds;
  lignesSections3d(ens, [&](const AcGePoint3d& a, const AcGePoint3d& b, int kind) {
    lignes.emplace_back(a, b);
    kinds.push_back(kind);
  });
  ASSERT_EQ(lignes.size(), 9u);
  EXPECT_EQ(kinds, (std::vector<int>{3, 5, 3, 3, 5, 3, 3, 5, 3}));
  EXPECT_TRUE(lignes[0].first.isEqualTo(AcGePoint3d(-2, 0, 99.8), kTol));
  EXPECT_TRUE(lignes[1].second.isEqualTo(AcGePoint3d(3, 0, 100.3), kTol));
  EXPECT_TRUE(lignes[2].first.isEqualTo(AcGePoint3d(-4, 10, 99.6), kTol));

  const auto contours = contoursCouchesProjet(ens, [&](const identifiant& id) { return modeles.contientId(id); });
  ASSERT_EQ(contours.size(), 1u);  // the terrain list and the list without layer left out
  const std::vector<AcGePoint3d> attendu = {{-2, 0, 99.8}, {-4, 10, 99.6}, {4, 10, 100.4}, {3, 0, 100.3}};
  ASSERT_EQ(contours[0].size(), attendu.size());
  for (size_t i = 0; i < attendu.size(); ++i)
    EXPECT_TRUE(contours[0][i].isEqualTo(attendu[i], kTol)) << i;

  ensemblePtravCalcules terrainSeul;
  terrainSeul.ajouterListe("Terrain Naturel", terrain, 0);
  terrainSeul.getListe(0)->ajouter(section(0.0, 0.0, 0.0, {-2, 2}, {}));
  EXPECT_TRUE(contoursCouchesProjet(terrainSeul, [&](const identifiant& id) { return modeles.contientId(id); }).empty());
}

}  // namespace
