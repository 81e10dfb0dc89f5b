// Long entity lists are formatted by several threads in runs and written in order: the text
// must be the one a single thread writes, whatever the runs, and a failure must be the first
// in the drawing's order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstddef>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbpoly.h"
#include "db/dbsymtb.h"
#include "db/dbxrecord.h"
#include "db/dbdict.h"
#include "db/entlist.h"
#include "dxf/dxfdocument.h"

namespace zr::dxf {
namespace {

// Restores the default runs when a test ends.
struct DefaultRuns {
  ~DefaultRuns() { setEntityRuns(0, 0); }
};

AcDbObjectId append(AcDbObjectId space, AcDbEntity* e, bool leaveOpen = false) {
  AcDbBlockTableRecord* btr = nullptr;
  EXPECT_EQ(acdbOpenObject(btr, space, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(btr->appendAcDbEntity(id, e), Acad::eOk);
  btr->close();
  if (!leaveOpen) e->close();
  return id;
}

void addMesh(AcDbDatabase& db, int vertices, int faces, double shift) {
  auto* m = new AcDbPolyFaceMesh();
  append(db.modelSpaceId(), m, /*leaveOpen=*/true);
  for (int i = 0; i < vertices; ++i) {
    auto* v = new AcDbPolyFaceMeshVertex(AcGePoint3d(shift + i % 13, i / 13 + 0.1 * shift, std::sqrt(i + shift)));
    ASSERT_EQ(m->appendVertex(v), Acad::eOk);
    v->close();
  }
  for (int i = 0; i < faces; ++i) {
    auto* f = new AcDbFaceRecord(int16_t(1 + i % vertices), int16_t(1 + (i + 1) % vertices), int16_t(-(1 + (i + 5) % vertices)), 0);
    ASSERT_EQ(m->appendFaceRecord(f), Acad::eOk);
    f->close();
  }
  m->close();
}

// Every kind of list the writer meets: whole entities, entities with sub-objects and SEQEND
// (meshes larger than a run, 2D polylines, a block reference with attributes), erased ones,
// paper space, and a block definition of its own.
void fillDrawing(AcDbDatabase& db) {
  AcDbObjectId block;
  {
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(acdbOpenObject(blocks, db.blockTableId(), AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbBlockTableRecord();
    rec->setName("BORNE");
    ASSERT_EQ(blocks->add(block, rec), Acad::eOk);
    blocks->close();
    for (int i = 0; i < 40; ++i) {
      auto* c = new AcDbCircle(AcGePoint3d(i, 0, 0), AcGeVector3d(0, 0, 1), 0.5 + i);
      ASSERT_EQ(rec->appendAcDbEntity(c), Acad::eOk);
      c->close();
    }
    rec->close();
  }
  for (int i = 0; i < 30; ++i) {
    const AcDbObjectId line = append(db.modelSpaceId(), new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i / 3.0, 7, 1)));
    if (i % 7 == 3) {
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, line, AcDb::kForWrite), Acad::eOk);
      ASSERT_EQ(e->erase(), Acad::eOk);
      e->close();
    }
  }
  addMesh(db, 45, 38, 1.0);
  addMesh(db, 3, 1, 2.0);
  AcGePoint3dArray points;
  for (int i = 0; i < 9; ++i) points.append(AcGePoint3d(i, i * i, 0));
  append(db.modelSpaceId(), new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 2.5, false));
  {
    auto* ref = new AcDbBlockReference(AcGePoint3d(100, 50, 0), block);
    append(db.modelSpaceId(), ref, /*leaveOpen=*/true);
    for (int i = 0; i < 3; ++i) {
      auto* a = new AcDbAttribute(AcGePoint3d(100, 50 + i, 0), ("valeur " + std::to_string(i)).c_str(), "ALT");
      ASSERT_EQ(ref->appendAttribute(a), Acad::eOk);
      a->close();
    }
    ref->close();
  }
  addMesh(db, 70, 60, 3.0);
  for (int i = 0; i < 12; ++i)
    append(db.paperSpaceId(), new AcDbLine(AcGePoint3d(0, i, 0), AcGePoint3d(10, i, 0)));
}

AcDbObjectId aLine(AcDbDatabase& db) {
  return append(db.modelSpaceId(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
}

std::string written(AcDbDatabase& db, std::string& message) {
  std::string text;
  if (writeDxfText(&db, text, message) != Acad::eOk) return "";
  return text;
}

TEST(DxfParallelEntities, AnyRunsAndThreadsWriteTheSingleThreadText) {
  DefaultRuns restore;
  AcDbDatabase db;
  fillDrawing(db);
  std::string message;
  setEntityRuns(0, 1);
  const std::string single = written(db, message);
  ASSERT_FALSE(single.empty()) << message;
  ASSERT_NE(single.find("AcDbFaceRecord"), std::string::npos);
  ASSERT_NE(single.find("SEQEND"), std::string::npos);
  // Runs of one object (every mesh cut at each vertex), of a few (cut in the middle of
  // entities and at SEQEND), and larger than any list.
  const struct {
    size_t objects;
    unsigned threads;
  } cases[] = {{1, 2}, {1, 8}, {3, 4}, {7, 3}, {50, 2}, {100000, 4}};
  for (const auto& c : cases) {
    setEntityRuns(c.objects, c.threads);
    EXPECT_EQ(written(db, message), single) << c.objects << " objects, " << c.threads << " threads: " << message;
  }
}

TEST(DxfParallelEntities, TheFirstFailureInTheDrawingsOrderIsTheOneSaid) {
  DefaultRuns restore;
  AcDbDatabase db;
  fillDrawing(db);
  // Two entities that cannot be written (a non-finite real in extended data, as a filer may
  // adopt it): the one met first in the file is named, whichever thread formatted it.
  std::string firstHandle;
  for (int k : {0, 1}) {
    const AcDbObjectId bad = append(db.modelSpaceId(), new AcDbLine(AcGePoint3d(k, 0, 0), AcGePoint3d(k, 1, 0)));
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, bad, AcDb::kForWrite), Acad::eOk);
    e->zrAdoptXData(acutBuildList(1001, "ACAD", 1040, std::nan(""), 0));
    e->close();
    if (k == 0) {
      char h[32];
      bad.handle().getIntoAsciiBuffer(h, sizeof h);
      firstHandle = h;
    }
    for (int i = 0; i < 20; ++i) append(db.modelSpaceId(), new AcDbLine(AcGePoint3d(i, 2, 0), AcGePoint3d(i, 3, 0)));
  }
  std::string single, parallel;
  setEntityRuns(0, 1);
  EXPECT_TRUE(written(db, single).empty());
  setEntityRuns(2, 6);
  EXPECT_TRUE(written(db, parallel).empty());
  EXPECT_EQ(parallel, single);
  EXPECT_NE(single.find("LINE " + firstHandle + " : valeur numérique non finie"), std::string::npos) << single;
}

TEST(DxfParallelEntities, ALargeRecordIsWrittenAsOneThreadWritesIt) {
  DefaultRuns restore;
  AcDbDatabase db;
  const AcDbObjectId line = aLine(db);
  // Several megabytes of groups of every kind (a terrain record's size, scaled down): strings,
  // reals, points, whole numbers, binary chunks and references.
  auto* rec = new AcDbXrecord();
  for (int batch = 0; batch < 60; ++batch) {
    resbuf head{};
    resbuf* tail = &head;
    for (int i = 0; i < 1000; ++i) {
      const int k = batch * 1000 + i;
      const ads_point p = {k * 0.001, -k / 3.0, std::sqrt(double(k))};
      resbuf* items = acutBuildList(1, ("point " + std::to_string(k)).c_str(), 10, p, 40, k / 7.0, 90, k, 70, k % 300, 0);
      tail->rbnext = items;
      while (tail->rbnext != nullptr) tail = tail->rbnext;
      tail = tail->rbnext = acutNewRb(310);
      tail->resval.rbinary.clen = 100;
      tail->resval.rbinary.buf = static_cast<char*>(std::malloc(100));
      std::memset(tail->resval.rbinary.buf, k, 100);
      if (k % 97 == 0) {
        tail = tail->rbnext = acutNewRb(330);
        ads_name name;
        acdbGetAdsName(name, line);
        tail->resval.rlname[0] = name[0];
        tail->resval.rlname[1] = name[1];
      }
    }
    ASSERT_EQ(rec->appendRbChain(*head.rbnext), Acad::eOk);
    acutRelRb(head.rbnext);
  }
  {
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(acdbOpenObject(nod, db.namedObjectsDictionaryId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(nod->setAt("ZR_GRAND", rec, id), Acad::eOk);
    nod->close();
    rec->close();
  }
  std::string message;
  setEntityRuns(0, 1);
  const std::string single = written(db, message);
  ASSERT_GT(single.size(), size_t(8) << 20) << message;
  for (unsigned threads : {2u, 5u}) {
    setEntityRuns(0, threads);
    EXPECT_EQ(written(db, message), single) << threads << " threads: " << message;
  }
}

}  // namespace
}  // namespace zr::dxf
