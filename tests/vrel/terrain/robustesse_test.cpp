// Damaged files and drawing records, made by changing valid ones at random (fixed seeds): the
// readers of ".TRI" files, project-file sections and the drawing's module record must stay
// within their arrays (the sanitizers watch), end, and either read the whole or change nothing.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Donnees/donneesDessin.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Donnees/donneesModule.h"
#include "compat/io.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/outputinternal.h"
#include "fichierTague.h"
#include "host_fixture.h"
#include "outils_terrain.h"
#include "Terrain/modeleTerrainDessin.h"

namespace {

class Robustesse : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    enregistrerDocuments();
    modeleTerrain* m = getModeleTerrainCourant();
    grille(*m, 4);
    m->modifierTin().definirVisibilite(2, false);
    donneesCourantes.modeles->ajouter(new modeleTerrain(10));
    auto* modele = new modelePtravType(2);
    modele->ajouterType(modele->nouveauType());
    donneesCourantes.typesPtrav->ajouterModele(modele);
  }
  void TearDown() override { libererDonneesModule(); }
  // The bytes with a few of them changed, sometimes cut short.
  static std::string alterer(const std::string& octets, std::mt19937& alea) {
    std::string s = octets;
    const int changes = 1 + static_cast<int>(alea() % 6);
    for (int i = 0; i < changes && !s.empty(); ++i) {
      const size_t k = alea() % s.size();
      // Counts and indices are where damage matters most: often a large or negative value.
      s[k] = static_cast<char>(alea() % 3 == 0 ? 0xFF : alea() % 256);
    }
    if (alea() % 4 == 0) s.resize(alea() % (s.size() + 1));
    return s;
  }
  DossierTest dossier;
  zr::test::HostSession host;
};

TEST_F(Robustesse, DamagedTriFilesAreReadWholeOrRefused) {
  modeleTerrain* m = getModeleTerrainCourant();
  ASSERT_TRUE(ecrireFichierTri(*m, "bon.tri"));
  const std::string bon = dossier.lire("bon.tri");
  std::mt19937 alea(11);
  for (int essai = 0; essai < 300; ++essai) {
    dossier.ecrire("abime.tri", alterer(bon, alea));
    modeleTerrain lu(0);
    grille(lu, 3);
    const std::string avant = octetsTin(lu.tin());
    if (!lireFichierTri(lu, "abime.tri")) {
      EXPECT_EQ(octetsTin(lu.tin()), avant) << essai;
    }
  }
  host.takeOutput();
}

TEST_F(Robustesse, DamagedProjectSectionsEnd) {
  const int fd = ouvrirFichier("projet.dat");
  const int n = donneesCourantes.modeles->nbModeles();
  ASSERT_TRUE(ecrireEntier(fd, &n));
  for (int i = 0; i < n; ++i) ASSERT_TRUE(sauverDat(*donneesCourantes.modeles->getModele(i), fd, true));
  ASSERT_TRUE(donneesCourantes.profils->SaveToFile(fd) && donneesCourantes.typesPtrav->SaveToFile(fd) &&
              donneesCourantes.numerotation->SaveToFile(fd));
  _close(fd);
  const std::string bon = dossier.lire("projet.dat");
  std::mt19937 alea(12);
  for (int essai = 0; essai < 300; ++essai) {
    dossier.ecrire("abime.dat", alterer(bon, alea));
    const int lu = _open("abime.dat", _O_RDONLY | _O_BINARY);
    int nb = 0;
    if (lireEntier(lu, &nb) && nb >= 0 && nb <= 4) {
      bool ok = true;
      for (int i = 0; i < nb && ok; ++i) {
        modeleTerrain modele(5);
        ok = chargerDat(modele, lu, true) != 0;
      }
      listeProfils profils;
      tableModelesPtravType types;
      parametresNumerotation numerotation;
      if (ok && profils.LoadFromFile(lu) && types.LoadFromFile(lu)) numerotation.LoadFromFile(lu);
    }
    _close(lu);
  }
  host.takeOutput();
}

TEST_F(Robustesse, DamagedDrawingRecordsReplaceAllOrNothing) {
  CResbuf bon;
  ecrireDonneesDessin(1);
  AcDbObjectId calque;
  getOrCreateLayer("0", &calque, 7);
  bon.attach(loadXrecordFromExtDict(calque, VREL_CLE_DONNEES_TEMP));
  const int noeuds = bon.count();
  ASSERT_GT(noeuds, 20);
  std::mt19937 alea(13);
  for (int essai = 0; essai < 100; ++essai) {
    // A copy of the record with node values changed (within their type) and sometimes cut.
    CResbuf abime;
    abime.attach(loadXrecordFromExtDict(calque, VREL_CLE_DONNEES_TEMP));
    for (int i = 0; i < 3; ++i) {
      resbuf* r = abime.getAt(static_cast<int>(alea() % noeuds));
      if (r->restype == 90 || r->restype == 91 || r->restype == 70 || r->restype == 280)
        r->resval.rlong = static_cast<int32_t>(alea() % 2 ? alea() : alea() % 64);
      else if (r->restype == 40)
        r->resval.rreal = alea() % 2 ? -1e300 : static_cast<double>(alea() % 100);
    }
    if (alea() % 3 == 0) {
      resbuf* fin = abime.getAt(static_cast<int>(alea() % noeuds));
      acutRelRb(fin->rbnext);
      fin->rbnext = nullptr;
    }
    ASSERT_EQ(saveXrecordInExtDict(calque, VREL_CLE_DONNEES_TEMP, abime.getHead()), Acad::eOk);
    const int modelesAvant = donneesCourantes.modeles->nbModeles();
    modeleTerrain* premier = modelesAvant > 0 ? donneesCourantes.modeles->getModele(0) : nullptr;
    zr::ed::alerts().clear();
    lireDonneesDessin(1, nullptr);
    if (!zr::ed::alerts().empty()) {
      // Refused: the models in memory are the same objects.
      EXPECT_EQ(donneesCourantes.modeles->nbModeles(), modelesAvant) << essai;
      if (premier != nullptr) {
        EXPECT_EQ(donneesCourantes.modeles->getModele(0), premier) << essai;
      }
    }
    // The next reading starts from the valid record again.
    ASSERT_EQ(saveXrecordInExtDict(calque, VREL_CLE_DONNEES_TEMP, bon.getHead()), Acad::eOk);
    lireDonneesDessin(1, nullptr);
    oublierDessinTerrain(nullptr);
  }
  host.takeOutput();
}

}  // namespace
