// The entity-list functions over every entity kind of the sample drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "db/acdb.h"
#include "db_fixture.h"
#include "sample_drawing.h"

namespace {

using zr::test::DbTest;

// Same owning deleter as the other test file, so acdbEntGet and acutBuildList results are freed on
// scope exit.
struct RbDeleter {
  void operator()(resbuf* rb) const { acutRelRb(rb); }
};
using Chain = std::unique_ptr<resbuf, RbDeleter>;

// Returns the nth match, counting from zero, of code from rb onward, or null if there are fewer.
// nth is decremented only on matches, so find(x, 1001, 1) skips the first 1001 and returns the
// second.
const resbuf* find(const resbuf* rb, int code, int nth = 0) {
  for (; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == code && nth-- == 0) return rb;
  }
  return nullptr;
}

// Two lists hold the same groups with the same values.
::testing::AssertionResult sameGroups(const resbuf* a, const resbuf* b) {
  // Walks both lists in lockstep, so codes must match position by position. Values are compared
  // according to acutRbValueKind. Reals and point coordinates use a relative tolerance of
  // 1e-9·(1+|a|), so 100 allows up to 1.01e-7. Kinds not listed compare only their codes. i
  // numbers the items for the failure message.
  int i = 0;
  for (; a != nullptr && b != nullptr; a = a->rbnext, b = b->rbnext, ++i) {
    if (a->restype != b->restype)
      return ::testing::AssertionFailure() << "item " << i << ": code " << a->restype << " vs " << b->restype;
    bool same = true;
    switch (acutRbValueKind(a->restype)) {
      case RbValueKind::Real: same = std::fabs(a->resval.rreal - b->resval.rreal) <= 1e-9 * (1 + std::fabs(a->resval.rreal)); break;
      case RbValueKind::Point:
        for (int k = 0; k < 3; ++k) same = same && std::fabs(a->resval.rpoint[k] - b->resval.rpoint[k]) <= 1e-9 * (1 + std::fabs(a->resval.rpoint[k]));
        break;
      case RbValueKind::Short: same = a->resval.rint == b->resval.rint; break;
      case RbValueKind::Long: same = a->resval.rlong == b->resval.rlong; break;
      case RbValueKind::String: same = std::strcmp(a->resval.rstring, b->resval.rstring) == 0; break;
      case RbValueKind::Name: same = a->resval.rlname[0] == b->resval.rlname[0] && a->resval.rlname[1] == b->resval.rlname[1]; break;
      case RbValueKind::Binary:
        same = a->resval.rbinary.clen == b->resval.rbinary.clen &&
               std::memcmp(a->resval.rbinary.buf, b->resval.rbinary.buf, size_t(a->resval.rbinary.clen)) == 0;
        break;
      default: break;
    }
    if (!same) return ::testing::AssertionFailure() << "item " << i << " (code " << a->restype << ") differs";
  }
  // A leftover item in either list means the lengths differ.
  if (a != nullptr || b != nullptr) return ::testing::AssertionFailure() << "lengths differ after " << i << " items";
  return ::testing::AssertionSuccess();
}

class EntListTest : public DbTest {
 protected:
  // The base SetUp runs first so the sample drawing is built into the working database of this
  // test.
  void SetUp() override {
    DbTest::SetUp();
    s = zr::test::buildSampleDrawing(db);
  }
  // ASSERT in a void helper only returns from nameOf, so the calling test goes on after a failure
  // with n unset.
  static void nameOf(AcDbObjectId id, ads_name n) { ASSERT_EQ(acdbGetAdsName(n, id), Acad::eOk); }
  zr::test::SampleDrawing s;
};

// Pairs an expected type name with a pointer to member of SampleDrawing, so each row picks its
// entity's id out of s.
struct Kind {
  const char* type;
  AcDbObjectId zr::test::SampleDrawing::*member;
  bool remake;  // can be made again from its own list with acdbEntMake
};

