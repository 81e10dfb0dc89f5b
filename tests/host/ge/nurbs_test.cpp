// NURBS curves: evaluation, derivatives, sampling tolerance, length, splitting and joining.
#include <gtest/gtest.h>

#include <cmath>

#include "ge/gegbl.h"
#include "ge/gelinear3d.h"
#include "ge/genurb3d.h"

namespace {

// Quarter of the unit circle from (1,0) to (0,1): rational quadratic with middle weight
// cos(45 deg).
AcGeNurbCurve3d quarterCircle() {
  AcGeKnotVector k{0, 0, 0, 1, 1, 1};
  AcGePoint3dArray p{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  AcGeDoubleArray w{1, std::sqrt(0.5), 1};
  return AcGeNurbCurve3d(2, k, p, w);
}

// A cubic whose curvature grows along it, like a transition spiral, in survey coordinates.
AcGeNurbCurve3d spiralLike() {
  AcGeKnotVector k{0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
  AcGePoint3dArray p{{1e6, 2e6, 0},       {1e6 + 30, 2e6, 0},     {1e6 + 60, 2e6 + 1, 0},
                     {1e6 + 88, 2e6 + 8, 0}, {1e6 + 110, 2e6 + 25, 0}, {1e6 + 122, 2e6 + 48, 0}};
  return AcGeNurbCurve3d(3, k, p);
}

double polylineLength(const AcGeNurbCurve3d& c, int n) {
  double len = 0;
  AcGePoint3d prev = c.startPoint();
  for (int i = 1; i <= n; ++i) {
    AcGePoint3d q = c.evalPoint(c.startParam() + (c.endParam() - c.startParam()) * i / n);
    len += q.distanceTo(prev);
    prev = q;
  }
  return len;
}

TEST(GeNurbs, RationalQuarterCircleAndValidity) {
  AcGeNurbCurve3d c = quarterCircle();
  ASSERT_TRUE(c.isValid());
  EXPECT_TRUE(c.isRational());
  for (double t = 0; t <= 1.0; t += 0.05) EXPECT_NEAR(c.evalPoint(t).asVector().length(), 1.0, 1e-14);
  EXPECT_NEAR(c.length(), AcGe::kPi / 2, 1e-10);
  // Derivatives against central differences.
  AcGeVector3dArray d;
  double t = 0.37, h = 1e-5;
  c.evalPoint(t, 2, d);
  AcGeVector3d fd1 = (c.evalPoint(t + h) - c.evalPoint(t - h)) / (2 * h);
  AcGeVector3d fd2 = (c.evalPoint(t + h).asVector() - c.evalPoint(t).asVector() * 2 + c.evalPoint(t - h).asVector()) / (h * h);
  EXPECT_TRUE(d[0].isEqualTo(fd1, AcGeTol(1e-8, 1e-8)));
  EXPECT_TRUE(d[1].isEqualTo(fd2, AcGeTol(1e-4, 1e-4)));

  struct Bad { const char* what; int degree; AcGeKnotVector k; AcGeDoubleArray w; };
  const Bad bad[] = {{"knot count", 2, {0, 0, 0, 1, 1}, {}},
                     {"decreasing knots", 2, {0, 0, 1, 0, 1, 1}, {}},
                     {"zero weight", 2, {0, 0, 0, 1, 1, 1}, {1, 0, 1}},
                     {"degree too high", 3, {0, 0, 0, 0, 1, 1, 1}, {}},
                     {"empty interval", 2, {0, 0, 0, 0, 0, 0}, {}}};
  for (const auto& b : bad) {
    AcGeNurbCurve3d x(b.degree, b.k, AcGePoint3dArray{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, b.w);
    EXPECT_FALSE(x.isValid()) << b.what;
  }
}

TEST(GeNurbs, LengthAgainstQuadrature) {
  AcGeNurbCurve3d c = spiralLike();
  // Independent value: chords of a fine polygon converge as 1/n^2; two levels and Richardson.
  double l1 = polylineLength(c, 20000), l2 = polylineLength(c, 40000);
  double reference = l2 + (l2 - l1) / 3.0;
  EXPECT_NEAR(c.length(), reference, 1e-6);
  // Length is additive over a split parameter, and paramAtLength inverts it.
  double mid = 1.3;
  EXPECT_NEAR(c.length(0, mid) + c.length(mid, 3), c.length(), 1e-8);
  double t = c.paramAtLength(0, 50.0);
  EXPECT_NEAR(c.length(0, t), 50.0, 1e-7);
}

TEST(GeNurbs, SamplesStayWithinTolerance) {
  for (double eps : {0.01, 0.001}) {
    for (const AcGeNurbCurve3d& c : {spiralLike(), quarterCircle()}) {
      AcGePoint3dArray pts;
      AcGeDoubleArray ts;
      c.getSamplePoints(c.startParam(), c.endParam(), eps, pts, ts);
      ASSERT_GE(pts.length(), 2);
      EXPECT_TRUE(pts.first().isEqualTo(c.startPoint()));
      EXPECT_TRUE(pts.last().isEqualTo(c.endPoint()));
      // Dense check: each curve point between two samples is within eps of their chord.
      for (int i = 0; i + 1 < pts.length(); ++i) {
        ASSERT_LT(ts[i], ts[i + 1]);
        AcGeLineSeg3d chord(pts[i], pts[i + 1]);
        for (int k = 1; k < 20; ++k) {
          double t = ts[i] + (ts[i + 1] - ts[i]) * k / 20.0;
          EXPECT_LE(chord.distanceTo(c.evalPoint(t)), eps * 1.0001);
        }
      }
    }
  }
  // The smoothing curve of a traced line: degree 2, clamped uniform knots.
  AcGePoint2dArray ctrl{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}};
  AcGeNurbCurve2d c2(2, AcGeKnotVector{0, 0, 0, 1, 2, 3, 3, 3}, ctrl);
  AcGePoint2dArray pts;
  c2.getSamplePoints(c2.startParam(), c2.endParam(), 0.01, pts);
  EXPECT_TRUE(pts.first().isEqualTo({0, 0}));
  EXPECT_TRUE(pts.last().isEqualTo({10, 10}));
  EXPECT_GT(pts.length(), 4);
}

TEST(GeNurbs, SplitJoinAndElevateKeepTheShape) {
  AcGeNurbCurve3d c = spiralLike();
  AcGeNurbCurve3d a, b;
  ASSERT_TRUE(c.subCurve(0, 1.7, a));
  ASSERT_TRUE(c.subCurve(1.7, 3, b));
  EXPECT_NEAR(a.length() + b.length(), c.length(), 1e-7);
  EXPECT_TRUE(a.endPoint().isEqualTo(b.startPoint(), AcGeTol(1e-8, 1e-8)));
  for (double t : {0.2, 0.9, 1.5}) EXPECT_TRUE(a.evalPoint(t).isEqualTo(c.evalPoint(t), AcGeTol(1e-8, 1e-8)));
  ASSERT_TRUE(a.joinWith(b, AcGeTol(1e-8, 1e-8)));
  for (double t : {0.2, 1.7, 2.5, 3.0}) EXPECT_TRUE(a.evalPoint(t).isEqualTo(c.evalPoint(t), AcGeTol(1e-7, 1e-7)));
  // Joining curves of different degree and weights: the quarter circle then a straight
  // line of degree 1.
  AcGeNurbCurve3d arc = quarterCircle();
  AcGeNurbCurve3d line(1, AcGeKnotVector{0, 0, 5, 5}, AcGePoint3dArray{{0, 1, 0}, {-5, 1, 0}});
  ASSERT_TRUE(arc.joinWith(line));
  EXPECT_EQ(arc.degree(), 2);
  EXPECT_NEAR(arc.length(), AcGe::kPi / 2 + 5, 1e-8);
  EXPECT_TRUE(arc.endPoint().isEqualTo({-5, 1, 0}, AcGeTol(1e-9, 1e-9)));
  EXPECT_NEAR(arc.evalPoint(0.5).asVector().length(), 1.0, 1e-12);
  // Ends that do not meet are refused, and the curve stays as it was.
  AcGeNurbCurve3d q = quarterCircle();
  EXPECT_FALSE(q.joinWith(spiralLike()));
  EXPECT_EQ(q.numControlPoints(), 3);
  // Unclamped (uniform) knots: a piece still starts on the curve.
  AcGeNurbCurve3d u(2, AcGeKnotVector{0, 1, 2, 3, 4, 5, 6}, AcGePoint3dArray{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}});
  ASSERT_TRUE(u.isValid());
  AcGeNurbCurve3d piece;
  ASSERT_TRUE(u.subCurve(u.startParam(), 3.5, piece));
  EXPECT_TRUE(piece.startPoint().isEqualTo(u.startPoint(), AcGeTol(1e-12, 1e-12)));
  EXPECT_TRUE(piece.endPoint().isEqualTo(u.evalPoint(3.5), AcGeTol(1e-12, 1e-12)));
}

TEST(GeNurbs, ClosestPointIsNoFartherThanAnySample) {
  AcGeNurbCurve3d c = spiralLike();
  for (AcGePoint3d p : {AcGePoint3d(1e6 + 50, 2e6 + 20, 3), AcGePoint3d(1e6 - 10, 2e6 - 10, 0),
                        AcGePoint3d(1e6 + 130, 2e6 + 60, 0)}) {
    double best = c.closestPointTo(p).distanceTo(p);
    for (int i = 0; i <= 3000; ++i) EXPECT_LE(best, c.evalPoint(3.0 * i / 3000).distanceTo(p) + 1e-9);
  }
}

}  // namespace
