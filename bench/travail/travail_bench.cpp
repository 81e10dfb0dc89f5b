// The whole job as a user runs it: zurerev started on a script that triangulates a point file
// (TriangulFXYZ, with its display), draws the TIN as polyface meshes (3DTRITN), draws the contour
// lines every 10 m (POSTVREL) and saves the drawing; then the saved drawing opened again, with and
// without the plug-ins. Each run is a process of its own: its time and peak memory are its own.
// The phases are timed inside the program (its time journal, --journal-temps: the processor and
// elapsed time of each command line), so that no run is subtracted from another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "execution.h"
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

BENCHMARK(Demarrage)->Arg(100000)->Arg(1000000)->ArgName("points")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(RouteGuide)
    ->Arg(10000)->Arg(100000)->Arg(1000000)->ArgName("points")
    ->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(CourbesEtiquetees)
    ->Args({100000, 5})
    ->Args({100000, 50})
    ->ArgNames({"points", "maitresses_m"})
    ->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(Travail)->Arg(100000)->Arg(1000000)->ArgName("points")->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
