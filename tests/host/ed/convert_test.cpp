// Conversions: numbers to text and back in each unit mode, polar points, line intersections
// and text boxes.
#include "ed/convert.h"

#include "ed/textbox.h"
#include "ge/textmetrics.h"

#include "edfixture.h"

namespace zr::ed::test {
namespace {

using Conversions = EdTest;

// DIMZIN is set before each call because zero suppression comes from that system variable, not
// from the arguments; the expected texts show unit 1 as scientific, 2 decimal, 3 and 4 feet and
// inches, 5 fractional.
TEST_F(Conversions, RToSWritesEachUnitMode) {
  struct Case {
    double val;
    int unit, prec, dimzin;
    const char* text;
  };
  const Case cases[] = {
      {1234.5678, 2, 2, 0, "1234.57"},   {-0.004, 2, 2, 0, "0.00"},      // no "-0.00"
      {10, 2, 2, 0, "10.00"},            {10, 2, 2, 8, "10"},            // DIMZIN 8
      {0.5, 2, 3, 4, ".500"},            {-0.5, 2, 3, 12, "-.5"},
      {15, 1, 4, 0, "1.5000E+01"},       {30.25, 3, 2, 0, "2'-6.25\""},
      {30.5, 4, 3, 0, "2'-6 1/2\""},     {24, 4, 3, 0, "2'-0\""},
      {3.75, 5, 2, 0, "3 3/4"},          {0.25, 5, 2, 0, "1/4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    setSysVarInt("DIMZIN", c.dimzin);
    char buf[64];
    ASSERT_EQ(acdbRToS(c.val, c.unit, c.prec, buf), RTNORM);
    EXPECT_STREQ(buf, c.text);
  }
  char buf[64];
  setSysVarInt("DIMZIN", 0);
  // Unit and precision of -1 take the current settings instead of fixed values.
  EXPECT_EQ(acdbRToS(1.0, -1, -1, buf), RTNORM);  // LUNITS 2, LUPREC 4
  EXPECT_STREQ(buf, "1.0000");
  EXPECT_EQ(acdbRToS(1.0, 6, 2, buf), RTERROR);
  EXPECT_EQ(acdbRToS(1.0, 2, 9, buf), RTERROR);
  char tiny[4];
  // "1234.50" needs eight bytes with its terminator, more than the four given, so the call fails
  // rather than cutting the text.
  EXPECT_EQ(acdbRToS(1234.5, 2, 2, tiny, sizeof tiny), RTERROR);
}

TEST_F(Conversions, DisToFReadsEachUnitModeAndRejectsTheRest) {
  struct Case {
    const char* text;
    int unit;
    bool ok;
    double value;
  };
  // Mode 3 reads "2'6.5\"" as 2 × 12 + 6.5 = 30.5. A unit suffix, a decimal comma, a foot mark in
  // decimal mode and a zero denominator are all refused.
  const Case cases[] = {
      {"12.5", 2, true, 12.5},        {" -3 ", 2, true, -3},        {"1e3", 2, true, 1000},
      {"123.456", 4, true, 123.456},  // decimal input in architectural mode (point files)
      {"2'6.5\"", 3, true, 30.5},     {"2'-6 1/2\"", 4, true, 30.5}, {"3 1/2", 5, true, 3.5},
      {"-1'", 4, true, -12},          {"", 2, false, 0},           {"12,5", 2, false, 0},
      {"abc", 2, false, 0},           {"2'6", 2, false, 0},         {"1/0", 5, false, 0},
      {"12.5m", 2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting at -99 shows that a refused text leaves the output untouched.
    double v = -99;
    EXPECT_EQ(acdbDisToF(c.text, c.unit, &v), c.ok ? RTNORM : RTERROR);
    EXPECT_DOUBLE_EQ(v, c.ok ? c.value : -99);
  }
}

TEST_F(Conversions, PolarAngleDistanceAndIntersections) {
  const ads_point o = {1, 1, 5};
  ads_point p;
  // From (1,1,5), angle π/2 and distance 2 reach (1,3); z is carried over from the base point.
  acutPolar(o, M_PI / 2, 2, p);
  EXPECT_NEAR(p[0], 1, 1e-12);
  EXPECT_NEAR(p[1], 3, 1e-12);
  EXPECT_EQ(p[2], 5);
  const ads_point q = {0, 0, 5};
  EXPECT_NEAR(acutAngle(o, q), 5 * M_PI / 4, 1e-12);
  EXPECT_NEAR(acutDistance(o, q), std::sqrt(2.0), 1e-12);

  struct Case {
    const char* what;
    double a1[3], a2[3], b1[3], b2[3];
    int teston, status;
    double x, y, z;
  };
  const Case cases[] = {
      {"crossing segments", {0, 0, 0}, {2, 2, 2}, {0, 2, 0}, {2, 0, 0}, 1, RTNORM, 1, 1, 1},
      {"off the segments, tested", {0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, 1, RTNONE, 0, 0, 0},
      {"off the segments, lines", {0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, 0, RTNORM, 3, 0, 0},
      {"parallel", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 0, RTNONE, 0, 0, 0},
      {"degenerate", {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, 0, RTNONE, 0, 0, 0},
      {"touching at an end", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 5, 0}, 1, RTNORM, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ads_point r = {0, 0, 0};
    ASSERT_EQ(acdbInters(c.a1, c.a2, c.b1, c.b2, c.teston, r), c.status);
    if (c.status != RTNORM) continue;
    EXPECT_NEAR(r[0], c.x, 1e-12);
    EXPECT_NEAR(r[1], c.y, 1e-12);
    EXPECT_NEAR(r[2], c.z, 1e-12);
  }
}

TEST_F(Conversions, TextBoxUsesTheWidthModelAndTheTextsSize) {
  ads_point lo, hi;
  // A descending letter drops the box below the baseline; 40 and 41 scale it.
  resbuf* text = acutBuildList(RTDXF0, "TEXT", 1, "Pgy", 40, 2.0, 41, 0.5, 50, 1.0, 0);
  ASSERT_EQ(acedTextBox(text, lo, hi), RTNORM);
  acutRelRb(text);
  EXPECT_DOUBLE_EQ(hi[0] - lo[0], zr::ge::textWidth("Pgy", 2.0, 0.5));
  EXPECT_DOUBLE_EQ(lo[1], -0.5);
  EXPECT_DOUBLE_EQ(hi[1], 2.0);
  // Without a height, TEXTSIZE.
  resbuf* bare = acutBuildList(1, "AB", 0);
  ASSERT_EQ(acedTextBox(bare, lo, hi), RTNORM);
  acutRelRb(bare);
  EXPECT_DOUBLE_EQ(hi[1], 2.5);
  EXPECT_DOUBLE_EQ(lo[1], 0);
  // A list without text, or with a zero height, gives no box.
  resbuf* none = acutBuildList(40, 1.0, 0);
  EXPECT_EQ(acedTextBox(none, lo, hi), RTERROR);
  acutRelRb(none);
  resbuf* flat = acutBuildList(1, "A", 40, 0.0, 0);
  EXPECT_EQ(acedTextBox(flat, lo, hi), RTERROR);
  acutRelRb(flat);
}

}  // namespace
}  // namespace zr::ed::test
