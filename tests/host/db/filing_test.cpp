// Filing as a file does it: every object of the sample drawing written and read back gives
// the same groups; file conventions (degrees, omitted defaults) hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "db/acdb.h"
#include "db/dbpolyinternal.h"
#include "db/dbsymtbinternal.h"
#include "db/rbfiler.h"
#include "db_fixture.h"
#include "sample_drawing.h"

namespace {

using zr::test::DbTest;

struct RbDeleter {
  void operator()(resbuf* rb) const { acutRelRb(rb); }
};
using Chain = std::unique_ptr<resbuf, RbDeleter>;

Chain fileGroups(const AcDbObject* obj, AcDbDatabase* db) {
  zr::db::ResbufFiler out(AcDbDxfFiler::kFileFiler, db);
  EXPECT_EQ(obj->dxfOut(&out), Acad::eOk);
  return Chain(out.takeChain());
}

std::string describe(const resbuf* rb) {
  std::string s = std::to_string(rb->restype) + "=";
  switch (acutRbValueKind(rb->restype)) {
    case RbValueKind::Real: return s + std::to_string(rb->resval.rreal);
    case RbValueKind::Point:
      return s + std::to_string(rb->resval.rpoint[0]) + "," + std::to_string(rb->resval.rpoint[1]) + "," +
             std::to_string(rb->resval.rpoint[2]);
    case RbValueKind::Short: return s + std::to_string(rb->resval.rint);
    case RbValueKind::Long: return s + std::to_string(rb->resval.rlong);
    case RbValueKind::String: return s + rb->resval.rstring;
    case RbValueKind::Name: return s + std::to_string(rb->resval.rlname[0]);
    case RbValueKind::Binary: return s + std::to_string(rb->resval.rbinary.clen) + " bytes";
    default: return s;
  }
}

// The groups as text, the handle left out (a fresh object has none).
std::vector<std::string> texts(const resbuf* rb) {
  std::vector<std::string> out;
  for (; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype != 5) out.push_back(describe(rb));
  }
  return out;
}

TEST_F(DbTest, EveryObjectReadsBackWhatItWrites) {
  zr::test::buildSampleDrawing(db);
  int checked = 0;
  for (const AcDbObjectId& id : db->allObjectIds()) {
    AcDbObject* obj = id.stub()->object;
    // Containers count what they hold (tables, 66 of references, polyface counts): left to
    // the DXF round trip, which reads their contents too.
    if (AcDbSymbolTable::cast(obj) || !obj->subObjectIds().isEmpty()) continue;
    SCOPED_TRACE(obj->isA()->name());
    Chain written = fileGroups(obj, db);
    std::unique_ptr<AcDbObject> fresh(static_cast<AcDbObject*>(obj->isA()->create()));
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(written->restype, 0);
    zr::db::ResbufFiler in(AcDbDxfFiler::kFileFiler, db, written->rbnext);
    ASSERT_EQ(fresh->dxfIn(&in), Acad::eOk) << in.errorMessage();
    EXPECT_EQ(fresh->readHandle(), id.handle());
    EXPECT_EQ(fresh->ownerId(), obj->ownerId());
    EXPECT_EQ(fresh->extensionDictionary(), obj->extensionDictionary());
    Chain again = fileGroups(fresh.get(), db);
    EXPECT_EQ(texts(written.get()), texts(again.get()));
    ++checked;
  }
  EXPECT_GT(checked, 40);
}

TEST_F(DbTest, FilesUseDegreesAndLeaveDefaultsOut) {
  auto* arc = new AcDbArc(AcGePoint3d(1, 2, 0), 3.0, M_PI / 2, M_PI);
  const AcDbObjectId id = add(arc);
  AcDbObjectPointer<AcDbArc> a(id, AcDb::kForRead);
  Chain groups = fileGroups(a.object(), db);
  double start = -1, end = -1;
  bool normal = false, thickness = false;
  for (const resbuf* rb = groups.get(); rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 50) start = rb->resval.rreal;
    if (rb->restype == 51) end = rb->resval.rreal;
    normal = normal || rb->restype == 210;
    thickness = thickness || rb->restype == 39;
  }
  EXPECT_NEAR(start, 90.0, 1e-12);
  EXPECT_NEAR(end, 180.0, 1e-12);
  EXPECT_FALSE(normal);
  EXPECT_FALSE(thickness);
}

