// 2D segments: ordinates, slopes, point tests, areas between segments, simplification, storage.
#include "segment2d.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "CResbuf.h"
#include "compat/io.h"

namespace {

TEST(Segment2d, ConstructorOrdersEndsByX) {
  const segment2d s(5, 1, 2, 3, 7);
  EXPECT_EQ(s.x1, 2);
  EXPECT_EQ(s.y1, 3);
  EXPECT_EQ(s.x2, 5);
  EXPECT_EQ(s.y2, 1);
  EXPECT_EQ(s.kind, 7);
}

TEST(Segment2d, OrdinateAndAbscissaWithBounds) {
  const segment2d s(0, 0, 10, 5, 2);
  double v = 0;
  ASSERT_EQ(s.yEnX(4, &v, 1), 1);
  EXPECT_DOUBLE_EQ(v, 2);
  EXPECT_EQ(s.yEnX(10.000000000005, &v, 1), 1);  // within the 1e-12 margin
  EXPECT_EQ(s.yEnX(10.1, &v, 1), 0);
  EXPECT_EQ(s.yEnX(10.1, &v, 0), 1);  // unbounded: the line extends
  ASSERT_EQ(s.xEnY(2.5, &v, 1), 1);
  EXPECT_DOUBLE_EQ(v, 5);
  EXPECT_EQ(s.xEnY(5.0000001, &v, 1), 0);  // no margin on xEnY
  const segment2d presqueVertical(0, 0, 0.000001, 1, 2);
  EXPECT_EQ(presqueVertical.yEnX(0, &v, 0), 0);
  EXPECT_DOUBLE_EQ(presqueVertical.getPente(), 1 / 0.000001);
}

TEST(Segment2d, SlopeSentinels) {
  EXPECT_EQ(segment2d(1, 0, 1, 5, 2).getPente(), 1e36);
  EXPECT_EQ(segment2d(1, 5, 1, 0, 2).getPente(), -1e36);
  EXPECT_EQ(segment2d(1, 1, 1, 1, 2).getPente(), 1e36);
  EXPECT_EQ(segment2d(0, 1, 10, 1 + 1e-12, 2).getPente(), 0);
}

TEST(Segment2d, ContainsPointUsesParameterTolerance) {
  const segment2d s(0, 0, 10, 5, 2);
  EXPECT_EQ(s.contientPoint(4, 2), 1);
  EXPECT_EQ(s.contientPoint(4, 2.001), 0);
  EXPECT_EQ(s.contientPoint(-0.00001, -0.000005), 1);
  EXPECT_EQ(s.contientPoint(11, 5.5), 0);
  EXPECT_EQ(segment2d(3, 0, 3, 4, 2).contientPoint(3, 4.000001), 1);
  EXPECT_EQ(segment2d(0, 2, 4, 2, 2).contientPoint(5, 2), 0);
}

struct AreaCase {
  segment2d a, b;
  double negatives, positives;
};

TEST(Segment2d, AreasBetweenSegmentsSplitBySign) {
  const AreaCase cases[] = {
      {segment2d(0, 0, 10, 10, 2), segment2d(0, 10, 10, 0, 2), 25, 25},  // crossing in the middle
      {segment2d(0, 0, 10, 0, 2), segment2d(0, -2, 10, -2, 2), 0, 20},   // above all along
      {segment2d(0, -2, 10, -2, 2), segment2d(0, 0, 10, 0, 2), 20, 0},
      {segment2d(0, 0, 4, 0, 2), segment2d(2, 1, 8, 1, 2), 2, 0},        // common range [2, 4]
      {segment2d(0, 0, 4, 0, 2), segment2d(5, 1, 8, 1, 2), 0, 0},        // no common range
      // Crossing off the middle, at x = 2 (by hand: triangles 2 x 2 / 2 below, 8 x 8 / 2 above):
      // the two parts are each taken on their own side of the crossing.
      {segment2d(0, 0, 10, 10, 2), segment2d(0, 2, 10, 2, 2), 2, 32},
      {segment2d(0, 2, 10, 2, 2), segment2d(0, 0, 10, 10, 2), 32, 2},
      // Crossing inside the common range [2, 10] of segments that start apart: at x = 4
      // (y = 4 on both), 2 x 2 / 2 below, then 6 x 6 / 2 above.
      {segment2d(2, 2, 10, 10, 2), segment2d(0, 4, 12, 4, 2), 2, 18},
      // Touching at the start of the common range: nothing on the zero side.
      {segment2d(0, 0, 10, 10, 2), segment2d(0, 0, 10, 5, 2), 0, 25},
  };
  for (const auto& c : cases) {
    double n = -1, p = -1;
    c.a.surfacesEntre(c.b, &n, &p);
    EXPECT_NEAR(n, c.negatives, 1e-9);
    EXPECT_NEAR(p, c.positives, 1e-9);
  }
}

TEST(Segment2d, ExtractBetweenAbscissas) {
  const segment2d s(0, 0, 10, 5, 9);
  segment2d out;
  ASSERT_EQ(s.extraireEntre(&out, 2, 20), 1);
  EXPECT_DOUBLE_EQ(out.x1, 2);
  EXPECT_DOUBLE_EQ(out.y1, 1);
  EXPECT_DOUBLE_EQ(out.x2, 10);
  EXPECT_EQ(out.kind, 9);
  EXPECT_EQ(s.extraireEntre(&out, 11, 20), 0);
}

TEST(Segment2d, IntersectionOnSegmentsOrLines) {
  const segment2d b(0, 4, 4, 0, 2);
  double x = 0, y = 0;
  const segment2d c(0, 0, 1, 1, 2);  // the lines cross at (2, 2), beyond c's end
  EXPECT_EQ(c.intersection(b, &x, &y, 1), 0);
  ASSERT_EQ(c.intersection(b, &x, &y, 0), 1);
  EXPECT_NEAR(x, 2, 1e-12);
  EXPECT_NEAR(y, 2, 1e-12);

  // Touching, collinear and nearly parallel cases (by hand); the tolerances are 1e-10 on the
  // parameters and 1e-12 relative to the lengths on the determinant.
  const segment2d km(0, 4000, 4000, 0, 2);
  struct Cas {
    const char* nom;
    segment2d s;
    const segment2d* autre;
    int mode, attendu;
    double x, y;
  } cas[] = {
      {"touches at an end", segment2d(4, 0, 6, 2, 2), &b, 1, 1, 4, 0},
      {"a hair (1e-11 of the parameter) past the end", segment2d(4 + 4e-11, -4e-11, 6, 2, 2), &b, 1, 1, 4, 0},
      {"misses by 1e-6", segment2d(4 + 1e-6, 0, 6, 2, 2), &b, 1, 0, 0, 0},
      {"collinear and overlapping", segment2d(2, 2, 6, -2, 2), &b, 0, 0, 0, 0},
      {"a point", segment2d(2, 2, 2, 2, 2), &b, 0, 0, 0, 0},
      // Directions 1e-14 apart on lines of 4 km: parallel, though the determinant is 4e-7.
      {"nearly parallel lines of 4 km", segment2d(0, 4001, 4000, 1.0000000001, 2), &km, 0, 0, 0, 0},
      {"crossing lines of 4 km", segment2d(0, 0, 4000, 4000, 2), &km, 1, 1, 2000, 2000},
  };
  for (const Cas& c : cas) {
    x = y = -1;
    EXPECT_EQ(c.s.intersection(*c.autre, &x, &y, c.mode), c.attendu) << c.nom;
    if (c.attendu == 0) continue;
    EXPECT_NEAR(x, c.x, 1e-9) << c.nom;
    EXPECT_NEAR(y, c.y, 1e-9) << c.nom;
  }
}

std::vector<segment2d> simplifier(std::vector<segment2d> in, double tol, int couper) {
  CArray<segment2d> ligne;
  for (const auto& s : in) ligne.Add(s);
  simplifierLigneSegments(ligne, tol, couper);
  return {ligne.begin(), ligne.end()};
}

void expectSegment(const segment2d& s, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(s.x1, x1, 1e-12);
  EXPECT_NEAR(s.y1, y1, 1e-12);
  EXPECT_NEAR(s.x2, x2, 1e-12);
  EXPECT_NEAR(s.y2, y2, 1e-12);
}

TEST(Segment2d, SimplificationMergesNearlyEqualSlopes) {
  auto r = simplifier({segment2d(0, 0, 1, 1, 2), segment2d(1, 1, 2, 2.001, 2), segment2d(2, 2.001, 3, 0, 2)},
                      0.01, 0);
  ASSERT_EQ(r.size(), 2u);
  expectSegment(r[0], 0, 0, 2, 2.001);
  expectSegment(r[1], 2, 2.001, 3, 0);
  // Two collinear segments never close a run: the line is copied unchanged.
  r = simplifier({segment2d(0, 0, 1, 1, 2), segment2d(1, 1, 2, 2, 2)}, 0.01, 0);
  ASSERT_EQ(r.size(), 2u);
  r = simplifier({segment2d(-1, -1, 1, 1, 4)}, 0.01, 1);
  ASSERT_EQ(r.size(), 2u);
  expectSegment(r[0], -1, -1, 0, 0);
  expectSegment(r[1], 0, 0, 1, 1);
  EXPECT_EQ(r[1].kind, 4);
  EXPECT_TRUE(simplifier({}, 0.01, 1).empty());
}

TEST(Segment2d, StorageRoundTripsAndRefusesWideKinds) {
  const segment2d s(1.25, -3, 7.5, 2, -12);
  CResbuf rb;
  ASSERT_EQ(s.SaveToXrecord(rb), 1);
  rb.rewind();
  segment2d back;
  ASSERT_EQ(back.LoadFromXrecord(rb), 1);
  EXPECT_EQ(back.kind, -12);
  expectSegment(back, 1.25, -3, 7.5, 2);

  char path[] = "/tmp/segment2dXXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(s.SaveToFile(fd), 1);
  lseek(fd, 0, SEEK_SET);
  segment2d lu;
  ASSERT_EQ(lu.LoadFromFile(fd), 1);
  expectSegment(lu, 1.25, -3, 7.5, 2);
  segment2d large(0, 0, 1, 1, 70000);
  EXPECT_EQ(large.SaveToFile(fd), 0);
  CResbuf rb2;
  EXPECT_EQ(large.SaveToXrecord(rb2), 0);
  close(fd);
  std::remove(path);
}

}  // namespace
