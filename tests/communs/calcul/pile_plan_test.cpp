// Integer stack and ring; planes and prism volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "pileEntiers.h"
#include "plan3d.h"

namespace {

TEST(IntegerStack, DuplicatesOrderAndClear) {
  pileEntiers pile;
  pile.allouer(10);
  // With a second argument of 0, a value already on the stack is not pushed again, so the count
  // stays at 1; with 1 the duplicate goes in and the count becomes 2.
  pile.empiler(5, 0);
  pile.empiler(5, 0);
  EXPECT_EQ(pile.getNombre(), 1);
  pile.empiler(5, 1);
  EXPECT_EQ(pile.getNombre(), 2);
  pile.vider();
  // vider only resets the count, so contient sees no entries while the first slot of the array
  // still reads 5.
  EXPECT_EQ(pile.contient(5), 0);  // the old values are still in the array
  EXPECT_EQ(pile.getDonnees()[0], 5);
  // After the reset the stack is last in, first out: 1, 2, 3 pushed come back as 3, 2, 1, leaving
  // it empty.
  for (int v : {1, 2, 3}) pile.empiler(v, 1);
  EXPECT_EQ(pile.depiler(), 3);
  EXPECT_EQ(pile.depiler(), 2);
  EXPECT_EQ(pile.depiler(), 1);
  EXPECT_TRUE(pile.estVide());
}

TEST(IntegerStack, PastCapacityGrowsAndEmptyPopFails) {
  pileEntiers pile;
  EXPECT_EQ(pile.depiler(), -1);  // nothing allocated yet
  pile.allouer(2);
  // A capacity of 2 does not limit pushes: each of the 100 pushes must succeed, so the array grows
  // to hold at least 100.
  for (int v = 0; v < 100; ++v) ASSERT_EQ(pile.empiler(v, 0), 1);
  EXPECT_EQ(pile.getNombre(), 100);
  EXPECT_GE(pile.getCapacite(), 100);
  // Pops return the values in reverse push order, from 99 down to 0.
  for (int v = 99; v >= 0; --v) ASSERT_EQ(pile.depiler(), v);
  // Once emptied, a pop fails with -1 again and the count stays at 0.
  EXPECT_EQ(pile.depiler(), -1);
  EXPECT_EQ(pile.getNombre(), 0);
  pileEntiers jamaisAllouee;  // a push before any allouer allocates
  EXPECT_EQ(jamaisAllouee.empiler(4, 1), 1);
  EXPECT_EQ(jamaisAllouee.depiler(), 4);
}

TEST(IntegerRing, FillsThenReplacesInTurn) {
  anneauEntiers anneau(-1);
  // The values 100 to 131 fill the ring's 32 places in turn.
  for (int v = 100; v < 132; ++v) anneau.ajouter(v);
  anneau.ajouter(105);  // already held: nothing
  EXPECT_EQ(anneau.nombre(), 32);
  anneau.ajouter(200);  // 33rd: replaces place 31, the place filled last
  anneau.ajouter(201);  // 34th: place 0
  // premier reads place 0, which now holds 201.
  EXPECT_EQ(anneau.premier(), 201);
  int derniere = 0;
  // Walking places 1 to 31 ends on place 31, which holds 200 since the 33rd value went there.
  for (int i = 1; i < 32; ++i) derniere = anneau.suivant();
  EXPECT_EQ(derniere, 200);
  // Past the last place, suivant returns -1, matching the value given to the constructor.
  EXPECT_EQ(anneau.suivant(), -1);
}

TEST(Planes, CoefficientsAndInterpolation) {
  const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
  double a, b, c, d;
  // The plane through o, x and y is z = 0, so its normal is (0, 0, 1) with d = 0 in ax + by + cz +
  // d = 0.
  coefficientsPlan(o, x, y, &a, &b, &c, &d);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(d, 0);
  const double s1[3] = {10, 0, 10}, s2[3] = {0, 10, 0};
  double p[3] = {5, 2, 0};
  // The plane through o, (10, 0, 10) and (0, 10, 0) is z = x, so at (5, 2) z is 5.
  interpolerZSurPlan(o, s1, s2, p);
  EXPECT_NEAR(p[2], 5, 1e-12);
  // All three points have x = y, so they span the vertical plane x - y = 0 and c is 0.
  const double v0[3] = {0, 0, 1}, v1[3] = {1, 1, 2}, v2[3] = {2, 2, 6};  // one vertical plane
  coefficientsPlan(v0, v1, v2, &a, &b, &c, &d);
  EXPECT_EQ(c, 0);
  interpolerZSurPlan(v0, v1, v2, p);
  // On a vertical plane the expected 3 is the mean of the three z values, (1 + 2 + 6) / 3.
  EXPECT_DOUBLE_EQ(p[2], 3);
}

TEST(Planes, SegmentCrossingPositions) {
  // Cases against the plane z = 0: a segment crossing at its middle (position 2, t 0.5), one
  // wholly above (3, t -1), one lying in the plane (1, t 0), and one parallel off the plane (0, t
  // -1e38).
  struct Cas {
    double p0[3], p1[3];
    int position;
    double t;
  } cas[] = {
      {{0, 0, -1}, {0, 0, 1}, 2, 0.5},
      {{0, 0, 1}, {0, 0, 2}, 3, -1},
      {{0, 0, 0}, {1, 1, 0}, 1, 0},
      {{0, 0, 1}, {1, 1, 1}, 0, -1e38},
  };
  for (const auto& k : cas) {
    // Starting from -5 makes any call that leaves the position unset fail the check.
    int position = -5;
    // The coefficients 0, 0, 1, 0 describe the plane z = 0.
    double t = intersectionDroitePlan(k.p0, k.p1, 0, 0, 1, 0, &position);
    EXPECT_EQ(position, k.position);
    EXPECT_DOUBLE_EQ(t, k.t);
  }
  // The triangle lies in the plane z = y; the vertical segment at (1, 1) is inside its x-y
  // footprint and meets it at z 1, while the one at (5, 5) lies outside it.
  const double s0[3] = {0, 0, 0}, s1[3] = {4, 0, 0}, s2[3] = {0, 4, 4};
  const double q0[3] = {1, 1, -5}, q1[3] = {1, 1, 5}, r0[3] = {5, 5, -5}, r1[3] = {5, 5, 5};
  double out[3];
  ASSERT_EQ(intersectionSegmentTriangle3D(out, q0, q1, s0, s1, s2), 1);
  EXPECT_NEAR(out[2], 1, 1e-12);
  EXPECT_EQ(intersectionSegmentTriangle3D(out, r0, r1, s0, s1, s2), 0);
}

TEST(Planes, ClassAltitudesAndIntersection) {
  plan3d horizontal;
  double p[3] = {7, -3, 99};
  // A default plan3d is horizontal at z = 0, so any point gets z 0.
  horizontal.calculerZ(p);
  EXPECT_EQ(p[2], 0);
  const double a[3] = {0, 0, 1}, b[3] = {1, 0, 3}, c[3] = {0, 1, 4};
  // The plane through a, b and c is z = 1 + 2x + 3y, so at (7, -3) z is 6.
  plan3d incline(a, b, c);
  EXPECT_DOUBLE_EQ(incline.zEn(p), 1 + 2 * 7 + 3 * -3);
  // The plane 1x + 0y + 0z - 2 = 0 is the vertical plane x = 2; having no z, it sets z to 0 and
  // zEn returns 0.
  plan3d vertical(1, 0, 0, -2);
  p[2] = 5;
  vertical.calculerZ(p);
  EXPECT_EQ(p[2], 0);
  double x = 1, y = 1;
  EXPECT_EQ(vertical.zEn(&x, &y), 0);

  double point[3] = {9, 9, 9}, dir[3] = {9, 9, 9};
  // The planes z = 1 and z = 3.5 are parallel: the call returns 0 and leaves point and dir
  // untouched.
  EXPECT_EQ(plan3d(0, 0, 1, -1).intersecterAvec(plan3d(0, 0, 2, -7), point, dir), 0);
  EXPECT_EQ(point[0], 9);
  ASSERT_EQ(incline.intersecterAvec(vertical, point, dir), 1);
  // The point and the point 3.5 directions further on must both satisfy the inclined plane's
  // equation and x = 2, so the returned line lies on both planes.
  for (double s : {0.0, 3.5}) {
    double q[3] = {point[0] + s * dir[0], point[1] + s * dir[1], point[2] + s * dir[2]};
    EXPECT_NEAR(incline.a * q[0] + incline.b * q[1] + incline.c * q[2] + incline.d, 0, 1e-9);
    EXPECT_NEAR(q[0], 2, 1e-9);
  }
}

TEST(PrismVolumes, HandValueAndNumericalIntegration) {
  const double t[9] = {0, 0, 3, 1, 0, 6, 0, 1, 9};
  // Triangle (0, 0), (1, 0), (0, 1) of area 0.5 under heights 3, 6, 9 averaging 6 gives 3.
  EXPECT_DOUBLE_EQ(volumePrisme(t), 3.0);
  const double bas[9] = {0, 0, 1, 1, 0, 1, 0, 1, 1};
  // Top minus bottom heights sum to 18 - 3, a mean of 5 over the 0.5 area, so 2.5; swapping the
  // triangles gives -2.5.
  EXPECT_DOUBLE_EQ(volumeEntreTriangles(bas, t), 0.5 * (18 - 3) / 3.0);
  EXPECT_DOUBLE_EQ(volumeEntreTriangles(t, bas), -0.5 * (18 - 3) / 3.0);

  // Midpoint integration of the plane's z over a fine grid of the triangle.
  std::mt19937 rng(3);
  // Heights are drawn non-negative so that the largest height bounds each cell's contribution in
  // the tolerance.
  std::uniform_real_distribution<double> u(-10, 10), zz(0, 20);
  for (int k = 0; k < 20; ++k) {
    double tri[9];
    for (int i = 0; i < 3; ++i) tri[3 * i] = u(rng), tri[3 * i + 1] = u(rng), tri[3 * i + 2] = zz(rng);
    double x0 = std::min({tri[0], tri[3], tri[6]}), x1 = std::max({tri[0], tri[3], tri[6]});
    double y0 = std::min({tri[1], tri[4], tri[7]}), y1 = std::max({tri[1], tri[4], tri[7]});
    // With 400 by 400 cells over the bounding box, each cell is small against the triangle.
    const int n = 400;
    double hx = (x1 - x0) / n, hy = (y1 - y0) / n, somme = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        double q[3] = {x0 + (i + 0.5) * hx, y0 + (j + 0.5) * hy, 0};
        // The three edge cross products share a sign (or are zero) exactly when the cell centre is
        // inside or on the triangle, whichever way its vertices turn.
        double ab = (tri[3] - tri[0]) * (q[1] - tri[1]) - (tri[4] - tri[1]) * (q[0] - tri[0]);
        double bc = (tri[6] - tri[3]) * (q[1] - tri[4]) - (tri[7] - tri[4]) * (q[0] - tri[3]);
        double ca = (tri[0] - tri[6]) * (q[1] - tri[7]) - (tri[1] - tri[7]) * (q[0] - tri[6]);
        if (!((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0))) continue;
        // The plane's z at the cell centre, times the cell area, adds one column to the sum.
        interpolerZSurPlan(tri, tri + 3, tri + 6, q);
        somme += q[2] * hx * hy;
      }
    double v = volumePrisme(tri);
    // The grid misses or adds at most the cells along the border.
    double perimetre = std::hypot(tri[3] - tri[0], tri[4] - tri[1]) +
                       std::hypot(tri[6] - tri[3], tri[7] - tri[4]) +
                       std::hypot(tri[0] - tri[6], tri[1] - tri[7]);
    double zmax = std::max({tri[2], tri[5], tri[8]});
    // The border strip has the perimeter's length and at most a cell diagonal's width, with
    // columns no higher than the largest vertex height.
    EXPECT_NEAR(somme, v, perimetre * std::hypot(hx, hy) * zmax) << k;
  }
}

}  // namespace
