// Survey point tables triangulated into terrain models: the ticked tables with enough points
// with an altitude, in table order and named after them; the others named on the command line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host_fixture.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_terrain.h"
#include "projetsTopo.h"
#include "Terrain/triangulationLeves.h"

namespace {

constexpr double kSans = kSansAltitude;

class Leves : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    tables.removeAll();
  }
  void table(const char* nom, const std::vector<PointTest>& points) {
    tables.creerTablePoints(nom);
    listePointsDuDessin* t = tables.tables[tables.tables.GetSize() - 1];
    for (size_t i = 0; i < points.size(); ++i) {
      pointDuDessin p;
      p.setNomPoint(std::to_string(i + 1).c_str());
      p.setXY(points[i].x, points[i].y, points[i].z);
      t->Ajouter(p);
    }
  }
  DossierTest dossier;
  zr::test::HostSession host;
  projetsTopo tables;
  listeModelesTerrain modeles;  // one empty model, current
};

TEST_F(Leves, TickedTablesWithEnoughAltitudesBecomeModelsInTableOrder) {
  table("Nord", {{0, 0, 10}, {10, 0, 11}, {10, 10, kSans}, {0, 10, 13}, {5, 4, 12}});
  table("Trois", {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}});
  table("Sud", {{0, 0, 1}, {9, 0, 2}, {9, 9, kSans}, {0, 9, kSans}, {4, 5, 3}});
  table("Pas coché", {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}});
  // Altitudes beyond 1e8 are none; a point given twice is kept as a vertex, the triangulation
  // merges it.
  table("Est", {{0, 0, 5}, {20, 0, 6}, {20, 20, 7}, {0, 20, 8}, {20, 0, 6.5}, {7, 9, 2e8}, {8, 11, 6}});
  table("Alignés", {{0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {3, 3, 4}});
  host.answers({"dlg check 1300 0 1", "dlg check 1300 1 1", "dlg check 1300 2 1", "dlg check 1300 4 1",
                "dlg check 1300 5 1", "dlg ok"});
  modeles.indiceCourant = 0;

  EXPECT_EQ(triangulerLeves(&tables, &modeles), 2);
  ASSERT_EQ(modeles.nbModeles(), 3);
  EXPECT_EQ(modeles.indiceCourant, 0);
  EXPECT_EQ(modeles.getModele(0)->tin().nbSommets(), 0);
  const modeleTerrain& nord = *modeles.getModele(1);
  EXPECT_EQ(nord.nom(), "Nord");
  EXPECT_EQ(nord.tin().nbSommets(), 4);
  EXPECT_EQ(nord.tin().nbTriangles(), 3);
  const modeleTerrain& est = *modeles.getModele(2);
  EXPECT_EQ(est.nom(), "Est");
  EXPECT_EQ(est.tin().nbSommets(), 6);
  EXPECT_EQ(est.tin().dernierNombreDoublons(), 1);
  EXPECT_EQ(est.tin().nbTriangles(), 4);
  EXPECT_NE(est.id(), nord.id());

  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\nTriangulation de [Nord]"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("\nEnsemble [Trois] non triangulé : 3 point(s) avec altitude, il en faut au moins 4."),
            std::string::npos) << sortie;
  EXPECT_NE(sortie.find("\nEnsemble [Sud] non triangulé : 3 point(s) avec altitude"), std::string::npos) << sortie;
  EXPECT_EQ(sortie.find("Pas coché"), std::string::npos) << sortie;
  // Aligned points: the triangulation says why, and no model is added.
  EXPECT_NE(sortie.find("\nTriangulation de [Alignés]"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("Points alignés"), std::string::npos) << sortie;
}

TEST_F(Leves, CancelOrNothingToWorkOnAddsNoModel) {
  table("Nord", {{0, 0, 10}, {10, 0, 11}, {10, 10, 12}, {0, 10, 13}});
  host.answers({"dlg check 1300 0 1", "dlg cancel"});
  EXPECT_EQ(triangulerLeves(&tables, &modeles), 0);
  EXPECT_EQ(modeles.nbModeles(), 1);

  // Without tables or model list no dialog opens.
  host.answer("dlg ok");
  EXPECT_EQ(triangulerLeves(nullptr, &modeles), 0);
  EXPECT_EQ(triangulerLeves(&tables, nullptr), 0);
  EXPECT_EQ(host.pendingAnswers(), 1u);
}

}  // namespace
