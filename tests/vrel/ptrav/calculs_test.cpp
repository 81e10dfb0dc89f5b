// The computed set of a profile taken out of the engine: its record through a drawing saved and
// reopened, its results table on the clipboard as in the text file (the engine's own tests:
// calcul/calculs_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "etudesInstallees.h"  // this program's profiles hold their cross-section study
#include "CResbuf.h"
#include "calcul_profil.h"
#include "compat/io.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "Ptrav/sortiesResultats.h"
#include "host_fixture.h"
#include "remplacement_table.h"
#include "ui/commdlg.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "ui/commdlginternal.h"

namespace {

// The drawing session opened before the fixture's models and closed after them.
struct SessionDessin {
  zr::test::HostSession host;
};

class CalculProfilDessin : public SessionDessin, public CalculProfil {
 protected:
  void SetUp() override {
    host.newDrawing();
    CalculProfil::SetUp();
  }
};

// The bytes of a profile's project-file record, written in the test's folder.
std::string octetsProjet(const DossierTest& dossier, const profilTravail& p, const std::string& nom) {
  const int fd = ouvrirFichier(nom);
  EXPECT_EQ(p.SaveToFile(fd), 1);
  _close(fd);
  return dossier.lire(nom);
}

TEST_F(CalculProfilDessin, AComputedSetSurvivesTheProjectFileAndTheDrawingByteForByte) {
  profilTravail p("Route", PROFIL_ROUTES);
  routeCalculee(p, 1);
  ASSERT_EQ(etude(p).getPtravCalcules().nbProfils(), 6);
  double demi = 0;
  ASSERT_TRUE(etude(p).getPtravCalcules().demiLargeurParDefaut(p, &demi));
  etudeModifiable(p)->modifierPtravCalcules().ajusterSections(demi / 3, p);
  etudeModifiable(p)->modifierPtravCalcules().cadrer(demi / 3, etude(p).getPtravCalcules().hauteurMax());
  const std::string attendu = octetsProjet(dossier, p, "a.dat");
  ASSERT_GT(attendu.size(), 1000u);

  // The project file read back and written again.
  {
    const int fd = _open("a.dat", _O_RDONLY | _O_BINARY);
    profilTravail lu;
    ASSERT_EQ(lu.LoadFromFile(fd), 1);
    _close(fd);
    EXPECT_EQ(octetsProjet(dossier, lu, "b.dat"), attendu);
  }
  // The drawing's record, saved to DXF and reopened: every real comes back to the last bit.
  AcDbObjectId zero;
  ASSERT_EQ(getOrCreateLayer("0", &zero, 7), Acad::eOk);
  CResbuf rb;
  ASSERT_EQ(p.SaveToXrecord(rb), 1);
  ASSERT_EQ(saveXrecordInExtDict(zero, "PROFIL_ESSAI", rb.rewind()), Acad::eOk);
  const std::string dessin = dossier.chemin() + "/p.dxf";
  ASSERT_EQ(host.database()->saveAs(dessin.c_str()), Acad::eOk);
  ASSERT_NE(host.openDrawing(dessin), nullptr);
  ASSERT_EQ(getOrCreateLayer("0", &zero, 7), Acad::eOk);
  CResbuf relu;
  relu.attach(loadXrecordFromExtDict(zero, "PROFIL_ESSAI"));
  relu.rewind();
  profilTravail lu;
  ASSERT_EQ(lu.LoadFromXrecord(relu), 1);
  EXPECT_EQ(octetsProjet(dossier, lu, "c.dat"), attendu);
}

// ExportCub's file meets the table of every writer.
TEST_F(CalculProfilDessin, TheExportedResultsMeetTheTableOfEveryWriter) {
  profilTravail p("Route", PROFIL_ROUTES);
  routeCalculee(p, 0);
  std::string dit;
  zr::test::verifierRemplacement(dossier.chemin(), {"ExportCub", "resultats.txt",
                                                    [&](const std::string& chemin) {
                                                      std::string raison;
                                                      const bool ok = etude(p).getPtravCalcules().exporterResultats(
                                                          etude(p).getSurfaces(), chemin, &raison);
                                                      dit += raison;
                                                      return ok;
                                                    },
                                                    [&] { return std::exchange(dit, "") + host.takeOutput(); }});
}

TEST_F(CalculProfilDessin, TheClipboardHoldsTheExportedTextWithoutItsCarriageReturns) {
  profilTravail p("Route", PROFIL_ROUTES);
  routeCalculee(p, 0);
  ASSERT_EQ(etude(p).getPtravCalcules().nbProfils(), 6);
  etudeModifiable(p)->modifierSurfaces()[0].nom = "Remblai été";  // a name beyond ASCII, kept as the host keeps text
  ASSERT_TRUE(etude(p).getPtravCalcules().exporterResultats(etude(p).getSurfaces(), dossier.chemin() + "/resultats.txt"));
  ASSERT_TRUE(copierResultatsPtrav(etude(p).getPtravCalcules(), etude(p).getSurfaces()));
  std::string sansCr = dossier.lire("resultats.txt");
  EXPECT_EQ(std::count(sansCr.begin(), sansCr.end(), '\r'), std::count(sansCr.begin(), sansCr.end(), '\n'));
  EXPECT_EQ(sansCr.find("\r\n\r"), std::string::npos);
  sansCr.erase(std::remove(sansCr.begin(), sansCr.end(), '\r'), sansCr.end());
  EXPECT_EQ(zr::ui::clipboardText(), sansCr);
  EXPECT_EQ(std::count(sansCr.begin(), sansCr.end(), '\n'), 1 + 6);
  EXPECT_NE(sansCr.find("\tRemblai été\tDeblai\n1\t"), std::string::npos) << sansCr;
  // A clipboard held by another program: said, and the former text stays.
  zr::ui::setClipboardText("ancien");
  zr::ui::setClipboardLocked(true);
  EXPECT_FALSE(copierResultatsPtrav(etude(p).getPtravCalcules(), etude(p).getSurfaces()));
  zr::ui::setClipboardLocked(false);
  EXPECT_EQ(zr::ui::clipboardText(), "ancien");
}

}  // namespace
