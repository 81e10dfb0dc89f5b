// The contour engine on TINs alone: exact straight lines on planes, real point sets against
// matplotlib's tricontour, summits, flat areas and holes, vertices on a level, stopping, and the
// levels kept between tracings (the levels of a record: tests/vrel/calcul/niveaux_test.cpp).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <utility>

#include <gtest/gtest.h>

#include "Analyse/Courbes/calcul/courbesNiveau.h"
#include "Analyse/Courbes/dessinCourbes.h"
#include "Analyse/Courbes/placementCourbes.h"
#include "export_triangles.h"
#include "host_fixture.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_courbes.h"

namespace {

// A model over random points of a plane at survey coordinates.
class Plan : public ::testing::Test {
 protected:
  static double z(double x, double y) { return 0.021 * (x - 600000.0) - 0.047 * (y - 5200000.0) + 100.0; }
  void SetUp() override {
    host.newDrawing();
    std::mt19937 aleatoire(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int i = 0; i < 400; ++i) {
      const double x = 600000.0 + 500.0 * u(aleatoire), y = 5200000.0 + 300.0 * u(aleatoire);
      points.push_back({x, y, z(x, y)});
    }
    trianguler(modele, points);
  }
  zr::test::HostSession host;
  modeleTerrain modele{0};
  std::vector<PointTest> points;
};

// The length of the line {z = niveau} inside the convex hull of the points.
double cordeEnveloppe(std::vector<PointTest> points, double niveau, double (*z)(double, double)) {
  std::sort(points.begin(), points.end(), [](const PointTest& a, const PointTest& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<PointTest> h(2 * points.size());
  size_t k = 0;
  auto tourne = [](const PointTest& o, const PointTest& a, const PointTest& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && tourne(h[k - 2], h[k - 1], points[i]) <= 0) --k;
    h[k++] = points[i];
  }
  for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && tourne(h[k - 2], h[k - 1], points[i - 1]) <= 0) --k;
    h[k++] = points[i - 1];
  }
  h.resize(k - 1);
  std::vector<AcGePoint2d> coupes;
  for (size_t i = 0; i < h.size(); ++i) {
    const PointTest& a = h[i];
    const PointTest& b = h[(i + 1) % h.size()];
    const double za = z(a.x, a.y) - niveau, zb = z(b.x, b.y) - niveau;
    if ((za < 0) != (zb < 0)) {
      const double t = za / (za - zb);
      coupes.emplace_back(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
    }
  }
  return coupes.size() == 2 ? coupes[0].distanceTo(coupes[1]) : 0.0;
}

TEST_F(Plan, EveryContourIsStraightWholeAndAtItsLevel) {
  parametresPlacementCourbes p;
  p.altitudeMin = modele.tin().zmin();
  p.altitudeMax = modele.tin().zmax();
  p.equidistance = 1.0;
  p.equidistanceMaitresse = 5.0;
  Collecteur c;
  ASSERT_EQ(tracerCourbesNiveau(modele.tin(), p, c), 1);
  ASSERT_GT(c.courbes.size(), 20u);
  std::map<double, int> parNiveau;
  for (const courbeNiveau& courbe : c.courbes) {
    SCOPED_TRACE(courbe.niveau);
    ++parNiveau[courbe.niveau];
    EXPECT_FALSE(courbe.fermee);
    EXPECT_EQ(courbe.maitresse, std::fmod(courbe.niveau, 5.0) == 0.0);
    const AcGePoint2d& a = courbe.points.front();
    const AcGePoint2d& b = courbe.points.back();
    for (const AcGePoint2d& q : courbe.points) {
      EXPECT_NEAR(z(q.x, q.y), courbe.niveau, 1e-6);
      EXPECT_NEAR(((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) / a.distanceTo(b), 0.0, 1e-6);
    }
    // The line lies where the surface raised by the engine's tolerance is at the level.
    EXPECT_NEAR(longueur(courbe.points), cordeEnveloppe(points, courbe.niveau - tolCourbes, z), 1e-9);
  }
  // One line per level, each level of the model's range.
  EXPECT_EQ(parNiveau.size(), static_cast<size_t>(std::floor(modele.tin().zmax()) - std::ceil(modele.tin().zmin()) + 1));
  for (const auto& [niveau, nombre] : parNiveau) EXPECT_EQ(nombre, 1) << niveau;
  EXPECT_TRUE(defautsCourbes(modele.modifierTin(), c.courbes).empty());
}

// Runs the tricontour script on the triangles and the levels; its lengths by level.
std::map<double, double> longueursTricontour(const mntTriangles& tin, const std::vector<niveauCourbe>& niveaux) {
  std::vector<double> z;
  for (const niveauCourbe& n : niveaux) z.push_back(n.z);
  EXPECT_TRUE(exporterTriangles(tin, z, "triangles.bin"));
  const char* python = std::getenv("ZR_PYTHON");
  const std::string commande = std::string(python != nullptr ? python : "/usr/bin/python3") + " " + ZR_SOURCE_DIR +
                               "/tests/vrel/analyse/longueurs_tricontour.py triangles.bin";
  std::map<double, double> longueurs;
  FILE* sortie = popen(commande.c_str(), "r");
  if (sortie == nullptr) return longueurs;
  double niveau, l;
  while (std::fscanf(sortie, "%lf %lf", &niveau, &l) == 2) longueurs[niveau] = l;
  EXPECT_EQ(pclose(sortie), 0);
  return longueurs;
}

TEST(Reels, LengthsOfEveryLevelMatchTricontourAndLinesAreSound) {
  zr::test::HostSession host;
  host.newDrawing();
  DossierTest dossier;
  // Random survey points, and a grid of whole-metre heights whose cells have four cocircular
  // corners and many vertices exactly on a level; every 10 m (a kilometre-wide TIN).
  for (const char* fichier : {"terrain/tb_rand_10k.xyz", "terrain/tb_grid_11k.xyz"}) {
    SCOPED_TRACE(fichier);
    modeleTerrain modele(0);
    trianguler(modele, lirePoints(fichier));
    ASSERT_GT(modele.tin().nbTriangles(), 10000);
    const std::vector<niveauCourbe> niveaux = niveauxReguliers(modele.tin(), 10.0);
    Collecteur c;
    traceurCourbesNiveau traceur(modele.tin());
    ASSERT_EQ(traceur.tracer(niveaux, c), 1);
    const std::map<double, double> nous = longueursParNiveau(c.courbes);
    const std::map<double, double> reference = longueursTricontour(modele.tin(), niveaux);
    ASSERT_EQ(reference.size(), niveaux.size());
    int compares = 0;
    for (const auto& [niveau, l] : reference) {
      const auto it = nous.find(niveau);
      const double n = it != nous.end() ? it->second : 0.0;
      EXPECT_NEAR(n, l, 1e-6 * l + 1e-9) << "niveau " << niveau;
      compares += l > 0.0;
    }
    EXPECT_GT(compares, 300);
    const std::vector<std::string> defauts = defautsCourbes(modele.modifierTin(), c.courbes);
    EXPECT_TRUE(defauts.empty()) << defauts.front();
  }
}

// The lengths of each level as the sum of its pieces over every triangle, at the altitudes the
// engine traces on (every vertex raised by its tolerance); also the number of those pieces
// shorter than a micrometre.
std::map<double, double> longueursParTriangle(const mntTriangles& tin, const std::vector<niveauCourbe>& niveaux,
                                              int& courts) {
  std::map<double, double> longueurs;
  courts = 0;
  for (int t = 0; t < tin.nbTriangles(); ++t) {
    for (const niveauCourbe& n : niveaux) {
      std::vector<AcGePoint2d> bouts;
      for (int k = 0; k < 3; ++k) {
        const segmentMnt& e = tin.segment(tin.cote(t, k));
        const sommetMnt a = tin.sommet(e.p1), b = tin.sommet(e.p2);
        const double za = a.z + tolCourbes, zb = b.z + tolCourbes;
        if (!(std::min(za, zb) < n.z && n.z < std::max(za, zb))) continue;
        const double u = (n.z - za) / (zb - za);
        bouts.emplace_back(a.x + u * (b.x - a.x), a.y + u * (b.y - a.y));
      }
      if (bouts.size() != 2) continue;
      const double l = bouts[0].distanceTo(bouts[1]);
      longueurs[n.z] += l;
      courts += l < kLongueurNulle;
    }
  }
  return longueurs;
}

TEST(Reels, WholeMetreHeightsGiveNoZeroLengthPiecesAndTheSameLengths) {
  zr::test::HostSession host;
  host.newDrawing();
  modeleTerrain modele(0);
  trianguler(modele, lirePoints("terrain/tb_grid_11k.xyz"));
  const std::vector<niveauCourbe> niveaux = niveauxReguliers(modele.tin(), 10.0);
  int courts = 0;
  const std::map<double, double> reference = longueursParTriangle(modele.tin(), niveaux, courts);
  // The grid's vertices on a level give pieces of a hundredth of a micrometre.
  ASSERT_GT(courts, 100);
  Collecteur c;
  traceurCourbesNiveau traceur(modele.tin());
  ASSERT_EQ(traceur.tracer(niveaux, c), 1);
  for (const courbeNiveau& courbe : c.courbes) {
    // A summit at a level keeps its tiny ring, all within a tenth of a millimetre.
    const bool anneauDeSommet = courbe.fermee && std::all_of(courbe.points.begin(), courbe.points.end(),
                                                             [&](const AcGePoint2d& q) {
                                                               return q.distanceTo(courbe.points[0]) < kRayonSommet;
                                                             });
    if (anneauDeSommet) continue;
    for (size_t i = 0; i + 1 < courbe.points.size(); ++i)
      ASSERT_GE(courbe.points[i].distanceTo(courbe.points[i + 1]), kLongueurNulle) << courbe.niveau << " " << i;
  }
  const std::map<double, double> nous = longueursParNiveau(c.courbes);
  for (const auto& [niveau, l] : reference) EXPECT_NEAR(nous.at(niveau), l, 1e-9 * l) << "niveau " << niveau;
  EXPECT_TRUE(defautsCourbes(modele.modifierTin(), c.courbes).empty());
}

// Four corners at 0 and a summit at 10 in the middle.
void pyramide(modeleTerrain& m, double sommet) {
  trianguler(m, {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}, {10, 10, sommet}});
}

TEST(Sommets, SummitOnALevelGivesATinyRingNeverAPoint) {
  zr::test::HostSession host;
  host.newDrawing();
  modeleTerrain m(0);
  pyramide(m, 10.0);
  parametresPlacementCourbes p;
  p.altitudeMin = 0.0;
  p.altitudeMax = 10.5;
  p.equidistance = 5.0;
  Collecteur c;
  ASSERT_EQ(tracerCourbesNiveau(m.tin(), p, c), 1);
  // Level 0 runs along the base at its corners' raised altitude: nothing; 5 and 10 are rings.
  ASSERT_EQ(c.courbes.size(), 2u);
  for (const courbeNiveau& courbe : c.courbes) {
    EXPECT_TRUE(courbe.fermee);
    EXPECT_EQ(courbe.points.size(), 5u);
  }
  EXPECT_NEAR(longueur(c.courbes[0].points), 40.0, 1e-6);
  const double anneau = longueur(c.courbes[1].points);
  EXPECT_GT(anneau, 0.0);
  EXPECT_LT(anneau, 1e-6);
}

TEST(Sommets, LevelThroughAVertexLeavesByTheLaterSide) {
  zr::test::HostSession host;
  host.newDrawing();
  modeleTerrain m(0);
  m.modifierTin().ajouterSommet(0, 0, 0);
  m.modifierTin().ajouterSommet(10, 0, 10);
  m.modifierTin().ajouterSommet(0, 10, 5);
  ASSERT_EQ(m.modifierTin().creerTriangle(0, 1, 2), 0);
  traceurCourbesNiveau traceur(m.tin());
  // A level through vertex 2 exactly, as the engine raises it.
  const double niveau = m.tin().sommet(2).z + tolCourbes;
  EXPECT_EQ(traceur.altitude(2), niveau);
  const int ab = m.tin().chercherSegment(0, 1);
  int t = 0;
  const int sortie = traceur.segmentSuivantNiveau(ab, &t, niveau);
  int dernier = -1;
  for (int k = 0; k < 3; ++k)
    if (m.tin().cote(0, k) != ab) dernier = m.tin().cote(0, k);
  EXPECT_EQ(sortie, dernier);
  EXPECT_EQ(t, -1);
  // Entering by a side the level does not leave by: no exit.
  t = 0;
  EXPECT_EQ(traceur.segmentSuivantNiveau(ab, &t, 20.0), -1);
}

TEST(Zones, FlatAreasAreNeverCrossedAndHiddenTrianglesAreHoles) {
  zr::test::HostSession host;
  host.newDrawing();
  // A plateau at 5 (two flat triangles) in the middle of a slope.
  modeleTerrain m(0);
  std::vector<PointTest> points;
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j) points.push_back({10.0 * i + 0.3 * j, 10.0 * j, 1.0 * i + 0.1 * j});
  for (PointTest& q : points)
    if (q.x > 15 && q.x < 32 && q.y > 15 && q.y < 32) q.z = 5.0;
  trianguler(m, points);
  int plats = 0;
  for (int t = 0; t < m.tin().nbTriangles(); ++t) {
    int s[3];
    m.tin().sommetsTriangle(t, s);
    plats += m.tin().sommet(s[0]).z == 5.0 && m.tin().sommet(s[1]).z == 5.0 && m.tin().sommet(s[2]).z == 5.0;
  }
  ASSERT_GE(plats, 2);
  traceurCourbesNiveau traceur(m.tin());
  Collecteur c;
  ASSERT_EQ(traceur.tracer({{5.0 + tolCourbes, true}}, c), 1);
  // The plateau's raised altitude is the level: no segment runs inside its square.
  for (const courbeNiveau& courbe : c.courbes)
    for (size_t i = 0; i + 1 < courbe.points.size(); ++i) {
      const double x = (courbe.points[i].x + courbe.points[i + 1].x) / 2, y = (courbe.points[i].y + courbe.points[i + 1].y) / 2;
      EXPECT_FALSE(x > 23 && x < 29 && y > 22 && y < 28) << x << " " << y;
    }

