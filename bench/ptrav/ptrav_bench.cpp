// The cross sections of a road profile (C:Calculer's engine, calculerVoirie) on a terrain model
// of up to a million survey points: n stations along a curved alignment of a line, an arc and a
// clothoid, each one's terrain section cut as far as its road reads it, the four road layers
// built and joined to the ground, and the cut and fill areas computed; then (Calculer) the frame
// of the sheets as the command makes it. The time per station must not grow with the number of
// stations, nor with the model's size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <random>

#include "Ptrav/calcul/calculsPtrav.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "suiviCalcul.h"
#include "PtravType/calcul/tableModelesPtravType.h"

namespace {

// Profiles hold their study once it is installed, as at the plug-in's start: before any is made.
[[maybe_unused]] const bool kEtudesInstallees = (installerEtudesPtrav(), true);

double picMemoireMo() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// Rolling ground of a road survey: n random points over 5 km x 5 km at survey coordinates,
// heights to the millimetre.
double sol(double x, double y) { return 120.0 + 20.0 * std::sin(x / 800.0) * std::cos(y / 1100.0) + 3.0 * std::sin(x / 150.0 + y / 230.0); }

constexpr double kX0 = 600000.0, kY0 = 5200000.0;

// The models already triangulated, by number of points (kept for the whole run).
listeModelesTerrain& modeles(int n) {
  static std::map<int, std::unique_ptr<listeModelesTerrain>> faits;
  auto& l = faits[n];
  if (l == nullptr) {
    l = std::make_unique<listeModelesTerrain>();
    l->supprimerTout();  // the list starts with an empty model
    auto* m = new modeleTerrain(n);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(0.0, 5000.0);
    for (int i = 0; i < n; ++i) {
      const double x = u(rng), y = u(rng);
      m->modifierTin().ajouterSommet(kX0 + x, kY0 + y, std::round(sol(x, y) * 1000.0) / 1000.0);
    }
    m->modifierTin().trianguler();
    l->ajouter(m);
  }
  return *l;
}

// A line of 1,500 m heading east, a left arc of radius 1,200 m over 60 degrees, a clothoid of
// parameter 600 over 400 m; `n` stations spread over it; the project line 2 m above the ground
// at the start and 1 m below it at the end; the default road set from the start; fill and cut
// of the finished surface.
void profilRoute(profilTravail& p, const modeleTerrain& mnt, int n) {
  const double a = std::numbers::pi / 3;
  p.modifierTrace().ajouterElement(kX0 + 800, kY0 + 1000, kX0 + 2300, kY0 + 1000, 0);
  p.modifierTrace().ajouterElement(kX0 + 2300, kY0 + 1000, kX0 + 2300 + 1200 * std::sin(a), kY0 + 2200 - 1200 * std::cos(a),
                         std::tan(a / 4));
  AcGePoint2d fin;
  p.getTrace().getElement(1)->getPointFin(fin);
  clothoide k;
  k.setAbscissesEtParametre(0, 400, 600);
  k.placerEnAbscisse(0, fin, a);
  elementAxePlan e;
  e.definirClothoide(k, 1);
  p.modifierTrace().raccorderElement(e);
  const double L = p.getTrace().longueur();
  for (int i = 0; i < n; ++i) p.modifierPointsCotes().ajouter(L * i / (n - 1));
  p.ajouterElevationTn(mnt);
  AcGePoint3d debut, bout;
  double direction = 0.0;
  p.getTrace().pointEtAngleAPk(0, debut, direction);
  p.getTrace().pointEtAngleAPk(L, bout, direction);
  p.modifierElevationProjet()->insererSegment(0, sol(debut.x - kX0, debut.y - kY0) + 2.0, L, sol(bout.x - kX0, bout.y - kY0) - 1.0);
  paramsPtravRoute route;
  etudeModifiable(p)->modifierParamsVoirie().Add(route);
  etudeModifiable(p)->modifierAffectations().affecter(0, identifiant(kIdModeleRoutes), identifiant(route.getId()));
  elementACalculer remblai, deblai;
  remblai.nom = "Remblai";
  remblai.idDessus = identifiant(kIdModeleRoutes);
  remblai.indexDessus = 2;
  remblai.idDessous = mnt.id();
  deblai.nom = "Deblai";
  deblai.idDessus = mnt.id();
  deblai.idDessous = identifiant(kIdModeleRoutes);
  deblai.indexDessous = 2;
  etudeModifiable(p)->modifierSurfaces().Add(remblai);
  etudeModifiable(p)->modifierSurfaces().Add(deblai);
}

// The study both benchmarks time: the model of range(0) points and a road profile of range(1)
// stations on it; false (the benchmark told) when the model has no triangle.
bool preparerEtude(benchmark::State& state, listeModelesTerrain*& l, profilTravail& p) {
  l = &modeles(static_cast<int>(state.range(0)));
  const modeleTerrain& mnt = *l->getModele(0);
  if (mnt.tin().nbTriangles() == 0) {
    state.SkipWithError("modèle non triangulé");
    return false;
  }
  profilRoute(p, mnt, static_cast<int>(state.range(1)));
  return true;
}

void CalculVoirie(benchmark::State& state) {
  listeModelesTerrain* modelesEtude = nullptr;
  profilTravail p("Route", PROFIL_ROUTES);
  if (!preparerEtude(state, modelesEtude, p)) return;
  listeModelesTerrain& l = *modelesEtude;
  const modeleTerrain& mnt = *l.getModele(0);
  const int stations = static_cast<int>(state.range(1));
  messagesCalculMuets messages;
  double secondes = 0.0;
  for (auto _ : state) {
    const auto debut = std::chrono::steady_clock::now();
    {
      // Kept by the profile as C:Calculer keeps it, the former set let go within the time.
      const std::unique_ptr<ensemblePtravCalcules> calcule = calculerVoirie(p, l, messages);
      if (calcule == nullptr)
        state.SkipWithError("calcul refusé");
      else
        etudeModifiable(p)->modifierPtravCalcules().echanger(*calcule);
    }
    secondes += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  }
  const ensemblePtravCalcules& ens = etude(p).getPtravCalcules();
  double segmentsTn = 0.0, remblai = 0.0, deblai = 0.0;
  for (int i = 0; i < ens.nbProfils(); ++i) {
    segmentsTn += ens.getElementAt(0, i)->nbSegments();
    remblai += ens.surfaces[i][0].surface;
    deblai += ens.surfaces[i][1].surface;
  }
  state.counters["triangles"] = mnt.tin().nbTriangles();
  state.counters["segments_tn_par_station"] = segmentsTn / stations;
  state.counters["ms_par_station"] = secondes * 1000.0 / static_cast<double>(state.iterations()) / stations;
  state.counters["remblai_m2"] = remblai;
  state.counters["deblai_m2"] = deblai;
  state.counters["pic_memoire_Mo"] = picMemoireMo();
}

// What C:Calculer does with the answers it offers: the computation, the limits of every list,
// then the frame of the sheets at the half width and height offered (every section trimmed to the
// half width, the surfaces between terrain lines measured again). The time is the whole;
// `empreinte` sums every vertex of every section kept and every surface, so that two versions of
// the engine can be seen to agree.
void Calculer(benchmark::State& state) {
  listeModelesTerrain* modelesEtude = nullptr;
  profilTravail p("Route", PROFIL_ROUTES);
  if (!preparerEtude(state, modelesEtude, p)) return;
  listeModelesTerrain& l = *modelesEtude;
  const int points = static_cast<int>(state.range(0));
  const int stations = static_cast<int>(state.range(1));
  messagesCalculMuets messages;
  double secondes = 0.0, demi = 0.0;
  for (auto _ : state) {
    const auto debut = std::chrono::steady_clock::now();
    std::unique_ptr<ensemblePtravCalcules> calcule = calculerVoirie(p, l, messages);
    if (calcule == nullptr || !calcule->demiLargeurParDefaut(p, &demi)) {
      state.SkipWithError("calcul refusé");
      break;
    }
    ensemblePtravCalcules& ens = *calcule;
    for (int liste = 0; liste < ens.nbListes(); ++liste) {
      double xmin = 0.0, xmax = 0.0;
      ens.limites(liste, &xmin, &xmax);
      benchmark::DoNotOptimize(xmin + xmax);
    }
    ens.ajusterSections(demi, p);
    ens.cadrer(demi, ens.hauteurMax());
    etudeModifiable(p)->modifierPtravCalcules().echanger(ens);
    calcule.reset();
    secondes += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  }
  const ensemblePtravCalcules& ens = etude(p).getPtravCalcules();
  double empreinte = 0.0, remblai = 0.0, deblai = 0.0;
  for (int liste = 0; liste < ens.nbListes(); ++liste)
    for (int i = 0; i < ens.nbProfils(); ++i)
      for (const segment2d& s : ens.getElementAt(liste, i)->segments) empreinte += s.x1 + s.y1 + s.x2 + s.y2;
  for (int i = 0; i < ens.nbProfils(); ++i) {
    remblai += ens.surfaces[i][0].surface;
    deblai += ens.surfaces[i][1].surface;
  }
  state.counters["s_total"] = secondes / static_cast<double>(state.iterations());
  state.counters["demi_largeur"] = demi;
  state.counters["remblai_m2"] = remblai;
  state.counters["deblai_m2"] = deblai;
  state.counters["empreinte"] = empreinte;
  std::fprintf(stderr, "Calculer %d points %d stations: empreinte %.17g remblai %.17g deblai %.17g\n", points, stations,
               empreinte, remblai, deblai);
}

BENCHMARK(Calculer)
    ->Args({1000000, 1000})
    ->Args({1000000, 100})
    ->Args({100000, 1000})
    ->ArgNames({"points", "stations"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(CalculVoirie)
    ->Args({1000000, 100})
    ->Args({1000000, 300})
    ->Args({1000000, 1000})
    ->Args({100000, 1000})
    ->ArgNames({"points", "stations"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
