// The contour engine on a TIN of a million points of real relief, at 1 m and 10 m: every level
// traced into a receiver that only measures, beside matplotlib's tricontour generator run over
// the same triangles and levels (tricontour_temps.py, through python3); and the same points in
// the order of the survey and sorted by place, at 100,000 and a million points (CourbesOrdre).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Analyse/Courbes/calcul/courbesNiveau.h"
#include "export_triangles.h"
#include "triangulateurMnt.h"

namespace {

constexpr int kPoints = 1'000'000;

// The kernel's triangulation alone, sized as a terrain model sizes its layers; no drawing.
struct tinBench : triangulateurMnt {
  explicit tinBench(int n) {
    allouerSommets(n, n);
    allouerSegments(3 * n + 50, 3 * n + 50);
    allouerTriangles(2 * n + 50, 2 * n + 50);
  }
  ~tinBench() {
    libererTriangles();
    libererSegments();
    libererSommets();
  }
};

double picMemoireMo() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// n random points over the sea-floor and relief grid of the test data (120 x 91 nodes 2432 m
// apart, heights -1437 to 2205 m), heights interpolated bilinearly to the millimetre, in the
// order they were drawn (a survey's order: neighbours on the ground far apart in the file).
std::vector<std::array<double, 3>> pointsReels(int n) {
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
  std::vector<std::array<double, 3>> points;
  points.reserve(static_cast<size_t>(n));
  std::mt19937 aleatoire(101);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int k = 0; k < n; ++k) {
    const double fx = u(aleatoire) * (nx - 1), fy = u(aleatoire) * (ny - 1);
    const int i = std::min(static_cast<int>(fx), nx - 2), j = std::min(static_cast<int>(fy), ny - 2);
    const double a = fx - i, b = fy - j;
    auto H = [&](int ii, int jj) { return h[static_cast<size_t>(jj * nx + ii)]; };
    const double zz = (1 - a) * (1 - b) * H(i, j) + a * (1 - b) * H(i + 1, j) + (1 - a) * b * H(i, j + 1) + a * b * H(i + 1, j + 1);
    points.push_back({std::round((x0 + fx * pas) * 1000) / 1000, std::round((y0 + fy * pas) * 1000) / 1000,
                      std::round(zz * 1000) / 1000});
  }
  return points;
}

// The points triangulated by the kernel; `trie`: sorted by x then y first (as `sort -n` sorts a
// point file), so that the vertices' numbering follows the ground.
std::unique_ptr<tinBench> modeleDe(int n, bool trie) {
  std::vector<std::array<double, 3>> points = pointsReels(n);
  if (trie) std::sort(points.begin(), points.end());
  auto m = std::make_unique<tinBench>(n);
  for (const auto& p : points) m->ajouterSommet(p[0], p[1], p[2]);
  m->trianguler();
  return m;
}

// Made once each, freed with the program's statics.
tinBench& modele(int n = kPoints, bool trie = false) {
  static std::map<std::pair<int, bool>, std::unique_ptr<tinBench>> modeles;
  std::unique_ptr<tinBench>& m = modeles[{n, trie}];
  if (!m) m = modeleDe(n, trie);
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
    traceurCourbesNiveau traceur(m, n);
    traceur.tracer(n, mesure);
  }
  state.counters["triangles"] = m.nbTriangles();
  state.counters["niveaux"] = static_cast<double>(n.size());
  state.counters["lignes"] = static_cast<double>(mesure.lignes);
  state.counters["points"] = static_cast<double>(mesure.points);
  state.counters["pic_memoire_Mo"] = picMemoireMo();
}

double secondesProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Processor time (every thread's) and elapsed time of a tracing.
struct Temps {
  double cpu, s;
};

// POSTVREL's tracing every 10 m, as it runs: prepared once for every level, a sample of 32 levels
// traced and kept, then every level (without `echantillon`, every level alone).
Temps tracerCommePostvrel(const mntTriangles& m, const std::vector<niveauCourbe>& tous, Mesure& mesure,
                          bool echantillon = true) {
  std::vector<niveauCourbe> quelques;
  const size_t pas = std::max<size_t>(tous.size() / 32, 1);
  for (size_t i = pas / 2; i < tous.size(); i += pas) quelques.push_back(tous[i]);
  mesure = Mesure();
  const double debut = secondesProcesseur();
  const auto debutS = std::chrono::steady_clock::now();
  traceurCourbesNiveau traceur(m, tous);
  courbesGardees gardees;
  if (echantillon) {
    Mesure compte;
    traceur.tracer(quelques, compte, gardees);
  }
  traceur.tracer(tous, mesure, std::move(gardees));
  return {secondesProcesseur() - debut,
          std::chrono::duration<double>(std::chrono::steady_clock::now() - debutS).count()};
}

// The same, a function for each order, so that a profiler can count each alone (valgrind
// --toggle-collect='*postvrelReleve*' --toggle-collect='*postvrelTrie*').
__attribute__((noipa)) Temps postvrelReleve(const mntTriangles& m, const std::vector<niveauCourbe>& n, Mesure& r) {
  return tracerCommePostvrel(m, n, r);
}
__attribute__((noipa)) Temps postvrelTrie(const mntTriangles& m, const std::vector<niveauCourbe>& n, Mesure& r) {
  return tracerCommePostvrel(m, n, r);
}

// The same points in the survey's order and sorted by place, traced as POSTVREL traces them: the
// two in turn, seven times (ZRBENCH_PAIRES to change it), the processor time of each (every
// thread's) and its elapsed time; `rapport` is the median of the pairs' processor-time ratios
// (survey over sorted), `rapport_s` the same of elapsed times. The lines are the same whatever
// the order (`memes_lignes`). Each time the survey's order is also traced without the sample:
// `cout_echantillon` is what the sample adds (the median ratio less one).
void CourbesOrdre(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  tinBench& releve = modele(n, false);
  tinBench& trie = modele(n, true);
  const std::vector<niveauCourbe> nr = niveaux(releve, 10.0), nt = niveaux(trie, 10.0);
  const char* paires = std::getenv("ZRBENCH_PAIRES");
  const int nPaires = paires != nullptr && std::atoi(paires) > 0 ? std::atoi(paires) : 7;
  std::vector<double> tempsReleve, tempsTrie, rapports, rapportsEchantillon, sReleve, sTrie, rapportsS;
  Mesure mr, mt, seul;
  for (auto _ : state) {
    for (int k = 0; k < nPaires; ++k) {
      const Temps a = postvrelReleve(releve, nr, mr), b = postvrelTrie(trie, nt, mt);
      tempsReleve.push_back(a.cpu);
      tempsTrie.push_back(b.cpu);
      rapports.push_back(a.cpu / b.cpu);
      sReleve.push_back(a.s);
      sTrie.push_back(b.s);
      rapportsS.push_back(a.s / b.s);
      rapportsEchantillon.push_back(a.cpu / tracerCommePostvrel(releve, nr, seul, false).cpu);
    }
    state.SetIterationTime(mediane(tempsReleve));
  }
  state.counters["releve_cpu_s"] = mediane(tempsReleve);
  state.counters["trie_cpu_s"] = mediane(tempsTrie);
  state.counters["rapport"] = mediane(rapports);
  state.counters["releve_s"] = mediane(sReleve);
  state.counters["trie_s"] = mediane(sTrie);
  state.counters["rapport_s"] = mediane(rapportsS);
  // What the sample adds: the same tracing with it over the tracing without it, less one.
  state.counters["cout_echantillon"] = mediane(rapportsEchantillon) - 1.0;
  state.counters["lignes"] = static_cast<double>(mr.lignes);
  state.counters["points"] = static_cast<double>(mr.points);
  state.counters["memes_lignes"] = mr.lignes == mt.lignes && mr.points == mt.points ? 1 : 0;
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
BENCHMARK(CourbesOrdre)->Arg(100000)->Arg(1000000)->ArgName("points")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(Tricontour)->Arg(10)->Arg(1)->ArgName("equidistance")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
