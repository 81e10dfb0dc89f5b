// Areas of a terrain model cut out by a ring (hidden, deleted, refused rings given back untouched)
// and the cut, fill and flooded-area series of such an area: against the closed forms on a plane,
// and the charts of a flat area (the series of a TIN of real survey points against numpy:
// calcul/volumes_test.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Geometrie.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "Terrain/modeleTerrainDessin.h"
#include "outils_terrain.h"

namespace {

AcGePoint3dArray anneau(std::initializer_list<std::pair<double, double>> sommets) {
  AcGePoint3dArray a;
  for (const auto& [x, y] : sommets) a.append(AcGePoint3d(x, y, 0.0));
  return a;
}

// The plan areas of the visible and of the hidden triangles.
std::pair<double, double> airesVisibleCachee(const modeleTerrain& m) {
  double visible = 0.0, cachee = 0.0;
  for (int t = 0; t < m.tin().nbTriangles(); ++t) {
    double a[3], b[3], c[3];
    m.tin().coordonneesTriangle(t, a, b, c);
    (m.tin().triangle(t).visible != 0 ? visible : cachee) += aireTriangle(a, b, c);
  }
  return {visible, cachee};
}

std::vector<int> cachees(const modeleTerrain& m) {
  std::vector<int> liste;
  for (int t = 0; t < m.tin().nbTriangles(); ++t)
    if (m.tin().triangle(t).visible == 0) liste.push_back(t);
  return liste;
}

// 11 x 11 points of spacing 13 from (-15, -15), z = 0.1 x: the plane is exact whatever the
// triangulation, and the square [0, 100]² crosses the triangles.
void plan(modeleTerrain& m) {
  std::vector<PointTest> points;
  for (int i = 0; i < 11; ++i)
    for (int j = 0; j < 11; ++j) {
      const double x = -15.0 + 13.0 * i + 0.11 * j, y = -15.0 + 13.0 * j;
      points.push_back({x, y, 0.1 * x});
    }
  trianguler(m, points);
}

const AcGePoint3dArray kCarre = anneau({{0, 0}, {100, 0}, {100, 100}, {0, 100}});

class Zones : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    plan(m);
    total = m.tin().surfaceTotale();
  }
  zr::test::HostSession host;
  modeleTerrain m{kCapaciteModele};
  double total = 0.0;
};

TEST_F(Zones, HidingAndDeletingInsideOrOutsideFollowTheRingExactly) {
  struct Cas {
    int operation, interieur;
    double visible;  // plan area still visible (or left) afterwards, of 10000 inside
  };
  for (const Cas& c : {Cas{kMasquerTriangles, 1, -10000.0}, Cas{kMasquerTriangles, 0, 10000.0},
                       Cas{kSupprimerTriangles, 1, -10000.0}, Cas{kSupprimerTriangles, 0, 10000.0}}) {
    SCOPED_TRACE(std::to_string(c.operation) + " " + std::to_string(c.interieur));
    modeleTerrain copie(kCapaciteModele);
    plan(copie);
    EXPECT_EQ(traiterZoneContour(copie, kCarre, c.operation, c.interieur), 1);
    const double attendu = c.visible < 0 ? total + c.visible : c.visible;
    EXPECT_NEAR(airesVisibleCachee(copie).first, attendu, 1e-8);
    if (c.operation == kSupprimerTriangles) {
      EXPECT_NEAR(copie.tin().surfaceTotale(), attendu, 1e-8);
    }
    // Every triangle lies wholly on one side (the ring's sides became edges): hidden or deleted
    // are those on the chosen side.
    for (int t = 0; t < copie.tin().nbTriangles(); ++t) {
      double centre[3];
      copie.tin().centreTriangle(t, centre);
      const bool choisi = (centre[0] > 0 && centre[0] < 100 && centre[1] > 0 && centre[1] < 100) == (c.interieur == 1);
      const bool traite = c.operation == kMasquerTriangles && copie.tin().triangle(t).visible == 0;
      EXPECT_EQ(traite, c.operation == kMasquerTriangles && choisi) << t;
      if (c.operation == kSupprimerTriangles) {
        EXPECT_FALSE(choisi) << t;
      }
    }
    EXPECT_EQ(copie.modifierTin().verifier(), 1);
  }
}

