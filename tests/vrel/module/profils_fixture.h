// The fixture of the profile tests through the loaded plug-in: a drawing whose terrain model is
// the plane z = 100 + 0.01 x over [-50, 150] x [-50, 50], a LINE from (0, 0) to (100, 0), and the
// helpers that create profiles on picked lines and read their markers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Donnees/donneesDessin.h"
#include "db/acdb.h"
#include "host_fixture.h"
#include "LienProfil/calcul/marqueProfil.h"
#include "outils_module.h"
#include "outils_terrain.h"
#include "Profil/calcul/profilTravail.h"

class Profils : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    ASSERT_TRUE(host.load("vrel2000")) << host.lastError();
    // The plane z = 100 + 0.01 x over [-50, 150] x [-50, 50].
    std::vector<PointTest> points;
    for (int i = 0; i <= 20; ++i)
      for (double y : {-50.0, -33.0, -17.0, 3.0, 21.0, 37.0, 50.0}) points.push_back({-50.0 + 10 * i, y, 100.0 + 0.1 * i - 0.5});
    trianguler(*donnees().modeles.getModele(0), points);
    ligne(0, 0, 100, 0);
    host.takeOutput();
  }
  donneesDuDessin& donnees() { return *gestionDuModule().donneesDocument(host.current()); }
  listeProfils& profils() { return donnees().profils; }
  void ligne(double x1, double y1, double x2, double y2) {
    ASSERT_TRUE(host.lisp("(entmake '((0 . \"LINE\") (10 " + std::to_string(x1) + " " + std::to_string(y1) +
                              " 0.0) (11 " + std::to_string(x2) + " " + std::to_string(y2) + " 0.0)))",
                          resultat))
        << host.lastError();
  }
  // C:CREERPROFIL of a standard profile on the line through `pick`, stations every 10.
  void creer(const std::string& nom, const std::string& pick = "50,0") {
    host.answers({"1", nom, pick, "Q", "10", ""});
    ASSERT_TRUE(host.command("CREERPROFIL")) << host.lastError();
    ASSERT_EQ(host.pendingAnswers(), 0u);
  }
  // The texts of model space with the profile's station marker data, by distance.
  std::vector<std::string> textesReperes(const profilTravail& p) {
    std::vector<std::string> textes;
    for (const AcDbObjectId& id : entitesDe<AcDbText>(host.database())) {
      AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
      resbuf* x = t->xData(kApplicationProfil);
      char* texte = t->textString();
      if (lireMarqueProfil(x).estRepereStation(p.getId().getValue())) textes.push_back(texte);
      std::free(texte);
      acutRelRb(x);
    }
    return textes;
  }
  zr::test::HostSession host;
  zr::lisp::Value resultat;
  DossierTest dossier;
};
