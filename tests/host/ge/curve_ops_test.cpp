// Curve operations: the parameter convention of each kind, lengths and areas, and properties
// on random polylines, arcs and lines in survey coordinates (intersections against dense
// sampling, closest points against samples, splits, offsets).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ge/gecurve.h"
#include "ge/gegbl.h"

namespace {

using zr::ge::Curve;
using zr::ge::CurveKind;
using zr::ge::Extend;
constexpr double kPi = AcGe::kPi;

Curve samplePolyline() {
  // (0,0) -> (10,0) straight, then a counter-clockwise quarter circle to (20,10), then a
  // clockwise half circle to (20,30).
  return Curve::polyline(AcGePoint3dArray{{0, 0, 0}, {10, 0, 0}, {20, 10, 0}, {20, 30, 0}},
                         AcGeDoubleArray{0.0, std::tan(kPi / 8), -1.0, 0.0}, false);
}

TEST(GeCurveParams, ConventionPerKind) {
  struct Case {
    const char* what;
    Curve curve;
    double param;
    AcGePoint3d point;
    double dist;
  };
  AcGeCircArc3d arc(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.0, kPi / 2, kPi);
  const Case cases[] = {
      {"line: distance from the start", Curve::line({1, 1, 0}, {4, 5, 0}), 2.5, {2.5, 3, 0}, 2.5},
      {"arc: angle", Curve::arc(arc), 0.75 * kPi, {5 - std::sqrt(2.0), 5 + std::sqrt(2.0), 0}, kPi / 2},
      {"circle: angle from +x", Curve::circle({0, 0, 0}, AcGeVector3d::kZAxis, 3), 1.5 * kPi, {0, -3, 0}, 4.5 * kPi},
      {"polyline: straight side", samplePolyline(), 0.3, {3, 0, 0}, 3},
      {"polyline: vertex", samplePolyline(), 1.0, {10, 0, 0}, 10},
      {"polyline: middle of the quarter arc", samplePolyline(), 1.5,
       {10 + 10 * std::sin(kPi / 4), 10 - 10 * std::cos(kPi / 4), 0}, 10 + 2.5 * kPi},
      {"polyline: middle of the clockwise half circle (bulging left)", samplePolyline(), 2.5, {10, 20, 0},
       10 + 5 * kPi + 5 * kPi},
      {"ray: distance from the base", Curve::ray({0, 0, 0}, {0, 2, 0}), 7, {0, 7, 0}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AcGePoint3d p;
    ASSERT_TRUE(c.curve.getPointAtParam(c.param, p));
    EXPECT_TRUE(p.isEqualTo(c.point, AcGeTol(1e-9, 1e-9))) << p.x << "," << p.y;
    double t = -1;
    ASSERT_TRUE(c.curve.getParamAtPoint(c.point, t));
    EXPECT_NEAR(t, c.param, 1e-9);
    double d = -1;
    ASSERT_TRUE(c.curve.getDistAtParam(c.param, d));
    EXPECT_NEAR(d, c.dist, 1e-9);
    ASSERT_TRUE(c.curve.getParamAtDist(c.dist, t));
    EXPECT_NEAR(t, c.param, 1e-9);
    // The first derivative matches a forward difference (the side after a vertex counts).
    AcGeVector3d der;
    AcGePoint3d pa;
    ASSERT_TRUE(c.curve.getFirstDeriv(c.param, der));
    const double h = 1e-7;
    ASSERT_TRUE(c.curve.getPointAtParam(c.param + h, pa));
    EXPECT_TRUE(der.isEqualTo((pa - c.point) / h, AcGeTol(1e-4, 1e-4 * der.length())));
  }
  Curve pl = samplePolyline();
  AcGePoint3d p;
  EXPECT_FALSE(pl.getPointAtParam(3.5, p));
  double t = 0;
  EXPECT_FALSE(pl.getParamAtPoint({5, 1, 0}, t));  // off the curve
  EXPECT_FALSE(pl.getParamAtDist(pl.length() + 1, t));
  EXPECT_EQ(pl.endParam(), 3.0);
  EXPECT_FALSE(pl.isClosed());
  EXPECT_TRUE(Curve::circle({0, 0, 0}, AcGeVector3d::kZAxis, 1).isPeriodic());
}

TEST(GeCurveMeasures, LengthsAreasAndExtents) {
  struct Case { const char* what; Curve curve; double length, area; AcGePoint3d lo, hi; };
  AcGeCircArc3d quarter(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.0, 0, kPi / 2);
  const Case cases[] = {
      {"quarter circle: length and chord segment", Curve::arc(quarter), kPi, 2 * (kPi / 2 - 1), {0, 0, 0}, {2, 2, 0}},
      {"circle", Curve::circle({1e6, 2e6, 5}, AcGeVector3d::kZAxis, 10), 20 * kPi, 100 * kPi, {1e6 - 10, 2e6 - 10, 5},
       {1e6 + 10, 2e6 + 10, 5}},
      {"closed square", Curve::polyline(AcGePoint3dArray{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {}, true), 40,
       100, {0, 0, 0}, {10, 10, 0}},
      {"clockwise square", Curve::polyline(AcGePoint3dArray{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, {}, true),
       40, 100, {0, 0, 0}, {10, 10, 0}},
      {"two half circles make a circle", Curve::polyline(AcGePoint3dArray{{0, 0, 0}, {2, 0, 0}}, AcGeDoubleArray{1, 1}, true),
       2 * kPi, kPi, {0, -1, 0}, {2, 1, 0}},
      {"square with one side bulged out", Curve::polyline(AcGePoint3dArray{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
                                                          AcGeDoubleArray{1, 0, 0, 0}, true),
       6 + kPi, 4 + kPi / 2, {0, -1, 0}, {2, 2, 0}},
      {"square with one side bulged in", Curve::polyline(AcGePoint3dArray{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
                                                         AcGeDoubleArray{-1, 0, 0, 0}, true),
       6 + kPi, 4 - kPi / 2, {0, 0, 0}, {2, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.curve.length(), c.length, 1e-9);
    double a = 0;
    ASSERT_TRUE(c.curve.getArea(a));
    EXPECT_NEAR(a, c.area, 1e-8);
    AcGeExtents3d box;
    ASSERT_TRUE(c.curve.getGeomExtents(box));
    EXPECT_TRUE(box.minPoint().isEqualTo(c.lo, AcGeTol(1e-8, 1e-8))) << box.minPoint().x << "," << box.minPoint().y;
    EXPECT_TRUE(box.maxPoint().isEqualTo(c.hi, AcGeTol(1e-8, 1e-8))) << box.maxPoint().x << "," << box.maxPoint().y;
  }
  double a = 0;
  EXPECT_FALSE(Curve::line({0, 0, 0}, {1, 0, 0}).getArea(a));
  AcGeExtents3d box;
  EXPECT_FALSE(Curve::xline({0, 0, 0}, {1, 0, 0}).getGeomExtents(box));
}

TEST(GeCurveIntersect, KnownCasesAndModes) {
  Curve circle = Curve::circle({0, 0, 0}, AcGeVector3d::kZAxis, 5);
  Curve shortLine = Curve::line({0, 0, 0}, {3, 0, 0});
  AcGePoint3dArray pts;
  zr::ge::intersectWith(shortLine, circle, Extend::kOnBothOperands, pts);
  EXPECT_EQ(pts.length(), 0);
  zr::ge::intersectWith(shortLine, circle, Extend::kExtendThis, pts);
  ASSERT_EQ(pts.length(), 2);
  pts.removeAll();
  // An arc and a line that meet only when the arc is prolonged to its circle.
  Curve arc = Curve::arc(AcGeCircArc3d(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 5, 0, kPi / 2));
  Curve below = Curve::line({-10, -3, 0}, {10, -3, 0});
  zr::ge::intersectWith(arc, below, Extend::kOnBothOperands, pts);
  EXPECT_EQ(pts.length(), 0);
  zr::ge::intersectWith(arc, below, Extend::kExtendThis, pts);
  EXPECT_EQ(pts.length(), 2);
  pts.removeAll();
  // Tangency counts once; a crossing at a polyline vertex counts once.
  zr::ge::intersectWith(circle, Curve::line({-10, 5, 0}, {10, 5, 0}), Extend::kOnBothOperands, pts);
  EXPECT_EQ(pts.length(), 1);
  pts.removeAll();
  Curve vee = Curve::polyline(AcGePoint3dArray{{-5, 5, 0}, {0, 0, 0}, {5, 5, 0}}, {}, false);
  zr::ge::intersectWith(vee, Curve::line({0, -5, 0}, {0, 5, 0}), Extend::kOnBothOperands, pts);
  ASSERT_EQ(pts.length(), 1);
  EXPECT_TRUE(pts[0].isEqualTo({0, 0, 0}));
  pts.removeAll();
  // In space, lines at different heights miss; projected on XY they meet, the point on the
  // first curve.
  Curve high = Curve::line({0, -1, 10}, {0, 1, 10});
  Curve low = Curve::line({-1, 0, 0}, {1, 0, 0});
  zr::ge::intersectWith(high, low, Extend::kOnBothOperands, pts);
  EXPECT_EQ(pts.length(), 0);
  AcGePlane xy;
  zr::ge::intersectWith(high, low, Extend::kOnBothOperands, pts, &xy);
  ASSERT_EQ(pts.length(), 1);
  EXPECT_TRUE(pts[0].isEqualTo({0, 0, 10}));
  pts.removeAll();
  // A vertical construction line through a profile polyline at x = 15: once through the
  // quarter arc, twice through the half circle bulging back over it.
  Curve vertical = Curve::xline({15, 0, 0}, {0, 1, 0});
  zr::ge::intersectWith(samplePolyline(), vertical, Extend::kOnBothOperands, pts, &xy);
  ASSERT_EQ(pts.length(), 3);
  double lowest = 1e300;
  for (const auto& p : pts) {
    EXPECT_NEAR(p.x, 15, 1e-9);
    lowest = std::min(lowest, p.y);
  }
  EXPECT_NEAR(lowest, 10 - std::sqrt(75.0), 1e-9);
  pts.removeAll();
  // A line piercing a circle's plane on the circle, and one piercing it elsewhere.
  Curve tilted = Curve::circle({0, 0, 0}, AcGeVector3d::kZAxis, 2);
  zr::ge::intersectWith(Curve::line({2, 0, -1}, {2, 0, 1}), tilted, Extend::kOnBothOperands, pts);
  EXPECT_EQ(pts.length(), 1);
  zr::ge::intersectWith(Curve::line({1, 0, -1}, {1, 0, 1}), tilted, Extend::kOnBothOperands, pts);
  EXPECT_EQ(pts.length(), 1);
  pts.removeAll();
  // Two circles in crossing planes meet where the common line meets both.
  Curve upright = Curve::circle({3, 0, 0}, AcGeVector3d::kYAxis, 1);  // in the XZ plane, through (2,0,0) and (4,0,0)
  zr::ge::intersectWith(tilted, upright, Extend::kOnBothOperands, pts);
  ASSERT_EQ(pts.length(), 1);
  EXPECT_TRUE(pts[0].isEqualTo({2, 0, 0}, AcGeTol(1e-9, 1e-9)));
}

TEST(GeCurveSplit, PolylineWithArcsAtTwoPointsAndCircle) {
  Curve pl = samplePolyline();
  AcGePoint3d p1, p2;
  ASSERT_TRUE(pl.getPointAtParam(0.5, p1));
  ASSERT_TRUE(pl.getPointAtParam(2.25, p2));
  std::vector<Curve> pieces;
  ASSERT_TRUE(pl.getSplitCurves(AcGePoint3dArray{p2, p1}, pieces));
  ASSERT_EQ(pieces.size(), 3u);
  double total = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i].kind(), CurveKind::kPolyline);
    total += pieces[i].length();
    if (i > 0) {
      EXPECT_TRUE(pieces[i - 1].endPoint().isEqualTo(pieces[i].startPoint(), AcGeTol(1e-9, 1e-9)));
    }
  }
  EXPECT_NEAR(total, pl.length(), 1e-9);
  EXPECT_TRUE(pieces[0].startPoint().isEqualTo(pl.startPoint()));
  EXPECT_TRUE(pieces[2].endPoint().isEqualTo(pl.endPoint(), AcGeTol(1e-9, 1e-9)));
  // The middle piece keeps the quarter arc whole and a quarter of the half circle: every
  // point of it lies on the original.
  for (double t = pieces[1].startParam(); t <= pieces[1].endParam(); t += 0.05) {
    AcGePoint3d q;
    ASSERT_TRUE(pieces[1].getPointAtParam(t, q));
    double u = 0;
    EXPECT_TRUE(pl.getParamAtPoint(q, u)) << t;
  }
  // Parameters that are not numbers are ignored.
  ASSERT_TRUE(Curve::circle({0, 0, 0}, AcGeVector3d::kZAxis, 1).getSplitCurves(AcGeDoubleArray{std::nan(""), 1.0, 2.0}, pieces));
  EXPECT_EQ(pieces.size(), 2u);
  // The end points themselves split nothing.
  ASSERT_TRUE(pl.getSplitCurves(AcGePoint3dArray{pl.startPoint(), pl.endPoint()}, pieces));
  EXPECT_EQ(pieces.size(), 1u);
  // A circle split at two angles gives two arcs covering it.
  Curve circle = Curve::circle({0, 0, 0}, AcGeVector3d::kZAxis, 1);
  ASSERT_TRUE(circle.getSplitCurves(AcGeDoubleArray{kPi / 2, 3 * kPi / 2}, pieces));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].kind(), CurveKind::kArc);
  EXPECT_NEAR(pieces[0].length() + pieces[1].length(), 2 * kPi, 1e-12);
}

TEST(GeCurveOffset, PolylineWithArcsOnBothSides) {
  Curve pl = samplePolyline();
  for (double d : {1.5, -1.5}) {
    SCOPED_TRACE(d);
    std::vector<Curve> out;
    ASSERT_TRUE(pl.getOffsetCurves(d, out));
    ASSERT_EQ(out.size(), 1u);
    const Curve& off = out[0];
    ASSERT_EQ(off.vertices().length(), pl.vertices().length());  // no side vanished
    // Positive goes to the right of travel: the first side runs along +x, so below it.
    EXPECT_NEAR(off.startPoint().y, -d, 1e-9);
    // Samples of each offset side, away from the mitred corners, are at |d| from the original.
    for (int side = 0; side < 3; ++side) {
      for (double f = 0.2; f <= 0.8; f += 0.1) {
        AcGePoint3d q, foot;
        ASSERT_TRUE(off.getPointAtParam(side + f, q));
        ASSERT_TRUE(pl.getClosestPointTo(q, foot));
        EXPECT_NEAR(q.distanceTo(foot), std::fabs(d), 1e-9) << side + f;
      }
    }
  }
  // A circle offset inwards by more than its radius degenerates.
  std::vector<Curve> out;
  EXPECT_FALSE(Curve::circle({0, 0, 0}, AcGeVector3d::kZAxis, 1).getOffsetCurves(-2, out));
  // A closed square offset outwards keeps four mitred corners.
  Curve sq = Curve::polyline(AcGePoint3dArray{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {}, true);
  ASSERT_TRUE(sq.getOffsetCurves(1, out));
  ASSERT_EQ(out[0].vertices().length(), 4);
  EXPECT_TRUE(out[0].vertices()[0].isEqualTo({-1, -1, 0}));
  double area = 0;
  ASSERT_TRUE(out[0].getArea(area));
  EXPECT_NEAR(area, 144, 1e-9);
}

// ---- properties on random curves in survey coordinates ----

const AcGeVector3d kShift(1e6, 2e6, 0);

Curve randomPolyline(std::mt19937& rng, bool allowArcs) {
  std::uniform_real_distribution<double> step(5, 30), turn(-1.0, 1.0), bulge(-0.6, 0.6), coin(0, 1);
  AcGePoint3dArray v;
  AcGeDoubleArray b;
  std::uniform_real_distribution<double> start(-20, 20);
  AcGePoint3d p = AcGePoint3d{start(rng), start(rng), 0} + kShift;
  double heading = turn(rng) * kPi;
  int n = 3 + static_cast<int>(coin(rng) * 4);
  for (int i = 0; i < n; ++i) {
    v.append(p);
    b.append(allowArcs && coin(rng) < 0.5 ? bulge(rng) : 0.0);
    heading += turn(rng);
    double s = step(rng);
    p += AcGeVector3d(std::cos(heading) * s, std::sin(heading) * s, 0);
  }
  return Curve::polyline(v, b, false);
}

// Values are drawn in braced lists or one per statement, so that every compiler draws them in
// the same order (the order of function arguments is unspecified).
Curve randomCurve(std::mt19937& rng) {
  std::uniform_real_distribution<double> u(-30, 30), r(3, 25), ang(0, 2 * kPi);
  switch (rng() % 4) {
    case 0: {
      const AcGePoint3d a = AcGePoint3d{u(rng), u(rng), 0} + kShift;
      return Curve::line(a, AcGePoint3d{u(rng), u(rng), 0} + kShift);
    }
    case 1: {
      const double start = ang(rng);
      const AcGePoint3d centre = AcGePoint3d{u(rng), u(rng), 0} + kShift;
      const double radius = r(rng);
      const double sweep = ang(rng);
      return Curve::arc(AcGeCircArc3d(centre, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, radius, start, start + sweep));
    }
    case 2: {
      const AcGePoint3d centre = AcGePoint3d{u(rng), u(rng), 0} + kShift;
      return Curve::circle(centre, AcGeVector3d::kZAxis, r(rng));
    }
    default: return randomPolyline(rng, true);
  }
}

std::vector<AcGePoint3d> dense(const Curve& c, int n) {
  std::vector<AcGePoint3d> pts;
  for (int i = 0; i <= n; ++i) {
    AcGePoint3d p;
    c.getPointAtParam(c.startParam() + (c.endParam() - c.startParam()) * i / n, p);
    pts.push_back(p);
  }
  return pts;
}

double distanceToCurve(const Curve& c, const AcGePoint3d& p) {
  AcGePoint3d q;
  c.getClosestPointTo(p, q);
  return q.distanceTo(p);
}

TEST(GeCurveProperties, IntersectionsLieOnBothAndNoneIsMissed) {
  std::mt19937 rng(20261212);
  int crossingsSeen = 0;
  for (int trial = 0; trial < 60; ++trial) {
    Curve a = randomCurve(rng), b = randomCurve(rng);
    AcGePoint3dArray pts;
    ASSERT_TRUE(zr::ge::intersectWith(a, b, Extend::kOnBothOperands, pts));
    for (const auto& p : pts) {
      EXPECT_LT(distanceToCurve(a, p), 1e-7) << trial;
      EXPECT_LT(distanceToCurve(b, p), 1e-7) << trial;
    }
    // Proper crossings of the two dense polygons must each have a found point nearby.
    std::vector<AcGePoint3d> sa = dense(a, 400), sb = dense(b, 400);
    for (size_t i = 0; i + 1 < sa.size(); ++i) {
      AcGeLineSeg2d s1(sa[i].convert2d(), sa[i + 1].convert2d());
      for (size_t j = 0; j + 1 < sb.size(); ++j) {
        AcGeLineSeg2d s2(sb[j].convert2d(), sb[j + 1].convert2d());
        AcGePoint2d x;
        if (!s1.intersectWith(s2, x, AcGeTol(0, 1e-12))) continue;
        ++crossingsSeen;
        double best = 1e300;
        for (const auto& p : pts) best = std::min(best, p.convert2d().distanceTo(x));
        EXPECT_LT(best, 0.05) << "missed crossing near " << x.x << "," << x.y << " trial " << trial;
      }
    }
  }
  EXPECT_GT(crossingsSeen, 10);  // the random set does exercise crossings
}

TEST(GeCurveProperties, ClosestPointBeatsEverySample) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-60, 60);
  for (int trial = 0; trial < 40; ++trial) {
    Curve c = randomCurve(rng);
    std::vector<AcGePoint3d> samples = dense(c, 400);
    for (int k = 0; k < 5; ++k) {
      AcGePoint3d p = AcGePoint3d{u(rng), u(rng), 0} + kShift;
      AcGePoint3d q;
      ASSERT_TRUE(c.getClosestPointTo(p, q));
      double d = q.distanceTo(p);
      for (const auto& s : samples) EXPECT_LE(d, s.distanceTo(p) + 1e-7);
      double t = 0;
      EXPECT_TRUE(c.getParamAtPoint(q, t)) << trial;  // the foot is on the curve
    }
  }
}

TEST(GeCurveProperties, SplitPiecesKeepLengthAndMeet) {
  std::mt19937 rng(11);
  for (int trial = 0; trial < 40; ++trial) {
    Curve c = randomCurve(rng);
    std::uniform_real_distribution<double> t(c.startParam(), c.endParam());
    AcGeDoubleArray params{t(rng), t(rng), t(rng)};
    std::vector<Curve> pieces;
    ASSERT_TRUE(c.getSplitCurves(params, pieces));
    double total = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      total += pieces[i].length();
      if (i > 0) {
        EXPECT_TRUE(pieces[i - 1].endPoint().isEqualTo(pieces[i].startPoint(), AcGeTol(1e-7, 1e-7))) << trial;
      }
    }
    EXPECT_NEAR(total, c.length(), 1e-7 * c.length()) << trial;
  }
}