// Two TEXT rows and five POLYLINE variants. The polylines, insert and viewport are only checked
// through entget and entmod, not remade.
const Kind kKinds[] = {
    {"LINE", &zr::test::SampleDrawing::line, true},
    {"RAY", &zr::test::SampleDrawing::ray, true},
    {"XLINE", &zr::test::SampleDrawing::xline, true},
    {"ARC", &zr::test::SampleDrawing::arc, true},
    {"CIRCLE", &zr::test::SampleDrawing::circle, true},
    {"POINT", &zr::test::SampleDrawing::point, true},
    {"TEXT", &zr::test::SampleDrawing::text, true},
    {"TEXT", &zr::test::SampleDrawing::alignedText, true},
    {"MTEXT", &zr::test::SampleDrawing::mtext, true},
    {"TRACE", &zr::test::SampleDrawing::trace, true},
    {"LWPOLYLINE", &zr::test::SampleDrawing::lwpolyline, true},
    {"POLYLINE", &zr::test::SampleDrawing::polyline2d, false},
    {"POLYLINE", &zr::test::SampleDrawing::splineFit2d, false},
    {"POLYLINE", &zr::test::SampleDrawing::polyline3d, false},
    {"POLYLINE", &zr::test::SampleDrawing::mesh, false},
    {"POLYLINE", &zr::test::SampleDrawing::polyface, false},
    {"3DFACE", &zr::test::SampleDrawing::face, true},
    {"SPLINE", &zr::test::SampleDrawing::spline, true},
    {"INSERT", &zr::test::SampleDrawing::insert, false},
    {"VIEWPORT", &zr::test::SampleDrawing::viewport, false},
};

// entget gives name, type, handle and layer; entmod of that very list changes nothing; the
// list made again by entmake (without name, handle, owner) gives an equal entity.
TEST_F(EntListTest, EveryKindRoundTripsThroughItsList) {
  for (const Kind& k : kKinds) {
    // Tags every failure in this iteration with the type name, since several rows share a type.
    SCOPED_TRACE(k.type);
    const AcDbObjectId id = s.*k.member;
    ads_name e;
    nameOf(id, e);
    Chain list(acdbEntGet(e));
    ASSERT_NE(list, nullptr);
    // The first group is -1, and it holds the same entity name that was asked for.
    EXPECT_EQ(list->restype, -1);
    EXPECT_EQ(list->resval.rlname[0], e[0]);
    ASSERT_NE(find(list.get(), 0), nullptr);
    EXPECT_STREQ(find(list.get(), 0)->resval.rstring, k.type);
    // 17 bytes hold a 64-bit handle as up to 16 hex digits plus the terminator.
    char hex[17];
    id.handle().getIntoAsciiBuffer(hex);
    ASSERT_NE(find(list.get(), 5), nullptr);
    EXPECT_STREQ(find(list.get(), 5)->resval.rstring, hex);
    ASSERT_NE(find(list.get(), 8), nullptr);

    // Feeding back the unchanged list must succeed and leave a list equal to the one read before.
    ASSERT_EQ(acdbEntMod(list.get()), RTNORM);
    Chain again(acdbEntGet(e));
    EXPECT_TRUE(sameGroups(list.get(), again.get()));

    if (!k.remake) continue;
    // The list without -1, 5 and the owner, as a program would give it.
    resbuf head{};
    resbuf* tail = &head;
    for (const resbuf* rb = list.get(); rb != nullptr; rb = rb->rbnext) {
      if (rb->restype == -1 || rb->restype == 5 || rb->restype == 330) continue;
      tail = tail->rbnext = acutCopyRb(rb);
    }
    Chain input(head.rbnext);
    ASSERT_EQ(acdbEntMake(input.get()), RTNORM);
    ads_name made;
    // acdbEntLast returns the entity just made, whose name must differ from the original's.
    ASSERT_EQ(acdbEntLast(made), RTNORM);
    EXPECT_NE(made[0], e[0]);
    Chain remade(acdbEntGet(made));
    // Equal but for name, handle and owner.
    auto strip = [](resbuf* l) {
      resbuf h{};
      h.rbnext = l;
      for (resbuf* p = &h; p->rbnext != nullptr;) {
        const int c = p->rbnext->restype;
        if (c == -1 || c == 5 || c == 330) {
          resbuf* gone = p->rbnext;
          p->rbnext = gone->rbnext;
          gone->rbnext = nullptr;
          acutRelRb(gone);
        } else {
          p = p->rbnext;
        }
      }
      return h.rbnext;
    };
    // list is copied because it still owns the original. remade is released so strip can free
    // nodes, and b then owns what remains.
    Chain a(strip(acutCopyChain(list.get()))), b(strip(remade.release()));
    EXPECT_TRUE(sameGroups(a.get(), b.get()));
  }
}