TEST_F(Zones, TheFacesOfAModelHiddenInsideASquareLeaveTheSquareOut) {
  ASSERT_EQ(traiterZoneContour(m, kCarre, kMasquerTriangles, 1), 1);
  AcDbObjectIdArray faces;
  dessinerFaces3d(m, nullptr, &faces);
  double aire = 0.0;
  for (int i = 0; i < faces.length(); ++i) {
    AcDbObjectPointer<AcDbFace> f(faces[i], AcDb::kForRead);
    ASSERT_EQ(f.openStatus(), Acad::eOk);
    AcGePoint3d p[3];
    for (uint16_t k = 0; k < 3; ++k) f->getVertexAt(k, p[k]);
    const double a[3] = {p[0].x, p[0].y, 0}, b[3] = {p[1].x, p[1].y, 0}, c[3] = {p[2].x, p[2].y, 0};
    aire += aireTriangle(a, b, c);
    const double cx = (p[0].x + p[1].x + p[2].x) / 3, cy = (p[0].y + p[1].y + p[2].y) / 3;
    EXPECT_FALSE(cx > 0 && cx < 100 && cy > 0 && cy < 100) << cx << " " << cy;
  }
  EXPECT_NEAR(aire, total - 10000.0, 1e-8);
}

TEST_F(Zones, AnOpenPolylineIsClosedByItsLastSide) {
  auto* contour = new AcDbPolyline();
  for (const AcGePoint2d& q : {AcGePoint2d(20, 20), AcGePoint2d(60, 20), AcGePoint2d(60, 70), AcGePoint2d(20, 70)})
    contour->addVertexAt(contour->numVerts(), q);
  addToModelSpaceOwned(contour);
  host.answer("40,20");
  EXPECT_EQ(traiterContourPolyligne(m, kMasquerTriangles, 1), 1);
  EXPECT_NEAR(airesVisibleCachee(m).second, 40.0 * 50.0, 1e-8);
}

TEST_F(Zones, RingsThatEncloseNoPartOfTheModelLeaveItAsItWas) {
  const std::string avant = octetsTin(m.tin());
  struct Cas {
    const char* nom;
    AcGePoint3dArray points;
  };
  const Cas cas[] = {
      // A ring of two points: there and back, no inside.
      {"aller-retour", anneau({{10, 10}, {70, 40}})},
      // Wholly outside.
      {"dehors", anneau({{500, 500}, {600, 500}, {600, 600}})},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    for (int operation : {kMasquerTriangles, kSupprimerTriangles}) {
      EXPECT_EQ(traiterZoneContour(m, c.points, operation, 1), 0);
      EXPECT_EQ(traiterZoneContour(m, c.points, operation, 0), 0);
      EXPECT_EQ(octetsTin(m.tin()), avant);
    }
  }
  // A bow tie: its two lobes (even-odd), 400 m² each, are hidden.
  EXPECT_EQ(traiterZoneContour(m, anneau({{10, 10}, {50, 50}, {50, 10}, {10, 50}}), kMasquerTriangles, 1), 1);
  EXPECT_NEAR(airesVisibleCachee(m).second, 800.0, 1e-8);
  EXPECT_NEAR(m.tin().surfaceTotale(), total, 1e-8);
  plan(m);
  // A ring inside one triangle works: its inside is hidden, the model keeps its area.
  EXPECT_EQ(traiterZoneContour(m, anneau({{40, 40}, {41, 40}, {41, 41}}), kMasquerTriangles, 1), 1);
  EXPECT_NEAR(airesVisibleCachee(m).second, 0.5, 1e-9);
  EXPECT_NEAR(m.tin().surfaceTotale(), total, 1e-8);
}

TEST_F(Zones, BothSidesOfARingThatTouchesItselfCount) {
  // Two squares of 400 meeting at (30, 30), traced as one ring through that point twice.
  EXPECT_EQ(traiterZoneContour(m, 
                anneau({{10, 10}, {30, 10}, {30, 30}, {50, 30}, {50, 50}, {30, 50}, {30, 30}, {10, 30}}),
                kMasquerTriangles, 1),
            1);
  EXPECT_NEAR(airesVisibleCachee(m).second, 800.0, 1e-8);
  EXPECT_EQ(m.modifierTin().verifier(), 1);
}

