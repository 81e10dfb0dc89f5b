// Region areas from modeller text written by hand: circles, arcs, ellipses, holes, a placed body,
// and the regions whose data cannot be read (another kind of edge, a broken loop). Expected
// areas are the closed forms written beside each case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "db/acisregion.h"
#include "db/loopgeometry.h"
#include "db/modelerdata.h"
#include "modeleur_binaire.h"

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


// A quarter disc of radius r about the origin (records 5 to 20): the line (0 0)-(r 0), the arc
// to (0 r) about +z, the line back to the origin.
std::string quarterDisc(const std::string& r) {
  return "loop $-1 $-1 $6 $3 #\n"
         "coedge $-1 $7 $8 $-1 $9 forward $5 $-1 #\n"
         "coedge $-1 $8 $6 $-1 $10 forward $5 $-1 #\n"
         "coedge $-1 $6 $7 $-1 $11 forward $5 $-1 #\n"
         "edge $-1 $12 $13 $6 $15 forward #\n"
         "edge $-1 $13 $14 $7 $16 forward #\n"
         "edge $-1 $14 $12 $8 $17 forward #\n"
         "vertex $-1 $9 $18 #\n"
         "vertex $-1 $9 $19 #\n"
         "vertex $-1 $10 $20 #\n"
         "straight-curve $-1 0 0 0 1 0 0 I I #\n"
         "ellipse-curve $-1 0 0 0 0 0 1 " + r + " 0 0 1 I I #\n"
         "straight-curve $-1 0 " + r + " 0 0 -1 0 I I #\n"
         "point $-1 0 0 0 #\n"
         "point $-1 " + r + " 0 0 #\n"
         "point $-1 0 " + r + " 0 #";
}

// The body placed by the transform record that follows the loop's records (at `index`).
std::vector<std::string> placed(const std::string& records, const std::string& matrix, const std::string& scale,
                                const std::string& index) {
  return body("$5", records + "\ntransform $-1 " + matrix + " 0 0 0 " + scale + " no_rotate no_reflect no_shear #",
              "$" + index);
}

// Placements that mirror or stretch, and bodies far from the origin (map coordinates). Areas by
// hand: a quarter disc r 4 is 4 pi; a disc r 1 stretched twice along x is an ellipse of area
// 2 pi, its quarter pi / 2; squares of side s are s^2 wherever they lie.
TEST(RegionArea, PlacementsAndMapCoordinates) {
  constexpr const char* kMirror = "-1 0 0 0 1 0 0 0 1";
  constexpr const char* kStretch = "2 0 0 0 1 0 0 0 1";
  auto square = [](double x, double y, double side) {
    return polygonBody({{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}});
  };
  struct Case {
    const char* what;
    std::vector<std::string> sat;
    double area;
  } cases[] = {
      {"quarter disc r 4", body("$5", quarterDisc("4")), 4 * kPi},
      {"quarter disc r 4 mirrored", placed(quarterDisc("4"), kMirror, "1", "21"), 4 * kPi},
      {"quarter disc r 1 stretched x2", placed(quarterDisc("1"), kStretch, "1", "21"), kPi / 2},
      {"disc r 1 stretched x2", placed(ellipseLoop("0 0 0", "0 0 1", "1 0 0", "1", "1 0 0"), kStretch, "1", "11"),
       2 * kPi},
      {"disc r 1 mirrored", placed(ellipseLoop("0 0 0", "0 0 1", "1 0 0", "1", "1 0 0"), kMirror, "1", "11"), kPi},
      {"square 0.1 at Lambert coordinates", square(712345.678, 6612345.321, 0.1), 0.01},
      {"square 1 at Lambert coordinates", square(712345.678, 6612345.321, 1), 1},
      {"square 1 at 1.2e9", square(1.2e9, 1.2e9, 1), 1},
      {"disc r 0.1 at Lambert coordinates",
       body("$5", ellipseLoop("712345.678 6612345.321 0", "0 0 1", "0.1 0 0", "1", "712345.778 6612345.321 0")),
       0.01 * kPi},
  };
  for (const Case& c : cases) {
    const zr::db::RegionArea r = zr::db::regionAreaFromSat(c.sat);
    ASSERT_TRUE(r.ok) << c.what << ": " << r.why;
    EXPECT_NEAR(r.area, c.area, 1e-9 * std::max(1.0, c.area)) << c.what;
  }
}

