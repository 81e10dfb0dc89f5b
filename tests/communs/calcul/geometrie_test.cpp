// Plane geometry: numeric cases worked by hand, and properties against brute force.
#include "Geometrie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(Orientation, TurnsAndDegenerateInput) {
  struct Cas {
    double p1[2], p2[2], p3[2];
    double attendu;
  } cas[] = {
      {{0, 0}, {1, 0}, {1, 1}, -1.0},   // left turn
      {{0, 0}, {1, 0}, {1, -1}, 1.0},   // right turn
      {{0, 0}, {1, 0}, {2, 0}, 0.0},    // collinear
      {{0, 0}, {0, 0}, {2, 3}, 0.0},    // p1 = p2
      {{1, 1}, {2, 2}, {2, 2}, 0.0},    // p2 = p3
      // Large survey coordinates: the L1 normalisation keeps the sign of a tiny turn.
      {{600000, 200000}, {600001, 200000}, {600002, 200000.001}, -0.001 / 1.001},
  };
  for (const auto& c : cas)
    EXPECT_NEAR(orientationPoints(c.p1, c.p2, c.p3), c.attendu, 1e-9) << c.p3[0];
}

TEST(PointInTriangle, TolerantTestAtCornersEdgesAndOutside) {
  const double a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {0, 1};
  struct Cas {
    double p[2];
    int attendu;
  } cas[] = {
      {{0, 0}, 1}, {{1, 0}, 1}, {{0.5, 0.5}, 1}, {{0.25, 0.25}, 1},
      {{0.5, -1e-9}, 1},  // within the tolerance outside an edge
      {{0.5, -0.1}, 0}, {{1, 1}, 0}, {{-1e-3, 0.5}, 0},
  };
  for (const auto& k : cas) {
    EXPECT_EQ(pointDansTriangleTol(k.p, a, b, c), k.attendu) << k.p[0] << "," << k.p[1];
    EXPECT_EQ(pointDansTriangleTol(k.p, a, c, b), k.attendu) << "clockwise " << k.p[0];
  }
}

// Brute force: barycentric coordinates with exact-enough arithmetic on small integers.
TEST(PointInTriangle, AgreesWithBarycentricOnRandomPoints) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-50, 50);
  for (int i = 0; i < 4000; ++i) {
    double a[2] = {double(coord(rng)), double(coord(rng))};
    double b[2] = {double(coord(rng)), double(coord(rng))};
    double c[2] = {double(coord(rng)), double(coord(rng))};
    double p[2] = {coord(rng) / 2.0, coord(rng) / 2.0};
    double d = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
    if (d == 0) continue;
    // Sub-areas are exact here (small integers and halves), so signs are exact too.
    double l1 = ((b[0] - p[0]) * (c[1] - p[1]) - (c[0] - p[0]) * (b[1] - p[1])) / d;
    double l2 = ((c[0] - p[0]) * (a[1] - p[1]) - (a[0] - p[0]) * (c[1] - p[1])) / d;
    double l3 = ((a[0] - p[0]) * (b[1] - p[1]) - (b[0] - p[0]) * (a[1] - p[1])) / d;
    int dedans = (l1 >= 0 && l2 >= 0 && l3 >= 0) ? 1 : 0;
    ASSERT_EQ(pointDansTriangle(a, b, c, p), dedans) << i << " " << a[0] << "," << a[1] << " " << b[0] << "," << b[1] << " " << c[0] << "," << c[1] << " p " << p[0] << "," << p[1];
    ASSERT_EQ(pointDansTriangleTol(p, a, b, c), dedans) << i;
  }
}

