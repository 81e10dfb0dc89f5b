// The vertical alignment drawn in a profile view: the closed band under the line and its data.
#include <vector>

#include "Alignements/axeElevationDessin.h"
#include "Alignements/calcul/axeElevation.h"
#include "db/acdb.h"
#include "host_fixture.h"
#include "outils_alignements.h"

using namespace test_alignements;

namespace {

TEST(AxeElevation, DrawnAsTheBandUnderTheLine) {
  zr::test::HostSession host;
  ASSERT_NE(host.newDrawing(), nullptr);
  const axeElevation vide;
  // An empty alignment draws nothing and returns 0.
  EXPECT_EQ(dessiner(vide, AcGePoint3d(0, 0, 0), 0, 1, identifiant(1), 1), 0);
  axeElevation axe = depuisPieces({droiteZ(0, 101, 40, 103), droiteZ(40, 103, 100, 99)}, "Projet");
  // Origin (1000, 500), reference altitude 100, vertical scale 10, identifier 1234, colour 3.
  ASSERT_EQ(dessiner(axe, AcGePoint3d(1000, 500, 0), 100, 10, identifiant(1234), 3), 1);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, host.database()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(ms->entityIds().size(), 1u);
  const AcDbObjectId id = ms->entityIds()[0];
  ms->close();
  AcDbObjectPointer<AcDbPolyline> p(id, AcDb::kForRead);
  ASSERT_EQ(p.openStatus(), Acad::eOk);
  EXPECT_TRUE(p->isClosed());
  EXPECT_EQ(p->colorIndex(), 3);
  std::vector<AcGePoint2d> sommets;
  for (unsigned i = 0; i < p->numVerts(); ++i) {
    AcGePoint2d s;
    p->getPointAt(i, s);
    sommets.push_back(s);
  }
  // x = 1000 + abscissa and y = 500 + (z − 100) × 10. For example z 103 at 40 gives (1040, 530).
  // The band closes down to the reference level at y = 500.
  EXPECT_EQ(sommets, (std::vector<AcGePoint2d>{{1000, 500}, {1000, 510}, {1040, 530}, {1100, 490}, {1100, 500}}));
  resbuf* donnees = p->xData("ZUREREV4");
  ASSERT_NE(donnees, nullptr);
  std::vector<int> codes;
  for (const resbuf* rb = donnees; rb != nullptr; rb = rb->rbnext) codes.push_back(rb->restype);
  // The profile's identifier first, then the kind: the order every profile entity follows.
  EXPECT_EQ(codes, (std::vector<int>{1001, 1071, 1070, 1011, 1040, 1040, 1000}));
  // Skips the 1001 application name. The groups that follow are the identifier, the kind, then the
  // origin, reference altitude, scale and name passed to dessiner.
  const resbuf* rb = donnees->rbnext;
  EXPECT_EQ(rb->resval.rlong, 1234);
  EXPECT_EQ(rb->rbnext->resval.rint, 1);
  EXPECT_EQ(rb->rbnext->rbnext->resval.rpoint[0], 1000.0);
  EXPECT_EQ(rb->rbnext->rbnext->rbnext->resval.rreal, 100.0);
  EXPECT_EQ(rb->rbnext->rbnext->rbnext->rbnext->resval.rreal, 10.0);
  EXPECT_STREQ(rb->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rstring, "Projet");
  acutRelRb(donnees);
}

}  // namespace