TEST(GeCurveProperties, OffsetSidesStayAtTheDistance) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 30; ++trial) {
    Curve c = randomPolyline(rng, true);
    for (double d : {0.5, -0.5}) {
      std::vector<Curve> out;
      ASSERT_TRUE(c.getOffsetCurves(d, out));
      const Curve& off = out[0];
      if (off.vertices().length() != c.vertices().length()) continue;  // a side vanished or a fillet was added
      // Mid-side samples of the offset are |d| from the original.
      for (int side = 0; side + 1 < off.vertices().length(); ++side) {
        AcGePoint3d q;
        ASSERT_TRUE(off.getPointAtParam(side + 0.5, q));
        EXPECT_NEAR(distanceToCurve(c, q), std::fabs(d), 1e-6) << trial << " side " << side;
      }
    }
  }
}

}  // namespace

namespace {

TEST(GeCurveIntersect, DegenerateInputsInSurveyCoordinates) {
  const AcGePoint3d o(1e6, 2e6, 0);
  const AcGeVector3d x(1, 0, 0), y(0, 1, 0);
  struct Case { const char* what; Curve a, b; int count; };
  const Case cases[] = {
      {"collinear overlapping lines", Curve::line(o, o + x * 10), Curve::line(o + x * 5, o + x * 15), 0},
      {"lines meeting end to end", Curve::line(o, o + x * 10), Curve::line(o + x * 10, o + x * 10 + y * 5), 1},
      {"zero-length line", Curve::line(o + x * 5, o + x * 5), Curve::line(o, o + x * 10), 0},
      {"line tangent to a circle", Curve::line(o + y * 7 - x * 20, o + y * 7 + x * 20), Curve::circle(o, AcGeVector3d::kZAxis, 7), 1},
      {"coincident circles", Curve::circle(o, AcGeVector3d::kZAxis, 7), Curve::circle(o, AcGeVector3d::kZAxis, 7), 0},
      {"circles touching outside", Curve::circle(o, AcGeVector3d::kZAxis, 3), Curve::circle(o + x * 8, AcGeVector3d::kZAxis, 5), 1},
      {"polyline with a repeated vertex", Curve::polyline(AcGePoint3dArray{o - y * 5, o, o, o + y * 5}, {}, false),
       Curve::line(o - x * 5, o + x * 5), 1},
  };
  for (const auto& c : cases) {
    AcGePoint3dArray pts;
    ASSERT_TRUE(zr::ge::intersectWith(c.a, c.b, Extend::kOnBothOperands, pts)) << c.what;
    EXPECT_EQ(pts.length(), c.count) << c.what;
  }
}

TEST(GeCurveClosest, AlongADirectionAndExtended) {
  // A polyline at elevation 100 seen from above: the foot keeps the polyline's height.
  Curve pl = Curve::polyline(AcGePoint3dArray{{0, 0, 100}, {10, 0, 100}, {10, 10, 100}}, AcGeDoubleArray{0, 0.5, 0}, false);
  AcGePoint3d foot;
  ASSERT_TRUE(pl.getClosestPointTo({4, 3, 0}, AcGeVector3d::kZAxis, foot));
  EXPECT_TRUE(foot.isEqualTo({4, 0, 100}));
  // Seen obliquely, a line's foot is where the sight line through the point crosses it.
  Curve line = Curve::line({0, 0, 0}, {10, 0, 0});
  ASSERT_TRUE(line.getClosestPointTo({3, 2, 2}, AcGeVector3d(0, 1, 1), foot));
  EXPECT_TRUE(foot.isEqualTo({3, 0, 0}));
  // Beyond the end: clamped, or on the prolongation when extended.
  ASSERT_TRUE(line.getClosestPointTo({15, 1, 0}, foot));
  EXPECT_TRUE(foot.isEqualTo({10, 0, 0}));
  ASSERT_TRUE(line.getClosestPointTo({15, 1, 0}, foot, /*extend=*/true));
  EXPECT_TRUE(foot.isEqualTo({15, 0, 0}));
  Curve arc = Curve::arc(AcGeCircArc3d(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1, 0, AcGe::kPi / 2));
  ASSERT_TRUE(arc.getClosestPointTo({0, -5, 0}, foot, /*extend=*/true));
  EXPECT_TRUE(foot.isEqualTo({0, -1, 0}));
}

}  // namespace

