// Cutting a terrain model along the drawing's paths: lines and polylines, sections of a real TIN
// along lines, and the daylight lines of a platform edge.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

#include "Terrain/calcul/fichierPointsMnt.h"
#include "CSelectedEntity.h"
#include "Geometrie.h"
#include "db/acdb.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "Terrain/decoupeurMntDessin.h"
#include "Terrain/entreesEnTerre.h"
#include "outils_terrain.h"

namespace {

class Decoupe : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    // Two triangles on the plane z = x + 2y, their diagonal from (10, 0) to (0, 10).
    trianguler(m, {{0, 0, 0}, {10, 0, 10}, {0, 10, 20}, {11, 10, 31}});
    ASSERT_EQ(m.tin().nbTriangles(), 2);
    ASSERT_EQ(d.ouvrirFlux(), 1);
  }
  void TearDown() override { d.fermerFlux(); }

  zr::test::HostSession host;
  modeleTerrain m{kCapaciteModele};
  decoupeurMnt d{m.tin()};
};

TEST_F(Decoupe, LinesAndPolylines) {
  // A line gives its section when one of its ends is on the model; entering and leaving it with
  // both ends off (status 0), or missing it, gives none.
  struct CasLigne {
    const char* nom;
    double x1, y1, x2, y2;
    int resultat, points;
  };
  const CasLigne lignes[] = {
      {"ending on the model", -5, 5, 4, 5, 1, 2},
      {"starting on the model", 4, 5, 25, 5, 1, 3},
      {"both ends off the model", -5, 5, 25, 5, 0, 0},
      {"missing the model", -5, 50, 25, 50, 0, 0},
  };
  int n = 0, total = 0;
  elementChemin* elements = nullptr;
  pointCoupe* points = nullptr;
  for (const CasLigne& c : lignes) {
    CSelectedLine ligne;
    ligne.start[0] = c.x1;
    ligne.start[1] = c.y1;
    ligne.end[0] = c.x2;
    ligne.end[1] = c.y2;
    elements = nullptr;
    points = nullptr;
    total = 0;
    EXPECT_EQ(couperLigne(d, &ligne, &n, &total, &elements, &points), c.resultat) << c.nom;
    EXPECT_EQ(total, c.points) << c.nom;
    EXPECT_EQ(elements == nullptr, c.resultat == 0) << c.nom;
    std::free(elements);
    std::free(points);
  }

  // Polylines drawn in the drawing, read back as selected polylines.
  struct CasPolyligne {
    const char* nom;
    std::vector<std::array<double, 3>> sommets;  // x, y, bulge
    bool fermee;
    int resultat, elements;
  };
  const CasPolyligne cas[] = {
      {"open", {{1, 1, 0}, {8, 1, 0}, {2, 6, 0.5}, {1, 8, 0}}, false, 0, 3},
      {"closed", {{1, 1, 0}, {8, 1, 0}, {2, 6, 0}}, true, 0, 3},
      {"a vertex off the model", {{1, 1, 0}, {15, 1, 0}, {2, 6, 0}}, false, 1, 0},
  };
  for (const CasPolyligne& c : cas) {
    auto* pl = new AcDbPolyline;
    for (const auto& s : c.sommets) pl->addVertexAt(pl->numVerts(), AcGePoint2d(s[0], s[1]), s[2]);
    pl->setClosed(c.fermee);
    AcDbObjectId id;
    ASSERT_EQ(addToModelSpaceGetId(pl, &id), Acad::eOk);
    ads_name nom;
    acdbGetAdsName(nom, id);
    CSelectedPolyline poly;
    ASSERT_TRUE(poly.open(nom)) << c.nom;
    n = total = -7;
    elements = nullptr;
    points = nullptr;
    EXPECT_EQ(couperPolyligne(d, &poly, &n, &total, &elements, &points), c.resultat) << c.nom;
    if (c.resultat != 0) {
      EXPECT_EQ(n, -7) << c.nom;  // outputs untouched
      EXPECT_EQ(elements, nullptr) << c.nom;
      continue;
    }
    EXPECT_EQ(n, c.elements) << c.nom;
    int somme = 0;
    for (int i = 0; i < n; ++i) somme += elements[i].nbPoints;  // read by value
    EXPECT_EQ(somme, total) << c.nom;
    // Consecutive elements share their common vertex; the last point is the path's end.
    const std::vector<Coupe> v = aligner(points, total);
    EXPECT_NEAR(v[0].x, 1, 1e-9) << c.nom;
    const auto& fin = c.fermee ? c.sommets.front() : c.sommets.back();
    EXPECT_NEAR(v.back().x, fin[0], 1e-9) << c.nom;
    EXPECT_NEAR(v.back().y, fin[1], 1e-9) << c.nom;
    std::free(elements);
    std::free(points);
  }
}

