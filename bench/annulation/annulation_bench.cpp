// What UNDO's pictures of the terrain plug-in's data cost: the road study of the user's guide
// (its terrain, alignment, road profile, design line, road sets, surfaces, title block and
// computation) with stations every 22.5 m (1,001 stations) or 4.5 m (5,001), run by zurerev on
// scripts, each run a process of its own. `Appel`: 500 calls after the study, timed as the
// difference with the study alone (so many that the run-to-run spread of the study, a few tenths
// of a second, weighs less than a millisecond a call): LocaliserProfil (appel 0, a zoom, declared to leave the
// profiles as they are: no picture) or the profiles dialog closed with OK (appel 1, a function
// that may change them and changes nothing: no profile handed to a modifier, none compared).
// `Calculer`: the computation run again, 10 or 20 times in all: the peak memory of the process.
// `historique:0` runs the same without any UNDO history (ZUREREV_ANNULATIONS=0): what the
// pictures cost is the difference.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "execution.h"
#include "guide_chapitres.h"

namespace {

void ecrire(const std::string& chemin, const std::string& texte) { std::ofstream(chemin) << texte; }

constexpr const char* kCalculer = "Calculer\n150\n120\n";
constexpr int kAppels = 500;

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

// The study alone, then the study with more (the script `nom`.scr), each a run of its own, with
// the UNDO history or without any; false, the benchmark told, when either failed.
bool lancerPaire(benchmark::State& state, const std::string& dossier, const std::string& nom, bool historique,
                 Execution& seule, Execution& avec) {
  const std::vector<std::string> variables =
      historique ? std::vector<std::string>{} : std::vector<std::string>{"ZUREREV_ANNULATIONS=0"};
  seule = lancer(dossier, {"--script", "etude.scr"}, "etude.txt", true, variables);
  avec = lancer(dossier, {"--script", nom + ".scr"}, nom + ".txt", true, variables);
  if (seule.reussie && avec.reussie) return true;
  state.SkipWithError("zurerev a échoué (voir le journal)");
  return false;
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
  for (int i = 0; i < kAppels; ++i) appels += state.range(1) == 0 ? "LocaliserProfil\n" : "DLGPROFILS\ndlg ok\n";
  ecrire(dossier + "/etude.scr", base);
  ecrire(dossier + "/appels.scr", base + appels);
  Execution seule, avec;
  for (auto _ : state) {
    if (!lancerPaire(state, dossier, "appels", state.range(2) != 0, seule, avec)) return;
    state.SetIterationTime(avec.secondes - seule.secondes);
  }
  state.counters["etude_cpu"] = seule.cpu;
  state.counters["appels_s"] = avec.secondes - seule.secondes;
  state.counters["appels_cpu"] = avec.cpu - seule.cpu;
  state.counters["ms_cpu_par_appel"] = (avec.cpu - seule.cpu) * 1000.0 / kAppels;
  state.counters["pic_etude_Mo"] = seule.picMo;
  state.counters["pic_appels_Mo"] = avec.picMo;
}
BENCHMARK(Appel)
    ->Args({1001, 0, 1})
    ->Args({5001, 0, 1})
    ->Args({1001, 1, 1})
    ->Args({5001, 1, 1})
    ->Args({1001, 1, 0})
    ->Args({5001, 1, 0})
    ->ArgNames({"stations", "appel", "historique"})
    ->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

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
    if (!lancerPaire(state, dossier, "calculs", state.range(2) != 0, seule, avec)) return;
    state.SetIterationTime(avec.secondes);
  }
  state.counters["calculs_cpu"] = avec.cpu;
  state.counters["pic_un_calcul_Mo"] = seule.picMo;
  state.counters["pic_Mo"] = avec.picMo;
}
BENCHMARK(Calculer)
    ->Args({1001, 10, 1})
    ->Args({1001, 20, 1})
    ->Args({5001, 10, 1})
    ->Args({5001, 10, 0})
    ->ArgNames({"stations", "calculs", "historique"})
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
