// Throughput of the geometry library's hot paths: segment intersections, closest points on a
// polyline with arcs, and NURBS sampling.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "ge/gecurve.h"
#include "ge/gelinear2d.h"
#include "ge/genurb3d.h"

namespace {

// Both endpoints lie in a 100 by 100 square offset by (1e6, 2e6), which keeps coordinates as large
// as survey values. The seed makes each set repeatable.
std::vector<AcGeLineSeg2d> randomSegments(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0, 100);
  std::vector<AcGeLineSeg2d> segs;
  for (int i = 0; i < n; ++i)
    segs.emplace_back(AcGePoint2d(1e6 + u(rng), 2e6 + u(rng)), AcGePoint2d(1e6 + u(rng), 2e6 + u(rng)));
  return segs;
}

void BM_SegmentIntersection(benchmark::State& state) {
  std::vector<AcGeLineSeg2d> a = randomSegments(1024, 1), b = randomSegments(1024, 2);
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    AcGePoint2d p;
    // Index i & 1023 cycles through a, while (i * 7) & 1023 pairs each a with a different b. For
    // example, i = 3 tests a[3] against b[21]. Because 7 is odd, every b is reached once in each
    // cycle of 1024 steps.
    hits += a[i & 1023].intersectWith(b[(i * 7) & 1023], p) ? 1 : 0;
    ++i;
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SegmentIntersection);

zr::ge::Curve polylineWithArcs(int vertices) {
  AcGePoint3dArray v;
  AcGeDoubleArray b;
  for (int i = 0; i < vertices; ++i) {
    // Every third vertex starts an arc with bulge 0.2. The x coordinate steps by 10, so n vertices
    // span 10 * (n - 1), while y wanders within ±5.
    v.append(AcGePoint3d(1e6 + 10.0 * i, 2e6 + 5.0 * std::sin(i * 0.7), 0));
    b.append(i % 3 == 0 ? 0.2 : 0.0);
  }
  return zr::ge::Curve::polyline(v, b, false);
}

void BM_ClosestPointOnPolyline(benchmark::State& state) {
  zr::ge::Curve pl = polylineWithArcs(static_cast<int>(state.range(0)));
  std::mt19937 rng(3);
  // Query x covers the polyline's full span. Query y lies within 0.1 * n of 2e6, so for n = 100 it
  // stays within 10.
  std::uniform_real_distribution<double> u(0, 10.0 * static_cast<double>(state.range(0)));
  std::vector<AcGePoint3d> pts;
  // The 256 query points are made once, outside the timing, and i++ & 255 cycles through them.
  for (int i = 0; i < 256; ++i) pts.emplace_back(1e6 + u(rng), 2e6 + u(rng) * 0.01, 0);
  size_t i = 0;
  for (auto _ : state) {
    AcGePoint3d q;
    pl.getClosestPointTo(pts[i++ & 255], q);
    benchmark::DoNotOptimize(q);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ClosestPointOnPolyline)->Arg(10)->Arg(100);

void BM_PolylineIntersections(benchmark::State& state) {
  zr::ge::Curve a = polylineWithArcs(100);
  // This segment climbs from y = -10 to +10 (relative to 2e6) over x 0 to 1000. That range
  // brackets the ±5 band of a, which spans x 0 to 990, so the two must cross.
  zr::ge::Curve b = zr::ge::Curve::polyline(AcGePoint3dArray{{1e6, 2e6 - 10, 0}, {1e6 + 1000, 2e6 + 10, 0}}, {}, false);
  for (auto _ : state) {
    AcGePoint3dArray pts;
    zr::ge::intersectWith(a, b, zr::ge::Extend::kOnBothOperands, pts);
    benchmark::DoNotOptimize(pts);
  }
}
BENCHMARK(BM_PolylineIntersections);

void BM_NurbsSampling(benchmark::State& state) {
  // A degree 3 curve of 50 control points over about 1 km.
  AcGePoint3dArray ctrl;
  AcGeKnotVector knots;
  for (int i = 0; i < 50; ++i) ctrl.append(AcGePoint3d(1e6 + 20.0 * i, 2e6 + 15.0 * std::sin(i * 0.5), 0));
  // The knot vector is clamped: 4 zeros, then 1 to 46, then 4 copies of 47. That makes 54 knots,
  // which is 50 control points + degree 3 + 1, spread over 47 spans.
  for (int i = 0; i < 4; ++i) knots.append(0);
  for (int i = 1; i <= 46; ++i) knots.append(i);
  for (int i = 0; i < 4; ++i) knots.append(47);
  AcGeNurbCurve3d c(3, knots, ctrl);
  // The argument sets the sampling tolerance: 100 gives 0.01 and 1000 gives 0.001. The counter
  // reports the point count from the last iteration.
  double eps = 1.0 / static_cast<double>(state.range(0));
  size_t points = 0;
  for (auto _ : state) {
    AcGePoint3dArray pts;
    AcGeDoubleArray ts;
    c.getSamplePoints(c.startParam(), c.endParam(), eps, pts, ts);
    points = static_cast<size_t>(pts.length());
  }
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_NurbsSampling)->Arg(100)->Arg(1000);

}  // namespace

namespace {

void BM_SplineLineIntersection(benchmark::State& state) {
  // The cubic of 50 control points over about 1 km, crossed lengthwise by a line.
  AcGePoint3dArray ctrl;
  AcGeKnotVector knots;
  for (int i = 0; i < 50; ++i) ctrl.append(AcGePoint3d(1e6 + 20.0 * i, 2e6 + 15.0 * std::sin(i * 0.5), 0));
  for (int i = 0; i < 4; ++i) knots.append(0);
  for (int i = 1; i <= 46; ++i) knots.append(i);
  for (int i = 0; i < 4; ++i) knots.append(47);
  zr::ge::Curve spline = zr::ge::Curve::nurbs(AcGeNurbCurve3d(3, knots, ctrl));
  // The line rises only 1 over 1000 along the spline. The spline swings ±15 around y = 2e6, so the
  // line crosses it many times, and found keeps the count from the last iteration.
  zr::ge::Curve line = zr::ge::Curve::line({1e6, 2e6, 0}, {1e6 + 1000, 2e6 + 1, 0});
  size_t found = 0;
  for (auto _ : state) {
    AcGePoint3dArray pts;
    zr::ge::intersectWith(spline, line, zr::ge::Extend::kOnBothOperands, pts);
    found = static_cast<size_t>(pts.length());
  }
  state.counters["points"] = static_cast<double>(found);
}
BENCHMARK(BM_SplineLineIntersection);

}  // namespace
