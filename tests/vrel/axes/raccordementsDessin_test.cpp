// The clothoid connections drawn: the drawing gets exactly what the engines computed.
#include "Axes/clothoideDessin.h"
#include "Axes/raccordementsClothoideDessin.h"
#include "app/docman.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "db/dbsymtb.h"
#include "optionsInfosClothoide.h"
#include "outils_clothoide.h"

using namespace test_clothoide;

namespace {

// The centre of curvature at abscissa s.
AcGePoint2d centreA(const clothoide& k, double s) {
  AcGePoint2d c;
  k.getCentreCourbure(s, c);
  return c;
}

// The distance between the centres of curvature at the radii R1 and R2 of the clothoid of
// parameter A: it does not depend on where the piece lies.
double ecartCentres(double A, double R1, double R2) {
  clothoide k;
  k.setParametre(A);
  k.setRayons(R1, R2);
  return centreA(k, k.abscisseDeRayon(R1)).distanceTo(centreA(k, k.abscisseDeRayon(R2)));
}

class DessinRaccord : public ::testing::Test {
 protected:
  void SetUp() override {
    // Turning all annotations off keeps model space to the pieces the engines computed: no texts,
    // lines or tangent polygons are added.
    reglagesClothoide().infos = 0;
    doc = acDocManagerPtr()->newDocument();
    ASSERT_NE(doc, nullptr);
  }
  void TearDown() override {
    acDocManagerPtr()->closeDocument(doc);
    reglagesClothoide() = optionsInfosClothoide();
  }
  // Clothoid polylines, arcs and lines of model space.
  void compter(int& clothoides, int& arcs, int& lignes) const {
    // Only polylines whose clothoid drawing data can be read back count as clothoids. ASSERT is
    // allowed here because the method returns void.
    clothoides = arcs = lignes = 0;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, doc->database()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (AcDbObjectId id : ms->entityIds()) {
      AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
      clothoide k;
      if (AcDbPolyline::cast(e.object()) != nullptr && lireXdataClothoide(k, id)) ++clothoides;
      if (AcDbArc::cast(e.object()) != nullptr) ++arcs;
      if (AcDbLine::cast(e.object()) != nullptr) ++lignes;
    }
    ms->close();
  }
  AcApDocument* doc = nullptr;
};

}  // namespace

TEST_F(DessinRaccord, EachEngineDrawsWhatItComputed) {
  int clothoides = 0, arcs = 0, lignes = 0;
  // This circle cuts the line, so the connection is refused and nothing is drawn.
  EXPECT_EQ(raccorderDroiteCercle(AcGePoint2d(0, 0), AcGePoint2d(100, 0), AcGePoint2d(50, 40), 50), 0);
  compter(clothoides, arcs, lignes);
  EXPECT_EQ(clothoides + arcs + lignes, 0);

  EXPECT_EQ(raccorderDroiteCercle(AcGePoint2d(0, 0), AcGePoint2d(100, 0), AcGePoint2d(50, 80), 50), 1);
  // The document is never cleared, so the counts accumulate from one engine call to the next.
  compter(clothoides, arcs, lignes);
  EXPECT_EQ(clothoides, 1);

  // The same centre distance as in the engine test: the sum of the two centre gaps minus 40, which
  // leaves two places for the arc, hence the return value of 2.
  const double r = ecartCentres(150, 300, 100) + ecartCentres(170, 260, 100) - 40;
  EXPECT_EQ(raccorderCerclesParArc(AcGePoint2d(0, 300), 150, AcGePoint2d(0, 0), 300, 170, AcGePoint2d(r, 30), 260,
                                   100),
            2);
  compter(clothoides, arcs, lignes);
  // One clothoid from before plus two new ones makes 3, and the one arc.
  EXPECT_EQ(clothoides, 3);
  EXPECT_EQ(arcs, 1);

  EXPECT_EQ(
      raccorderDeuxCercles(AcGePoint2d(0, 150), 120, AcGePoint2d(0, 0), 150, 140, AcGePoint2d(500, 60), 180, 1), 1);
  compter(clothoides, arcs, lignes);
  // Mode 1 adds two clothoids, making 5, and one straight between the inflection points.
  EXPECT_EQ(clothoides, 5);
  EXPECT_EQ(lignes, 1);
}
