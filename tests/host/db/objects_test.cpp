// Opening, closing and erasing objects; ids, handles and guards.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "db/acdb.h"
#include "db/dbinternal.h"
#include "db_fixture.h"

namespace {

using zr::test::DbTest;

// Drives object life in a database through the host's calls: the standard objects of a new
// drawing, the read and write open rules, erasing and unerasing, guards that close what they open,
// handing an object's place to another, handle text and entity names, names resolved into a second
// database, block references, a deleted object and highlighting. Each test starts from the
// fixture's `db` and mostly one line from `addLine`. Tests rely on every open being closed, since
// a leaked open shows up only as a later open being refused.
TEST_F(DbTest, DefaultDrawingHoldsTheStandardObjects) {
  EXPECT_FALSE(db->modelSpaceId().isNull());
  EXPECT_FALSE(db->paperSpaceId().isNull());
  EXPECT_FALSE(db->layerId("0").isNull());
  EXPECT_FALSE(db->textStyleId("Standard").isNull());
  for (const char* lt : {"ByLayer", "ByBlock", "Continuous"}) EXPECT_FALSE(db->linetypeId(lt).isNull()) << lt;
  EXPECT_FALSE(db->groupDictionaryId().isNull());
  EXPECT_EQ(db->clayer(), db->layerId("0"));
  EXPECT_EQ(db->textstyle(), db->textStyleId("Standard"));
  // Handles are unique.
  std::set<uint64_t> handles;
  // `insert` returns false in `second` when the handle is already in the set, so any handle given
  // twice fails here.
  for (const AcDbObjectId& id : db->allObjectIds()) EXPECT_TRUE(handles.insert(id.handle().value()).second);
}

// Any number of readers may share an object, but a write open or `upgradeOpen` is refused while
// another reader holds it; once open for write, every further open, read or write, gets
// `eWasOpenForWrite`.
TEST_F(DbTest, OpenRulesFollowTheHost) {
  const AcDbObjectId id = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbObject *r1 = nullptr, *r2 = nullptr, *w = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(r1, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenAcDbObject(r2, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(acdbOpenAcDbObject(w, id, AcDb::kForWrite), Acad::eWasOpenForRead);
  EXPECT_EQ(r1->upgradeOpen(), Acad::eWasOpenForRead);  // another reader holds it
  r2->close();
  ASSERT_EQ(r1->upgradeOpen(), Acad::eOk);
  EXPECT_EQ(acdbOpenAcDbObject(r2, id, AcDb::kForRead), Acad::eWasOpenForWrite);
  EXPECT_EQ(acdbOpenAcDbObject(w, id, AcDb::kForWrite), Acad::eWasOpenForWrite);
  ASSERT_EQ(r1->downgradeOpen(), Acad::eOk);
  EXPECT_TRUE(r1->isReadEnabled());
  EXPECT_FALSE(r1->isWriteEnabled());
  r1->close();
  // The object was already closed the line before, so this second close reports it is not open.
  EXPECT_EQ(r1->close(), Acad::eNotOpenForRead);

  EXPECT_EQ(acdbOpenAcDbObject(w, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);
  AcDbCircle* wrongKind = nullptr;
  // The id names a line, so asking for a circle fails the class check.
  EXPECT_EQ(acdbOpenObject(wrongKind, id, AcDb::kForRead), Acad::eNotThatKindOfClass);
  // Nothing was left open by the refused open.
  ASSERT_EQ(acdbOpenAcDbObject(w, id, AcDb::kForWrite), Acad::eOk);
  w->close();
}

// Erasing needs a write open; an erased object is refused on a plain open and reached only with
// `openErased`, and `erase(false)` undoes the erase, refusing a second undo with `eWasNotErased`.
TEST_F(DbTest, ErasedObjectsOpenOnlyWhenAsked) {
  const AcDbObjectId id = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(e->erase(), Acad::eNotOpenForWrite);
  ASSERT_EQ(e->upgradeOpen(), Acad::eOk);
  ASSERT_EQ(e->erase(), Acad::eOk);
  EXPECT_EQ(e->erase(), Acad::eWasErased);
  e->close();
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eWasErased);
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite, /*openErased=*/true), Acad::eOk);
  ASSERT_EQ(e->erase(false), Acad::eOk);
  EXPECT_EQ(e->erase(false), Acad::eWasNotErased);
  e->close();
  EXPECT_FALSE(id.isErased());
}

// Each guard closes its object when its scope ends, whether its open worked or not.
TEST_F(DbTest, GuardsCloseOnEveryPath) {
  const AcDbObjectId id = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  {
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForWrite);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    line->setEndPoint(AcGePoint3d(2, 0, 0));
  }
  {
    AcDbObjectPointer<AcDbCircle> wrong(id, AcDb::kForRead);
    EXPECT_EQ(wrong.openStatus(), Acad::eNotThatKindOfClass);
  }
  {
    // Opening for write here proves both guards above left nothing open.
    AcDbEntityPointer ent(id, AcDb::kForWrite);  // would fail if anything above leaked an open
    ASSERT_EQ(ent.openStatus(), Acad::eOk);
  }
  // A guard's new object is deleted unless it went into the database (ASan checks the leak).
  AcDbObjectPointer<AcDbLine> fresh;
  ASSERT_EQ(fresh.create(), Acad::eOk);
}

