// Selections on a drawing of every entity kind: whatever the mode or filter, a set holds the
// drawing's main entities, never the vertices of its old-style polylines and meshes, their
// sequence ends or the attributes of its block references.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "db/dbpoly.h"
#include "db/dbsymtb.h"
#include "db/entlist.h"
#include "editor_db_fixture.h"
#include "sample_drawing.h"

namespace zr::ed::test {
namespace {

class SelectionOnSample : public EditorDbTest {
 protected:
  void SetUp() override {
    EditorDbTest::SetUp();
    sample = zr::test::buildSampleDrawing(db);
  }

  // The members' types, counted; the set is freed.
  std::map<std::string, int> types(int status, ads_name ss) {
    std::map<std::string, int> out;
    if (status != RTNORM) return out;
    long n = 0;
    acedSSLength(ss, &n);
    for (long i = 0; i < n; ++i) {
      ads_name e;
      EXPECT_EQ(acedSSName(ss, i, e), RTNORM);
      resbuf* data = acdbEntGet(e);
      for (const resbuf* rb = data; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 0) ++out[rb->resval.rstring];
      acutRelRb(data);
    }
    acedSSFree(ss);
    return out;
  }

  // The live entities of model and paper space by type, read from the blocks themselves.
  std::map<std::string, int> drawingTypes() {
    std::map<std::string, int> out;
    for (AcDbObjectId space : {db->modelSpaceId(), db->paperSpaceId()}) {
      AcDbBlockTableRecord* btr = nullptr;
      EXPECT_EQ(acdbOpenObject(btr, space, AcDb::kForRead), Acad::eOk);
      for (const AcDbObjectId& id : btr->entityIds()) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        ++out[ent->dxfTypeName()];
        ent->close();
      }
      btr->close();
    }
    return out;
  }

  // Built by append: "#" + text trips a false -Wrestrict of g++ 12 at -O3.
  static std::string handleOf(AcDbObjectId id) { return std::string("#").append(handleText(id)); }

  zr::test::SampleDrawing sample;
};

TEST_F(SelectionOnSample, SetsHoldMainEntitiesOnlyWhateverTheModeOrFilter) {
  const std::map<std::string, int> all = drawingTypes();
  ASSERT_GE(all.at("POLYLINE"), 6);  // 2D (three kinds), 3D, polygon mesh, polyface mesh
  ASSERT_EQ(all.at("INSERT"), 1);
  // A vertex of the 3D polyline and an attribute of the block reference, named by handle.
  AcDb3dPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, sample.polyline3d, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId vertex = pl->vertexIds().front();
  pl->close();
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, sample.insert, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId attribute = ref->subObjectIds()[0];
  ref->close();

  resbuf* polylines = acutBuildList(RTDXF0, "POLYLINE", 0);
  resbuf* subOrInsert = acutBuildList(-4, "<OR", RTDXF0, "VERTEX", RTDXF0, "ATTRIB", RTDXF0, "SEQEND",
                                      RTDXF0, "INSERT", -4, "OR>", 0);
  resbuf* anyLayer = acutBuildList(8, "*", 0);
  const double lo[3] = {-1000, -1000, 0}, hi[3] = {1000, 1000, 0};
  struct Case {
    const char* what;
    const char* mode;
    const double* p1;
    const double* p2;
    const resbuf* filter;
    std::vector<std::string> answers;
    std::map<std::string, int> expected;  // empty: every main entity of the drawing
  };
  const Case cases[] = {
      {"X", "X", nullptr, nullptr, nullptr, {}, {}},
      {"X, any layer", "_X", nullptr, nullptr, anyLayer, {}, {}},
      {"X, polylines", "X", nullptr, nullptr, polylines, {}, {{"POLYLINE", all.at("POLYLINE")}}},
      {"X, sub-entity types or INSERT", "X", nullptr, nullptr, subOrInsert, {}, {{"INSERT", 1}}},
      {"Tout", nullptr, nullptr, nullptr, nullptr, {"tout", ""}, {}},
      {"vertex and attribute by handle", nullptr, nullptr, nullptr, nullptr,
       {handleOf(vertex) + " " + handleOf(attribute), ""}, {{"INSERT", 1}, {"POLYLINE", 1}}},
      {"previous", "P", nullptr, nullptr, nullptr, {}, {{"INSERT", 1}, {"POLYLINE", 1}}},
      {"expression", nullptr, nullptr, nullptr, nullptr, {"(ssget \"X\" '((0 . \"INSERT\")))", ""}, {{"INSERT", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& a : c.answers) Console::instance().queue(a);
    ads_name ss;
    EXPECT_EQ(types(acedSSGet(c.mode, c.p1, c.p2, c.filter, ss), ss), c.expected.empty() ? all : c.expected);
  }
  // Windows and crossings hold main entities too (the model space ones within reach).
  for (const char* mode : {"W", "C"}) {
    SCOPED_TRACE(mode);
    ads_name ss;
    const std::map<std::string, int> got = types(acedSSGet(mode, lo, hi, nullptr, ss), ss);
    EXPECT_EQ(got.count("VERTEX") + got.count("ATTRIB") + got.count("SEQEND"), 0u);
    EXPECT_EQ(got.at("POLYLINE"), all.at("POLYLINE"));
  }
  acutRelRb(polylines);
  acutRelRb(subOrInsert);
  acutRelRb(anyLayer);
}

// Sets built member by member stay right through removals in any order: the same members as a
// plain list that does the same, in the same order.
TEST_F(SelectionOnSample, AddRemoveAndIndexAgreeWithAPlainList) {
  ads_name ss;
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, ss), RTNORM);
  std::vector<int64_t> plain;
  for (int64_t k = 1; k <= 2000; ++k) {
    const ads_name e = {k, 7};
    ads_name r;
    ASSERT_EQ(acedSSAdd(e, ss, r), RTNORM);
    plain.push_back(k);
  }
  auto remove = [&](int64_t k) {
    const ads_name e = {k, 7};
    ASSERT_EQ(acedSSDel(e, ss), RTNORM);
    plain.erase(std::find(plain.begin(), plain.end(), k));
  };
  auto same = [&]() {
    long n = 0;
    ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
    ASSERT_EQ(static_cast<size_t>(n), plain.size());
    for (long i = 0; i < n; ++i) {
      ads_name e;
      ASSERT_EQ(acedSSName(ss, i, e), RTNORM);
      ASSERT_EQ(e[0], plain[static_cast<size_t>(i)]) << i;
    }
  };
  for (int64_t k = 2; k <= 2000; k += 3) remove(k);  // spread out
  same();
  const ads_name back = {2, 7};  // a removed name comes back at the end
  ads_name r;
  ASSERT_EQ(acedSSAdd(back, ss, r), RTNORM);
  plain.push_back(2);
  same();
  // The usual loop: take the first member, then remove it, past the point where removed
  // slots are dropped.
  for (int i = 0; i < 1000; ++i) {
    ads_name first;
    ASSERT_EQ(acedSSName(ss, 0, first), RTNORM);
    ASSERT_EQ(first[0], plain.front());
    remove(first[0]);
    if (i % 250 == 0) same();
  }
  same();
  EXPECT_EQ(acedSSMemb(back, ss), plain.end() != std::find(plain.begin(), plain.end(), 2) ? RTNORM : RTERROR);
  EXPECT_EQ(acedSSFree(ss), RTNORM);
}

}  // namespace
}  // namespace zr::ed::test
