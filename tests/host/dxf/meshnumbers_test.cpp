// A polyface mesh whose vertices and faces are appended at once keeps them as numbers until one is
// opened: the drawing must save byte for byte as the same mesh appended part by part, and every
// way to reach a part (its handle, its entity name, the mesh's own moves, erasing, undo) must
// find what appending part by part leaves.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbpoly.h"
#include "db/dbsymtb.h"
#include "db/entlist.h"
#include "dxf/dxfdocument.h"
#include "dxftestutil.h"
#include "ge/gemat3d.h"

namespace zr::dxf {
namespace {

using Face = std::array<int16_t, 4>;

// A small terrain: a 6 x 5 grid of vertices, two triangles a cell, then a quadrilateral face with
// an invisible edge and a triangle after it whose edges are all visible.
std::vector<AcGePoint3d> points() {
  std::vector<AcGePoint3d> p;
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 6; ++i) p.emplace_back(600000.25 + 10 * i, 5200000.5 + 7 * j, std::sqrt(i * 3.0 + j) + 100.0 / 3);
  return p;
}
std::vector<Face> faces() {
  std::vector<Face> f;
  for (int j = 0; j + 1 < 5; ++j)
    for (int i = 0; i + 1 < 6; ++i) {
      const auto v = [](int a, int b) { return static_cast<int16_t>(b * 6 + a + 1); };
      f.push_back({v(i, j), v(i + 1, j), v(i + 1, j + 1), 0});
      f.push_back({v(i, j), v(i + 1, j + 1), v(i, j + 1), 0});
    }
  f.push_back({1, 2, -8, 7});
  f.push_back({3, 4, 10, 0});
  return f;
}

// Model space: a line, the mesh (layer "MNT", colour 3) built one way or the other, a line.
AcDbObjectId drawing(AcDbDatabase& db, bool atOnce) {
  test::addLine(db, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  auto* mesh = new AcDbPolyFaceMesh();
  mesh->setDatabaseDefaults(&db);
  mesh->setLayer(db.zrEnsureLayer("MNT"));
  mesh->setColorIndex(3);
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(ms->appendAcDbEntity(id, mesh), Acad::eOk);
  ms->close();
  if (atOnce) {
    EXPECT_EQ(mesh->zrAppendVerticesAndFaces(points(), faces()), Acad::eOk);
  } else {
    for (const AcGePoint3d& p : points()) {
      auto* v = new AcDbPolyFaceMeshVertex(p);
      EXPECT_EQ(mesh->appendVertex(v), Acad::eOk);
      v->close();
    }
    for (const Face& f : faces()) {
      auto* r = new AcDbFaceRecord(f[0], f[1], f[2], f[3]);
      EXPECT_EQ(mesh->appendFaceRecord(r), Acad::eOk);
      r->close();
    }
  }
  mesh->close();
  test::addLine(db, AcGePoint3d(2, 0, 0), AcGePoint3d(3, 1, 0));
  return id;
}

// A mesh without parts in model space, left open for write; null when it could not be added.
AcDbPolyFaceMesh* emptyMesh(AcDbDatabase& db) {
  auto* mesh = new AcDbPolyFaceMesh();
  mesh->setDatabaseDefaults(&db);
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return nullptr;
  const Acad::ErrorStatus es = ms->appendAcDbEntity(mesh);
  ms->close();
  if (es == Acad::eOk) return mesh;
  delete mesh;
  return nullptr;
}

class MeshNumbers : public ::testing::Test {
 protected:
  AcDbDatabase byParts, atOnce;
  AcDbObjectId meshByParts = drawing(byParts, false), meshAtOnce = drawing(atOnce, true);
};

TEST_F(MeshNumbers, SavedAsTheMeshAppendedPartByPart) {
  const std::string expected = test::written(&byParts);
  EXPECT_EQ(test::written(&atOnce), expected);
  // Nothing was made to write it: a part opened afterwards is still made from the numbers.
  const AcDbObjectId fifth = AcDbObjectPointer<AcDbPolyFaceMesh>(meshAtOnce, AcDb::kForRead)->vertexIds()[4];
  EXPECT_TRUE(fifth.stub()->lazy);
  // Saved twice the same, and read back as the part-by-part drawing reads.
  EXPECT_EQ(test::written(&atOnce), expected);
  std::string message;
  EXPECT_EQ(test::written(test::readText(expected, message).get()), expected);
}

// Faces appended in two batches, the mesh's layer and colour changed in between: each batch's
// parts keep the properties they were appended with, whatever thread and run writes them.
TEST(MeshNumbersBatches, EachBatchWithItsPropertiesInAnyRuns) {
  struct DefaultRuns {
    ~DefaultRuns() { setEntityRuns(0, 0); }
  } restore;
  const std::vector<Face> all = faces();
  const std::vector<Face> first(all.begin(), all.begin() + 20), second(all.begin() + 20, all.end());
  auto build = [&](AcDbDatabase& db, bool atOnce) {
    auto* mesh = new AcDbPolyFaceMesh();
    mesh->setDatabaseDefaults(&db);
    mesh->setLayer(db.zrEnsureLayer("MNT"));
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(ms->appendAcDbEntity(mesh), Acad::eOk);
    ms->close();
    auto append = [&](const std::vector<AcGePoint3d>& p, const std::vector<Face>& f) {
      if (atOnce) {
        ASSERT_EQ(mesh->zrAppendVerticesAndFaces(p, f), Acad::eOk);
        return;
      }
      for (const AcGePoint3d& q : p) {
        auto* v = new AcDbPolyFaceMeshVertex(q);
        ASSERT_EQ(mesh->appendVertex(v), Acad::eOk);
        v->close();
      }
      for (const Face& g : f) {
        auto* r = new AcDbFaceRecord(g[0], g[1], g[2], g[3]);
        ASSERT_EQ(mesh->appendFaceRecord(r), Acad::eOk);
        r->close();
      }
    };
    append(points(), first);
    mesh->setLayer(db.zrEnsureLayer("MNT_BIS"));
    mesh->setColorIndex(5);
    append({}, second);
    mesh->close();
  };
  AcDbDatabase byParts, atOnce;
  build(byParts, false);
  build(atOnce, true);
  setEntityRuns(0, 1);
  const std::string expected = test::written(&byParts);
  ASSERT_NE(expected.find("  8\nMNT_BIS\n 62\n5\n100\nAcDbVertex\n"), std::string::npos);
  // One thread; runs of one part, of a few (cut inside a batch and between them), on threads.
  const struct {
    size_t objects;
    unsigned threads;
  } runs[] = {{0, 1}, {1, 4}, {7, 3}, {25, 2}};
  for (const auto& r : runs) {
    setEntityRuns(r.objects, r.threads);
    EXPECT_EQ(test::written(&atOnce), expected) << r.objects << " objects, " << r.threads << " threads";
  }
}

TEST_F(MeshNumbers, PartsReachedByHandleNameAndWalk) {
  AcDbObjectPointer<AcDbPolyFaceMesh> a(meshAtOnce, AcDb::kForRead), b(meshByParts, AcDb::kForRead);
  ASSERT_EQ(a.openStatus(), Acad::eOk);
  EXPECT_EQ(a->numVertices(), 30);
  EXPECT_EQ(a->numFaces(), 42);
  AcDbExtents ea, eb;
  ASSERT_EQ(a->getGeomExtents(ea), Acad::eOk);
  ASSERT_EQ(b->getGeomExtents(eb), Acad::eOk);
  EXPECT_EQ(ea.minPoint(), eb.minPoint());
  EXPECT_EQ(ea.maxPoint(), eb.maxPoint());
  const std::vector<AcDbObjectId> ids = a->vertexIds(), others = b->vertexIds();
  ASSERT_EQ(ids.size(), others.size());
  for (size_t k = 0; k < ids.size(); ++k) {
    EXPECT_EQ(ids[k].handle(), others[k].handle());
    EXPECT_EQ(ids[k].asOldId(), others[k].asOldId());
  }
  // By handle: the 7th vertex and the last face, as appended.
  AcDbObjectId id;
  ASSERT_EQ(atOnce.getAcDbObjectId(id, false, ids[6].handle()), Acad::eOk);
  AcDbObjectPointer<AcDbPolyFaceMeshVertex> v(id, AcDb::kForRead);
  ASSERT_EQ(v.openStatus(), Acad::eOk);
  EXPECT_EQ(v->position(), points()[6]);
  EXPECT_EQ(v->ownerId(), meshAtOnce);
  EXPECT_EQ(v->layerId(), atOnce.layerId("MNT"));
  EXPECT_EQ(v->colorIndex(), 3);
  AcDbObjectPointer<AcDbFaceRecord> f(ids[ids.size() - 2], AcDb::kForRead);
  ASSERT_EQ(f.openStatus(), Acad::eOk);
  int16_t k = 0;
  EXPECT_EQ(f->getVertexAt(3, k), Acad::eOk);
  EXPECT_EQ(k, 7);
  bool visible = true;
  EXPECT_EQ(f->isEdgeVisibleAt(2, visible), Acad::eOk);
  EXPECT_FALSE(visible);
  // By entity name: entnext walks the mesh's 72 parts, then the second line.
  ads_name name, next;
  ASSERT_EQ(acdbGetAdsName(name, meshAtOnce), Acad::eOk);
  int parts = 0;
  for (; acdbEntNext(name, next) == RTNORM; ++parts) {
    AcDbObjectId n;
    ASSERT_EQ(acdbGetObjectId(n, next), Acad::eOk);
    if (AcDbVertex::cast(AcDbObjectPointer<AcDbEntity>(n, AcDb::kForRead).object()) == nullptr) break;
    name[0] = next[0];
    name[1] = next[1];
  }
  EXPECT_EQ(parts, 72);
}

TEST_F(MeshNumbers, MovedErasedAndUndoneAsPartByPart) {
  const AcGeMatrix3d shift = AcGeMatrix3d::translation(AcGeVector3d(-600000, -5200000, 10));
  for (auto [db, id] : {std::pair{&byParts, meshByParts}, std::pair{&atOnce, meshAtOnce}}) {
    db->clearUndo();
    db->undoMarkBegin();
    AcDbObjectPointer<AcDbPolyFaceMesh> m(id, AcDb::kForWrite);
    ASSERT_EQ(m.openStatus(), Acad::eOk);
    ASSERT_EQ(m->transformBy(shift), Acad::eOk);
    m.close();
    db->undoMarkEnd();
  }
  EXPECT_EQ(test::written(&atOnce), test::written(&byParts));
  for (auto [db, id] : {std::pair{&byParts, meshByParts}, std::pair{&atOnce, meshAtOnce}}) {
    ASSERT_EQ(db->undo(), Acad::eOk);
    db->undoMarkBegin();
    AcDbObjectPointer<AcDbPolyFaceMesh> m(id, AcDb::kForWrite);
    ASSERT_EQ(m->erase(), Acad::eOk);
    m.close();
    db->undoMarkEnd();
  }
  EXPECT_EQ(test::written(&atOnce), test::written(&byParts));
  ASSERT_EQ(atOnce.undo(), Acad::eOk);
  ASSERT_EQ(byParts.undo(), Acad::eOk);
  EXPECT_EQ(test::written(&atOnce), test::written(&byParts));
  // A face appended, undone, then redone: the mesh counts it again, as it did once appended
  // (its state, read while redo takes the states from before, counted the face still erased).
  for (auto [db, id] : {std::pair{&byParts, meshByParts}, std::pair{&atOnce, meshAtOnce}}) {
    db->undoMarkBegin();
    AcDbObjectPointer<AcDbPolyFaceMesh> m(id, AcDb::kForWrite);
    auto* r = new AcDbFaceRecord(5, 6, 12, 0);
    ASSERT_EQ(m->appendFaceRecord(r), Acad::eOk);
    r->close();
    m.close();
    db->undoMarkEnd();
  }
  const std::string appended = test::written(&byParts);
  EXPECT_EQ(test::written(&atOnce), appended);
  ASSERT_EQ(byParts.undo(), Acad::eOk);
  EXPECT_EQ(AcDbObjectPointer<AcDbPolyFaceMesh>(meshByParts, AcDb::kForRead)->numFaces(), 42);
  ASSERT_EQ(atOnce.undo(), Acad::eOk);
  ASSERT_EQ(byParts.redo(), Acad::eOk);
  ASSERT_EQ(atOnce.redo(), Acad::eOk);
  EXPECT_EQ(test::written(&byParts), appended);
  EXPECT_EQ(test::written(&atOnce), appended);
}

// The parts take a run of handles from the seed when the run fits below the ceiling, exactly or
// one short (then each its own: the last one below the ceiling, then the free ones below): either
// way each part is found by its handle, none at the ceiling, and undo takes them all back.
TEST(MeshNumbersHandles, PartsAtTheCeiling) {
  const std::vector<AcGePoint3d> p = points();
  const std::vector<Face> f = faces();
  const uint64_t parts = p.size() + f.size();
  for (uint64_t shortBy : {0, 1}) {
    SCOPED_TRACE(shortBy);
    AcDbDatabase db;
    AcDbPolyFaceMesh* mesh = emptyMesh(db);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(db.setHandseed(AcDbHandle(AcDbDatabase::kHandleCeiling - parts + shortBy)), Acad::eOk);
    db.clearUndo();
    db.undoMarkBegin();
    ASSERT_EQ(mesh->zrAppendVerticesAndFaces(p, f), Acad::eOk);
    const std::vector<AcDbObjectId> ids = mesh->vertexIds();
    mesh->close();
    db.undoMarkEnd();
    ASSERT_EQ(ids.size(), parts);
    std::set<uint64_t> handles;
    for (const AcDbObjectId& id : ids) {
      const uint64_t h = id.handle().value();
      EXPECT_LT(h, AcDbDatabase::kHandleCeiling);
      handles.insert(h);
      AcDbObjectId found;
      ASSERT_EQ(db.getAcDbObjectId(found, false, id.handle()), Acad::eOk);
      EXPECT_EQ(found, id);
    }
    EXPECT_EQ(handles.size(), parts);
    EXPECT_EQ(AcDbObjectPointer<AcDbPolyFaceMeshVertex>(ids[6], AcDb::kForRead)->position(), p[6]);
    ASSERT_EQ(db.undo(), Acad::eOk);
    for (const AcDbObjectId& id : ids) EXPECT_TRUE(id.isErased());
  }
}

// Parts appended in bulk count in the undo log's bound as parts appended one by one, an entry
// each: a step one byte beyond it is given up (UNDO stops there), a step that just fits is undone.
TEST(MeshNumbersHandles, BulkAppendCountsInTheUndoBound) {
  const size_t parts = points().size() + faces().size();
  const struct {
    size_t bound;
    bool undone;
  } cases[] = {{parts * sizeof(AcDbStub*) - 1, false}, {parts * sizeof(AcDbStub*), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bound);
    AcDbDatabase db;
    AcDbPolyFaceMesh* mesh = emptyMesh(db);
    ASSERT_NE(mesh, nullptr);
    db.clearUndo();
    db.setUndoLimits(AcDbDatabase::kUndoStepsMax, c.bound);
    db.undoMarkBegin();
    ASSERT_EQ(mesh->zrAppendVerticesAndFaces(points(), faces()), Acad::eOk);
    const AcDbObjectId last = mesh->vertexIds().back();
    mesh->close();
    db.undoMarkEnd();
    EXPECT_EQ(db.undo(), c.undone ? Acad::eOk : Acad::eNothingToUndo);
    EXPECT_EQ(db.undoStoppedByBound(), !c.undone);
    EXPECT_EQ(last.isErased(), c.undone);
  }
}

TEST_F(MeshNumbers, RefusedWhole) {
  AcDbObjectPointer<AcDbPolyFaceMesh> m(meshAtOnce, AcDb::kForWrite);
  ASSERT_EQ(m.openStatus(), Acad::eOk);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const size_t listed = m->vertexIds().size();
  struct Case {
    const char* what;
    std::vector<AcGePoint3d> points;
    std::vector<Face> faces;
  };
  const Case cases[] = {
      {"vertices after faces", {AcGePoint3d(0, 0, 0)}, {}},
      {"a face numbering a vertex the mesh lacks", {}, {{1, 2, 31, 0}}},
      {"too many faces", {}, std::vector<Face>(AcDbPolyFaceMesh::kMaxPolyFaceCount, Face{1, 2, 3, 0})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m->zrAppendVerticesAndFaces(c.points, c.faces), Acad::eInvalidInput) << c.what;
    EXPECT_EQ(m->vertexIds().size(), listed) << c.what;
  }
  // A point that is not a number, on a mesh still without faces.
  auto* empty = new AcDbPolyFaceMesh();
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, atOnce.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(ms->appendAcDbEntity(empty), Acad::eOk);
  ms->close();
  EXPECT_EQ(empty->zrAppendVerticesAndFaces({AcGePoint3d(0, 0, 0), AcGePoint3d(nan, 0, 0)}, {}), Acad::eInvalidInput);
  EXPECT_EQ(empty->numVertices(), 0);
  empty->close();
}

}  // namespace
}  // namespace zr::dxf