// An attribute definition and an attribute with every field of their own set: the groups after
// their marker, as a file holds them (prompt on the definition only, then tag, flags, field
// length, vertical alignment), and the same fields and groups once read back.
TEST_F(DbTest, AttributesFileTheirOwnFieldsAndReadThemBack) {
  AcDbAttributeDefinition def(AcGePoint3d(1, 2, 0), "0.00", "ALT", "Altitude", db->textstyle());
  ASSERT_EQ(def.setHeight(2.5), Acad::eOk);
  def.setInvisible(true);
  def.setConstant(true);
  def.setVerifiable(true);
  def.setPreset(true);
  ASSERT_EQ(def.setFieldLength(12), Acad::eOk);
  def.setVerticalMode(AcDb::kTextTop);
  AcDbAttribute attr;
  ASSERT_EQ(attr.setAttributeFromBlock(&def, AcGeMatrix3d()), Acad::eOk);
  ASSERT_EQ(attr.setTag("ALT2"), Acad::eOk);
  attr.setInvisible(false);  // flags 14: each bit but the first

  struct Case {
    const AcDbText* object;
    const char* marker;
    std::vector<std::string> own;  // the groups after the marker, by hand
  };
  const Case cases[] = {
      {&def, "AcDbAttributeDefinition", {"3=Altitude", "2=ALT", "70=15", "73=12", "74=3"}},
      {&attr, "AcDbAttribute", {"2=ALT2", "70=14", "73=12", "74=3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    Chain written = fileGroups(c.object, db);
    std::vector<std::string> all = texts(written.get());
    const auto marker = std::find(all.begin(), all.end(), std::string("100=") + c.marker);
    ASSERT_NE(marker, all.end());
    EXPECT_EQ(std::vector<std::string>(marker + 1, all.end()), c.own);
    std::unique_ptr<AcDbText> fresh(static_cast<AcDbText*>(c.object->isA()->create()));
    zr::db::ResbufFiler in(AcDbDxfFiler::kFileFiler, db, written->rbnext);
    ASSERT_EQ(fresh->dxfIn(&in), Acad::eOk) << in.errorMessage();
    EXPECT_EQ(fresh->verticalMode(), AcDb::kTextTop);
    Chain again = fileGroups(fresh.get(), db);
    EXPECT_EQ(texts(again.get()), all);
  }
}

TEST_F(DbTest, BadValuesInAFileAreErrorsWithAMessage) {
  struct Case {
    const char* type;
    resbuf* groups;
  };
  // A circle of negative radius; a polyline announcing more vertices than it has; a block
  // reference to a block that does not exist.
  const ads_real p[3] = {0, 0, 0};
  Case cases[] = {
      {"CIRCLE", acutBuildList(100, "AcDbEntity", 8, "0", 100, "AcDbCircle", 10, p, 40, -1.0, 0)},
      {"LWPOLYLINE", acutBuildList(100, "AcDbEntity", 8, "0", 100, "AcDbPolyline", 90, 3, 70, 0, 10, p, 0)},
      {"INSERT", acutBuildList(100, "AcDbEntity", 8, "0", 100, "AcDbBlockReference", 2, "ABSENT", 10, p, 0)},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.type);
    Chain keep(c.groups);
    std::unique_ptr<AcDbObject> obj(static_cast<AcDbObject*>(AcRxClass::findByDxfName(c.type)->create()));
    zr::db::ResbufFiler in(AcDbDxfFiler::kFileFiler, db, c.groups);
    EXPECT_NE(obj->dxfIn(&in), Acad::eOk);
    EXPECT_FALSE(in.errorMessage().empty());
  }
}

TEST_F(DbTest, ReadObjectsFindTheirOwnersByHandle) {
  // What a reader does: an empty database, objects given with handles, a reference read
  // before the object it names.
  AcDbDatabase fresh(/*buildDefaultDrawing=*/false);
  AcDbObjectId later;
  ASSERT_EQ(fresh.getAcDbObjectId(later, /*createIfNotFound=*/true, AcDbHandle(0x40)), Acad::eOk);
  EXPECT_FALSE(later.isValid());
  auto* table = zr::db::newSymbolTable("LAYER");
  AcDbObjectId tableId;
  ASSERT_EQ(fresh.addReadObject(table, AcDbHandle(0x2), AcDbObjectId(), tableId), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName("Axe");
  AcDbObjectId layerId;
  ASSERT_EQ(fresh.addReadObject(layer, AcDbHandle(0x40), tableId, layerId), Acad::eOk);
  EXPECT_EQ(layerId, later);  // the early reference now holds the object
  auto* dup = new AcDbLayerTableRecord();
  AcDbObjectId dupId;
  EXPECT_EQ(fresh.addReadObject(dup, AcDbHandle(0x40), tableId, dupId), Acad::eDuplicateKey);
  delete dup;
  AcDbObjectId dangling;
  fresh.getAcDbObjectId(dangling, true, AcDbHandle(0x99));
  std::string message;
  ASSERT_EQ(fresh.endRead(message), Acad::eOk);
  EXPECT_NE(message.find("1 "), std::string::npos) << message;
  EXPECT_EQ(fresh.layerTableId(), tableId);
  EXPECT_EQ(fresh.layerId("axe"), layerId);
  EXPECT_FALSE(fresh.modelSpaceId().isNull());  // defaults the file lacked
  EXPECT_FALSE(fresh.layerId("0").isNull());
  EXPECT_GT(fresh.handseed().value(), 0x99u);
  EXPECT_EQ(fresh.setHandseed(AcDbHandle(0x10)), Acad::eInvalidInput);
}

TEST_F(DbTest, InsertCopiesADrawingAsABlock) {
  AcDbDatabase source;
  {
    AcDbBlockTableRecordPointer ms(source.modelSpaceId(), AcDb::kForWrite);
    auto* l = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    l->setDatabaseDefaults(&source);
    ASSERT_EQ(ms->appendAcDbEntity(l), Acad::eOk);
    l->close();
  }
  {
    AcDbLayerTablePointer layers(source.layerTableId(), AcDb::kForWrite);
    auto* rec = new AcDbLayerTableRecord();
    rec->setName("SOURCE");
    ASSERT_EQ(layers->add(rec), Acad::eOk);
    rec->close();
  }
  {
    AcDbBlockTableRecordPointer ms(source.modelSpaceId(), AcDb::kForWrite);
    auto* c = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 2.0);
    ASSERT_EQ(ms->appendAcDbEntity(c), Acad::eOk);
    ASSERT_EQ(c->setLayer("SOURCE"), Acad::eOk);
    c->close();
  }
  AcDbObjectId blockId;
  ASSERT_EQ(db->insert(blockId, "PLAN_TYPE", &source), Acad::eOk);
  AcDbBlockTableRecordPointer block(blockId, AcDb::kForRead);
  ASSERT_EQ(block.openStatus(), Acad::eOk);
  EXPECT_STREQ(block->name(), "PLAN_TYPE");
  ASSERT_EQ(block->entityIds().size(), 2u);
  AcDbObjectPointer<AcDbCircle> c(block->entityIds()[1], AcDb::kForRead);
  ASSERT_EQ(c.openStatus(), Acad::eOk);
  EXPECT_EQ(c->database(), db);
  EXPECT_STREQ(c->layer(), "SOURCE");  // the layer came along
  EXPECT_EQ(c->layerId().database(), db);
  EXPECT_EQ(db->insert(blockId, "bad<name", &source), Acad::eInvalidSymbolTableName);
}

}  // namespace

