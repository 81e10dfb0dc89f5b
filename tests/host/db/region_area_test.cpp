// Region areas from modeller text written by hand: circles, arcs, ellipses, holes, a placed body,
// and the regions whose data cannot be read (another kind of edge, a broken loop). Expected
// areas are the closed forms written beside each case.
#include <gtest/gtest.h>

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

// A version 700 body of faces whose loops are polygons (each turning the way its points go):
// records 0 body, 1 lump, 2 shell, then per face its face and plane records, and per loop its
// loop record and per side a coedge, an edge, the vertex it starts from, that vertex's point and
// its line.
struct P {
  double x, y;
};
std::vector<std::string> facesBody(const std::vector<std::vector<std::vector<P>>>& faces) {
  std::vector<std::string> sat = {"700 0 1 0", "@7 essais @4 ACIS @0 ", "1 9.9999999999999995e-007 1e-010",
                                  "body $-1 -1 $-1 $1 $-1 $-1 #", "lump $-1 -1 $-1 $-1 $2 $0 #",
                                  "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #"};
  auto ptr = [](long i) { return " $" + std::to_string(i); };
  long at = 3;
  for (size_t f = 0; f < faces.size(); ++f) {
    const long face = at;
    long size = 2;
    for (const auto& loop : faces[f]) size += 1 + 5 * static_cast<long>(loop.size());
    sat.push_back("face $-1 -1 $-1" + ptr(f + 1 < faces.size() ? face + size : -1) + ptr(face + 2) +
                  " $2 $-1" + ptr(face + 1) + " forward single #");
    sat.push_back("plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #");
    at = face + 2;
    for (size_t l = 0; l < faces[f].size(); ++l) {
      const std::vector<P>& pts = faces[f][l];
      const long n = static_cast<long>(pts.size());
      const long loop = at, first = loop + 1, next = first + 5 * n;
      sat.push_back("loop $-1 -1 $-1" + ptr(l + 1 < faces[f].size() ? next : -1) + ptr(first) + ptr(face) + " #");
      for (long i = 0; i < n; ++i) {
        const long c = first + 5 * i, j = (i + 1) % n, k = (i + n - 1) % n;
        const P a = pts[static_cast<size_t>(i)], b = pts[static_cast<size_t>(j)];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        std::ostringstream o;
        o.precision(17);
        o << "coedge $-1 -1 $-1" << ptr(first + 5 * j) << ptr(first + 5 * k) << " $-1" << ptr(c + 1) << " forward"
          << ptr(loop) << " $-1 #\nedge $-1 -1 $-1" << ptr(c + 2) << " 0" << ptr(first + 5 * j + 2) << " " << len
          << ptr(c) << ptr(c + 4) << " forward @7 unknown #\nvertex $-1 -1 $-1" << ptr(c + 1) << ptr(c + 3)
          << " #\npoint $-1 -1 $-1 " << a.x << " " << a.y << " 0 #\nstraight-curve $-1 -1 $-1 " << a.x << " "
          << a.y << " 0 " << (b.x - a.x) / len << " " << (b.y - a.y) / len << " 0 I I #";
        std::string line;
        for (std::istringstream r(o.str()); std::getline(r, line);) sat.push_back(line);
      }
      at = next;
    }
  }
  sat.push_back("End-of-ACIS-data");
  return sat;
}
std::vector<std::string> polygonBody(const std::vector<std::vector<P>>& loops) { return facesBody({loops}); }

// The binary form of decoded text records, tag by tag (a type "a-b" as the part "a" and the
// name "b", "$N" a pointer, numbers as doubles, senses as logicals, other words as strings).
std::vector<uint8_t> binaryForm(const std::vector<std::string>& sat) {
  std::vector<uint8_t> b;
  auto bytes = [&b](const void* p, size_t n) {
    const auto* c = static_cast<const uint8_t*>(p);
    b.insert(b.end(), c, c + n);
  };
  auto text = [&](uint8_t tag, const std::string& s) {
    b.push_back(tag);
    b.push_back(static_cast<uint8_t>(s.size()));
    bytes(s.data(), s.size());
  };
  auto real = [&](double v) {
    b.push_back(6);
    bytes(&v, 8);
  };
  bytes("ACIS BinaryFile", 15);
  const int32_t head[4] = {21800, 0, 1, 12};
  bytes(head, sizeof head);
  for (const char* s : {"essais", "ACIS 218.00 NT", "lundi"}) text(7, s);
  for (double v : {1.0, 1e-6, 1e-10}) real(v);
  bool typeNext = true;
  for (size_t l = 3; l < sat.size(); ++l) {
    std::istringstream words(sat[l]);
    for (std::string w; words >> w;) {
      if (w == "#") {
        b.push_back(17);
        typeNext = true;
      } else if (typeNext) {
        for (size_t dash; (dash = w.find('-')) != std::string::npos; w = w.substr(dash + 1)) text(14, w.substr(0, dash));
        text(13, w);
        typeNext = false;
      } else if (w[0] == '$') {
        b.push_back(12);
        const int32_t v = std::stoi(w.substr(1));
        bytes(&v, 4);
      } else if (w == "forward" || w == "reversed") {
        b.push_back(w == "reversed" ? 10 : 11);
      } else if (w[0] == '@') {
        continue;  // a string's length
      } else if (std::isdigit(static_cast<unsigned char>(w.back()))) {
        real(std::stod(w));
      } else {
        text(7, w);
      }
    }
  }
  return b;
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

}  // namespace
