// Dictionaries, xrecords in extension dictionaries, and groups.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "db/acdb.h"
#include "db_fixture.h"
#include "sample_drawing.h"

namespace {

using zr::test::DbTest;

// Frees a whole resbuf chain through acutRelRb, so a Chain owns each list that acutBuildList or
// rbChain hands back and releases it when the test scope ends.
struct RbDeleter {
  void operator()(resbuf* rb) const { acutRelRb(rb); }
};
using Chain = std::unique_ptr<resbuf, RbDeleter>;

// Adds helpers that create a dictionary or an xrecord in the fixture's database and close it
// before returning, so each test can then reopen it by id.
class DictTest : public DbTest {
 protected:
  // A new dictionary in the named-object dictionary, left closed.
  AcDbObjectId newDictionary(const char* key) {
    // The smart pointer keeps the named-object dictionary open for write, which setAt needs, and
    // closes it when newDictionary returns.
    AcDbDictionaryPointer nod(db->namedObjectsDictionaryId(), AcDb::kForWrite);
    auto* d = new AcDbDictionary();
    AcDbObjectId id;
    EXPECT_EQ(nod->setAt(key, d, id), Acad::eOk);
    // The new dictionary is closed here so a later open by id in the tests can succeed.
    d->close();
    return id;
  }
  // Stores an xrecord built from chain's groups under key in dictId's dictionary and returns the
  // xrecord's id. chain must not be null because it is dereferenced; the caller keeps owning and
  // freeing it.
  AcDbObjectId storeXrecord(AcDbObjectId dictId, const char* key, const resbuf* chain) {
    AcDbDictionaryPointer d(dictId, AcDb::kForWrite);
    auto* x = new AcDbXrecord();
    EXPECT_EQ(x->setFromRbChain(*chain), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(d->setAt(key, x, id), Acad::eOk);
    x->close();
    return id;
  }
};

// Two keys that differ only in case, including the accented letter, name one entry. The second
// setAt replaces the first, so the ids differ, the old object is erased and one entry remains. A
// third spelling then finds the second xrecord.
TEST_F(DictTest, SetAtReplacesAndKeysIgnoreCase) {
  const AcDbObjectId dict = newDictionary("ZR_TEST");
  Chain one(acutBuildList(90, 1, 0)), two(acutBuildList(90, 2, 0));
  const AcDbObjectId first = storeXrecord(dict, "Clé", one.get());
  const AcDbObjectId second = storeXrecord(dict, "CLÉ", two.get());
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.isErased());  // the replaced entry went with its object
  AcDbDictionaryPointer d(dict, AcDb::kForWrite);
  EXPECT_EQ(d->numEntries(), 1u);
  AcDbObjectId got;
  ASSERT_EQ(d->getAt("clé", got), Acad::eOk);
  EXPECT_EQ(got, second);
  // A missing key reports eKeyNotFound rather than handing back a null id.
  EXPECT_EQ(d->getAt("autre", got), Acad::eKeyNotFound);
  AcDbXrecord refused;
  // refused is a stack object, so the empty key has to be rejected with eInvalidKey before the
  // object is ever added.
  EXPECT_EQ(d->setAt("", &refused, got), Acad::eInvalidKey);
}

// Keys b, C and a walk as "abC". Iteration order therefore ignores case, since plain byte order
// would put C before a and b.
TEST_F(DictTest, RemoveAndIterateInKeyOrder) {
  const AcDbObjectId dict = newDictionary("ZR_TEST");
  Chain v(acutBuildList(70, 1, 0));
  // The same chain v is given three times; it stays owned by the test.
  for (const char* k : {"b", "C", "a"}) storeXrecord(dict, k, v.get());
  AcDbDictionaryPointer d(dict, AcDb::kForWrite);
  std::string keys;
  std::unique_ptr<AcDbDictionaryIterator> it(d->newIterator());
  for (; !it->done(); it->next()) keys += it->name();
  EXPECT_EQ(keys, "abC");
  AcDbObjectId removed;
  // Removal by "B" finds the entry stored as "b". The lower-case retry then fails because the
  // entry is already gone.
  ASSERT_EQ(d->remove("B", removed), Acad::eOk);
  EXPECT_EQ(d->remove("b"), Acad::eKeyNotFound);
  EXPECT_FALSE(d->has("b"));
  EXPECT_FALSE(d->has(removed));
  AcDbObjectPointer<AcDbXrecord> x(removed, AcDb::kForRead);
  // Removing only unlinks the entry: the xrecord can still be opened, and its owner id is now
  // null.
  ASSERT_EQ(x.openStatus(), Acad::eOk);  // the object stays, without owner
  EXPECT_TRUE(x->ownerId().isNull());
}

// Walks the stored chain and the expected chain together group by group. Binary 310 groups are
// compared by length and bytes, 330 groups by the object id they resolve to, which must be the
// circle, and 300 strings by content.
TEST_F(DictTest, XrecordsKeepEveryGroupCode) {
  const zr::test::SampleDrawing s = zr::test::buildSampleDrawing(db);
  AcDbObjectPointer<AcDbXrecord> x(s.xrecord, AcDb::kForRead);
  ASSERT_EQ(x.openStatus(), Acad::eOk);
  EXPECT_TRUE(x->isXlateReferences());
  resbuf* got = nullptr;
  ASSERT_EQ(x->rbChain(&got), Acad::eOk);
  Chain keep(got);
  Chain want(zr::test::sampleXrecordChain(s.circle));
  const resbuf* a = got;
  const resbuf* b = want.get();
  for (; a != nullptr && b != nullptr; a = a->rbnext, b = b->rbnext) {
    ASSERT_EQ(a->restype, b->restype);
    if (a->restype == 310) {
      ASSERT_EQ(a->resval.rbinary.clen, b->resval.rbinary.clen);
      EXPECT_EQ(std::memcmp(a->resval.rbinary.buf, b->resval.rbinary.buf, size_t(a->resval.rbinary.clen)), 0);
    }
    if (a->restype == 330) {
      EXPECT_EQ(AcDbDxfFiler::idOf(*a), s.circle);
    }
    if (a->restype == 300) {
      EXPECT_STREQ(a->resval.rstring, b->resval.rstring);
    }
  }
  // Both pointers must reach null together, so the two chains have the same length.
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  // Groups that are not data are refused and the data stays.
  x.close();
  AcDbObjectPointer<AcDbXrecord> w(s.xrecord, AcDb::kForWrite);
  ASSERT_EQ(w.openStatus(), Acad::eOk);
  // Each single-group chain with code 5, 100, 105 or -1 must be refused with eInvalidResBuf;
  // streaming code names the failing case.
  for (int code : {5, 100, 105, -1}) {
    resbuf bad{};
    bad.restype = short(code);
    bad.resval.rstring = const_cast<char*>("x");
    // For -1 the value is read as an entity name, so both name words are zeroed over the string
    // pointer that shares the union.
    if (code == -1) bad.resval.rlname[0] = bad.resval.rlname[1] = 0;
    EXPECT_EQ(w->setFromRbChain(bad), Acad::eInvalidResBuf) << code;
  }
  resbuf* still = nullptr;
  w->rbChain(&still);
  Chain keep2(still);
  ASSERT_NE(still, nullptr);
  // The chain still starts with the 300 group, so none of the refused calls replaced the stored
  // data.
  EXPECT_EQ(still->restype, 300);
  // Appending refuses as replacing does: a chain with one group that is not data adds nothing.
  const size_t groupes = w->zrGroupCount();
  Chain mixte(acutBuildList(90, 1, 100, "AcDbXrecord", 0));
  EXPECT_EQ(w->appendRbChain(*mixte), Acad::eInvalidResBuf);
  EXPECT_EQ(w->zrGroupCount(), groupes);
  // A valid two-group chain is appended at the end: the last restype walked is 1 and the count
  // grows by exactly 2.
  Chain suite(acutBuildList(90, 1, 1, "fin", 0));
  ASSERT_EQ(w->appendRbChain(*suite), Acad::eOk);
  AcDbXrecordIterator it(w.object());
  int dernier = 0;
  for (; !it.done(); it.next()) dernier = it.curRestype();
  EXPECT_EQ(dernier, 1);
  EXPECT_EQ(w->zrGroupCount(), groupes + 2);
}

// A second create keeps the same dictionary, and that dictionary is owned by the line.
TEST_F(DictTest, ExtensionDictionaryIsMadeOnce) {
  const AcDbObjectId id = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  AcDbObjectPointer<AcDbLine> l(id, AcDb::kForWrite);
  ASSERT_EQ(l->createExtensionDictionary(), Acad::eOk);
  const AcDbObjectId dict = l->extensionDictionary();
  EXPECT_EQ(l->createExtensionDictionary(), Acad::eAlreadyInDb);  // the plug-ins count this as success
  EXPECT_EQ(l->extensionDictionary(), dict);
  AcDbDictionaryPointer d(dict, AcDb::kForRead);
  EXPECT_EQ(d->ownerId(), id);
  // A new object not yet in a database has none to make.
  AcDbLine loose;
  // loose was never appended to a database, so there is nothing to create the dictionary in.
  EXPECT_EQ(loose.createExtensionDictionary(), Acad::eNotInDatabase);
}

// The sample group holds line and arc: line is a duplicate, arc can be removed, and adding point
// gives 3 entries.
TEST_F(DictTest, GroupsNamedAndAnonymous) {
  const zr::test::SampleDrawing s = zr::test::buildSampleDrawing(db);
  AcDbObjectPointer<AcDbGroup> named(s.namedGroup, AcDb::kForWrite);
  ASSERT_EQ(named.openStatus(), Acad::eOk);
  char* name = nullptr;
  // getName allocates the returned string, which the test releases with std::free.
  ASSERT_EQ(named->getName(name), Acad::eOk);
  EXPECT_STREQ(name, "TRONCON_1");
  std::free(name);
  EXPECT_TRUE(named->isSelectable());
  EXPECT_FALSE(named->isAnonymous());
  EXPECT_STREQ(named->description(), "Tronçon de route");
  EXPECT_EQ(named->append(s.line), Acad::eDuplicateKey);
  EXPECT_EQ(named->append(AcDbObjectId()), Acad::eNullObjectId);
  ASSERT_EQ(named->append(s.point), Acad::eOk);
  EXPECT_EQ(named->numEntities(), 3u);
  ASSERT_EQ(named->remove(s.arc), Acad::eOk);
  EXPECT_EQ(named->remove(s.arc), Acad::eKeyNotFound);

  // Erased members are left out of counts and walks.
  {
    AcDbEntityPointer p(s.point, AcDb::kForWrite);
    ASSERT_EQ(p->erase(), Acad::eOk);
  }
  std::vector<AcDbObjectId> walked;
  std::unique_ptr<AcDbGroupIterator> it(named->newIterator());
  for (; !it->done(); it->next()) walked.push_back(it->objectId());
  EXPECT_EQ(walked, std::vector<AcDbObjectId>{s.line});

  AcDbObjectPointer<AcDbGroup> anon(s.anonymousGroup, AcDb::kForRead);
  EXPECT_TRUE(anon->isAnonymous());
  EXPECT_FALSE(anon->isSelectable());
  ASSERT_EQ(anon->getName(name), Acad::eOk);
  // The sample's anonymous group is "*A1". A new group stored under the key "*" is given the next
  // number, "*A2", by the dictionary.
  EXPECT_STREQ(name, "*A1");
  std::free(name);
  anon.close();
  // Each "*" gets a key of its own.
  AcDbDictionaryPointer groups(db->groupDictionaryId(), AcDb::kForWrite);
  auto* g2 = new AcDbGroup();
  AcDbObjectId id2;
  ASSERT_EQ(groups->setAt("*", g2, id2), Acad::eOk);
  g2->close();
  std::string key;
  ASSERT_EQ(groups->nameAt(id2, key), Acad::eOk);
  EXPECT_EQ(key, "*A2");
}

// Three lines with the middle one erased. The default walk skips b, and a backward step from c
// lands on a. Seeking an id outside the block, here a layer, fails with eKeyNotFound. Starting
// with skipDeleted false, one step from a reaches the erased b.
TEST_F(DictTest, BlockIteratorSeeksAndSkipsErased) {
  const AcDbObjectId a = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  const AcDbObjectId b = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  const AcDbObjectId c = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0));
  {
    AcDbEntityPointer e(b, AcDb::kForWrite);
    e->erase();
  }
  AcDbBlockTableRecordPointer ms(db->modelSpaceId(), AcDb::kForRead);
  AcDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(ms->newIterator(raw), Acad::eOk);
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  std::vector<AcDbObjectId> seen;
  for (it->start(); !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    seen.push_back(id);
  }
  EXPECT_EQ(seen, (std::vector<AcDbObjectId>{a, c}));
  ASSERT_EQ(it->seek(c), Acad::eOk);
  it->step(/*forward=*/false);
  AcDbObjectId id;
  it->getEntityId(id);
  EXPECT_EQ(id, a);
  EXPECT_EQ(it->seek(db->layerId("0")), Acad::eKeyNotFound);
  it->start(true, /*skipDeleted=*/false);
  it->step(true, false);
  it->getEntityId(id);
  EXPECT_EQ(id, b);
}

