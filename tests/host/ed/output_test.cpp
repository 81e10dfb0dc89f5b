// Output, alerts, the progress meter, transient graphics and system variables.
#include "ed/aced.h"

#include "ed/outputinternal.h"
#include "ed/sysvarsinternal.h"
#include "edfixture.h"

namespace zr::ed::test {
namespace {

using Output = EdTest;

TEST_F(Output, PrintfAlertAndFailGoToTheCommandLine) {
  alerts().clear();
  EXPECT_EQ(acutPrintf("\rPoint No:%4d  X=%8.3f", 10, 1.5), RTNORM);
  EXPECT_EQ(acedAlert("Terrain non spécifié"), RTNORM);
  acdbFail("\nMemoire insuffisante !");
  EXPECT_EQ(output(), "\rPoint No:  10  X=   1.500\n** Terrain non spécifié **\n\nMemoire insuffisante !");
  EXPECT_EQ(alerts(), std::vector<std::string>{"Terrain non spécifié"});
}

TEST_F(Output, ProgressMeterClampsAndPrintsNothingInAScript) {
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(3), -1);  // no meter yet
  EXPECT_EQ(acedSetStatusBarProgressMeter("Triangulation", 10, 0), -1);
  ASSERT_EQ(acedSetStatusBarProgressMeter("Triangulation", 0, 100), 0);
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(150), 0);
  EXPECT_EQ(progressMeter().pos, 100);
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(-5), 0);
  EXPECT_EQ(progressMeter().pos, 0);
  EXPECT_EQ(progressMeter().label, "Triangulation");
  acedRestoreStatusBar();
  EXPECT_FALSE(progressMeter().active);
  EXPECT_EQ(output(), "");
}