// Extreme values give no area rather than a wrong or infinite one: a vertex at +1e308 on an
// ellipse centred at -1e308 (its distance to the curve is not a number), a placement scale of
// 1e-300, a header whose resolution would take any point for any other.
TEST(RegionArea, ExtremeValuesGiveNoArea) {
  std::vector<std::string> coarse = polygonBody({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
  coarse[2] = "1 1e300 1e-010";
  coarse[13] = "straight-curve $-1 -1 $-1 0 3 0 1 0 0 I I #";  // the bottom side's line 3 off its vertices
  struct Case {
    const char* what;
    std::vector<std::string> sat;
  } cases[] = {
      {"vertex and centre at the ends of the doubles",
       body("$5", ellipseLoop("-1e308 0 0", "0 0 1", "1 0 0", "1", "1e308 0 0"))},
      {"tiny scale", placed(ellipseLoop("0 0 0", "0 0 1", "1 0 0", "1", "1 0 0"), "1 0 0 0 1 0 0 0 1", "1e-300", "11")},
      {"coarse resolution", coarse},
  };
  for (const Case& c : cases) {
    const zr::db::RegionArea r = zr::db::regionAreaFromSat(c.sat);
    EXPECT_FALSE(r.ok) << c.what << ": " << r.area;
    EXPECT_FALSE(r.why.empty()) << c.what;
  }
}

// The same inconsistent and consistent bodies read from their text and from their binary form.
// Areas by hand: squares and rectangles.
TEST(RegionArea, ABodyGivesItsAreaOnlyWhenItHoldsTogether) {
  const std::vector<P> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  auto hole = [](double x0, double y0, double size) {  // clockwise
    return std::vector<P>{{x0, y0}, {x0, y0 + size}, {x0 + size, y0 + size}, {x0 + size, y0}};
  };
  auto replaced = [](std::vector<std::string> sat, size_t line, const std::string& text) {
    sat[line] = text;
    return sat;
  };
  const std::vector<std::string> plain = polygonBody({square});
  // Lines: 0-2 header, 3 body, 4 lump, 5 shell, 6 face, 7 plane, 8 loop (record 5), then each
  // side's coedge, edge, vertex, point, line (records 6 + 5 i ...).
  struct Case {
    const char* what;
    std::vector<std::string> sat;
    double area;         // < 0: no area
    const char* says;
  } cases[] = {
      {"square with a hole", polygonBody({square, hole(2, 2, 3)}), 91, ""},
      {"square with two holes", polygonBody({square, hole(1, 1, 2), hole(5, 5, 3)}), 87, ""},
      {"hole inside a hole", polygonBody({square, hole(1, 1, 8), hole(3, 3, 2)}), -1, "trou dans un autre trou"},
      {"hole touching the outer loop", polygonBody({square, hole(0, 2, 3)}), -1, "se touchent"},
      {"holes crossing", polygonBody({square, hole(1, 1, 4), hole(3, 3, 4)}), -1, "se coupent"},
      {"side folding back on the one before", polygonBody({{{0, 0}, {10, 0}, {5, 0}, {5, 5}}}), -1, "se coupent"},
      {"two faces apart", facesBody({{square}, {{{20, 0}, {30, 0}, {30, 10}, {20, 10}}}}), 200, ""},
      {"a face in another's hole", facesBody({{square, hole(2, 2, 6)}, {{{3, 3}, {7, 3}, {7, 7}, {3, 7}}}}), 80, ""},
      {"a face on another", facesBody({{square}, {{{2, 2}, {5, 2}, {5, 5}, {2, 5}}}}), -1, "faces qui se recouvrent"},
      {"faces crossing", facesBody({{square}, {{{5, 5}, {15, 5}, {15, 15}, {5, 15}}}}), -1, "faces qui se coupent"},
      {"coedge of another loop", replaced(plain, 9, "coedge $-1 -1 $-1 $11 $21 $-1 $7 forward $3 $-1 #"), -1,
       "enregistrement 6"},
      {"edge naming another coedge", replaced(plain, 10, "edge $-1 -1 $-1 $8 0 $13 10 $11 $10 forward #"), -1,
       "ne renvoie pas"},
      {"vertex of an edge it does not end", replaced(plain, 11, "vertex $-1 -1 $-1 $17 $9 #"), -1,
       "sommet ne renvoie pas"},
      {"edge ending at a vertex of its own", replaced(plain, 10, "edge $-1 -1 $-1 $8 0 $8 10 $6 $10 forward #"), -1,
       "contour ouvert"},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> binary = binaryForm(c.sat);
    const zr::db::RegionArea forms[] = {zr::db::regionAreaFromSat(c.sat),
                                        zr::db::regionAreaFromSab(binary.data(), binary.size())};
    for (const zr::db::RegionArea& r : forms) {
      SCOPED_TRACE(std::string(c.what) + (&r == forms ? " (text)" : " (binary)"));
      if (c.area >= 0) {
        ASSERT_TRUE(r.ok) << r.why;
        EXPECT_NEAR(r.area, c.area, 1e-9);
        continue;
      }
      EXPECT_FALSE(r.ok);
      EXPECT_TRUE(r.damaged);
      EXPECT_NE(r.why.find(c.says), std::string::npos) << r.why;
    }
  }
}

TEST(RegionArea, ABrokenBinaryFormSaysWhere) {
  const std::vector<uint8_t> good = binaryForm(polygonBody({{{0, 0}, {50, 0}, {50, 10}, {0, 10}}}));
  const zr::db::RegionArea whole = zr::db::regionAreaFromSab(good.data(), good.size());
  ASSERT_TRUE(whole.ok) << whole.why;
  EXPECT_NEAR(whole.area, 500, 1e-9);
  std::vector<uint8_t> unknownTag = good;
  unknownTag[good.size() / 2] = 0x40;
  std::vector<uint8_t> wide(good);
  std::memcpy(wide.data(), "ASM BinaryFile8", 15);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool damaged;
    const char* says;
  } cases[] = {
      {"cut in a record", std::vector<uint8_t>(good.begin(), good.end() - 40), true, "endommagées (octet"},
      {"unknown tag", unknownTag, true, "endommagées"},
      {"8-byte integers", wide, false, "8 octets"},
      {"not binary modeller data", std::vector<uint8_t>(good.begin() + 1, good.end()), true, "signature"},
  };
  for (const Case& c : cases) {
    const zr::db::RegionArea r = zr::db::regionAreaFromSab(c.bytes.data(), c.bytes.size());
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.damaged, c.damaged) << c.what;
    EXPECT_NE(r.why.find(c.says), std::string::npos) << c.what << ": " << r.why;
  }
}