namespace {

TEST(GeCurveTransform, MovedCurvesKeepTheirParameters) {
  const AcGeMatrix3d moves[] = {
      AcGeMatrix3d::rotation(0.7, AcGeVector3d::kZAxis, AcGePoint3d(5, 5, 0)),
      AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(3, 0, 0), AcGeVector3d::kXAxis)),
      AcGeMatrix3d::translation({1e6, 2e6, 50}) * AcGeMatrix3d::scaling(2.0),
      AcGeMatrix3d::rotation(0.3, AcGeVector3d(1, 1, 0)),  // out of the XY plane
  };
  const Curve curves[] = {samplePolyline(),
                          Curve::arc(AcGeCircArc3d(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 3, 0.5, 2.5)),
                          Curve::line({0, 0, 0}, {4, 3, 0})};
  for (const auto& m : moves) {
    for (const Curve& c : curves) {
      Curve moved = c;
      moved.transformBy(m);
      double scale = m.scale();
      for (int k = 0; k <= 8; ++k) {
        double t = c.startParam() + (c.endParam() - c.startParam()) * k / 8;
        AcGePoint3d p, q;
        ASSERT_TRUE(c.getPointAtParam(t, p));
        double tm = moved.kind() == CurveKind::kLine ? t * scale : t;  // a line's parameter is a length
        ASSERT_TRUE(moved.getPointAtParam(tm, q));
        EXPECT_TRUE(q.isEqualTo(m * p, AcGeTol(1e-7, 1e-7))) << static_cast<int>(c.kind()) << " t=" << t;
      }
    }
  }
}