TEST(SegmentCrossing, EndsAndParallels) {
  const double a1[2] = {0, 0}, a2[2] = {2, 0};
  struct Cas {
    double b1[2], b2[2];
    int attendu;
  } cas[] = {
      {{1, -1}, {1, 1}, 1},
      {{1, -1}, {1, 0}, 0},  // ends on the first segment: b2 does not count
      {{1, 0}, {1, 1}, 1},   // starts on it
      {{0, 1}, {2, 1}, 0},   // parallel
      {{3, -1}, {3, 1}, 0},  // beyond a2
      {{1, 0}, {3, 0}, 0},   // collinear and overlapping: parallel, no single crossing
      {{0, -1}, {0, 1}, 1},  // touches a1
      {{2, -1}, {2, 1}, 1},  // touches a2
      {{2, 1}, {3, 1}, 0},   // misses a2 by 1
  };
  for (const auto& c : cas) EXPECT_EQ(segmentsSeCoupent(a1, a2, c.b1, c.b2), c.attendu);

  double pt[3], ta = -5, tb = -5;
  ASSERT_EQ(intersectionSegments(a1, a2, cas[0].b1, cas[0].b2, pt, 0, &ta, &tb), 1);
  EXPECT_DOUBLE_EQ(pt[0], 1.0);
  EXPECT_DOUBLE_EQ(pt[1], 0.0);
  EXPECT_DOUBLE_EQ(ta, 0.5);
  EXPECT_DOUBLE_EQ(tb, 0.5);
  const double c1[2] = {0, 0}, c2[2] = {1, 0}, d1[2] = {2, -1}, d2[2] = {2, 1};
  EXPECT_EQ(intersectionSegments(c1, c2, d1, d2, pt, 0, nullptr, nullptr), 0);
  ASSERT_EQ(intersectionSegments(c1, c2, d1, d2, pt, 1, nullptr, nullptr), 1);
  EXPECT_DOUBLE_EQ(pt[0], 2.0);
  ta = tb = 42;
  EXPECT_EQ(intersectionSegments(a1, a2, cas[3].b1, cas[3].b2, pt, 1, &ta, &tb), 0);
  EXPECT_EQ(ta, 42);  // parallel: parameters untouched

  // The parameters have a margin of 1e-8: a touch just past an end still counts, a little
  // further it does not; collinear segments have no single crossing even as lines.
  struct CasParametres {
    double b1[2], b2[2];
    int attendu;
  } bornes[] = {
      {{2 + 1e-9, -1}, {2 + 1e-9, 1}, 1},
      {{2 + 1e-6, -1}, {2 + 1e-6, 1}, 0},
      {{1, 1e-9}, {1, 1}, 1},
      {{1, 1e-6}, {1, 1}, 0},
      {{1, 0}, {3, 0}, 0},
  };
  for (const auto& c : bornes)
    EXPECT_EQ(intersectionSegments(a1, a2, c.b1, c.b2, pt, 0, nullptr, nullptr), c.attendu) << c.b1[0] << " " << c.b1[1];
  EXPECT_EQ(intersectionSegments(a1, a2, bornes[4].b1, bornes[4].b2, pt, 1, nullptr, nullptr), 0);
}

// Brute force: sample one segment finely and look for a sign change of the side of the other.
// The one crossing of lines, by two points or by a point and a direction: det = u x v and the
// parameters worked by hand; a line without direction is parallel to every line (det 0).
TEST(LineCrossing, ByPointsAndByDirections) {
  struct Cas {
    double a[2], u[2], b[2], v[2];
    double det, ta, tb;
  } cas[] = {
      {{0, 0}, {2, 0}, {1, -1}, {0, 2}, 4, 0.5, 0.5},     // crossing at (1, 0)
      {{0, 0}, {1, 1}, {3, 0}, {-1, 1}, 2, 1.5, 1.5},     // crossing at (1.5, 1.5)
      {{5, 5}, {1, 0}, {0, 0}, {2, 0}, 0, 0, 0},          // parallel
      {{1, 2}, {0, 0}, {0, 0}, {1, 1}, 0, 0, 0},          // no direction
      {{0, 0}, {0, 1}, {-4, 8}, {1, 0}, -1, 8, 4},        // the other way round: det < 0
  };
  for (const auto& c : cas) {
    const droitesCroisees d = croiserDirections(c.a, c.u, c.b, c.v);
    const double a2[2] = {c.a[0] + c.u[0], c.a[1] + c.u[1]}, b2[2] = {c.b[0] + c.v[0], c.b[1] + c.v[1]};
    const droitesCroisees p = croiserDroites(c.a, a2, c.b, b2);
    EXPECT_EQ(d.det, c.det) << c.a[0] << "," << c.a[1];
    EXPECT_EQ(p.det, c.det) << c.a[0] << "," << c.a[1];
    if (c.det == 0) continue;
    EXPECT_DOUBLE_EQ(d.numA / d.det, c.ta) << c.a[0] << "," << c.a[1];
    EXPECT_DOUBLE_EQ(d.numB / d.det, c.tb) << c.a[0] << "," << c.a[1];
    EXPECT_DOUBLE_EQ(p.numA / p.det, c.ta) << c.a[0] << "," << c.a[1];
    EXPECT_DOUBLE_EQ(p.numB / p.det, c.tb) << c.a[0] << "," << c.a[1];
  }
}

