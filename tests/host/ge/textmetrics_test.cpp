// The text width model: widths, boxes, alignment and extents.
#include <gtest/gtest.h>

#include <cmath>

#include "ge/gegbl.h"
#include "ge/textmetrics.h"

namespace {

using zr::ge::TextPlacement;

TEST(GeTextMetrics, WidthsFromTheTable) {
  struct Case { const char* text; double height, factor, width; };
  const Case cases[] = {
      {"Hi", 2.0, 1.0, 2.0 * (0.7 + 0.25)},
      {"Hi", 2.0, 0.8, 0.8 * 2.0 * (0.7 + 0.25)},
      {"été", 1.0, 1.0, 0.55 + 0.35 + 0.55},      // accented letters are as wide as their base
      {"ÉCOLE", 1.0, 1.0, 0.65 + 0.7 + 0.75 + 0.6 + 0.65},
      {"12%%d", 1.0, 1.0, 0.6 + 0.6 + 0.6},       // %%d shows one degree sign
      {"%%uAB", 1.0, 1.0, 0.7 + 0.7},             // underline toggles take no room
      {"100%%%", 1.0, 1.0, 3 * 0.6 + 0.8},        // %%% is a percent sign
      {"", 3.0, 1.0, 0.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(zr::ge::textWidth(c.text, c.height, c.factor), c.width, 1e-12) << c.text;
  // Characters outside the table get the default; invalid UTF-8 does not crash.
  EXPECT_NEAR(zr::ge::textWidth("\xE2\x82\xAC", 1.0), 0.7, 1e-12);  // euro sign
  EXPECT_NEAR(zr::ge::textWidth("a\xFF", 1.0), 0.55 + 0.7, 1e-12);
}

TEST(GeTextMetrics, BoxAndDescenders) {
  AcGePoint2d lo, hi;
  zr::ge::textBox("ABC", 2.0, 1.0, lo, hi);
  EXPECT_TRUE(lo.isEqualTo({0, 0}));
  EXPECT_TRUE(hi.isEqualTo({2.0 * (0.7 + 0.7 + 0.7), 2.0}));
  zr::ge::textBox("gare", 2.0, 1.0, lo, hi);
  EXPECT_NEAR(lo.y, -0.5, 1e-12);
  zr::ge::textBox("façade", 2.0, 1.0, lo, hi);  // ç descends
  EXPECT_NEAR(lo.y, -0.5, 1e-12);
}

TEST(GeTextMetrics, AlignmentModesPlaceTheInsertionPoint) {
  const double w = zr::ge::textWidth("AB", 1.0);  // 1.4
  struct Case { int h, v; AcGePoint3d insertion; };
  const Case cases[] = {
      {0, 0, {0, 0, 0}},  // left baseline: the position itself
      {1, 0, {10 - w / 2, 5, 0}},
      {2, 0, {10 - w, 5, 0}},
      {4, 0, {10 - w / 2, 4.5, 0}},
      {0, 1, {10, 5.25, 0}},
      {1, 2, {10 - w / 2, 4.5, 0}},
      {2, 3, {10 - w, 4, 0}},
  };
  for (const auto& c : cases) {
    TextPlacement t;
    t.text = "AB";
    t.height = 1.0;
    t.horizontalMode = c.h;
    t.verticalMode = c.v;
    t.alignmentPoint = {10, 5, 0};
    AcGePoint3d p = zr::ge::insertionPoint(t);
    EXPECT_TRUE(p.isEqualTo(c.insertion, AcGeTol(1e-12, 1e-12))) << c.h << "/" << c.v << ": " << p.x << "," << p.y;
  }
  // Rotated a quarter turn, a centred text shifts along y.
  TextPlacement t;
  t.text = "AB";
  t.horizontalMode = 1;
  t.rotation = AcGe::kPi / 2;
  t.alignmentPoint = {10, 5, 0};
  EXPECT_TRUE(zr::ge::insertionPoint(t).isEqualTo({10, 5 - w / 2, 0}, AcGeTol(1e-12, 1e-12)));
  AcGeExtents3d e = zr::ge::textExtents(t);
  EXPECT_TRUE(e.minPoint().isEqualTo({9, 5 - w / 2, 0}, AcGeTol(1e-12, 1e-12)));
  EXPECT_TRUE(e.maxPoint().isEqualTo({10, 5 + w / 2, 0}, AcGeTol(1e-12, 1e-12)));
}

TEST(GeTextMetrics, AlignedAndFitTextsSpanTheirTwoPoints) {
  TextPlacement t;
  t.text = "AB";  // natural width 1.4 per unit height
  t.height = 1.0;
  t.position = {0, 0, 0};
  t.alignmentPoint = {0, 2.8, 0};  // vertical baseline, 2.8 long
  double h = 0, f = 0;
  t.horizontalMode = 3;
  zr::ge::fittedSize(t, h, f);
  EXPECT_NEAR(h, 2.0, 1e-12);
  EXPECT_NEAR(f, 1.0, 1e-12);
  t.horizontalMode = 5;
  zr::ge::fittedSize(t, h, f);
  EXPECT_NEAR(h, 1.0, 1e-12);
  EXPECT_NEAR(f, 2.0, 1e-12);
  AcGeExtents3d e = zr::ge::textExtents(t);  // along +y, the box extends to -x
  EXPECT_TRUE(e.minPoint().isEqualTo({-1, 0, 0}, AcGeTol(1e-12, 1e-12)));
  EXPECT_TRUE(e.maxPoint().isEqualTo({0, 2.8, 0}, AcGeTol(1e-12, 1e-12)));
}

TEST(GeTextMetrics, MultiLineText) {
  double w = 0, h = 0;
  zr::ge::mtextSize("AB\\PABCD\\Pgo", 3.0, w, h);
  EXPECT_NEAR(w, 3.0 * 2.8, 1e-12);
  EXPECT_NEAR(h, 3.0 + 2 * 5.0 + 0.75, 1e-12);  // two line spacings and the last line's descent
}

}  // namespace
