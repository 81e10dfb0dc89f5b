// Files of older versions and other forms: R12 files without handles or subclass markers,
// binary files, and the version written back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbkept.h"
#include "db/dbsymtb.h"
#include "dxf/dxfdocument.h"
#include "dxftestutil.h"

namespace zr::dxf {
namespace {

using test::ScratchDir;

// An R12 file as old programs write it: no handles, no subclass markers, coordinates given
// out of order, a block used before it is defined, the layout block under its old name, text
// in the ANSI code page, and a dimension (a class the database keeps as read).
const std::string kR12 =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$HANDLING\n 70\n0\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n"
    "  0\nLAYER\n  2\nMURS\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n"
    "  0\nBLOCK\n  8\n0\n  2\n$MODEL_SPACE\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\n$MODEL_SPACE\n  0\nENDBLK\n  8\n0\n"
    "  0\nBLOCK\n  8\n0\n  2\nPORTE\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
    "  0\nINSERT\n  8\n0\n  2\nPOIGNEE\n 10\n1\n 20\n0\n 30\n0\n  0\nENDBLK\n  8\n0\n"
    "  0\nBLOCK\n  8\n0\n  2\nPOIGNEE\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
    "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n0.1\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  8\nMURS\n 10\n1\n 11\n3\n 20\n2\n 21\n4\n 30\n0\n 31\n0\n"
    "  0\nARC\n  8\nMURS\n 10\n0\n 20\n0\n 30\n0\n 40\n2\n 50\n0\n 51\n90\n"
    "  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n2.5\n  1\n\xC9l\xE9vation\n 72\n1\n"
    " 11\n5\n 21\n0\n 31\n0\n 73\n2\n"
    "  0\nINSERT\n  8\n0\n  2\nPORTE\n 10\n5\n 20\n5\n 30\n0\n"
    "  0\nDIMENSION\n  8\n0\n  2\n*D1\n 10\n6\n 20\n1\n 30\n0\n 70\n0\n 13\n0\n 23\n0\n 33\n0\n"
    " 14\n6\n 24\n0\n 34\n0\n 50\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";

template <class T>
AcDbObjectPointer<T> entityAt(AcDbObjectId block, size_t index) {
  AcDbObjectPointer<AcDbBlockTableRecord> btr(block);
  EXPECT_EQ(btr.openStatus(), Acad::eOk);
  if (btr.openStatus() != Acad::eOk || index >= btr->entityIds().size()) return {};
  return AcDbObjectPointer<T>(btr->entityIds()[index]);
}

TEST(DxfOlderFiles, R12WithoutHandlesOrMarkersIsReadWhole) {
  auto db = std::make_unique<AcDbDatabase>(false, true);
  std::string message;
  ASSERT_EQ(readDxfText(kR12, db.get(), message), Acad::eOk) << message;

  std::set<uint64_t> handles;
  for (const AcDbObjectId& id : db->allObjectIds()) {
    EXPECT_FALSE(id.handle().isNull());
    EXPECT_LT(id.handle().value(), db->handseed().value());
    EXPECT_TRUE(handles.insert(id.handle().value()).second) << "handle given twice";
  }
  AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId());
  ASSERT_EQ(ms.openStatus(), Acad::eOk);
  EXPECT_EQ(ms->entityIds().size(), 5u);
  ms.close();
  {
    auto line = entityAt<AcDbLine>(db->modelSpaceId(), 0);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    EXPECT_EQ(line->startPoint(), AcGePoint3d(1, 2, 0));
    EXPECT_EQ(line->endPoint(), AcGePoint3d(3, 4, 0));
    EXPECT_STREQ(line->layer(), "MURS");
  }
  {
    auto arc = entityAt<AcDbArc>(db->modelSpaceId(), 1);
    ASSERT_EQ(arc.openStatus(), Acad::eOk);
    EXPECT_NEAR(arc->endAngle(), M_PI / 2, 1e-15);
  }
  {
    auto text = entityAt<AcDbText>(db->modelSpaceId(), 2);
    ASSERT_EQ(text.openStatus(), Acad::eOk);
    EXPECT_STREQ(text->textStringConst(), "Élévation");
    EXPECT_EQ(text->verticalMode(), AcDb::kTextVertMid) << "73 of the text's second part";
  }
  {
    auto door = entityAt<AcDbBlockReference>(db->modelSpaceId(), 3);
    ASSERT_EQ(door.openStatus(), Acad::eOk);
    EXPECT_EQ(door->blockTableRecord(), db->blockId("PORTE"));
    auto handle = entityAt<AcDbBlockReference>(db->blockId("PORTE"), 0);
    ASSERT_EQ(handle.openStatus(), Acad::eOk);
    EXPECT_EQ(handle->blockTableRecord(), db->blockId("POIGNEE")) << "a block used before its definition";
    auto circle = entityAt<AcDbCircle>(db->blockId("POIGNEE"), 0);
    ASSERT_EQ(circle.openStatus(), Acad::eOk);
    EXPECT_EQ(circle->radius(), 0.1);
  }
  auto dim = entityAt<ZrKeptEntity>(db->modelSpaceId(), 4);
  ASSERT_EQ(dim.openStatus(), Acad::eOk);
  dim.close();

