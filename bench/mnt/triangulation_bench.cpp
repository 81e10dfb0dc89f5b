// Triangulation of "X Y Z" point files of 10,000 to 1,000,000 points, random and gridded:
// points per second for loading (the point-file reader), insertion and optimisation, and the
// peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "core/console.h"
#include "triangulateurMnt.h"

namespace {

// Writes the point file once per size and kind; survey-like coordinates, 3 decimals.
std::string fichierPoints(int n, bool grille) {
  std::string chemin = "/tmp/bench_mnt_" + std::string(grille ? "grille_" : "alea_") +
                       std::to_string(n) + "_" + std::to_string(getpid()) + ".xyz";
  if (std::FILE* existe = std::fopen(chemin.c_str(), "r")) {
    std::fclose(existe);
    return chemin;
  }
  std::FILE* f = std::fopen(chemin.c_str(), "w");
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> u(0.0, 5000.0), z(100.0, 400.0);
  int cote = 1;
  while (cote * cote < n) ++cote;
  for (int i = 0; i < n; ++i) {
    double x = grille ? 600000.0 + 2.0 * (i % cote) : 600000.0 + u(rng);
    double y = grille ? 200000.0 + 2.0 * (i / cote) : 200000.0 + u(rng);
    std::fprintf(f, "%.3f %.3f %.3f\n", x, y, z(rng));
  }
  std::fclose(f);
  return chemin;
}

double picMemoireMo() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

void Triangulation(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool grille = state.range(1) != 0;
  const std::string chemin = fichierPoints(n, grille);
  double chargement = 0, insertion = 0, optimisation = 0;
  for (auto _ : state) {
    triangulateurMnt m;
    auto debut = std::chrono::steady_clock::now();
    m.chargerFichierPoints(chemin.c_str(), 0);
    chargement += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    m.trianguler();
    insertion += m.dureeInsertion;
    optimisation += m.dureeOptimisation;
    zr::Console::instance().takeOutput();
    benchmark::DoNotOptimize(m.nbTriangles);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["chargement_pts_s"] = n * iterations / chargement;
  state.counters["insertion_pts_s"] = n * iterations / insertion;
  state.counters["optimisation_pts_s"] = n * iterations / optimisation;
  state.counters["pic_memoire_Mo"] = picMemoireMo();
}

BENCHMARK(Triangulation)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"points", "grille"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
