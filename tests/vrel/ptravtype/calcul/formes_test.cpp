// Shapes of cross-section types from polyline vertices (either direction, refusals with their
// messages), and the preview picture scaled into a control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PtravType/calcul/formesPtravType.h"
#include "suiviCalcul.h"

namespace {

// Plain coordinates of one segment, so that whole shapes can be compared with a single EXPECT_EQ.
struct Segment {
  double x1, y1, x2, y2;
  // The defaulted comparison (C++20) compares the four coordinates exactly, with no tolerance.
  bool operator==(const Segment&) const = default;
};

// Reduces a shape to its coordinates and, on the way, checks that every segment has kind 2 and
// attribute 0.
std::vector<Segment> segments(const formePtrav& forme) {
  std::vector<Segment> s;
  for (const segmentTypePtrav& seg : forme) {
    EXPECT_EQ(seg.segment.kind, 2);
    EXPECT_EQ(seg.attribut, 0);
    s.push_back({seg.segment.x1, seg.segment.y1, seg.segment.x2, seg.segment.y2});
  }
  return s;
}

TEST(FormesPtrav, APolylineGivesSegmentsRelativeToTheAxisPointInEitherDirection) {
  // Worked example: the vertices minus the axis point (10, 10) give (-6,-1), (-2,0), (3,0.5). The
  // reversed list must give the same segments in the same left-to-right order.
  const std::vector<Segment> attendu = {{-6, -1, -2, 0}, {-2, 0, 3, 0.5}};
  for (bool inverse : {false, true}) {
    std::vector<sommetForme> sommets = {{4, 9}, {8, 10}, {13, 10.5}};
    if (inverse) sommets = {{13, 10.5}, {8, 10}, {4, 9}};
    formePtrav forme;
    // The leftover segment would show up as a third segment if the shape were not cleared.
    forme.Add(segmentTypePtrav());  // emptied first
    messagesCalculRecueillis messages;
    ASSERT_TRUE(formeDepuisSommets(sommets, false, 10, 10, forme, messages));
    EXPECT_EQ(segments(forme), attendu);
    // On success the vertex count is the only message.
    EXPECT_EQ(messages.textes, std::vector<std::string>{"\tNombre de sommets dans la pline :3"});
  }
}

// Refusal cases bracket the backward tolerance. A vertex 2e-6 to the left of the previous one is
// refused, one 5e-7 to the left is taken, and an equal x is taken.
TEST(FormesPtrav, RefusedPolylinesLeaveTheShapeEmptyAndSayWhy) {
  const std::string fermee = "\nLa polyline ne doit pas etre fermee, et doit contenir au moins un sommet";
  const std::string conforme = "\nCette polyline n'est pas conforme";
  const struct {
    const char* cas;
    std::vector<sommetForme> sommets;
    bool fermee;
    bool accepte;
    std::string message;
  } cas[] = {
      {"closed", {{0, 0}, {1, 0}, {2, 1}}, true, false, fermee},
      {"one vertex", {{0, 0}}, false, false, fermee},
      {"going back", {{0, 0}, {2, 0}, {1.9, 1}, {3, 1}}, false, false, conforme},
      {"back by 2e-6", {{0, 0}, {2, 0}, {2 - 2e-6, 1}}, false, false, conforme},
      {"back within 1e-6", {{0, 0}, {2, 0}, {2 - 5e-7, 1}}, false, true, ""},
      {"vertical step", {{0, 0}, {2, 0}, {2, 1}, {3, 1}}, false, true, ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    formePtrav forme;
    forme.Add(segmentTypePtrav());
    messagesCalculRecueillis messages;
    EXPECT_EQ(formeDepuisSommets(c.sommets, c.fermee, 0, 0, forme, messages), c.accepte);
    // The vertex count comes first whether the polyline is taken or refused, so the refusal text
    // is checked as the last message.
    ASSERT_FALSE(messages.textes.empty());
    EXPECT_EQ(messages.textes[0], "\tNombre de sommets dans la pline :" + std::to_string(c.sommets.size()));
    if (c.accepte) {
      // An accepted polyline of n vertices gives n - 1 segments.
      EXPECT_EQ(forme.GetSize(), static_cast<int>(c.sommets.size()) - 1);
      EXPECT_EQ(messages.textes.size(), 1u);
    } else {
      EXPECT_EQ(forme.GetSize(), 0);
      EXPECT_EQ(messages.textes.back(), c.message);
    }
  }
}

// A type whose shapes are the given segments, one shape per list.
struct TypeTest {
  ptravType type;
  // Each segment is built with kind 2, the same kind that segments() expects from shapes made from
  // vertices.
  explicit TypeTest(const std::vector<std::vector<Segment>>& formes) {
    for (const auto& f : formes) {
      auto* forme = new formePtrav();
      for (const Segment& s : f) {
        segmentTypePtrav seg;
        seg.segment = segment2d(s.x1, s.y1, s.x2, s.y2, 2);
        forme->Add(seg);
      }
      type.pts.Add(forme);
    }
  }
};

// Keeps only pixel coordinates so that traces compare as plain pairs.
std::vector<std::pair<int, int>> points(const std::vector<pixelApercu>& trait) {
  std::vector<std::pair<int, int>> p;
  for (const pixelApercu& q : trait) p.emplace_back(q.x, q.y);
  return p;
}

TEST(ApercuPtrav, ALevelSegmentRunsAlongTheBottomRowInsideTheMargin) {
  // s = max(10 / 100, 0 / 50) = 0.1: x from -5 to 5 maps to columns 2 to 102, y = 0 to row 54 - 2.
  TypeTest t({{{-5, 0, 5, 0}}});
  const apercuPtrav a = calculerApercu(t.type, 0, 0, 104, 54);
  ASSERT_EQ(a.traits.size(), 1u);
  EXPECT_EQ(points(a.traits[0]), (std::vector<std::pair<int, int>>{{2, 52}, {102, 52}}));
  ASSERT_TRUE(a.axes);
  // With no height, the axis at x = 0 collapses to one pixel: column 2 + 5 / 0.1 = 52, on the
  // bottom row.
  EXPECT_EQ(points({a.niveau[0], a.niveau[1]}), (std::vector<std::pair<int, int>>{{2, 52}, {102, 52}}));
  EXPECT_EQ(points({a.axe[0], a.axe[1]}), (std::vector<std::pair<int, int>>{{52, 52}, {52, 52}}));
}

TEST(ApercuPtrav, TheLargerExtentSetsTheScaleAndEveryLayerIsALine) {
  // x over 20, y over 10 in 104 x 54: s = max(20 / 100, 10 / 50) = 0.2 both ways.
  TypeTest t({{{-10, 0, 0, 10}, {0, 10, 10, 0}}, {}, {{-10, 5, 10, 5}}});
  const apercuPtrav a = calculerApercu(t.type, 0, 0, 104, 54);
  ASSERT_EQ(a.traits.size(), 2u);  // the empty layer draws nothing
  // Traced with s = 0.2: (-10, 0) maps to (2, 52) and (0, 10) maps to (52, 52 - 50 = 2). Joined
  // segments share their middle point, so one trace of three pixels results.
  EXPECT_EQ(points(a.traits[0]), (std::vector<std::pair<int, int>>{{2, 52}, {52, 2}, {102, 52}}));
  // y = 5 maps to row 52 - 5 / 0.2 = 27.
  EXPECT_EQ(points(a.traits[1]), (std::vector<std::pair<int, int>>{{2, 27}, {102, 27}}));
  // The axis x = 0 from y = 0 to y = 10.
  EXPECT_EQ(points({a.axe[0], a.axe[1]}), (std::vector<std::pair<int, int>>{{52, 52}, {52, 2}}));
}

// No trace and no axes when two 2-pixel margins leave no room, or when the shapes have no extent
// (a single point or no segments).
TEST(ApercuPtrav, NothingButTheBackgroundWithoutRoomOrExtent) {
  TypeTest segment({{{-5, 0, 5, 0}}});
  TypeTest point({{{1, 1, 1, 1}}});
  TypeTest vide({{}, {}});
  const struct {
    const char* cas;
    const ptravType& type;
    int largeur;
    int hauteur;
  } cas[] = {{"4 pixels wide", segment.type, 4, 54},   {"4 pixels high", segment.type, 104, 4},
             {"no width", segment.type, 0, 0},          {"a single point", point.type, 104, 54},
             {"no segment", vide.type, 104, 54}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    const apercuPtrav a = calculerApercu(c.type, 0, 0, c.largeur, c.hauteur);
    EXPECT_TRUE(a.traits.empty());
    // The axes flag is checked too, so the level and axis lines are not drawn in these cases
    // either.
    EXPECT_FALSE(a.axes);
  }
  // 5 pixels leave one pixel inside the margin.
  EXPECT_TRUE(calculerApercu(segment.type, 0, 0, 5, 54).axes);
}

}  // namespace
