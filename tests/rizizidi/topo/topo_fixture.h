// Shared helpers of the survey points' module tests: a drawing of the in-process host, tables
// built from a few points, and an installation folder of the test's own.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbsymtb.h"
#include "Topo/Commandes/demandesTopo.h"
#include "Topo/Dialogues/dialoguesPoints.h"
#include "dossier_temporaire.h"
#include "host_fixture.h"
#include "listePointsDuDessin.h"
#include "projetsTopo.h"
#include "Topo/Codes/tableCodification.h"
#include "ui/commdlg.h"
#include "ui/commdlginternal.h"
#include "ui/driver.h"

struct PointDonne {
  const char* nom;
  double x, y, z;
  int code;
};

inline pointDuDessin point(const PointDonne& d) {
  pointDuDessin p;
  AcGePoint3d position(d.x, d.y, d.z);
  p.setParams(d.nom, position, d.code);
  return p;
}

inline void remplir(listePointsDuDessin& table, std::initializer_list<PointDonne> points) {
  for (const PointDonne& d : points) {
    pointDuDessin p = point(d);
    table.Ajouter(p);
  }
}

// A fresh folder that stands for the installation folder ("C:\ZUREREV4.5") and is current for the
// test's lifetime.
class DossierInstallation {
 public:
  DossierInstallation() {
    const char* ancien = std::getenv("ZUREREV_ROOT");
    if (ancien != nullptr) ancienneRacine_ = ancien;
    setenv("ZUREREV_ROOT", chemin().c_str(), 1);
    ancienDossier_ = getcwd(nullptr, 0);
    EXPECT_EQ(chdir(chemin().c_str()), 0);
  }
  ~DossierInstallation() {
    if (chdir(ancienDossier_) != 0) {}
    std::free(ancienDossier_);
    if (ancienneRacine_.empty()) unsetenv("ZUREREV_ROOT");
    else setenv("ZUREREV_ROOT", ancienneRacine_.c_str(), 1);
  }
  const std::string& chemin() const { return dossier_.chemin(); }
  std::string lire(const std::string& nom) const {
    std::ifstream in(chemin() + "/" + nom, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void ecrire(const std::string& nom, const std::string& texte) const {
    std::ofstream(chemin() + "/" + nom, std::ios::binary) << texte;
  }
  bool existe(const std::string& nom) const { return std::ifstream(chemin() + "/" + nom).good(); }
  // The point blocks the installation ships ("biblio\spotblk1.dwg" ...), copied in.
  void copierBlocsPoints() const {
    EXPECT_EQ(std::system(("cp -r '" ZR_SOURCE_DIR "/support/biblio' '" + chemin() + "/'").c_str()), 0);
  }

 private:
  zr::test::DossierTemporaire dossier_{"zrtopo"};
  std::string ancienneRacine_;
  char* ancienDossier_ = nullptr;
};

// A drawing of the in-process host with an installation folder of its own (the point blocks it
// ships copied in), the module's code library, a point-table set in use and the module's dialog
// templates. Every scripted line must have been used, and none refused.
class SessionTopo : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier.copierBlocsPoints();
    host.newDrawing();
    bibliothequeCodes = new tableCodification(nullptr);
    setSrcInfosTopo(host.database(), &projets, 1, 0);
    reinitialiserReglagesTopo();
    enregistrerModelesTopo();
    zr::ui::clearDriverFailures();
    zr::ui::clearMessageBoxes();
    host.takeOutput();
  }
  void TearDown() override {
    EXPECT_TRUE(zr::ui::driverFailures().empty())
        << (zr::ui::driverFailures().empty() ? "" : zr::ui::driverFailures().front());
    EXPECT_EQ(host.pendingAnswers(), 0u);
    setSrcInfosTopo(nullptr, nullptr, 0, 0);
    delete bibliothequeCodes;
    bibliothequeCodes = nullptr;
    oublierModelesTopo();
  }
  listePointsDuDessin& table() { return *projets.currTable(); }
  // The entities of model space that are not erased, in the order they were made.
  std::vector<AcDbObjectId> entitesModele() {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTable* blocs = nullptr;
    if (host.database()->getBlockTable(blocs, AcDb::kForRead) != Acad::eOk) return ids;
    AcDbBlockTableRecord* espace = nullptr;
    blocs->getAt(ACDB_MODEL_SPACE, espace, AcDb::kForRead);
    blocs->close();
    if (espace == nullptr) return ids;
    for (AcDbObjectId id : espace->entityIds()) {
      if (!id.isErased()) ids.push_back(id);
    }
    espace->close();
    return ids;
  }
  // The number of groups of the drawing.
  int groupes() {
    AcDbDictionary* d = nullptr;
    EXPECT_EQ(host.database()->getGroupDictionary(d, AcDb::kForRead), Acad::eOk);
    if (d == nullptr) return 0;
    const int n = static_cast<int>(d->numEntries());
    d->close();
    return n;
  }
  // The texts of the message boxes shown since the last call.
  std::vector<std::string> messages() {
    std::vector<std::string> textes;
    for (const auto& m : zr::ui::messageBoxes()) textes.push_back(m.text);
    zr::ui::clearMessageBoxes();
    return textes;
  }

  DossierInstallation dossier;
  zr::test::HostSession host;
  projetsTopo projets;
};
