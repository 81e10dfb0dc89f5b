// The earthworks merged into the drawing's terrain model: the project of a pad of 1 km x 600 m with
// a notch (the ground and pad of plateforme_bench.h) built into a survey of n random points, on a
// document of the host, as C:LTER merges it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>

#include "Analyse/Plateforme/plateforme.h"
#include "Terrain/modeleTerrain.h"
#include "app/docman.h"
#include "core/console.h"
#include "plateforme_bench.h"

namespace {

double picMemoireMo() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

void ouvrirDocument() {
  static const bool document = [] {
    acDocManagerPtr()->newDocument();
    std::atexit([] { acDocManagerPtr()->closeAll(); });
    return true;
  }();
  (void)document;
}

void Integration(benchmark::State& state) {
  ouvrirDocument();
  const int n = static_cast<int>(state.range(0));
  auto terrain = std::make_unique<modeleTerrain>(n);
  remplirLeve(*terrain, n);
  terrain->trianguler();
  plateforme p;
  preparerPlateforme(p);
  suiviCalculMuet suivi;
  const std::unique_ptr<tinPlateforme> projet = p.calculerProjet(*terrain, suivi);
  bool reussi = false;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<modeleTerrain> copieTerrain(terrain->dupliquer());
    plateforme fusion;
    fusion.remplacerModele(projet->dupliquer().release());
    fusion.reference = copieTerrain.get();
    state.ResumeTiming();
    reussi = fusion.integrerDansReference();
  }
  zr::Console::instance().takeOutput();
  state.counters["reussi"] = reussi ? 1 : 0;
  state.counters["pic_memoire_Mo"] = picMemoireMo();
}

BENCHMARK(Integration)->Arg(10000)->Arg(100000)->ArgNames({"points"})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
