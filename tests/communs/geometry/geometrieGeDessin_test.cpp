// Plane geometry through the host's geometry library: segment/arc crossings and clipped areas.
#include "GeometrieGe.h"
#include "GeometrieGeDessin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "db/acdb.h"
#include "ed/output.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(SegmentArc, CrossingsAndArcEnds) {
  const double c[2] = {0, 0};
  double p1[3], p2[3];
  const double a[2] = {-2, 0}, b[2] = {2, 0};
  ASSERT_EQ(intersectionSegmentArc(a, b, c, 1, 0, 2 * kPi, p1, p2, 1), 2);
  EXPECT_NEAR(std::fabs(p1[0]), 1, 1e-12);
  EXPECT_NEAR(std::fabs(p2[0]), 1, 1e-12);
  // The upper half arc starts at (1, 0) and ends at (-1, 0): both crossings are its ends.
  EXPECT_EQ(intersectionSegmentArc(a, b, c, 1, 0, kPi, p1, p2, 1), 2);
  EXPECT_EQ(intersectionSegmentArc(a, b, c, 1, 0, kPi, p1, p2, 0), 0);
  const double v1[2] = {0.5, -2}, v2[2] = {0.5, 2};
  EXPECT_EQ(intersectionSegmentArc(v1, v2, c, 1, 0, kPi, p1, p2, 0), 1);
  EXPECT_GT(p1[1], 0);
  const double l1[2] = {3, -2}, l2[2] = {3, 2};
  EXPECT_EQ(intersectionSegmentArc(l1, l2, c, 1, 0, 2 * kPi, p1, p2, 1), 0);
}

AcGePoint2dArray rectangle(double x0, double y0, double x1, double y1) {
  return {AcGePoint2d(x0, y0), AcGePoint2d(x1, y0), AcGePoint2d(x1, y1), AcGePoint2d(x0, y1)};
}

TEST(ClippedArea, ConditionsOfTheClip) {
  struct Cas {
    const char* nom;
    AcGePoint2dArray polygone, contour;
    double aire;
  } cas[] = {
      {"chevauchement", rectangle(0, 0, 4, 4), rectangle(2, 2, 6, 6), 4},
      {"polygone dedans", rectangle(1, 1, 2, 3), rectangle(0, 0, 4, 4), 2},
      {"contour dedans", rectangle(0, 0, 10, 10), rectangle(2, 2, 3, 5), 3},
      {"disjoints", rectangle(0, 0, 1, 1), rectangle(5, 5, 6, 6), 0},
      {"contour plat", rectangle(0, 0, 1, 1), rectangle(0, 0, 5, 0), 0},
  };
  for (const auto& c : cas) EXPECT_NEAR(aireDecoupee(c.polygone, c.contour), c.aire, 1e-9) << c.nom;
  // Already closed input gives the same.
  AcGePoint2dArray ferme = rectangle(0, 0, 4, 4);
  ferme.append(ferme.first());
  EXPECT_NEAR(aireDecoupee(ferme, rectangle(2, 2, 6, 6)), 4, 1e-9);
}

TEST(ClippedArea, AgreesWithRectangleOverlapOnRandomInputs) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0, 100);
  for (int i = 0; i < 200; ++i) {
    double ax0 = u(rng), ax1 = u(rng), ay0 = u(rng), ay1 = u(rng);
    double bx0 = u(rng), bx1 = u(rng), by0 = u(rng), by1 = u(rng);
    if (ax0 > ax1) std::swap(ax0, ax1);
    if (ay0 > ay1) std::swap(ay0, ay1);
    if (bx0 > bx1) std::swap(bx0, bx1);
    if (by0 > by1) std::swap(by0, by1);
    double attendu = std::max(0.0, std::min(ax1, bx1) - std::max(ax0, bx0)) *
                     std::max(0.0, std::min(ay1, by1) - std::max(ay0, by0));
    EXPECT_NEAR(aireDecoupee(rectangle(ax0, ay0, ax1, ay1), rectangle(bx0, by0, bx1, by1)), attendu,
                1e-7 * (1 + attendu))
        << i;
  }
}

// The clipped area draws both outlines in model space (polygon red, contour green) and reports
// a contour that cannot clip; the host-point area agrees with the raw form.
TEST(ClippedArea, DrawsBothOutlinesAndReportsABadContour) {
  AcDbDatabase db;
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  zr::ed::alerts().clear();
  EXPECT_NEAR(aireDecoupee(rectangle(0, 0, 4, 4), rectangle(2, 2, 6, 6)), 4, 1e-9);
  std::vector<std::pair<int, int>> drawn;  // colour, vertices
  {
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db.modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    ASSERT_EQ(ms->newIterator(it), Acad::eOk);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
      ASSERT_EQ(pl.openStatus(), Acad::eOk);
      EXPECT_FALSE(pl->isClosed());
      drawn.emplace_back(pl->colorIndex(), int(pl->numVerts()));
    }
    delete it;
  }
  EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{1, 5}, {3, 5}}));  // closed by repeating the first point
  EXPECT_TRUE(zr::ed::alerts().empty());
  EXPECT_EQ(aireDecoupee(rectangle(0, 0, 1, 1), rectangle(0, 0, 5, 0)), 0.0);
  EXPECT_EQ(zr::ed::alerts(), std::vector<std::string>{"ERROR #1"});
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);

  const AcGePoint2dArray enU{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  EXPECT_DOUBLE_EQ(airePolygone(enU), 7.0);
  EXPECT_DOUBLE_EQ(airePolygone(AcGePoint2dArray{{0, 0}, {2, 0}}), 0.0);
}

}  // namespace
