// What UNDO's pictures of the terrain plug-in's data cost: the road study of the user's guide
// (its terrain, alignment, road profile, design line, road sets, surfaces, title block and
// computation) with stations every 22.5 m (1,001 stations) or 4.5 m (5,001), run by zurerev on
// scripts. `Appel`: 500 calls after the study: LocaliserProfil (appel 0, a zoom, declared to
// leave the profiles as they are: no picture) or the profiles dialog closed with OK (appel 1, a
// function that may change them and changes nothing: no profile handed to a modifier, none
// compared). `Calculer`: the computation run again, 10 or 20 times in all: the peak memory of the
// process. `historique:0` runs the same without any UNDO history (ZUREREV_ANNULATIONS=0): what
// the pictures cost is the difference. `CalculerDernierPas`: 200 computations with the drawing's
// history kept to its last step (ZUREREV_ANNULATIONS=1): the memory the computations
// leave outside the history. `Enregistrer`: a terrain of 100,000 points saved 20 times with
// nothing changed: the peak memory after 1, 2 and 20 saves.
//
// The calls are timed inside the program (zurerev's time journal, --journal-temps), from the
// line that marks the study's end: one run, nothing subtracted from another run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "etudeGuide.h"
#include "execution.h"
#include "terrainReel.h"

namespace {

void ecrire(const std::string& chemin, const std::string& texte) { std::ofstream(chemin) << texte; }

constexpr const char* kCalculer = "Calculer\n150\n120\n";
constexpr int kAppels = 500;
// The line after which the journal's lines are the part measured.
constexpr const char* kRepere = "(setq repere_bench 1)";

// A folder of this run's own (another run of the benchmark may share the machine).
std::string dossierPropre(const std::string& nom) {
  return "/tmp/zrbench_annulation_" + nom + "_" + std::to_string(::getpid());
}

// The guide's road study up to its computation, the stations every `espacement` metres from
// the start (Dist), in a folder of its own; empty when the guide no longer reads as expected.
std::string etude(const std::string& espacement, std::string& dossier) {
  dossier = dossierPropre(espacement);
  return zrbench::etudeGuide(espacement, dossier, kCalculer);
}

// zurerev on `script` (the part measured after the mark), in `dossier`, its time journal read;
// false, the benchmark told, when the run failed or the journal says nothing of the part measured.
bool mesurer(benchmark::State& state, const std::string& dossier, const std::string& nom, const std::string& avant,
             const std::string& mesure, Mesure& m, Execution& e,
             const std::vector<std::string>& environnement = {}, bool installation = true) {
  ecrire(dossier + "/" + nom + ".scr", avant + kRepere + "\n" + mesure);
  const std::string journal = dossier + "/" + nom + "_temps.txt";
  std::filesystem::remove(journal);
  std::vector<std::string> arguments = {"--script", nom + ".scr", "--journal-temps", journal};
  e = lancer(dossier, arguments, nom + ".txt", installation, environnement);
  m = mesureApres(journal, kRepere);
  if (e.reussie && m.lignes > 0) return true;
  const std::string pourquoi = "zurerev a échoué (voir le journal " + dossier + "/" + nom + ".txt)";
  state.SkipWithError(pourquoi.c_str());
  return false;
}

std::string espacement(int64_t stations) { return stations == 1001 ? "22.5" : "4.5"; }

// The environment of a run with the whole UNDO history (`historique` 1) or none (0).
std::vector<std::string> historique(int64_t garde) {
  return garde != 0 ? std::vector<std::string>{} : std::vector<std::string>{"ZUREREV_ANNULATIONS=0"};
}

void Appel(benchmark::State& state) {
  std::string dossier;
  const std::string base = etude(espacement(state.range(0)), dossier);
  if (base.empty()) {
    state.SkipWithError("le guide ne donne plus l'étude de route");
    return;
  }
  std::string appels;
  for (int i = 0; i < kAppels; ++i) appels += state.range(1) == 0 ? "LocaliserProfil\n" : "DLGPROFILS\ndlg ok\n";
  Mesure m;
  Execution e;
  for (auto _ : state) {
    if (!mesurer(state, dossier, "appels", base, appels, m, e, historique(state.range(2)))) return;
    state.SetIterationTime(m.secondes);
  }
  state.counters["etude_cpu"] = e.cpu - m.cpu;
  state.counters["appels_s"] = m.secondes;
  state.counters["appels_cpu"] = m.cpu;
  state.counters["ms_cpu_par_appel"] = m.cpu * 1000.0 / kAppels;
  state.counters["pic_etude_Mo"] = m.picAvantMo;
  state.counters["pic_appels_Mo"] = m.picMo;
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

// The computation K times in all, in the environment given.
void calculer(benchmark::State& state, const std::vector<std::string>& environnement) {
  std::string dossier;
  const std::string base = etude(espacement(state.range(0)), dossier);
  if (base.empty()) {
    state.SkipWithError("le guide ne donne plus l'étude de route");
    return;
  }
  std::string calculs;
  for (int64_t i = 1; i < state.range(1); ++i) calculs += kCalculer;
  Mesure m;
  Execution e;
  for (auto _ : state) {
    if (!mesurer(state, dossier, "calculs", base, calculs, m, e, environnement)) return;
    state.SetIterationTime(e.secondes);
  }
  state.counters["calculs_cpu"] = e.cpu;
  state.counters["ms_cpu_par_calcul"] = m.cpu * 1000.0 / static_cast<double>(m.lignes);
  state.counters["pic_un_calcul_Mo"] = m.picAvantMo;
  // After the first tenth of the computations: what grows with their number shows against it.
  state.counters["pic_dixieme_Mo"] = m.picsMo[m.picsMo.size() / 10];
  state.counters["pic_Mo"] = m.picMo;
}
void Calculer(benchmark::State& state) { calculer(state, historique(state.range(2))); }
BENCHMARK(Calculer)
    ->Args({1001, 10, 1})
    ->Args({1001, 20, 1})
    ->Args({5001, 10, 1})
    ->Args({5001, 10, 0})
    ->ArgNames({"stations", "calculs", "historique"})
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

// The drawing's history kept to its last step, so that what the computations leave elsewhere shows.
void CalculerDernierPas(benchmark::State& state) { calculer(state, {"ZUREREV_ANNULATIONS=1"}); }
BENCHMARK(CalculerDernierPas)
    ->Args({1001, 200})
    ->ArgNames({"stations", "calculs"})
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

// A terrain of 100,000 points triangulated, then saved 20 times (SAVEAS, then SAVE) with nothing
// changed: each save writes the plug-ins' records as they are, which leaves the drawing, and its
// history, as it was.
void Enregistrer(benchmark::State& state) {
  const std::string dossier = dossierPropre("enregistrer");
  std::filesystem::create_directories(dossier);
  if (!std::filesystem::exists(dossier + "/points.xyz")) {
    const auto p = zrbench::pointsTerrainReel(100000, 101, ZR_SOURCE_DIR "/tests/data/terrain/tb_grid_11k.xyz");
    zrbench::ecrireFichierXyz(dossier + "/points.xyz", p);
  }
  std::string sauvegardes = "SAVEAS etude.dxf\n";
  for (int i = 1; i < 20; ++i) sauvegardes += "SAVE\n";
  Mesure m;
  Execution e;
  for (auto _ : state) {
    std::filesystem::remove(dossier + "/etude.dxf");
    if (!mesurer(state, dossier, "sauvegardes", "TriangulFXYZ\npoints.xyz\n", sauvegardes, m, e, {},
                 /*installation=*/false))
      return;
    state.SetIterationTime(m.secondes);
  }
  if (m.picsMo.size() < 20) {
    state.SkipWithError("moins de 20 sauvegardes dans le journal des temps");
    return;
  }
  state.counters["pic_terrain_Mo"] = m.picAvantMo;
  state.counters["pic_1_Mo"] = m.picsMo[0];
  state.counters["pic_2_Mo"] = m.picsMo[1];
  state.counters["pic_20_Mo"] = m.picsMo[19];
  state.counters["pic_20_sur_1"] = m.picsMo[19] / m.picsMo[0];
  state.counters["ms_cpu_par_sauvegarde"] = m.cpu * 1000.0 / 20.0;
}
BENCHMARK(Enregistrer)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
