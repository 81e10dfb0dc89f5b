// Polyface meshes: the vertex and face counts that appending checks against follow erasing and
// undo, not only the mesh's own appends.
#include <gtest/gtest.h>

#include "db/acdb.h"
#include "db_fixture.h"

namespace {

// Checks that a polyface mesh's vertex and face counts, which `appendVertex` and
// `appendFaceRecord` check against, follow erasing and undo. The fixture appends the mesh to model
// space, keeps its id in `meshId`, and leaves it open for write. The append helpers close what the
// mesh accepts and delete what it refuses, since a refused object stays the caller's; `erase`
// opens through a guard so nothing stays open.
class PolyfaceTest : public zr::test::DbTest {
 protected:
  // A mesh in model space with `n` vertices, left open for write.
  AcDbPolyFaceMesh* meshOf(int n) {
    auto* mesh = new AcDbPolyFaceMesh();
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(ms->appendAcDbEntity(meshId, mesh), Acad::eOk);
    ms->close();
    for (int i = 0; i < n; ++i) EXPECT_EQ(appendVertex(mesh, i), Acad::eOk);
    return mesh;
  }
  static Acad::ErrorStatus appendVertex(AcDbPolyFaceMesh* mesh, int i) {
    auto* v = new AcDbPolyFaceMeshVertex(AcGePoint3d(i, i * i, 0));
    const Acad::ErrorStatus es = mesh->appendVertex(v);
    if (es == Acad::eOk) v->close();
    else delete v;
    return es;
  }
  static Acad::ErrorStatus appendFace(AcDbPolyFaceMesh* mesh, AcDbObjectId& id, int16_t a, int16_t b, int16_t c) {
    auto* f = new AcDbFaceRecord(a, b, c, 0);
    const Acad::ErrorStatus es = mesh->appendFaceRecord(id, f);
    if (es == Acad::eOk) f->close();
    else delete f;
    return es;
  }
  static void erase(AcDbObjectId id) {
    AcDbEntityPointer e(id, AcDb::kForWrite);
    ASSERT_EQ(e.openStatus(), Acad::eOk);
    ASSERT_EQ(e->erase(), Acad::eOk);
  }

  AcDbObjectId meshId;
};

// Face indices count live vertices from 1, so 4 is refused with three vertices, and no vertex may
// follow a live face.
TEST_F(PolyfaceTest, FacesNumberOnlyLiveVerticesAndVerticesComeFirst) {
  AcDbPolyFaceMesh* mesh = meshOf(3);
  AcDbObjectId face;
  EXPECT_EQ(appendFace(mesh, face, 1, 2, 4), Acad::eInvalidIndex);
  ASSERT_EQ(appendFace(mesh, face, 1, 2, 3), Acad::eOk);
  EXPECT_EQ(appendVertex(mesh, 9), Acad::eInvalidInput);
  EXPECT_EQ(mesh->numVertices(), 3);
  EXPECT_EQ(mesh->numFaces(), 1);
  mesh->close();

  // An erased face no longer counts, undo brings it back; after an erased face vertices may
  // follow again.
  db->clearUndo();
  db->undoMarkBegin();
  erase(face);
  db->undoMarkEnd();
  EXPECT_EQ(AcDbObjectPointer<AcDbPolyFaceMesh>(meshId, AcDb::kForRead)->numFaces(), 0);
  ASSERT_EQ(db->undo(), Acad::eOk);
  EXPECT_EQ(AcDbObjectPointer<AcDbPolyFaceMesh>(meshId, AcDb::kForRead)->numFaces(), 1);
  // Erased again, outside any undo mark, so no live face is left and a vertex may be appended.
  erase(face);
  AcDbObjectPointer<AcDbPolyFaceMesh> m(meshId, AcDb::kForWrite);
  ASSERT_EQ(m.openStatus(), Acad::eOk);
  EXPECT_EQ(appendVertex(m.object(), 4), Acad::eOk);
  EXPECT_EQ(m->numVertices(), 4);
  EXPECT_EQ(m->numFaces(), 0);
}

// With the third vertex erased only two count, so index 3 is refused, while 0 is taken as an
// unused corner.
TEST_F(PolyfaceTest, AnErasedVertexCannotBeNumbered) {
  AcDbPolyFaceMesh* mesh = meshOf(3);
  const AcDbObjectId third = mesh->vertexIds().back();
  mesh->close();
  erase(third);
  AcDbObjectPointer<AcDbPolyFaceMesh> m(meshId, AcDb::kForWrite);
  ASSERT_EQ(m.openStatus(), Acad::eOk);
  EXPECT_EQ(m->numVertices(), 2);
  AcDbObjectId face;
  EXPECT_EQ(appendFace(m.object(), face, 1, 2, 3), Acad::eInvalidIndex);
  EXPECT_EQ(appendFace(m.object(), face, 1, 2, 0), Acad::eOk);
}

}  // namespace
