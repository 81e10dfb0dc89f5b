// The contour engine on a TIN of a million points of real relief, at 1 m and 10 m: every level
// traced into a receiver that only measures, beside matplotlib's tricontour generator run over
// the same triangles and levels (tricontour_temps.py, through python3).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Analyse/Courbes/calcul/courbesNiveau.h"
#include "export_triangles.h"
#include "triangulateurMnt.h"

namespace {

constexpr int kPoints = 1'000'000;

// The kernel's triangulation alone, sized as a terrain model sizes its layers; no drawing.
struct tinBench : triangulateurMnt {
  explicit tinBench(int n) {
    coucheSommets().allouer(n, n);
    coucheSegments().allouer(3 * n + 50, 3 * n + 50);
    allouerTriangles(2 * n + 50, 2 * n + 50);
  }
  ~tinBench() {
    libererTriangles();
    coucheSegments().libererTableau();
    coucheSommets().libererTableau();
  }
};

double picMemoireMo() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// A million random points over the sea-floor and relief grid of the test data (120 x 91 nodes
// 2432 m apart, heights -1437 to 2205 m), heights interpolated bilinearly to the millimetre.
std::unique_ptr<tinBench> modeleMillion() {
  std::ifstream grille(std::string(ZR_SOURCE_DIR) + "/tests/data/terrain/tb_grid_11k.xyz");
  std::vector<double> x, y, z;
  for (double a, b, c; grille >> a >> b >> c;) {
    x.push_back(a);
    y.push_back(b);
    z.push_back(c);
  }
  const double x0 = *std::min_element(x.begin(), x.end()), y0 = *std::min_element(y.begin(), y.end());
  const double pas = 2432.0;
  const int nx = 120, ny = 91;
  std::vector<double> h(static_cast<size_t>(nx * ny));
  for (size_t i = 0; i < x.size(); ++i)
    h[static_cast<size_t>(std::lround((y[i] - y0) / pas) * nx + std::lround((x[i] - x0) / pas))] = z[i];
  auto m = std::make_unique<tinBench>(kPoints);
  std::mt19937 aleatoire(101);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int k = 0; k < kPoints; ++k) {
    const double fx = u(aleatoire) * (nx - 1), fy = u(aleatoire) * (ny - 1);
    const int i = std::min(static_cast<int>(fx), nx - 2), j = std::min(static_cast<int>(fy), ny - 2);
    const double a = fx - i, b = fy - j;
    auto H = [&](int ii, int jj) { return h[static_cast<size_t>(jj * nx + ii)]; };
    const double zz = (1 - a) * (1 - b) * H(i, j) + a * (1 - b) * H(i + 1, j) + (1 - a) * b * H(i, j + 1) + a * b * H(i + 1, j + 1);
    m->ajouterSommet(std::round((x0 + fx * pas) * 1000) / 1000, std::round((y0 + fy * pas) * 1000) / 1000,
                     std::round(zz * 1000) / 1000, 0);
  }
  m->trianguler();
  return m;
}

// Made once, freed with the program's statics.
tinBench& modele() {
  static std::unique_ptr<tinBench> m = modeleMillion();
  return *m;
}

struct Mesure : recepteurCourbes {
  bool recevoir(const courbeNiveau& c) override {
    ++lignes;
    points += c.points.size();
    return true;
  }
  size_t lignes = 0, points = 0;
};

std::vector<niveauCourbe> niveaux(const mntTriangles& tin, double pas) {
  double zmin, zmax;
  altitudesExtremesMnt(tin, zmin, zmax);
  parametresPlacementCourbes p;
  p.altitudeMin = zmin;
  p.altitudeMax = zmax;
  p.equidistance = pas;
  std::vector<niveauCourbe> n;
  niveauxCourbes(p, zmin, zmax, n);
  return n;
}

void Courbes(benchmark::State& state) {
  tinBench& m = modele();
  const std::vector<niveauCourbe> n = niveaux(m, static_cast<double>(state.range(0)));
  Mesure mesure;
  for (auto _ : state) {
    mesure = Mesure();
    traceurCourbesNiveau traceur(m);
    traceur.tracer(n, mesure);
  }
  state.counters["triangles"] = m.nbTriangles();
  state.counters["niveaux"] = static_cast<double>(n.size());
  state.counters["lignes"] = static_cast<double>(mesure.lignes);
  state.counters["points"] = static_cast<double>(mesure.points);
  state.counters["pic_memoire_Mo"] = picMemoireMo();
}

// The same levels through matplotlib; its own clock (triangulation set-up included).
void Tricontour(benchmark::State& state) {
  tinBench& m = modele();
  std::vector<double> z;
  for (const niveauCourbe& c : niveaux(m, static_cast<double>(state.range(0)))) z.push_back(c.z);
  const std::string fichier = "/tmp/zrbench_courbes_" + std::to_string(state.range(0)) + ".bin";
  exporterTriangles(m, z, fichier);
  double secondes = 0, points = 0;
  for (auto _ : state) {
    const std::string commande = "/usr/bin/python3 " + std::string(ZR_SOURCE_DIR) + "/bench/courbes/tricontour_temps.py " +
                                 fichier + " " + ZR_SOURCE_DIR + "/tests/vrel/analyse";
    FILE* sortie = popen(commande.c_str(), "r");
    if (sortie == nullptr || std::fscanf(sortie, "%lf %lf", &secondes, &points) != 2) {
      state.SkipWithError("tricontour_temps.py n'a pas répondu");
      if (sortie != nullptr) pclose(sortie);
      break;
    }
    pclose(sortie);
    state.SetIterationTime(secondes);
  }
  unlink(fichier.c_str());
  state.counters["points"] = points;
}

BENCHMARK(Courbes)->Arg(10)->Arg(1)->ArgName("equidistance")->Unit(benchmark::kMillisecond);
BENCHMARK(Tricontour)->Arg(10)->Arg(1)->ArgName("equidistance")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
