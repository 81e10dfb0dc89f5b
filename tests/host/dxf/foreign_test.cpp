// A DXF file written by another program (ezdxf): what the reader finds in it, and that our
// own save of it passes ezdxf's audit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "db/dbpoly.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "db/dbxrecord.h"
#include "dxf/dxfdocument.h"
#include "dxftestutil.h"

namespace zr::dxf {
namespace {

using test::ScratchDir;

// The reference script writes the drawing to `path` and must exit with status 0. The test then
// reads the file, counts the model space entities by DXF type name, checks the values set for each
// kind, and finally saves the drawing again and has ezdxf audit that save.
TEST(DxfForeignFile, ReadsWhatEzdxfWrote) {
  ScratchDir dir;
  const std::string path = dir.file("ezdxf.dxf");
  std::string out;
  ASSERT_EQ(test::runVerification(dir, "dxf_etranger.py '" + path + "'", out), 0) << out;

  AcDbDatabase* raw = nullptr;
  std::string message;
  // readDxf hands back a raw database pointer. It goes into a unique_ptr right away, so any ASSERT
  // that returns early still frees it.
  ASSERT_EQ(readDxf(path, raw, message), Acad::eOk) << message;
  std::unique_ptr<AcDbDatabase> db(raw);
  // Objects this system does not hold (layouts, styles of other kinds ...) are listed as skipped.
  std::cout << "skipped while reading:\n" << message << "\n";

  std::map<std::string, int> kinds;
  AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId());
  ASSERT_EQ(ms.openStatus(), Acad::eOk);
  for (AcDbObjectId id : ms->entityIds()) {
    AcDbEntityPointer ent(id);
    ASSERT_EQ(ent.openStatus(), Acad::eOk);
    // These counts are compared as a whole with `expected` after the loop. The cast checks below
    // only look at values, not counts.
    ++kinds[ent->dxfTypeName()];

    if (auto* line = AcDbLine::cast(ent.object())) {
      EXPECT_EQ(line->endPoint(), AcGePoint3d(3.25, 4.5, 0));
      // The string and the real are taken from the second and third items of the ZUREREV4 chain.
      // acutRelRb then releases the whole chain.
      resbuf* xd = line->xData("ZUREREV4");
      ASSERT_NE(xd, nullptr);
      ASSERT_NE(xd->rbnext, nullptr);
      EXPECT_STREQ(xd->rbnext->resval.rstring, "été");
      ASSERT_NE(xd->rbnext->rbnext, nullptr);
      EXPECT_EQ(xd->rbnext->rbnext->resval.rreal, 2.5);
      acutRelRb(xd);
      AcDbObjectPointer<AcDbDictionary> xdict(line->extensionDictionary());
      ASSERT_EQ(xdict.openStatus(), Acad::eOk);
      AcDbXrecord* xrec = nullptr;
      ASSERT_EQ(xdict->getAt("ZR_TEST", xrec, AcDb::kForRead), Acad::eOk);
      resbuf* data = nullptr;
      // The xrecord is closed right after its chain is taken. The checks that follow read only the
      // chain, which is released at the end.
      xrec->rbChain(&data);
      xrec->close();
      ASSERT_NE(data, nullptr);
      // The order is 300 string "données", then the long 123456, then the real 0.1. All three are
      // compared exactly.
      EXPECT_EQ(data->restype, 300);
      EXPECT_STREQ(data->resval.rstring, "données");
      ASSERT_NE(data->rbnext, nullptr);
      EXPECT_EQ(data->rbnext->resval.rlong, 123456);
      ASSERT_NE(data->rbnext->rbnext, nullptr);
      EXPECT_EQ(data->rbnext->rbnext->resval.rreal, 0.1);
      acutRelRb(data);
    }
    if (auto* pl = AcDbPolyline::cast(ent.object())) {
      // Vertex 1 carries the 0.5 bulge and vertex 2 sits at (10, 10). Both values are compared
      // exactly, with no tolerance.
      ASSERT_EQ(pl->numVerts(), 3u);
      double bulge = 0;
      pl->getBulgeAt(1, bulge);
      EXPECT_EQ(bulge, 0.5);
      AcGePoint2d p;
      pl->getPointAt(2, p);
      EXPECT_EQ(p, AcGePoint2d(10, 10));
    }
    if (auto* text = AcDbText::cast(ent.object())) {
      EXPECT_STREQ(text->textStringConst(), "Texte accentué éàç");
      EXPECT_EQ(text->height(), 2.5);
    }
    if (auto* spline = AcDbSpline::cast(ent.object())) {
      EXPECT_EQ(spline->numFitPoints(), 4);
      EXPECT_EQ(spline->degree(), 3);
    }
    // The 2D polyline, the 3D polyline and the polyface mesh all have POLYLINE as their type name,
    // which is why `expected` holds POLYLINE 3. Each one is checked through its own class.
    if (auto* p2 = AcDb2dPolyline::cast(ent.object())) {
      EXPECT_EQ(p2->vertexIds().size(), 3u);
    }
    if (auto* p3 = AcDb3dPolyline::cast(ent.object())) {
      EXPECT_EQ(p3->vertexIds().size(), 3u);
    }
    if (auto* pf = AcDbPolyFaceMesh::cast(ent.object())) {
      EXPECT_EQ(pf->numVertices(), 4);
      EXPECT_EQ(pf->numFaces(), 1);
    }
    // The reference must point to the POINT_TOPO block and own exactly one attribute, with tag NOM
    // and value P1.
    if (auto* ref = AcDbBlockReference::cast(ent.object())) {
      EXPECT_EQ(ref->blockTableRecord(), db->blockId("POINT_TOPO"));
      AcDbObjectIdArray attrs = ref->subObjectIds();
      ASSERT_EQ(attrs.length(), 1);
      AcDbObjectPointer<AcDbAttribute> attr(attrs[0]);
      ASSERT_EQ(attr.openStatus(), Acad::eOk);
      EXPECT_STREQ(attr->tagConst(), "NOM");
      EXPECT_STREQ(attr->textStringConst(), "P1");
    }
  }
  // Exact counts per type: any kind the reader drops, splits or adds makes the two maps differ.
  const std::map<std::string, int> expected = {
      {"LINE", 1}, {"ARC", 1},    {"CIRCLE", 1}, {"LWPOLYLINE", 1}, {"POLYLINE", 3},
      {"3DFACE", 1}, {"SPLINE", 1}, {"TEXT", 1},   {"INSERT", 1}};
  EXPECT_EQ(kinds, expected);

