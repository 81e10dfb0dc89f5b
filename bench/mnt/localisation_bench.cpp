// The altitude of a point anywhere on a model of 1,000,000 random points (TRI_ALTI_PT's query):
// walked from the point found last (the kernel's location alone), or started from the model's
// grid; and what the grid costs a command, made when the model changed or only checked.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "Terrain/calcul/grilleLocalisation.h"
#include "Terrain/calcul/modeleTerrain.h"

namespace {

constexpr int kPoints = 1'000'000;

// Random points over 5 km x 5 km at survey coordinates rounded to the millimetre, triangulated.
modeleTerrain& modele() {
  static std::unique_ptr<modeleTerrain> m;
  if (m != nullptr) return *m;
  m = std::make_unique<modeleTerrain>(kPoints);
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> u(0.0, 5000.0), z(100.0, 400.0);
  const auto mm = [](double v) { return std::round(v * 1000.0) / 1000.0; };
  for (int i = 0; i < kPoints; ++i) m->modifierTin().ajouterSommet(mm(600000.0 + u(rng)), mm(5200000.0 + u(rng)), mm(z(rng)));
  m->modifierTin().trianguler();
  return *m;
}

// Points picked anywhere over the model, one after the other as a surveyor picks them.
const std::vector<std::array<double, 2>>& requetes() {
  static std::vector<std::array<double, 2>> q;
  if (!q.empty()) return q;
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> u(10.0, 4990.0);
  for (int i = 0; i < 4096; ++i) q.push_back({600000.0 + u(rng), 5200000.0 + u(rng)});
  return q;
}

void AltitudeSansGrille(benchmark::State& state) {
  modeleTerrain& m = modele();
  const auto& q = requetes();
  size_t i = 0;
  for (auto _ : state) {
    double p[3] = {q[i][0], q[i][1], 0.0};
    i = (i + 1) % q.size();
    benchmark::DoNotOptimize(m.modifierTin().calculerAltitude(p));
  }
}

void AltitudeAvecGrille(benchmark::State& state) {
  modeleTerrain& m = modele();
  const auto& q = requetes();
  const std::shared_ptr<const grilleLocalisation> grille = m.grille();
  repereLocalisation repere = m.tin().repereCourant();
  size_t i = 0;
  for (auto _ : state) {
    double p[3] = {q[i][0], q[i][1], 0.0};
    i = (i + 1) % q.size();
    benchmark::DoNotOptimize(grille->calculerAltitude(m.tin(), p, repere));
  }
}

// Once a command: the grid made (the model changed since the last one) or checked only.
void GrilleDuModele(benchmark::State& state) {
  modeleTerrain& m = modele();
  const bool changee = state.range(0) != 0;
  for (auto _ : state) {
    if (changee) m.definirNom(m.nom() == "A" ? "B" : "A");  // a change of the fingerprint, not of the network
    const auto debut = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(m.grille());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
  }
}

}  // namespace

BENCHMARK(AltitudeSansGrille)->Unit(benchmark::kMicrosecond);
BENCHMARK(AltitudeAvecGrille)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrilleDuModele)->Arg(1)->Arg(0)->ArgName("modele_change")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
