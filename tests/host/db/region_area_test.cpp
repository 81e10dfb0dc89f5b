// Region areas from modeller text written by hand: circles, arcs, ellipses, holes, a placed body,
// and the regions whose data cannot be read (another kind of edge, a broken loop). Expected
// areas are the closed forms written beside each case.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "db/acisregion.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A version 400 body: records 0 body, 1 lump, 2 shell, 3 face, 4 plane; `loops` follow from 5
// and hold the loops, coedges, edges, vertices, curves and points. `transform` is "$-1" or a
// pointer to a transform record given in `loops`.
std::vector<std::string> body(const std::string& firstLoop, const std::string& records,
                              const std::string& transform = "$-1") {
  return {"400 0 1 0", "@8 zurerev @4 ACIS @0 ", "1 9.9999999999999995e-007 1e-010",
          "body $-1 $1 $-1 " + transform + " #",
          "lump $-1 $-1 $2 $0 #",
          "shell $-1 $-1 $-1 $3 $-1 $1 #",
          "face $-1 $-1 " + firstLoop + " $2 $-1 $4 forward single #",
          "plane-surface $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #",
          records,
          "End-of-ACIS-data"};
}

// A full ellipse as one loop (records 5 to 10): centre, normal, major axis, ratio.
std::string ellipseLoop(const std::string& centre, const std::string& normal, const std::string& major,
                        const std::string& ratio, const std::string& start, const char* coedgeSense = "forward") {
  return "loop $-1 $-1 $6 $3 #\n"
         "coedge $-1 $6 $6 $-1 $7 " + std::string(coedgeSense) + " $5 $-1 #\n"
         "edge $-1 $8 $8 $6 $9 forward #\n"
         "vertex $-1 $7 $10 #\n"
         "ellipse-curve $-1 " + centre + " " + normal + " " + major + " " + ratio + " I I #\n"
         "point $-1 " + start + " #";
}

TEST(RegionArea, ClosedFormsOfCurvedAndPlacedRegions) {
  // Half disc of radius 3: a line from (-3 0) to (3 0), then the arc back through (0 3).
  const std::string halfDisc =
      "loop $-1 $-1 $6 $3 #\n"
      "coedge $-1 $7 $7 $-1 $8 forward $5 $-1 #\n"
      "coedge $-1 $6 $6 $-1 $9 forward $5 $-1 #\n"
      "edge $-1 $10 $11 $6 $12 forward #\n"
      "edge $-1 $11 $10 $7 $13 forward #\n"
      "vertex $-1 $8 $14 #\n"
      "vertex $-1 $8 $15 #\n"
      "straight-curve $-1 -3 0 0 1 0 0 I I #\n"
      "ellipse-curve $-1 0 0 0 0 0 1 3 0 0 1 I I #\n"
      "point $-1 -3 0 0 #\n"
      "point $-1 3 0 0 #";
  // Square 10 x 10 with a hole of radius 2 at its centre, the hole's circle turning the other
  // way (normal -z).
  const std::string squareWithHole =
      "loop $-1 $21 $6 $3 #\n"            // 5 outer
      "coedge $-1 $7 $9 $-1 $10 forward $5 $-1 #\n"  // 6
      "coedge $-1 $8 $6 $-1 $11 forward $5 $-1 #\n"  // 7
      "coedge $-1 $9 $7 $-1 $12 forward $5 $-1 #\n"  // 8
      "coedge $-1 $6 $8 $-1 $13 forward $5 $-1 #\n"  // 9
      "edge $-1 $14 $15 $6 $18 forward #\n"          // 10
      "edge $-1 $15 $16 $7 $29 forward #\n"          // 11
      "edge $-1 $16 $17 $8 $30 forward #\n"          // 12
      "edge $-1 $17 $14 $9 $31 forward #\n"          // 13
      "vertex $-1 $10 $19 #\n"                       // 14 (0 0)
      "vertex $-1 $11 $20 #\n"                       // 15 (10 0)
      "vertex $-1 $12 $26 #\n"                       // 16 (10 10)
      "vertex $-1 $13 $27 #\n"                       // 17 (0 10)
      "straight-curve $-1 0 0 0 1 0 0 I I #\n"       // 18 bottom side
      "point $-1 0 0 0 #\n"                          // 19
      "point $-1 10 0 0 #\n"                         // 20
      "loop $-1 $-1 $22 $3 #\n"                      // 21 hole
      "coedge $-1 $22 $22 $-1 $23 forward $21 $-1 #\n"  // 22
      "edge $-1 $24 $24 $22 $25 forward #\n"         // 23
      "vertex $-1 $23 $28 #\n"                       // 24
      "ellipse-curve $-1 5 5 0 0 0 -1 2 0 0 1 I I #\n"  // 25
      "point $-1 10 10 0 #\n"                        // 26
      "point $-1 0 10 0 #\n"                         // 27
      "point $-1 7 5 0 #\n"                          // 28
      "straight-curve $-1 10 0 0 0 1 0 I I #\n"      // 29 right side
      "straight-curve $-1 10 10 0 -1 0 0 I I #\n"    // 30 top side
      "straight-curve $-1 0 10 0 0 -1 0 I I #";      // 31 left side
  struct Case {
    const char* what;
    std::vector<std::string> sat;
    double area;
  } cases[] = {
      {"circle r 2", body("$5", ellipseLoop("1 1 0", "0 0 1", "2 0 0", "1", "3 1 0")), 4 * kPi},
      {"circle r 2 walked backwards", body("$5", ellipseLoop("1 1 0", "0 0 1", "2 0 0", "1", "3 1 0", "reversed")),
       4 * kPi},
      {"ellipse 4 x 2, axis along y", body("$5", ellipseLoop("0 0 0", "0 0 1", "0 4 0", "0.5", "0 4 0")), 8 * kPi},
      {"half disc r 3", body("$5", halfDisc), 4.5 * kPi},
      {"square 10 with a hole r 2", body("$5", squareWithHole), 100 - 4 * kPi},
      // The body scaled by 2 (and moved): the circle of radius 2 becomes one of radius 4.
      {"circle r 2 placed at scale 2",
       body("$5", ellipseLoop("1 1 0", "0 0 1", "2 0 0", "1", "3 1 0") +
                      "\ntransform $-1 1 0 0 0 1 0 0 0 1 10 20 0 2 no_rotate no_reflect no_shear #",
            "$11"),
       16 * kPi},
  };
  for (const Case& c : cases) {
    const zr::db::RegionArea r = zr::db::regionAreaFromSat(c.sat);
    ASSERT_TRUE(r.ok) << c.what << ": " << r.why;
    EXPECT_NEAR(r.area, c.area, 1e-9) << c.what;
  }
}