TEST(SegmentCrossing, AgreesWithExactOrientationOnRandomSegments) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coord(0, 20);
  auto cote = [](const double* a, const double* b, const double* p) {
    double v = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
    return (v > 0) - (v < 0);
  };
  int croisements = 0;
  for (int i = 0; i < 5000; ++i) {
    double p[4][2];
    for (auto& q : p) q[0] = coord(rng), q[1] = coord(rng);
    int s1 = cote(p[0], p[1], p[2]), s2 = cote(p[0], p[1], p[3]);
    int s3 = cote(p[2], p[3], p[0]), s4 = cote(p[2], p[3], p[1]);
    // Only proper crossings and clear misses: touching cases have their own table above.
    if (s1 == 0 || s2 == 0 || s3 == 0 || s4 == 0) continue;
    int attendu = (s1 != s2 && s3 != s4) ? 1 : 0;
    croisements += attendu;
    ASSERT_EQ(segmentsSeCoupent(p[0], p[1], p[2], p[3]), attendu) << i;
    double pt[3];
    ASSERT_EQ(intersectionSegments(p[0], p[1], p[2], p[3], pt, 0, nullptr, nullptr), attendu) << i;
  }
  EXPECT_GT(croisements, 100);
}

TEST(PointOnSegment, AxisAlignedSlantedAndDegenerate) {
  struct Cas {
    double a[2], b[2], p[2];
    int attendu;
  } cas[] = {
      {{0, 0}, {0, 2}, {0, 1}, 1}, {{0, 0}, {0, 2}, {0, 3}, 0}, {{0, 0}, {2, 0}, {2, 0}, 1},
      {{0, 0}, {2, 0}, {1, 1e-7}, 0}, {{0, 0}, {2, 2}, {1, 1}, 1}, {{0, 0}, {2, 2}, {1, 1.1}, 0},
      {{0, 0}, {2, 2}, {3, 3}, 0}, {{1, 1}, {1, 1}, {1, 1}, 1}, {{1, 1}, {1, 1}, {1, 2}, 0},
  };
  for (const auto& c : cas) EXPECT_EQ(pointSurSegment(c.a, c.b, c.p), c.attendu) << c.p[0];
}

