// The title-block lines of a work profile edited as a person would, on a drawing of the
// in-process host: the lines offered in order, chosen, removed back to their place, each one's
// settings edited, kept through OK, and lines whose source is gone kept rather than lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Alignements/calcul/axeElevation.h"
#include "CUndoMark.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Ptrav/CDlgCotationsPTrav.h"
#include "Ptrav/profilPtravDessin.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "host_fixture.h"
#include "ui/commdlg.h"
#include "ui/commdlginternal.h"
#include "ui/driver.h"

namespace {

// A standard profile with the ground lines "TN1" (identifier 11) and "TN2" (12) and the model
// "Voie" of four layers A, B, C, D assigned to it.
class Cotations : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    zr::ui::clearDriverFailures();
    zr::ui::clearMessageBoxes();
    profil.ajouterElevationTn("TN1", identifiant(11));
    profil.ajouterElevationTn("TN2", identifiant(12));
    modele = new modelePtravType(0);
    modele->nom = "Voie";
    for (const char* couche : {"A", "B", "C", "D"}) modele->ajouterCouche(couche, nullptr);
    table.ajouterModele(modele);
    etudeModifiable(profil)->modifierAffectations().setModele(modele->id);
  }
  // Runs dialog 153 on the commands; every one read, none refused.
  int editer(const std::vector<std::string>& commandes) {
    for (const std::string& c : commandes) host.answer(c);
    CModuleResourceGuard ressources;
    CDlgCotationsPTrav dialogue(&profil, &table);
    const int r = static_cast<int>(dialogue.DoModal());
    disponibles = dialogue.disponibles();
    EXPECT_EQ(host.pendingAnswers(), 0u);
    EXPECT_TRUE(zr::ui::driverFailures().empty()) << zr::ui::driverFailures().front();
    zr::ui::clearDriverFailures();
    return r;
  }
  std::vector<std::string> libelles() const {
    std::vector<std::string> l;
    for (const elementACoter& e : etude(profil).getCotations()) l.push_back(e.libelle.str());
    return l;
  }

  zr::test::HostSession host;
  profilTravail profil{"P", PROFIL_STANDARD};
  tableModelesPtravType table;
  modelePtravType* modele = nullptr;
  std::vector<ligneCotation> disponibles;
};

TEST_F(Cotations, TwoGroundLinesAndFourLayersOfferEighteenLinesInOrder) {
  ASSERT_EQ(editer({"dlg select 1285 0 4 17", "dlg click 1185", "dlg ok"}), IDOK);
  ASSERT_EQ(disponibles.size(), 18u);
  const char* const attendues[] = {"Dist. Part. TN1", "Dist. Cumulée TN1", "Altitude TN1",
                                   "Dist. Part. TN2", "Dist. Cumulée TN2", "Altitude TN2",
                                   "Dist. Part. A",   "Dist. Cumulée A",   "Altitude A",
                                   "Dist. Part. B",   "Dist. Cumulée B",   "Altitude B",
                                   "Dist. Part. C",   "Dist. Cumulée C",   "Altitude C",
                                   "Dist. Part. D",   "Dist. Cumulée D",   "Altitude D"};
  for (size_t i = 0; i < 18; ++i) {
    EXPECT_EQ(disponibles[i].info, attendues[i]) << i;
    EXPECT_EQ(disponibles[i].typeSource, i < 6 ? kSourceTerrain : kSourceCouche) << i;
  }
  // The list box's items carry their lines: the three chosen ones, with their sources.
  ASSERT_EQ(etude(profil).getCotations().GetSize(), 3);
  const struct {
    int source;
    int index;
    int code;
    const char* libelle;
  } choisies[] = {{11, 0, 200, "Dist. Part. TN1"}, {12, 1, 300, "Dist. Cumulée TN2"}, {modele->id.getValue(), 3, 100, "Altitude D"}};
  for (int i = 0; i < 3; ++i) {
    const elementACoter& e = etude(profil).getCotations()[i];
    EXPECT_EQ(e.idSource.getValue(), choisies[i].source) << i;
    EXPECT_EQ(e.index, choisies[i].index) << i;
    EXPECT_EQ(e.code, choisies[i].code) << i;
    EXPECT_EQ(e.libelle, choisies[i].libelle) << i;
    EXPECT_EQ(e.decimales, 2);
    EXPECT_EQ(e.facteurTexte, 1.0);
    EXPECT_EQ(e.variationPente, 0.02);
    EXPECT_EQ(e.lignesRappel, 0);
    EXPECT_EQ(e.pasToutCoter, 0);
  }
  // Opened again: the chosen lines are no longer available.
  editer({"dlg cancel"});
  for (size_t i : {0u, 4u, 17u}) EXPECT_FALSE(disponibles[i].disponible) << i;
  EXPECT_TRUE(disponibles[1].disponible);
}

