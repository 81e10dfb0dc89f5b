// Triangulation of 10,000 to 1,000,000 points, random, gridded, clustered and duplicated, by
// the kernel and, side by side in the same run, by CGAL's Delaunay triangulation with its
// sorted bulk insertion when CGAL is installed. Each run goes in a child process that makes
// its points, then triangulates them: its time, and its peak memory above what the process
// held before the points were made.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "Terrain/calcul/fichierPointsMnt.h"
#include "core/console.h"
#include "triangulateurMnt.h"

#ifdef ZR_AVEC_CGAL
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#endif

namespace {

enum Jeu { kAleatoire, kGrille, kGroupes, kDoublons };

struct Point {
  double x, y, z;
};

// Survey-like coordinates, rounded to the millimetre as survey files are.
std::vector<Point> jeuDePoints(Jeu jeu, int n) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> u(0.0, 5000.0), z(100.0, 400.0);
  std::normal_distribution<double> ecart(0.0, 25.0);
  auto mm = [](double v) { return std::round(v * 1000.0) / 1000.0; };
  std::vector<Point> p;
  p.reserve(static_cast<size_t>(n));
  int cote = 1;
  while (cote * cote < n) ++cote;
  std::vector<Point> centres;
  for (int i = 0; i < 50; ++i) centres.push_back({u(rng), u(rng), 0});
  for (int i = 0; i < n; ++i) {
    switch (jeu) {
      case kAleatoire:
        p.push_back({mm(600000.0 + u(rng)), mm(5200000.0 + u(rng)), mm(z(rng))});
        break;
      case kGrille:
        p.push_back({600000.0 + 2.0 * (i % cote), 5200000.0 + 2.0 * (i / cote), mm(z(rng))});
        break;
      case kGroupes: {
        const Point& c = centres[static_cast<size_t>(i) % centres.size()];
        p.push_back({mm(600000.0 + c.x + ecart(rng)), mm(5200000.0 + c.y + ecart(rng)), mm(z(rng))});
        break;
      }
      case kDoublons:  // every fourth point repeats one made before
        if (i % 4 == 3)
          p.push_back(p[std::uniform_int_distribution<size_t>(0, p.size() - 1)(rng)]);
        else
          p.push_back({mm(600000.0 + u(rng)), mm(5200000.0 + u(rng)), mm(z(rng))});
        break;
    }
  }
  return p;
}

long rssKo() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Mesure {
  double secondes = 0.0;
  double memoireMo = 0.0;
};

// Runs `tache` (which returns its own timing in seconds) in a child process.
template <typename Tache>
Mesure dansEnfant(Tache tache) {
  int tube[2];
  if (pipe(tube) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(tube[0]);
    const long avant = rssKo();
    Mesure m;
    m.secondes = tache();
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    m.memoireMo = static_cast<double>(r.ru_maxrss - avant) / 1024.0;
    if (write(tube[1], &m, sizeof m) != sizeof m) _exit(1);
    _exit(0);
  }
  close(tube[1]);
  Mesure m;
  if (read(tube[0], &m, sizeof m) != sizeof m) m = {};
  close(tube[0]);
  int statut = 0;
  waitpid(pid, &statut, 0);
  return m;
}

double triangulerNoyau(Jeu jeu, int n) {
  triangulateurMnt m;
  m.allouerSommets(n, 100);
  for (const Point& q : jeuDePoints(jeu, n)) m.ajouterSommet(q.x, q.y, q.z);
  const auto debut = std::chrono::steady_clock::now();
  m.trianguler();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  zr::Console::instance().takeOutput();
  benchmark::DoNotOptimize(m.nbTriangles());
  return s;
}

#ifdef ZR_AVEC_CGAL
double triangulerCgal(Jeu jeu, int n) {
  using K = CGAL::Exact_predicates_inexact_constructions_kernel;
  std::vector<K::Point_2> points;
  {
    const std::vector<Point> p = jeuDePoints(jeu, n);
    points.reserve(p.size());
    for (const Point& q : p) points.emplace_back(q.x, q.y);
  }
  const auto debut = std::chrono::steady_clock::now();
  CGAL::Delaunay_triangulation_2<K> dt;
  dt.insert(points.begin(), points.end());
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  benchmark::DoNotOptimize(dt.number_of_faces());
  return s;
}
#endif

// The kernel and CGAL alternately, several times each; the best time and the largest memory.
void Triangulation(benchmark::State& state) {
  const Jeu jeu = static_cast<Jeu>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  Mesure noyau{1e300, 0.0};
  [[maybe_unused]] Mesure cgal{1e300, 0.0};  // measured only where CGAL is installed
  // One small run of each in this process first, so that neither child pays for binding
  // library symbols on its first calls.
  triangulerNoyau(jeu, 100);
#ifdef ZR_AVEC_CGAL
  triangulerCgal(jeu, 100);
#endif
  for (auto _ : state) {
    // Small sets run more often: their times are short and the machine is shared.
    const int essais = n <= 10000 ? 15 : (n <= 100000 ? 7 : 3);
    for (int essai = 0; essai < essais; ++essai) {
      const Mesure a = dansEnfant([&] { return triangulerNoyau(jeu, n); });
      noyau = {std::min(noyau.secondes, a.secondes), std::max(noyau.memoireMo, a.memoireMo)};
#ifdef ZR_AVEC_CGAL
      const Mesure b = dansEnfant([&] { return triangulerCgal(jeu, n); });
      cgal = {std::min(cgal.secondes, b.secondes), std::max(cgal.memoireMo, b.memoireMo)};
#endif
    }
  }
  state.counters["noyau_s"] = noyau.secondes;
  state.counters["noyau_Mo"] = noyau.memoireMo;
#ifdef ZR_AVEC_CGAL
  state.counters["cgal_s"] = cgal.secondes;
  state.counters["cgal_Mo"] = cgal.memoireMo;
  state.counters["rapport"] = noyau.secondes / cgal.secondes;
#endif
}

BENCHMARK(Triangulation)
    ->ArgsProduct({{kAleatoire, kGrille, kGroupes, kDoublons}, {10000, 100000, 1000000}})
    ->ArgNames({"jeu", "points"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Reading a point file: points per second of the loader.
void ChargementFichier(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string chemin = "/tmp/bench_mnt_" + std::to_string(getpid()) + ".xyz";
  {
    std::FILE* f = std::fopen(chemin.c_str(), "w");
    for (const Point& q : jeuDePoints(kAleatoire, n)) std::fprintf(f, "%.3f %.3f %.3f\n", q.x, q.y, q.z);
    std::fclose(f);
  }
  for (auto _ : state) {
    mntTriangles s;
    chargerFichierPoints(s, chemin.c_str(), 0);
    zr::Console::instance().takeOutput();
    benchmark::DoNotOptimize(s.nbSommets());
  }
  std::remove(chemin.c_str());
  state.counters["pts_s"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(ChargementFichier)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