// After `handOverTo` the arc holds the line's id and handle, and keeps its xdata and extension
// dictionary.
TEST_F(DbTest, HandOverKeepsIdHandleAndData) {
  const AcDbObjectId id = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // The xdata below names its application in group 1001, so that name is registered first.
  ASSERT_TRUE(db->registerApp("ZRTEST"));
  const AcDbHandle handle = id.handle();
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
  // Group 1001 names the application, 1070 carries the integer 7, and 0 ends the list.
  resbuf* x = acutBuildList(1001, "ZRTEST", 1070, 7, 0);
  ASSERT_EQ(line->setXData(x), Acad::eOk);
  acutRelRb(x);
  ASSERT_EQ(line->createExtensionDictionary(), Acad::eOk);
  const AcDbObjectId dict = line->extensionDictionary();
  auto* arc = new AcDbArc(AcGePoint3d(0, 0, 0), 1.0, 0.0, 1.0);
  ASSERT_EQ(line->handOverTo(arc), Acad::eOk);
  // Handed over, the line is out of the database and the caller's to delete; the arc is the object
  // left open.
  delete line;  // no longer in the database
  arc->close();
  EXPECT_EQ(id.handle(), handle);
  AcDbObjectPointer<AcDbArc> back(id, AcDb::kForRead);
  ASSERT_EQ(back.openStatus(), Acad::eOk);
  EXPECT_EQ(back->extensionDictionary(), dict);
  resbuf* got = back->xData("ZRTEST");
  ASSERT_NE(got, nullptr);
  // The first entry is the 1001 application name, so the integer sits in the next one.
  EXPECT_EQ(got->rbnext->resval.rint, 7);
  acutRelRb(got);
}

TEST_F(DbTest, HandlesAndEntityNamesRoundTrip) {
  const AcDbObjectId id = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // Sixteen hex digits cover 64 bits, plus the terminating zero.
  char hex[17];
  ASSERT_TRUE(id.handle().getIntoAsciiBuffer(hex));
  EXPECT_EQ(AcDbHandle(hex), id.handle());
  // Upper-case digits, no leading zeros, refused when the buffer is too short.
  const struct {
    uint64_t value;
    const char* text;
  } textes[] = {{0, "0"}, {0xA, "A"}, {0x1F0, "1F0"}, {~uint64_t(0), "FFFFFFFFFFFFFFFF"}};
  for (const auto& t : textes) {
    char texte[17];
    ASSERT_TRUE(AcDbHandle(t.value).getIntoAsciiBuffer(texte));
    EXPECT_STREQ(texte, t.text);
  }
  // Three bytes hold two digits and the terminator: 0x1F0 needs three digits and is refused with
  // an empty buffer, while 0x1F fits.
  char court[3];
  EXPECT_FALSE(AcDbHandle(0x1F0).getIntoAsciiBuffer(court, sizeof court));
  EXPECT_STREQ(court, "");
  EXPECT_TRUE(AcDbHandle(0x1F).getIntoAsciiBuffer(court, sizeof court));
  EXPECT_STREQ(court, "1F");
  // Text that is not hex, or seventeen digits (more than 64 bits), gives a null handle.
  EXPECT_TRUE(AcDbHandle("zz").isNull());
  EXPECT_TRUE(AcDbHandle("12345678901234567").isNull());
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  AcDbObjectId back;
  ASSERT_EQ(acdbGetObjectId(back, name), Acad::eOk);
  EXPECT_EQ(back, id);
  ads_name viaHandle;
  // The handle's text leads back to an entity name with the same first word as the id's own.
  ASSERT_EQ(acdbHandEnt(hex, viaHandle), RTNORM);
  EXPECT_EQ(viaHandle[0], name[0]);
  // A name of a database that is gone resolves to nothing.
  ads_name stale = {name[0], name[1] + 1000};
  EXPECT_NE(acdbGetObjectId(back, stale), Acad::eOk);
}

}  // namespace

namespace {

using zr::test::DbTest;

// `setLayer` resolves the name in the working database; once the line goes into `other`, its layer
// id belongs to `other` while the name stays "Axe".
TEST_F(DbTest, PropertiesFollowByNameIntoAnotherDatabase) {
  {
    AcDbLayerTablePointer layers(db->layerTableId(), AcDb::kForWrite);
    auto* rec = new AcDbLayerTableRecord();
    rec->setName("Axe");
    ASSERT_EQ(layers->add(rec), Acad::eOk);
    rec->close();
  }
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  ASSERT_EQ(line->setLayer("Axe"), Acad::eOk);  // looked up in the working database
  EXPECT_EQ(line->setLayer("Absent"), Acad::eKeyNotFound);
  AcDbDatabase other;
  AcDbBlockTableRecordPointer ms(other.modelSpaceId(), AcDb::kForWrite);
  ASSERT_EQ(ms->appendAcDbEntity(line), Acad::eOk);
  EXPECT_EQ(line->layerId().database(), &other);
  EXPECT_STREQ(line->layer(), "Axe");
  line->close();
}

}  // namespace

