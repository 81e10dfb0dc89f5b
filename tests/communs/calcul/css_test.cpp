// CSS values and declaration blocks, and the tie rounding of fixed-point texts.
#include "CCssStyle.h"
#include "arrondiDecimal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

namespace {

TEST(Arrondi, TiesGoAwayFromZeroOtherValuesAsPrintf) {
  struct Cas {
    double v;
    int n;
    const char* attendu;
  };
  const Cas cas[] = {{0.125, 2, "0.13"},  {-0.125, 2, "-0.13"}, {2.5, 0, "3"},       {0.375, 2, "0.38"},
                     {9.995, 2, "9.99"},  {9.9951, 2, "10.00"}, {3.14159, 2, "3.14"}, {0.5, 0, "1"},
                     {-2.5, 0, "-3"},     {0.0625, 3, "0.063"}, {1e20, 1, "100000000000000000000.0"},
                     {99.5, 0, "100"}};
  for (const auto& c : cas) EXPECT_EQ(formatFixedHalfUp(c.v, c.n), c.attendu) << c.v << " " << c.n;
}

// Every value meets every precision, including negative zero, NaN, the infinities, the smallest
// subnormal and precisions -1 and 101. A negative precision means 6 digits for "%.*f". The
// 512-byte buffer holds the longest text, -1.797e308 with 101 decimals, about 412 characters.
TEST(Arrondi, FixedTextAsPrintfGivesIt) {
  // The reference is the C library's own "%.*f".
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const double valeurs[] = {0.125, -0.125, 2.5, 0.0, -0.0, 600015.7565, 5200004.3185, -1e-9, 1e308, -1.7976931348623157e308,
                            4.9e-324, 123.4565, nan, -nan, inf, -inf};
  for (double v : valeurs)
    for (int n : {0, 1, 3, 6, 17, 100, -1, 101}) {
      char attendu[512];
      std::snprintf(attendu, sizeof attendu, "%.*f", n, v);
      EXPECT_EQ(formatFixed(v, n), attendu) << v << " " << n;
    }
}

// The second argument picks the unit: 1 pt, 2 mm, 0 %, 3 cm, 6 px, and 99 gives a bare number. The
// mm and cm texts show two decimals, rounded half up as 0.125 cm shows.
TEST(CssValues, LengthsColoursAndBorderStyles) {
  EXPECT_STREQ(CCssLength(10, 1).toString(), "10pt");
  EXPECT_STREQ(CCssLength(2.5, 2).toString(), "2.50mm");
  EXPECT_STREQ(CCssLength(50, 0).toString(), "50%");
  EXPECT_STREQ(CCssLength(0.125, 3).toString(), "0.13cm");
  EXPECT_STREQ(CCssLength(-3, 6).toString(), "-3px");
  EXPECT_STREQ(CCssLength(4, 99).toString(), "4");
  // A default colour is black.
  CCssColor c;
  EXPECT_STREQ(c.toString(), "rgb(0,0,0)");
  const std::pair<int, const char*> nommees[] = {{7, "rgb(0,0,0)"},       {9, "rgb(0,0,255)"},
                                                 {112, "rgb(128,0,128)"}, {113, "rgb(255,0,0)"},
                                                 {136, "rgb(255,255,255)"}, {80, "rgb(128,0,0)"},
                                                 {0, "rgb(240,248,255)"}, {139, "rgb(154,205,50)"}};
  for (const auto& [cle, texte] : nommees) {
    c.setNamed(cle);
    EXPECT_STREQ(c.toString(), texte) << cle;
  }
  // Key 200 gives the same colour as key 139.
  c.setNamed(200);
  EXPECT_STREQ(c.toString(), "rgb(154,205,50)");
  CCssBorderStyle b;
  EXPECT_STREQ(b.getName(), "none");
  b.set(4);
  EXPECT_STREQ(b.getName(), "solid");
  // A style code of 12 falls back to "none".
  b = static_cast<char>(12);
  EXPECT_STREQ(b.getName(), "none");
}

TEST(CssStyle, DeclarationsInTheirFixedOrder) {
  // An empty style is just the closing ";". When a font family is set the text starts with a space
  // instead of ";".
  CCssStyle s;
  EXPECT_STREQ(s.getCss(), ";");
  s.setFontFamily("Arial", "serif");
  s.setFontSize(CCssLength(10, 1));
  EXPECT_STREQ(s.getCss(), " font-family:'Arial','serif';font-size:10pt;");
  s.setTextDecoration(0);
  // Each of margins, paddings and border widths, styles and colours is set from one value and
  // written for all four sides, in the order left, right, top, bottom.
  s.setMargins(CCssLength(4, 6));
  s.setPaddings(CCssLength(1, 6));
  s.setBorderWidths(CCssLength(1, 6));
  s.setBorderStyles(4);
  s.setBorderColors(CCssColor());
  EXPECT_STREQ(s.getCss(),
               " font-family:'Arial','serif';font-size:10pt;text-decoration:none;"
               "margin-left:4px;margin-right:4px;margin-top:4px;margin-bottom:4px;"
               "padding-left:1px;padding-right:1px;padding-top:1px;padding-bottom:1px;"
               "border-left-width:1px;border-right-width:1px;border-top-width:1px;border-bottom-width:1px;"
               "border-left-style:solid;border-right-style:solid;border-top-style:solid;border-bottom-style:solid;"
               "border-left-color:rgb(0,0,0);border-right-color:rgb(0,0,0);border-top-color:rgb(0,0,0);"
               "border-bottom-color:rgb(0,0,0);");
}

TEST(CssStyle, SinglePropertiesAndTheirVariants) {
  CCssStyle d;
  // Code 5 writes both underline and line-through, trailing space included, and starts with ";"
  // because no font family is set.
  d.setTextDecoration(5);
  EXPECT_STREQ(d.getCss(), ";text-decoration:underline line-through ;");
  CCssStyle p;
  // With one length given, the second coordinate is written as 0px.
  p.setBackgroundPosition2(CCssLength(3, 2));
  EXPECT_STREQ(p.getCss(), ";background-position: 3mm 0px;");
  CCssStyle r;
  r.setBackgroundRepeat(2);
  EXPECT_STREQ(r.getCss(), ";background-repeat:repeat-x;");
  CCssStyle f;
  // A null second family is left out of the list.
  f.setFontFamily("Courier", nullptr);
  f.setItalic();
  f.setBold();
  f.setBackgroundImage("a.png");
  f.setBackgroundAttachment(2);
  f.setTextAlign(4);
  EXPECT_STREQ(f.getCss(),
               " font-family:'Courier';font-style:italic;font-weight:bold;background-image:url('a.png');"
               "background-attachment:fixed;text-align:center;");
}

}  // namespace
