// The outline of a terrain model in the drawing: nothing drawn for a broken network; the
// outlines drawn flat and in 3D; curves cut at the outline (a line, a line at an elevation, a
// closed circle, curves not crossing it, an entity that is no curve). The loops themselves:
// tests/vrel/calcul/contours_test.cpp.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Analyse/Contours/contoursMntDessin.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_terrain.h"

namespace {

std::string poignee(AcDbObjectId id) {
  char buf[20];
  id.handle().getIntoAsciiBuffer(buf, sizeof buf);
  return std::string("#") + buf;
}

AcDbObjectId ajouter(AcDbEntity* e) {
  AcDbObjectId id;
  EXPECT_EQ(addToModelSpaceGetId(e, &id), Acad::eOk);
  e->close();
  return id;
}

class Contours : public ::testing::Test {
 protected:
  void SetUp() override { host.newDrawing(); }
  // The curves of model space with their end points, in drawing order.
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> courbes() {
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> extremites;
    for (const AcDbObjectId id : entitesDe<AcDbCurve>(host.database())) {
      AcDbObjectPointer<AcDbCurve> c(id, AcDb::kForRead);
      AcGePoint3d a, b;
      c->getStartPoint(a);
      c->getEndPoint(b);
      extremites.emplace_back(a, b);
    }
    return extremites;
  }
  zr::test::HostSession host;
};

// A broken network stops the tracing (tests/vrel/calcul/contours_test.cpp): nothing is drawn.
TEST_F(Contours, BrokenNetworkDrawsNothing) {
  modeleTerrain m(kCapaciteModele);
  grille(m, 4);
  // A border edge that names a vertex its triangle does not hold.
  int e = 0;
  while (!estSegmentBord(m.tin(), e, nullptr)) ++e;
  abimerSegment(m.modifierTin(), e, [&](segmentMnt& s) { s.p2 = m.tin().nbSommets() - 1 == s.p1 ? 0 : m.tin().nbSommets() - 1; });
  EXPECT_EQ(dessinerLimites(m.tin(), 0), 0);
  EXPECT_TRUE(entitesDe<AcDbEntity>(host.database()).empty());
}

TEST_F(Contours, OutlinesDrawnFlatAndIn3d) {
  modeleTerrain m(kCapaciteModele);
  grilleTrouee(m, true);
  ASSERT_EQ(dessinerLimites(m.tin(), 0), 1);
  ASSERT_EQ(dessinerLimites(m.tin(), 1), 1);
  const std::vector<AcDbObjectId> plates = entitesDe<AcDbPolyline>(host.database());
  const std::vector<AcDbObjectId> en3d = entitesDe<AcDb3dPolyline>(host.database());
  ASSERT_EQ(plates.size(), 2u);
  ASSERT_EQ(en3d.size(), 2u);
  std::vector<unsigned> sommets;
  for (const AcDbObjectId id : plates) {
    AcDbObjectPointer<AcDbPolyline> p(id, AcDb::kForRead);
    EXPECT_TRUE(p->isClosed());
    EXPECT_EQ(p->elevation(), 0.0);
    sommets.push_back(p->numVerts());
  }
  std::sort(sommets.begin(), sommets.end());
  EXPECT_EQ(sommets.front(), 4u);
  for (const AcDbObjectId id : en3d) {
    AcDbObjectPointer<AcDb3dPolyline> p(id, AcDb::kForRead);
    EXPECT_TRUE(p->isClosed());
    std::vector<AcGePoint3d> points;
    p->getVertexPoints(points);
    for (const AcGePoint3d& q : points) EXPECT_NEAR(q.z, q.x / 10 + q.y / 100, 1e-12);  // the grid's heights
  }
}

TEST_F(Contours, CurvesAreCutWhereTheyCrossTheOutlineSeenFromAbove) {
  // The grid spans x from 0.037 y to 50 + 0.037 y, y from 0 to 50, with a hidden cell
  // (20..30) x (20..30) shifted by the shear.
  modeleTerrain m(kCapaciteModele);
  grilleTrouee(m, true);
  struct Cas {
    const char* nom;
    AcDbCurve* courbe;
    std::vector<double> coupesX;  // x of the pieces' ends, in order along the curve
    double z;
  };
  const double y = 25.0, decalage = 0.037 * y;
  const std::vector<double> attendues = {-10.0, decalage, 20.0 + decalage, 30.0 + decalage, 50.0 + decalage, 70.0};
  Cas cas[] = {
      {"line through the hole", new AcDbLine(AcGePoint3d(-10, y, 0), AcGePoint3d(70, y, 0)), attendues, 0.0},
      {"line at an elevation", new AcDbLine(AcGePoint3d(-10, y, 250), AcGePoint3d(70, y, 250)), attendues, 250.0},
      {"line inside", new AcDbLine(AcGePoint3d(5 + decalage, 5, 0), AcGePoint3d(15 + decalage, 5, 0)), {}, 0.0},
      {"line ending on the outline", new AcDbLine(AcGePoint3d(-10, 5, 0), AcGePoint3d(0.037 * 5, 5, 0)), {}, 0.0},
  };
  for (Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const AcDbObjectId id = ajouter(c.courbe);
    const size_t avant = courbes().size();
    host.answer(poignee(id));
    couperEntiteParLimites(m.tin());
    const auto apres = courbes();
    if (c.coupesX.empty()) {
      EXPECT_EQ(apres.size(), avant);
      continue;
    }
    ASSERT_EQ(apres.size(), avant + c.coupesX.size() - 2);
    // The first piece is the cut entity itself; the others follow it in the drawing.
    AcDbObjectPointer<AcDbLine> premier(id, AcDb::kForRead);
    ASSERT_EQ(premier.openStatus(), Acad::eOk);
    EXPECT_NEAR(premier->startPoint().x, c.coupesX[0], 1e-9);
    EXPECT_NEAR(premier->endPoint().x, c.coupesX[1], 1e-9);
    for (size_t i = 1; i + 1 < c.coupesX.size(); ++i) {
      const auto& [debut, fin] = apres[avant - 1 + i];
      EXPECT_NEAR(debut.x, c.coupesX[i], 1e-9) << i;
      EXPECT_NEAR(fin.x, c.coupesX[i + 1], 1e-9) << i;
      EXPECT_EQ(debut.z, c.z);
      EXPECT_EQ(fin.z, c.z);
    }
  }

  // A closed circle around the model's lower left corner: cut into its two arcs.
  const AcDbObjectId cercle = ajouter(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5.0));
  host.answer(poignee(cercle));
  couperEntiteParLimites(m.tin());
  AcDbObjectPointer<AcDbArc> arc(cercle, AcDb::kForRead);
  ASSERT_EQ(arc.openStatus(), Acad::eOk);
  EXPECT_EQ(entitesDe<AcDbArc>(host.database()).size(), 2u);

  // A text is no curve.
  AcDbText* texte = new AcDbText(AcGePoint3d(5, 5, 0), "MNT");
  const AcDbObjectId idTexte = ajouter(texte);
  host.takeOutput();
  host.answer(poignee(idTexte));
  couperEntiteParLimites(m.tin());
  EXPECT_NE(host.takeOutput().find("\nEchec, commande impossible a utiliser avec cet element"), std::string::npos);
}

}  // namespace