TEST_F(Output, TransientGraphicsAreRecordedPerViewport) {
  const ads_point a = {0, 0, 0}, b = {1, 1, 0};
  ASSERT_EQ(acedGrDraw(a, b, 3, 0), RTNORM);
  state.currentViewport = 3;
  ASSERT_EQ(acedGrDraw(b, a, 1, 1), RTNORM);
  resbuf* vecs = acutBuildList(RTSHORT, -2, RTPOINT, a, RTPOINT, b, RTSHORT, 5, RT3DPOINT, b,
                               RT3DPOINT, a, 0);
  ads_matrix shift = {{1, 0, 0, 10}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  ASSERT_EQ(acedGrVecs(vecs, shift), RTNORM);
  acutRelRb(vecs);
  ASSERT_EQ(state.graphics[3].size(), 3u);
  EXPECT_TRUE(state.graphics[3][1].highlight);
  EXPECT_EQ(state.graphics[3][1].color, 2);
  EXPECT_EQ(state.graphics[3][1].from[0], 10);
  EXPECT_EQ(state.graphics[3][2].color, 5);
  EXPECT_FALSE(state.graphics[3][2].highlight);

  resbuf* odd = acutBuildList(RTSHORT, 1, RTPOINT, a, 0);  // a point without its pair
  EXPECT_EQ(acedGrVecs(odd, nullptr), RTERROR);
  acutRelRb(odd);
  EXPECT_EQ(state.graphics[3].size(), 3u);

  acgsRemoveAnonymousGraphics(3);
  EXPECT_EQ(state.graphics.count(3), 0u);
  EXPECT_EQ(state.graphics[2].size(), 1u);
  state.currentViewport = 2;
  acedRedraw(nullptr, 0);
  EXPECT_TRUE(state.graphics[2].empty());
  acedGrDraw(a, b, 3, 0);
  acgsRemoveAnonymousGraphics(0);
  EXPECT_TRUE(state.graphics.empty());

  const ads_name e = {4, 77};
  acedRedraw(e, 3);
  EXPECT_EQ(state.highlighted.count(4), 1u);
  acedRedraw(e, 4);
  EXPECT_EQ(state.highlighted.count(4), 0u);
  EXPECT_EQ(acedRedraw(e, 9), RTERROR);
}

// A screen of 16 x 16 pixels one unit wide, centred on (0, 0): a quarter of its pixels (64
// vectors) kept as drawn, then only what lights a pixel not yet lit in its colour; full at 64
// times its pixels drawn or 4 times kept.
TEST_F(Output, TransientGraphicsKeepWhatTheScreenCanShow) {
  state.screenWidth = state.screenHeight = 16;
  state.viewSize = 16;
  const TransientGraphics& g = state.graphics[state.currentViewport];
  auto trace = [](double x0, double y0, double x1, double y1, int couleur) {
    const ads_point a = {x0, y0, 0}, b = {x1, y1, 0};
    return acedGrDraw(a, b, couleur, 0);
  };
  for (int i = 0; i < 64 + 100; ++i) ASSERT_EQ(trace(0.2, 0.2, 0.7, 0.7, 1), RTNORM) << i;
  EXPECT_EQ(g.size(), 64u);
  EXPECT_EQ(g.drawn(), 164u);
  struct Cas {
    const char* quoi;
    double x0, y0, x1, y1;
    int couleur;
    bool garde;
  } cas[] = {
      {"the same pixel again", 0.1, 0.9, 0.9, 0.1, 1, false},
      {"a pixel not lit yet", 3.5, 3.5, 3.6, 3.6, 1, true},
      {"the same pixel in another colour", 0.2, 0.2, 0.7, 0.7, 2, true},
      {"off the screen", 100, 100, 101, 101, 1, false},
      {"across the screen", -20, -7.5, 20, -7.5, 1, true},
      {"along the line already drawn", -6, -7.5, 6, -7.5, 1, false},
      {"ending one pixel further", -6, -7.5, 6, -6.5, 1, true},
  };
  for (const Cas& c : cas) {
    const size_t avant = g.size();
    ASSERT_EQ(trace(c.x0, c.y0, c.x1, c.y1, c.couleur), RTNORM) << c.quoi;
    EXPECT_EQ(g.size(), avant + (c.garde ? 1 : 0)) << c.quoi;
  }
  const std::map<int, uint64_t> attendu = {{1, 170}, {2, 1}};
  EXPECT_EQ(g.drawnByColour(), attendu);
  // Another view: nothing is lit in it yet.
  state.viewSize = 8;
  const size_t avant = g.size();
  trace(0.2, 0.2, 0.7, 0.7, 1);
  EXPECT_EQ(g.size(), avant + 1);
  // The kept vectors read back as drawn, in order: exactly the first quarter of the pixels, the
  // others within far less than a pixel.
  const std::vector<TransientVector> copie = g;
  ASSERT_EQ(copie.size(), g.size());
  EXPECT_EQ(copie[63].to[1], 0.7);
  EXPECT_NEAR(copie.back().from[0], 0.2, 1e-6);
  EXPECT_NEAR(copie[64].to[1], 3.6, 1e-6);
  EXPECT_EQ(copie[65].color, 2);

  // Full after 64 times the pixels drawn: the vector is refused and not counted.
  acedRedraw(nullptr, 0);
  const TransientGraphics& h = state.graphics[state.currentViewport];
  for (int i = 0; i < 64 * 256; ++i) ASSERT_EQ(trace(0.2, 0.2, 0.7, 0.7, 1), RTNORM) << i;
  EXPECT_EQ(trace(0.2, 0.2, 0.7, 0.7, 1), RTERROR);
  EXPECT_EQ(h.drawn(), 64u * 256u);
  EXPECT_EQ(h.refused(), 1u);
  // Or after 4 times the pixels kept: every pixel in 4 colours, then a fifth.
  acedRedraw(nullptr, 0);
  state.viewSize = 16;
  const TransientGraphics& k = state.graphics[state.currentViewport];
  for (int couleur = 1; couleur <= 4; ++couleur)
    for (int x = -8; x < 8; ++x)
      for (int y = -8; y < 8; ++y) ASSERT_EQ(trace(x + 0.5, y + 0.5, x + 0.5, y + 0.5, couleur), RTNORM);
  EXPECT_EQ(k.size(), 1024u);
  EXPECT_EQ(trace(0.5, 0.5, 0.5, 0.5, 5), RTERROR);
}

TEST_F(Output, SystemVariablesKeepTypesDefaultsAndReadOnlyFlags) {
  struct Case {
    const char* name;
    short type;
  };
  const Case types[] = {{"VIEWSIZE", RTREAL},   {"viewctr", RT3DPOINT}, {"SCREENSIZE", RTPOINT},
                        {"CVPORT", RTSHORT},    {"DWGPREFIX", RTSTR},   {"DWGNAME", RTSTR},
                        {"CMDECHO", RTSHORT},   {"CECOLOR", RTSTR},     {"CLAYER", RTSTR},
                        {"TEXTSTYLE", RTSTR},   {"TEXTSIZE", RTREAL},   {"PICKSTYLE", RTSHORT},
                        {"OSMODE", RTSHORT},    {"ERRNO", RTSHORT},     {"TILEMODE", RTSHORT},
                        {"PICKBOX", RTSHORT},   {"LASTPOINT", RT3DPOINT}};
  for (const Case& c : types) {
    SCOPED_TRACE(c.name);
    resbuf rb{};
    ASSERT_EQ(acedGetVar(c.name, &rb), RTNORM);
    EXPECT_EQ(rb.restype, c.type);
    if (rb.restype == RTSTR) std::free(rb.resval.rstring);
  }
  resbuf rb{};
  EXPECT_EQ(acedGetVar("NOSUCHVAR", &rb), RTERROR);

  // OSMODE round trip with the 16384 bit, as the object-snap switch does.
  ASSERT_EQ(acedGetVar("OSMODE", &rb), RTNORM);
  rb.resval.rint = 39 | 0x4000;
  ASSERT_EQ(acedSetVar("OSMODE", &rb), RTNORM);
  EXPECT_EQ(sysVarInt("OSMODE"), 16423);

  resbuf value{};
  value.restype = RTREAL;
  value.resval.rreal = 12;
  EXPECT_EQ(acedSetVar("VIEWSIZE", &value), RTERROR);  // read-only
  EXPECT_EQ(acedSetVar("PICKBOX", &value), RTNORM);    // a whole real for an integer
  EXPECT_EQ(sysVarInt("PICKBOX"), 12);
  value.resval.rreal = 1.5;
  EXPECT_EQ(acedSetVar("PICKBOX", &value), RTERROR);
  value.resval.rreal = 500;
  EXPECT_EQ(acedSetVar("PICKBOX", &value), RTERROR);  // out of range
  value.restype = RTSTR;
  value.resval.rstring = const_cast<char*>("MNT");
  EXPECT_EQ(acedSetVar("CLAYER", &value), RTNORM);
  EXPECT_EQ(acedSetVar("TEXTSIZE", &value), RTERROR);  // wrong type
  EXPECT_EQ(sysVarString("clayer"), "MNT");

  // Per-document values: another document has its own.
  EdDocState other;
  setCurrentDocState(&other);
  EXPECT_EQ(sysVarString("CLAYER"), "0");
  EXPECT_EQ(sysVarInt("PICKBOX"), 12);  // a session value
  setCurrentDocState(&state);
  EXPECT_EQ(sysVarString("CLAYER"), "MNT");
  state.viewSize = 250;
  EXPECT_EQ(sysVarReal("VIEWSIZE"), 250);
}

}  // namespace
}  // namespace zr::ed::test