// Daylight lines on flat terrain at 12 over a 100 x 100 square, the platform at 10.
TEST_F(Decoupe, DaylightLines) {
  modeleTerrain plat(kCapaciteModele);
  trianguler(plat, {{0, 0, 12}, {100, 0, 12}, {0, 100, 12}, {100, 100, 12.000001}});
  struct Cas {
    const char* nom;
    double terrain;  // z added to the flat terrain
    ads_point debut, fin;
    double pas, pente;
    int lignes, couleur;
    double y;  // of every daylight point
  };
  const Cas cas[] = {
      // Cut: 2 above the platform, slope 100 %: 2 from the edge; stations 20, 22.5 ... 30.
      {"cut", 0, {20, 50, 0}, {30, 50, 0}, 2.5, 1.0, 4, 1, 52},
      // Fill: 2 below, slope -150 %: where the slope has dropped 2.
      {"fill", -4, {20, 50, 0}, {30, 50, 0}, 2.5, -1.5, 4, 2, 50 + 2 / 1.5},
      // An edge shorter than the step: its two ends, one line.
      {"short edge", 0, {20, 50, 0}, {21, 50, 0}, 5, 1.0, 1, 1, 52},
      // The edge off the model: the slope still starts at the edge (y = -1), meeting 12 at y = 3.
      {"edge off the model", 0, {20, -1, 0}, {30, -1, 0}, 5, 0.5, 2, 1, 3},
  };
  for (const Cas& c : cas) {
    plat.modifierTin().definirAltitudes(std::vector<double>(static_cast<size_t>(plat.tin().nbSommets()), 12 + c.terrain));
    const double pente = c.pente;
    for (AcDbObjectId id : entitesDe<AcDbLine>(host.database())) {
      AcDbObjectPointer<AcDbLine> l(id, AcDb::kForWrite);
      l->erase();
    }
    decoupeurMnt decoupeur(plat.tin());
    calculerEntreesEnTerre(decoupeur, c.debut, c.fin, c.pas, 10.0, std::numbers::pi / 2, pente > 0 ? pente : 1.0,
                           pente < 0 ? pente : -1.5);
    const std::vector<AcDbObjectId> lignes = entitesDe<AcDbLine>(host.database());
    ASSERT_EQ(static_cast<int>(lignes.size()), c.lignes) << c.nom;
    for (AcDbObjectId id : lignes) {
      AcDbObjectPointer<AcDbLine> l(id, AcDb::kForRead);
      EXPECT_EQ(l->colorIndex(), c.couleur) << c.nom;
      EXPECT_NEAR(l->startPoint().y, c.y, 1e-9) << c.nom;
      EXPECT_NEAR(l->endPoint().y, c.y, 1e-9) << c.nom;
      EXPECT_EQ(l->startPoint().z, 0.0) << c.nom;
    }
  }
  // A step of 0 or less is refused before anything is cut.
  host.takeOutput();
  const ads_point a = {20, 50, 0}, b = {30, 50, 0};
  decoupeurMnt decoupeur(plat.tin());
  EXPECT_EQ(calculerEntreesEnTerre(decoupeur, a, b, 0.0, 10.0, 1.0, 1.0, -1.5), 0);
  EXPECT_EQ(calculerEntreesEnTerre(decoupeur, a, b, -2.0, 10.0, 1.0, 1.0, -1.5), 0);
  EXPECT_NE(host.takeOutput().find("Le pas doit être positif."), std::string::npos);
}

// Sections along random lines of a real TIN: every point on the line with the TIN's height, in
// order, the crossings as many as the edges the line crosses.
TEST_F(Decoupe, SectionsOfARealTin) {
  modeleTerrain reel(kCapaciteModele);
  chargerFichierPoints(reel.modifierTin(), (std::string(ZR_TEST_DATA) + "/terrain/tb_rand_10k.xyz").c_str(), 0);
  reel.modifierTin().trianguler();
  ASSERT_GT(reel.tin().nbTriangles(), 19000);
  std::mt19937 hasard(4);
  std::uniform_real_distribution<double> x(reel.tin().xmin(), reel.tin().xmax()), y(reel.tin().ymin(), reel.tin().ymax());
  for (int i = 0; i < 20; ++i) {
    CSelectedLine ligne;
    ligne.start[0] = x(hasard);
    ligne.start[1] = y(hasard);
    ligne.end[0] = x(hasard);
    ligne.end[1] = y(hasard);
    int n = 0, total = 0;
    elementChemin* elements = nullptr;
    pointCoupe* points = nullptr;
    double debut[3] = {ligne.start[0], ligne.start[1], 0}, fin[3] = {ligne.end[0], ligne.end[1], 0};
    const bool unBoutSurLeModele = reel.modifierTin().calculerAltitude(debut) || reel.modifierTin().calculerAltitude(fin);
    decoupeurMnt decoupeur(reel.tin());
    ASSERT_EQ(couperLigne(decoupeur, &ligne, &n, &total, &elements, &points), unBoutSurLeModele ? 1 : 0) << i;
    if (!unBoutSurLeModele) continue;
    int croisees = 0;
    for (int e = 0; e < reel.tin().nbSegments(); ++e) {
      double a[3], b[3];
      reel.tin().coord(reel.tin().segment(e).p1, a);
      reel.tin().coord(reel.tin().segment(e).p2, b);
      if (segmentsSeCoupent(ligne.start, ligne.end, a, b) && segmentsSeCoupent(a, b, ligne.start, ligne.end))
        ++croisees;
    }
    // The start and end inside add two points; a crossing of the border adds none.
    EXPECT_NEAR(total, croisees + 2, 2) << i;
    const std::vector<Coupe> v = aligner(points, total);
    for (int k = 0; k < total; ++k) {
      double p[3] = {v[k].x, v[k].y, 0};
      ASSERT_EQ(reel.modifierTin().calculerAltitude(p), 1);
      EXPECT_NEAR(v[k].z, p[2], 1e-6) << i;
      if (k > 0) {
        EXPECT_GE(std::hypot(v[k].x - ligne.start[0], v[k].y - ligne.start[1]),
                  std::hypot(v[k - 1].x - ligne.start[0], v[k - 1].y - ligne.start[1]));
      }
    }
    std::free(elements);
    std::free(points);
  }
}

}  // namespace