TEST(RegionArea, DataThatCannotBeReadSaysWhy) {
  const std::string spline =
      "loop $-1 $-1 $6 $3 #\ncoedge $-1 $6 $6 $-1 $7 forward $5 $-1 #\nedge $-1 $8 $8 $6 $9 forward #\n"
      "vertex $-1 $7 $10 #\nintcurve-curve $-1 forward { exactcur nubs 3 open 2 0 3 1 3 } I I #\n"
      "point $-1 0 0 0 #";
  // The coedge's next leads to a record that is no coedge.
  const std::string broken =
      "loop $-1 $-1 $6 $3 #\ncoedge $-1 $9 $6 $-1 $7 forward $5 $-1 #\nedge $-1 $8 $8 $6 $9 forward #\n"
      "vertex $-1 $7 $10 #\nellipse-curve $-1 0 0 0 0 0 1 1 0 0 1 I I #\npoint $-1 1 0 0 #";
  struct Case {
    const char* what;
    std::vector<std::string> sat;
    bool damaged;
    const char* says;
  } cases[] = {
      {"spline edge", body("$5", spline), false, "intcurve-curve"},
      {"broken loop", body("$5", broken), true, "enregistrement 6"},
      {"loop pointer out of range", body("$99", ""), true, "enregistrement 3"},
      {"nothing", {}, false, "aucune donnée"},
      {"header only", {"700 0 1 0"}, false, "aucun corps"},
  };
  for (const Case& c : cases) {
    const zr::db::RegionArea r = zr::db::regionAreaFromSat(c.sat);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.damaged, c.damaged) << c.what;
    EXPECT_NE(r.why.find(c.says), std::string::npos) << c.what << ": " << r.why;
  }
}

TEST(RegionArea, StoredTextIsDecoded) {
  // Each character but the space is stored as 159 - c.
  EXPECT_EQ(zr::db::decodeModelerText("=0;& {rn |"), "body $-1 #");
}

}  // namespace
