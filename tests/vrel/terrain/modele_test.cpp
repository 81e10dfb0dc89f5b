// The terrain model in a drawing: contour segments per triangle, the visibility of a picked
// triangle and the statistics (its sizing and copies: calcul/modele_test.cpp).
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "ed/graphics.h"
#include "host_fixture.h"
#include "Terrain/modeleTerrainDessin.h"
#include "outils_terrain.h"

namespace {

// One triangle over the three points.
void unTriangle(modeleTerrain& m, PointTest a, PointTest b, PointTest c) {
  m.modifierTin().ajouterSommet(a.x, a.y, a.z);
  m.modifierTin().ajouterSommet(b.x, b.y, b.z);
  m.modifierTin().ajouterSommet(c.x, c.y, c.z);
  ASSERT_EQ(m.modifierTin().creerTriangle(0, 1, 2), 0);
}

class Modele : public ::testing::Test {
 protected:
  void SetUp() override { host.newDrawing(); }
  // The vectors drawn since the last call (the view is redrawn, which clears them).
  std::vector<zr::ed::TransientVector> vecteurs() {
    std::vector<zr::ed::TransientVector> v;
    const auto& graphiques = host.view().graphics;
    auto it = graphiques.find(host.view().currentViewport);
    if (it != graphiques.end()) v = it->second;
    acedRedraw(nullptr, 1);
    return v;
  }
  zr::test::HostSession host;
};

struct CasCourbes {
  const char* nom;
  PointTest a, b, c;
  double secondaire, maitre;
  // Levels drawn (one entry per vector) and the levels drawn in the major colour.
  std::vector<double> niveaux;
  std::vector<double> maitres;
};

TEST_F(Modele, ContourSegmentsOfOneTriangle) {
  const CasCourbes cas[] = {
      // A level through a vertex gives three segments; zmax itself is not drawn; 0 crosses nothing.
      {"defaut", {0, 0, 0.5}, {10, 0, 3.0}, {0, 10, 7.2}, 1.0, 5.0, {1, 2, 3, 3, 3, 4, 5, 6, 7}, {5}},
      {"plat", {0, 0, 4}, {10, 0, 4}, {0, 10, 4}, 1.0, 5.0, {}, {}},
      // Levels are counted from zero, truncated toward zero: -2.5 starts at -2.
      {"negatif", {0, 0, -2.5}, {10, 0, -1.2}, {0, 10, 0.5}, 1.0, 5.0, {-2, -1, 0}, {0}},
      {"maitre negatif", {0, 0, -6.5}, {10, 0, -5.5}, {0, 10, -4.2}, 1.0, 5.0, {-6, -5}, {-5}},
      // Bad intervals draw nothing (and end).
      {"nul", {0, 0, 0.5}, {10, 0, 3.0}, {0, 10, 7.2}, 0.0, 5.0, {}, {}},
      {"negatif", {0, 0, 0.5}, {10, 0, 3.0}, {0, 10, 7.2}, -1.0, -5.0, {}, {}},
      {"maitre nul", {0, 0, 0.5}, {10, 0, 3.0}, {0, 10, 7.2}, 1.0, 0.0, {}, {}},
      {"non fini", {0, 0, 0.5}, {10, 0, 3.0}, {0, 10, 7.2}, NAN, 5.0, {}, {}},
      // Far too fine for the heights: the triangle is passed over rather than looping on.
      {"trop fin", {0, 0, 1e6}, {10, 0, 1e6 + 5}, {0, 10, 1e6 + 9}, 1e-12, 5.0, {}, {}},
  };
  for (const CasCourbes& c : cas) {
    SCOPED_TRACE(c.nom);
    modeleTerrain m(0);
    unTriangle(m, c.a, c.b, c.c);
    m.definirCourbes({.intervalleSecondaire = c.secondaire, .intervalleMaitre = c.maitre});
    dessinerCourbes(m);
    std::vector<double> niveaux, maitres;
    for (const auto& v : vecteurs()) {
      EXPECT_DOUBLE_EQ(v.from[2], v.to[2]);
      niveaux.push_back(v.from[2]);
      if (v.color == 2) maitres.push_back(v.from[2]);
      else EXPECT_EQ(v.color, 1);
    }
    EXPECT_EQ(niveaux, c.niveaux);
    EXPECT_EQ(maitres, c.maitres);
  }
}

TEST_F(Modele, PickedTriangleIsHiddenThenShownAgain) {
  modeleTerrain m(0);
  unTriangle(m, {0, 0, 0.5}, {10, 0, 3.0}, {0, 10, 7.2});
  host.answers({"2,2", "50,50"});
  basculerTriangle(m);
  EXPECT_EQ(m.tin().triangle(0).visible, 0);
  std::vector<zr::ed::TransientVector> effaces = vecteurs();
  ASSERT_EQ(effaces.size(), 9u);
  for (const auto& v : effaces) EXPECT_EQ(v.color, 0);
  dessinerCourbes(m);  // hidden triangles draw no contours
  EXPECT_TRUE(vecteurs().empty());
  basculerTriangle(m);  // outside the model: nothing
  EXPECT_EQ(m.tin().triangle(0).visible, 0);
  host.answer("2,2");
  basculerTriangle(m);
  EXPECT_EQ(m.tin().triangle(0).visible, 1);
  EXPECT_EQ(vecteurs().size(), 9u);
}

TEST_F(Modele, StatisticsCountHiddenTrianglesOnlyInTheWholeModel) {
  // Two triangles of the unit square scaled by 10 (plane areas 50 each), the second hidden and
  // tilted; a vertex far away without triangle.
  modeleTerrain m(0);
  m.modifierTin().ajouterSommet(0, 0, 0);
  m.modifierTin().ajouterSommet(10, 0, 0);
  m.modifierTin().ajouterSommet(0, 10, 0);
  m.modifierTin().ajouterSommet(10, 10, 10);
  m.modifierTin().ajouterSommet(500, 500, 99);
  m.modifierTin().creerTriangle(0, 1, 2);
  m.modifierTin().creerTriangle(1, 2, 3);
  m.modifierTin().definirVisibilite(1, false);
  const double boite[6] = {m.tin().xmin(), m.tin().xmax(), m.tin().ymin(), m.tin().ymax(), m.tin().zmin(), m.tin().zmax()};

  const std::string tout = texteStatistiques(m, false).GetString();
  EXPECT_NE(tout.find("Nombre de points:\t5\r\nNombre de triangles:\t2\r\nNombre d'aretes:\t5"), std::string::npos) << tout;
  EXPECT_NE(tout.find("Limites X: 0.0000 - 10.0000"), std::string::npos) << tout;
  EXPECT_NE(tout.find("Limites Z: 0.0000 - 10.0000"), std::string::npos) << tout;
  EXPECT_NE(tout.find("Surface Plane= 100.0000"), std::string::npos) << tout;
  const double tilted = 50.0 * std::sqrt(2.0) * std::sqrt(1.5);  // |(10,0,10) x (0,10,10)| / 2
  char attendu[64];
  std::snprintf(attendu, sizeof attendu, "Surface    3D= %.4f", 50.0 + tilted);
  EXPECT_NE(tout.find(attendu), std::string::npos) << tout;

  const std::string visibles = texteStatistiques(m, true).GetString();
  EXPECT_EQ(visibles.rfind("Statistiques sur les triangles visibles: ", 0), 0u);
  EXPECT_NE(visibles.find("Surface Plane= 50.0000\r\nSurface    3D= 50.0000"), std::string::npos) << visibles;
  const size_t partie = visibles.find("Limites de la partie choisie:");
  ASSERT_NE(partie, std::string::npos);
  EXPECT_NE(visibles.find("Limites Z: 0.0000 - 0.0000", partie), std::string::npos) << visibles;
  EXPECT_NE(visibles.find("Limites Z: 0.0000 - 10.0000"), std::string::npos) << visibles;

  // No visible triangle: said, the part chosen having no limits (not the empty box's start values).
  m.modifierTin().definirVisibilite(0, false);
  const std::string aucun = texteStatistiques(m, true).GetString();
  EXPECT_NE(aucun.find("Limites de la partie choisie: aucun triangle visible"), std::string::npos) << aucun;
  EXPECT_EQ(aucun.find("99999"), std::string::npos) << aucun;
  EXPECT_NE(aucun.find("Surface Plane= 0.0000"), std::string::npos) << aucun;
  m.modifierTin().definirVisibilite(0, true);

  // The model's own box still holds the vertex without triangle.
  const double apres[6] = {m.tin().xmin(), m.tin().xmax(), m.tin().ymin(), m.tin().ymax(), m.tin().zmin(), m.tin().zmax()};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(apres[i], boite[i]);
  EXPECT_EQ(m.tin().xmax(), 500.0);
}

}  // namespace
