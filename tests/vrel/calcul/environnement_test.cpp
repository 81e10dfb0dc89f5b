// The environment terrain models are built with: silent by default, the one installed for the
// models built afterwards (their reports, their copies), each model keeping its own when the
// default changes.
#include <gtest/gtest.h>

#include <memory>

#include "Terrain/calcul/modeleTerrain.h"
#include "outils_mnt.h"

namespace {

// Installs the test's recorder for the scope, the silent environment again afterwards.
struct Installe {
  Installe() { installerEnvironnementMntParDefaut(&environnementTest()); }
  ~Installe() { installerEnvironnementMntParDefaut(nullptr); }
};

void triangulerGrille(modeleTerrain& m) {
  for (const Pt& p : pointsGrille(4)) m.modifierTin().ajouterSommet(p.x, p.y, p.z);
  m.modifierTin().trianguler();
  ASSERT_GT(m.tin().nbTriangles(), 0);
}

TEST(EnvironnementParDefaut, ModelsReportThroughTheOneInstalledWhenBuilt) {
  modeleTerrain avant(kCapaciteModele);
  EXPECT_EQ(&avant.tin().environnement(), &environnementMntMuet());
  sortieConsole();
  {
    Installe installe;
    modeleTerrain m(kCapaciteModele);
    triangulerGrille(m);
    EXPECT_NE(sortieConsole().find("\nTriangulation Nbpt=    19\t T="), std::string::npos);
    const std::unique_ptr<modeleTerrain> copie(m.dupliquer());
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(&copie->tin().environnement(), &environnementTest());
    // A model built before the install stays silent.
    triangulerGrille(avant);
    EXPECT_EQ(sortieConsole(), "");
  }
  modeleTerrain apres(kCapaciteModele);
  triangulerGrille(apres);
  EXPECT_EQ(&apres.tin().environnement(), &environnementMntMuet());
  EXPECT_EQ(sortieConsole(), "");
}

}  // namespace