// Altered data never ends the program nor gives a non-finite area: each byte of the binary
// form of a body with a hole changed in turn, each word of its text dropped in turn.
TEST(RegionArea, AlteredDataGivesAnAreaOrAReason) {
  const std::vector<std::string> sat = polygonBody({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{2, 2}, {2, 5}, {5, 5}, {5, 2}}});
  const std::vector<uint8_t> good = binaryForm(sat);
  auto sound = [](const zr::db::RegionArea& r) { return r.ok ? std::isfinite(r.area) && r.area >= 0 : !r.why.empty(); };
  for (size_t i = 0; i < good.size(); ++i) {
    for (uint8_t v : {uint8_t{0}, uint8_t{0x0C}, uint8_t{0xFF}}) {
      std::vector<uint8_t> b = good;
      b[i] = v;
      EXPECT_TRUE(sound(zr::db::regionAreaFromSab(b.data(), b.size()))) << "byte " << i;
    }
  }
  for (size_t l = 3; l < sat.size(); ++l) {
    std::istringstream in(sat[l]);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    for (size_t k = 0; k < words.size(); ++k) {
      std::string line;
      for (size_t j = 0; j < words.size(); ++j)
        if (j != k) line += words[j] + " ";
      std::vector<std::string> altered = sat;
      altered[l] = line;
      EXPECT_TRUE(sound(zr::db::regionAreaFromSat(altered))) << l << " " << k;
    }
  }
}

// Sides of rings that meet, in either sweep direction (rings stretched along x, then along y).
TEST(LoopSides, MeetingSidesAreFound) {
  using R = std::vector<zr::db::Point2>;
  const R square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    const char* what;
    std::vector<R> rings;
    zr::db::Crossing expected;
  } cases[] = {
      {"square and a square inside", {square, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}}, zr::db::Crossing::None},
      {"sides crossing", {square, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}}, zr::db::Crossing::Found},
      {"a corner on a side", {square, {{10, 5}, {12, 4}, {12, 6}}}, zr::db::Crossing::Found},
      {"sides along each other", {square, {{2, 0}, {4, 0}, {3, -2}}}, zr::db::Crossing::Found},
      {"a side turning back", {{{0, 0}, {10, 0}, {4, 0}, {4, 5}}}, zr::db::Crossing::Found},
      {"a thin strip", {{{0, 0}, {1000, 0}, {1000, 1}, {0, 1}}}, zr::db::Crossing::None},
  };
  for (const Case& c : cases) {
    for (bool turned : {false, true}) {
      zr::db::Rings rings;
      for (const R& r : c.rings) {
        rings.starts.push_back(static_cast<uint32_t>(rings.points.size()));
        for (zr::db::Point2 q : r) rings.points.push_back(turned ? zr::db::Point2{q.y, q.x} : q);
      }
      size_t ring = 99;
      EXPECT_EQ(zr::db::findCrossing(rings, 0, rings.count(), 1000, &ring), c.expected) << c.what << turned;
      if (c.expected == zr::db::Crossing::Found) {
        EXPECT_LT(ring, c.rings.size()) << c.what;
      }
      // Too few looks allowed: the sweep gives up rather than answering.
      if (c.rings.size() > 1) {
        EXPECT_EQ(zr::db::findCrossing(rings, 0, rings.count(), 1, &ring), zr::db::Crossing::TooComplex) << c.what;
      }
    }
  }
}

