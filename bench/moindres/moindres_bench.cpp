// The least-squares adjustment of a survey network: a jittered grid of k x k points, one in eleven
// each way fixed, with distances to the right and upper neighbours, angles at each point (from the
// left neighbour to the upper one, from the lower neighbour to the right one), bearings to the
// upper neighbour and height differences to both, measured from the true coordinates with
// errors of a few millimetres and tenths of a milligrade. Timed: reading its ".mc" file; "Solution"
// and "Itérer" until the correction is at most 1e-8; "Altitudes".
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "MoindresCarres/compensation.h"
#include "MoindresCarres/fichierMc.h"

namespace {

double picMemoireMo() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

std::string nom(int i, int j) {
  char t[32];
  std::snprintf(t, sizeof t, "P%d_%d", i, j);
  return t;
}

// The ".mc" text of the grid of side k.
std::string fichierGrille(int k) {
  std::mt19937 aleatoire(2024);
  std::uniform_real_distribution<double> decalage(-20.0, 20.0), erreur(-1.0, 1.0);
  std::vector<double> x(static_cast<size_t>(k * k)), y(x.size()), z(x.size());
  auto at = [&](int i, int j) { return static_cast<size_t>(i * k + j); };
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) {
      x[at(i, j)] = 600000.0 + 100.0 * j + decalage(aleatoire);
      y[at(i, j)] = 200000.0 + 100.0 * i + decalage(aleatoire);
      z[at(i, j)] = 100.0 + 0.2 * decalage(aleatoire);
    }
  }
  auto fixe = [&](int i, int j) { return i % 11 == 0 && j % 11 == 0; };
  auto gisement = [&](size_t a, size_t b) {
    const double g = std::atan2(x[b] - x[a], y[b] - y[a]);
    return g < 0 ? g + 2 * M_PI : g;
  };
  auto angle = [&](size_t s, size_t r, size_t v) {
    const double a = gisement(s, v) - gisement(s, r);
    return a < 0 ? a + 2 * M_PI : a;
  };
  char ligne[200];
  std::string t = "XYZ\n";
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) {
      if (!fixe(i, j)) continue;
      std::snprintf(ligne, sizeof ligne, "%s %.4f %.4f %.4f\n", nom(i, j).c_str(), x[at(i, j)], y[at(i, j)], z[at(i, j)]);
      t += ligne;
    }
  }
  t += "OBS\n";
  const double mgr = M_PI / 200000.0;
  auto gr = [](double radians) { return radians * 200.0 / M_PI; };
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) {
      const size_t s = at(i, j);
      if (j + 1 < k) {
        const size_t d = at(i, j + 1);
        std::snprintf(ligne, sizeof ligne, "%s - %s - %.4f %.4f - 1.0E4 1.0\n", nom(i, j).c_str(), nom(i, j + 1).c_str(),
                      std::hypot(x[d] - x[s], y[d] - y[s]) + 0.003 * erreur(aleatoire), z[d] - z[s] + 0.003 * erreur(aleatoire));
        t += ligne;
      }
      if (i + 1 < k) {
        const size_t h = at(i + 1, j);
        std::snprintf(ligne, sizeof ligne, "%s NORD %s %.6f %.4f %.4f 4.0E9 1.0E4 1.0\n", nom(i, j).c_str(),
                      nom(i + 1, j).c_str(), gr(gisement(s, h) + 0.5 * mgr * erreur(aleatoire)),
                      std::hypot(x[h] - x[s], y[h] - y[s]) + 0.003 * erreur(aleatoire), z[h] - z[s] + 0.003 * erreur(aleatoire));
        t += ligne;
      }
      if (j > 0 && i + 1 < k) {
        std::snprintf(ligne, sizeof ligne, "%s %s %s %.6f - - 4.0E9\n", nom(i, j).c_str(), nom(i, j - 1).c_str(),
                      nom(i + 1, j).c_str(), gr(angle(s, at(i, j - 1), at(i + 1, j)) + 0.5 * mgr * erreur(aleatoire)));
        t += ligne;
      }
      if (i > 0 && j + 1 < k) {
        std::snprintf(ligne, sizeof ligne, "%s %s %s %.6f - - 4.0E9\n", nom(i, j).c_str(), nom(i - 1, j).c_str(),
                      nom(i, j + 1).c_str(), gr(angle(s, at(i - 1, j), at(i, j + 1)) + 0.5 * mgr * erreur(aleatoire)));
        t += ligne;
      }
    }
  }
  return t;
}

