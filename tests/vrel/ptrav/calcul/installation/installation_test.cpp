// A profile holds its cross-section study only once the program has installed it, as the plug-in's
// start does: before, the profile's record cannot be written nor its study changed, and both say
// why; after, the profile and its study go through a project file and come back whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CResbuf.h"

#include "compat/io.h"
#include "outils_modeles.h"
#include "Profil/calcul/profilTravail.h"
#include "profilRempli.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "suiviCalcul.h"

namespace {

TEST(InstallationEtudes, AProfileSavesAndReadsWithItsStudyOnceTheStudiesAreInstalled) {
  DossierTest dossier;
  // Made before the installation: no study, so no record, and both writers say why.
  profilTravail sans("Sans étude", PROFIL_ROUTES);
  EXPECT_EQ(sans.getSuite(), nullptr);
  messagesCalculRecueillis messages;
  int fd = ouvrirFichier("sans.dat");
  EXPECT_EQ(sans.SaveToFile(fd, &messages), 0);
  _close(fd);
  EXPECT_EQ(dossier.lire("sans.dat"), "");
  CResbuf chaine;
  EXPECT_EQ(sans.SaveToXrecord(chaine, &messages), 0);
  const std::string refus = "\nProfil \"Sans étude\" : aucune étude des profils en travers, profil non enregistrable.";
  EXPECT_EQ(messages.textes, (std::vector<std::string>{refus, refus}));
  // Read through a const profile, its study is an empty one of its type, not one made for it:
  // the profile still holds none and its writers still refuse it.
  const profilTravail& lecture = sans;
  EXPECT_EQ(etude(lecture).getParamsVoirie().GetSize(), 0);
  EXPECT_EQ(etude(lecture).getPtravCalcules().nbListes(), 0);
  EXPECT_EQ(sans.getSuite(), nullptr);
  // To change, it is refused as its writers refuse it, with their message, and given no study:
  // what an engine would have put in one is not kept quietly in a study no record holds.
  messagesCalculRecueillis modification;
  EXPECT_EQ(etudeModifiable(sans, &modification), nullptr);
  EXPECT_EQ(etudeModifiable(sans), nullptr);
  EXPECT_EQ(modification.textes, std::vector<std::string>{refus});
  EXPECT_EQ(sans.getSuite(), nullptr);
  fd = ouvrirFichier("sans.dat");
  EXPECT_EQ(sans.SaveToFile(fd), 0);
  _close(fd);
  EXPECT_EQ(dossier.lire("sans.dat"), "");

  installerEtudesPtrav();
  profilTravail route("Route", PROFIL_ROUTES);
  ASSERT_NE(route.getSuite(), nullptr);
  EXPECT_EQ(etudeModifiable(route), route.getSuite());
  remplirProfilRoute(route);
  fd = ouvrirFichier("route.dat");
  ASSERT_EQ(route.SaveToFile(fd), 1);
  rembobiner(fd);
  profilTravail lu;
  EXPECT_EQ(lu.LoadFromFile(fd), 1);
  _close(fd);
  EXPECT_EQ(lu.getNom(), "Route");
  ASSERT_EQ(etude(lu).getParamsVoirie().GetSize(), 1);
  EXPECT_EQ(etude(lu).getParamsVoirie()[0].voieGauche.largeur, 3.25);
  ASSERT_EQ(etude(lu).getSurfaces().GetSize(), 1);
  EXPECT_EQ(etude(lu).getSurfaces()[0].nom, "Déblai");
  ASSERT_EQ(etude(lu).getPtravCalcules().nbListes(), 1);
  // The whole record, the study's parts included, written again as it was read.
  fd = ouvrirFichier("relu.dat");
  EXPECT_EQ(lu.SaveToFile(fd), 1);
  _close(fd);
  EXPECT_EQ(dossier.lire("relu.dat"), dossier.lire("route.dat"));
}

}  // namespace
