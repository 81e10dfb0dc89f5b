// The earthworks engine on a survey of n random points over 5 km x 5 km: a pad of 1 km x 600 m with
// a notch, level with the ground's mean, slopes 100 % in cut and 150 % in fill. Timed apart: the
// project model (every calculable border edge against every terrain triangle, faces triangulated
// and added), and its merge into the terrain (outline built in, triangles removed and copied).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>

#include "Analyse/Plateforme/plateforme.h"
#include "app/docman.h"
#include "core/console.h"
#include "Terrain/modeleTerrain.h"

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

std::unique_ptr<modeleTerrain> leve(int n) {
  auto m = std::make_unique<modeleTerrain>(n);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 5000.0);
  for (int i = 0; i < n; ++i) {
    const double x = u(rng), y = u(rng);
    const double z = 120.0 + 20.0 * std::sin(x / 800.0) * std::cos(y / 1100.0) + 2.0 * std::sin(x / 150.0 + y / 230.0);
    m->ajouterSommet(600000.0 + x, 5200000.0 + y, std::round(z * 1000.0) / 1000.0, 0);
  }
  m->trianguler();
  return m;
}

void preparer(plateforme& p) {
  for (const auto& [x, y] : {std::pair{2000.0, 2000.0}, {3000.0, 2000.0}, {3000.0, 2600.0}, {2500.0, 2300.0},
                             {2000.0, 2600.0}})
    p.contour.append(AcGePoint3d(600000.0 + x, 5200000.0 + y, 120.0));
  p.creerDepuisContour();
  p.penteDeblai = 1.0;
  p.penteRemblai = 1.5;
}

void ModeleProjet(benchmark::State& state) {
  ouvrirDocument();
  const auto terrain = leve(static_cast<int>(state.range(0)));
  plateforme p;
  preparer(p);
  int triangles = 0;
  for (auto _ : state) {
    std::unique_ptr<modeleTerrain> projet(p.calculerModeleProjet(terrain.get(), nullptr));
    triangles = projet ? projet->nbTriangles : 0;
  }
  zr::Console::instance().takeOutput();
  state.counters["triangles_terrain"] = terrain->nbTriangles;
  state.counters["triangles_projet"] = triangles;
  state.counters["pic_memoire_Mo"] = picMemoireMo();
}

void Integration(benchmark::State& state) {
  ouvrirDocument();
  const auto terrain = leve(static_cast<int>(state.range(0)));
  plateforme p;
  preparer(p);
  std::unique_ptr<modeleTerrain> projet(p.calculerModeleProjet(terrain.get(), nullptr));
  bool reussi = false;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<modeleTerrain> copieTerrain(terrain->dupliquer());
    std::unique_ptr<modeleTerrain> copieProjet(projet->dupliquer());
    plateforme fusion;
    fusion.remplacerModele(copieProjet.release());
    fusion.reference = copieTerrain.get();
    state.ResumeTiming();
    reussi = fusion.integrerDansReference();
  }
  zr::Console::instance().takeOutput();
  state.counters["reussi"] = reussi ? 1 : 0;
  state.counters["pic_memoire_Mo"] = picMemoireMo();
}

BENCHMARK(ModeleProjet)->Arg(10000)->Arg(100000)->ArgNames({"points"})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Integration)->Arg(10000)->Arg(100000)->ArgNames({"points"})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