TEST(Angles, SweepsSectorsAndApexAngles) {
  struct Cas {
    double x, attendu;
  } balayages[] = {{0, 2 * kPi},    {-kPi / 2, 3 * kPi / 2}, {5 * kPi, kPi}, {1e-7, 2 * kPi},
                   {-1e-17, 2 * kPi}, {2 * kPi, 2 * kPi},     {-7 * kPi, kPi}};
  for (const auto& c : balayages) EXPECT_NEAR(normaliserBalayage(c.x), c.attendu, 1e-12) << c.x;

  const double o[2] = {0, 0}, e[2] = {1, 0}, s[2] = {0, -1}, w[2] = {-1, 0.01};
  EXPECT_NEAR(angleAuSommet(o, e, s), kPi / 2, 1e-15);
  EXPECT_NEAR(angleAuSommet(o, s, e), kPi / 2, 1e-15);
  EXPECT_NEAR(angleAuSommet(o, e, w), kPi - 0.01, 1e-4);
  EXPECT_NEAR(atan2Positive(-1, 0), 3 * kPi / 2, 1e-15);
  // Directions stay below 2 pi, also a hair below east.
  EXPECT_EQ(atan2Positive(-1e-300, 1), 0.0);
  EXPECT_EQ(atan2Positive(-1e-17, 1), 0.0);
  EXPECT_LT(atan2Positive(-1e-15, 1), 2 * kPi);
  // Sector from 3pi/2 through 0 to pi/2 (wrapping): east is in, west is not.
  EXPECT_EQ(angleDansSecteur(o, 3 * kPi / 2, kPi / 2, e), 1);
  EXPECT_EQ(angleDansSecteur(o, 3 * kPi / 2, kPi / 2, w), 0);
  EXPECT_EQ(angleDansSecteur(o, 0, 0, e), 1);  // a null sweep holds its one direction
  EXPECT_EQ(angleDansSecteur(o, 0, 0, s), 0);
  // A whole circle (end a turn after the start) holds every direction.
  EXPECT_EQ(angleDansSecteur(o, 0, 2 * kPi, w), 1);
  EXPECT_EQ(angleDansSecteur(o, kPi, 3 * kPi, e), 1);
}

// The one distance on arrays, coordinate pairs and points with x and y: the same bits, in
// either order (3-4-5 by hand, and far from the origin where the differences round).
TEST(Distances, EveryFormOfThePlaneDistance) {
  struct xy {
    double x, y;
  };
  struct Cas {
    double a[2], b[2], attendu;
  } cas[] = {{{1, 2}, {4, 6}, 5}, {{652345.125, 5123456.5}, {652348.125, 5123452.5}, 5}, {{0, 0}, {0, 0}, 0}};
  for (const auto& c : cas) {
    const xy pa{c.a[0], c.a[1]}, pb{c.b[0], c.b[1]};
    EXPECT_EQ(distanceXY(c.a, c.b), c.attendu);
    EXPECT_EQ(distanceXY(c.b, c.a), c.attendu);
    EXPECT_EQ(distanceXY(c.a[0], c.a[1], c.b[0], c.b[1]), c.attendu);
    EXPECT_EQ(distanceXY(pa, pb), c.attendu);
    EXPECT_EQ(distanceXY(pb, pa), c.attendu);
  }
}

TEST(Distances, LineParameterAndDegenerateLine) {
  const double p[2] = {1, 1}, a[2] = {0, 0};
  double t = 0;
  EXPECT_DOUBLE_EQ(distance2PointLineParam(p, a, a, &t), 2.0);
  EXPECT_EQ(t, 1e36);
  const double b[2] = {4, 0}, q[2] = {1, 3};
  EXPECT_DOUBLE_EQ(distance2PointLineParam(q, a, b, &t), 9.0);
  EXPECT_DOUBLE_EQ(t, 0.25);
  // Survey coordinates: the shift keeps the result exact.
  const double A[2] = {654321.5, 123456.25}, B[2] = {654325.5, 123456.25}, Q[2] = {654322.5, 123459.25};
  EXPECT_DOUBLE_EQ(distance2PointLineParam(Q, A, B, &t), 9.0);
  EXPECT_DOUBLE_EQ(parametreProjection(q, a, b), 0.25);
  EXPECT_EQ(parametreProjection(q, a, a), 0.0);  // no direction: defined, not NaN
  double r[2] = {3, 4};
  placerADistance(r, a, 10);
  EXPECT_NEAR(r[0], 6, 1e-12);
  EXPECT_NEAR(r[1], 8, 1e-12);
}

