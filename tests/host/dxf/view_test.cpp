// Where other programs open a saved drawing: the header's extents are those of what it holds, a
// drawing made here gets an active view centred on them, and the units are metres unless the
// drawing names its own. Checked with ezdxf, as another program reads the file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "dxf/dxfdocument.h"
#include "dxftestutil.h"

namespace zr::dxf {
namespace {

using test::addLine;
using test::ScratchDir;

// What ezdxf finds: extents, the active view's centre and height, the units, audit errors.
std::string seenByEzdxf(const ScratchDir& dir, const std::string& path) {
  std::string out;
  EXPECT_EQ(test::runVerification(dir, "dxf_vue.py '" + path + "'", out), 0) << out;
  return out;
}

TEST(DxfView, SavedDrawingsOpenOnWhatTheyHold) {
  ScratchDir dir;
  const std::string made = dir.file("fait.dxf");
  {
    // Survey coordinates, far from the origin: 2 km by 1 km.
    AcDbDatabase db;
    addLine(db, AcGePoint3d(600000, 5200000, 100), AcGePoint3d(602000, 5201000, 120));
    std::string message;
    ASSERT_EQ(writeDxf(&db, made, message), Acad::eOk) << message;
    // Saved again after more work: the extents follow, the view keeps its handle.
    addLine(db, AcGePoint3d(600000, 5200000, 0), AcGePoint3d(600000, 5202000, 0));
    ASSERT_EQ(writeDxf(&db, made, message), Acad::eOk) << message;
  }
  // 2 km high, 2 km wide on a 4:3 screen: 2 km and a tenth.
  EXPECT_EQ(seenByEzdxf(dir, made),
            "ext (600000.0, 5200000.0) (602000.0, 5202000.0)\n"
            "vues 1 (601000.0, 5201000.0) 2200.0\n"
            "unites 6\n"
            "audit 0\n");

  // A drawing read keeps its own units and view; its extents are still those it holds.
  const std::string text = test::fileText(made);
  const std::string inches = dir.file("pouces.dxf");
  {
    std::string withUnits = text;
    const std::string units = "$INSUNITS\n 70\n6\n";
    const size_t at = withUnits.find(units);
    ASSERT_NE(at, std::string::npos);
    withUnits.replace(at, units.size(), "$INSUNITS\n 70\n1\n");
    AcDbDatabase db(false, true);
    std::string message;
    ASSERT_EQ(readDxfText(withUnits, &db, message), Acad::eOk) << message;
    addLine(db, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    ASSERT_EQ(writeDxf(&db, inches, message), Acad::eOk) << message;
  }
  EXPECT_EQ(seenByEzdxf(dir, inches),
            "ext (0.0, 0.0) (602000.0, 5202000.0)\n"
            "vues 1 (601000.0, 5201000.0) 2200.0\n"
            "unites 1\n"
            "audit 0\n");
}

}  // namespace
}  // namespace zr::dxf
