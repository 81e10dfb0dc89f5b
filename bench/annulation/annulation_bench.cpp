// What UNDO's pictures of the terrain plug-in's data cost: the road study of the user's guide
// (its terrain, alignment, road profile, design line, road sets, surfaces, title block and
// computation) with stations every 22.5 m (1,001 stations) or 4.5 m (5,001), run by zurerev on
// scripts, each run a process of its own. `Appel`: 50 calls of LocaliserProfil (a zoom that
// changes nothing) after the study, timed as the difference with the study alone. `Calculer`:
// the computation run again, 10 or 20 times in all: the peak memory of the process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "guide_chapitres.h"

namespace {

struct Execution {
  double secondes = 0;  // elapsed
  double cpu = 0;       // user and system time of the process
  double picMo = 0;
  bool reussie = false;
};

// zurerev on a script in the folder (its own installation there), its output into `journal`.
Execution lancer(const std::string& dossier, const std::string& script, const std::string& journal) {
  const std::string programme = std::string(ZR_BINARY_DIR) + "/bin/zurerev";
  const auto debut = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dossier.c_str()) != 0) _exit(127);
    setenv("ZUREREV_ROOT", dossier.c_str(), 1);
    const int fd = open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    execl(programme.c_str(), programme.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Execution e;
  if (pid < 0) return e;
  int statut = 0;
  rusage r{};
  if (wait4(pid, &statut, 0, &r) != pid) return e;
  e.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  e.picMo = static_cast<double>(r.ru_maxrss) / 1024.0;
  e.cpu = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
          static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
  e.reussie = WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
  return e;
}

void ecrire(const std::string& chemin, const std::string& texte) { std::ofstream(chemin) << texte; }

constexpr const char* kCalculer = "Calculer\n150\n120\n";

// The guide's road study up to its computation, the stations every `espacement` metres from
// the start (Dist), in a folder of its own; empty when the guide no longer reads as expected.
std::string etude(const std::string& espacement, std::string& dossier) {
  dossier = "/tmp/zrbench_annulation_" + espacement;
  std::filesystem::remove_all(dossier);
  std::filesystem::create_directories(dossier);
  guide::installer(dossier);
  const std::vector<guide::Chapitre> chapitres = guide::lireGuide(ZR_SOURCE_DIR "/docs/guide.md");
  if (chapitres.size() < 2) return "";
  std::string script = chapitres[1].script;
  const size_t stations = script.find("1000\nExacte\n");
  const size_t calcul = script.find(kCalculer);
  if (stations == std::string::npos || calcul == std::string::npos) return "";
  script = script.substr(0, calcul + std::string(kCalculer).size());
  return script.replace(stations, std::string("1000\nExacte\n").size(), espacement + "\nDist\n");
}

std::string espacement(int64_t stations) { return stations == 1001 ? "22.5" : "4.5"; }

void Appel(benchmark::State& state) {
  std::string dossier;
  const std::string base = etude(espacement(state.range(0)), dossier);
  if (base.empty()) {
    state.SkipWithError("le guide ne donne plus l'étude de route");
    return;
  }
  std::string appels;
  for (int i = 0; i < 50; ++i) appels += "LocaliserProfil\n";
  ecrire(dossier + "/etude.scr", base);
  ecrire(dossier + "/appels.scr", base + appels);
  Execution seule, avec;
  for (auto _ : state) {
    seule = lancer(dossier, "etude.scr", "etude.txt");
    avec = lancer(dossier, "appels.scr", "appels.txt");
    if (!seule.reussie || !avec.reussie) {
      state.SkipWithError("zurerev a échoué (voir le journal)");
      return;
    }
    state.SetIterationTime(avec.secondes - seule.secondes);
  }
  state.counters["etude_cpu"] = seule.cpu;
  state.counters["appels50_s"] = avec.secondes - seule.secondes;
  state.counters["appels50_cpu"] = avec.cpu - seule.cpu;
  state.counters["ms_cpu_par_appel"] = (avec.cpu - seule.cpu) * 1000.0 / 50.0;
  state.counters["pic_etude_Mo"] = seule.picMo;
  state.counters["pic_appels_Mo"] = avec.picMo;
}
BENCHMARK(Appel)->Arg(1001)->Arg(5001)->ArgName("stations")->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

void Calculer(benchmark::State& state) {
  std::string dossier;
  const std::string base = etude(espacement(state.range(0)), dossier);
  if (base.empty()) {
    state.SkipWithError("le guide ne donne plus l'étude de route");
    return;
  }
  std::string script = base;
  for (int64_t i = 1; i < state.range(1); ++i) script += kCalculer;
  ecrire(dossier + "/etude.scr", base);
  ecrire(dossier + "/calculs.scr", script);
  Execution seule, avec;
  for (auto _ : state) {
    seule = lancer(dossier, "etude.scr", "etude.txt");
    avec = lancer(dossier, "calculs.scr", "calculs.txt");
    if (!seule.reussie || !avec.reussie) {
      state.SkipWithError("zurerev a échoué (voir le journal)");
      return;
    }
    state.SetIterationTime(avec.secondes);
  }
  state.counters["calculs_cpu"] = avec.cpu;
  state.counters["pic_un_calcul_Mo"] = seule.picMo;
  state.counters["pic_Mo"] = avec.picMo;
}
BENCHMARK(Calculer)
    ->Args({1001, 10})
    ->Args({1001, 20})
    ->Args({5001, 10})
    ->ArgNames({"stations", "calculs"})
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
