// The earthworks merged into a terrain TIN without a drawing: the project of a pad of 1 km x 600 m
// with a notch (the ground and pad of plateforme_bench.h) built into a survey of n random points,
// as C:LTER merges it into the drawing's terrain model.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "Analyse/Plateforme/calcul/plateforme.h"
#include "Analyse/Plateforme/calcul/plateformeIntegration.h"
#include "plateforme_bench.h"

namespace {

double picMemoireMo() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

void Integration(benchmark::State& state) {
  const auto terrain = leveTin(static_cast<int>(state.range(0)));
  plateforme p;
  preparerPlateforme(p);
  suiviCalculMuet suivi;
  const std::unique_ptr<tinPlateforme> projet = p.calculerProjet(*terrain, suivi);
  bool reussi = false;
  int triangles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::unique_ptr<tinPlateforme> copieTerrain = terrain->dupliquer();
    const std::unique_ptr<tinPlateforme> copieProjet = projet->dupliquer();
    state.ResumeTiming();
    reussi = integrerProjetDansTerrain(*copieTerrain, *copieProjet, suivi, aucunMessage()).reussi;
    triangles = copieTerrain->nbTriangles();
  }
  state.counters["reussi"] = reussi ? 1 : 0;
  state.counters["triangles_fusion"] = triangles;
  state.counters["pic_memoire_Mo"] = picMemoireMo();
}

BENCHMARK(Integration)->Arg(10000)->Arg(100000)->ArgNames({"points"})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