// A polyline keeps what it derives from its sides between queries; a reversed copy must not
// answer from the original's.
TEST(GeCurveTransform, ReversedCopyMeasuresItsOwnSides) {
  const Curve c = samplePolyline();  // sides of 10, 5 pi and 10 pi
  double d = 0.0;
  ASSERT_TRUE(c.getDistAtParam(1.0, d));
  EXPECT_NEAR(d, 10.0, 1e-9);
  Curve reversed = c;
  reversed.reverse();
  ASSERT_TRUE(reversed.getDistAtParam(1.0, d));
  EXPECT_NEAR(d, 10.0 * kPi, 1e-9);
  AcGePoint3d p;
  ASSERT_TRUE(reversed.getPointAtParam(0.0, p));
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(20, 30, 0)));
  ASSERT_TRUE(c.getDistAtParam(1.0, d));
  EXPECT_NEAR(d, 10.0, 1e-9);
}

}  // namespace

namespace {

// The unit circle as a closed rational quadratic NURBS (nine control points).
AcGeNurbCurve3d nurbsCircle(const AcGePoint3d& c, double r) {
  const double w = std::sqrt(0.5);
  AcGePoint3dArray p{{c.x + r, c.y, 0},     {c.x + r, c.y + r, 0}, {c.x, c.y + r, 0},
                     {c.x - r, c.y + r, 0}, {c.x - r, c.y, 0},     {c.x - r, c.y - r, 0},
                     {c.x, c.y - r, 0},     {c.x + r, c.y - r, 0}, {c.x + r, c.y, 0}};
  AcGeDoubleArray ws{1, w, 1, w, 1, w, 1, w, 1};
  AcGeKnotVector k{0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
  return AcGeNurbCurve3d(2, k, p, ws);
}

TEST(GeCurveNurbs, SplineCurvesThroughTheGenericOperations) {
  const AcGePoint3d c(1e6, 2e6, 0);
  Curve spline = Curve::nurbs(nurbsCircle(c, 5));
  ASSERT_TRUE(spline.isValid());
  EXPECT_TRUE(spline.isClosed());
  EXPECT_NEAR(spline.length(), 10 * AcGe::kPi, 1e-8);
  double area = 0;
  ASSERT_TRUE(spline.getArea(area));
  EXPECT_NEAR(area, 25 * AcGe::kPi, 1e-4);
  // Against a line and a circle: the same points as the exact circle gives.
  Curve chord = Curve::line(c + AcGeVector3d(-10, 3, 0), c + AcGeVector3d(10, 3, 0));
  AcGePoint3dArray pts;
  ASSERT_TRUE(zr::ge::intersectWith(spline, chord, Extend::kOnBothOperands, pts));
  ASSERT_EQ(pts.length(), 2);
  for (const auto& p : pts) {
    EXPECT_NEAR(p.distanceTo(c), 5, 1e-8);
    EXPECT_NEAR(p.y - c.y, 3, 1e-8);
  }
  pts.removeAll();
  ASSERT_TRUE(zr::ge::intersectWith(chord, spline, Extend::kOnBothOperands, pts));
  EXPECT_EQ(pts.length(), 2);
  pts.removeAll();
  Curve other = Curve::circle(c + AcGeVector3d(5, 0, 0), AcGeVector3d::kZAxis, 5);
  ASSERT_TRUE(zr::ge::intersectWith(spline, other, Extend::kOnBothOperands, pts));
  ASSERT_EQ(pts.length(), 2);
  for (const auto& p : pts) EXPECT_NEAR(p.x - c.x, 2.5, 1e-8);
  pts.removeAll();
  // Two splines crossing each other.
  Curve shifted = Curve::nurbs(nurbsCircle(c + AcGeVector3d(0, 6, 0), 5));
  ASSERT_TRUE(zr::ge::intersectWith(spline, shifted, Extend::kOnBothOperands, pts));
  ASSERT_EQ(pts.length(), 2);
  for (const auto& p : pts) EXPECT_NEAR(p.y - c.y, 3, 1e-8);
  // Closest point seen from above, parameter at a point, split pieces.
  AcGePoint3d foot;
  ASSERT_TRUE(spline.getClosestPointTo(c + AcGeVector3d(0, -9, 4), AcGeVector3d::kZAxis, foot));
  EXPECT_TRUE(foot.isEqualTo(c + AcGeVector3d(0, -5, 0), AcGeTol(1e-7, 1e-7)));
  double t = 0;
  ASSERT_TRUE(spline.getParamAtPoint(foot, t));
  EXPECT_NEAR(t, 3.0, 1e-7);
  std::vector<Curve> pieces;
  ASSERT_TRUE(spline.getSplitCurves(AcGeDoubleArray{1.5, 3.0}, pieces));
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[1].kind(), CurveKind::kNurbs);
  EXPECT_NEAR(pieces[0].length() + pieces[1].length() + pieces[2].length(), spline.length(), 1e-7);
  AcGeExtents3d box;
  ASSERT_TRUE(spline.getGeomExtents(box));
  EXPECT_TRUE(box.minPoint().isEqualTo(c + AcGeVector3d(-5, -5, 0), AcGeTol(1e-6, 1e-6)));
}

}  // namespace

