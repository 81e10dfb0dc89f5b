// The kernel's exact orientation and in-circle tests against the independent exact signs of the
// tests, on configurations built to sit on or next to the degenerate case.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "predicatsExacts.h"
#include "signes_exacts.h"

namespace {

struct P2 {
  double x, y;
  const double* d() const { return &x; }
};

TEST(ExactPredicates, DegenerateCasesByHand) {
  const double o = 600000.0, n = 5200000.0;
  // Collinear at survey coordinates, and one unit in the last place off the line.
  P2 a{o, n}, b{o + 3, n + 1}, c{o + 6, n + 2};
  EXPECT_EQ(orientationExacte(a.d(), b.d(), c.d()), 0);
  P2 c2{o + 6, std::nextafter(n + 2, 1e300)};
  EXPECT_EQ(orientationExacte(a.d(), b.d(), c2.d()), 1);
  EXPECT_EQ(orientationExacte(a.d(), c2.d(), b.d()), -1);
  // Four corners of a cell: on one circle; the fourth corner nudged in or out.
  P2 p{o, n}, q{o + 2, n}, r{o + 2, n + 2}, s{o, n + 2};
  EXPECT_EQ(dansCercleExact(p.d(), q.d(), r.d(), s.d()), 0);
  P2 dedans{std::nextafter(o, 1e300), std::nextafter(n + 2, 0.0)};
  EXPECT_EQ(dansCercleExact(p.d(), q.d(), r.d(), dedans.d()), 1);
  P2 dehors{std::nextafter(o, 0.0), n + 2};
  EXPECT_EQ(dansCercleExact(p.d(), q.d(), r.d(), dehors.d()), -1);
  EXPECT_EQ(dansCercleExact(p.d(), s.d(), r.d(), dedans.d()), -1);  // clockwise: sign reversed
}

// Points rounded from a line or a circle, at survey coordinates and at mixed magnitudes (where
// the coordinate differences are not exact doubles), compared with the independent signs.
TEST(ExactPredicates, AgreeWithIndependentSignsNearDegeneracy) {
  std::mt19937_64 rng(77);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_int_distribution<int> ulps(-3, 3);
  // Every fourth case is exactly degenerate: integers, eighths, and the twelve integer points
  // of a circle of radius 5.
  const double pythagore[12][2] = {{5, 0}, {-5, 0}, {0, 5}, {0, -5}, {3, 4}, {-3, 4},
                                   {3, -4}, {-3, -4}, {4, 3}, {-4, 3}, {4, -3}, {-4, -3}};
  int nuls = 0, surCercle = 0;
  for (int essai = 0; essai < 20000; ++essai) {
    const bool exact = essai % 4 == 0, melange = essai % 4 == 1;
    auto entier = [&](double v) { return exact ? std::round(v) : v; };
    auto pousser = [&](double v) {
      for (int k = exact ? 0 : ulps(rng); k != 0; k += k > 0 ? -1 : 1)
        v = std::nextafter(v, k > 0 ? 1e300 : -1e300);
      return v;
    };
    const double ox = entier(melange ? 0.1 * u(rng) : 600000.0 + 1000.0 * u(rng));
    const double oy = entier(melange ? 0.3 * u(rng) : 5200000.0 + 1000.0 * u(rng));
    const double etendue = melange ? 1e6 : 100.0;
    // Three points of one line.
    const double dx = entier(etendue * u(rng)), dy = entier(etendue * u(rng));
    const double t1 = std::round(8 * u(rng)) / 8, t2 = std::round(16 * u(rng)) / 8;
    P2 a{pousser(ox), pousser(oy)}, b{pousser(ox + t1 * dx), pousser(oy + t1 * dy)};
    P2 c{pousser(ox + t2 * dx), pousser(oy + t2 * dy)};
    const int attendu = signeOrientationTest(a.d(), b.d(), c.d());
    ASSERT_EQ(orientationExacte(a.d(), b.d(), c.d()), attendu) << essai;
    nuls += attendu == 0;
    // Four points of one circle.
    const double rayon = etendue * (0.1 + std::fabs(u(rng)));
    const double echelle = std::round(1.0 + 20.0 * std::fabs(u(rng)));
    P2 k[4];
    for (int i = 0; i < 4; ++i) {
      const double angle = 3.141592653589793 * u(rng);
      const double* q = pythagore[(essai + 3 * i) % 12];
      k[i] = exact ? P2{ox + echelle * q[0], oy + echelle * q[1]}
                   : P2{pousser(ox + rayon * std::cos(angle)), pousser(oy + rayon * std::sin(angle))};
    }
    const int cercle = signeCercleTest(k[0].d(), k[1].d(), k[2].d(), k[3].d());
    ASSERT_EQ(dansCercleExact(k[0].d(), k[1].d(), k[2].d(), k[3].d()), cercle) << essai;
    surCercle += cercle == 0;
  }
  // Some cases really were degenerate.
  EXPECT_GT(nuls, 1000);
  EXPECT_GT(surCercle, 1000);
}

}  // namespace
