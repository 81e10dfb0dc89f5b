// Every file the terrain plug-in writes goes through the host's safe replacement: the ".TRI"
// file, the project file and the comparison report meet the same table of cases (read-only,
// 0640, link, stale temporary file, SIGTERM part way); the user's files named like a former
// writer's leftovers are left alone, and a failed project save says why.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Analyse/Comparaison/comparaisonMntRapport.h"
#include "CDlgProgression.h"
#include "Donnees/donneesDessin.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Donnees/donneesModule.h"
#include "host_fixture.h"
#include "outils_terrain.h"
#include "remplacement_table.h"
#include "Terrain/modeleTerrainDessin.h"

namespace {

// Every name in the folder, hidden ones included, in order.
std::vector<std::string> tousLesFichiers(const std::string& dossier) {
  std::vector<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) noms.push_back(e.path().filename().string());
  std::sort(noms.begin(), noms.end());
  return noms;
}

class Remplacement : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    enregistrerDocuments();
    grille(*getModeleTerrainCourant(), 4);
  }
  void TearDown() override { libererDonneesModule(); }
  std::string dit() {
    std::string texte = host.takeOutput();
    for (const std::string& m : host.messageBoxTexts()) texte += "\n" + m;
    return texte;
  }
  DossierTest dossier;
  zr::test::HostSession host;
};

TEST_F(Remplacement, TerrainProjectAndReportFilesMeetTheTable) {
  modeleTerrain* modele = getModeleTerrainCourant();
  zr::test::verifierRemplacement(dossier.chemin(), {"SaveTri", "modele.TRI",
                                                    [&](const std::string& chemin) {
                                                      return ecrireFichierTri(*modele, chemin.c_str()) != 0;
                                                    },
                                                    [&] { return dit(); }});
  zr::test::verifierRemplacement(dossier.chemin(), {"SavePrj", "projet.DAT",
                                                    [&](const std::string& chemin) {
                                                      return ecrireFichierProjet(chemin.c_str(), donneesCourantes);
                                                    },
                                                    [&] { return dit(); }});
  // The report is written in the current folder under the models' names.
  modeleTerrain autre(kCapaciteModele);
  grille(autre, 3);
  modele->definirNom("A");
  autre.definirNom("B");
  // A report already there is replaced once the person says so: "oui" to the question.
  zr::test::verifierRemplacement(dossier.chemin(), {"COMPAREMNT", "Comparaison MNT [A] vs MNT [B].txt",
                                                    [&](const std::string& chemin) {
                                                      if (std::filesystem::exists(chemin)) host.answers({"dlg oui"});
                                                      double v[5];
                                                      resultatsComparaison r;
                                                      suiviCalculDialogue suivi(nullptr);
                                                      comparerModelesTerrain(*modele, autre, &v[0], &v[1], &v[2], &v[3],
                                                                             &v[4], 1, 0, suivi, &r);
                                                      return r.rapportEcrit;
                                                    },
                                                    [&] { return dit(); },
                                                    /*suitLeChemin=*/false, /*demande=*/true});
}

// Files of the user named like a former writer's leftovers ("NAME.~1", "NAME.~2" ...), however
// old, are the user's: a save leaves them all.
TEST_F(Remplacement, FilesNamedLikeLeftoversAreTheUsers) {
  namespace fs = std::filesystem;
  const fs::path dossierTest(dossier.chemin());
  for (const char* nom : {"m.TRI.~1", "m.TRI.~2", "m.DAT.~1"}) {
    dossier.ecrire(nom, "à moi");
    fs::last_write_time(dossierTest / nom, fs::file_time_type::clock::now() - std::chrono::seconds(600));
  }
  ASSERT_EQ(ecrireFichierTri(*getModeleTerrainCourant(), "m.TRI"), 1);
  ASSERT_TRUE(ecrireFichierProjet("m.DAT", donneesCourantes));
  EXPECT_EQ(tousLesFichiers(dossier.chemin()), (std::vector<std::string>{"m.DAT", "m.DAT.~1", "m.TRI", "m.TRI.~1", "m.TRI.~2"}));
  for (const char* nom : {"m.TRI.~1", "m.TRI.~2", "m.DAT.~1"}) EXPECT_EQ(dossier.lire(nom), "à moi") << nom;
}

// A project file that cannot be written whole says what failed, in French, and stays as it was.
TEST_F(Remplacement, AFailedProjectSaveSaysWhy) {
  dossier.ecrire("plein.DAT", "ancien");
  signal(SIGXFSZ, SIG_IGN);
  rlimit avant{};
  getrlimit(RLIMIT_FSIZE, &avant);
  rlimit limite = avant;
  limite.rlim_cur = 100;  // a full disk, as far as this writer can tell
  setrlimit(RLIMIT_FSIZE, &limite);
  host.takeOutput();
  const bool ecrit = ecrireFichierProjet("plein.DAT", donneesCourantes);
  setrlimit(RLIMIT_FSIZE, &avant);
  EXPECT_FALSE(ecrit);
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("Fichier projet plein.DAT non écrit (erreur d'écriture du fichier « plein.DAT » : fichier trop "
                        "gros) : il n'a pas été modifié."),
            std::string::npos)
      << sortie;
  EXPECT_EQ(sortie.find("*** ERREUR *** 2"), std::string::npos);
  EXPECT_EQ(dossier.lire("plein.DAT"), "ancien");
  EXPECT_EQ(tousLesFichiers(dossier.chemin()), (std::vector<std::string>{"plein.DAT"}));
}

}  // namespace