  // Hidden triangles of the drawn copy are holes: lines stop at their border.
  modeleTerrain g(0);
  grille(g, 12);
  for (int t = 0; t < g.tin().nbTriangles(); ++t) {
    double centre[3];
    g.tin().centreTriangle(t, centre);
    if (std::hypot(centre[0] - 55, centre[1] - 55) < 25) g.modifierTin().definirVisibilite(t, false);
  }
  std::unique_ptr<modeleTerrain> copie(copiePourCourbes(g));
  ASSERT_NE(copie, nullptr);
  EXPECT_LT(copie->tin().nbTriangles(), g.tin().nbTriangles());
  parametresPlacementCourbes p;
  p.altitudeMin = g.tin().zmin();
  p.altitudeMax = g.tin().zmax();
  p.equidistance = 0.5;
  Collecteur trous;
  ASSERT_EQ(tracerCourbesNiveau(copie->tin(), p, trous), 1);
  const std::vector<std::string> defauts = defautsCourbes(copie->modifierTin(), trous.courbes);
  EXPECT_TRUE(defauts.empty()) << defauts.front();
  for (const courbeNiveau& courbe : trous.courbes)
    for (const AcGePoint2d& q : courbe.points) EXPECT_GE(std::hypot(q.x - 55, q.y - 55), 15.0);
}