TEST_F(EntListTest, EntMakeFillsWhatTheListLeavesOut) {
  // The way the plug-ins label: a TEXT with its justification, on the current layer.
  ASSERT_EQ(db->setClayer(db->layerId("Pentes terrain")), Acad::eOk);
  const ads_real p10[3] = {10, 20, 0}, p11[3] = {15, 20, 0};
  // 72 = 1 and 73 = 2 must come back as kTextCenter and kTextVertMid. With no style group, the
  // Standard style is filled in.
  Chain list(acutBuildList(RTDXF0, "TEXT", 10, p10, 11, p11, 1, "Côte 12,50", 40, 2.0, 41, 0.8, 50, 0.5, 72, 1, 73, 2,
                           62, 5, 0));
  ASSERT_EQ(acdbEntMake(list.get()), RTNORM);
  ads_name e;
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  AcDbObjectId id;
  ASSERT_EQ(acdbGetObjectId(id, e), Acad::eOk);
  AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
  ASSERT_EQ(t.openStatus(), Acad::eOk);
  EXPECT_STREQ(t->textStringConst(), "Côte 12,50");
  EXPECT_STREQ(t->layer(), "Pentes terrain");
  EXPECT_EQ(t->colorIndex(), 5);
  EXPECT_EQ(t->horizontalMode(), AcDb::kTextCenter);
  EXPECT_EQ(t->verticalMode(), AcDb::kTextVertMid);
  EXPECT_DOUBLE_EQ(t->widthFactor(), 0.8);
  EXPECT_DOUBLE_EQ(t->rotation(), 0.5);
  EXPECT_EQ(t->alignmentPoint(), AcGePoint3d(15, 20, 0));
  EXPECT_EQ(t->textStyle(), db->textStyleId("Standard"));

  // Refused: an unknown type, a sub-entity, a list without a type.
  Chain bad(acutBuildList(RTDXF0, "NOTHING", 10, p10, 0));
  EXPECT_EQ(acdbEntMake(bad.get()), RTERROR);
  Chain vertex(acutBuildList(RTDXF0, "VERTEX", 10, p10, 0));
  EXPECT_EQ(acdbEntMake(vertex.get()), RTERROR);
  Chain untyped(acutBuildList(10, p10, 0));
  EXPECT_EQ(acdbEntMake(untyped.get()), RTERROR);
}

TEST_F(EntListTest, EntModChangesOnlyTheGroupsGiven) {
  ads_name e;
  nameOf(s.line, e);
  const ads_real start[3] = {-1, -2, -3};
  // Only layer and start point are given, so the end point must keep its value. The unknown layer
  // name is created.
  Chain partial(acutBuildList(-1, e, 8, "NOUVEAU", 10, start, 0));
  ASSERT_EQ(acdbEntMod(partial.get()), RTNORM);
  AcDbObjectPointer<AcDbLine> l(s.line, AcDb::kForRead);
  EXPECT_EQ(l->startPoint(), AcGePoint3d(-1, -2, -3));
  EXPECT_EQ(l->endPoint(), AcGePoint3d(100, 50, 2));
  EXPECT_STREQ(l->layer(), "NOUVEAU");  // made, as the host does
  EXPECT_FALSE(db->layerId("NOUVEAU").isNull());
  l.close();

  // A refused value leaves the entity as it was.
  ads_name c;
  nameOf(s.circle, c);
  // A negative radius is refused, and the radius stays at 7.5.
  Chain bad(acutBuildList(-1, c, 40, -3.0, 0));
  EXPECT_EQ(acdbEntMod(bad.get()), RTERROR);
  AcDbObjectPointer<AcDbCircle> circle(s.circle, AcDb::kForRead);
  EXPECT_DOUBLE_EQ(circle->radius(), 7.5);
  circle.close();
  // An entity open for write elsewhere cannot be changed.
  AcDbObjectPointer<AcDbCircle> held(s.circle, AcDb::kForWrite);
  Chain ok(acutBuildList(-1, c, 40, 3.0, 0));
  EXPECT_EQ(acdbEntMod(ok.get()), RTERROR);
}