TEST_F(Cotations, OkWithoutChangeKeepsEveryLineAndItsSettings) {
  elementACoter z;
  z.libelle = "Z TN2";
  z.idSource = identifiant(12);
  z.index = 1;
  z.code = kCotationAltitudes;
  z.decimales = 3;
  z.facteurTexte = 2.5;
  z.pasToutCoter = 1;
  z.variationPente = 0.05;
  z.lignesRappel = 1;
  // A line of a terrain model that has left the profile, between two offered ones.
  elementACoter ancien = z;
  ancien.libelle = "Ancien TN";
  ancien.idSource = identifiant(99);
  ancien.index = 2;
  elementACoter couche;
  couche.libelle = "Cumul B";
  couche.idSource = modele->id;
  couche.index = 1;
  couche.code = kCotationDistancesCumulees;
  for (const elementACoter& e : {z, ancien, couche}) etudeModifiable(profil)->modifierCotations().Add(e);

  // Cancel after changes: nothing changes.
  ASSERT_EQ(editer({"dlg select 1284 0 1 2", "dlg click 1193", "dlg cancel"}), IDCANCEL);
  ASSERT_EQ(etude(profil).getCotations().GetSize(), 3);

  ASSERT_EQ(editer({"dlg ok"}), IDOK);
  ASSERT_EQ(etude(profil).getCotations().GetSize(), 3);
  EXPECT_EQ(libelles(), (std::vector<std::string>{"Z TN2", "Ancien TN", "Cumul B"}));
  for (int i = 0; i < 2; ++i) {
    const elementACoter& e = etude(profil).getCotations()[i];
    EXPECT_EQ(e.facteurTexte, 2.5) << i;
    EXPECT_EQ(e.decimales, 3) << i;
    EXPECT_EQ(e.pasToutCoter, 1) << i;
    EXPECT_EQ(e.variationPente, 0.05) << i;
    EXPECT_EQ(e.lignesRappel, 1) << i;
    EXPECT_EQ(e.code, kCotationAltitudes) << i;
  }
  EXPECT_EQ(etude(profil).getCotations()[1].idSource.getValue(), 99);
  EXPECT_EQ(etude(profil).getCotations()[1].index, 2);
  EXPECT_EQ(etude(profil).getCotations()[2].idSource, modele->id);

  // The missing line is shown as such, and removing it sends nothing back to the offered lines.
  ASSERT_EQ(editer({"dlg show", "dlg select 1284 1", "dlg click 1193", "dlg ok"}), IDOK);
  EXPECT_NE(host.output().find("Altitude (ligne absente du profil)"), std::string::npos) << host.output();
  EXPECT_EQ(libelles(), (std::vector<std::string>{"Z TN2", "Cumul B"}));
  int offertes = 0;
  for (const ligneCotation& l : disponibles) offertes += l.disponible;
  EXPECT_EQ(offertes, 16);
}

TEST_F(Cotations, ARemovedLineGoesBackToItsOfferedPlace) {
  // The three lines of TN1 chosen; the second removed comes back first among the available
  // ones (item 0), ahead of TN2's lines, not at the end.
  ASSERT_EQ(editer({"dlg select 1285 0 1 2", "dlg click 1185", "dlg select 1284 1", "dlg click 1193",
                    "dlg select 1285 0", "dlg click 1185", "dlg ok"}),
            IDOK);
  EXPECT_EQ(libelles(), (std::vector<std::string>{"Dist. Part. TN1", "Altitude TN1", "Dist. Cumulée TN1"}));
  // Two removed at once come back in offered order, the first item first.
  ASSERT_EQ(editer({"dlg select 1284 0 2", "dlg click 1193", "dlg select 1285 0", "dlg click 1185", "dlg ok"}), IDOK);
  EXPECT_EQ(libelles(), (std::vector<std::string>{"Altitude TN1", "Dist. Part. TN1"}));
  // Nothing selected: nothing moves.
  ASSERT_EQ(editer({"dlg click 1185", "dlg click 1193", "dlg ok"}), IDOK);
  EXPECT_EQ(etude(profil).getCotations().GetSize(), 2);
}

