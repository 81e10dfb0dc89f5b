// Output, alerts, the progress meter, transient graphics and system variables.
#include "ed/aced.h"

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
