// The rectangle by three points, driven by answers as a person types them.
#include <string>
#include <vector>

#include "db/dbpl.h"
#include "db/entlist.h"
#include "Topo/Outils/jigRectangle.h"
#include "topo_fixture.h"

namespace {

// One scenario: the answers queued before the command runs, and the polyline vertices expected in
// drawing order; an empty list means the command must leave the last entity unchanged.
struct Cas {
  const char* quoi;
  std::vector<std::string> reponses;
  std::vector<AcGePoint2d> sommets;  // empty: nothing drawn
};

// The vertices of the last entity when it is a polyline drawn after `avant`.
std::vector<AcGePoint2d> dessine(const ads_name avant) {
  ads_name dernier;
  // The last entity is taken as new only when both words of its name differ from the name recorded
  // before the command, so an empty result stands for "nothing drawn".
  if (acdbEntLast(dernier) != RTNORM || (dernier[0] == avant[0] && dernier[1] == avant[1])) return {};
  AcDbObjectId id;
  acdbGetObjectId(id, dernier);
  AcDbPolyline* polyligne = nullptr;
  // An entity that cannot be opened as a polyline also yields no vertices, so the size assertion
  // in the test fails instead of reading a wrong type.
  if (acdbOpenObject(polyligne, id, AcDb::kForRead) != Acad::eOk) return {};
  std::vector<AcGePoint2d> sommets;
  for (unsigned k = 0; k < polyligne->numVerts(); ++k) {
    AcGePoint2d p;
    polyligne->getPointAt(k, p);
    sommets.push_back(p);
  }
  // Closure is checked while the object is still open for read; close() releases it.
  EXPECT_TRUE(polyligne->isClosed());
  polyligne->close();
  return sommets;
}

TEST(Rectangle, ThreePointsGiveTheRectangleOfEachMode) {
  const Cas cas[] = {
      {"point on the opposite side", {"0,0", "10,0", "3,4"}, {{0, 0}, {10, 0}, {10, 4}, {0, 4}}},
      {"opposite side on the right", {"0,0", "10,0", "3,-4"}, {{0, 0}, {10, 0}, {10, -4}, {0, -4}}},
      {"diagonal corner", {"0,0", "10,0", "Diagonale", "6,2"}, {{0, 0}, {6, 0}, {6, 2}, {0, 2}}},
      {"diagonal corner behind the origin", {"0,0", "10,0", "D", "-4,3"}, {{0, 0}, {-4, 0}, {-4, 3}, {0, 3}}},
      {"first side upwards", {"0,0", "0,10", "5,3"}, {{0, 0}, {0, 10}, {5, 10}, {5, 0}}},
      {"back to the origin", {"0,0", "10,0", "Origine", "1,1", "11,1", "3,5"}, {{1, 1}, {11, 1}, {11, 5}, {1, 5}}},
      {"back to the rotation", {"0,0", "10,0", "Rotation", "0,10", "5,3"}, {{0, 0}, {0, 10}, {5, 10}, {5, 0}}},
      {"diagonal then side again", {"0,0", "10,0", "D", "C", "3,4"}, {{0, 0}, {10, 0}, {10, 4}, {0, 4}}},
      // No first side: the third point gives the second side's direction and width (angle 0
      // for (0, 5)); the rectangle has no length.
      {"rotation point on the origin", {"0,0", "0,0", "0,5"}, {{0, 0}, {0, 0}, {0, 5}, {0, 5}}},
      {"rotation point on the origin, third point east", {"0,0", "0,0", "10,0"}, {{0, 0}, {0, 0}, {10, 0}, {10, 0}}},
      {"flat rectangle asked again", {"0,0", "10,0", "5,0", "3,4"}, {{0, 0}, {10, 0}, {10, 4}, {0, 4}}},
      {"flat diagonal asked again", {"0,0", "10,0", "D", "0,3", "6,2"}, {{0, 0}, {6, 0}, {6, 2}, {0, 2}}},
      // A refused diagonal point leaves the first side as it was for the side mode.
      {"diagonal on the origin, then side", {"0,0", "10,0", "D", "0,0", "C", "3,4"}, {{0, 0}, {10, 0}, {10, 4}, {0, 4}}},
      {"diagonal on an axis, then side", {"0,0", "10,0", "D", "0,3", "C", "3,-4"}, {{0, 0}, {10, 0}, {10, -4}, {0, -4}}},
      {"Enter while dragging", {"0,0", "10,0", ""}, {}},
      {"Escape at the rotation", {"0,0", "*cancel*"}, {}},
      {"Enter at the origin", {""}, {}},
  };
  // Each case gets its own session and a new drawing, so a rectangle from an earlier case can
  // never be the last entity here.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    zr::test::HostSession host;
    host.newDrawing();
    ads_name avant = {0, 0};
    // Recorded before any answer is queued, so any entity the command appends compares different.
    acdbEntLast(avant);
    for (const std::string& r : c.reponses) host.answer(r);
    commandeRect3pt();
    // Every queued answer must be used: a leftover means the command stopped asking too early, or
    // asked for nothing after a refusal.
    EXPECT_EQ(host.pendingAnswers(), 0u);
    const std::vector<AcGePoint2d> sommets = dessine(avant);
    // ASSERT ends this case when the counts differ, so the loop below never indexes past either
    // vector.
    ASSERT_EQ(sommets.size(), c.sommets.size());
    for (size_t k = 0; k < sommets.size(); ++k) {
      EXPECT_TRUE(sommets[k].isEqualTo(c.sommets[k])) << k << ": " << sommets[k].x << "," << sommets[k].y;
    }
  }
}

// "5,0" lies on the first side's line, so the command refuses it and prints its reason; "*cancel*"
// then ends the command.
TEST(Rectangle, RefusalsAreSaid) {
  zr::test::HostSession host;
  host.newDrawing();
  host.answers({"0,0", "10,0", "5,0", "*cancel*"});
  commandeRect3pt();
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("Rectangle plat refusé : indiquez un point hors de la ligne du premier côté."),
            std::string::npos)
      << sortie;
}

}  // namespace
