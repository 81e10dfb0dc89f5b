// A cross section drawn in a drawing of the in-process host: one polyline on its list's layer.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "db/dbpl.h"
#include "db/dbsymtb.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/planchesPtravDessin.h"
#include "host_fixture.h"
#include "outils_terrain.h"

namespace {

void forme(elementPtrav& e, const std::vector<std::pair<double, double>>& p, int kind = 2) {
  e.segments.RemoveAll();
  for (size_t i = 1; i < p.size(); ++i)
    e.segments.Add(segment2d(p[i - 1].first, p[i - 1].second, p[i].first, p[i].second, kind));
}

// An element drawn in a drawing: one polyline on its layer, created in the given colour, the
// vertices raised by the origin and lowered by the reference; nothing for an empty element.
TEST(ElementPtravDessin, OnePolylineOnTheListLayer) {
  zr::test::HostSession host;
  host.newDrawing();
  elementPtrav e(identifiant(1), 2);
  forme(e, {{-5, 101}, {0, 102}, {5, 101.5}});
  dessinerElementPtrav(e, AcGePoint3d(100, 50, 0), 100, "Projet Fini", 3);
  elementPtrav vide(identifiant(1), 2);
  dessinerElementPtrav(vide, AcGePoint3d(0, 0, 0), 0, "Vide", 4);
  const std::vector<AcDbObjectId> ids = entitesDe<AcDbPolyline>(host.database());
  ASSERT_EQ(ids.size(), 1u);
  AcDbObjectPointer<AcDbPolyline> p(ids[0], AcDb::kForRead);
  ASSERT_EQ(p.openStatus(), Acad::eOk);
  EXPECT_STREQ(p->layer(), "Projet Fini");
  EXPECT_EQ(p->colorIndex(), 256);  // ByLayer
  ASSERT_EQ(p->numVerts(), 3u);
  const double attendu[3][2] = {{95, 51}, {100, 52}, {105, 51.5}};
  for (unsigned i = 0; i < 3; ++i) {
    AcGePoint2d v;
    p->getPointAt(i, v);
    EXPECT_NEAR(v.x, attendu[i][0], 1e-12);
    EXPECT_NEAR(v.y, attendu[i][1], 1e-12);
  }
  AcDbLayerTable* calques = nullptr;
  ASSERT_EQ(host.database()->getLayerTable(calques, AcDb::kForRead), Acad::eOk);
  AcDbLayerTableRecord* calque = nullptr;
  ASSERT_EQ(calques->getAt("Projet Fini", calque, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(calque->color().colorIndex(), 3);
  calque->close();
  EXPECT_FALSE(calques->has("Vide"));
  calques->close();
}

}  // namespace
