// The comparison of two terrain models (C:COMPAREMNT's engine) on two independent surveys of the
// same ground: n random points each over 5 km x 5 km at survey coordinates, the second raised by
// waves of +-2 m, so that every triangle of the first is clipped by several of the second and
// cut and fill alternate. With and without the report's pair table. The TINs are the kernel's
// alone and the report is written as the command writes it: no drawing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

#include "Analyse/Comparaison/calcul/comparaisonMnt.h"
#include "compat/stdiofile.h"
#include "triangulateurMnt.h"

namespace {

double picMemoireMo() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

std::unique_ptr<triangulateurMnt> leve(int n, uint32_t graine, double vagues) {
  auto m = std::make_unique<triangulateurMnt>();
  std::mt19937 rng(graine);
  std::uniform_real_distribution<double> u(0.0, 5000.0);
  for (int i = 0; i < n; ++i) {
    const double x = u(rng), y = u(rng);
    const double z = 120.0 + 20.0 * std::sin(x / 800.0) * std::cos(y / 1100.0) + vagues * std::sin(x / 150.0 + y / 230.0);
    m->ajouterSommet(600000.0 + x, 5200000.0 + y, std::round(z * 1000.0) / 1000.0);
  }
  m->trianguler();
  return m;
}

void Comparaison(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool rapport = state.range(1) != 0;
  const auto avant = leve(n, 3, 0.0), apres = leve(n, 4, 2.0);
  const char* const rapportEcrit = "Comparaison MNT [Terrain Naturel] vs MNT [Terrain Naturel].txt";
  suiviCalculMuet suivi;
  resultatsComparaison r;
  for (auto _ : state) {
    CStdioFile fichier;
    const bool ouvert =
        rapport && fichier.Open(rapportEcrit, CFile::modeCreate | CFile::modeWrite | CFile::typeText, nullptr);
    if (ouvert) ecrireEnteteComparaison(fichier);
    const comparaisonMnt c = comparerTins(*avant, *apres, ouvert, suivi);
    if (ouvert) {
      ecrireLignesComparaison(fichier, c.paires, *avant, *apres);
      fichier.Close();
    }
    r = c.resultats;
  }
  struct stat infos {};
  state.counters["rapport_Mo"] = stat(rapportEcrit, &infos) == 0 ? static_cast<double>(infos.st_size) / 1048576.0 : 0.0;
  std::remove(rapportEcrit);
  state.counters["triangles"] = avant->nbTriangles();
  state.counters["volume_dessus_m3"] = r.volumeDessus;
  state.counters["volume_dessous_m3"] = r.volumeDessous;
  state.counters["pic_memoire_Mo"] = picMemoireMo();
}

BENCHMARK(Comparaison)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 0})
    ->ArgNames({"points", "rapport"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
