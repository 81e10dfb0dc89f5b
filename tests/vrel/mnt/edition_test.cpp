// Edits of a triangulated network from outside the kernel: the records and the layers are
// read-only, and the named edits check their indices and keep the bounding box equal to the
// vertices' bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "Terrain/calcul/empreinteModele.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_mnt.h"

namespace {

// Writing through an accessor of a network one may change does not compile.
template <class T>
concept ecritSommet = requires(T& m) {
  m.sommet(0).z = 1.0;
};
template <class T>
concept ecritSegment = requires(T& m) {
  m.segment(0).tri2 = 1;
};
template <class T>
concept ecritTriangle = requires(T& m) {
  m.triangle(0).visible = 0;
};
template <class T>
concept ecritTableaux = requires(T& m) {
  m.sommets()[0].x = 1.0;
  m.segments()[0].p1 = 1;
  m.triangles()[0].s1 = 1;
};
static_assert(!ecritSommet<modeleTerrain> && !ecritSegment<modeleTerrain> && !ecritTriangle<modeleTerrain> &&
              !ecritTableaux<modeleTerrain>);
static_assert(!ecritSommet<mntTriangles> && !ecritSegment<mntTriangles> && !ecritTriangle<mntTriangles>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<mntTriangles&>().sommet(0))>>);
// Nor does reaching a layer's own operations through the network.
template <class T>
concept changeCouches = requires(T& m) {
  m.coucheSommets().ajouterSommet(0.0, 0.0, 0.0);
} || requires(T& m) {
  m.coucheSommets().tronquer(0);
} || requires(T& m) {
  m.coucheSegments().allouer(1, 1);
} || requires(T& m) {
  m.coucheSegments().segments()[0].marque = 1;
};
// The check itself holds on layers that are open.
struct couchesOuvertes {
  mntSommets& coucheSommets();
  mntSegments& coucheSegments();
};
static_assert(changeCouches<couchesOuvertes>);
static_assert(!changeCouches<mntTriangles> && !changeCouches<modeleTerrain>);

