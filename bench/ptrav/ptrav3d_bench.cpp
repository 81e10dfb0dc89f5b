// A computed layer of a road made into a terrain model: n sections of 31 points (left slope,
// platform, right slope, a few points more on every other station) along a straight alignment,
// placed back in plan and joined section to section.
#include <benchmark/benchmark.h>

#include <memory>

#include "Ptrav/calcul/elementPtrav.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Terrain/calcul/modeleTerrain.h"

namespace {

std::unique_ptr<listePtrav> couche(int sections) {
  auto liste = std::make_unique<listePtrav>("Projet Fini", identifiant(101), 2);
  for (int i = 0; i < sections; ++i) {
    auto* e = new elementPtrav(identifiant(101), 2, AcGePoint2d(10.0 * i, 0.0), 10.0 * i, 0.0);
    const int n = i % 2 == 0 ? 30 : 34;
    for (int k = 0; k < n; ++k) {
      const double x1 = -15.0 + 30.0 * k / n, x2 = -15.0 + 30.0 * (k + 1) / n;
      const int kind = x1 < -6.0 ? 19 : (x1 < 6.0 ? 2 : 20);
      e->segments.Add(segment2d(x1, 100.0 - 0.02 * x1 * x1, x2, 100.0 - 0.02 * x2 * x2, kind));
    }
    liste->ajouter(e);
  }
  return liste;
}

void BM_CreerMnt3D(benchmark::State& state) {
  const auto liste = couche(static_cast<int>(state.range(0)));
  listeModelesTerrain modeles;
  int triangles = 0;
  for (auto _ : state) {
    std::unique_ptr<modeleTerrain> m(liste->creerMnt3D(0, /*sansControle=*/true, /*fermer=*/false, modeles));
    triangles = m->tin().nbTriangles();
    benchmark::DoNotOptimize(triangles);
  }
  state.counters["triangles"] = triangles;
}
BENCHMARK(BM_CreerMnt3D)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
