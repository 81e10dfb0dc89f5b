// Clipping by a boundary: the clip conditions, and clipped areas against an independent
// Sutherland-Hodgman clip on random inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ge/geclip2d.h"
#include "ge/geclip2dinternal.h"
#include "ge/gegbl.h"

namespace {

using zr::ge::polygonArea;

// The corners run counter-clockwise from (x0,y0) when x0 < x1 and y0 < y1, so one helper serves
// for both the boundary and the subjects.
AcGePoint2dArray square(double x0, double y0, double x1, double y1) {
  return AcGePoint2dArray{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

TEST(GeClipBoundary, ConditionsOfTheClip) {
  AcGeClipBoundary2d clip;
  AcGePoint2dArray out;
  AcGe::ClipCondition cond = AcGe::kAllSegmentsInside;
  // cond is set to kAllSegmentsInside beforehand to show that an unset boundary overwrites it with
  // kInvalid.
  EXPECT_EQ(clip.clipPolygon(square(1, 1, 2, 2), out, cond), AcGe::eNotInitialized);
  EXPECT_EQ(cond, AcGe::kInvalid);
  ASSERT_EQ(clip.set(square(0, 0, 10, 10)), AcGe::eOk);

  // The polygon wound twice round the boundary.
  AcGePoint2dArray twice = square(-5, -5, 15, 15);
  // Appending the same square again makes a path that goes round the boundary twice.
  twice.append(square(-5, -5, 15, 15));
  struct Case { const char* what; AcGePoint2dArray raw; AcGe::ClipCondition cond; double area; };
  // A subject enclosing the boundary yields the whole 10×10 boundary, and overlapping a corner
  // keeps a 5×5 part; clockwise input gives the same area, hence fabs on the signed area; a
  // degenerate subject still returns eOk, with cond kInvalid.
  const Case cases[] = {
      {"inside", square(1, 1, 3, 4), AcGe::kAllSegmentsInside, 6},
      {"inside, touching the boundary", square(0, 0, 3, 4), AcGe::kAllSegmentsInside, 12},
      {"overlapping a corner", square(5, 5, 15, 15), AcGe::kSegmentsIntersect, 25},
      {"clockwise and overlapping", AcGePoint2dArray{{5, 5}, {5, 15}, {15, 15}, {15, 5}}, AcGe::kSegmentsIntersect, 25},
      {"outside", square(20, 20, 30, 30), AcGe::kAllSegmentsOutsideZeroWinds, 0},
      {"round the boundary", square(-5, -5, 15, 15), AcGe::kAllSegmentsOutsideOddWinds, 100},
      {"twice round the boundary", twice, AcGe::kAllSegmentsOutsideEvenWinds, 100},
      {"degenerate", AcGePoint2dArray{{1, 1}, {2, 2}, {1, 1}}, AcGe::kInvalid, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AcGeIntArray labels;
    ASSERT_EQ(clip.clipPolygon(c.raw, out, cond, &labels), AcGe::eOk);
    EXPECT_EQ(cond, c.cond);
    EXPECT_NEAR(std::fabs(polygonArea(out)), c.area, 1e-9);
    // labels gets exactly one entry per output point.
    EXPECT_EQ(labels.length(), out.length());
  }
  // Two pieces of a U-shaped polygon: the area is the sum of both.
  AcGePoint2dArray u{{2, -5}, {4, -5}, {4, 5}, {6, 5}, {6, -5}, {8, -5}, {8, 20}, {2, 20}};
  ASSERT_EQ(clip.clipPolygon(u, out, cond), AcGe::eOk);
  EXPECT_EQ(cond, AcGe::kSegmentsIntersect);
  // Inside the box the U covers x 2..8 over y 0..10, 6 × 10, less the notch x 4..6 under y 5, 2 ×
  // 5, leaving 50.
  EXPECT_NEAR(std::fabs(polygonArea(out)), 6 * 10 - 2 * 5, 1e-9);

  struct Bad { const char* what; AcGePoint2dArray boundary; };
  const Bad bad[] = {{"two points", AcGePoint2dArray{{0, 0}, {1, 1}}},
                     {"collinear", AcGePoint2dArray{{0, 0}, {1, 1}, {2, 2}}},
                     {"bow tie", AcGePoint2dArray{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}};
  // set refuses fewer than three points, collinear points, and a self-crossing outline.
  for (const auto& b : bad) EXPECT_EQ(AcGeClipBoundary2d().set(b.boundary), AcGe::eInvalidClipBoundary) << b.what;
}

TEST(GeClipBoundary, PolylinePieces) {
  // The two-corner constructor makes a rectangular boundary with no separate set call.
  AcGeClipBoundary2d clip(AcGePoint2d(0, 0), AcGePoint2d(10, 10));
  AcGePoint2dArray out;
  AcGe::ClipCondition cond;
  ASSERT_EQ(clip.clipPolyline(AcGePoint2dArray{{-5, 5}, {15, 5}}, out, cond), AcGe::eOk);
  EXPECT_EQ(cond, AcGe::kSegmentsIntersect);
  ASSERT_EQ(out.length(), 2);
  // The segment along y = 5 from -5 to 15 is cut at both sides of the box, which leaves 10 units.
  EXPECT_NEAR(out[0].distanceTo(out[1]), 10, 1e-12);
  clip.clipPolyline(AcGePoint2dArray{{1, 1}, {2, 8}}, out, cond);
  EXPECT_EQ(cond, AcGe::kAllSegmentsInside);
  clip.clipPolyline(AcGePoint2dArray{{11, 1}, {12, 8}}, out, cond);
  EXPECT_EQ(cond, AcGe::kAllSegmentsOutsideZeroWinds);
  EXPECT_TRUE(out.isEmpty());
}

// Independent clip of any polygon by a convex counter-clockwise one (Sutherland-Hodgman):
// its output may hold zero-area bridges, but its area is right.
AcGePoint2dArray sutherlandHodgman(const AcGePoint2dArray& subject, const AcGePoint2dArray& convex) {
  AcGePoint2dArray out = subject;
  // Once every point has been cut away, later edges have nothing to clip, so the loop stops early.
  for (int i = 0; i < convex.length() && !out.isEmpty(); ++i) {
    AcGePoint2d a = convex[i], b = convex[(i + 1) % convex.length()];
    // A counter-clockwise boundary has its inside to the left of each edge a→b, where the cross
    // product is positive; points on the edge count as inside.
    auto inside = [&](const AcGePoint2d& p) { return (b - a).crossProduct(p - a) >= 0; };
    AcGePoint2dArray in = out;
    out.removeAll();
    for (int k = 0; k < in.length(); ++k) {
      AcGePoint2d p = in[k], q = in[(k + 1) % in.length()];
      bool pi = inside(p), qi = inside(q);
      if (pi) out.append(p);
      if (pi != qi) {
        // t is where the signed cross product falls to zero between p and q; for values 2 at p and
        // -1 at q, t = 2 / (2 + 1) = 2/3.
        double t = (b - a).crossProduct(p - a) / ((b - a).crossProduct(p - a) - (b - a).crossProduct(q - a));
        out.append(p + (q - p) * t);
      }
    }
  }
  return out;
}

TEST(GeClipBoundary, AreasAgreeWithAnIndependentClip) {
  // A fixed seed makes every run draw the same 200 trials.
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> u(0, 1);
  const AcGeVector2d shift(1e6, 2e6);
  for (int trial = 0; trial < 200; ++trial) {
    // A convex boundary: points on an ellipse in angle order; a star-shaped subject.
    AcGePoint2dArray convex, star;
    int nb = 3 + trial % 6;
    for (int i = 0; i < nb; ++i) {
      // Each angle moves at most 0.8 of its own sector, so the points stay in angle order and the
      // boundary stays convex and counter-clockwise, as sutherlandHodgman needs.
      double a = 2 * AcGe::kPi * (i + 0.8 * u(rng)) / nb;
      convex.append(AcGePoint2d(20 * std::cos(a), 12 * std::sin(a)) + shift);
    }
    AcGePoint2d c(u(rng) * 30 - 15, u(rng) * 30 - 15);
    int ns = 3 + trial % 9;
    for (int i = 0; i < ns; ++i) {
      // Jitter of half a sector keeps the subject star-shaped about c, with radii from 3 to 23 so
      // that parts of it fall outside the boundary.
      double a = 2 * AcGe::kPi * (i + 0.5 * u(rng)) / ns, r = 3 + 20 * u(rng);
      // The shift to about (1e6, 2e6) tests the clip at large coordinates, where rounding is
      // coarser.
      star.append(AcGePoint2d(c.x + r * std::cos(a), c.y + r * std::sin(a)) + shift);
    }
    AcGeClipBoundary2d clip;
    ASSERT_EQ(clip.set(convex), AcGe::eOk) << trial;
    AcGePoint2dArray out;
    AcGe::ClipCondition cond;
    ASSERT_EQ(clip.clipPolygon(star, out, cond), AcGe::eOk);
    double expected = std::fabs(polygonArea(sutherlandHodgman(star, convex)));
    double got = std::fabs(polygonArea(out));
    // The tolerance is 1e-8 relative to the expected area, but never below 1e-8 absolute for small
    // areas.
    EXPECT_NEAR(got, expected, 1e-8 * std::max(1.0, expected)) << trial << " condition " << cond;
  }
}

}  // namespace
