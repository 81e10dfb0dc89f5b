// Copies and conversions of entities inside a drawing: clone() outside any database, the deep
// clone into a block with sub-objects and extended data, a lightweight polyline from a simple 2D
// polyline (alone or in its place), and highlighting shown in the document's view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "db/dbpoly.h"
#include "db/dbsymtb.h"
#include "db/entlist.h"
#include "ed/dbaccess.h"
#include "ed/edinternal.h"
#include "ed/edstate.h"

namespace zr::ed::test {
namespace {

// Each test gets a fresh database made the working one, with the document state made current,
// highlighting installed, and "ZR_TEST" registered for the extended data written later.
class Copies : public ::testing::Test {
 protected:
  void SetUp() override {
    db = std::make_unique<AcDbDatabase>(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    setCurrentDocState(&state);
    installHighlight();
    db->registerApp("ZR_TEST");
  }
  void TearDown() override {
    // Unhooks the state and the working database before db is destroyed along with the fixture.
    setCurrentDocState(nullptr);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  // Sets the database defaults, appends the entity to model space and returns the new id; close
  // false leaves the entity open for writing so the caller can still change it.
  AcDbObjectId add(AcDbEntity* ent, bool close = true) {
    ent->setDatabaseDefaults(db.get());
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
    ms->close();
    if (close) ent->close();
    return id;
  }
  // A simple 2D polyline (0,0) (10,0) (10,10), its first side an arc.
  AcDbObjectId polyline2d(AcDb::Poly2dType type = AcDb::k2dSimplePoly) {
    AcGePoint3dArray pts;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0)}) pts.append(p);
    auto* p = new AcDb2dPolyline(type, pts);
    // One bulge per vertex: 0.5 curves the first side, and the others are straight.
    p->zrSetPendingBulges({0.5, 0.0, 0.0});
    return add(p);
  }
  std::unique_ptr<AcDbDatabase> db;
  EdDocState state;
};

TEST_F(Copies, CloneKeepsFieldsAndDataOutsideTheDatabase) {
  auto* line = new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0));
  // Kept open so that setXData can run on it.
  add(line, false);
  // The 1001 group names the registered application; the 1000 group that follows is the string
  // read back below.
  resbuf* x = acutBuildList(1001, "ZR_TEST", 1000, "valeur", 0);
  ASSERT_EQ(line->setXData(x), Acad::eOk);
  acutRelRb(x);
  // The clone is held in a unique_ptr because it belongs to no database.
  std::unique_ptr<AcDbLine> copy(AcDbLine::cast(line->clone()));
  line->close();
  ASSERT_NE(copy, nullptr);
  // A null id shows that the copy stays outside the database.
  EXPECT_TRUE(copy->objectId().isNull());
  EXPECT_EQ(copy->endPoint(), AcGePoint3d(3, 4, 0));
  resbuf* data = copy->xData("ZR_TEST");
  ASSERT_NE(data, nullptr);
  // rbnext skips the 1001 application name to reach the 1000 string.
  EXPECT_STREQ(data->rbnext->resval.rstring, "valeur");
  acutRelRb(data);
  // An entity owning vertices is not cloned alone.
  AcDb2dPolyline* poly = nullptr;
  ASSERT_EQ(acdbOpenObject(poly, polyline2d(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(poly->clone(), nullptr);
  poly->close();
}

TEST_F(Copies, DeepCloneCopiesVerticesInOrder) {
  const AcDbObjectId line = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
  const AcDbObjectId poly = polyline2d();
  AcDbObjectIdArray ids;
  ids.append(poly);
  ids.append(line);
  AcDbIdMapping mapping;
  // The polyline and the line are cloned into model space, and the vertices come along as the
  // polyline's sub-objects.
  ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), mapping), Acad::eOk);
  // There is one pair per id given, so the vertices add none.
  ASSERT_EQ(mapping.pairs().size(), 2u);
  AcDbIdPair pair(poly, AcDbObjectId(), false);
  // compute fills pair.value with the copy's id.
  ASSERT_TRUE(mapping.compute(pair));
  EXPECT_TRUE(pair.isCloned());
  EXPECT_NE(pair.value(), poly);
  AcDb2dPolyline* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, pair.value(), AcDb::kForRead), Acad::eOk);
  std::vector<AcGePoint3d> pts;
  std::vector<double> bulges;
  copy->getVertexData(pts, bulges);
  copy->close();
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_EQ(pts[2], AcGePoint3d(10, 10, 0));
  // The first vertex keeps the 0.5 bulge, which shows that the order was kept.
  EXPECT_EQ(bulges[0], 0.5);
  AcDbObjectIdArray wrongOwner;
  wrongOwner.append(line);
  EXPECT_NE(db->deepCloneObjects(wrongOwner, line, mapping), Acad::eOk);  // a line is no block
}

