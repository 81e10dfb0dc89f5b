// Palette colours, nearest index and HSV.
#include "couleurAci.h"

#include <gtest/gtest.h>

namespace {

// An ACI index with the red, green and blue components it is expected to give, each between 0 and
// 1.
struct PaletteCase {
  int aci;
  double r, g, b;
};

TEST(CouleurAci, PaletteColoursFollowHueBrightnessAndSaturation) {
  const PaletteCase cases[] = {
      {0, 0, 0, 0},          {1, 1, 0, 0},        {5, 0, 0, 1},        {8, 1, 1, 1},
      {10, 1, 0, 0},         {13, 0.65, 0.325, 0.325},                 {90, 0, 1, 0},
      {40, 1, 0.75, 0},      {50, 1, 1, 0},         {250, 0.33, 0.33, 0.33},                  {255, 1, 1, 1},
      {18, 0.15, 0, 0},  // hue 0, last digit 8: darkest, even: saturated
  };
  // Each component must match within 1e-12, so the palette values are exact fractions rather than
  // rounded bytes.
  for (const auto& c : cases) {
    double rgb[3];
    aciVersRgb(c.aci, rgb);
    EXPECT_NEAR(rgb[0], c.r, 1e-12) << c.aci;
    EXPECT_NEAR(rgb[1], c.g, 1e-12) << c.aci;
    EXPECT_NEAR(rgb[2], c.b, 1e-12) << c.aci;
  }
}

// The palette gives pure white for 7, 8 and 255, and pure red for 1 and 10, yet the search returns
// 7 and 1. Black gives 250, not 0, although aciVersRgb(0) is black.
TEST(CouleurAci, NearestIndexPrefersLowerIndexAndMapsWhiteTo7) {
  EXPECT_EQ(aciLePlusProche(1, 1, 1), 7);
  EXPECT_EQ(aciLePlusProche(0, 0, 0), 250);
  EXPECT_EQ(aciLePlusProche(1, 0, 0), 1);
  EXPECT_EQ(aciLePlusProche(0, 0, 1), 5);
  EXPECT_EQ(aciLePlusProche(0.65, 0.325, 0.325), 13);
}

// Colours are compared rather than indices, because two indices may share one colour and the
// search may return either of them.
TEST(CouleurAci, NearestIndexRoundTripsEveryDistinctPaletteColour) {
  for (int aci = 10; aci <= 249; ++aci) {
    double rgb[3];
    aciVersRgb(aci, rgb);
    const int trouve = aciLePlusProche(rgb[0], rgb[1], rgb[2]);
    double back[3];
    aciVersRgb(trouve, back);
    EXPECT_NEAR(back[0], rgb[0], 1e-12) << aci;
    EXPECT_NEAR(back[1], rgb[1], 1e-12) << aci;
    EXPECT_NEAR(back[2], rgb[2], 1e-12) << aci;
  }
}

// The hue is in degrees. Greys and black give hue -1 with saturation 0. For (1, 0, 0.5) the raw
// sector comes out at -30 degrees, and 360 is added to give 330.
TEST(CouleurAci, HueSaturationValue) {
  double h, s, v;
  rgbVersTsv(1, 0, 0, &h, &s, &v);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(v, 1);
  rgbVersTsv(0, 0, 1, &h, &s, &v);
  EXPECT_DOUBLE_EQ(h, 240);
  rgbVersTsv(1, 0, 0.5, &h, &s, &v);
  EXPECT_DOUBLE_EQ(h, 330);  // negative sector wraps
  rgbVersTsv(0.5, 0.5, 0.5, &h, &s, &v);
  EXPECT_EQ(h, -1);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(v, 0.5);
  rgbVersTsv(0, 0, 0, &h, &s, &v);
  EXPECT_EQ(h, -1);
  EXPECT_EQ(s, 0);
}

}  // namespace
