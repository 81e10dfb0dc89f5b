// The whole jobs beside the tool a user would pick for the same work, each a process of its own,
// run in pairs one after the other (the machine's load moves both alike); the ratio printed is
// the median of the pairs' ratios, the load average beside it.
//  - TravailContreCgal: the whole terrain job (TriangulFXYZ, 3DTRITN, POSTVREL every 10 m,
//    SAVEAS) against CGAL's Delaunay triangulation of the same point file (cgal_trianguler,
//    built where CGAL is installed).
//  - CourbesGrilleContreGdal: a grid of a million heights triangulated and its contour lines
//    every 10 m drawn (TriangulFXYZ, POSTVREL) against gdal_contour on the same grid.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "execution.h"
#include "grilleReelle.h"
#include "terrainReel.h"

namespace {

const std::string kReliefs = std::string(ZR_SOURCE_DIR) + "/tests/data/terrain/tb_grid_11k.xyz";

void ecrire(const std::string& chemin, const std::string& texte) { std::ofstream(chemin) << texte; }

// Pairs run for each ratio.
constexpr int kPaires = 3;

// The job's phases, one line each of its time journal.
const char* const kPhasesTravail[] = {"triangulfxyz", "3dtritn", "postvrel", "save"};

// The time to write `octets` bytes of the saved drawing to a new file of the folder and make them
// durable (as SAVE does before putting the drawing in place): the disk's floor under SAVE.
double ecritureDurable(const std::string& dossier, const std::string& source) {
  std::ifstream in(source, std::ios::binary);
  const std::string copie = dossier + "/plancher.dxf";
  const auto debut = std::chrono::steady_clock::now();
  std::FILE* f = std::fopen(copie.c_str(), "wb");
  if (f == nullptr) return 0.0;
  std::vector<char> tampon(8 << 20);
  while (in.read(tampon.data(), static_cast<std::streamsize>(tampon.size())) || in.gcount() > 0)
    std::fwrite(tampon.data(), 1, static_cast<size_t>(in.gcount()), f);
  std::fflush(f);
  fsync(fileno(f));
  std::fclose(f);
  const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  std::filesystem::remove(copie);
  return secondes;
}

// The goal is the job's whole process over CGAL's whole process on the same points, run in pairs
// one after the other: `rapport` (elapsed) and `rapport_cpu` (processor time), medians of the
// pairs' ratios, with `charge` and `charge_max`, the load average when each pair started. The
// job's phases from its time journal (`*_cpu`, medians) and each over CGAL's whole process
// (`part_*`), with SAVE's floor beside it (`plancher_save_s`: the saved drawing's bytes written and
// made durable). Kept as a note: `rapport_triangulation`, the job's elapsed time over CGAL's
// triangulation alone (its own clock).
void TravailContreCgal(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string dossier = "/tmp/zrbench_paires_" + std::to_string(n);
  std::filesystem::create_directories(dossier);
  if (!std::filesystem::exists(dossier + "/points.xyz"))
    zrbench::ecrireFichierXyz(dossier + "/points.xyz", zrbench::pointsTerrainReel(n, 101, kReliefs));
  const std::string cgal = std::string(ZR_BINARY_DIR) + "/bin/cgal_trianguler";
  if (!std::filesystem::exists(cgal)) {
    state.SkipWithError("cgal_trianguler absent: CGAL (libcgal-dev) was not found when configuring");
    return;
  }
  // The job of bench_travail's Travail, in one script.
  ecrire(dossier + "/travail.scr",
         "TriangulFXYZ\npoints.xyz\n3DTRITN\nMNT\n\n\nPOSTVREL\ndlg set 1122 10\ndlg ok\nSAVEAS travail.dxf\n");
  std::vector<double> rapports, rapportsTriangulation, rapportsCpu, travail, travailCpu, peer, peerCpu, triangulation,
      pics, picsCgal, charges, plancherSave;
  std::vector<double> phases[4];
  bool reussi = true;
  for (auto _ : state) {
    for (int k = 0; k < kPaires && reussi; ++k) {
      std::filesystem::remove(dossier + "/travail.dxf");
      std::filesystem::remove(dossier + "/travail_temps.txt");
      charges.push_back(chargeMachine());
      const Execution job =
          lancer(dossier, {"--script", "travail.scr", "--journal-temps", "travail_temps.txt"}, "travail.txt");
      const Execution c = lancerProgramme(cgal, dossier, {"points.xyz"}, "cgal.txt");
      size_t lus = 0, faces = 0;
      double lecture = 0, tri = 0;
      std::ifstream sortie(dossier + "/cgal.txt");
      const std::vector<Mesure> lignes = lignesDuJournal(dossier + "/travail_temps.txt");
      reussi = job.reussie && c.reussie && (sortie >> lus >> faces >> lecture >> tri) && lus == static_cast<size_t>(n) &&
               lignes.size() == 4;
      if (!reussi) break;
      rapports.push_back(job.secondes / c.secondes);
      rapportsTriangulation.push_back(job.secondes / tri);
      rapportsCpu.push_back(job.cpu / c.cpu);
      travail.push_back(job.secondes);
      travailCpu.push_back(job.cpu);
      peer.push_back(c.secondes);
      peerCpu.push_back(c.cpu);
      triangulation.push_back(tri);
      pics.push_back(job.picMo);
      picsCgal.push_back(c.picMo);
      for (size_t p = 0; p < 4; ++p) phases[p].push_back(lignes[p].cpu);
      plancherSave.push_back(ecritureDurable(dossier, dossier + "/travail.dxf"));
    }
    state.SetIterationTime(mediane(travail));
  }
  if (!reussi) {
    state.SkipWithError("a run failed: see the logs in /tmp/zrbench_paires_*");
    return;
  }
  // The goal: the job's whole process against CGAL's whole process (reading the file and
  // triangulating), elapsed and processor time (user and system), with the load beside them.
  state.counters["rapport"] = mediane(rapports);
  state.counters["rapport_cpu"] = mediane(rapportsCpu);
  state.counters["charge"] = mediane(charges);
  state.counters["charge_max"] = *std::max_element(charges.begin(), charges.end());
  state.counters["travail_s"] = mediane(travail);
  state.counters["travail_cpu"] = mediane(travailCpu);
  state.counters["cgal_s"] = mediane(peer);
  state.counters["cgal_cpu"] = mediane(peerCpu);
  // Where the job's time goes, against CGAL's whole process.
  for (size_t p = 0; p < 4; ++p) {
    state.counters[std::string(kPhasesTravail[p]) + "_cpu"] = mediane(phases[p]);
    state.counters[std::string("part_") + kPhasesTravail[p]] = mediane(phases[p]) / mediane(peerCpu);
  }
  state.counters["plancher_save_s"] = mediane(plancherSave);
  // A note: against CGAL's triangulation alone (its own clock, the file already read).
  state.counters["rapport_triangulation"] = mediane(rapportsTriangulation);
  state.counters["cgal_triangulation_s"] = mediane(triangulation);
  state.counters["pic_Mo"] = *std::max_element(pics.begin(), pics.end());
  state.counters["cgal_pic_Mo"] = *std::max_element(picsCgal.begin(), picsCgal.end());
}

void CourbesGrilleContreGdal(benchmark::State& state) {
  const std::string dossier = "/tmp/zrbench_paires_grille";
  std::filesystem::create_directories(dossier);
  if (!std::filesystem::exists(dossier + "/grille.asc")) {
    // Nodes every 250 m: 1,158 x 876 = 1,014,408 heights.
    const zrbench::grilleHauteurs g = zrbench::grilleTerrainReel(250.0, kReliefs);
    if (g.nx == 0 || !zrbench::ecrireGrilleXyz(dossier + "/grille.xyz", g) ||
        !zrbench::ecrireGrilleAsc(dossier + "/grille.asc", g)) {
      state.SkipWithError("grid files not written");
      return;
    }
  }
  const std::string gdal = "/usr/bin/gdal_contour";
  if (!std::filesystem::exists(gdal)) {
    state.SkipWithError("gdal_contour absent: install gdal-bin");
    return;
  }
  ecrire(dossier + "/courbes.scr", "TriangulFXYZ\ngrille.xyz\nPOSTVREL\ndlg set 1122 10\ndlg ok\n");
  std::vector<double> rapports, rapportsMemoire, rapportsCpu, nous, eux, pics, picsGdal, charges;
  bool reussi = true;
  for (auto _ : state) {
    for (int k = 0; k < kPaires && reussi; ++k) {
      charges.push_back(chargeMachine());
      const Execution z = lancer(dossier, {"--script", "courbes.scr"}, "courbes.txt");
      for (const char* ext : {".shp", ".shx", ".dbf", ".prj"}) std::filesystem::remove(dossier + "/courbes" + ext);
      const Execution g =
          lancerProgramme(gdal, dossier, {"-q", "-i", "10", "-a", "elev", "grille.asc", "courbes.shp"}, "gdal.txt");
      reussi = z.reussie && g.reussie;
      if (!reussi) break;
      rapports.push_back(z.secondes / g.secondes);
      rapportsMemoire.push_back(z.picMo / g.picMo);
      rapportsCpu.push_back(z.cpu / g.cpu);
      nous.push_back(z.secondes);
      eux.push_back(g.secondes);
      pics.push_back(z.picMo);
      picsGdal.push_back(g.picMo);
    }
    state.SetIterationTime(mediane(nous));
  }
  if (!reussi) {
    state.SkipWithError("a run failed: see the logs in /tmp/zrbench_paires_grille");
    return;
  }
  state.counters["rapport"] = mediane(rapports);
  state.counters["rapport_memoire"] = mediane(rapportsMemoire);
  state.counters["rapport_cpu"] = mediane(rapportsCpu);
  state.counters["charge"] = mediane(charges);
  state.counters["zurerev_s"] = mediane(nous);
  state.counters["gdal_s"] = mediane(eux);
  state.counters["pic_Mo"] = *std::max_element(pics.begin(), pics.end());
  state.counters["gdal_pic_Mo"] = *std::max_element(picsGdal.begin(), picsGdal.end());
}

BENCHMARK(TravailContreCgal)->Arg(1000000)->ArgName("points")->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(CourbesGrilleContreGdal)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
