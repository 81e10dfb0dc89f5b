// Host commands run by acedCommand/acedCmd and at the command line.
#include "ed/hostcommands.h"

#include "ed/hostcommandsinternal.h"
#include "edfixture.h"

namespace zr::ed::test {
namespace {

// Collects answers until Enter, like a command that takes a list of vertices.
class Collect : public HostCommand {
 public:
  // The pointer is only stored, not owned; the fixture passes the address of its own `got` vector,
  // so answers land where the test reads them.
  explicit Collect(std::vector<std::string>* out) : out_(out) {}
  // Returns RTNORM on Enter to end the command, kHostCommandMore to ask for another answer, and
  // RTERROR to refuse one.
  int answer(const HostAnswer& a) override {
    if (a.kind == HostAnswer::Enter) return RTNORM;
    double p[3];
    // Points are tried before numbers, and only the truncated x is recorded: the answer (3,4,5)
    // becomes "pt 3".
    if (a.asPoint(p)) {
      out_->push_back("pt " + std::to_string(static_cast<int>(p[0])));
      return kHostCommandMore;
    }
    double n;
    if (a.asNumber(n)) {
      out_->push_back("n " + std::to_string(static_cast<int>(n)));
      return kHostCommandMore;
    }
    // The comma expression records the keyword as keyword() gives it and then asks for more. The
    // tests expect "_Make" to be recorded as "MAKE" and "bad" to be refused as "BAD".
    return a.keyword() == "BAD" ? RTERROR : (out_->push_back(a.keyword()), kHostCommandMore);
  }
  // Printed once for each answer asked on the command line, so three answers read from the
  // terminal print it three times.
  std::string prompt() const override { return "\nValeur : "; }

