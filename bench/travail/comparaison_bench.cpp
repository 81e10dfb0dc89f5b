// The whole jobs beside the tool a user would pick for the same work, each a process of its own,
// run in pairs one after the other (the machine's load moves both alike); the ratio printed is
// the median of the pairs' ratios.
//  - TravailContreCgal: the whole terrain job (TriangulFXYZ, 3DTRITN, POSTVREL every 10 m,
//    SAVEAS) against CGAL's Delaunay triangulation of the same point file (cgal_trianguler,
//    built where CGAL is installed).
//  - CourbesGrilleContreGdal: a grid of a million heights triangulated and its contour lines
//    every 10 m drawn (TriangulFXYZ, POSTVREL) against gdal_contour on the same grid.
#include <benchmark/benchmark.h>

#include <algorithm>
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

double mediane(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void ecrire(const std::string& chemin, const std::string& texte) { std::ofstream(chemin) << texte; }

// Pairs run for each ratio.
constexpr int kPaires = 3;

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
  std::vector<double> rapports, rapportsTriangulation, rapportsCpu, travail, peer, triangulation, pics, picsCgal;
  bool reussi = true;
  for (auto _ : state) {
    for (int k = 0; k < kPaires && reussi; ++k) {
      std::filesystem::remove(dossier + "/travail.dxf");
      const Execution job = lancer(dossier, {"--script", "travail.scr"}, "travail.txt");
      const Execution c = lancerProgramme(cgal, dossier, {"points.xyz"}, "cgal.txt");
      size_t lus = 0, faces = 0;
      double lecture = 0, tri = 0;
      std::ifstream sortie(dossier + "/cgal.txt");
      reussi = job.reussie && c.reussie && (sortie >> lus >> faces >> lecture >> tri) && lus == static_cast<size_t>(n);
      if (!reussi) break;
      rapports.push_back(job.secondes / c.secondes);
      rapportsTriangulation.push_back(job.secondes / tri);
      rapportsCpu.push_back(job.cpu / c.cpu);
      travail.push_back(job.secondes);
      peer.push_back(c.secondes);
      triangulation.push_back(tri);
      pics.push_back(job.picMo);
      picsCgal.push_back(c.picMo);
    }
    state.SetIterationTime(mediane(travail));
  }
  if (!reussi) {
    state.SkipWithError("a run failed: see the logs in /tmp/zrbench_paires_*");
    return;
  }
  // The job against CGAL's whole process (reading the file and triangulating), and against its
  // triangulation alone (its own clock, the file already read).
  state.counters["rapport"] = mediane(rapports);
  state.counters["rapport_triangulation"] = mediane(rapportsTriangulation);
  // Processor times (user and system) of the two processes: less moved by a loaded machine.
  state.counters["rapport_cpu"] = mediane(rapportsCpu);
  state.counters["travail_s"] = mediane(travail);
  state.counters["cgal_s"] = mediane(peer);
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
  std::vector<double> rapports, rapportsMemoire, rapportsCpu, nous, eux, pics, picsGdal;
  bool reussi = true;
  for (auto _ : state) {
    for (int k = 0; k < kPaires && reussi; ++k) {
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
  state.counters["zurerev_s"] = mediane(nous);
  state.counters["gdal_s"] = mediane(eux);
  state.counters["pic_Mo"] = *std::max_element(pics.begin(), pics.end());
  state.counters["gdal_pic_Mo"] = *std::max_element(picsGdal.begin(), picsGdal.end());
}

BENCHMARK(TravailContreCgal)->Arg(1000000)->ArgName("points")->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(CourbesGrilleContreGdal)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
