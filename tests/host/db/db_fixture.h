// A fresh working database per test, with helpers that add entities to model space.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "db/acdb.h"

namespace zr::test {

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override { delete db; }

  // Appends an entity to model space and closes it; its id.
  AcDbObjectId add(AcDbEntity* ent) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
    ms->close();
    ent->close();
    return id;
  }
  AcDbObjectId addLine(const AcGePoint3d& a, const AcGePoint3d& b) { return add(new AcDbLine(a, b)); }

  AcDbDatabase* db = nullptr;
};

}  // namespace zr::test