TEST_F(EntListTest, ExtendedDataByApplication) {
  ads_name e;
  nameOf(s.line, e);
  Chain plain(acdbEntGet(e));
  // Plain entget leaves out -3. Asking for one application returns -3 followed by that
  // application's 1001 and no second 1001. "*" returns every application, so a second 1001
  // appears.
  EXPECT_EQ(find(plain.get(), -3), nullptr);
  Chain one(acutBuildList(RTSTR, zr::test::kSampleApp2, 0));
  Chain withOne(acdbEntGetX(e, one.get()));
  const resbuf* x = find(withOne.get(), -3);
  ASSERT_NE(x, nullptr);
  ASSERT_NE(x->rbnext, nullptr);
  EXPECT_STREQ(x->rbnext->resval.rstring, zr::test::kSampleApp2);
  EXPECT_EQ(find(x, 1001, 1), nullptr);
  Chain all(acutBuildList(RTSTR, "*", 0));
  Chain withAll(acdbEntGetX(e, all.get()));
  EXPECT_NE(find(find(withAll.get(), -3), 1001, 1), nullptr);

  // entmod replaces the data of the applications named after -3.
  Chain mod(acutBuildList(-1, e, -3, 1001, zr::test::kSampleApp2, 1000, "remplacé", 0));
  ASSERT_EQ(acdbEntMod(mod.get()), RTNORM);
  AcDbObjectPointer<AcDbLine> l(s.line, AcDb::kForRead);
  Chain got(l->xData(zr::test::kSampleApp2));
  ASSERT_NE(got, nullptr);
  EXPECT_STREQ(got->rbnext->resval.rstring, "remplacé");
  EXPECT_EQ(got->rbnext->rbnext, nullptr);
  Chain first(l->xData(zr::test::kSampleApp1));
  EXPECT_NE(first, nullptr);  // the other application's data stays
}

TEST_F(EntListTest, SetXDataIsRefusedForUnregisteredApplications) {
  AcDbObjectPointer<AcDbCircle> c(s.circle, AcDb::kForWrite);
  Chain unknown(acutBuildList(1001, "PAS_ENREGISTREE", 1000, "x", 0));
  // An unregistered application, a chain that does not start with 1001, and a non-xdata code 8 are
  // all refused.
  EXPECT_EQ(c->setXData(unknown.get()), Acad::eRegappIdNotFound);
  Chain headless(acutBuildList(1000, "x", 0));
  EXPECT_EQ(c->setXData(headless.get()), Acad::eInvalidInput);
  Chain badCode(acutBuildList(1001, zr::test::kSampleApp1, 8, "x", 0));
  EXPECT_EQ(c->setXData(badCode.get()), Acad::eInvalidInput);
  EXPECT_EQ(c->xData(nullptr), nullptr);  // nothing stored by the refused calls
  // Past 16 KB the data is refused.
  std::string big(250, 'a');
  resbuf head{};
  resbuf* tail = &head;
  tail = tail->rbnext = acutBuildList(1001, zr::test::kSampleApp1, 0);
  for (int i = 0; i < 80; ++i) tail = tail->rbnext = acutBuildList(1000, big.c_str(), 0);
  Chain huge(head.rbnext);
  EXPECT_EQ(c->setXData(huge.get()), Acad::eXdataSizeExceeded);
  // A run of its 1001 alone removes the application's data.
  Chain some(acutBuildList(1001, zr::test::kSampleApp1, 1070, 1, 0));
  ASSERT_EQ(c->setXData(some.get()), Acad::eOk);
  Chain none(acutBuildList(1001, zr::test::kSampleApp1, 0));
  ASSERT_EQ(c->setXData(none.get()), Acad::eOk);
  EXPECT_EQ(c->xData(zr::test::kSampleApp1), nullptr);
}

