// The cut, fill and flooded-area series of a TIN of real survey points against an independent
// prism integration (numpy).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Terrain/calcul/modeleTerrain.h"
#include "outils_modeles.h"
#include "verifications.h"

namespace {

TEST(Volumes, RealTinEqualsAPrismIntegrationByNumpy) {
  DossierTest dossier;
  std::ifstream source(std::string(ZR_TEST_DATA) + "/terrain/tb_rand_10k.xyz");
  std::vector<PointTest> points;
  PointTest p;
  while (points.size() < 300 && source >> p.x >> p.y >> p.z) points.push_back(p);
  modeleTerrain m(kCapaciteModele);
  trianguler(m, points);
  ASSERT_GT(m.tin().nbTriangles(), 500);
  std::vector<int> tous;
  std::ostringstream triangles;
  // Seventeen significant digits write each double so that it reads back exactly.
  triangles.precision(17);
  for (int t = 0; t < m.tin().nbTriangles(); ++t) {
    tous.push_back(t);
    double a[3], b[3], c[3];
    m.tin().coordonneesTriangle(t, a, b, c);
    for (const double* q : {a, b, c}) triangles << q[0] << " " << q[1] << " " << q[2] << "\n";
  }
  const std::vector<niveauVolumes> niveaux = niveauxVolumes(m.tin(), tous);
  ASSERT_EQ(niveaux.size(), 101u);
  std::ostringstream lignes;
  lignes.precision(17);
  // Every tenth level, the last one included, keeps the reference quick.
  for (size_t i = 0; i < niveaux.size(); i += 10)
    lignes << niveaux[i].e << " " << niveaux[i].deblai << " " << niveaux[i].remblai << " " << niveaux[i].inonde << "\n";
  dossier.ecrire("triangles.txt", triangles.str());
  dossier.ecrire("niveaux.txt", lignes.str());
  // Redirecting 2>&1 puts the script's errors into sortie, which the checks below print on
  // failure.
  FILE* pipe = popen((zr::test::commandeVerification("terrain_volumes_niveaux.py") + " 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string sortie;
  char tampon[512];
  while (fgets(tampon, sizeof tampon, pipe) != nullptr) sortie += tampon;
  EXPECT_EQ(pclose(pipe), 0) << sortie;
  // The script must report its deviation line, which is printed after the check.
  EXPECT_NE(sortie.find("ecart"), std::string::npos) << sortie;
  std::printf("numpy %s", sortie.c_str());
}

}  // namespace