namespace {

// The class a POLYLINE or VERTEX entry becomes. A vertex follows its polyline's kind; only a
// polyface mesh holds two kinds; without a polyline the flags decide (16 marks a spline frame
// point, not a mesh vertex; 64 alone a mesh vertex, not a polyface one).
TEST(PolylineEntryClasses, FromFlagsAndOwner) {
  AcDb2dPolyline p2;
  AcDb3dPolyline p3;
  AcDbPolygonMesh mesh;
  AcDbPolyFaceMesh face;
  EXPECT_EQ(zr::db::polylineClassFor(0), AcDb2dPolyline::desc());
  EXPECT_EQ(zr::db::polylineClassFor(1 | 8), AcDb3dPolyline::desc());
  EXPECT_EQ(zr::db::polylineClassFor(16 | 32), AcDbPolygonMesh::desc());
  EXPECT_EQ(zr::db::polylineClassFor(64), AcDbPolyFaceMesh::desc());
  struct Case {
    int flags;
    const AcDbObject* owner;
    AcRxClass* expected;
  };
  const Case cases[] = {
      {16, &p2, AcDb2dVertex::desc()},
      {0, &p3, AcDb3dPolylineVertex::desc()},
      {0, &mesh, AcDbPolygonMeshVertex::desc()},
      {192, &face, AcDbPolyFaceMeshVertex::desc()},
      {128, &face, AcDbFaceRecord::desc()},
      {16, nullptr, AcDb2dVertex::desc()},
      {32 | 16, nullptr, AcDb3dPolylineVertex::desc()},
      {64, nullptr, AcDbPolygonMeshVertex::desc()},
      {192, nullptr, AcDbPolyFaceMeshVertex::desc()},
      {128, nullptr, AcDbFaceRecord::desc()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zr::db::vertexClassFor(c.flags, c.owner), c.expected)
        << "flags " << c.flags << " owner " << (c.owner ? c.owner->isA()->name() : "none");
  }
}

}  // namespace
