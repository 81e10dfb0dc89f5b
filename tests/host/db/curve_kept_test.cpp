// A curve entity keeps its geometry between queries: every way of changing it, or one of its
// vertex objects, must be seen by the next query.
#include <gtest/gtest.h>

#include <vector>

#include "db/acdb.h"
#include "db_fixture.h"

namespace {

using zr::test::DbTest;

double lengthOf(const AcDbCurve* c) {
  double end = 0.0, length = -1.0;
  EXPECT_EQ(c->getEndParam(end), Acad::eOk);
  EXPECT_EQ(c->getDistAtParam(end, length), Acad::eOk);
  return length;
}

double lengthOf(AcDbObjectId id) {
  AcDbObjectPointer<AcDbCurve> c(id, AcDb::kForRead);
  EXPECT_EQ(c.openStatus(), Acad::eOk);
  return lengthOf(c.object());
}

TEST_F(DbTest, KeptCurveFollowsChangesOfTheEntity) {
  const AcDbObjectId id = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  EXPECT_DOUBLE_EQ(lengthOf(id), 1.0);
  db->undoMarkBegin();
  {
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForWrite);
    EXPECT_DOUBLE_EQ(lengthOf(line.object()), 1.0);
    line->setEndPoint(AcGePoint3d(5, 0, 0));
    EXPECT_DOUBLE_EQ(lengthOf(line.object()), 5.0);  // open for write: nothing kept
  }
  db->undoMarkEnd();
  EXPECT_DOUBLE_EQ(lengthOf(id), 5.0);
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_DOUBLE_EQ(lengthOf(id), 1.0);

  // Outside a database an entity changes without being opened.
  AcDbLine loose(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  EXPECT_DOUBLE_EQ(lengthOf(&loose), 2.0);
  loose.setEndPoint(AcGePoint3d(3, 0, 0));
  EXPECT_DOUBLE_EQ(lengthOf(&loose), 3.0);
}

TEST_F(DbTest, KeptCurveOfAPolylineFollowsItsVertices) {
  AcGePoint3dArray points{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
  const AcDbObjectId id = add(new AcDb2dPolyline(AcDb::k2dSimplePoly, points));
  EXPECT_DOUBLE_EQ(lengthOf(id), 7.0);
  AcDbObjectId last;
  {
    AcDbObjectPointer<AcDb2dPolyline> pl(id, AcDb::kForRead);
    last = pl->vertexIds().back();
  }
  db->undoMarkBegin();
  {
    AcDbObjectPointer<AcDb2dVertex> v(last, AcDb::kForWrite);
    ASSERT_EQ(v.openStatus(), Acad::eOk);
    v->setPosition(AcGePoint3d(3, 10, 0));
  }
  db->undoMarkEnd();
  EXPECT_DOUBLE_EQ(lengthOf(id), 13.0);
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_DOUBLE_EQ(lengthOf(id), 7.0);
  {
    AcDbEntityPointer v(last, AcDb::kForWrite);
    ASSERT_EQ(v->erase(), Acad::eOk);
  }
  EXPECT_DOUBLE_EQ(lengthOf(id), 3.0);
}

// Only so many curves keep their geometry; the oldest give theirs up, and curves that die
// (with their database) leave no trace among the kept ones (the sanitizer sees a stale one).
TEST(KeptCurves, BoundedAndForgottenWithTheirEntities) {
  constexpr int kMany = AcDbCurve::kZrKeptCurves + 50;
  for (int round = 0; round < 2; ++round) {
    AcDbDatabase db;
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    for (int i = 0; i < kMany; ++i) {
      auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1 + i, 0, 0));
      AcDbObjectId id;
      ASSERT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
      line->close();
      ids.push_back(id);
    }
    ms->close();
    for (int i = 0; i < kMany; ++i) EXPECT_DOUBLE_EQ(lengthOf(ids[size_t(i)]), 1.0 + i);
    EXPECT_DOUBLE_EQ(lengthOf(ids[0]), 1.0);  // given up, built again
  }
}

}  // namespace