TEST_F(Copies, LightweightPolylineFromASimple2dPolyline) {
  const AcDbObjectId id = polyline2d();
  AcDbEntity* source = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(source, id, AcDb::kForRead), Acad::eOk);
  AcDbPolyline lw;
  // transferId false copies into lw and leaves the source in place.
  ASSERT_EQ(lw.convertFrom(source, /*transferId=*/false), Acad::eOk);
  source->close();
  ASSERT_EQ(lw.numVerts(), 3u);
  double bulge = 0.0;
  lw.getBulgeAt(0, bulge);
  EXPECT_EQ(bulge, 0.5);

  // In its place: same id, the old vertices gone.
  ASSERT_EQ(acdbOpenAcDbEntity(source, id, AcDb::kForWrite), Acad::eOk);
  // Taken before the conversion, since afterwards the source's vertices are erased.
  const AcDbObjectIdArray vertices = source->subObjectIds();
  auto* replacement = new AcDbPolyline();
  ASSERT_EQ(replacement->convertFrom(source, /*transferId=*/true), Acad::eOk);
  // With transferId true the replacement takes the source's place, so the open pointer is now the
  // replacement.
  EXPECT_EQ(source, replacement);
  // Only the replacement is closed, since it and source are the same object.
  replacement->close();
  AcDbPolyline* reopened = nullptr;
  ASSERT_EQ(acdbOpenObject(reopened, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(reopened->numVerts(), 3u);
  reopened->close();
  for (const AcDbObjectId& v : vertices) {
    AcDbObject* o = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(o, v, AcDb::kForRead), Acad::eWasErased);
  }

  // A cubic spline polyline isn't simple, so the conversion refuses it with eNotApplicable.
  ASSERT_EQ(acdbOpenAcDbEntity(source, polyline2d(AcDb::k2dCubicSplinePoly), AcDb::kForRead), Acad::eOk);
  AcDbPolyline refused;
  EXPECT_EQ(refused.convertFrom(source, false), Acad::eNotApplicable);
  source->close();
}

TEST_F(Copies, HighlightShownInTheView) {
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
  // An entity not yet in a database can't be highlighted.
  EXPECT_EQ(line->highlight(), Acad::eNotInDatabase);
  const AcDbObjectId id = add(line);
  ads_name name;
  // The first element of the ads name is the key used in state.highlighted.
  acdbGetAdsName(name, id);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(e->highlight(), Acad::eOk);
  EXPECT_EQ(state.highlighted.count(name[0]), 1u);
  EXPECT_EQ(e->unhighlight(), Acad::eOk);
  EXPECT_EQ(state.highlighted.count(name[0]), 0u);
  e->close();
}

// Blocks added as "*U" are anonymous blocks numbered as other programs number them.
TEST_F(Copies, AnonymousBlocksAreNumbered) {
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    auto* rec = new AcDbBlockTableRecord();
    // "*U" asks for the next anonymous number; the name is read after add, which assigns it.
    ASSERT_EQ(rec->setName("*U"), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(table->add(id, rec), Acad::eOk);
    names.push_back(rec->name());
    EXPECT_TRUE(rec->isAnonymous());
    rec->close();
  }
  table->close();
  // The three blocks are numbered 1, 2, 3 in the order added.
  EXPECT_EQ(names, (std::vector<std::string>{"*U1", "*U2", "*U3"}));
}

}  // namespace
}  // namespace zr::ed::test
