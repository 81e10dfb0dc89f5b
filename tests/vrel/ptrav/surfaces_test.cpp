// Dialog 152 "Surfaces à calculer" driven as a person would: the lines offered (ground lines,
// then the type model's layers), surfaces added, renamed, removed, the profile's array replaced
// on OK only; the warning of C:Surfaces when there is nothing to choose from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ptrav/CDlgSurfacesACalculer.h"
#include "Ptrav/profilPtravDessin.h"
#include "CUndoMark.h"
#include "Donnees/donneesDessin.h"
#include "host_fixture.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "ui/driver.h"

namespace {

class Surfaces : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    zr::ui::clearDriverFailures();
    profil.ajouterElevationTn("TN", identifiant(11));
    profil.ajouterElevationTn("TN2", identifiant(12));
    modele = new modelePtravType(0);
    modele->ajouterCouche("Assise", nullptr);
    modele->ajouterCouche("Projet", nullptr);
    table.ajouterModele(modele);
    etudeModifiable(profil)->modifierAffectations().affecter(10.0, modele->id, identifiant(5));
  }
  void TearDown() override { donneesCourantes = donneesModule(); }
  // Runs the dialog on the profile with the commands; the dialog's result.
  int executer(const std::vector<std::string>& commandes) {
    for (const std::string& c : commandes) host.answer(c);
    const CModuleResourceGuard ressources;
    CDlgSurfacesACalculer dialogue(&profil, modele);
    const int r = static_cast<int>(dialogue.DoModal());
    EXPECT_EQ(host.pendingAnswers(), 0u);
    EXPECT_TRUE(zr::ui::driverFailures().empty()) << zr::ui::driverFailures().front();
    zr::ui::clearDriverFailures();
    return r;
  }
  std::vector<std::string> noms() const {
    std::vector<std::string> n;
    for (int i = 0; i < etude(profil).getSurfaces().GetSize(); ++i) n.push_back(etude(profil).getSurfaces()[i].nom.GetString());
    return n;
  }

  zr::test::HostSession host;
  profilTravail profil{"P", PROFIL_STANDARD};
  tableModelesPtravType table;
  modelePtravType* modele = nullptr;
};

TEST_F(Surfaces, TheLinesOfferedAreTheGroundLinesThenTheModelLayers) {
  const std::vector<ligneCandidate> lignes = lignesCandidates(profil, modele);
  ASSERT_EQ(lignes.size(), 4u);
  const struct {
    const char* nom;
    int id, index, type;
  } attendu[] = {{"TN", 11, 0, 1}, {"TN2", 12, 1, 1}, {"Assise", modele->id.getValue(), 0, 2},
                 {"Projet", modele->id.getValue(), 1, 2}};
  for (size_t i = 0; i < lignes.size(); ++i) {
    EXPECT_EQ(lignes[i].nom, attendu[i].nom) << i;
    EXPECT_EQ(lignes[i].id.getValue(), attendu[i].id) << i;
    EXPECT_EQ(lignes[i].index, attendu[i].index) << i;
    EXPECT_EQ(lignes[i].type, attendu[i].type) << i;
  }
  EXPECT_EQ(lignesCandidates(profil, nullptr).size(), 2u);
}

TEST_F(Surfaces, AddedSurfacesReachTheProfileOnOkOnly) {
  // Projet above TN: "Remblai" (the name trimmed); TN above Projet: "Deblai". Without a name or
  // without both lines nothing is added.
  const std::vector<std::string> ajouts = {
      "dlg select 1280 3", "dlg select 1281 0", "dlg set 1283 \"  Remblai \"", "dlg click 1185",
      "dlg select 1280 0", "dlg select 1281 3", "dlg set 1283 \"   \"", "dlg click 1185",
      "dlg set 1283 Deblai", "dlg click 1185",
  };
  std::vector<std::string> annule = ajouts;
  annule.push_back("dlg cancel");
  EXPECT_EQ(executer(annule), IDCANCEL);
  EXPECT_EQ(etude(profil).getSurfaces().GetSize(), 0);

  std::vector<std::string> valide = ajouts;
  valide.push_back("dlg ok");
  EXPECT_EQ(executer(valide), IDOK);
  ASSERT_EQ(noms(), (std::vector<std::string>{"Remblai", "Deblai"}));
  const elementACalculer& remblai = etude(profil).getSurfaces()[0];
  EXPECT_EQ(remblai.idDessus, modele->id);
  EXPECT_EQ(remblai.indexDessus, 1);
  EXPECT_EQ(remblai.typeDessus, 2);
  EXPECT_EQ(remblai.idDessous.getValue(), 11);
  EXPECT_EQ(remblai.indexDessous, 0);
  EXPECT_EQ(remblai.typeDessous, 1);
  EXPECT_EQ(etude(profil).getSurfaces()[1].idDessus.getValue(), 11);
  EXPECT_EQ(etude(profil).getSurfaces()[1].typeDessous, 2);

  // Removing the first one keeps the other.
  EXPECT_EQ(executer({"dlg select 1282 0", "dlg click 1193", "dlg ok"}), IDOK);
  EXPECT_EQ(noms(), (std::vector<std::string>{"Deblai"}));
}

TEST_F(Surfaces, ARenameIsStoredAndANewSurfaceNeverRenamesTheOneShown) {
  executer({"dlg select 1280 2", "dlg select 1281 2", "dlg set 1283 Couche", "dlg click 1185", "dlg ok"});
  ASSERT_EQ(noms(), (std::vector<std::string>{"Couche"}));

  // Selecting the surface selects its one line in both lists: a surface added at once has them.
  executer({"dlg select 1282 0", "dlg set 1283 \" Assise \"", "dlg focus 1282", "dlg set 1283 Copie", "dlg click 1185",
            "dlg ok"});
  ASSERT_EQ(noms(), (std::vector<std::string>{"Copie", "Copie"}));
  EXPECT_EQ(etude(profil).getSurfaces()[1].typeDessus, 2);
  EXPECT_EQ(etude(profil).getSurfaces()[1].indexDessus, 0);
  EXPECT_EQ(etude(profil).getSurfaces()[1].indexDessous, 0);

  // Lines chosen after showing a surface start a new one: its name is not the shown one's.
  executer({"dlg select 1282 0", "dlg select 1280 1", "dlg select 1281 0", "dlg set 1283 Nouvelle", "dlg click 1185",
            "dlg ok"});
  EXPECT_EQ(noms(), (std::vector<std::string>{"Copie", "Copie", "Nouvelle"}));
}

TEST_F(Surfaces, NothingToChooseFromIsSaidBeforeTheDialog) {
  table.ajouterModele(nouveauModeleRoutes());
  donneesCourantes.typesPtrav = &table;
  profilTravail seul("S", PROFIL_STANDARD);
  seul.ajouterElevationTn("TN", identifiant(11));
  host.answer("dlg ok");
  EXPECT_EQ(editerSurfaces(seul), 0);
  EXPECT_EQ(host.messageBoxTexts(), std::vector<std::string>{"Mettez d'abord en placee les profils en travers type !"});

  // Two ground lines are enough, without any assignment.
  seul.ajouterElevationTn("TN2", identifiant(12));
  host.answer("dlg select 1280 0");
  host.answer("dlg select 1281 1");
  host.answer("dlg set 1283 Entre");
  host.answer("dlg click 1185");
  host.answer("dlg ok");
  EXPECT_EQ(editerSurfaces(seul), 1);
  ASSERT_EQ(etude(seul).getSurfaces().GetSize(), 1);
  EXPECT_EQ(etude(seul).getSurfaces()[0].nom, "Entre");
}

}  // namespace