TEST(Arcs, TwoUnitCirclesAndNullSweeps) {
  const double c1[2] = {0, 0}, c2[2] = {1, 0};
  double p1[3], p2[3];
  ASSERT_EQ(intersectionArcs(c1, 1, 0, 2 * kPi, c2, 1, 0, 2 * kPi, p1, p2), 2);
  EXPECT_NEAR(p1[0], 0.5, 1e-12);
  EXPECT_NEAR(p1[1], std::sqrt(3) / 2, 1e-12);
  EXPECT_NEAR(p2[0], 0.5, 1e-12);
  EXPECT_NEAR(p2[1], -std::sqrt(3) / 2, 1e-12);
  // An arc with start = end holds the direction 0 only, so neither crossing counts.
  EXPECT_EQ(intersectionArcs(c1, 1, 0, 0, c2, 1, 0, 2 * kPi, p1, p2), 0);
  // Upper half of the first circle only: one crossing.
  ASSERT_EQ(intersectionArcs(c1, 1, 0, kPi, c2, 1, 0, 2 * kPi, p1, p2), 1);
  EXPECT_GT(p1[1], 0);
  // Vertical centre line (dx = 0), tangent circles and concentric ones.
  const double c3[2] = {0, 1};
  ASSERT_EQ(intersectionArcs(c1, 1, 0, 2 * kPi, c3, 1, 0, 2 * kPi, p1, p2), 2);
  EXPECT_NEAR(p1[1], 0.5, 1e-12);
  const double c4[2] = {2, 0};
  EXPECT_EQ(intersectionArcs(c1, 1, 0, 2 * kPi, c4, 1, 0, 2 * kPi, p1, p2), 1);
  EXPECT_EQ(intersectionArcs(c1, 1, 0, 2 * kPi, c1, 2, 0, 2 * kPi, p1, p2), 0);
  EXPECT_EQ(intersectionArcs(c1, 1, 0, kPi, c1, 1, kPi / 2, 3 * kPi / 2, p1, p2), 100);
  EXPECT_EQ(intersectionArcs(c1, 1, 0, kPi / 2, c1, 1, kPi, 3 * kPi / 2, p1, p2), 0);
}

TEST(Arcs, FromBulge) {
  const double p1[3] = {0, 0, 0}, p2[3] = {2, 0, 2};
  double c[3], r, d, f;
  arcDepuisBulge(p1, p2, 1, c, &r, &d, &f);
  EXPECT_NEAR(c[0], 1, 1e-12);
  EXPECT_NEAR(c[1], 0, 1e-12);
  EXPECT_NEAR(c[2], 1, 1e-12);
  EXPECT_NEAR(r, std::sqrt(8.0) / 2, 1e-12);  // the 3D chord length sets the radius
  EXPECT_NEAR(d, kPi, 1e-12);
  EXPECT_NEAR(f, 0, 1e-12);
  const double q2[3] = {2, 0, 0};
  arcDepuisBulge(p1, q2, -1, c, &r, &d, &f);
  EXPECT_NEAR(r, 1, 1e-12);
  EXPECT_NEAR(d, 0, 1e-12);
  EXPECT_NEAR(f, kPi, 1e-12);
  arcDepuisBulge(p1, q2, 1e-8, c, &r, &d, &f);
  EXPECT_EQ(r, 0);
  EXPECT_NEAR(f, kPi, 1e-15);
}

TEST(Clipping, SegmentPartInsideTriangle) {
  const double tri[9] = {0, 0, 0, 4, 0, 0, 0, 4, 0};
  double out[6];
  struct Cas {
    double a[2], b[2];
    int n;
    double premier[2], second[2];
  } cas[] = {
      {{1, 1}, {2, 1}, 2, {1, 1}, {2, 1}},       // both inside
      {{1, 1}, {1, -3}, 2, {1, 1}, {1, 0}},      // one inside
      {{-1, 1}, {5, 1}, 2, {0, 1}, {3, 1}},      // through: edges 1-2 then 2-0
      {{-1, 5}, {-2, 6}, 0, {0, 0}, {0, 0}},     // misses
  };
  for (const auto& c : cas) {
    int n = decouperSegmentParTriangle(c.a, c.b, tri, out);
    ASSERT_EQ(n, c.n) << c.a[0];
    if (n < 2) continue;
    // The crossings come edge by edge, so compare as a set of two points.
    bool direct = std::hypot(out[0] - c.premier[0], out[1] - c.premier[1]) < 1e-9 &&
                  std::hypot(out[2] - c.second[0], out[3] - c.second[1]) < 1e-9;
    bool inverse = std::hypot(out[2] - c.premier[0], out[3] - c.premier[1]) < 1e-9 &&
                   std::hypot(out[0] - c.second[0], out[1] - c.second[1]) < 1e-9;
    EXPECT_TRUE(direct || inverse) << c.a[0];
  }
}

