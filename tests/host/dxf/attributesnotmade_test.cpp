// A block reference whose attributes are appended at once from shared models keeps their texts
// until one is opened: the drawing must save byte for byte as the same references with their
// attributes appended one by one, and every way to reach an attribute (the iterator, its handle,
// entnext and entget, changing it, erasing its reference, undo, reading the file back) must find
// what appending one by one leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/entlist.h"
#include "dxftestutil.h"
#include "ge/gemat3d.h"

namespace zr::dxf {
namespace {

// Each attribute: tag, offset from the insertion point, invisible, a layer of its own or none.
struct Slot {
  const char* tag;
  double dx, dy;
  bool invisible;
  const char* layer;
};
constexpr Slot kSlots[] = {{"CODE", 0.75, 2.0, true, "CODES"}, {"NUMPT", 0.75, 0.5, false, "NUMEROS"},
                           {"Z", 0.75, -1.0, false, nullptr}, {"OBS", 0.75, -2.5, false, "OBS"}};
constexpr double kScale = 0.4;

// The texts of point i (one empty, one longer than a short string holds).
std::vector<std::string> texts(int i) {
  return {std::to_string(i + 1), "P" + std::to_string(100 + i), i == 1 ? "" : std::to_string(250.125 + i),
          i == 2 ? "observation bien plus longue que seize caractères" : "borne"};
}

// Model space: a line, three references of block "PT" (made when the drawing has none; layer
// "BLOCS", an extended-data application on each) with their four attributes appended one way or the other, a line.
std::vector<AcDbObjectId> drawing(AcDbDatabase& db, bool atOnce) {
  for (const char* name : {"CODES", "NUMEROS", "OBS", "BLOCS"}) db.zrEnsureLayer(name);
  db.registerApp("ZIZURERO");
  AcDbObjectId block = db.blockId("PT");
  if (block.isNull()) {
    AcDbBlockTable* blocks = nullptr;
    EXPECT_EQ(db.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* pt = new AcDbBlockTableRecord();
    pt->setName("PT");
    EXPECT_EQ(blocks->add(block, pt), Acad::eOk);
    blocks->close();
    auto* c = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 0.5);
    EXPECT_EQ(pt->appendAcDbEntity(c), Acad::eOk);
    c->close();
    pt->close();
  }
  test::addLine(db, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  // The models: what appending one by one gives each attribute but its text, placed from 0.
  std::shared_ptr<const ZrAttributeModels> models;
  if (atOnce) {
    std::vector<std::unique_ptr<AcDbAttribute>> attributes;
    for (const Slot& s : kSlots) {
      auto a = std::make_unique<AcDbAttribute>();
      a->setTag(s.tag);
      a->setPosition(AcGePoint3d(s.dx * kScale, s.dy * kScale, 0.0));
      a->setHeight(kScale);
      a->setInvisible(s.invisible);
      a->setDatabaseDefaults(&db);
      if (s.layer != nullptr) a->setLayer(db.layerId(s.layer));
      attributes.push_back(std::move(a));
    }
    Acad::ErrorStatus es = Acad::eOk;
    models = ZrAttributeModels::make(std::move(attributes), es);
    EXPECT_EQ(es, Acad::eOk);
  }
  std::vector<AcDbObjectId> refs;
  for (int i = 0; i < 3; ++i) {
    const AcGePoint3d at(600000.25 + 13.1 * i, 5200000.5 - 7.3 * i, 0.0);
    auto* ref = new AcDbBlockReference(at, block);
    EXPECT_EQ(ref->setScaleFactors(AcGeVector3d(kScale, kScale, kScale)), Acad::eOk);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ref), Acad::eOk);
    ms->close();
    ref->setLayer(db.layerId("BLOCS"));
    const std::vector<std::string> t = texts(i);
    if (atOnce) {
      EXPECT_EQ(ref->zrAppendAttributes(models, t), Acad::eOk);
    } else {
      for (size_t k = 0; k < t.size(); ++k) {
        const Slot& s = kSlots[k];
        auto* a = new AcDbAttribute();
        a->setTag(s.tag);
        a->setTextString(t[k].c_str());
        a->setPosition(AcGePoint3d(at.x + s.dx * kScale, at.y + s.dy * kScale, 0.0));
        a->setHeight(kScale);
        a->setInvisible(s.invisible);
        EXPECT_EQ(ref->appendAttribute(a), Acad::eOk);
        if (s.layer != nullptr) a->setLayer(db.layerId(s.layer));
        a->close();
      }
    }
    resbuf* xdata = acutBuildList(1001, "ZIZURERO", 1070, 1, 0);
    EXPECT_EQ(ref->setXData(xdata), Acad::eOk);
    acutRelRb(xdata);
    ref->close();
    refs.push_back(id);
  }
  test::addLine(db, AcGePoint3d(2, 0, 0), AcGePoint3d(3, 1, 0));
  return refs;
}

// An entity's groups as text, its entity name and owner's left out (they name a database).
std::string groups(AcDbObjectId id) {
  ads_name name;
  EXPECT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  resbuf* chain = acdbEntGet(name);
  std::string out;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == -1 || rb->restype == 330) continue;
    out += std::to_string(rb->restype) + ":";
    switch (acutRbValueKind(rb->restype)) {
      case RbValueKind::String: out += rb->resval.rstring != nullptr ? rb->resval.rstring : "(null)"; break;
      case RbValueKind::Point:
        for (double v : rb->resval.rpoint) out += std::to_string(v) + ",";
        break;
      case RbValueKind::Real: out += std::to_string(rb->resval.rreal); break;
      default: out += std::to_string(rb->resval.rint); break;
    }
    out += "\n";
  }
  acutRelRb(chain);
  return out;
}