  // Written as a later version, with the markers it needs, which ezdxf reads without error.
  ScratchDir dir;
  const std::string path = dir.file("r12.dxf");
  ASSERT_EQ(writeDxf(db.get(), path, message), Acad::eOk) << message;
  const std::string text = test::fileText(path);
  EXPECT_NE(text.find("AC1024"), std::string::npos);
  EXPECT_NE(text.find("AcDbDimension\n  2\n*D1\n"), std::string::npos);
  EXPECT_NE(text.find("AcDbAlignedDimension\n 13\n"), std::string::npos);
  EXPECT_NE(text.find("AcDbRotatedDimension"), std::string::npos);
  EXPECT_EQ(test::ezdxfAuditErrors(dir, path), "");
}

// The same drawing as ezdxf writes it in text and in binary form reads the same.
TEST(DxfOlderFiles, BinaryFileReadsAsItsTextForm) {
  ScratchDir dir;
  std::string out;
  ASSERT_EQ(test::runVerification(dir, "dxf_texte_binaire.py '" + dir.file("") + "'", out), 0) << out;
  // What the drawing holds: its entities (the header and objects carry each save's time).
  auto entities = [](const std::string& text) {
    const size_t from = text.find("ENTITIES"), to = text.find("ENDSEC", from);
    return from == std::string::npos ? std::string() : text.substr(from, to - from);
  };
  for (const char* version : {"R12", "R2010"}) {
    SCOPED_TRACE(version);
    std::string texts[2];
    const std::string files[2] = {dir.file(std::string(version) + ".dxf"), dir.file(std::string(version) + ".bin.dxf")};
    for (int i = 0; i < 2; ++i) {
      AcDbDatabase* raw = nullptr;
      std::string message;
      ASSERT_EQ(readDxf(files[i], raw, message), Acad::eOk) << message;
      std::unique_ptr<AcDbDatabase> db(raw);
      ASSERT_EQ(writeDxfText(db.get(), texts[i], message), Acad::eOk) << message;
    }
    EXPECT_EQ(entities(texts[1]), entities(texts[0]));
    EXPECT_NE(entities(texts[0]).find("Côte 12"), std::string::npos);
  }
}

// The lines of a file end with LF, CR LF, CR CR LF (a CR LF file whose every LF became CR LF
// again) or a lone CR (old Macintosh programs): the drawing is the same. Before, the last two
// were refused at their first line.
TEST(DxfOlderFiles, EveryKindOfLineEndIsRead) {
  std::string expected;
  for (const char* end : {"\n", "\r\n", "\r\r\n", "\r"}) {
    std::string file;
    for (const char c : kR12) file += c == '\n' ? std::string(end) : std::string(1, c);
    AcDbDatabase db(false, true);
    std::string message, out;
    ASSERT_EQ(readDxfText(file, &db, message), Acad::eOk) << message;
    ASSERT_EQ(writeDxfText(&db, out, message), Acad::eOk) << message;
    if (expected.empty()) expected = out;
    EXPECT_EQ(out, expected) << "lines ending with " << (end[1] == '\0' ? (end[0] == '\n' ? "LF" : "CR") : "CR LF");
  }
  EXPECT_NE(expected.find("Élévation"), std::string::npos);
  ScratchDir dir;
  const std::string saved = dir.file("fins.dxf");
  std::ofstream(saved, std::ios::binary) << expected;
  EXPECT_EQ(test::ezdxfAuditErrors(dir, saved), "");
}

TEST(DxfOlderFiles, VersionWrittenIsTheOneReadOrAC1024) {
  struct Case {
    const char* read;
    const char* written;
  } cases[] = {{"AC1032", "AC1032"}, {"AC1027", "AC1027"}, {"AC1024", "AC1024"},
               {"AC1015", "AC1024"}, {"AC1009", "AC1024"}, {"", "AC1024"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read);
    std::string file = "  0\nSECTION\n  2\nHEADER\n";
    if (*c.read != '\0') file += "  9\n$ACADVER\n  1\n" + std::string(c.read) + "\n";
    file += "  0\nENDSEC\n  0\nEOF\n";
    AcDbDatabase db(false, true);
    std::string message, out;
    ASSERT_EQ(readDxfText(file, &db, message), Acad::eOk) << message;
    ASSERT_EQ(writeDxfText(&db, out, message), Acad::eOk) << message;
    EXPECT_NE(out.find("$ACADVER\n  1\n" + std::string(c.written) + "\n"), std::string::npos);
  }
}

// A text that names no style is saved with the drawing's standard style as its own table spells
// it ("STANDARD" in old files): saved once, opened and saved again, its entities are the same
// bytes, where a name written "Standard" came back "STANDARD" at the second save.
TEST(DxfOlderFiles, TextWithoutStyleIsSavedWithTheTablesSpelling) {
  const std::string file =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nSTYLE\n 70\n1\n"
      "  0\nSTYLE\n  2\nSTANDARD\n 70\n0\n 40\n0\n 41\n1\n 50\n0\n 71\n0\n 42\n2.5\n  3\ntxt\n  4\n\n"
      "  0\nENDTAB\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n2.5\n  1\nBorne 12\n"
      "  0\nENDSEC\n  0\nEOF\n";
  auto entities = [](const std::string& text) {
    const size_t from = text.find("ENTITIES"), to = text.find("ENDSEC", from);
    return from == std::string::npos ? std::string() : text.substr(from, to - from);
  };
  std::string saves[2];
  std::string source = file;
  for (std::string& save : saves) {
    AcDbDatabase db(false, true);
    std::string message;
    ASSERT_EQ(readDxfText(source, &db, message), Acad::eOk) << message;
    ASSERT_EQ(writeDxfText(&db, save, message), Acad::eOk) << message;
    source = save;
  }
  EXPECT_NE(entities(saves[0]).find("  7\nSTANDARD\n"), std::string::npos) << entities(saves[0]);
  EXPECT_EQ(entities(saves[1]), entities(saves[0]));
}

}  // namespace
}  // namespace zr::dxf