TEST(Altitudes, AlongAnEdge) {
  sommetMnt a{0, 0, 10, 0, 0}, b{4, 8, 20, 1, 0}, dst{9, 9, 9, 7, 7};
  ASSERT_EQ(pointAAltitude(&dst, &a, &b, nullptr, 12.5), 1);
  EXPECT_DOUBLE_EQ(dst.x, 1);
  EXPECT_DOUBLE_EQ(dst.y, 2);
  EXPECT_DOUBLE_EQ(dst.z, 12.5);
  EXPECT_EQ(dst.utilise, 7);  // flags untouched by the interpolation
  ASSERT_EQ(pointAAltitude(&dst, &a, &b, nullptr, 20), 1);
  EXPECT_EQ(dst.utilise, 1);  // the whole record of b
  // A level edge away from the altitude has no point there: no division, dst unchanged.
  sommetMnt c{1, 1, 5, 0, 0}, d{2, 2, 5, 0, 0}, avant = dst;
  EXPECT_EQ(pointAAltitude(&dst, &c, &d, nullptr, 6), 0);
  EXPECT_EQ(std::memcmp(&dst, &avant, sizeof dst), 0);
  // A level edge at the altitude: the end nearer to prev, else by a's flag.
  sommetMnt prev{2.1, 2.1, 0, 0, 0};
  ASSERT_EQ(pointAAltitude(&dst, &c, &d, &prev, 5), 1);
  EXPECT_DOUBLE_EQ(dst.x, 2);
  ASSERT_EQ(pointAAltitude(&dst, &c, &d, nullptr, 5), 1);
  EXPECT_DOUBLE_EQ(dst.x, 1);

  double p[3] = {1, 0, 0};
  const double s1[3] = {0, 0, 0}, s2[3] = {4, 0, 8};
  interpolerZSurSegment(s1, s2, p);
  EXPECT_DOUBLE_EQ(p[2], 2);
  const double v1[3] = {0, 0, 0}, v2[3] = {0, 0, 8};  // vertical segment: the mean
  interpolerZSurSegment(v1, v2, p);
  EXPECT_DOUBLE_EQ(p[2], 4);
}

TEST(Areas, TrianglesAndPolygons) {
  const double a[3] = {600000.5, 200000.5, 0}, b[3] = {600004.5, 200000.5, 3},
               c[3] = {600000.5, 200003.5, 0};
  EXPECT_DOUBLE_EQ(aireTriangle(a, b, c), 6.0);
  EXPECT_DOUBLE_EQ(aireTriangleMin(a, b, c), 6.0);
  EXPECT_NEAR(aireTriangle3D(a, b, c), 0.5 * 5 * 3, 1e-9);  // right angle at a: legs 5 and 3
  EXPECT_EQ(aireTriangle3D(a, a, c), 0.0);
  const double carre[] = {0, 0, 2, 0, 2, 2, 0, 2};
  EXPECT_DOUBLE_EQ(airePolygone(carre, 4), 4.0);
  const double enU[] = {0, 0, 3, 0, 3, 3, 2, 3, 2, 1, 1, 1, 1, 3, 0, 3};
  EXPECT_DOUBLE_EQ(airePolygone(enU, 8), 7.0);
  EXPECT_DOUBLE_EQ(airePolygone(carre, 2), 0.0);
  // Far from the origin the area keeps its digits: the exact area of these doubles (Python's
  // fractions) is 4.409999945163726; a sum of products of whole coordinates loses 6e-7 here.
  const double loin[] = {1e9 + 0.1, 1e9 + 0.2, 1e9 + 1.3, 1e9 + 0.1, 1e9 + 1.7, 1e9 + 3.9, 1e9 + 0.3, 1e9 + 3.3};
  EXPECT_NEAR(airePolygone(loin, 4), 4.409999945163726, 1e-12);
}

}  // namespace