TEST_F(Cotations, OneLineIsEditedInItsOwnDialog) {
  // "Modifier" needs exactly one selected row.
  ASSERT_EQ(editer({"dlg select 1285 0 1", "dlg click 1185", "dlg click 1084", "dlg ok", "dlg select 1284 0 1",
                    "dlg click 1084", "dlg ok", "dlg ok"}),
            IDOK);
  const auto& boites = zr::ui::messageBoxes();
  ASSERT_EQ(boites.size(), 2u);
  for (const auto& b : boites) {
    EXPECT_EQ(b.text, "Sélectionnez un et un seul élément");
    EXPECT_EQ(b.caption, "Erreur");
    EXPECT_EQ(b.type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  }
  zr::ui::clearMessageBoxes();

  // The second line: new label, no decimals, extension lines, a text factor of 0.5 refused then
  // 2.5 taken, every point not dimensioned with a slope change of 0.1.
  ASSERT_EQ(editer({"dlg select 1284 1", "dlg click 1084", "dlg set 1379 \"Cumul TN1\"", "dlg select 1378 0",
                    "dlg check 1377 1", "dlg set 1381 0.5", "dlg ok", "dlg ok", "dlg set 1381 2.5", "dlg check 1382 1",
                    "dlg set 1383 0.1", "dlg ok", "dlg show", "dlg ok"}),
            IDOK);
  ASSERT_EQ(zr::ui::messageBoxes().size(), 1u);
  EXPECT_EQ(zr::ui::messageBoxes()[0].text, "Entrez un nombre compris entre 0.9999999 et 1e+36.");
  EXPECT_NE(host.output().find("Cumul TN1"), std::string::npos);
  ASSERT_EQ(etude(profil).getCotations().GetSize(), 2);
  const elementACoter& e = etude(profil).getCotations()[1];
  EXPECT_EQ(e.libelle, "Cumul TN1");
  EXPECT_EQ(e.decimales, 0);
  EXPECT_EQ(e.lignesRappel, 1);
  EXPECT_EQ(e.facteurTexte, 2.5);
  EXPECT_EQ(e.pasToutCoter, 1);
  EXPECT_EQ(e.variationPente, 0.1);
  EXPECT_EQ(e.code, kCotationDistancesCumulees);
  EXPECT_EQ(etude(profil).getCotations()[0].libelle, "Dist. Part. TN1");

  // A double click opens it too; ".." puts the information text back; a cancelled edit changes
  // nothing.
  ASSERT_EQ(editer({"dlg dblclick 1284 1", "dlg click 1380", "dlg ok", "dlg dblclick 1284 0", "dlg set 1379 X",
                    "dlg cancel", "dlg ok"}),
            IDOK);
  EXPECT_EQ(libelles(), (std::vector<std::string>{"Dist. Part. TN1", "Dist. Cumulée TN1"}));
  EXPECT_EQ(etude(profil).getCotations()[1].facteurTexte, 2.5);
}

TEST_F(Cotations, TheCommandIsRefusedWithoutModelOrTwoGroundLines) {
  profilTravail seul("Q", PROFIL_STANDARD);
  seul.ajouterElevationTn("TN1", identifiant(11));
  host.answer("dlg ok");
  EXPECT_EQ(editerCotations(seul), 0);
  ASSERT_EQ(zr::ui::messageBoxes().size(), 1u);
  EXPECT_EQ(zr::ui::messageBoxes()[0].text, "Mettez d'abord en placee les profils en travers type !");
  EXPECT_EQ(zr::ui::messageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  // Two ground lines are enough; without the drawing's table only they are offered.
  seul.ajouterElevationTn("TN2", identifiant(12));
  host.answers({"dlg select 1285 5", "dlg click 1185", "dlg ok"});
  EXPECT_EQ(editerCotations(seul), 1);
  EXPECT_EQ(host.pendingAnswers(), 0u);
  EXPECT_TRUE(zr::ui::driverFailures().empty());
  ASSERT_EQ(etude(seul).getCotations().GetSize(), 1);
  EXPECT_EQ(etude(seul).getCotations()[0].libelle, "Altitude TN2");
}

}  // namespace
