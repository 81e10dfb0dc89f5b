// The earthworks engine on a survey of n random points over 5 km x 5 km, without a drawing: a pad
// of 1 km x 600 m with a notch, level with the ground's mean, slopes 100 % in cut and 150 % in
// fill. Timed: the project model (every calculable border edge against every terrain triangle,
// faces triangulated and added), and the computation that draws every result (the daylight lines
// and the faces' polygons kept as well).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <memory>
#include <random>

#include "Analyse/Plateforme/calcul/plateforme.h"
#include "plateforme_bench.h"

namespace {

double picMemoireMo() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

void ModeleProjet(benchmark::State& state) {
  const auto terrain = leveTin(static_cast<int>(state.range(0)));
  plateforme p;
  preparerPlateforme(p);
  suiviCalculMuet suivi;
  int triangles = 0;
  for (auto _ : state) {
    const std::unique_ptr<tinPlateforme> projet = p.calculerProjet(*terrain, suivi);
    triangles = projet ? projet->nbTriangles() : 0;
  }
  state.counters["triangles_terrain"] = terrain->nbTriangles();
  state.counters["triangles_projet"] = triangles;
  state.counters["pic_memoire_Mo"] = picMemoireMo();
}

void TousResultats(benchmark::State& state) {
  const auto terrain = leveTin(static_cast<int>(state.range(0)));
  plateforme p;
  preparerPlateforme(p);
  suiviCalculMuet suivi;
  size_t faces = 0;
  for (auto _ : state) {
    const resultatsPlateforme r = p.calculerTerrassements(*terrain, 0x3f, suivi, aucunMessage());
    faces = r.faces.size();
  }
  state.counters["faces"] = static_cast<double>(faces);
  state.counters["pic_memoire_Mo"] = picMemoireMo();
}

BENCHMARK(ModeleProjet)->Arg(10000)->Arg(100000)->ArgNames({"points"})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TousResultats)->Arg(10000)->Arg(100000)->ArgNames({"points"})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
