// The slope map of a terrain model: each triangle's value (one minus the cosine of its slope,
// against the ratio of its plan and 3D areas), classes of equal size flattest first, the colour
// ramp, and triangles without area left off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "Analyse/calcul/cartePentes.h"
#include "Geometrie.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_modeles.h"

namespace {

// A k x k sheared grid (2 (k - 1)² triangles: the shear is exact, the border points stay in
// line) on a surface whose slope changes everywhere.
void colline(modeleTerrain& m, int k) {
  std::vector<PointTest> points;
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j) {
      const double x = 10.0 * i + 0.25 * j, y = 10.0 * j;
      points.push_back({x, y, x * x / 50 + y * y * y / 3000});
    }
  trianguler(m, points);
}

TEST(CartePentes, SlopeValueIsOneMinusTheCosineWithoutCancellation) {
  struct Cas {
    const char* nom;
    double a[3], b[3], c[3];
  };
  const Cas cas[] = {
      {"plat", {0, 0, 5}, {10, 0, 5}, {0, 10, 5}},
      {"45 degres", {0, 0, 0}, {10, 0, 10}, {0, 10, 0}},
      {"raide", {0, 0, 0}, {1, 0, 1000}, {0, 1, 0}},
      {"leve", {873065.855, 5287382.85, 102.4}, {873075.1, 5287380.2, 103.9}, {873070.3, 5287391.7, 101.7}},
  };
  for (const Cas& c : cas) {
    // (S3 - S2) / S3 from the areas, with the corners taken relative to a.
    double u[3], v[3], w[3];
    for (int k = 0; k < 3; ++k) {
      u[k] = 0.0;
      v[k] = c.b[k] - c.a[k];
      w[k] = c.c[k] - c.a[k];
    }
    const double s2 = aireTriangle(u, v, w), s3 = aireTriangle3D(u, v, w);
    const double attendu = (s3 - s2) / s3;
    EXPECT_NEAR(valeurPente(c.a, c.b, c.c), attendu, 1e-12 * std::max(attendu, 1e-3)) << c.nom;
  }
  // 1e-6 over 10: 1 - cos is 5e-15, which the difference of areas cannot tell from 0.
  const double a[3] = {0, 0, 0}, b[3] = {10, 0, 1e-6}, c[3] = {0, 10, 0};
  EXPECT_NEAR(valeurPente(a, b, c), 0.5e-14, 1e-20);
  // No area in space: left off.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double p[3] = {0, 0, 0}, q[3] = {5, 5, 3}, r[3] = {10, 10, 6}, n[3] = {nan, 0, 0};
  EXPECT_EQ(valeurPente(p, q, r), -1.0);
  EXPECT_EQ(valeurPente(p, p, q), -1.0);
  EXPECT_EQ(valeurPente(n, q, r), -1.0);
}

TEST(CartePentes, ClassesOfEqualSizeFlattestFirstWithinTheRamp) {
  struct Cas {
    int k;           // grid side
    int triangles;   // 2 (k - 1)²
    int parClasse;   // triangles per class
    double pas;      // factor step from one class to the next
  };
  // The factor steps by 1 / n: 50 classes of 4, 8 of 1, 50 of 36.
  for (const Cas& c : {Cas{11, 200, 4, 1.0 / 50}, Cas{3, 8, 1, 1.0 / 8}, Cas{31, 1800, 36, 1.0 / 50}}) {
    modeleTerrain m(kCapaciteModele);
    colline(m, c.k);
    ASSERT_EQ(m.tin().nbTriangles(), c.triangles);
    // Hidden triangles are mapped like the others.
    m.modifierTin().definirVisibilite(0, false);
    const std::vector<pentePlacee> carte = pentesClassees(m.tin());
    ASSERT_EQ(carte.size(), static_cast<size_t>(c.triangles));
    double precedente = -1.0;
    for (size_t r = 0; r < carte.size(); ++r) {
      int s[3];
      m.tin().sommetsTriangleTries(carte[r].triangle, &s[0], &s[1], &s[2]);
      double a[3], b[3], d[3];
      m.tin().coord(s[0], a);
      m.tin().coord(s[1], b);
      m.tin().coord(s[2], d);
      const double v = valeurPente(a, b, d);
      EXPECT_GE(v, precedente) << r;
      precedente = v;
      EXPECT_NEAR(carte[r].facteur, static_cast<double>(r / static_cast<size_t>(c.parClasse)) * c.pas, 1e-12) << r;
    }
    EXPECT_EQ(carte.front().facteur, 0.0);
    EXPECT_NEAR(carte.back().facteur, 1.0 - c.pas, 1e-12);
  }
}

// The ramp 255 + whole part of -245 f, by hand: f = 1/50 gives -4.9, 251 (not 250: the whole
// part goes toward 0); the steepest of 50 classes, f = 49/50, -240.1, 15; f = 1/2, -122.5, 133;
// f = 7/8 (the last of 8 classes), -214.375, 41.
TEST(CartePentes, ColourRampFromWhite) {
  const struct {
    double f;
    int composante;
  } table[] = {{0.0, 255}, {1.0 / 50, 251}, {49.0 / 50, 15}, {0.5, 133}, {7.0 / 8, 41}};
  for (const auto& c : table) EXPECT_EQ(composantePente(c.f), c.composante) << c.f;
}

TEST(CartePentes, TrianglesWithoutAreaAreLeftOff) {
  modeleTerrain m(kCapaciteModele);
  m.allouer(10);
  for (const PointTest& p : {PointTest{0, 0, 0}, PointTest{10, 0, 1}, PointTest{0, 10, 3}, PointTest{20, 0, 0},
                             PointTest{30, 0, 0}, PointTest{40, 0, 0}, PointTest{0, 20, 9}})
    m.modifierTin().ajouterSommet(p.x, p.y, p.z);
  m.modifierTin().creerTriangle(0, 1, 2);
  m.modifierTin().creerTriangle(3, 4, 5);  // in line
  m.modifierTin().creerTriangle(1, 2, 6);
  const std::vector<pentePlacee> carte = pentesClassees(m.tin());
  ASSERT_EQ(carte.size(), 2u);
  for (const pentePlacee& p : carte) {
    EXPECT_NE(p.triangle, 1);
    EXPECT_GE(p.facteur, 0.0);
    EXPECT_LE(p.facteur, 1.0);
  }
}

}  // namespace