// The files written, removed when the program ends.
struct fichiersTemporaires {
  ~fichiersTemporaires() {
    for (const auto& [k, chemin] : chemins) std::remove(chemin.c_str());
  }
  std::map<int, std::string> chemins;
};

// The file of each size, written once.
const std::string& cheminGrille(int k) {
  static fichiersTemporaires fichiers;
  std::map<int, std::string>& chemins = fichiers.chemins;
  auto trouve = chemins.find(k);
  if (trouve != chemins.end()) return trouve->second;
  char chemin[64];
  std::snprintf(chemin, sizeof chemin, "/tmp/zrbench_moindres_%d_%d.mc", static_cast<int>(getpid()), k);
  std::ofstream(chemin, std::ios::binary) << fichierGrille(k);
  return chemins.emplace(k, chemin).first->second;
}

const reseauMoindresCarres& reseauGrille(int k) {
  static std::map<int, reseauMoindresCarres> reseaux;
  auto trouve = reseaux.find(k);
  if (trouve != reseaux.end()) return trouve->second;
  reseauMoindresCarres r;
  messagesCalculMuets m;
  lireFichierMc(cheminGrille(k).c_str(), r, m);
  return reseaux.emplace(k, std::move(r)).first->second;
}

void compter(benchmark::State& state, const reseauMoindresCarres& r, const resultatCompensation& res) {
  state.counters["points"] = static_cast<double>(r.points.size());
  state.counters["inconnues"] = static_cast<double>(res.solution.size());
  state.counters["lignes"] = static_cast<double>(res.observations.size());
  state.counters["facteur_Mo"] = static_cast<double>(res.entreesFactorisation) * 8.0 / (1024.0 * 1024.0);
  state.counters["pic_memoire_Mo"] = picMemoireMo();
}

void Lecture(benchmark::State& state) {
  const std::string& chemin = cheminGrille(static_cast<int>(state.range(0)));
  messagesCalculMuets m;
  size_t observations = 0;
  for (auto _ : state) {
    reseauMoindresCarres r;
    lireFichierMc(chemin.c_str(), r, m);
    observations = r.observations.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["observations"] = static_cast<double>(observations);
}

void SolutionEtIterations(benchmark::State& state) {
  const reseauMoindresCarres& base = reseauGrille(static_cast<int>(state.range(0)));
  resultatCompensation res;
  int iterations = 0;
  reseauMoindresCarres r;
  for (auto _ : state) {
    state.PauseTiming();
    r = base;
    state.ResumeTiming();
    std::string rapport;
    suiviCalculMuet suivi;
    iterations = 1;
    for (bool encore = calculerSolution(r, rapport, true, suivi, &res); encore && iterations < 20;
         encore = calculerSolution(r, rapport, false, suivi, &res)) {
      ++iterations;
    }
    benchmark::DoNotOptimize(rapport);
  }
  compter(state, r, res);
  state.counters["iterations"] = iterations;
  state.counters["norme"] = res.norme;
}

void Altitudes(benchmark::State& state) {
  const reseauMoindresCarres& base = reseauGrille(static_cast<int>(state.range(0)));
  resultatCompensation res;
  reseauMoindresCarres r;
  for (auto _ : state) {
    state.PauseTiming();
    r = base;
    state.ResumeTiming();
    std::string rapport;
    suiviCalculMuet suivi;
    calculerAltitudes(r, rapport, suivi, &res);
    benchmark::DoNotOptimize(rapport);
  }
  compter(state, r, res);
}

}  // namespace

BENCHMARK(Lecture)->Arg(23)->Arg(45)->Arg(90)->Unit(benchmark::kMillisecond);
BENCHMARK(SolutionEtIterations)->Arg(23)->Arg(45)->Arg(90)->Unit(benchmark::kMillisecond);
BENCHMARK(Altitudes)->Arg(23)->Arg(45)->Arg(90)->Unit(benchmark::kMillisecond);