class AttributesNotMade : public ::testing::Test {
 protected:
  AcDbDatabase oneByOne, atOnce;
  std::vector<AcDbObjectId> refsOneByOne = drawing(oneByOne, false), refsAtOnce = drawing(atOnce, true);

  std::vector<AcDbObjectId> attributesOf(AcDbObjectId ref) {
    return AcDbObjectPointer<AcDbBlockReference>(ref, AcDb::kForRead)->attributeIds();
  }
};

TEST_F(AttributesNotMade, SavedAsAppendedOneByOne) {
  const std::string expected = test::written(&oneByOne);
  EXPECT_NE(expected.find("ATTRIB"), std::string::npos);
  EXPECT_EQ(test::written(&atOnce), expected);
  // Nothing was made to write it, nor to measure it.
  AcDbExtents a, b;
  ASSERT_EQ(AcDbObjectPointer<AcDbBlockReference>(refsAtOnce[1], AcDb::kForRead)->getGeomExtents(a), Acad::eOk);
  ASSERT_EQ(AcDbObjectPointer<AcDbBlockReference>(refsOneByOne[1], AcDb::kForRead)->getGeomExtents(b), Acad::eOk);
  EXPECT_EQ(a.minPoint(), b.minPoint());
  EXPECT_EQ(a.maxPoint(), b.maxPoint());
  for (AcDbObjectId ref : refsAtOnce)
    for (AcDbObjectId id : attributesOf(ref)) EXPECT_TRUE(id.stub()->lazy);
  // Saved twice the same, and read back as the one-by-one drawing reads.
  EXPECT_EQ(test::written(&atOnce), expected);
  std::string message;
  EXPECT_EQ(test::written(test::readText(expected, message).get()), expected);
}

