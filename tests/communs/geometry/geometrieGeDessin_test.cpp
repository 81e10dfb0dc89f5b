// The area of a polygon clipped by a contour, which draws both outlines into the drawing first
// (the segment/arc crossings: tests/communs/calcul/geometrieGe_test.cpp).
#include "GeometrieGeDessin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "GeometrieGe.h"
#include "db/acdb.h"
#include "ed/output.h"
#include "ed/outputinternal.h"

namespace {

// Corners go in the order (x0,y0), (x1,y0), (x1,y1), (x0,y1), without repeating the first point.
// When x0 < x1 and y0 < y1 that order is counter-clockwise.
AcGePoint2dArray rectangle(double x0, double y0, double x1, double y1) {
  return {AcGePoint2d(x0, y0), AcGePoint2d(x1, y0), AcGePoint2d(x1, y1), AcGePoint2d(x0, y1)};
}

// Each case names its overlap. The 4x4 squares share [2,4]x[2,4], so the area is 4. A polygon
// wholly inside the contour keeps its own area (1x2 = 2). A contour inside the polygon gives the
// contour's area (1x3 = 3). Disjoint outlines give 0. A contour whose points all lie on y = 0
// encloses nothing and gives 0.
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
  // Repeating the first point closes the outline explicitly. The expected area is still 4, so a
  // duplicated closing vertex must not change the result.
  ferme.append(ferme.first());
  EXPECT_NEAR(aireDecoupee(ferme, rectangle(2, 2, 6, 6)), 4, 1e-9);
}

// Two axis-aligned rectangles are intersected, and the result is compared with the product of the
// overlaps on each axis. The fixed seed 5 repeats the same 200 inputs on every run, so a failing
// index printed by the loop can be reproduced.
TEST(ClippedArea, AgreesWithRectangleOverlapOnRandomInputs) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0, 100);
  for (int i = 0; i < 200; ++i) {
    double ax0 = u(rng), ax1 = u(rng), ay0 = u(rng), ay1 = u(rng);
    double bx0 = u(rng), bx1 = u(rng), by0 = u(rng), by1 = u(rng);
    // These swaps order each pair. That makes every rectangle counter-clockwise, and it keeps both
    // overlap widths in the expected-area formula from going negative.
    if (ax0 > ax1) std::swap(ax0, ax1);
    if (ay0 > ay1) std::swap(ay0, ay1);
    if (bx0 > bx1) std::swap(bx0, bx1);
    if (by0 > by1) std::swap(by0, by1);
    // Each axis overlap is clamped at 0 before multiplying. For [0,4]x[0,4] against [2,6]x[2,6],
    // that gives (4-2)*(4-2) = 4. Disjoint ranges give 0.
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
  // The outlines are drawn into the working database, so it must be this local one. It is reset to
  // null before db goes out of scope.
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  // Clearing the alerts means the later checks for no alert and then exactly one alert see only
  // this test's messages.
  zr::ed::alerts().clear();
  EXPECT_NEAR(aireDecoupee(rectangle(0, 0, 4, 4), rectangle(2, 2, 6, 6)), 4, 1e-9);
  std::vector<std::pair<int, int>> drawn;  // colour, vertices
  {
    // Every model-space entity is opened as a polyline. An entity of any other type fails the
    // open-status assertion.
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
    // The iterator returned by newIterator is owned by the caller and deleted here.
    delete it;
  }
  // The polygon (colour 1) is drawn before the contour (colour 3).
  EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{1, 5}, {3, 5}}));  // closed by repeating the first point
  EXPECT_TRUE(zr::ed::alerts().empty());
  // The flat contour gives exactly 0 and raises one alert.
  EXPECT_EQ(aireDecoupee(rectangle(0, 0, 1, 1), rectangle(0, 0, 5, 0)), 0.0);
  EXPECT_EQ(zr::ed::alerts(), std::vector<std::string>{"ERROR #1"});
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);

  // This U shape is a 3x3 square minus the 1x2 notch between x = 1..2 and y = 1..3, so 9 - 2 = 7.
  const AcGePoint2dArray enU{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  EXPECT_DOUBLE_EQ(airePolygone(enU), 7.0);
  // Two points enclose no area.
  EXPECT_DOUBLE_EQ(airePolygone(AcGePoint2dArray{{0, 0}, {2, 0}}), 0.0);
}

}  // namespace
