// The geometric predicates the triangulation calls most: orientation, point in triangle
// (tolerant test) and segment crossing.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Geometrie.h"

namespace {

// Returns n doubles in [600000, 601000) from a fixed seed. The callers read them as consecutive x,
// y pairs.
std::vector<double> coordonnees(size_t n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  std::vector<double> v(n);
  for (double& x : v) x = 600000.0 + u(rng);
  return v;
}

void Orientation(benchmark::State& state) {
  const std::vector<double> c = coordonnees(6000);
  size_t i = 0;
  for (auto _ : state) {
    // Six consecutive doubles give three points. Wrapping modulo 5994 keeps i a multiple of 6 no
    // higher than 5988, so the last read is c[5993].
    benchmark::DoNotOptimize(orientationPoints(&c[i], &c[i + 2], &c[i + 4]));
    i = (i + 6) % (c.size() - 6);
  }
}
BENCHMARK(Orientation);

void PointDansTriangle(benchmark::State& state) {
  const std::vector<double> c = coordonnees(8000);
  size_t i = 0;
  for (auto _ : state) {
    // Eight doubles give four points. Wrapping modulo 7992 keeps i no higher than 7984, so the
    // last read is c[7991].
    benchmark::DoNotOptimize(pointDansTriangleTol(&c[i], &c[i + 2], &c[i + 4], &c[i + 6]));
    i = (i + 8) % (c.size() - 8);
  }
}
BENCHMARK(PointDansTriangle);

void CroisementSegments(benchmark::State& state) {
  const std::vector<double> c = coordonnees(8000);
  size_t i = 0;
  for (auto _ : state) {
    // The same layout is read as two segments, c[i]–c[i+2] and c[i+4]–c[i+6].
    benchmark::DoNotOptimize(segmentsSeCoupent(&c[i], &c[i + 2], &c[i + 4], &c[i + 6]));
    i = (i + 8) % (c.size() - 8);
  }
}
BENCHMARK(CroisementSegments);

}  // namespace