TEST_F(Zones, EdgeMarksAreKeptWhateverTheirValue) {
  for (int e = 0; e < m.tin().nbSegments(); ++e) m.modifierTin().definirMarque(e, 250);
  EXPECT_EQ(traiterZoneContour(m, anneau({{20, 20}, {60, 20}, {60, 70}}), kMasquerTriangles, 1), 1);
  EXPECT_NEAR(airesVisibleCachee(m).second, 0.5 * 40.0 * 50.0, 1e-8);
  // The edges of before keep their mark; those the ring added have none.
  for (int e = 0; e < m.tin().nbSegments(); ++e)
    if (m.tin().segment(e).marque != 250 && m.tin().segment(e).marque != 0) ADD_FAILURE() << e << " " << int{m.tin().segment(e).marque};
}

// The series of the square on z = 0.1 x: cut 500 (10 - e)², fill 500 e², flooded 1000 e.
TEST_F(Zones, VolumesOfASquareOnAPlaneEqualTheClosedForms) {
  ASSERT_EQ(traiterZoneContour(m, kCarre, kMasquerTriangles, 1), 1);
  const std::vector<niveauVolumes> niveaux = niveauxVolumes(m.tin(), cachees(m));
  ASSERT_EQ(niveaux.size(), 101u);
  EXPECT_NEAR(niveaux.front().e, 0.0, 1e-12);
  EXPECT_NEAR(niveaux.back().e, 10.0, 1e-12);
  for (size_t i = 0; i < niveaux.size(); ++i) {
    const niveauVolumes& n = niveaux[i];
    EXPECT_NEAR(n.e, i / 10.0, 1e-12);
    EXPECT_NEAR(n.deblai, 500.0 * (10.0 - n.e) * (10.0 - n.e), 1e-9 * 50000.0) << i;
    EXPECT_NEAR(n.remblai, 500.0 * n.e * n.e, 1e-9 * 50000.0) << i;
    EXPECT_NEAR(n.inonde, 1000.0 * n.e, 1e-9 * 10000.0) << i;
  }
  // The last capacity is the fill there and the flooded surface the plan area.
  EXPECT_NEAR(niveaux.back().inonde, 10000.0, 1e-8);
  EXPECT_EQ(niveaux.front().remblai, 0.0);
  EXPECT_EQ(niveaux.back().deblai, 0.0);
}

TEST(Volumes, AFlatAreaHasOneLevelAndNoChart) {
  zr::test::HostSession host;
  host.newDrawing();
  modeleTerrain m(kCapaciteModele);
  trianguler(m, {{0, 0, 7}, {10, 0, 7}, {0, 10, 7}, {10, 10, 7}});
  std::vector<int> tous;
  for (int t = 0; t < m.tin().nbTriangles(); ++t) tous.push_back(t);
  const std::vector<niveauVolumes> plat = niveauxVolumes(m.tin(), tous);
  ASSERT_EQ(plat.size(), 1u);
  EXPECT_EQ(plat[0].e, 7.0);
  EXPECT_EQ(plat[0].deblai + plat[0].remblai, 0.0);
  EXPECT_TRUE(niveauxVolumes(m.tin(), {}).empty());
  EXPECT_TRUE(niveauxVolumes(m.tin(), {-1, m.tin().nbTriangles()}).empty());
  // Neither chart asks for its position: the area is said to be flat.
  host.answer("0,0");
  for (int operation : {kCourbeVolumes, kCourbesHauteurCapacite}) {
    host.takeOutput();
    EXPECT_EQ(traiterTriangles(m, operation, tous), 1);
    EXPECT_EQ(host.pendingAnswers(), 1u);
    EXPECT_NE(host.takeOutput().find("\nZone horizontale (Zmin = Zmax) : pas de courbe a tracer."), std::string::npos);
    EXPECT_TRUE(entitesDe<AcDbPolyline>(host.database()).empty());
  }
}

}  // namespace