TEST_F(AttributesNotMade, ReadWithoutMakingThenReachedEveryWay) {
  // Read where the reference keeps them: the object stays unmade.
  {
    AcDbObjectPointer<AcDbBlockReference> ref(refsAtOnce[2], AcDb::kForRead);
    const std::vector<AcDbObjectId> ids = ref->attributeIds();
    ASSERT_EQ(ids.size(), 4u);
    for (size_t k = 0; k < ids.size(); ++k) {
      const char* tag = nullptr;
      const char* text = nullptr;
      ASSERT_TRUE(ref->zrAttributeNotMade(ids[k], tag, text));
      EXPECT_STREQ(tag, kSlots[k].tag);
      EXPECT_EQ(text, texts(2)[k]);
      EXPECT_TRUE(ids[k].stub()->lazy);
    }
  }
  // The iterator, then entget of each attribute and of the reference: as one by one.
  for (size_t r = 0; r < refsAtOnce.size(); ++r) {
    std::unique_ptr<AcDbObjectIterator> it(AcDbObjectPointer<AcDbBlockReference>(refsAtOnce[r], AcDb::kForRead)->attributeIterator());
    const std::vector<AcDbObjectId> others = attributesOf(refsOneByOne[r]);
    size_t k = 0;
    for (; !it->done(); it->step(), ++k) {
      ASSERT_LT(k, others.size());
      EXPECT_EQ(it->objectId().handle(), others[k].handle());
      EXPECT_EQ(groups(it->objectId()), groups(others[k])) << r << " " << k;
      AcDbObjectPointer<AcDbAttribute> a(it->objectId(), AcDb::kForRead);
      ASSERT_EQ(a.openStatus(), Acad::eOk);
      EXPECT_EQ(a->ownerId(), refsAtOnce[r]);
      const char* tag = nullptr;
      const char* text = nullptr;
      // Made now: read as any other.
      EXPECT_FALSE(AcDbObjectPointer<AcDbBlockReference>(refsAtOnce[r], AcDb::kForRead)->zrAttributeNotMade(it->objectId(), tag, text));
    }
    EXPECT_EQ(k, others.size());
    EXPECT_EQ(groups(refsAtOnce[r]), groups(refsOneByOne[r]));
  }
  EXPECT_EQ(test::written(&atOnce), test::written(&oneByOne));
}

TEST_F(AttributesNotMade, EntnextWalksTheAttributes) {
  // From the reference: its four attributes, then what follows them.
  for (auto [db, ref] : {std::pair{&oneByOne, refsOneByOne[0]}, std::pair{&atOnce, refsAtOnce[0]}}) {
    ads_name name, next;
    ASSERT_EQ(acdbGetAdsName(name, ref), Acad::eOk);
    std::vector<std::string> seen;
    for (int n = 0; n < 5 && acdbEntNext(name, next) == RTNORM; ++n) {
      AcDbObjectId id;
      ASSERT_EQ(acdbGetObjectId(id, next), Acad::eOk);
      seen.push_back(groups(id));
      name[0] = next[0];
      name[1] = next[1];
    }
    ASSERT_EQ(seen.size(), 5u);
    for (int n = 0; n < 4; ++n) EXPECT_NE(seen[n].find("0:ATTRIB"), std::string::npos) << seen[n];
    static std::vector<std::string> first;
    if (db == &oneByOne) first = seen;
    else EXPECT_EQ(seen, first);
  }
}

TEST_F(AttributesNotMade, ChangedMovedErasedAndUndoneAsOneByOne) {
  struct Step {
    const char* what;
    void (*change)(AcDbObjectId ref, const std::vector<AcDbObjectId>& attributes);
  };
  const Step steps[] = {
      {"an attribute's text changed",
       [](AcDbObjectId, const std::vector<AcDbObjectId>& a) {
         AcDbObjectPointer<AcDbAttribute> z(a[2], AcDb::kForWrite);
         ASSERT_EQ(z.openStatus(), Acad::eOk);
         z->setTextString("312.50");
       }},
      {"the reference moved",
       [](AcDbObjectId ref, const std::vector<AcDbObjectId>&) {
         AcDbObjectPointer<AcDbBlockReference> r(ref, AcDb::kForWrite);
         ASSERT_EQ(r->transformBy(AcGeMatrix3d::translation(AcGeVector3d(-600000, -5200000, 10))), Acad::eOk);
       }},
      {"the reference erased",
       [](AcDbObjectId ref, const std::vector<AcDbObjectId>&) {
         AcDbObjectPointer<AcDbBlockReference> r(ref, AcDb::kForWrite);
         ASSERT_EQ(r->erase(), Acad::eOk);
       }},
      {"an attribute erased",
       [](AcDbObjectId, const std::vector<AcDbObjectId>& a) {
         AcDbObjectPointer<AcDbAttribute> obs(a[3], AcDb::kForWrite);
         ASSERT_EQ(obs->erase(), Acad::eOk);
       }},
  };
  const std::string before = test::written(&oneByOne);
  ASSERT_EQ(test::written(&atOnce), before);
  for (const Step& s : steps) {
    for (auto [db, ref] : {std::pair{&oneByOne, refsOneByOne[1]}, std::pair{&atOnce, refsAtOnce[1]}}) {
      db->clearUndo();
      db->undoMarkBegin();
      s.change(ref, attributesOf(ref));
      db->undoMarkEnd();
    }
    const std::string changed = test::written(&oneByOne);
    EXPECT_NE(changed, before) << s.what;
    EXPECT_EQ(test::written(&atOnce), changed) << s.what;
    ASSERT_EQ(oneByOne.undo(), Acad::eOk) << s.what;
    ASSERT_EQ(atOnce.undo(), Acad::eOk) << s.what;
    EXPECT_EQ(test::written(&oneByOne), before) << s.what;
    EXPECT_EQ(test::written(&atOnce), before) << s.what;
  }
}

