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
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "MoindresCarres/calcul/compensation.h"
#include "MoindresCarres/calcul/fichierMc.h"
#include "../../tests/rizizidi/moindres/calcul/reseau_grille.h"

namespace {

double picMemoireMo() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// With ZR_MOINDRES_GARDER set to a folder, the files are written there and kept: "grille_K.mc", the
// true coordinates "grille_K_vrais.txt" and the adjusted ones "grille_K_calcules.txt", for the
// comparison with scipy (README). Otherwise they go to /tmp and are removed when the program ends.
const char* dossierGarde() {
  const char* d = std::getenv("ZR_MOINDRES_GARDER");
  return d != nullptr && *d != '\0' ? d : nullptr;
}

std::string cheminGarde(int k, const char* suffixe) {
  return std::string(dossierGarde()) + "/grille_" + std::to_string(k) + suffixe;
}

struct fichiersTemporaires {
  ~fichiersTemporaires() {
    if (dossierGarde() != nullptr) return;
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
  std::string chemin;
  if (dossierGarde() != nullptr) {
    chemin = cheminGarde(k, ".mc");
  } else {
    char temporaire[64];
    std::snprintf(temporaire, sizeof temporaire, "/tmp/zrbench_moindres_%d_%d.mc", static_cast<int>(getpid()), k);
    chemin = temporaire;
  }
  std::string vrais;
  std::ofstream(chemin, std::ios::binary) << grille::fichierMc(k, vrais);
  if (dossierGarde() != nullptr) std::ofstream(cheminGarde(k, "_vrais.txt"), std::ios::binary) << vrais;
  return chemins.emplace(k, chemin).first->second;
}

// The adjusted points to compute, kept for the comparison.
void garderCalcules(int k, const reseauMoindresCarres& r) {
  if (dossierGarde() == nullptr) return;
  std::ofstream sortie(cheminGarde(k, "_calcules.txt"), std::ios::binary);
  char ligne[200];
  for (size_t i = 0; i < r.points.size(); ++i) {
    const pointMoindresCarres& p = r.points[i];
    if (p.fixe != 0 || !r.estDeterminePlani(static_cast<int>(i))) continue;
    std::snprintf(ligne, sizeof ligne, "%s %.6f %.6f\n", p.nom.GetString(), p.x, p.y);
    sortie << ligne;
  }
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
  garderCalcules(static_cast<int>(state.range(0)), r);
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

BENCHMARK(Lecture)->Arg(23)->Arg(45)->Arg(90)->Arg(141)->Unit(benchmark::kMillisecond);
BENCHMARK(SolutionEtIterations)->Arg(23)->Arg(45)->Arg(90)->Arg(141)->Unit(benchmark::kMillisecond);
BENCHMARK(Altitudes)->Arg(23)->Arg(45)->Arg(90)->Arg(141)->Unit(benchmark::kMillisecond);
