// The project file against the drawing: the road study of the user's guide (terrain, bend,
// road profile, design line, road sets, surfaces, title block, computed sections) with its
// stations every 22.5 m (1,001 stations) or 4.5 m (5,001), saved once as a drawing and as a
// project file. Then, each a run of zurerev of its own, five times over: the program with a new
// drawing and nothing to do, the same with LoadPrj of the project file, the drawing opened, and
// the drawing opened with SavePrj of its study. LoadPrj is the third run less the first, the
// opening the third less the first, SavePrj the fourth less the third (medians of the five).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "etudeGuide.h"
#include "execution.h"

namespace {

void ecrire(const std::string& chemin, const std::string& texte) { std::ofstream(chemin) << texte; }

constexpr const char* kCalculer = "Calculer\n150\n120\n";
constexpr int kRepetitions = 5;

// The guide's road study up to its computation, the stations every `espacement` metres from
// the start (Dist), in a folder of its own; empty when the guide no longer reads as expected.
std::string etude(const std::string& espacement, std::string& dossier) {
  dossier = "/tmp/zrbench_projet_" + espacement;
  return zrbench::etudeGuide(espacement, dossier, kCalculer);
}

double mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Mesures {
  std::vector<double> s, cpu;
  long lectures = 0, ecritures = 0;  // system calls of the last run
  void ajouter(const Execution& e) {
    s.push_back(e.secondes);
    cpu.push_back(e.cpu);
    lectures = e.appelsLecture;
    ecritures = e.appelsEcriture;
  }
};

void Projet(benchmark::State& state) {
  const std::string espacement = state.range(0) == 1001 ? "22.5" : "4.5";
  std::string dossier;
  const std::string base = etude(espacement, dossier);
  if (base.empty()) {
    state.SkipWithError("le guide ne donne plus l'étude de route");
    return;
  }
  ecrire(dossier + "/etude.scr", base + "SavePrj\netude.dat\nSAVEAS etude.dxf\n");
  if (!lancer(dossier, {"--script", "etude.scr"}, "etude.txt", true).reussie) {
    state.SkipWithError("l'étude a échoué (voir etude.txt)");
    return;
  }
  ecrire(dossier + "/rien.scr", "");
  ecrire(dossier + "/charger.scr", "LoadPrj\netude.dat\n");
  ecrire(dossier + "/sauver.scr", "SavePrj\ncopie.dat\n");
  Mesures rien, charger, ouvrir, sauver;
  for (auto _ : state) {
    for (int i = 0; i < kRepetitions; ++i) {
      const Execution e[] = {lancer(dossier, {"--script", "rien.scr"}, "rien.txt", true),
                             lancer(dossier, {"--script", "charger.scr"}, "charger.txt", true),
                             lancer(dossier, {"etude.dxf", "--script", "rien.scr"}, "ouvrir.txt", true),
                             lancer(dossier, {"etude.dxf", "--script", "sauver.scr"}, "sauver.txt", true)};
      for (const Execution& x : e) {
        if (!x.reussie) {
          state.SkipWithError("zurerev a échoué (voir les journaux)");
          return;
        }
      }
      rien.ajouter(e[0]);
      charger.ajouter(e[1]);
      ouvrir.ajouter(e[2]);
      sauver.ajouter(e[3]);
    }
    state.SetIterationTime(mediane(charger.s) - mediane(rien.s));
  }
  const double ouverture = mediane(ouvrir.cpu) - mediane(rien.cpu);
  const double loadprj = mediane(charger.cpu) - mediane(rien.cpu);
  const double saveprj = mediane(sauver.cpu) - mediane(ouvrir.cpu);
  state.counters["ouverture_s"] = mediane(ouvrir.s) - mediane(rien.s);
  state.counters["ouverture_cpu"] = ouverture;
  state.counters["loadprj_s"] = mediane(charger.s) - mediane(rien.s);
  state.counters["loadprj_cpu"] = loadprj;
  state.counters["saveprj_s"] = mediane(sauver.s) - mediane(ouvrir.s);
  state.counters["saveprj_cpu"] = saveprj;
  state.counters["loadprj_sur_ouverture"] = loadprj / ouverture;
  state.counters["saveprj_sur_ouverture"] = saveprj / ouverture;
  state.counters["lectures_loadprj"] = static_cast<double>(charger.lectures - rien.lectures);
  state.counters["ecritures_saveprj"] = static_cast<double>(sauver.ecritures - ouvrir.ecritures);
  state.counters["projet_Mo"] = static_cast<double>(std::filesystem::file_size(dossier + "/etude.dat")) / 1048576.0;
  state.counters["dessin_Mo"] = static_cast<double>(std::filesystem::file_size(dossier + "/etude.dxf")) / 1048576.0;
}
BENCHMARK(Projet)->Arg(1001)->Arg(5001)->ArgName("stations")->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