  AcDbObjectPointer<AcDbBlockTableRecord> block(db->blockId("POINT_TOPO"));
  ASSERT_EQ(block.openStatus(), Acad::eOk);
  // The block holds attribute definitions and two entities in all.
  EXPECT_TRUE(block->hasAttributeDefinitions());
  EXPECT_EQ(block->entityIds().size(), 2u);
  // Both pointers are closed before writeDxf walks the database.
  block.close();
  ms.close();

  // Saved again by us, the drawing passes ezdxf's audit.
  const std::string again = dir.file("again.dxf");
  ASSERT_EQ(writeDxf(db.get(), again, message), Acad::eOk) << message;
  // An empty string means the audit exited with status 0. Otherwise the helper returns ezdxf's
  // report, or "python failed" when there was no output.
  EXPECT_EQ(test::ezdxfAuditErrors(dir, again), "");
}

}  // namespace
}  // namespace zr::dxf

namespace zr::dxf {
namespace {

// The script writes an R2000 file. Its single text has to come back decoded exactly, including the
// characters outside the code page.
TEST(DxfForeignFile, OlderVersionTextIsDecoded) {
  // Files before AC1021 are in the ANSI code page, with \U+XXXX escapes beyond it.
  ScratchDir dir;
  const std::string path = dir.file("r2000.dxf");
  std::string out;
  ASSERT_EQ(test::runVerification(dir, "dxf_accents_r2000.py '" + path + "'", out), 0) << out;
  AcDbDatabase* raw = nullptr;
  std::string message;
  ASSERT_EQ(readDxf(path, raw, message), Acad::eOk) << message;
  std::unique_ptr<AcDbDatabase> db(raw);
  AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId());
  ASSERT_EQ(ms.openStatus(), Acad::eOk);
  // Exactly one entity is expected, so entityIds()[0] is the script's text.
  ASSERT_EQ(ms->entityIds().size(), 1u);
  AcDbObjectPointer<AcDbText> text(ms->entityIds()[0]);
  ASSERT_EQ(text.openStatus(), Acad::eOk);
  EXPECT_STREQ(text->textStringConst(), "Côte été € œ ∆");
}

}  // namespace
}  // namespace zr::dxf