// Stops after a number of lines, or at once through the break.
struct Arret : recepteurCourbes {
  bool recevoir(const courbeNiveau&) override { return ++recues < 3; }
  bool interrompu() override { return pause; }
  int recues = 0;
  bool pause = false;
};

TEST(Arrets, TheReceiverOrTheBreakStopsTheTracing) {
  zr::test::HostSession host;
  host.newDrawing();
  modeleTerrain m(0);
  grille(m, 8);
  parametresPlacementCourbes p;
  p.altitudeMin = m.tin().zmin();
  p.altitudeMax = m.tin().zmax();
  p.equidistance = 0.25;
  Arret arret;
  EXPECT_EQ(tracerCourbesNiveau(m.tin(), p, arret), 0);
  EXPECT_EQ(arret.recues, 3);
  Arret pause;
  pause.pause = true;
  EXPECT_EQ(tracerCourbesNiveau(m.tin(), p, pause), 0);
  EXPECT_EQ(pause.recues, 0);
  // The model is left as it was.
  modeleTerrain t(0);
  grille(t, 8);
  EXPECT_EQ(octetsTin(m.tin()), octetsTin(t.tin()));
}

// A tracer prepared for every level traces any of them, alone or a few at a time, as a tracer
// made for them alone does; the levels it keeps in a courbesGardees are handed over again as they
// were traced, and let go once handed over by the tracing that consumes them. Levels it was not
// prepared for are prepared anew, and lines kept for the old preparation are not handed over.
TEST(Gardes, KeptLevelsAreHandedOverAsTracedThenLetGo) {
  zr::test::HostSession host;
  host.newDrawing();
  modeleTerrain modele(0);
  trianguler(modele, lirePoints("terrain/tb_rand_10k.xyz"));
  std::vector<niveauCourbe> tous = niveauxReguliers(modele.tin(), 2.0);
  for (size_t i = 0; i < tous.size(); i += 5) tous[i].maitresse = true;
  ASSERT_GT(tous.size(), 60u);
  auto seuls = [&](const std::vector<niveauCourbe>& niveaux) {
    Collecteur c;
    traceurCourbesNiveau t(modele.tin());
    EXPECT_EQ(t.tracer(niveaux, c), 1);
    return c.courbes;
  };
  std::vector<niveauCourbe> echantillon, maitresses, autres;
  for (size_t i = 3; i < tous.size(); i += 11) echantillon.push_back(tous[i]);
  for (const niveauCourbe& n : tous) (n.maitresse ? maitresses : autres).push_back(n);
  for (niveauCourbe& n : autres) n.z += 0.5;  // between the prepared levels

  traceurCourbesNiveau traceur(modele.tin(), tous);
  courbesGardees gardees;
  Collecteur c1, c2;
  ASSERT_EQ(traceur.tracer(echantillon, c1, gardees), 1);
  EXPECT_TRUE(memesCourbes(c1.courbes, seuls(echantillon)));
  ASSERT_EQ(traceur.tracer(maitresses, c2, gardees), 1);
  EXPECT_TRUE(memesCourbes(c2.courbes, seuls(maitresses)));
  std::set<double> gardes;
  for (const auto* n : {&echantillon, &maitresses})
    for (const niveauCourbe& k : *n) gardes.insert(k.z);
  EXPECT_EQ(gardees.niveaux(), gardes.size());
  // Kept lines handed over among traced ones, then let go.
  Collecteur c3;
  ASSERT_EQ(traceur.tracer(tous, c3, std::move(gardees)), 1);
  EXPECT_TRUE(memesCourbes(c3.courbes, seuls(tous)));
  EXPECT_EQ(gardees.niveaux(), 0u);  // NOLINT(bugprone-use-after-move): let go level by level
  Collecteur c4;
  ASSERT_EQ(traceur.tracer(tous, c4), 1);
  EXPECT_TRUE(memesCourbes(c4.courbes, c3.courbes));
  // Other levels: prepared anew, the same as a tracer of their own.
  courbesGardees avant;
  Collecteur c5, c6;
  ASSERT_EQ(traceur.tracer(tous, c6, avant), 1);
  ASSERT_GT(avant.niveaux(), 0u);
  ASSERT_EQ(traceur.tracer(autres, c5, avant), 1);
  EXPECT_TRUE(memesCourbes(c5.courbes, seuls(autres)));
  // Kept anew for the levels prepared now, nothing of the old preparation handed over.
  EXPECT_EQ(avant.niveaux(), autres.size());
  Collecteur c7;
  ASSERT_EQ(traceur.tracer(autres, c7, std::move(avant)), 1);
  EXPECT_TRUE(memesCourbes(c7.courbes, c5.courbes));

  // The crossings of the levels with every edge, counted here edge by edge (raised altitudes,
  // both ends included).
  int64_t attendu = 0;
  for (int e = 0; e < modele.tin().nbSegments(); ++e) {
    const double a = modele.tin().sommet(modele.tin().segment(e).p1).z + tolCourbes, b = modele.tin().sommet(modele.tin().segment(e).p2).z + tolCourbes;
    for (const niveauCourbe& n : maitresses) attendu += std::min(a, b) <= n.z && n.z <= std::max(a, b);
  }
  ASSERT_GT(attendu, 1000);
  EXPECT_EQ(traceur.croisements(maitresses), attendu);
}

