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

const char* const kEzdxfScript = R"PY(
import sys, ezdxf
doc = ezdxf.new('R2010')
doc.appids.new('ZUREREV4')
msp = doc.modelspace()
line = msp.add_line((1, 2, 0), (3.25, 4.5, 0))
line.set_xdata('ZUREREV4', [(1000, 'été'), (1040, 2.5), (1070, 7)])
xdict = line.new_extension_dict()
xrec = xdict.add_xrecord('ZR_TEST')
xrec.reset([(300, 'données'), (90, 123456), (40, 0.1)])
msp.add_arc((0, 0), 5, 10, 80)
msp.add_circle((7, 8), 1.5)
msp.add_lwpolyline([(0, 0, 0, 0, 0), (10, 0, 0, 0, 0.5), (10, 10, 0, 0, 0)], format='xyseb')
msp.add_polyline2d([(0, 0), (1, 1), (2, 0)])
msp.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 0, 2)])
pface = msp.add_polyface()
pface.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
msp.add_spline([(0, 0, 0), (1, 2, 0), (3, 1, 0), (4, 4, 0)])
msp.add_text('Texte accentué éàç', dxfattribs={'height': 2.5}).set_placement((5, 5))
blk = doc.blocks.new('POINT_TOPO')
blk.add_circle((0, 0), 0.5)
blk.add_attdef('NOM', (1, 0), dxfattribs={'height': 1.0})
ref = msp.add_blockref('POINT_TOPO', (20, 30))
ref.add_attrib('NOM', 'P1', (21, 30))
doc.saveas(sys.argv[1] if len(sys.argv) > 1 else OUT)
)PY";

TEST(DxfForeignFile, ReadsWhatEzdxfWrote) {
  ScratchDir dir;
  const std::string path = dir.file("ezdxf.dxf");
  std::string out;
  ASSERT_EQ(test::runPython(dir, std::string("OUT = r'''") + path + "'''\n" + kEzdxfScript, out), 0) << out;

  AcDbDatabase* raw = nullptr;
  std::string message;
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
    ++kinds[ent->dxfTypeName()];

    if (auto* line = AcDbLine::cast(ent.object())) {
      EXPECT_EQ(line->endPoint(), AcGePoint3d(3.25, 4.5, 0));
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
      xrec->rbChain(&data);
      xrec->close();
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(data->restype, 300);
      EXPECT_STREQ(data->resval.rstring, "données");
      ASSERT_NE(data->rbnext, nullptr);
      EXPECT_EQ(data->rbnext->resval.rlong, 123456);
      ASSERT_NE(data->rbnext->rbnext, nullptr);
      EXPECT_EQ(data->rbnext->rbnext->resval.rreal, 0.1);
      acutRelRb(data);
    }
    if (auto* pl = AcDbPolyline::cast(ent.object())) {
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
  const std::map<std::string, int> expected = {
      {"LINE", 1}, {"ARC", 1},    {"CIRCLE", 1}, {"LWPOLYLINE", 1}, {"POLYLINE", 3},
      {"3DFACE", 1}, {"SPLINE", 1}, {"TEXT", 1},   {"INSERT", 1}};
  EXPECT_EQ(kinds, expected);

  AcDbObjectPointer<AcDbBlockTableRecord> block(db->blockId("POINT_TOPO"));
  ASSERT_EQ(block.openStatus(), Acad::eOk);
  EXPECT_TRUE(block->hasAttributeDefinitions());
  EXPECT_EQ(block->entityIds().size(), 2u);
  block.close();
  ms.close();

  // Saved again by us, the drawing passes ezdxf's audit.
  const std::string again = dir.file("again.dxf");
  ASSERT_EQ(writeDxf(db.get(), again, message), Acad::eOk) << message;
  EXPECT_EQ(test::ezdxfAuditErrors(dir, again), "");
}

}  // namespace
}  // namespace zr::dxf

namespace zr::dxf {
namespace {

TEST(DxfForeignFile, OlderVersionTextIsDecoded) {
  // Files before AC1021 are in the ANSI code page, with \U+XXXX escapes beyond it.
  ScratchDir dir;
  const std::string path = dir.file("r2000.dxf");
  const std::string script = "import ezdxf\n"
                             "doc = ezdxf.new('R2000')\n"
                             "doc.modelspace().add_text('Côte été € œ ∆')\n"
                             "doc.saveas(r'''" + path + "''')\n";
  std::string out;
  ASSERT_EQ(test::runPython(dir, script, out), 0) << out;
  AcDbDatabase* raw = nullptr;
  std::string message;
  ASSERT_EQ(readDxf(path, raw, message), Acad::eOk) << message;
  std::unique_ptr<AcDbDatabase> db(raw);
  AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId());
  ASSERT_EQ(ms.openStatus(), Acad::eOk);
  ASSERT_EQ(ms->entityIds().size(), 1u);
  AcDbObjectPointer<AcDbText> text(ms->entityIds()[0]);
  ASSERT_EQ(text.openStatus(), Acad::eOk);
  EXPECT_STREQ(text->textStringConst(), "Côte été € œ ∆");
}

}  // namespace
}  // namespace zr::dxf