// The reference's attributes must walk in order MAT then ALT, each owned by the insert, with ALT
// invisible.
TEST_F(DictTest, BlockReferenceAttributes) {
  const zr::test::SampleDrawing s = zr::test::buildSampleDrawing(db);
  AcDbBlockReferencePointer ref(s.insert, AcDb::kForRead);
  ASSERT_EQ(ref.openStatus(), Acad::eOk);
  EXPECT_EQ(ref->blockTableRecord(), s.block);
  std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
  std::vector<std::string> tags, values;
  std::vector<bool> invisible;
  for (; !it->done(); it->step()) {
    AcDbObjectPointer<AcDbAttribute> a(it->objectId(), AcDb::kForRead);
    ASSERT_EQ(a.openStatus(), Acad::eOk);
    tags.push_back(a->tagConst());
    values.push_back(a->textStringConst());
    invisible.push_back(a->isInvisible());
    EXPECT_EQ(a->ownerId(), s.insert);
  }
  EXPECT_EQ(tags, (std::vector<std::string>{"MAT", "ALT"}));
  EXPECT_EQ(values, (std::vector<std::string>{"B12", "153.27"}));
  EXPECT_EQ(invisible, (std::vector<bool>{false, true}));
  // The first attribute sits where the definition (1, 0) lands: scale 2, rotation 0.5.
  AcDbObjectPointer<AcDbAttribute> first(ref->attributeIds().front(), AcDb::kForRead);
  // The definition point (1, 0) is scaled by 2 to (2, 0) and rotated by 0.5 to (2cos0.5, 2sin0.5)
  // ≈ (1.755, 0.959). The expected values imply the reference sits at (200, 100).
  EXPECT_NEAR(first->position().x, 200 + 2 * std::cos(0.5), 1e-9);
  EXPECT_NEAR(first->position().y, 100 + 2 * std::sin(0.5), 1e-9);
  EXPECT_NEAR(first->height(), 2.0, 1e-12);
  AcDbBlockTableRecordPointer block(s.block, AcDb::kForRead);
  EXPECT_TRUE(block->hasAttributeDefinitions());
  EXPECT_STREQ(block->comments(), "Borne de géomètre");
  // Erasing the reference erases its attributes.
  ref.close();
  first.close();
  AcDbEntityPointer w(s.insert, AcDb::kForWrite);
  ASSERT_EQ(w->erase(), Acad::eOk);
  // The first sub-object of the erased reference is an attribute, and it is erased with its
  // reference.
  EXPECT_TRUE(w->subObjectIds().first().isErased());
}

}  // namespace
