// The whole job as a user runs it: zurerev started on a script that triangulates a point file
// (TriangulFXYZ, with its display), draws the TIN as polyface meshes (3DTRITN), draws the contour
// lines every 10 m (POSTVREL) and saves the drawing; then the saved drawing opened again, with and
// without the plug-ins. Beside it: POSTVREL on the same points in the survey's order and sorted by
// place, and POSTVREL's question before a huge drawing. Each run is a process of its own: its time and peak memory are its own.
// The phases are timed inside the program (its time journal, --journal-temps: the processor and
// elapsed time of each command line), so that no run is subtracted from another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "execution.h"
#include "grilleReelle.h"
#include "terrainReel.h"

namespace {

// The folder of one size, its point file written once.
std::string preparer(int n) {
  const std::string dossier = "/tmp/zrbench_travail_" + std::to_string(n);
  std::filesystem::create_directories(dossier);
  const std::string points = dossier + "/points.xyz";
  if (!std::filesystem::exists(points)) {
    const auto p =
        zrbench::pointsTerrainReel(n, 101, std::string(ZR_SOURCE_DIR) + "/tests/data/terrain/tb_grid_11k.xyz");
    zrbench::ecrireFichierXyz(points, p);
  }
  return dossier;
}

void ecrire(const std::string& chemin, const std::string& texte) { std::ofstream(chemin) << texte; }

// The job's phases, one command line each (one line each of the time journal).
const char* const kPhases[] = {
    "TriangulFXYZ\npoints.xyz\n",
    // The mesh on the layer "MNT", the reference altitude and the scale by default.
    "3DTRITN\nMNT\n\n\n",
    // Contour lines every 10 m, the dialog's other settings by default.
    "POSTVREL\ndlg set 1122 10\ndlg ok\n",
    "SAVEAS travail.dxf\n",
};

// Each phase's line of the time journal, in the order of kPhases; empty when the journal lacks one.
std::vector<Mesure> phasesDuJournal(const std::string& journal) {
  std::vector<Mesure> phases;
  std::ifstream in(journal);
  for (std::string ligne; std::getline(in, ligne) && phases.size() < std::size(kPhases);) {
    Mesure m;
    std::istringstream champs(ligne);
    if (!(champs >> m.cpu >> m.secondes >> m.picMo)) return {};
    phases.push_back(m);
  }
  if (phases.size() != std::size(kPhases)) phases.clear();
  return phases;
}

void Travail(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string dossier = preparer(n);
  std::vector<Mesure> phases;
  double pic = 0, total = 0, totalCpu = 0;
  double ouverture = 0, lectureDxf = 0, ouvertureCpu = 0, lectureDxfCpu = 0, picOuverture = 0, demarrage = 0;
  bool reussi = true;
  for (auto _ : state) {
    ecrire(dossier + "/vide.scr", "");
    const Execution vide = lancer(dossier, {"--script", "vide.scr"}, "vide.txt");
    demarrage = vide.secondes;
    std::string script;
    for (const char* phase : kPhases) script += phase;
    ecrire(dossier + "/travail.scr", script);
    std::filesystem::remove(dossier + "/travail_temps.txt");
    const Execution e =
        lancer(dossier, {"--script", "travail.scr", "--journal-temps", "travail_temps.txt"}, "travail.txt");
    phases = phasesDuJournal(dossier + "/travail_temps.txt");
    reussi = vide.reussie && e.reussie && !phases.empty();
    pic = e.picMo;
    total = e.secondes;
    totalCpu = e.cpu;
    state.SetIterationTime(e.secondes);
    const Execution sans = lancer(dossier, {"travail.dxf", "--no-plugins", "--script", "vide.scr"}, "lecture.txt");
    const Execution avec = lancer(dossier, {"travail.dxf", "--script", "vide.scr"}, "ouverture.txt");
    reussi = reussi && sans.reussie && avec.reussie;
    lectureDxf = sans.secondes;
    ouverture = avec.secondes;
    lectureDxfCpu = sans.cpu;
    ouvertureCpu = avec.cpu;
    picOuverture = avec.picMo;
  }
  if (!reussi) {
    state.SkipWithError("zurerev failed: see the logs in /tmp/zrbench_travail_*");
    return;
  }
  // Elapsed times (_s) and processor times (_cpu: user and system, less disturbed by the other
  // work of a shared machine); each phase as the program measured its command line.
  state.counters["demarrage_s"] = demarrage;
  state.counters["travail_s"] = total;
  state.counters["travail_cpu"] = totalCpu;
  const char* const noms[4] = {"triangulfxyz", "3dtritn", "postvrel", "save"};
  for (size_t k = 0; k < 4; ++k) {
    state.counters[std::string(noms[k]) + "_s"] = phases[k].secondes;
    state.counters[std::string(noms[k]) + "_cpu"] = phases[k].cpu;
  }
  state.counters["pic_Mo"] = pic;
  state.counters["lecture_dxf_s"] = lectureDxf;
  state.counters["lecture_dxf_cpu"] = lectureDxfCpu;
  state.counters["ouverture_s"] = ouverture;
  state.counters["ouverture_cpu"] = ouvertureCpu;
  state.counters["pic_ouverture_Mo"] = picOuverture;
  std::error_code erreur;
  const auto taille = std::filesystem::file_size(dossier + "/travail.dxf", erreur);
  state.counters["dxf_Mo"] = erreur ? 0.0 : static_cast<double>(taille) / (1024.0 * 1024.0);
}

// POSTVREL with labels (the dialog's height and spacing) and lines smoothed as polylines, timed
// inside the program after a triangulation (the time journal's lines after the mark). The second
// argument is the master interval: the dialog's 5 m, below the 10 m interval, makes no master line
// and so no label (the smoothing alone); 50 m labels every fifth line.
void CourbesEtiquetees(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string maitresses = std::to_string(state.range(1));
  // The labelled run places 367,036 labels, beyond what POSTVREL draws without asking: it is
  // told to go on.
  const bool etiquetees = state.range(1) > 10;
  const std::string dossier = preparer(n);
  const std::string repere = "(setq repere_bench 1)";
  Mesure m;
  bool reussi = true;
  for (auto _ : state) {
    ecrire(dossier + "/etiquettes.scr",
           std::string(kPhases[0]) + repere + "\nPOSTVREL\ndlg set 1122 10\ndlg set 1123 " + maitresses +
               "\ndlg click 1127\ndlg ok\n" + (etiquetees ? "Oui\n" : ""));
    std::filesystem::remove(dossier + "/etiquettes_temps.txt");
    const Execution e = lancer(dossier, {"--script", "etiquettes.scr", "--journal-temps", "etiquettes_temps.txt"},
                               "etiquettes.txt");
    m = mesureApres(dossier + "/etiquettes_temps.txt", repere);
    reussi = e.reussie && m.lignes > 0;
    state.SetIterationTime(m.secondes);
  }
  if (!reussi) {
    state.SkipWithError("zurerev failed: see the logs in /tmp/zrbench_travail_*");
    return;
  }
  state.counters["postvrel_s"] = m.secondes;
  state.counters["postvrel_cpu"] = m.cpu;
  state.counters["pic_Mo"] = m.picMo;
}

// The guide's own route from points to a model: the points loaded by COORDSXYZ from a "nom X Y Z
// code" file and placed in the drawing (a point block each), then Triangul of every entity
// (Tout), against TriangulFXYZ of the same points. Each route a process of its own: the ratio of
// their processor times (and elapsed times) and the guide's peak memory per placed point.
void RouteGuide(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string dossier = preparer(n);
  const std::string noms = dossier + "/points_noms.txt";
  if (!std::filesystem::exists(noms)) {
    std::ifstream in(dossier + "/points.xyz");
    std::ofstream out(noms);
    long k = 0;
    for (std::string ligne; std::getline(in, ligne);) out << ++k << ' ' << ligne << " 1\n";
  }
  ecrire(dossier + "/guide.scr",
         "COORDSXYZ\ndlg menu 32771\ndlg file points_noms.txt\ndlg menu 32775\ndlg menu 32774\nTriangul\nTout\n\n");
  ecrire(dossier + "/fxyz.scr", kPhases[0]);
  Execution guide, fxyz;
  for (auto _ : state) {
    fxyz = lancer(dossier, {"--script", "fxyz.scr"}, "fxyz.txt");
    guide = lancer(dossier, {"--script", "guide.scr"}, "guide.txt");
    state.SetIterationTime(guide.secondes);
  }
  if (!guide.reussie || !fxyz.reussie) {
    state.SkipWithError("zurerev failed: see guide.txt and fxyz.txt in /tmp/zrbench_travail_*");
    return;
  }
  state.counters["guide_s"] = guide.secondes;
  state.counters["guide_cpu"] = guide.cpu;
  state.counters["fxyz_s"] = fxyz.secondes;
  state.counters["fxyz_cpu"] = fxyz.cpu;
  state.counters["rapport_s"] = guide.secondes / fxyz.secondes;
  state.counters["rapport_cpu"] = guide.cpu / fxyz.cpu;
  state.counters["pic_guide_Mo"] = guide.picMo;
  state.counters["pic_fxyz_Mo"] = fxyz.picMo;
  state.counters["octets_par_point"] = guide.picMo * 1048576.0 / n;
}

// 3DTRITN's growth with its model: 100,000, 300,000 and 1,000,000 points, each run TriangulFXYZ
// then 3DTRITN (the mesh on the layer "MNT"), the three sizes in turn (ZRBENCH_TOURS rounds, 7
// by default), so that the load moves them alike. For each size: the median of 3DTRITN's
// processor time (`cpu_N`, the time journal's line) and its spread (`ecart_N`: the largest over
// the smallest); `croissance_300k`, `croissance_1M`: the medians over the 100,000 one; the
// memory it adds (`ajout_Mo_N`: the peak after it over the peak after the triangulation, median),
// whose first touch by the kernel is most of its time at 1M; the load beside them.
void CroissanceTritn(benchmark::State& state) {
  constexpr int kTailles[] = {100000, 300000, 1000000};
  const char* tours = std::getenv("ZRBENCH_TOURS");
  const int nTours = tours != nullptr && std::atoi(tours) > 0 ? std::atoi(tours) : 7;
  std::vector<double> cpu[3], secondes[3], pics[3], ajouts[3], charges;
  bool reussi = true;
  for (auto _ : state) {
    for (int tour = 0; tour < nTours && reussi; ++tour) {
      charges.push_back(chargeMachine());
      for (size_t k = 0; k < 3 && reussi; ++k) {
        const std::string dossier = preparer(kTailles[k]);
        ecrire(dossier + "/tritn.scr", std::string(kPhases[0]) + kPhases[1]);
        std::filesystem::remove(dossier + "/tritn_temps.txt");
        const Execution e =
            lancer(dossier, {"--script", "tritn.scr", "--journal-temps", "tritn_temps.txt"}, "tritn.txt");
        const std::vector<Mesure> lignes = lignesDuJournal(dossier + "/tritn_temps.txt");
        reussi = e.reussie && lignes.size() >= 2;
        if (!reussi) break;
        cpu[k].push_back(lignes[1].cpu);
        secondes[k].push_back(lignes[1].secondes);
        pics[k].push_back(lignes[1].picMo);
        ajouts[k].push_back(lignes[1].picMo - lignes[0].picMo);
      }
    }
    state.SetIterationTime(mediane(cpu[2]));
  }
  if (!reussi) {
    state.SkipWithError("zurerev failed: see tritn.txt in /tmp/zrbench_travail_*");
    return;
  }
  const char* const noms[3] = {"100k", "300k", "1M"};
  for (size_t k = 0; k < 3; ++k) {
    state.counters[std::string("cpu_") + noms[k]] = mediane(cpu[k]);
    state.counters[std::string("s_") + noms[k]] = mediane(secondes[k]);
    state.counters[std::string("ecart_") + noms[k]] =
        *std::max_element(cpu[k].begin(), cpu[k].end()) / *std::min_element(cpu[k].begin(), cpu[k].end());
    state.counters[std::string("pic_Mo_") + noms[k]] = *std::max_element(pics[k].begin(), pics[k].end());
    state.counters[std::string("ajout_Mo_") + noms[k]] = mediane(ajouts[k]);
  }
  state.counters["croissance_300k"] = mediane(cpu[1]) / mediane(cpu[0]);
  state.counters["croissance_1M"] = mediane(cpu[2]) / mediane(cpu[0]);
  state.counters["charge"] = mediane(charges);
  state.counters["charge_max"] = *std::max_element(charges.begin(), charges.end());
}

// Start-up: the program restarts itself once to have its heap in huge pages (the C library's
// tunable is read only when a program starts). The empty script, 11 runs with the restart and 11
// without it (GLIBC_TUNABLES set empty), the median of each; then the whole job on those points
// with and without, one run each: what the restart costs against what it saves.
void Demarrage(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string dossier = preparer(n);
  ecrire(dossier + "/vide.scr", "");
  std::string script;
  for (const char* phase : kPhases) script += phase;
  ecrire(dossier + "/travail.scr", script);
  auto mediane = [&](const std::vector<std::string>& variables) {
    std::vector<double> t;
    for (int k = 0; k < 11; ++k) t.push_back(lancer(dossier, {"--script", "vide.scr"}, "vide.txt", false, variables).secondes);
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
  };
  double avec = 0, sans = 0;
  Execution travailAvec, travailSans;
  for (auto _ : state) {
    avec = mediane({});
    sans = mediane({"GLIBC_TUNABLES="});
    travailAvec = lancer(dossier, {"--script", "travail.scr"}, "travail.txt");
    travailSans = lancer(dossier, {"--script", "travail.scr"}, "travail_sans.txt", false, {"GLIBC_TUNABLES="});
    state.SetIterationTime(avec);
  }
  if (!travailAvec.reussie || !travailSans.reussie) {
    state.SkipWithError("zurerev failed: see travail.txt and travail_sans.txt in /tmp/zrbench_travail_*");
    return;
  }
  state.counters["demarrage_ms"] = avec * 1e3;
  state.counters["demarrage_sans_ms"] = sans * 1e3;
  state.counters["travail_cpu"] = travailAvec.cpu;
  state.counters["travail_sans_cpu"] = travailSans.cpu;
  state.counters["travail_s"] = travailAvec.secondes;
  state.counters["travail_sans_s"] = travailSans.secondes;
}

// The point file of the folder sorted by place (x, then y, as `sort -n` sorts it), written once
// beside it as points_tries.xyz: the same points, the vertices then numbered along the ground.
void ecrireFichierTrie(const std::string& dossier) {
  const std::string trie = dossier + "/points_tries.xyz";
  if (std::filesystem::exists(trie)) return;
  std::ifstream in(dossier + "/points.xyz");
  std::vector<std::pair<std::array<double, 3>, std::string>> lignes;
  for (std::string ligne; std::getline(in, ligne);) {
    std::array<double, 3> p{};
    std::istringstream champs(ligne);
    if (champs >> p[0] >> p[1] >> p[2]) lignes.push_back({p, ligne});
  }
  std::sort(lignes.begin(), lignes.end());
  std::ofstream out(trie);
  for (const auto& l : lignes) out << l.second << '\n';
}

// POSTVREL every 10 m on the same points in the survey's order and sorted by place, at 100,000
// and a million points, each run a process of its own (TriangulFXYZ, then POSTVREL, its time from
// the program's journal): three rounds of the four runs, the medians of POSTVREL's processor time,
// `rapport_*` the median of the pairs' ratios (survey over sorted) and `croissance_*` what a
// million points cost over 100,000, for each order. `charge`: the load average during the runs.
void CourbesOrdreDuReleve(benchmark::State& state) {
  const int tailles[2] = {100000, 1000000};
  const char* const noms[2] = {"100k", "1M"};
  std::string dossiers[2];
  for (int t = 0; t < 2; ++t) {
    dossiers[t] = preparer(tailles[t]);
    ecrireFichierTrie(dossiers[t]);
    for (const char* fichier : {"points", "points_tries"})
      ecrire(dossiers[t] + "/ordre_" + fichier + ".scr",
             std::string("TriangulFXYZ\n") + fichier + ".xyz\nPOSTVREL\ndlg set 1122 10\ndlg ok\n");
  }
  std::vector<double> temps[2][2], rapports[2], charges;
  bool reussi = true;
  for (auto _ : state) {
    for (int tour = 0; tour < 3 && reussi; ++tour)
      for (int t = 0; t < 2 && reussi; ++t) {
        double cpu[2] = {0, 0};
        for (int o = 0; o < 2 && reussi; ++o) {
          const std::string nom = o == 0 ? "points" : "points_tries";
          charges.push_back(chargeMachine());
          std::filesystem::remove(dossiers[t] + "/ordre_temps.txt");
          const Execution e = lancer(dossiers[t], {"--script", "ordre_" + nom + ".scr", "--journal-temps", "ordre_temps.txt"},
                                     "ordre_" + nom + ".txt");
          const std::vector<Mesure> lignes = lignesDuJournal(dossiers[t] + "/ordre_temps.txt");
          reussi = e.reussie && lignes.size() == 2;
          if (reussi) cpu[o] = lignes[1].cpu;
          temps[t][o].push_back(cpu[o]);
        }
        if (reussi) rapports[t].push_back(cpu[0] / cpu[1]);
      }
    state.SetIterationTime(1.0);
  }
  if (!reussi) {
    state.SkipWithError("zurerev failed: see ordre_*.txt in /tmp/zrbench_travail_*");
    return;
  }
  for (int t = 0; t < 2; ++t) {
    state.counters[std::string("postvrel_releve_") + noms[t] + "_cpu"] = mediane(temps[t][0]);
    state.counters[std::string("postvrel_trie_") + noms[t] + "_cpu"] = mediane(temps[t][1]);
    state.counters[std::string("rapport_") + noms[t]] = mediane(rapports[t]);
  }
  state.counters["croissance_releve"] = mediane(temps[1][0]) / mediane(temps[0][0]);
  state.counters["croissance_triee"] = mediane(temps[1][1]) / mediane(temps[0][1]);
  state.counters["charge"] = mediane(charges);
  state.counters["charge_max"] = *std::max_element(charges.begin(), charges.end());
}

// POSTVREL's question on the 1M grid (1,158 x 876 heights every 250 m, as CourbesGrilleContreGdal
// makes it) every metre with the dialog's labels: POSTVREL asks "Environ ... polylignes et ...
// étiquettes à dessiner (estimation sur 40 des 3629 niveaux)" first (about 9.2 million of each). Two runs, each a process of its own (TriangulFXYZ, then POSTVREL,
// its time from the program's journal): answered Non (`question_cpu`: the dialog, the count and the
// question), and answered Oui (`dessin_cpu`: the same and the drawing). `rapport_question` is the
// question's time over the drawing's own (the second less the first).
void QuestionCourbesGrille(benchmark::State& state) {
  const std::string dossier = "/tmp/zrbench_question_grille";
  std::filesystem::create_directories(dossier);
  if (!std::filesystem::exists(dossier + "/grille.xyz")) {
    const zrbench::grilleHauteurs g =
        zrbench::grilleTerrainReel(250.0, std::string(ZR_SOURCE_DIR) + "/tests/data/terrain/tb_grid_11k.xyz");
    if (g.nx == 0 || !zrbench::ecrireGrilleXyz(dossier + "/grille.xyz", g)) {
      state.SkipWithError("grid file not written");
      return;
    }
  }
  for (const char* reponse : {"Non", "Oui"})
    ecrire(dossier + "/question_" + reponse + ".scr",
           std::string("TriangulFXYZ\ngrille.xyz\nPOSTVREL\ndlg set 1122 1\ndlg ok\n") + reponse + "\n");
  Mesure mesures[2];
  double charge = 0;
  bool reussi = true;
  for (auto _ : state) {
    charge = chargeMachine();
    for (int k = 0; k < 2 && reussi; ++k) {
      const std::string nom = k == 0 ? "Non" : "Oui";
      std::filesystem::remove(dossier + "/question_temps.txt");
      const Execution e = lancer(dossier, {"--script", "question_" + nom + ".scr", "--journal-temps", "question_temps.txt"},
                                 "question_" + nom + ".txt");
      const std::vector<Mesure> lignes = lignesDuJournal(dossier + "/question_temps.txt");
      reussi = e.reussie && lignes.size() == 2;
      if (reussi) mesures[k] = lignes[1];
    }
    state.SetIterationTime(mesures[1].secondes);
  }
  if (!reussi) {
    state.SkipWithError("zurerev failed: see question_*.txt in /tmp/zrbench_question_grille");
    return;
  }
  state.counters["question_cpu"] = mesures[0].cpu;
  state.counters["question_s"] = mesures[0].secondes;
  state.counters["dessin_cpu"] = mesures[1].cpu;
  state.counters["dessin_s"] = mesures[1].secondes;
  state.counters["rapport_question"] = mesures[0].cpu / std::max(mesures[1].cpu - mesures[0].cpu, 1e-9);
  state.counters["pic_question_Mo"] = mesures[0].picMo;
  state.counters["pic_dessin_Mo"] = mesures[1].picMo;
  state.counters["charge"] = charge;
}

BENCHMARK(Demarrage)->Arg(100000)->Arg(1000000)->ArgName("points")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(RouteGuide)
    ->Arg(10000)->Arg(100000)->Arg(1000000)->ArgName("points")
    ->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(CourbesEtiquetees)
    ->Args({100000, 5})
    ->Args({100000, 50})
    ->ArgNames({"points", "maitresses_m"})
    ->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(CourbesOrdreDuReleve)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(QuestionCourbesGrille)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(CroissanceTritn)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(Travail)->Arg(100000)->Arg(1000000)->ArgName("points")->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