// The box of the vertices as they are, computed here.
limitesMnt boiteDesSommets(const mntTriangles& m) {
  limitesMnt b{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
  for (const sommetMnt& s : m.sommets()) {
    b.xmin = std::min(b.xmin, double{s.x});
    b.xmax = std::max(b.xmax, double{s.x});
    b.ymin = std::min(b.ymin, double{s.y});
    b.ymax = std::max(b.ymax, double{s.y});
    b.zmin = std::min(b.zmin, double{s.z});
    b.zmax = std::max(b.zmax, double{s.z});
  }
  return b;
}

void attendreBoite(const mntTriangles& m, const limitesMnt& b, const char* cas) {
  EXPECT_EQ(m.xmin(), b.xmin) << cas;
  EXPECT_EQ(m.xmax(), b.xmax) << cas;
  EXPECT_EQ(m.ymin(), b.ymin) << cas;
  EXPECT_EQ(m.ymax(), b.ymax) << cas;
  EXPECT_EQ(m.zmin(), b.zmin) << cas;
  EXPECT_EQ(m.zmax(), b.zmax) << cas;
}

// A square of four vertices (z 0 to 3) and two triangles.
void carreDeDix(mntTriangles& m) {
  chargerPoints(m, {{0, 0, 0}, {10, 0, 1}, {10, 10, 2}, {0, 10, 3}});
  m.creerTriangle(0, 1, 2);
  m.creerTriangle(0, 2, 3);
}

// Moves one after the other on the square; the expected box is the bounds of the vertices as
// they stand after each move (boiteDesSommets), so that a box only ever widened, or not
// touched, fails the rows that move an extreme vertex inward.
TEST(EditionMnt, MovingAVertexKeepsTheBoxTheVerticesBounds) {
  ModeleTest m;
  carreDeDix(m);
  struct cas {
    const char* nom;
    int v;
    double x, y, z;
  };
  const cas table[] = {
      {"outward in x and z", 1, 25, 0, 9},
      {"the x extreme back inward", 1, 5, 0, 1},
      {"the z extreme raised inside the square", 3, 0, 10, 0.5},
      {"a middle vertex at the lowest altitude", 2, 10, 10, -4},
  };
  for (const cas& c : table) {
    ASSERT_TRUE(m.deplacerSommet(c.v, c.x, c.y, c.z)) << c.nom;
    EXPECT_EQ(double{m.sommet(c.v).x}, c.x) << c.nom;
    attendreBoite(m, boiteDesSommets(m), c.nom);
  }
  EXPECT_EQ(m.xmax(), 10);  // the vertex at 25 came back: the box shrank with it
  EXPECT_EQ(m.zmax(), 1);
}

// Every refusal leaves the network and its box as they were.
TEST(EditionMnt, RefusedEditsChangeNothing) {
  ModeleTest m;
  carreDeDix(m);
  const limitesMnt avant = m.limites();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(m.deplacerSommet(-1, 1, 1, 1));
  EXPECT_FALSE(m.deplacerSommet(4, 1, 1, 1));
  EXPECT_FALSE(m.deplacerSommet(0, nan, 1, 1));
  EXPECT_FALSE(m.deplacerSommet(0, 1, 1, 2 * kCoordonneeMaxMnt));
  EXPECT_FALSE(m.definirAltitude(7, 1));
  EXPECT_FALSE(m.definirAltitudes(std::vector<double>{1, 2, 3}));            // one per vertex
  EXPECT_FALSE(m.definirAltitudes(std::vector<double>{1, 2, 3, HUGE_VAL}));  // none if one is refused
  EXPECT_FALSE(m.translaterSommets(2 * kCoordonneeMaxMnt, 0, 0));
  EXPECT_FALSE(m.definirVisibilite(2, false));
  EXPECT_FALSE(m.definirVisibilite(-1, false));
  EXPECT_FALSE(m.lierCoteLibre(m.chercherSegment(0, 2), 0));  // both sides taken
  EXPECT_FALSE(m.lierCoteLibre(m.nbSegments(), 0));
  EXPECT_FALSE(m.tronquerSommets(3));  // an edge names vertex 3
  EXPECT_FALSE(m.tronquerSommets(-1));
  EXPECT_FALSE(m.definirMarque(m.nbSegments(), 1));
  EXPECT_FALSE(m.definirMarque(-1, 1));
  EXPECT_FALSE(m.viderLimites(1e38));  // the network has vertices
  EXPECT_EQ(m.nbSommets(), 4);
  const double z[4] = {0, 1, 2, 3};
  for (int v = 0; v < 4; ++v) EXPECT_EQ(double{m.sommet(v).z}, z[v]);
  EXPECT_EQ(double{m.sommet(0).x}, 0);
  EXPECT_EQ(m.triangle(0).visible, 1);
  EXPECT_EQ(m.segment(m.chercherSegment(0, 2)).tri2, 1);
  attendreBoite(m, avant, "refused");
}

TEST(EditionMnt, BatchEditsAndVisibility) {
  ModeleTest m;
  carreDeDix(m);
  ASSERT_TRUE(m.definirAltitudes(std::vector<double>{5, 6, 7, 8}));
  EXPECT_EQ(m.zmin(), 5);
  EXPECT_EQ(m.zmax(), 8);
  ASSERT_TRUE(m.translaterSommets(100, -50, 1));
  attendreBoite(m, {100, 110, -50, -40, 6, 9}, "translated");
  ASSERT_TRUE(m.definirVisibilite(1, false));
  EXPECT_EQ(m.triangle(1).visible, 0);
  EXPECT_EQ(m.triangle(0).visible, 1);
  ASSERT_TRUE(m.definirVisibilite(1, true));
  EXPECT_EQ(m.triangle(1).visible, 1);
  ASSERT_TRUE(m.definirMarque(2, 7));
  EXPECT_EQ(m.segment(2).marque, 7);
}

// Vertices added past the network and dropped again (a refused file, a failed split) take their
// part of the box with them; a layer emptied takes the box it is given.
TEST(EditionMnt, DroppedVerticesShrinkTheBox) {
  ModeleTest m;
  carreDeDix(m);
  const limitesMnt carre = m.limites();
  m.ajouterSommet(50, -20, 30);
  m.ajouterSommet(5, 5, -9);
  ASSERT_TRUE(m.tronquerSommets(5));
  attendreBoite(m, boiteDesSommets(m), "one dropped");
  EXPECT_EQ(m.zmin(), 0);  // the vertex at -9 went, and its part of the box with it
  EXPECT_EQ(m.zmax(), 30);
  ASSERT_TRUE(m.tronquerSommets(4));
  attendreBoite(m, carre, "both dropped");
  ASSERT_TRUE(m.tronquerSommets(9));  // beyond the count: nothing to drop
  EXPECT_EQ(m.nbSommets(), 4);

  ModeleTest vide;
  ASSERT_TRUE(vide.viderLimites(1e38));
  attendreBoite(vide, {1e38, -1e38, 1e38, -1e38, 1e38, -1e38}, "empty");
}

// The model's fingerprint, which tells a cut of the model from a cut of another state of it,
// follows an altitude set through the named edit, and comes back with the altitude.
TEST(EditionMnt, FingerprintFollowsTheEdit) {
  modeleTerrain m(10);
  carreDeDix(m.modifierTin());
  const uint64_t avant = empreinteModele(m);
  ASSERT_TRUE(m.modifierTin().definirAltitude(2, 40));
  EXPECT_NE(empreinteModele(m), avant);
  EXPECT_EQ(m.tin().zmax(), 40);
  ASSERT_TRUE(m.modifierTin().definirAltitude(2, 2));
  EXPECT_EQ(empreinteModele(m), avant);
  EXPECT_EQ(m.tin().zmax(), 3);
}

}  // namespace