namespace {

using zr::test::DbTest;

// Direct references are the three inserts of "A"; with `directOnly` false, the insert of "B"
// counts too, because "B" holds a reference of "A".
TEST_F(DbTest, BlockReferencesDirectAndNested) {
  // Block "A" referenced from model space, paper space and from inside block "B"; "B" from
  // model space; an erased reference of "A" does not count.
  auto block = [&](const char* name) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord();
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  };
  auto insert = [&](AcDbObjectId owner, AcDbObjectId of) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, owner, AcDb::kForWrite), Acad::eOk);
    auto* ref = new AcDbBlockReference(AcGePoint3d(0, 0, 0), of);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, ref), Acad::eOk);
    ref->close();
    space->close();
    return id;
  };
  const AcDbObjectId a = block("A"), b = block("B");
  const AcDbObjectId inModel = insert(db->modelSpaceId(), a);
  const AcDbObjectId inPaper = insert(db->paperSpaceId(), a);
  const AcDbObjectId inB = insert(b, a);
  const AcDbObjectId bInModel = insert(db->modelSpaceId(), b);
  AcDbEntity* erased = nullptr;
  // This fifth insert of "A" is erased at once, so neither list below may hold it.
  ASSERT_EQ(acdbOpenObject(erased, insert(db->modelSpaceId(), a), AcDb::kForWrite), Acad::eOk);
  erased->erase();
  erased->close();

  AcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, a, AcDb::kForRead), Acad::eOk);
  AcDbObjectIdArray ids;
  ASSERT_EQ(record->getBlockReferenceIds(ids), Acad::eOk);
  EXPECT_EQ(std::set<AcDbObjectId>(ids.begin(), ids.end()), (std::set<AcDbObjectId>{inModel, inPaper, inB}));
  ASSERT_EQ(record->getBlockReferenceIds(ids, /*directOnly=*/false), Acad::eOk);
  EXPECT_EQ(std::set<AcDbObjectId>(ids.begin(), ids.end()), (std::set<AcDbObjectId>{inModel, inPaper, inB, bInModel}));
  record->close();
  // A record in no database cannot look for references and answers `eNoDatabase`.
  AcDbBlockTableRecord loose;
  EXPECT_EQ(loose.getBlockReferenceIds(ids), Acad::eNoDatabase);
}

// Deleting an object still open from the database takes its id out: the open finds no key, the
// entity name is still made but gives no entity data, and the walk from the start finds no entity.
TEST_F(DbTest, DeletingAnObjectOfTheDatabaseLeavesNoDanglingId) {
  const AcDbObjectId id = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  delete obj;  // a caller's fault: the host would crash later
  EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eKeyNotFound);
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  EXPECT_EQ(acdbEntGet(name), nullptr);
  ads_name next;
  EXPECT_EQ(acdbEntNext(nullptr, next), RTERROR);  // nothing left to walk
}

// The database shows a highlight only through the view the editor installs (it links without
// the editor): without one it says so; with one, the entity's id and the state go to it and its
// answer comes back; an entity in no database never reaches it.
TEST_F(DbTest, HighlightGoesThroughTheInstalledView) {
  const AcDbObjectId id = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
  // Cleared first, so no view left by another test answers.
  zr::db::setHighlighter(nullptr);
  EXPECT_EQ(e->highlight(), Acad::eNotApplicable);

  // Static so the lambda, which captures nothing, can still record each call.
  static std::vector<std::pair<AcDbObjectId, bool>> calls;
  calls.clear();
  zr::db::setHighlighter([](AcDbObjectId seen, bool on) {
    calls.emplace_back(seen, on);
    // The answer depends on the state so the test can tell the view's reply came back to the
    // caller.
    return on ? Acad::eOk : Acad::eInvalidInput;
  });
  EXPECT_EQ(e->highlight(), Acad::eOk);
  EXPECT_EQ(e->unhighlight(), Acad::eInvalidInput);
  AcDbLine loose(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // This line is in no database, so the view is not called and the list holds only the two calls.
  EXPECT_EQ(loose.highlight(), Acad::eNotInDatabase);
  e->close();
  // Cleared again so later tests see no view installed.
  zr::db::setHighlighter(nullptr);
  const std::vector<std::pair<AcDbObjectId, bool>> expected = {{id, true}, {id, false}};
  EXPECT_EQ(calls, expected);
}

}  // namespace
