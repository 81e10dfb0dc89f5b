// The drag protocol: each drag takes one answer through the sampler.
#include "ed/jig.h"

#include "edfixture.h"

namespace zr::ed::test {
namespace {

// Samples a point with keywords, remembers it, and reports no change for a repeated point.
class PointJig : public AcEdJig {
 public:
  // Controls and keywords are set again on every sample. A point equal to the last one sampled
  // gives kNoChange, yet the second case below still ends kNormal with one more update.
  DragStatus sampler() override {
    setUserInputControls(static_cast<UserInputControls>(controls));
    setKeywordList("Origine Rotation Diagonale");
    AcGePoint3d p;
    const DragStatus st = acquirePoint(p);
    if (st != kNormal) return st;
    if (sampled && p.isEqualTo(last)) return kNoChange;
    last = p;
    sampled = true;
    return kNormal;
  }
  bool update() override {
    // Counts the drags that reached update; keyword, cancel and refused answers leave it
    // unchanged.
    ++updates;
    return true;
  }
  // Refuses zero and negative answers; without kNullResponseAccepted, Enter is refused as well.
  int controls = kNoZeroResponseAccepted | kNoNegativeResponseAccepted;
  AcGePoint3d last;
  bool sampled = false;
  int updates = 0;
};

using Jig = EdTest;

TEST_F(Jig, EachDragTakesOneAnswer) {
  PointJig jig;
  jig.setDispPrompt("\nOrigine Rotation Diagonale <Point sur le côté opposé>");
  struct Case {
    const char* what;
    std::vector<const char*> lines;
    AcEdJig::DragStatus status;
    int updates;  // after the drag
  };
  // The update counts add up over the cases: "zz" is asked again, "1,1" is then accepted, and the
  // count goes from 3 to 4.
  const Case cases[] = {
      {"a point", {"3,4"}, AcEdJig::kNormal, 1},
      {"the same point again is still final", {"3,4"}, AcEdJig::kNormal, 2},
      {"first keyword", {"o"}, AcEdJig::kKW1, 2},
      {"third keyword", {"DIAG"}, AcEdJig::kKW3, 2},
      {"Enter refused without kNullResponseAccepted", {"", "5,5"}, AcEdJig::kNormal, 3},
      {"escape", {"*cancel*"}, AcEdJig::kCancel, 3},
      {"a wrong answer asks again", {"zz", "1,1"}, AcEdJig::kNormal, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Console::instance().clearQueue();
    for (const char* l : c.lines) Console::instance().queue(l);
    EXPECT_EQ(jig.drag(), c.status);
    EXPECT_EQ(jig.updates, c.updates);
    EXPECT_EQ(Console::instance().queued(), 0u);
  }
  // The last accepted point is (1,1), from the final case.
  EXPECT_EQ(jig.last.x, 1);
  EXPECT_NE(output().find("<Point sur le côté opposé>"), std::string::npos);

  // Adding this control makes Enter end the drag with kNull.
  jig.controls |= AcEdJig::kNullResponseAccepted;
  answers({""});
  EXPECT_EQ(jig.drag(), AcEdJig::kNull);
}

TEST_F(Jig, DistancesAndAnglesFollowTheControls) {
  class DistJig : public AcEdJig {
   public:
    // The distance is measured from the origin: "0" is refused by kNoZeroResponseAccepted, then
    // the point (3,4) gives 5.
    DragStatus sampler() override { return acquireDist(value, AcGePoint3d(0, 0, 0)); }
    double value = 0;
  } jig;
  jig.setUserInputControls(AcEdJig::kNoZeroResponseAccepted);
  answers({"0", "3,4"});
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_DOUBLE_EQ(jig.value, 5);
}

}  // namespace
}  // namespace zr::ed::test