 private:
  std::vector<std::string>* out_;
};

class HostCommands : public EdTest {
 protected:
  void SetUp() override {
    EdTest::SetUp();
    registerEditorCommands();
    // The factory captures `this`, so every COLLECT run builds a fresh Collect that writes into
    // this fixture's `got`.
    registerHostCommand("COLLECT", [this] { return std::make_unique<Collect>(&got); });
  }
  void TearDown() override {
    // Cancels any command still waiting for answers, so the next test does not start inside it.
    cancelHostCommand();
    unregisterHostCommand("COLLECT");
    EdTest::TearDown();
  }
  std::vector<std::string> got;
};

TEST_F(HostCommands, ZoomWindowPreviousCentreAndFactor) {
  // A screen twice as wide as high, so a window's width or height decides the view size, whichever
  // needs more room.
  state.screenWidth = 200;
  state.screenHeight = 100;
  const ads_point lo = {0, 0, 0}, hi = {40, 10, 0};
  ASSERT_EQ(acedCommand(RTSTR, "_.ZOOM", RTPOINT, lo, RTPOINT, hi, 0), RTNORM);
  EXPECT_EQ(state.viewCenter[0], 20);
  EXPECT_EQ(state.viewCenter[1], 5);
  EXPECT_EQ(state.viewSize, 20);  // the width decides on a screen twice as wide as high
  // Centre mode with a height of 4 moves the centre to (0,0).
  ASSERT_EQ(acedCommand(RTSTR, "_.ZOOM", RTSTR, "_C", RTPOINT, lo, RTREAL, 4.0, 0), RTNORM);
  EXPECT_EQ(state.viewSize, 4);
  // "2x" zooms relative to the current view: 4 / 2 = 2.
  ASSERT_EQ(acedCommand(RTSTR, "ZOOM", RTSTR, "2x", 0), RTNORM);
  EXPECT_EQ(state.viewSize, 2);
  // Each "_P" goes back one view, 2 to 4, then 4 to 20, and the second restores the first window's
  // centre.
  ASSERT_EQ(acedCommand(RTSTR, "_.ZOOM", RTSTR, "_P", 0), RTNORM);
  EXPECT_EQ(state.viewSize, 4);
  ASSERT_EQ(acedCommand(RTSTR, "_.ZOOM", RTSTR, "_P", 0), RTNORM);
  EXPECT_EQ(state.viewSize, 20);
  EXPECT_EQ(state.viewCenter[0], 20);
  // Extents of the drawing.
  drawing.add(acutBuildList(RTDXF0, "LINE", 0), 100, 100, 120, 110);
  // The line's box (100,100)-(120,110) gives centre (110,105); its 20 units of width need a height
  // of 10 on this screen.
  ASSERT_EQ(acedCommand(RTSTR, "_.ZOOM", RTSTR, "_E", 0), RTNORM);
  EXPECT_EQ(state.viewCenter[0], 110);
  EXPECT_EQ(state.viewCenter[1], 105);
  EXPECT_EQ(state.viewSize, 10);
  // A zero-size window is refused.
  EXPECT_EQ(acedCommand(RTSTR, "_.ZOOM", RTPOINT, lo, RTPOINT, lo, 0), RTERROR);
  EXPECT_FALSE(hostCommandActive());
}

TEST_F(HostCommands, AnswersMaySpreadOverSeveralCalls) {
  const ads_point p = {3, 4, 5};
  // This call only starts COLLECT; the command stays active and takes answers from later calls.
  ASSERT_EQ(acedCommand(RTSTR, "_COLLECT", 0), RTNORM);
  EXPECT_TRUE(hostCommandActive());
  ASSERT_EQ(acedCommand(RT3DPOINT, p, 0), RTNORM);
  ASSERT_EQ(acedCommand(RTSHORT, 7, RTSTR, "_Make", 0), RTNORM);
  // An empty string is Enter, which ends the command.
  ASSERT_EQ(acedCommand(RTSTR, "", 0), RTNORM);
  EXPECT_FALSE(hostCommandActive());
  EXPECT_EQ(got, (std::vector<std::string>{"pt 3", "n 7", "MAKE"}));

  // The same from a chain, with a pause answered on the command line.
  got.clear();
  answers({"12,0"});
  // The "\\" pause takes its answer, "12,0", from the queued command-line answers.
  resbuf* chain = acutBuildList(RTSTR, "COLLECT", RTSTR, "\\", RTSTR, "", 0);
  ASSERT_EQ(acedCmd(chain), RTNORM);
  acutRelRb(chain);
  EXPECT_EQ(got, (std::vector<std::string>{"pt 12"}));

  // A refused answer ends the command with RTERROR.
  EXPECT_EQ(acedCommand(RTSTR, "COLLECT", RTSTR, "bad", RTSHORT, 1, 0), RTERROR);
  EXPECT_FALSE(hostCommandActive());
}

TEST_F(HostCommands, UnknownCommandsAndCommandLineRuns) {
  EXPECT_EQ(acedCommand(RTSTR, "_NOSUCH", 0), RTERROR);
  EXPECT_NE(output().find("Commande inconnue \"_NOSUCH\"."), std::string::npos);
  const ads_point p = {0, 0, 0};
  EXPECT_EQ(acedCommand(RTPOINT, p, 0), RTERROR);  // a point names no command

  // "1,1" gives "pt 1", "x" gives "X", and "" ends the command. The lower-case name still finds
  // COLLECT.
  answers({"1,1", "x", ""});
  EXPECT_EQ(runHostCommand("collect"), RTNORM);
  EXPECT_EQ(got, (std::vector<std::string>{"pt 1", "X"}));
  EXPECT_EQ(output(), "\nValeur : \nValeur : \nValeur : ");
  // "*cancel*" ends the run with RTCAN, and no command is left active.
  answers({"1,1", "*cancel*"});
  EXPECT_EQ(runHostCommand("COLLECT"), RTCAN);
  EXPECT_FALSE(hostCommandActive());

  // A simple command pulls the call's arguments, then the command line.
  std::vector<std::string> seen;
  registerSimpleHostCommand("ECHO2", [&](HostCommandInput& in) {
    for (int i = 0; i < 2; ++i) {
      HostAnswer a;
      // next() hands out the call's own arguments first and then reads the command line, so
      // "argument" comes before "du terminal".
      if (in.next("\nTexte : ", a) != RTNORM) return RTCAN;
      seen.push_back(a.text);
    }
    return RTNORM;
  });
  answers({"du terminal"});
  EXPECT_EQ(acedCommand(RTSTR, "ECHO2", RTSTR, "argument", 0), RTNORM);
  EXPECT_EQ(seen, (std::vector<std::string>{"argument", "du terminal"}));
  unregisterHostCommand("ECHO2");
  EXPECT_FALSE(isHostCommand("ECHO2"));
}

}  // namespace
}  // namespace zr::ed::test
