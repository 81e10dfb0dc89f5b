// The ground line of a 5 km alignment (a clothoid: some 3,000 chords within 0.001) sampled on a
// triangulated model of 100,000 and 1,000,000 random points over 5 km x 5 km: the check that the
// alignment lies inside the model, then the cut of every chord against the triangles. The model's
// vertices and edges are written once to /tmp so that ligne_tn_numpy.py can time the same
// crossings, vectorised, as the reference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "Profil/calcul/profilTravail.h"
#include "Profil/calcul/echantillonnageTn.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "suiviCalcul.h"

namespace {

// Random points over 5 km x 5 km at survey coordinates on gently rolling ground, triangulated.
std::unique_ptr<modeleTerrain> modele(int n) {
  auto m = std::make_unique<modeleTerrain>(kCapaciteModele);
  m->allouer(n);
  std::mt19937 rng(17);
  std::uniform_real_distribution<double> u(0.0, 5000.0);
  for (int i = 0; i < n; ++i) {
    const double x = u(rng), y = u(rng);
    const double z = 120.0 + 20.0 * std::sin(x / 800.0) * std::cos(y / 1100.0) + 0.002 * x;
    m->modifierTin().ajouterSommet(std::round((600000.0 + x) * 1000) / 1000, std::round((5200000.0 + y) * 1000) / 1000,
                     std::round(z * 1000) / 1000);
  }
  m->modifierTin().trianguler();
  return m;
}

// The model as two raw files for the numpy reference: vertices (x, y, z doubles) and edges
// (two int32 vertex indices).
void exporter(const modeleTerrain& m, int n) {
  const std::string base = "/tmp/zrbench_ligne_tn_" + std::to_string(n);
  std::FILE* f = std::fopen((base + ".sommets").c_str(), "wb");
  if (f == nullptr) return;
  for (int i = 0; i < m.tin().nbSommets(); ++i) {
    const double p[3] = {m.tin().sommet(i).x, m.tin().sommet(i).y, m.tin().sommet(i).z};
    std::fwrite(p, sizeof p, 1, f);
  }
  std::fclose(f);
  f = std::fopen((base + ".segments").c_str(), "wb");
  if (f == nullptr) return;
  for (int e = 0; e < m.tin().nbSegments(); ++e) {
    const int32_t s[2] = {m.tin().segment(e).p1, m.tin().segment(e).p2};
    std::fwrite(s, sizeof s, 1, f);
  }
  std::fclose(f);
}

// The vertices of the clothoid's chords.
AcArray<AcGePoint2d> cordes() {
  clothoide k;
  k.setAbscissesEtParametre(0, 5000, 3000);
  k.placerEnAbscisse(0, AcGePoint2d(600300, 5200300), 0.2);
  AcArray<AcGePoint2d> sommets;
  k.sommetsPolyligne(0.001, sommets);
  return sommets;
}

// A 5 km clothoid from a straight start to radius 1,800 m, inside the model; its chords (x, y
// doubles) are written for the reference.
void alignement(profilTravail& p) {
  clothoide k;
  k.setAbscissesEtParametre(0, 5000, 3000);
  k.placerEnAbscisse(0, AcGePoint2d(600300, 5200300), 0.2);
  elementAxePlan e;
  e.definirClothoide(k, 1);
  p.modifierTrace().raccorderElement(e);
  const AcArray<AcGePoint2d> sommets = cordes();
  std::FILE* f = std::fopen("/tmp/zrbench_ligne_tn.polyligne", "wb");
  if (f == nullptr) return;
  for (int i = 0; i < sommets.length(); ++i) {
    const double xy[2] = {sommets[i].x, sommets[i].y};
    std::fwrite(xy, sizeof xy, 1, f);
  }
  std::fclose(f);
}

void LigneTn(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto mnt = modele(n);
  exporter(*mnt, n);
  profilTravail profil{"P", PROFIL_STANDARD};
  profil.ajouterElevationTn(*mnt);
  alignement(profil);
  int sommets = 0;
  for (auto _ : state) {
    messagesCalculRecueillis messages;
    if (calculerTn(profil, 0, *mnt, messages) != 1) {
      state.SkipWithError("alignement hors du modele");
      return;
    }
    sommets = profil.getElevationTn(0)->nbElements() + 1;
  }
  state.counters["segments"] = mnt->tin().nbSegments();
  state.counters["sommets_ligne"] = sommets;
  state.counters["longueur_m"] = profil.longueur();
}

BENCHMARK(LigneTn)->Arg(100000)->Arg(1000000)->ArgName("points")->Unit(benchmark::kMillisecond);

// The check that the alignment lies inside the model alone, chord by chord (both ends inside the
// outline, no border edge crossed), through the border's index (range(1) = 1) or over every
// edge of the network (0), as the check was made before the index.
void ControleBord(benchmark::State& state) {
  static std::unique_ptr<modeleTerrain> mnt;
  static int n = 0;
  if (n != state.range(0)) {
    n = static_cast<int>(state.range(0));
    mnt = modele(n);
  }
  const bool indexe = state.range(1) != 0;
  const AcArray<AcGePoint2d> sommets = cordes();
  int dedans = 0;
  for (auto _ : state) {
    dedans = 0;
    for (int k = 0; k + 1 < sommets.length(); ++k) {
      const double a[3] = {sommets[k].x, sommets[k].y, 0}, b[3] = {sommets[k + 1].x, sommets[k + 1].y, 0};
      int bord = 0;
      if (indexe)
        dedans += mnt->tin().pointDansContour(a, &bord) && mnt->tin().pointDansContour(b, &bord) && !segmentCoupeBord(mnt->tin(), a, b);
      else
        dedans += mnt->tin().pointDansContourParBalayage(a, &bord) && mnt->tin().pointDansContourParBalayage(b, &bord) &&
                  !segmentCoupeBordParBalayage(mnt->tin(), a, b);
    }
  }
  state.counters["cordes"] = sommets.length() - 1;
  state.counters["cordes_dedans"] = dedans;
}

BENCHMARK(ControleBord)
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Args({1000000, 1})
    ->Args({1000000, 0})
    ->ArgNames({"points", "index"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