// Over a great many levels, the count before the drawing is the estimate of a sample of them:
// master lines and others each scaled to all of their kind, within a few hundredths of the exact
// count (the lines and the labels each counted one by one here); the drawing after it hands over
// the sampled levels kept, the same lines as a tracing of its own. The guide's model (the example's
// points in its square) every centimetre, master lines every 5 cm labelled and broken under their
// labels.
TEST(Estimation, ManyLevelsAreEstimatedFromASampleThatTheDrawingHandsOver) {
  zr::test::HostSession host;
  host.newDrawing();
  std::vector<PointTest> carre;
  for (const PointTest& q : lirePoints("terrain/tb_rand_10k.xyz"))
    if (q.x >= 700000 && q.x < 740000 && q.y >= 5280000 && q.y < 5320000) carre.push_back(q);
  ASSERT_EQ(carre.size(), 253u);
  modeleTerrain modele(0);
  trianguler(modele, carre);
  parametresPlacementCourbes p;
  p.altitudeMin = modele.tin().zmin();
  p.altitudeMax = modele.tin().zmax();
  p.equidistance = 0.01;
  p.equidistanceMaitresse = 0.05;
  p.etiquettes = 1;
  p.hauteurTexte = 300;
  p.espacement = 8000;
  p.positionEtiquette = kEtiquetteSurCourbeCoupee;
  std::vector<niveauCourbe> niveaux;
  ASSERT_TRUE(niveauxCourbes(p, modele.tin().zmin(), modele.tin().zmax(), niveaux));

  Collecteur seul;
  traceurCourbesNiveau propre(modele.tin());
  ASSERT_EQ(propre.tracer(niveaux, seul), 1);
  int64_t polylignes = 0, etiquettes = 0;
  for (const courbeNiveau& c : seul.courbes) {
    const int64_t n = c.maitresse ? nombreEtiquettes(c, p) : 0;
    etiquettes += n;
    polylignes += n == 0 ? 1 : (c.fermee ? n : n + 1);
  }
  ASSERT_GT(polylignes, 2 * kCourbesLisibles);
  ASSERT_GT(etiquettes, 1000);

  traceurCourbesNiveau traceur(modele.tin(), niveaux);
  estimationCourbes e = estimerCourbes(traceur, niveaux, p);
  EXPECT_FALSE(e.refusee);
  EXPECT_GE(e.niveauxEstimes, 32u);
  EXPECT_LE(e.niveauxEstimes, 64u);
  EXPECT_EQ(e.gardees.niveaux(), e.niveauxEstimes);
  EXPECT_NEAR(static_cast<double>(e.polylignes), static_cast<double>(polylignes), 0.05 * static_cast<double>(polylignes));
  EXPECT_NEAR(static_cast<double>(e.etiquettes), static_cast<double>(etiquettes), 0.10 * static_cast<double>(etiquettes));
  Collecteur apres;
  ASSERT_EQ(traceur.tracer(niveaux, apres, std::move(e.gardees)), 1);
  EXPECT_TRUE(memesCourbes(apres.courbes, seul.courbes));
  EXPECT_EQ(e.gardees.niveaux(), 0u);  // NOLINT(bugprone-use-after-move): let go level by level
}

}  // namespace
