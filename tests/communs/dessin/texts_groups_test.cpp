// Aligned texts and width fitting, polylines and rectangles, and the group mark.
#include <vector>

#include "db/dbents.h"
#include "db/dbgroup.h"
#include "db/dbpl.h"
#include "db/dbsymtb.h"
#include "db/dbdict.h"
#include "dessinUtil.h"
#include "drawing_fixture.h"
#include "polylineUtil.h"
#include "segment2dDessin.h"

namespace {

// EXPECT_EQ is used rather than ASSERT_EQ because gtest's ASSERT macros can only appear in
// functions returning void. The tests below index the result by drawing order: index 0 is the
// first entity drawn.
std::vector<AcDbObjectId> modelSpace(AcDbDatabase* db) {
  std::vector<AcDbObjectId> out;
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  for (AcDbObjectId id : ms->entityIds()) {
    // Erased entities are skipped, so entities removed by eraseEntities do not count in the sizes
    // the tests check.
    if (!id.isErased()) out.push_back(id);
  }
  ms->close();
  return out;
}

// Groups of the drawing with their members.
std::vector<std::vector<AcDbObjectId>> groups(AcDbDatabase* db) {
  std::vector<std::vector<AcDbObjectId>> out;
  AcDbDictionary* dict = nullptr;
  EXPECT_EQ(db->getGroupDictionary(dict, AcDb::kForRead), Acad::eOk);
  for (const auto& [name, id] : dict->entries()) {
    AcDbGroup* g = nullptr;
    // A group that cannot be opened is skipped instead of failing the call.
    if (acdbOpenObject(g, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbObjectIdArray ids;
    g->allEntityIds(ids);
    // Every group found here must be anonymous, since the group mark creates only unnamed groups.
    EXPECT_TRUE(g->isAnonymous());
    // Members are kept in the order allEntityIds gives them; the group tests compare this order
    // with the creation order.
    out.emplace_back(ids.begin(), ids.end());
    g->close();
  }
  dict->close();
  return out;
}

}  // namespace

// Each case pairs a creation helper with the horizontal and vertical modes it must set. All three
// helpers share one signature, so one loop checks the insertion point, style, height and width
// factor for every alignment.
TEST_F(Drawing, AlignedTextsCarryTheirModes) {
  using Fn = Acad::ErrorStatus (*)(const char*, const AcGePoint3d&, double, double, AcDbObjectId*, AcDbObjectId, double);
  struct Case { Fn fn; AcDb::TextHorzMode h; AcDb::TextVertMode v; };
  const Case cases[] = {{addTextMiddle, AcDb::kTextMid, AcDb::kTextVertMid},
                        {addTextBottomCenter, AcDb::kTextCenter, AcDb::kTextBottom},
                        {addTextBottomRight, AcDb::kTextRight, AcDb::kTextBottom}};
  for (const Case& c : cases) {
    AcDbObjectId id;
    // A null style id makes the text take the drawing's current style, which is checked below.
    // kLargeurIllimitee as the maximum width means no fitting is applied, so the width factor
    // stays 1 and the height stays 2.5.
    ASSERT_EQ(c.fn("P12", AcGePoint3d(10, 20, 0), 2.5, 0.5, &id, AcDbObjectId(), kLargeurIllimitee), Acad::eOk);
    AcDbText* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(t->horizontalMode(), c.h);
    EXPECT_EQ(t->verticalMode(), c.v);
    // For aligned texts, both the alignment point and the position must equal the insertion point
    // given to the helper.
    EXPECT_EQ(t->alignmentPoint(), AcGePoint3d(10, 20, 0));
    EXPECT_EQ(t->position(), AcGePoint3d(10, 20, 0));
    EXPECT_EQ(t->textStyle(), db()->textstyle());
    EXPECT_EQ(t->widthFactor(), 1.0);
    EXPECT_EQ(t->height(), 2.5);
    EXPECT_EQ(t->colorIndex(), 256);
    t->close();
  }
}

// The table's numbers follow one rule. The width factor is 1/ratio, but never below 0.6. Any
// shrink still needed goes to the height, which never drops below 0.7 of the original. At ratio 2,
// the factor is clamped to 0.6 and the height scale is 0.5/0.6 = 1/1.2. At ratio 4, 0.25/0.6 ≈
// 0.42 is clamped to 0.7. The result is 0 only when the text fits with room to spare; at ratio 1
// it is already 1.
TEST_F(Drawing, TextFittingTable) {
  const double h = 2.0;
  const double w = getTextWidth("PROFIL", h, AcDbObjectId());
  ASSERT_GT(w, 0.0);
  struct Case { double ratio; int result; double factor; double heightScale; };
  // ratio = text width / maximum width; expected values from the fitting rule by hand.
  const Case cases[] = {{0.5, 0, 1.0, 1.0}, {1.0, 1, 1.0, 1.0}, {1.25, 1, 0.8, 1.0},
                        {2.0, 1, 0.6, 1.0 / 1.2}, {4.0, 1, 0.6, 0.7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    // height and factor are in-out arguments, so they are reset on every case.
    double height = h, factor = 1.0;
    // The maximum width is w/ratio; for example, ratio 2 allows half the text's natural width.
    EXPECT_EQ(fitTextWidth(w / c.ratio, "PROFIL", AcDbObjectId(), &height, &factor), c.result);
    EXPECT_NEAR(factor, c.factor, 1e-12);
    EXPECT_NEAR(height, h * c.heightScale, 1e-12);
  }
  AcDbObjectId id;
  // Passing w/2 as the maximum width makes the creation helper apply the same fitting as the
  // ratio-2 row: factor 0.6 and height h/1.2.
  ASSERT_EQ(addTextMiddle("PROFIL", AcGePoint3d(0, 0, 0), h, 0, &id, AcDbObjectId(), w / 2), Acad::eOk);
  AcDbText* t = nullptr;
  ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
  EXPECT_NEAR(t->widthFactor(), 0.6, 1e-12);
  EXPECT_NEAR(t->height(), h / 1.2, 1e-12);
  t->close();
}

// A text created with an explicit style id must keep that style rather than the drawing's current
// one.
TEST_F(Drawing, TextWithAGivenStyleKeepsIt) {
  AcDbTextStyleTable* table = nullptr;
  ASSERT_EQ(db()->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
  auto* style = new AcDbTextStyleTableRecord();
  style->setName("COTES");
  AcDbObjectId styleId;
  ASSERT_EQ(table->add(styleId, style), Acad::eOk);
  // The record and the table are both closed before the helper runs, because objects opened for
  // write must be closed before later opens can use them.
  style->close();
  table->close();
  AcDbObjectId id;
  ASSERT_EQ(addTextBottomCenter("x", AcGePoint3d(0, 0, 0), 1, 0, &id, styleId, kLargeurIllimitee), Acad::eOk);
  AcDbText* t = nullptr;
  ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(t->textStyle(), styleId);
  t->close();
}

TEST_F(Drawing, PolylinesAndRectangles) {
  // Ending a polyline that was never started reports a null object and creates nothing.
  EXPECT_EQ(endPolyline(), Acad::eNullObjectPointer);
  startPolyline(0);
  addPolylineVertex(0, 0);
  addPolylineVertex(5, 0);
  addPolylineVertex(5, 5);
  ASSERT_EQ(endPolyline(), Acad::eOk);
  // Vertex 2 of the rectangle is (4, 6) = (1+3, 2+4). So the last two arguments act as extents
  // from the corner (1, 2).
  ASSERT_EQ(addRectangle(1, 2, 3, 4), Acad::eOk);
  // ids[0] is the open three-vertex polyline drawn first; ids[1] is the closed rectangle.
  std::vector<AcDbObjectId> ids = modelSpace(db());
  ASSERT_EQ(ids.size(), 2u);
  AcDbPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, ids[1], AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(pl->isClosed());
  ASSERT_EQ(pl->numVerts(), 4u);
  AcGePoint2d p;
  pl->getPointAt(2, p);
  EXPECT_EQ(p, AcGePoint2d(4, 6));
  pl->close();
  ASSERT_EQ(acdbOpenObject(pl, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(pl->isClosed());
  EXPECT_EQ(pl->numVerts(), 3u);
  pl->close();
}

// Signed figures: the sign chooses red (1) or yellow (2, zero included); the vertices run in the
// reverse order of the arguments; closed, straight, without width.
TEST_F(Drawing, SignedTriangleAndQuadrilateral) {
  // Worked signs: -1 gives colour 1, 0 gives colour 2, and 3 gives colour 2.
  ASSERT_EQ(tracerTriangleSigne(AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(0, 3), -1), Acad::eOk);
  ASSERT_EQ(tracerQuadrilatereSigne(AcGePoint2d(1, 1), AcGePoint2d(2, 1), AcGePoint2d(2, 2), AcGePoint2d(1, 2), 0), Acad::eOk);
  ASSERT_EQ(tracerTriangleSigne(AcGePoint2d(5, 5), AcGePoint2d(6, 5), AcGePoint2d(5, 6), 3), Acad::eOk);
  struct Attendu {
    int couleur;
    std::vector<AcGePoint2d> sommets;
  };
  const Attendu attendus[] = {
      {1, {{0, 3}, {4, 0}, {0, 0}}},
      {2, {{1, 2}, {2, 2}, {2, 1}, {1, 1}}},
      {2, {{5, 6}, {6, 5}, {5, 5}}},
  };
  std::vector<AcDbObjectId> ids = modelSpace(db());
  ASSERT_EQ(ids.size(), 3u);
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(i);
    AcDbPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, ids[i], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pl->colorIndex(), attendus[i].couleur);
    EXPECT_TRUE(pl->isClosed());
    ASSERT_EQ(pl->numVerts(), attendus[i].sommets.size());
    for (unsigned v = 0; v < pl->numVerts(); ++v) {
      AcGePoint2d p;
      // Bulge and widths start at 1, so a getter that leaves them untouched still fails the zero
      // checks.
      double bulge = 1, debut = 1, fin = 1;
      pl->getPointAt(v, p);
      pl->getBulgeAt(v, bulge);
      pl->getWidthsAt(v, debut, fin);
      EXPECT_EQ(p, attendus[i].sommets[v]) << v;
      EXPECT_EQ(bulge, 0.0);
      EXPECT_EQ(debut + fin, 0.0);
    }
    pl->close();
  }
}

// ZurerevEndGroup returns 1 whenever it finds and clears a mark, even when too few entities
// followed it to make a group.
TEST_F(Drawing, GroupMark) {
  addLine2d(0, 0, 1, 0, nullptr, 1);  // before the mark
  EXPECT_EQ(ZurerevEndGroup(), 0);    // no mark
  EXPECT_EQ(ZurerevBeginGroup(), 1);
  addLine2d(0, 1, 1, 1, nullptr, 1);
  // An entity drawn before the mark never joins a group.
  EXPECT_EQ(ZurerevEndGroup(), 1);    // one new entity: no group, mark cleared
  EXPECT_TRUE(groups(db()).empty());
  EXPECT_EQ(ZurerevEndGroup(), 0);

  ZurerevBeginGroup();
  AcDbObjectId a, b;
  // Two entities after the mark form one group, with the members in drawing order.
  addLine2d(0, 2, 1, 2, &a, 1);
  addLine2d(0, 3, 1, 3, &b, 1);
  EXPECT_EQ(ZurerevEndGroup(), 1);
  auto g = groups(db());
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0], (std::vector<AcDbObjectId>{a, b}));
}

TEST_F(Drawing, GroupMarkOnAnEmptyDrawingAndLostMark) {
  ZurerevBeginGroup();  // nothing drawn yet: everything that follows is grouped
  AcDbObjectId a, b;
  addLine2d(0, 0, 1, 0, &a, 1);
  addLine2d(0, 1, 1, 1, &b, 1);
  ZurerevBeginGroup();  // closes the pending group first
  // groups() rereads the dictionary on each call; the group holds exactly the two lines drawn
  // after a mark set on an empty drawing.
  ASSERT_EQ(groups(db()).size(), 1u);
  EXPECT_EQ(groups(db())[0], (std::vector<AcDbObjectId>{a, b}));

  AcDbObjectIdArray marked;
  // The second begin placed its mark on b, the last entity then drawn, so erasing b loses the
  // mark.
  marked.append(b);
  eraseEntities(marked);  // the marked entity goes away
  addLine2d(0, 2, 1, 2, nullptr, 1);
  EXPECT_EQ(ZurerevEndGroup(), 0);  // cannot be found: the mark stays
  EXPECT_EQ(ZurerevEndGroup(), 0);
  ZurerevBeginGroup();  // a new mark replaces it
  // No entity follows the new mark, yet the end still returns 1: it found its mark and cleared it.
  EXPECT_EQ(ZurerevEndGroup(), 1);
}