TEST_F(AttributesNotMade, UndoOfThePlacingTakesTheAttributesAway) {
  for (AcDbDatabase* db : {&oneByOne, &atOnce}) {
    db->clearUndo();
    db->undoMarkBegin();
  }
  const std::vector<AcDbObjectId> more = {drawing(oneByOne, false)[0], drawing(atOnce, true)[0]};
  for (AcDbDatabase* db : {&oneByOne, &atOnce}) db->undoMarkEnd();
  const std::vector<AcDbObjectId> placed = attributesOf(more[1]);
  EXPECT_EQ(test::written(&atOnce), test::written(&oneByOne));
  ASSERT_EQ(oneByOne.undo(), Acad::eOk);
  ASSERT_EQ(atOnce.undo(), Acad::eOk);
  EXPECT_EQ(test::written(&atOnce), test::written(&oneByOne));
  for (AcDbObjectId id : placed) EXPECT_TRUE(id.isErased());
}

TEST_F(AttributesNotMade, RefusedWhole) {
  std::vector<std::unique_ptr<AcDbAttribute>> one;
  one.push_back(std::make_unique<AcDbAttribute>());
  one.back()->setTag("A");
  Acad::ErrorStatus es = Acad::eOk;
  const std::shared_ptr<const ZrAttributeModels> models = ZrAttributeModels::make(std::move(one), es);
  ASSERT_EQ(es, Acad::eOk);
  // No model, and one without tag.
  EXPECT_EQ(ZrAttributeModels::make({}, es), nullptr);
  EXPECT_EQ(es, Acad::eInvalidInput);
  std::vector<std::unique_ptr<AcDbAttribute>> untagged;
  untagged.push_back(std::make_unique<AcDbAttribute>());
  EXPECT_EQ(ZrAttributeModels::make(std::move(untagged), es), nullptr);
  EXPECT_EQ(es, Acad::eInvalidInput);

  AcDbObjectPointer<AcDbBlockReference> ref(refsAtOnce[0], AcDb::kForWrite);
  ASSERT_EQ(ref.openStatus(), Acad::eOk);
  const size_t listed = ref->attributeIds().size();
  EXPECT_EQ(ref->zrAppendAttributes(models, {"a", "b"}), Acad::eInvalidInput);
  EXPECT_EQ(ref->zrAppendAttributes(models, {std::string("a\0b", 3)}), Acad::eInvalidInput);
  EXPECT_EQ(ref->zrAppendAttributes(nullptr, {}), Acad::eInvalidInput);
  EXPECT_EQ(ref->attributeIds().size(), listed);
  // Appended again: the first batch is made first and stays as it was.
  const std::vector<AcDbObjectId> first = ref->attributeIds();
  EXPECT_EQ(ref->zrAppendAttributes(models, {"cinq"}), Acad::eOk);
  ASSERT_EQ(ref->attributeIds().size(), listed + 1);
  for (AcDbObjectId id : first) EXPECT_FALSE(id.stub()->lazy);
  ref.close();
  AcDbObjectPointer<AcDbAttribute> z(first[2], AcDb::kForRead);
  EXPECT_STREQ(z->textStringConst(), texts(0)[2].c_str());
}

}  // namespace
}  // namespace zr::dxf