namespace {

TEST(GeCurveIntersect, TiltedCircleSeenFromAboveIsAnEllipse) {
  // A circle in the plane x + z = 0, seen on XY: an ellipse of half-axes sqrt(2) (x) and 2 (y).
  Curve tilted = Curve::circle({0, 0, 0}, AcGeVector3d(1, 0, 1), 2);
  Curve axis = Curve::line({-5, 0, 0}, {5, 0, 0});
  AcGePlane xy;
  AcGePoint3dArray pts;
  ASSERT_TRUE(zr::ge::intersectWith(tilted, axis, Extend::kOnBothOperands, pts, &xy));
  ASSERT_EQ(pts.length(), 2);
  for (const auto& p : pts) {
    EXPECT_NEAR(std::fabs(p.x), std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(p.z, -p.x, 1e-9);  // the points lie on the circle, not on the plane
  }
  pts.removeAll();
  // Without projection the line meets the circle only where it pierces its plane: at the
  // centre, which is not on the circle.
  ASSERT_TRUE(zr::ge::intersectWith(tilted, axis, Extend::kOnBothOperands, pts));
  EXPECT_EQ(pts.length(), 0);
}

}  // namespace

namespace {

// A wavy cubic crossed by a line twice within 0.8 units on a nearly tangent stretch.
TEST(GeCurveNurbs, CloseCrossingsOnANearlyTangentStretchAreBothFound) {
  const AcGeVector3d o(1e6, 2e6, 0);
  AcGePoint3dArray ctrl{AcGePoint3d(-20, 0, 0) + o, AcGePoint3d(-10, 20, 0) + o, AcGePoint3d(0, -20, 0) + o,
                        AcGePoint3d(10, 20, 0) + o, AcGePoint3d(20, 0, 0) + o};
  Curve spline = Curve::nurbs(AcGeNurbCurve3d(3, AcGeKnotVector{0, 0, 0, 0, 1, 2, 2, 2, 2}, ctrl));
  Curve line = Curve::line(AcGePoint3d(-20, -20, 0) + o, AcGePoint3d(20, 18, 0) + o);
  AcGePoint3dArray pts;
  ASSERT_TRUE(zr::ge::intersectWith(line, spline, Extend::kOnBothOperands, pts));
  std::vector<AcGePoint3d> sa = dense(line, 2000), sb = dense(spline, 2000);
  int crossings = 0;
  for (size_t i = 0; i + 1 < sa.size(); ++i) {
    AcGeLineSeg2d s1(sa[i].convert2d(), sa[i + 1].convert2d());
    for (size_t j = 0; j + 1 < sb.size(); ++j) {
      AcGePoint2d x;
      if (!s1.intersectWith(AcGeLineSeg2d(sb[j].convert2d(), sb[j + 1].convert2d()), x, AcGeTol(0, 1e-12))) continue;
      ++crossings;
      double best = 1e300;
      for (const auto& p : pts) best = std::min(best, p.convert2d().distanceTo(x));
      EXPECT_LT(best, 0.01) << x.x - 1e6 << "," << x.y - 2e6;
    }
  }
  EXPECT_EQ(pts.length(), crossings);
}

}  // namespace
