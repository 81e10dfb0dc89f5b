// What the database does not model is kept: objects of unknown classes and the groups known
// classes do not read come back in place, move with their owners and count in extents.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbkept.h"
#include "db/dbkeptinternal.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "dxf/dxfdocument.h"
#include "dxf/dxfvalue.h"
#include "dxf/tagreader.h"
#include "dxftestutil.h"

namespace zr::dxf {
namespace {

using test::readText;
using Groups = std::vector<std::pair<int, std::string>>;

// The groups of every object of a DXF text that has a handle, by handle; numbers in a
// canonical form so that "1.0" and "1" compare equal.
std::map<std::string, Groups> objectsOf(const std::string& text) {
  std::map<std::string, Groups> out;
  TagReader reader(text);
  Tag tag;
  Groups current;
  std::string handle;
  auto flush = [&] {
    if (!handle.empty()) out[handle] = current;
    current.clear();
    handle.clear();
  };
  while (reader.next(tag)) {
    if (tag.code == 0) flush();
    std::string value;
    if (tag.kind == TagKind::Double)
      appendDouble(value, tag.real);
    else if (tag.kind == TagKind::Int16 || tag.kind == TagKind::Int32 || tag.kind == TagKind::Int64 ||
             tag.kind == TagKind::Bool)
      value = std::to_string(tag.integer);
    else
      value = std::string(tag.text);
    if ((tag.code == 5 || tag.code == 105) && handle.empty() && current.size() == 1) handle = value;
    current.emplace_back(tag.code, value);
  }
  flush();
  EXPECT_FALSE(reader.failed()) << reader.error();
  return out;
}

template <class T>
AcDbObjectPointer<T> byHandle(AcDbDatabase* db, uint64_t handle, AcDb::OpenMode mode = AcDb::kForRead) {
  AcDbObjectId id;
  db->getAcDbObjectId(id, false, AcDbHandle(handle));
  return AcDbObjectPointer<T>(id, mode);
}

std::string keptFixture() { return test::fileText(std::string(ZR_TEST_DATA) + "/dxf/kept.dxf"); }

// The fixture holds, in the order this system writes, objects of every kind of kept data: a
// hatch (flat boundary points), an ellipse and an unknown object kept whole; a line with entity
// groups, reactors and extended data; a text with its embedded columns; a grid of references; a
// spline by fit points; a viewport; a linetype with a text element; a dimension style whose 5
// holds a block name; dictionaries with hard-owned entries; layouts; a block whose BLOCK and
// ENDBLK entries have a layer of their own (missing from the table), a colour, a linetype scale
// and extended data.
TEST(DxfKeep, EveryGroupComesBackInPlace) {
  const std::string in = keptFixture();
  std::string message;
  auto db = readText(in, message);
  EXPECT_EQ(message, "");
  std::string out;
  ASSERT_EQ(writeDxfText(db.get(), out, message), Acad::eOk) << message;

  const auto before = objectsOf(in), after = objectsOf(out);
  for (const auto& [handle, groups] : before) {
    auto found = after.find(handle);
    ASSERT_NE(found, after.end()) << "object " << handle << " lost";
    EXPECT_EQ(found->second, groups) << "object " << handle;
  }
  EXPECT_NE(out.find("  1\nAC1027\n"), std::string::npos) << "the version read is written";

  // The known classes read their own groups, not those of the parts they keep.
  {
    auto mtext = byHandle<AcDbMText>(db.get(), 0x42);
    ASSERT_EQ(mtext.openStatus(), Acad::eOk);
    EXPECT_EQ(mtext->location(), AcGePoint3d(10, 20, 0)) << "the embedded columns do not move the text";
    EXPECT_EQ(mtext->textHeight(), 2.5);
    EXPECT_EQ(mtext->width(), 50.0);
  }
  {
    auto grid = byHandle<AcDbMInsertBlock>(db.get(), 0x43);
    ASSERT_EQ(grid.openStatus(), Acad::eOk);
    EXPECT_EQ(grid->blockTableRecord(), db->blockId("GRILLE"));
    EXPECT_EQ(grid->columns(), 3);
    EXPECT_EQ(grid->rows(), 2);
    AcDbExtents box;
    ASSERT_EQ(grid->getGeomExtents(box), Acad::eOk);
    EXPECT_EQ(box.minPoint(), AcGePoint3d(99.5, 99.5, 0));
    EXPECT_EQ(box.maxPoint(), AcGePoint3d(120.5, 105.5, 0)) << "every copy of the grid counts";
  }
  {
    auto spline = byHandle<AcDbSpline>(db.get(), 0x44);
    ASSERT_EQ(spline.openStatus(), Acad::eOk);
    EXPECT_EQ(spline->numFitPoints(), 4);
    EXPECT_GT(spline->numControlPoints(), 0) << "the curve itself is known";
  }
  auto kept = byHandle<ZrKeptObject>(db.get(), 0x60);
  ASSERT_EQ(kept.openStatus(), Acad::eOk);
  EXPECT_STREQ(kept->dxfTypeName(), "WIDGETOBJECT");
}

// Some writers give layouts no handle: the application groups of their head come back in the
// order they were read, after the handle the object gets, and other readers read the file.
TEST(DxfKeep, HeadGroupsOfAnObjectWithoutHandleComeBackInPlace) {
  const std::string xdict = "102\n{ACAD_XDICTIONARY\n360\n1D\n102\n}\n";
  const std::string reactors = "102\n{ACAD_REACTORS\n330\n1A\n102\n}\n";
  const std::string extDict = "  0\nDICTIONARY\n  5\n1D\n330\n1A\n100\nAcDbDictionary\n  0\nWIDGETOBJECT\n";
  for (const std::string& head : {xdict + reactors, reactors + xdict}) {
    SCOPED_TRACE(head);
    std::string in = keptFixture();
    const std::string layout = "LAYOUT\n  5\n1E\n330\n1A\n100\nAcDbPlotSettings\n";
    ASSERT_NE(in.find(layout), std::string::npos);
    in.replace(in.find(layout), layout.size(), "LAYOUT\n" + head + "330\n1A\n100\nAcDbPlotSettings\n");
    in.replace(in.find("  0\nWIDGETOBJECT\n"), 18, extDict);
    std::string message;
    auto db = readText(in, message);
    std::string out;
    ASSERT_EQ(writeDxfText(db.get(), out, message), Acad::eOk) << message;
    const size_t name = out.find("\n  1\nLayout1\n");
    ASSERT_NE(name, std::string::npos);
    const size_t start = out.rfind("  0\nLAYOUT\n  5\n", name);
    ASSERT_NE(start, std::string::npos);
    const size_t afterHandle = out.find('\n', out.find('\n', start + 14) + 1) + 1;
    const std::string owner = "330\n1A\n100\nAcDbPlotSettings\n";
    EXPECT_EQ(out.substr(afterHandle, head.size() + owner.size()), head + owner);

    test::ScratchDir dir;
    const std::string path = dir.file("sans_handle.dxf");
    std::ofstream(path, std::ios::binary) << out;
    EXPECT_EQ(test::ezdxfAuditErrors(dir, path), "");
  }
}

struct MoveCase {
  const char* name;
  std::string groups;  // the entity's groups after its entity part
  AcGePoint3d min, max;  // extents before the move
  bool moves;           // a translation applies
};

std::string entityFile(const std::string& type, const std::string& groups) {
  return "  0\nSECTION\n  2\nENTITIES\n  0\n" + type + "\n  5\n40\n100\nAcDbEntity\n  8\n0\n" + groups +
         "  0\nENDSEC\n  0\nEOF\n";
}

// Kept entities count in the extents by the points their type holds and move by translations
// (a dimension's look lives in a block: it does not move alone; unknown types have no extents).
TEST(DxfKeep, KeptEntitiesCountInExtentsAndMove) {
  const AcGeVector3d shift(10, 20, 3);
  const MoveCase cases[] = {
      {"SOLID", "100\nAcDbTrace\n 10\n0\n 20\n0\n 30\n1\n 11\n2\n 21\n0\n 31\n1\n 12\n0\n 22\n3\n 32\n1\n"
                " 13\n2\n 23\n3\n 33\n1\n210\n0\n220\n0\n230\n-1\n",
       AcGePoint3d(-2, 0, -1), AcGePoint3d(0, 3, -1), true},
      {"HATCH", "100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n5\n  2\nSOLID\n 91\n1\n 92\n2\n 93\n3\n"
                " 10\n1\n 20\n1\n 10\n4\n 20\n1\n 10\n4\n 20\n2\n 98\n0\n",
       AcGePoint3d(1, 1, 5), AcGePoint3d(4, 2, 5), true},
      {"ELLIPSE", "100\nAcDbEllipse\n 10\n5\n 20\n5\n 30\n0\n 11\n3\n 21\n4\n 31\n0\n 40\n0.5\n",
       AcGePoint3d(5 - 3.605551275463989, 5 - 4.272001872658765, 0),
       AcGePoint3d(5 + 3.605551275463989, 5 + 4.272001872658765, 0), true},
      {"IMAGE", "100\nAcDbRasterImage\n 10\n1\n 20\n1\n 30\n0\n 11\n0.5\n 21\n0\n 31\n0\n"
                " 12\n0\n 22\n0.25\n 32\n0\n 13\n4\n 23\n8\n",
       AcGePoint3d(1, 1, 0), AcGePoint3d(3, 3, 0), true},
      {"DIMENSION", "100\nAcDbDimension\n  2\n*D1\n 10\n6\n 20\n1\n 30\n0\n 70\n32\n"
                    "100\nAcDbAlignedDimension\n 13\n0\n 23\n0\n 33\n0\n 14\n6\n 24\n0\n 34\n0\n",
       AcGePoint3d(0, 0, 0), AcGePoint3d(6, 1, 0), false},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    auto db = readText(entityFile(c.name, c.groups), message);
    auto ent = byHandle<AcDbEntity>(db.get(), 0x40, AcDb::kForWrite);
    ASSERT_EQ(ent.openStatus(), Acad::eOk);
    ASSERT_NE(ZrKeptEntity::cast(ent.object()), nullptr);
    AcDbExtents box;
    ASSERT_EQ(ent->getGeomExtents(box), Acad::eOk);
    EXPECT_TRUE(box.minPoint().isEqualTo(c.min)) << box.minPoint().x << " " << box.minPoint().y;
    EXPECT_TRUE(box.maxPoint().isEqualTo(c.max)) << box.maxPoint().x << " " << box.maxPoint().y;
    AcGeMatrix3d rotation;
    rotation.setToRotation(0.5, AcGeVector3d(0, 0, 1));
    EXPECT_EQ(ent->transformBy(rotation), Acad::eNotApplicable) << "only translations move kept points";
    AcGeMatrix3d move;
    move.setToTranslation(shift);
    ASSERT_EQ(ent->transformBy(move), c.moves ? Acad::eOk : Acad::eNotApplicable);
    if (!c.moves) continue;
    ASSERT_EQ(ent->getGeomExtents(box), Acad::eOk);
    EXPECT_TRUE(box.minPoint().isEqualTo(c.min + shift));
    EXPECT_TRUE(box.maxPoint().isEqualTo(c.max + shift));
  }
  std::string message;
  auto db = readText(entityFile("WIDGET", "100\nAcDbWidget\n 10\n1\n 20\n2\n 30\n0\n"), message);
  auto widget = byHandle<AcDbEntity>(db.get(), 0x40);
  AcDbExtents box;
  EXPECT_EQ(widget->getGeomExtents(box), Acad::eInvalidExtents) << "an unknown type's points mean nothing yet";
}

// A kept entity changed and taken back by undo, or copied into another drawing, keeps its
// groups exactly (flat points stay flat).
TEST(DxfKeep, UndoAndCopiesKeepKeptGroups) {
  const std::string hatch = "100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n5\n  2\nSOLID\n 91\n1\n 92\n2\n 93\n3\n"
                            " 10\n1\n 20\n1\n 10\n4\n 20\n1\n 10\n4\n 20\n2\n 98\n0\n";
  std::string message;
  auto db = readText(entityFile("HATCH", hatch), message);
  std::string before;
  ASSERT_EQ(writeDxfText(db.get(), before, message), Acad::eOk) << message;
  db->setUndoRecording(true);
  db->undoMarkBegin();
  {
    auto ent = byHandle<AcDbEntity>(db.get(), 0x40, AcDb::kForWrite);
    AcGeMatrix3d move;
    move.setToTranslation(AcGeVector3d(1, 1, 0));
    ASSERT_EQ(ent->transformBy(move), Acad::eOk);
  }
  db->undoMarkEnd();
  ASSERT_EQ(db->undo(), Acad::eOk);
  std::string after;
  ASSERT_EQ(writeDxfText(db.get(), after, message), Acad::eOk) << message;
  EXPECT_EQ(objectsOf(after).at("40"), objectsOf(before).at("40"));

  AcDbDatabase target;
  AcDbObjectId block;
  ASSERT_EQ(target.insert(block, "HACHURE", db.get()), Acad::eOk);
  std::string copied;
  ASSERT_EQ(writeDxfText(&target, copied, message), Acad::eOk) << message;
  const size_t at = copied.find("AcDbHatch");
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(copied.find(" 10\n1\n 20\n1\n 10\n4\n", at), std::string::npos) << "boundary points stay flat";
}

}  // namespace
}  // namespace zr::dxf
