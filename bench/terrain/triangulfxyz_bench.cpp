// The TriangulFXYZ path of the terrain plug-in on 100,000 and 1,000,000 points: the file dialog
// answered, the point file read, the model triangulated and shown (zoom, edges and contour
// segments as transient graphics), as the LISP function runs it in a drawing of the host. Each
// phase is timed apart; the ".TRI" file of the model is then written and read back.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "Terrain/calcul/fichierPointsMnt.h"
#include "Commandes/fonctionsTerrain.h"
#include "dessinBench.h"
#include "Donnees/donneesDessin.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "app/docman.h"
#include "core/console.h"
#include "ed/edstate.h"
#include "ed/graphics.h"
#include "Terrain/modeleTerrainDessin.h"

namespace {

double picMemoireMo() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// A survey-like point file: random points over 5 km x 5 km at survey coordinates, on ground that
// rolls gently (about 40 m of relief, heights to the millimetre). Written once per size.
std::string fichierPoints(int n) {
  const std::string chemin = "/tmp/zrbench_terrain_" + std::to_string(n) + ".xyz";
  if (access(chemin.c_str(), R_OK) == 0) return chemin;
  std::FILE* f = std::fopen(chemin.c_str(), "w");
  std::mt19937 rng(17);
  std::uniform_real_distribution<double> u(0.0, 5000.0);
  for (int i = 0; i < n; ++i) {
    const double x = u(rng), y = u(rng);
    const double z = 120.0 + 20.0 * std::sin(x / 800.0) * std::cos(y / 1100.0) + 0.002 * x;
    std::fprintf(f, "%.3f %.3f %.3f\n", 600000.0 + x, 5200000.0 + y, z);
  }
  std::fclose(f);
  return chemin;
}


double secondes(std::chrono::steady_clock::time_point debut) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

size_t vecteursDessines() {
  const zr::ed::EdDocState& etat = zr::ed::currentDocState();
  auto it = etat.graphics.find(etat.currentViewport);
  return it != etat.graphics.end() ? static_cast<size_t>(it->second.drawn()) : 0;
}

void TriangulFXYZ(benchmark::State& state) {
  static Dessin dessin;
  const int n = static_cast<int>(state.range(0));
  const std::string fichier = fichierPoints(n);
  double lecture = 0, triangulation = 0, affichage = 0, commande = 0, ecritureTri = 0, lectureTri = 0;
  size_t vecteurs = 0;
  int triangles = 0;
  for (auto _ : state) {
    acedRedraw(nullptr, 1);
    zr::Console::instance().takeOutput();
    // The whole command, as LISP calls it.
    zr::Console::instance().queue(fichier);
    auto debut = std::chrono::steady_clock::now();
    lspTriangulFXYZ();
    commande = secondes(debut);
    vecteurs = vecteursDessines();
    modeleTerrain* m = getModeleTerrainCourant();
    triangles = m->tin().nbTriangles();

    // Its phases one by one on the same model.
    acedRedraw(nullptr, 1);
    m->modifierTin().vider();
    m->viderBoite();
    debut = std::chrono::steady_clock::now();
    chargerFichierPoints(m->modifierTin(), fichier.c_str(), 0);
    lecture = secondes(debut);
    debut = std::chrono::steady_clock::now();
    m->modifierTin().trianguler();
    triangulation = secondes(debut);
    debut = std::chrono::steady_clock::now();
    redessiner(*m);
    affichage = secondes(debut);
    acedRedraw(nullptr, 1);

    debut = std::chrono::steady_clock::now();
    ecrireFichierTri(*m, "/tmp/zrbench_terrain.tri");
    ecritureTri = secondes(debut);
    debut = std::chrono::steady_clock::now();
    lireFichierTri(*m, "/tmp/zrbench_terrain.tri");
    lectureTri = secondes(debut);
    zr::Console::instance().takeOutput();
    state.SetIterationTime(commande);
  }
  unlink("/tmp/zrbench_terrain.tri");
  state.counters["triangles"] = triangles;
  state.counters["vecteurs"] = static_cast<double>(vecteurs);
  state.counters["commande_s"] = commande;
  state.counters["lecture_s"] = lecture;
  state.counters["triangulation_s"] = triangulation;
  state.counters["affichage_s"] = affichage;
  state.counters["ecriture_tri_s"] = ecritureTri;
  state.counters["lecture_tri_s"] = lectureTri;
  state.counters["pic_memoire_Mo"] = picMemoireMo();
}

BENCHMARK(TriangulFXYZ)->Arg(100000)->Arg(1000000)->ArgName("points")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