// Drawings cut the text in groups of their own length, words and all: the reader joins them.
TEST(RegionArea, TextCutAnywhereReadsTheSame) {
  const std::vector<std::string> sat = polygonBody({{{0, 0}, {50, 0}, {50, 10}, {0, 10}}});
  for (size_t cut : {1u, 3u, 7u, 250u}) {
    zr::db::SatTextReader reader;
    for (const std::string& line : sat)
      for (size_t at = 0; at < line.size() || at == 0; at += cut) reader.piece(line.substr(at, cut), at == 0);
    const zr::db::ModelerData data = reader.finish();
    const zr::db::RegionArea r = zr::db::regionArea(data);
    ASSERT_TRUE(r.ok) << cut << ": " << r.why;
    EXPECT_NEAR(r.area, 500, 1e-9) << cut;
  }
}

TEST(RegionArea, StoredTextIsDecoded) {
  // Each character but the space is stored as 159 - c.
  EXPECT_EQ(zr::db::decodeModelerText("=0;& {rn |"), "body $-1 #");
}

// The binary form read from the chunks a drawing stores it in, whatever their length.
TEST(RegionArea, BinaryFormReadChunkByChunk) {
  const std::vector<uint8_t> bytes =
      binaryForm(polygonBody({{{0, 0}, {50, 0}, {50, 10}, {0, 10}}, {{2, 2}, {2, 5}, {5, 5}, {5, 2}}}));
  struct Pieces : zr::db::ByteChunks {
    const std::vector<uint8_t>* all = nullptr;
    size_t length = 1, at = 0, limit = SIZE_MAX;
    bool next(const uint8_t*& p, size_t& n) override {
      const size_t end = std::min(limit, all->size());
      if (at >= end) return false;
      p = all->data() + at;
      n = std::min(length, end - at);
      at += n;
      return true;
    }
  };
  for (size_t length : {1u, 3u, 127u, 100000u}) {
    Pieces pieces;
    pieces.all = &bytes;
    pieces.length = length;
    const zr::db::RegionArea r = zr::db::regionArea(zr::db::readSab(pieces, bytes.size()));
    ASSERT_TRUE(r.ok) << length << ": " << r.why;
    EXPECT_NEAR(r.area, 491, 1e-9) << length;
  }
  // Chunks ending before the bytes said: broken where they end.
  Pieces cut;
  cut.all = &bytes;
  cut.length = 127;
  cut.limit = bytes.size() - 40;
  const zr::db::RegionArea r = zr::db::regionArea(zr::db::readSab(cut, bytes.size()));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.why.find("endommagées"), std::string::npos) << r.why;
}

// Rings inside others among many: a grid of 100 x 100 squares, with or without a small square
// inside one of them, and the outer ring passed over.
TEST(LoopSides, NestedRingsAmongMany) {
  for (bool withNested : {false, true}) {
    zr::db::Rings rings;
    auto add = [&rings](double x, double y, double side) {
      rings.starts.push_back(static_cast<uint32_t>(rings.points.size()));
      for (zr::db::Point2 q : {zr::db::Point2{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}})
        rings.points.push_back(q);
    };
    add(-1, -1, 1000);  // the outer ring, which holds them all
    for (int i = 0; i < 100; ++i)
      for (int j = 0; j < 100; ++j) add(3.0 * i, 3.0 * j, 2);
    if (withNested) add(3.0 * 57 + 0.5, 3.0 * 21 + 0.5, 1);
    size_t ring = 0;
    const zr::db::Crossing found = zr::db::findNested(rings, 0, rings.count(), 0, 1'000'000, &ring);
    EXPECT_EQ(found, withNested ? zr::db::Crossing::Found : zr::db::Crossing::None);
    if (withNested) {
      EXPECT_EQ(ring, rings.count() - 1);
    }
    EXPECT_EQ(zr::db::findNested(rings, 0, rings.count(), 0, 100, &ring), zr::db::Crossing::TooComplex);
  }
}

}  // namespace