TEST_F(EntListTest, EntNextWalksVerticesAndSkipsErased) {
  // Count the walk; the spline-fit polyline's vertices come right after it.
  ads_name e, prev{0, 0};
  int count = 0;
  bool sawVertexAfterPolyline = false;
  std::string prevType;
  // Starts from null for the first entity; prev keeps the last name returned. The ASSERT_LT bound
  // stops an endless walk at 1000.
  for (int rc = acdbEntNext(nullptr, e); rc == RTNORM; rc = acdbEntNext(prev, e)) {
    Chain l(acdbEntGet(e));
    ASSERT_NE(l, nullptr);
    const std::string type = find(l.get(), 0)->resval.rstring;
    if (type == "VERTEX" && prevType == "POLYLINE") sawVertexAfterPolyline = true;
    prevType = type;
    prev[0] = e[0];
    prev[1] = e[1];
    ASSERT_LT(++count, 1000);
  }
  EXPECT_TRUE(sawVertexAfterPolyline);
  // 21 main entities, 3+3+5+3 vertices of old-style polylines, 6 mesh and 4+2 polyface
  // vertices, 2 attributes.
  EXPECT_EQ(count, 21 + 3 + 3 + 5 + 3 + 6 + 6 + 2);

  ads_name last;
  // The viewport is the last entity in the walk.
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId lastId;
  acdbGetObjectId(lastId, last);
  EXPECT_EQ(lastId, s.viewport);

  ads_name c;
  nameOf(s.circle, c);
  // After erase, entget gives null and entupd fails. entnext from arc skips the circle to point,
  // and a second entdel restores it.
  ASSERT_EQ(acdbEntDel(c), RTNORM);
  EXPECT_EQ(acdbEntGet(c), nullptr);
  EXPECT_EQ(acdbEntUpd(c), RTERROR);
  ads_name afterArc;
  ads_name arc;
  nameOf(s.arc, arc);
  ASSERT_EQ(acdbEntNext(arc, afterArc), RTNORM);
  AcDbObjectId next;
  acdbGetObjectId(next, afterArc);
  EXPECT_EQ(next, s.point);  // the erased circle is skipped
  ASSERT_EQ(acdbEntDel(c), RTNORM);  // and comes back
  Chain back(acdbEntGet(c));
  EXPECT_NE(back, nullptr);
}

// Uses its own stack database as the working one and resets the working database to null before db
// is destroyed.
TEST(EntListNames, RegisteredApplicationsAndSymbolNames) {
  AcDbDatabase db;
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  EXPECT_EQ(acdbRegApp("ZUREREV4"), RTNORM);
  // A differently cased name counts as already registered, and '*' is refused.
  EXPECT_EQ(acdbRegApp("zurerev4"), RTERROR);  // already there (names ignore case)
  EXPECT_EQ(acdbRegApp("A*B"), RTERROR);
  EXPECT_TRUE(db.isRegAppRegistered("ZUREREV4"));
  struct Case {
    const char* name;
    int pipeAllowed, valid;
  } cases[] = {{"Pentes terrain", 0, 1}, {"", 0, 0}, {"a<b", 0, 0}, {"a|b", 0, 0}, {"a|b", 1, 1},
               {"a:b", 0, 0}, {"a\"b", 0, 0}, {"é_1", 0, 1}, {"a,b", 0, 0}};
  // '|' is accepted only when pipeAllowed is set. Empty names, '<', ':', '"' and ',' are rejected,
  // while spaces and accented letters pass.
  for (const Case& c : cases) EXPECT_EQ(acdbSNValid(c.name, c.pipeAllowed), c.valid) << c.name;
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

}  // namespace
