// The comparison of two terrain models on planes whose cut and fill are known in closed form,
// triangulated differently so that every triangle is clipped: areas and volumes at any scale of
// coordinates, models apart or overlapping in part or around a hole, identical models, and the
// report file (its name, its rows and their order, a folder that cannot take it).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compat/codepage.h"

#include "Analyse/Comparaison/comparaisonMntRapport.h"
#include "CDlgProgression.h"
#include "Analyse/Comparaison/calcul/grilleTriangles.h"
#include "host_fixture.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_terrain.h"

namespace {

using Altitude = std::function<double(double, double)>;

// The square [x0, x0 + cote] x [y0, y0 + cote] triangulated from a grid (k x k points) or from its
// corners and random inner points, with heights from f. `decalage` moves everything.
void carre(modeleTerrain& m, double x0, double y0, double cote, bool aleatoire, const Altitude& f,
           double decalageX = 0.0, double decalageY = 0.0) {
  std::vector<PointTest> points;
  auto ajouter = [&](double x, double y) { points.push_back({decalageX + x, decalageY + y, f(x, y)}); };
  if (aleatoire) {
    std::mt19937 alea(11);
    std::uniform_real_distribution<double> u(0.0, cote);
    for (const double cx : {0.0, cote})
      for (const double cy : {0.0, cote}) ajouter(x0 + cx, y0 + cy);
    for (int i = 0; i < 4; ++i) {
      ajouter(x0 + u(alea), y0);
      ajouter(x0 + u(alea), y0 + cote);
      ajouter(x0, y0 + u(alea));
      ajouter(x0 + cote, y0 + u(alea));
    }
    for (int i = 0; i < 60; ++i) ajouter(x0 + u(alea), y0 + u(alea));
  } else {
    const int k = 9;
    for (int i = 0; i < k; ++i)
      for (int j = 0; j < k; ++j) ajouter(x0 + cote * i / (k - 1), y0 + cote * j / (k - 1));
  }
  trianguler(m, points);
}

resultatsComparaison comparer(modeleTerrain& a, modeleTerrain& b, int rapport = 0) {
  resultatsComparaison r;
  double vd, vs, sd, ss, sn;
  suiviCalculDialogue suivi(nullptr);
  comparerModelesTerrain(a, b, &vd, &vs, &sd, &ss, &sn, rapport, 0, suivi, &r);
  EXPECT_EQ(vd, r.volumeDessus);
  EXPECT_EQ(ss, r.surfaceDessous);
  EXPECT_EQ(sn, r.surfaceNulle);
  return r;
}

class Comparaison : public ::testing::Test {
 protected:
  void SetUp() override { host.newDrawing(); }
  DossierTest dossier;
  zr::test::HostSession host;
};

TEST_F(Comparaison, CutAndFillOfPlanesAtEveryScale) {
  // Both models span the square [0, 100]^2 (scaled); the second is the tilted plane
  // 0.1 (x - 50) over the flat first: 5000 m2 above by 12500 m3, 5000 m2 below by 12500 m3.
  struct Cas {
    const char* nom;
    double echelle, dx, dy;
  };
  const Cas cas[] = {{"metres", 1.0, 0.0, 0.0},
                     {"national coordinates", 1.0, 600000.0, 5200000.0},
                     // An absolute threshold on prism volumes would call this whole site level.
                     {"a model of 10 cm", 1e-3, 0.0, 0.0},
                     {"kilometres", 1e3, 600000.0, 5200000.0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const double e = c.echelle;
    modeleTerrain plat(kCapaciteModele), incline(kCapaciteModele);
    carre(plat, 0, 0, 100 * e, false, [](double, double) { return 0.0; }, c.dx, c.dy);
    carre(incline, 0, 0, 100 * e, true, [e](double x, double) { return 0.1 * (x - 50 * e); }, c.dx, c.dy);
    const resultatsComparaison r = comparer(plat, incline);
    const double aire = 5000 * e * e, volume = 12500 * e * e * e;
    EXPECT_NEAR(r.surfaceDessus, aire, 1e-9 * aire);
    EXPECT_NEAR(r.surfaceDessous, aire, 1e-9 * aire);
    EXPECT_NEAR(r.volumeDessus, volume, 1e-9 * volume);
    EXPECT_NEAR(r.volumeDessous, volume, 1e-9 * volume);
    EXPECT_NEAR(r.surfaceNulle, 0.0, 1e-9 * aire);
    EXPECT_NEAR(r.surfaceIgnoree, 0.0, 1e-9 * aire);
    EXPECT_EQ(r.surfaceAvecProbleme, 0.0);
  }
}

TEST_F(Comparaison, IdenticalModelsAreLevelEverywhere) {
  // The same surface with its points in another order: the planes agree to rounding only.
  const Altitude relief = [](double x, double y) { return 300.0 + 0.3 * x - 0.2 * y + 0.002 * x * y; };
  modeleTerrain a(kCapaciteModele), b(kCapaciteModele);
  carre(a, 0, 0, 800, true, relief, 600000.0, 5200000.0);
  std::vector<PointTest> inverses;
  for (int i = a.tin().nbSommets() - 1; i >= 0; --i) inverses.push_back({a.tin().sommet(i).x, a.tin().sommet(i).y, a.tin().sommet(i).z});
  trianguler(b, inverses);
  const resultatsComparaison r = comparer(a, b);
  EXPECT_NEAR(r.surfaceNulle, 640000.0, 1e-6);
  EXPECT_EQ(r.surfaceDessus, 0.0);
  EXPECT_EQ(r.surfaceDessous, 0.0);
  EXPECT_EQ(r.volumeDessus, 0.0);
  EXPECT_EQ(r.volumeDessous, 0.0);

  // Raised by 2 m: all of it above, by 2 m times its area.
  modeleTerrain haut(kCapaciteModele);
  for (PointTest& p : inverses) p.z += 2.0;
  trianguler(haut, inverses);
  const resultatsComparaison r2 = comparer(a, haut);
  EXPECT_EQ(r2.volumeDessous, 0.0);
  EXPECT_EQ(r2.surfaceNulle, 0.0);
  EXPECT_NEAR(r2.surfaceDessus, 640000.0, 1e-6);
  EXPECT_NEAR(r2.volumeDessus, 2.0 * 640000.0, 1e-6);
}

TEST_F(Comparaison, PartsOutsideTheSecondModelAreIgnored) {
  const Altitude zero = [](double, double) { return 0.0; };
  const Altitude un = [](double, double) { return 1.0; };
  modeleTerrain a(kCapaciteModele), loin(kCapaciteModele), moitie(kCapaciteModele), troue(kCapaciteModele);
  carre(a, 0, 0, 100, false, zero);
  carre(loin, 500, 500, 100, true, un);
  carre(moitie, 50, 0, 100, true, un);
  carre(troue, 0, 0, 100, true, un);
  // A hole in the reference: the triangles whose centre lies in (30..70)^2 deleted.
  double aireTrou = 0.0;
  for (int t = troue.tin().nbTriangles() - 1; t >= 0; --t) {
    double c[3];
    troue.tin().centreTriangle(t, c);
    if (c[0] > 30 && c[0] < 70 && c[1] > 30 && c[1] < 70) {
      double p[3][3];
      troue.tin().coordonneesTriangle(t, p[0], p[1], p[2]);
      aireTrou += std::fabs((p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[1][1] - p[0][1]) * (p[2][0] - p[0][0])) / 2;
      troue.modifierTin().supprimerTriangle(t);
    }
  }
  ASSERT_GT(aireTrou, 500.0);

  struct Cas {
    const char* nom;
    modeleTerrain* second;
    double commune;
  };
  const Cas cas[] = {{"far apart", &loin, 0.0}, {"half over", &moitie, 5000.0}, {"around a hole", &troue, 10000.0 - aireTrou}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const resultatsComparaison r = comparer(a, *c.second);
    EXPECT_NEAR(r.surfaceDessus, c.commune, 1e-7);
    EXPECT_NEAR(r.volumeDessus, c.commune, 1e-7);
    EXPECT_NEAR(r.surfaceIgnoree, 10000.0 - c.commune, 1e-7);
    EXPECT_EQ(r.volumeDessous + r.surfaceDessous + r.surfaceNulle, 0.0);
  }
  // A model without triangles: nothing compared.
  modeleTerrain vide(kCapaciteModele);
  const resultatsComparaison r = comparer(a, vide);
  EXPECT_EQ(r.surfaceDessus + r.surfaceIgnoree + r.volumeDessus, 0.0);
}

// Whether two triangles share some area: no side of either separates them (the other's corners
// all on or beyond its line).
bool serecouvrent(const double (*a)[3], const double (*b)[3]) {
  for (const auto* t : {a, b}) {
    const auto* u = t == a ? b : a;
    const double sens = (t[1][0] - t[0][0]) * (t[2][1] - t[0][1]) - (t[1][1] - t[0][1]) * (t[2][0] - t[0][0]);
    for (int k = 0; k < 3; ++k) {
      const double* p = t[k];
      const double* q = t[(k + 1) % 3];
      bool separe = true;
      for (int i = 0; i < 3 && separe; ++i)
        separe = sens * ((q[0] - p[0]) * (u[i][1] - p[1]) - (q[1] - p[1]) * (u[i][0] - p[0])) <= 0.0;
      if (separe) return false;
    }
  }
  return true;
}

TEST(GrilleTriangles, EveryOverlappingTriangleIsACandidate) {
  // Clustered points give long thin triangles along the hull and across the gaps.
  std::mt19937 alea(5);
  std::normal_distribution<double> autour(0.0, 3.0);
  std::vector<PointTest> points, autres;
  for (const auto& [cx, cy] : {std::pair{0.0, 0.0}, {400.0, 20.0}, {180.0, 300.0}})
    for (int i = 0; i < 150; ++i) points.push_back({600000.0 + cx + autour(alea), 5200000.0 + cy + autour(alea), 0.0});
  std::uniform_real_distribution<double> u(-50.0, 450.0);
  for (int i = 0; i < 300; ++i) autres.push_back({600000.0 + u(alea), 5200000.0 + u(alea), 0.0});
  modeleTerrain m(kCapaciteModele), requetes(kCapaciteModele);
  trianguler(m, points);
  trianguler(requetes, autres);
  grilleTriangles grille(m.tin());
  std::vector<int32_t> candidats;
  for (int q = 0; q < requetes.tin().nbTriangles(); ++q) {
    double a[3][3];
    requetes.tin().coordonneesTriangle(q, a[0], a[1], a[2]);
    grille.candidats(a[0], a[1], a[2], candidats);
    EXPECT_EQ(std::set<int32_t>(candidats.begin(), candidats.end()).size(), candidats.size());
    for (int t = 0; t < m.tin().nbTriangles(); ++t) {
      double b[3][3];
      m.tin().coordonneesTriangle(t, b[0], b[1], b[2]);
      const bool trouve = std::find(candidats.begin(), candidats.end(), t) != candidats.end();
      EXPECT_TRUE(trouve || !serecouvrent(a, b)) << q << " " << t;
    }
  }
}

// The report's data rows: tri1, tri2, common area, volume above, volume below.
struct Ligne {
  int tri1, tri2;
  double surface, dessus, dessous;
  int colonnes;
};

// The report's rows; its title, the columns' names (in UTF-8, the file being Windows-1252) and
// its last line, the totals, into the strings given.
std::vector<Ligne> lignesRapport(const std::string& octets, std::string* titre, std::string* entete, std::string* total) {
  std::vector<Ligne> lignes;
  std::istringstream flux(zr::cp1252ToUtf8(octets));
  std::string ligne;
  std::getline(flux, ligne);
  EXPECT_EQ(ligne, "\r");  // the file starts with its first line break
  std::getline(flux, *titre);
  std::getline(flux, *entete);
  while (std::getline(flux, ligne)) {
    if (ligne.rfind("Total\t", 0) == 0) {
      *total = ligne;
      EXPECT_FALSE(std::getline(flux, ligne)) << "the totals end the report";
      break;
    }
    std::istringstream champs(ligne);
    Ligne l{};
    champs >> l.tri1 >> l.tri2 >> l.surface >> l.dessus >> l.dessous;
    l.colonnes = 5;
    for (double v; champs >> v;) ++l.colonnes;
    lignes.push_back(l);
  }
  return lignes;
}

TEST_F(Comparaison, ReportGivesEveryPairInTheTablesOrder) {
  modeleTerrain plat(kCapaciteModele), incline(kCapaciteModele);
  carre(plat, 0, 0, 100, false, [](double, double) { return 0.0; });
  carre(incline, 0, 0, 100, true, [](double x, double) { return 0.1 * (x - 50); });
  plat.definirNom("../Levé: avant");
  incline.definirNom("après|travaux");
  const resultatsComparaison r = comparer(plat, incline, 1);
  EXPECT_TRUE(r.rapportEcrit);
  const std::string nom = "Comparaison MNT [___Levé_ avant] vs MNT [après_travaux].txt";
  EXPECT_EQ(CString(nomFichierComparaison(plat.nom(), incline.nom())), nom.c_str());
  ASSERT_EQ(dossier.fichiers(), std::vector<std::string>{nom});

  std::string titre, entete, total;
  const std::vector<Ligne> lignes = lignesRapport(dossier.lire(nom), &titre, &entete, &total);
  // The models named: the second's triangles measured against the first's, as the command says.
  EXPECT_EQ(titre, "Comparaison de [après|travaux] par rapport à [../Levé: avant] : Tri1 et X1, Y1, Z1 triangles de "
                   "[../Levé: avant], Tri2 et X2, Y2, Z2 triangles de [après|travaux]\r");
  EXPECT_EQ(entete.rfind("Tri1\tTri2\tSurf Comm \tVolume de [après|travaux] au dessus de [../Levé: avant]\t"
                        "Volume de [après|travaux] au dessous de [../Levé: avant]\tX1.1\tY1.1\tZ1.1",
                        0),
            0u)
      << entete;
  ASSERT_GT(lignes.size(), static_cast<size_t>(plat.tin().nbTriangles()));
  double surface = 0.0, dessus = 0.0, dessous = 0.0;
  for (size_t i = 0; i < lignes.size(); ++i) {
    const Ligne& l = lignes[i];
    EXPECT_EQ(l.colonnes, 23);
    surface += l.surface;
    dessus += l.dessus;
    dessous += l.dessous;
    if (i == 0) continue;
    // Buckets (tri1 + tri2) mod 17 in order; within one, the pair met last first (the first
    // model's triangles are cut in index order).
    const Ligne& p = lignes[i - 1];
    const int casier = (l.tri1 + l.tri2) % 17, casierAvant = (p.tri1 + p.tri2) % 17;
    EXPECT_GE(casier, casierAvant);
    if (casier == casierAvant) {
      EXPECT_LE(l.tri1, p.tri1);
    }
  }
  EXPECT_NEAR(surface, r.surfaceDessus + r.surfaceDessous + r.surfaceNulle, 1e-3);
  EXPECT_NEAR(dessus, r.volumeDessus, 1e-3);
  EXPECT_NEAR(dessous, r.volumeDessous, 1e-3);
  // The totals: the common area, null prisms included, and the two volumes.
  char attendu[160];
  std::snprintf(attendu, sizeof attendu, "Total\t\t%.6f\t%.6f\t%.6f", r.surfaceDessus + r.surfaceDessous + r.surfaceNulle,
                r.volumeDessus, r.volumeDessous);
  EXPECT_EQ(total, attendu);
}

TEST_F(Comparaison, ReportThatCannotBeWrittenLeavesTheResults) {
  modeleTerrain a(kCapaciteModele), b(kCapaciteModele);
  carre(a, 0, 0, 100, false, [](double, double) { return 0.0; });
  carre(b, 0, 0, 100, true, [](double, double) { return 1.0; });
  a.definirNom("A");
  b.definirNom("B");
  // A folder holds the report's name.
  const std::string nom = "Comparaison MNT [A] vs MNT [B].txt";
  ASSERT_EQ(std::system(("mkdir '" + dossier.chemin() + "/" + nom + "'").c_str()), 0);
  host.takeOutput();
  const resultatsComparaison r = comparer(a, b, 1);
  EXPECT_FALSE(r.rapportEcrit);
  EXPECT_NE(host.takeOutput().find("\nJ'ai rencontré une exception ("), std::string::npos);
  EXPECT_NEAR(r.volumeDessus, 10000.0, 1e-9);
  EXPECT_EQ(dossier.fichiers(), std::vector<std::string>{nom});
}

TEST_F(Comparaison, BreakKeyStopsAfterTheCurrentTriangle) {
  modeleTerrain a(kCapaciteModele), b(kCapaciteModele);
  carre(a, 0, 0, 100, false, [](double, double) { return 0.0; });
  carre(b, 0, 0, 100, true, [](double, double) { return 1.0; });
  host.answer("*break*");
  double vd, vs, sd, ss, sn;
  suiviCalculDialogue suivi(nullptr);
  comparerModelesTerrain(a, b, &vd, &vs, &sd, &ss, &sn, 0, 1, suivi);
  // The first triangle only: its own area, 1 m deep.
  double p[3][3];
  a.tin().coordonneesTriangle(0, p[0], p[1], p[2]);
  const double aire = std::fabs((p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[1][1] - p[0][1]) * (p[2][0] - p[0][0])) / 2;
  EXPECT_NEAR(sd, aire, 1e-9);
  EXPECT_NEAR(vd, aire, 1e-9);
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\nTraitement: \rTriangle 0 / 128 Pile="), std::string::npos) << sortie;
  CString commune;
  commune.Format("\nSurface totale commune =%.6f", aire);
  EXPECT_NE(sortie.find(commune.GetString()), std::string::npos) << sortie;
}

}  // namespace
