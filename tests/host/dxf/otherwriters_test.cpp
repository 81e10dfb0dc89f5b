// Drawings other programs wrote (instruments, exporters, other CAD programs, old R12 files),
// read and saved: what they hold comes back as other readers read it, or the reader says what
// it changed. The reference is ezdxf, through dxf_keep.py (layers, colours, texts, vertex and
// attribute counts of every entity found by its handle in both files).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbkept.h"
#include "db/dbpl.h"
#include "db/dbpoly.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "dxf/dxfdocument.h"
#include "dxf/dxfvalue.h"
#include "dxftestutil.h"
#include "verifications.h"

namespace zr::dxf::otherwriters {
namespace {

using test::ScratchDir;
using test::readText;
using test::written;

// The first entity of model space, opened for read.
template <class T>
AcDbObjectPointer<T> firstEntity(AcDbDatabase* db, size_t index = 0) {
  AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId());
  EXPECT_EQ(ms.openStatus(), Acad::eOk);
  if (ms.openStatus() != Acad::eOk || ms->entityIds().size() <= index) return {};
  return AcDbObjectPointer<T>(ms->entityIds()[index]);
}

// What dxf_keep.py finds lost between a file and the same file read and saved by the program
// ("" when nothing).
std::string keepDifferences(const ScratchDir& dir, const std::string& text) {
  const std::string before = dir.file("avant.dxf"), after = dir.file("apres.dxf");
  std::ofstream(before, std::ios::binary) << text;
  std::string message;
  auto db = readText(text, message);
  std::ofstream(after, std::ios::binary) << written(db.get());
  const std::string out = dir.file("keep.out");
  const std::string cmd = zr::test::programmePython() + " " + ZR_TEST_DATA + "/dxf-real/dxf_keep.py '" + before +
                          "' '" + after + "' > '" + out + "' 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string report = test::fileText(out);
  return status == 0 ? std::string() : (report.empty() ? std::string("dxf_keep.py a échoué") : report);
}

const std::string kHead =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  5\n2\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
    "  0\nLAYER\n  5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nboxes\n 70\n0\n"
    " 62\n3\n  6\nContinuous\n  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
const std::string kTail = "  0\nENDSEC\n  0\nEOF\n";

// Escapes decoded and encoded again give the file's text back: "^@" (a null character no text
// holds), "^ " before a character that is no escape, a stacked tolerance of multiline text.
TEST(DxfOtherWriters, CaretEscapesGiveTheFileTextBack) {
  struct Case {
    const char* raw;
    const char* decoded;
  };
  const Case cases[] = {
      {"abc^@def", "abc^@def"},
      {"abc^ def", "abc^ def"},
      {"\\S0.01^ 0.02;", "\\S0.01^ 0.02;"},
      {"abc^adef", "abc^adef"},
      {"abc^Jdef", "abc\ndef"},
      {"abc^ Jdef", "abc^Jdef"},
      {"abc^^def", "abc\x1E" "def"},
      {"fin^", "fin^"},
      {"A^ ^IB", "A^\tB"},
      {"^ ^J^ ^@", "^\n^^@"},
  };
  for (const Case& c : cases) {
    std::string decoded, encoded;
    appendCaretDecoded(decoded, c.raw);
    EXPECT_EQ(decoded, c.decoded) << c.raw;
    appendCaretEncoded(encoded, decoded);
    EXPECT_EQ(encoded, c.raw);
  }
}

// Multiline text as another CAD program writes it: layer and colour after its own marker, a
// piece (3) after the last one (1), caret codes in its text.
TEST(DxfOtherWriters, MultilineTextKeepsItsLayerColourAndWholeText) {
  const std::string first(250, 'a'), more(200, 'b');
  const std::string text =
      kHead +
      "  0\nMTEXT\n  5\n20\n330\n1F\n100\nAcDbEntity\n100\nAcDbMText\n  8\nboxes\n 62\n5\n 10\n0\n 20\n0\n 30\n0\n"
      " 40\n2.5\n  3\n" + first + "\n  1\nfin\n  3\n" + more + "\n  7\nStandard\n"
      "  0\nMTEXT\n  5\n21\n330\n1F\n100\nAcDbEntity\n  8\nboxes\n100\nAcDbMText\n 10\n0\n 20\n0\n 30\n0\n 40\n2.5\n"
      "  1\n\\S0.01^ 0.02; a^@b c^ d\n" +
      kTail;
  std::string message;
  auto db = readText(text, message);
  {
    auto mtext = firstEntity<AcDbMText>(db.get());
    ASSERT_EQ(mtext.openStatus(), Acad::eOk);
    EXPECT_STREQ(mtext->layer(), "boxes");
    EXPECT_EQ(mtext->colorIndex(), 5);
    // ezdxf puts the last piece (1) last whatever the order: the file's order is the reference.
    EXPECT_EQ(mtext->contents(), first + "fin" + more) << "the pieces in the order of the file";
  }
  std::string usual = text;
  usual.erase(usual.find("  3\n" + more + "\n"), more.size() + 5);
  ScratchDir dir;
  EXPECT_EQ(keepDifferences(dir, usual), "");
}

// An R12 file of entities only, as an instrument writes it, and one whose entities come before
// its tables: the layers, linetypes and text styles they name are made, and the tables that
// come after give them their properties.
TEST(DxfOtherWriters, EntitiesWithoutTablesKeepTheirLayersLinetypesAndStyles) {
  const std::string entities =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nLINE\n  8\nMURS\n  6\nDASHED\n 62\n130\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n"
      "  0\nTEXT\n  8\nCOTES\n 10\n0\n 20\n0\n 30\n0\n 40\n2\n  1\nP12\n  7\nROMANS\n"
      "  0\nENDSEC\n";
  const std::string tables =
      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n"
      "  0\nLAYER\n  2\nMURS\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n";
  for (const std::string& text : {entities + "  0\nEOF\n", entities + tables + "  0\nEOF\n"}) {
    const bool withTables = text.find("TABLES") != std::string::npos;
    std::string message;
    auto db = readText(text, message);
    EXPECT_EQ(message.find("en double"), std::string::npos) << message;
    {
      auto line = firstEntity<AcDbLine>(db.get());
      ASSERT_EQ(line.openStatus(), Acad::eOk);
      EXPECT_STREQ(line->layer(), "MURS");
      EXPECT_STREQ(line->linetype(), "DASHED");
      EXPECT_EQ(line->colorIndex(), 130);
      auto text2 = firstEntity<AcDbText>(db.get(), 1);
      ASSERT_EQ(text2.openStatus(), Acad::eOk);
      EXPECT_STREQ(text2->layer(), "COTES");
      AcDbObjectPointer<AcDbTextStyleTableRecord> style(text2->textStyle());
      ASSERT_EQ(style.openStatus(), Acad::eOk);
      EXPECT_STREQ(style->name(), "ROMANS");
    }
    AcDbObjectPointer<AcDbLayerTableRecord> murs(db->layerId("MURS"));
    ASSERT_EQ(murs.openStatus(), Acad::eOk);
    EXPECT_EQ(murs->color().colorIndex(), withTables ? 3 : 7) << "the table's record, read after its entities";
    const std::string out = written(db.get());
    EXPECT_NE(out.find("\nROMANS\n"), std::string::npos);
  }
}

// A record of another type inside a table: read as what its groups show.
TEST(DxfOtherWriters, RecordOfAnotherTypeInATableIsWhatItsGroupsShow) {
  const std::string text =
      "  0\nSECTION\n  2\nTABLES\n"
      "  0\nTABLE\n  2\nLTYPE\n 70\n1\n  0\nLAYER\n  2\nTALUS\n 70\n0\n 62\n4\n  6\nCONTINUOUS\n  0\nENDTAB\n"
      "  0\nTABLE\n  2\nLAYER\n 70\n1\n  0\nSTYLE\n  2\nMURS\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n  0\nENDTAB\n"
      "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
      "  0\nLINE\n  8\nMURS\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n"
      "  0\nLINE\n  8\nTALUS\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  std::string message;
  auto db = readText(text, message);
  for (const auto& [name, colour] : {std::pair<const char*, int>{"MURS", 3}, {"TALUS", 4}}) {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(db->layerId(name));
    ASSERT_EQ(layer.openStatus(), Acad::eOk) << name;
    EXPECT_EQ(layer->color().colorIndex(), colour) << name;
    EXPECT_NE(message.find(name == std::string("MURS") ? "lu comme LAYER" : "lu dans la table LAYER"), std::string::npos)
        << message;
  }
  EXPECT_TRUE(db->textStyleId("MURS").isNull());
}

// A block reference kept as read (extended data that is no hexadecimal) keeps its attributes
// and their SEQEND: the saved file opens in ezdxf's plain reader with the attribute.
TEST(DxfOtherWriters, BlockReferenceKeptAsReadKeepsItsAttributes) {
  const std::string text =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n30\n  8\n0\n  2\nPT\n 70\n2\n 10\n0\n 20\n0\n 30\n0\n"
      "  0\nATTDEF\n  5\n31\n  8\n0\n100\nAcDbEntity\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\n\n"
      "100\nAcDbAttributeDefinition\n  3\nMatricule\n  2\nMAT\n 70\n0\n  0\nENDBLK\n  5\n32\n  8\n0\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nINSERT\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n  2\nPT\n"
      " 10\n5\n 20\n5\n 30\n0\n1001\nACAD\n1004\nZZ\n"
      "  0\nATTRIB\n  5\n41\n330\n40\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n5\n 20\n5\n 30\n0\n 40\n1\n"
      "  1\nP12\n100\nAcDbAttribute\n  2\nMAT\n 70\n0\n"
      "  0\nSEQEND\n  5\n42\n330\n40\n100\nAcDbEntity\n  8\n0\n" +
      kTail;
  std::string message;
  auto db = readText(text, message);
  EXPECT_NE(message.find("conservé tel qu'il a été lu"), std::string::npos) << message;
  {
    auto insert = firstEntity<ZrKeptEntity>(db.get());
    ASSERT_EQ(insert.openStatus(), Acad::eOk);
    EXPECT_EQ(insert->subObjectIds().length(), 1);
  }
  const std::string out = written(db.get());
  const size_t insert = out.find("\nINSERT\n"), attrib = out.find("\nATTRIB\n"), seqend = out.find("\nSEQEND\n");
  ASSERT_NE(insert, std::string::npos);
  EXPECT_LT(insert, attrib);
  EXPECT_LT(attrib, seqend);
  EXPECT_NE(out.find("\n42\n", seqend), std::string::npos) << "the SEQEND keeps its handle";
  // ezdxf cannot read the original (its extended data): the saved file, it reads plainly.
  ScratchDir dir;
  const std::string saved = dir.file("insert.dxf"), report = dir.file("insert.out");
  std::ofstream(saved, std::ios::binary) << out;
  const std::string cmd = zr::test::programmePython() +
                          " -c 'import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
                          "print([(e.dxftype(), [a.dxf.text for a in e.attribs]) for e in d.modelspace()])' '" +
                          saved + "' > '" + report + "' 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << test::fileText(report);
  EXPECT_EQ(test::fileText(report), "[('INSERT', ['P12'])]\n");
}

// Entity types in lower case or with spaces are read as meant: a polyline keeps its vertices.
TEST(DxfOtherWriters, EntityTypesInAnotherCaseAreReadAsMeant) {
  const std::string text =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\npolyline\n  8\n0\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n0\n"
      "  0\nvertex\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n"
      "  0\nVERTEX \n  8\n0\n 10\n1\n 20\n1\n 30\n0\n"
      "  0\nSEQEND \n  8\n0\n"
      "  0\nline\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  std::string message;
  auto db = readText(text, message);
  auto pline = firstEntity<AcDb2dPolyline>(db.get());
  ASSERT_EQ(pline.openStatus(), Acad::eOk) << message;
  EXPECT_EQ(pline->subObjectIds().length(), 2);
  pline.close();
  auto line = firstEntity<AcDbLine>(db.get(), 1);
  EXPECT_EQ(line.openStatus(), Acad::eOk);
  EXPECT_NE(message.find("« polyline » lu comme POLYLINE"), std::string::npos) << message;
}

// Later entity types in a file without subclass markers, as small exporters write them: each
// is read as its type (the spline's NURBS data, the ellipse's axis, the polyline's vertices,
// the multiline text's pieces, place, size and attachment) and saved with its markers, so that
// another reader finds the same curves and text. Before, their data stayed with the entity's
// common properties: the spline was called inconsistent, the text saved empty.
TEST(DxfOtherWriters, LaterTypesWithoutMarkersAreReadAsTheirType) {
  const std::string text =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nSPLINE\n  8\nS\n 70\n8\n 71\n3\n 72\n8\n 73\n4\n 74\n0\n"
      " 40\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n1\n 40\n1\n 40\n1\n 40\n1\n"
      " 10\n0\n 20\n0\n 30\n0\n 10\n1\n 20\n1\n 30\n0\n 10\n2\n 20\n1\n 30\n0\n 10\n3\n 20\n0\n 30\n0\n"
      "  0\nELLIPSE\n  8\nE\n 10\n0\n 20\n0\n 30\n0\n 11\n2\n 21\n0\n 31\n0\n 40\n0.5\n 41\n0\n 42\n6.283185307179586\n"
      "  0\nLWPOLYLINE\n  8\nP\n 90\n2\n 70\n0\n 10\n0\n 20\n0\n 10\n3\n 20\n4\n"
      "  0\nMTEXT\n  8\nT\n 10\n10\n 20\n20\n 30\n0\n370\n25\n 40\n2.5\n 41\n30\n 71\n5\n"
      "  3\n" + std::string(250, 'a') + "\n  1\nfin\n"
      "  0\nENDSEC\n  0\nEOF\n";
  std::string message;
  auto db = readText(text, message);
  EXPECT_EQ(message.find("incohérentes"), std::string::npos) << message;
  {
    auto spline = firstEntity<AcDbSpline>(db.get());
    ASSERT_EQ(spline.openStatus(), Acad::eOk);
    EXPECT_EQ(spline->numControlPoints(), 4);
    auto pline = firstEntity<AcDbPolyline>(db.get(), 2);
    ASSERT_EQ(pline.openStatus(), Acad::eOk);
    EXPECT_EQ(pline->numVerts(), 2u);
    auto mtext = firstEntity<AcDbMText>(db.get(), 3);
    ASSERT_EQ(mtext.openStatus(), Acad::eOk);
    EXPECT_EQ(mtext->contents(), std::string(250, 'a') + "fin");
    EXPECT_EQ(mtext->location(), AcGePoint3d(10, 20, 0));
    EXPECT_EQ(mtext->textHeight(), 2.5);
    EXPECT_EQ(mtext->width(), 30.0);
    EXPECT_EQ(mtext->attachment(), AcDb::kMiddleCenter);
    EXPECT_STREQ(mtext->layer(), "T");
    EXPECT_EQ(mtext->lineWeight(), AcDb::kLnWt025);
  }
  const std::string out = written(db.get());
  for (const char* marker : {"AcDbSpline", "AcDbEllipse", "AcDbPolyline", "AcDbMText"})
    EXPECT_NE(out.find(std::string("100\n") + marker + "\n"), std::string::npos) << marker;
  // What ezdxf reads of the save, against the file's values (ezdxf refuses the original).
  ScratchDir dir;
  const std::string saved = dir.file("courbes.dxf"), report = dir.file("courbes.out");
  std::ofstream(saved, std::ios::binary) << out;
  const std::string cmd = zr::test::programmePython() +
                          " -c 'import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); m = d.modelspace(); "
                          "print(len(m[0].control_points), m[0].dxf.degree, tuple(m[1].dxf.major_axis), m[1].dxf.ratio, "
                          "[tuple(p[:2]) for p in m[2].get_points()]); t = m[3].dxf; "
                          "print(len(m[3].text), m[3].text[-4:], tuple(t.insert), t.char_height, t.width, "
                          "t.attachment_point, t.layer, t.lineweight)' '" +
                          saved + "' > '" + report + "' 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << test::fileText(report);
  EXPECT_EQ(test::fileText(report), "4 3 (2.0, 0.0, 0.0) 0.5 [(0.0, 0.0), (3.0, 4.0)]\n"
                                    "253 afin (10.0, 20.0, 0.0) 2.5 30.0 5 T 25\n");
}

// Repairs the reader makes without a choice are said: a second text (1) in a text wins, a block
// reference that announces no attributes (66) takes those that follow it, the second version
// of a header given twice decides how texts are read.
TEST(DxfOtherWriters, RepairsWithoutChoiceAreSaid) {
  const std::string entities = "  0\nSECTION\n  2\nENTITIES\n";
  const std::string end = "  0\nENDSEC\n  0\nEOF\n";
  const std::pair<std::string, const char*> cases[] = {
      {entities + "  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nPremier\n  1\nSecond\n" + end,
       "TEXT à plusieurs textes (code de groupe 1) : le dernier « Second » gardé, « Premier » laissé de côté"},
      {"  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB\n 70\n2\n 10\n0\n 20\n0\n 30\n0\n"
       "  0\nATTDEF\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\n\n  3\nNom\n  2\nNOM\n 70\n0\n"
       "  0\nENDBLK\n  8\n0\n  0\nENDSEC\n" +
           entities + "  0\nINSERT\n  8\n0\n  2\nB\n 10\n0\n 20\n0\n 30\n0\n"
           "  0\nATTRIB\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nP12\n  2\nNOM\n 70\n0\n  0\nSEQEND\n  8\n0\n" + end,
       "INSERT sans 66 suivi de ATTRIB : lu comme s'il avait 66 1, avec ce qui le suit"},
      {"  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$ACADVER\n  1\nAC1024\n  0\nENDSEC\n" + entities + end,
       "$ACADVER donné deux fois (« AC1009 » puis « AC1024 ») : le second décide du codage des textes"},
  };
  for (const auto& [text, said] : cases) {
    std::string message;
    auto db = readText(text, message);
    EXPECT_NE(message.find(said), std::string::npos) << message;
  }
}

// Smaller losses: an empty table of a misspelt name, a layer name no drawing can hold, a line
// weight that is none, a lower-case end of file followed by text.
TEST(DxfOtherWriters, SmallerLossesAreMendedOrSaid) {
  const std::string longName(300, 'L');
  const std::string text =
      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nVEIW\n 70\n0\n  0\nENDTAB\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nLINE\n  8\n" + longName + "\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n"
      "  0\nLINE\n  8\n0\n370\n10\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n"
      "  0\nENDSEC\n  0\neof\nécrit par un instrument\n";
  std::string message;
  auto db = readText(text, message);
  EXPECT_NE(message.find("table « VEIW » inconnue et vide, ignorée"), std::string::npos) << message;
  EXPECT_NE(message.find("trop long (300 octets pour 255 au plus)"), std::string::npos) << message;
  const std::string out = written(db.get());
  EXPECT_EQ(out.find("VEIW"), std::string::npos);
  EXPECT_NE(out.find("\n370\n10\n"), std::string::npos) << "the line weight as the file gave it";
}

// An instrument's file gives a text's handle among its properties: it is the text's handle,
// written once, in its place.
TEST(DxfOtherWriters, HandleAmongThePropertiesIsTheEntitysHandle) {
  const std::string text =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nTEXT\n100\nAcDbEntity\n  8\n0\n  5\n7A\n100\nAcDbText\n  1\n1 (IMG_1.jpg)\n 10\n0\n 20\n0\n 30\n0\n"
      " 40\n0.1\n" + kTail;
  std::string message;
  auto db = readText(text, message);
  auto t = firstEntity<AcDbText>(db.get());
  ASSERT_EQ(t.openStatus(), Acad::eOk);
  EXPECT_EQ(t->objectId().handle().value(), 0x7Au);
  t.close();
  const std::string out = written(db.get());
  EXPECT_NE(out.find("TEXT\n  5\n7A\n"), std::string::npos);
  EXPECT_EQ(out.find("\n7A\n"), out.rfind("\n7A\n")) << "the handle written once";
}

// Blocks nested 24 deep, each inserting the next one unit further: the drawing's extents
// reach the line of the last (24 units of offsets plus its own unit, by hand).
TEST(DxfOtherWriters, ExtentsReachDeeplyNestedBlocks) {
  const int depth = 24;
  std::string text = "  0\nSECTION\n  2\nBLOCKS\n";
  for (int i = 0; i < depth; ++i)
    text += "  0\nBLOCK\n  8\n0\n  2\nB" + std::to_string(i) + "\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
            "  0\nINSERT\n  8\n0\n  2\nB" + std::to_string(i + 1) + "\n 10\n1\n 20\n0\n 30\n0\n  0\nENDBLK\n  8\n0\n";
  text += "  0\nBLOCK\n  8\n0\n  2\nB" + std::to_string(depth) + "\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
          "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
          "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\n0\n  2\nB0\n 10\n0\n 20\n0\n 30\n0\n  0\nENDSEC\n  0\nEOF\n";
  std::string message;
  auto db = readText(text, message);
  db->updateExt();
  EXPECT_DOUBLE_EQ(db->extmax().x, depth + 1.0);
  EXPECT_DOUBLE_EQ(db->extmax().y, 1.0);
}

}  // namespace
}  // namespace zr::dxf::otherwriters
