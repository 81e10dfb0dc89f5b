// Damaged DXF files: each case changes one thing in a small valid file and checks that the
// reader either refuses the file naming the line, or skips what it cannot read and says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "dxf/dxfdocument.h"

namespace zr::dxf {
namespace {

const std::string kValid = R"(  0
SECTION
  2
HEADER
  9
$ACADVER
  1
AC1024
  0
ENDSEC
  0
SECTION
  2
TABLES
  0
TABLE
  2
LAYER
  5
2
330
0
100
AcDbSymbolTable
 70
1
  0
LAYER
  5
10
330
2
100
AcDbSymbolTableRecord
100
AcDbLayerTableRecord
  2
0
 70
0
 62
7
  6
Continuous
  0
ENDTAB
  0
TABLE
  2
BLOCK_RECORD
  5
1
330
0
100
AcDbSymbolTable
 70
1
  0
BLOCK_RECORD
  5
1F
330
1
100
AcDbSymbolTableRecord
100
AcDbBlockTableRecord
  2
*Model_Space
  0
ENDTAB
  0
ENDSEC
  0
SECTION
  2
ENTITIES
  0
LINE
  5
30
330
1F
100
AcDbEntity
  8
0
100
AcDbLine
 10
1.5
 20
2.5
 30
0
 11
4
 21
5
 31
0
  0
ENDSEC
  0
EOF
)";

// The 1-based line at which `needle` starts in `text`.
size_t lineOf(const std::string& text, const std::string& needle) {
  size_t pos = text.find(needle);
  EXPECT_NE(pos, std::string::npos) << needle;
  size_t line = 1;
  for (size_t i = 0; i < pos && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  size_t pos = text.find(from);
  EXPECT_NE(pos, std::string::npos) << from;
  if (pos != std::string::npos) text.replace(pos, from.size(), to);
  return text;
}

std::string cutBefore(const std::string& text, const std::string& from) {
  return text.substr(0, text.find(from));
}

size_t modelSpaceCount(AcDbDatabase* db) {
  AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId());
  return ms.openStatus() == Acad::eOk ? ms->entityIds().size() : 0;
}

struct Case {
  const char* name;
  std::string text;
  bool opens;           // the file opens (maybe with things skipped)
  std::string message;  // part of the message (the error, or the list of what was skipped)
  int entities;         // entities expected in model space when it opens; -1: not checked
};

TEST(DxfBadInput, RefusedOrSkippedWithTheLine) {
  const std::string tail = "  0\nENDSEC\n  0\nEOF";
  const std::string lwpolyline =
      "  0\nLWPOLYLINE\n  5\n31\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n 90\n"
      "2000000000\n 70\n0\n 10\n0\n 20\n0\n 10\n1\n 20\n1\n";
  const std::string secondLine =
      "  0\nLINE\n  5\n30\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n";
  auto at = [&](const std::string& needle) { return "ligne " + std::to_string(lineOf(kValid, needle)) + " : "; };
  const std::string record = [](const std::string& value) {
    return "  0\nSECTION\n  2\nOBJECTS\n  0\nXRECORD\n  5\n50\n330\n0\n100\nAcDbXrecord\n280\n1\n 90\n7\n 40\n" +
           value + "\n 40\n2.5\n  0\nENDSEC\n  0\nEOF";
  }("nan");
  const std::string layerWithoutEnd = replaced(kValid, "  6\nContinuous\n  0\nENDTAB\n", "  6\nContinuous\n");
  // The line of the record's damaged value in the file the record ends.
  const std::string recordLine = "ligne " + std::to_string(lineOf(kValid, "  0\nEOF") + 17) + " : ";
  const Case cases[] = {
      {"valid", kValid, true, "", 1},
      {"point group out of order", replaced(kValid, " 20\n2.5\n", " 30\n2.5\n"), true,
       at(" 20\n2.5\n") + "code de groupe 20 attendu après 10, trouvé 30", 0},
      // A group of a code no format has costs that group, not the drawing (another reader takes
      // its value as text): the entity is read without it, as the reading says.
      {"unknown group code", replaced(kValid, " 11\n4\n", "155\n4\n"), true,
       at(" 11\n4\n") + "code de groupe inconnu 155 dans « LINE » (handle 30) : groupe laissé de côté", 1},
      {"a group code past the extended data's", replaced(kValid, " 11\n4\n", "1072\nx\n 11\n4\n"), true,
       at(" 11\n4\n") + "code de groupe inconnu 1072 dans « LINE » (handle 30) : groupe laissé de côté", 1},
      {"a negative group code", replaced(kValid, " 11\n4\n", " -5\nx\n 11\n4\n"), true,
       at(" 11\n4\n") + "code de groupe inconnu -5 dans « LINE » (handle 30) : groupe laissé de côté", 1},
      {"truncated inside a tag", cutBefore(kValid, "1.5\n"), false,
       "fin de fichier inattendue après le code de groupe 10", -1},
      // A file cut short, or a section or block without its end, is read as far as it goes.
      // The last entity of a file cut short may lack its last groups: it is left out.
      {"truncated inside ENTITIES", cutBefore(kValid, tail), true,
       "« LINE » (handle 30) coupé par la fin du fichier : ignoré", 0},
      {"missing EOF after a whole section", cutBefore(kValid, "  0\nEOF"), true,
       "EOF manquant : le fichier est peut-être incomplet", 1},
      {"missing ENDSEC", replaced(kValid, tail, "  0\nEOF"), true,
       "ENDSEC manquant à la fin de la section ENTITIES : section fermée là", 1},
      {"missing ENDBLK and ENDSEC", replaced(kValid, "  0\nSECTION\n  2\nENTITIES\n",
       "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
       "  0\nPOINT\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n  0\nSECTION\n  2\nENTITIES\n"), true,
       "ENDBLK manquant à la fin du bloc « B » : bloc fermé là", 1},
      {"missing ENDTAB before the next table", layerWithoutEnd, true,
       "ligne " + std::to_string(lineOf(layerWithoutEnd, "  0\nTABLE\n  2\nBLOCK_RECORD")) +
           " : ENDTAB manquant à la fin de la table LAYER : table fermée là", 1},
      {"missing ENDTAB before ENDSEC", replaced(kValid, "*Model_Space\n  0\nENDTAB\n", "*Model_Space\n"), true,
       "ENDTAB manquant à la fin de la table BLOCK_RECORD : table fermée là", 1},
      {"empty file", "", false, "EOF manquant", -1},
      {"binary junk", std::string("\x7f\x45\x4c\x46\x02\x01\x01\0\0\0", 10), false,
       "code de groupe invalide", -1},
      {"unknown entity kept", replaced(kValid, "LINE\n", "WIDGET\n"), true, "", 1},
      {"duplicate handle", replaced(kValid, tail, secondLine + tail), true,
       "handle 30 en double : l'objet « LINE » reçoit un nouveau handle", 2},
      {"dangling owner", replaced(kValid, "330\n1F\n100\nAcDbEntity", "330\n9F\n100\nAcDbEntity"), true,
       "9F", -1},
      {"absurd vertex count", replaced(kValid, tail, lwpolyline + tail), true, "", -1},
      {"extended data of an empty application name", replaced(kValid, tail, "1001\n\n1000\nx\n" + tail), true,
       "données étendues de l'application «  » invalide, ignorées", 1},
      {"extended data of an impossible application name",
       replaced(kValid, tail, "1001\nA<P*\n1000\nx\n" + tail), true,
       "données étendues de l'application « A<P* » invalide, ignorées", 1},
      {"an entity with a table record's handle", replaced(kValid, "LINE\n  5\n30\n", "LINE\n  5\n10\n"), true,
       "handle 10 en double : l'objet « LINE » reçoit un nouveau handle", 1},
      {"a block's end among the entities", replaced(kValid, tail, "  0\nENDBLK\n  5\n31\n330\n1F\n" + tail), true,
       "ENDBLK hors de sa place, ignoré", 1},
      {"an odd binary chunk",
       replaced(kValid, "  0\nEOF", "  0\nSECTION\n  2\nOBJECTS\n  0\nXRECORD\n  5\n50\n330\n0\n100\n"
                                    "AcDbXrecord\n280\n1\n310\nABC\n  0\nENDSEC\n  0\nEOF"),
       true, "données binaires de longueur impaire (code de groupe 310) : dernier chiffre ignoré", 1},
      // A number no double holds damages the object holding it, not the file: an entity is left
      // out, a record kept without the value (a plug-in then keeps it aside as unreadable).
      {"an entity's coordinate that is no number", replaced(kValid, "1.5\n", "nan\n"), true,
       at("1.5\n") + "valeur invalide « nan » pour le code de groupe 10 : entité « LINE » ignorée", 0},
      {"an entity's coordinate that is infinite", replaced(kValid, " 21\n5\n", " 21\n-inf\n"), true,
       "ligne " + std::to_string(lineOf(kValid, " 21\n5\n") + 1) + " : valeur invalide « -inf » pour le code de groupe 21 : entité « LINE » ignorée", 0},
      // A number that is no number at all likewise: the entity holding it is left out, the file is
      // read (before, the whole file was refused).
      {"a decimal comma", replaced(kValid, "1.5\n", "1,5\n"), true,
       at("1.5\n") + "valeur invalide « 1,5 » pour le code de groupe 10 : entité « LINE » ignorée", 0},
      {"a hexadecimal number", replaced(kValid, "1.5\n", "0x10\n"), true,
       "valeur invalide « 0x10 » pour le code de groupe 10 : entité « LINE » ignorée", 0},
      {"an empty value", replaced(kValid, " 21\n5\n", " 21\n\n"), true,
       "valeur invalide pour le code de groupe 21 : entité « LINE » ignorée", 0},
      {"a Fortran exponent", replaced(kValid, "1.5\n", "1.0d0\n"), true,
       "valeur invalide « 1.0d0 » pour le code de groupe 10 : entité « LINE » ignorée", 0},
      {"two numbers", replaced(kValid, "1.5\n", "12 34\n"), true,
       "valeur invalide « 12 34 » pour le code de groupe 10 : entité « LINE » ignorée", 0},
      {"an exponent without digits", replaced(kValid, "1.5\n", "1e\n"), true,
       "valeur invalide « 1e » pour le code de groupe 10 : entité « LINE » ignorée", 0},
      {"two signs", replaced(kValid, "1.5\n", "--1\n"), true,
       "valeur invalide « --1 » pour le code de groupe 10 : entité « LINE » ignorée", 0},
      {"an entity's coordinate out of range, among sound entities", replaced(kValid, tail, secondLine +
       " 10\n1e400\n 20\n0\n 11\n1\n 21\n1\n" + tail), true, "valeur invalide « 1e400 » pour le code de groupe 10 : entité « LINE » ignorée", 1},
      {"a circle reaching past the largest double", replaced(kValid, tail,
       "  0\nCIRCLE\n  5\n31\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n1e308\n 20\n0\n 30\n0\n 40\n1e308\n" + tail),
       true, "centre et rayon hors de l'étendue des nombres : entité « CIRCLE » ignorée", 1},
      // An integer that is none, or out of its range, likewise.
      {"an entity's colour written as a real", replaced(kValid, "  8\n0\n100\nAcDbLine", "  8\n0\n 62\n1.0\n100\nAcDbLine"),
       true, "valeur invalide « 1.0 » pour le code de groupe 62 : entité « LINE » ignorée", 0},
      {"an absurd count among sound entities", replaced(kValid, tail,
       "  0\nSPLINE\n  5\n31\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbSpline\n 70\n8\n 71\n1\n 72\n2e9\n 73\n2\n"
       " 40\n0\n 40\n0\n 40\n1\n 40\n1\n 10\n0\n 20\n0\n 30\n0\n 10\n1\n 20\n1\n 30\n0\n" + tail),
       true, "valeur invalide « 2e9 » pour le code de groupe 72 : entité « SPLINE » ignorée", 1},
      {"a class's count out of its range", replaced(kValid, "  0\nSECTION\n  2\nTABLES\n",
       "  0\nSECTION\n  2\nCLASSES\n  0\nCLASS\n  1\nWIDGET\n  2\nWidget\n  3\nappli\n 90\n1.0\n280\n0\n281\n0\n"
       "  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n"),
       true, "valeur invalide « 1.0 » pour le code de groupe 90 : section CLASSES", 1},
      {"a record's real that is no number", replaced(kValid, "  0\nEOF", record), true,
       recordLine + "valeur invalide « nan » pour le code de groupe 40 : objet « XRECORD » conservé tel qu'il a été lu "
       "(nombres invalides laissés de côté)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto db = std::make_unique<AcDbDatabase>(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
    std::string message;
    Acad::ErrorStatus es = readDxfText(c.text, db.get(), message);
    EXPECT_EQ(es == Acad::eOk, c.opens) << message;
    if (!c.message.empty()) {
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    if (c.opens && c.entities >= 0) {
      EXPECT_EQ(modelSpaceCount(db.get()), size_t(c.entities));
    }
    // What is read can be written back, and read again.
    std::string out;
    if (c.opens) {
      ASSERT_EQ(writeDxfText(db.get(), out, message), Acad::eOk) << message;
      AcDbDatabase again(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
      EXPECT_EQ(readDxfText(out, &again, message), Acad::eOk) << message;
    }
  }
}

// Every line weight a file may give is kept; other values are no line weight (the layer's).
TEST(DxfBadInput, LineWeightsKeptOrMadeByLayer) {
  const struct {
    int file;
    AcDb::LineWeight read;
  } cases[] = {{25, AcDb::kLnWt025},          {211, AcDb::kLnWt211}, {0, AcDb::kLnWt000},
               {-3, AcDb::kLnWtByLwDefault},  {37, AcDb::kLnWtByLayer}, {30000, AcDb::kLnWtByLayer},
               {-32768, AcDb::kLnWtByLayer}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto db = std::make_unique<AcDbDatabase>(false, true);
    std::string message;
    ASSERT_EQ(readDxfText(replaced(kValid, "  8\n0\n100\nAcDbLine", "  8\n0\n370\n" + std::to_string(c.file) +
                                                                         "\n100\nAcDbLine"),
                          db.get(), message),
              Acad::eOk)
        << message;
    AcDbObjectId id;
    ASSERT_EQ(db->getAcDbObjectId(id, false, AcDbHandle(0x30)), Acad::eOk);
    AcDbEntityPointer line(id);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    EXPECT_EQ(line->lineWeight(), c.read);
  }
}

// A POLYLINE of `flags` (71, 72 as given) with its VERTEX records (flags, x, and for a face
// record its vertex numbers), a SEQEND, then the fixture's line. Handles from 40 on.
std::string withPolyline(int flags, int m, int n, const std::vector<std::string>& vertices) {
  auto entity = [](int handle, const char* type, const std::string& subclasses) {
    std::ostringstream out;
    out << "  0\n" << type << "\n  5\n" << std::hex << std::uppercase << handle << "\n330\n1F\n100\nAcDbEntity\n  8\n0\n"
        << subclasses;
    return out.str();
  };
  std::string text = entity(0x40, "POLYLINE", "100\nAcDbPolyline\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n" +
                                                  std::to_string(flags) + "\n 71\n" + std::to_string(m) +
                                                  "\n 72\n" + std::to_string(n) + "\n");
  int handle = 0x41;
  for (const std::string& v : vertices) text += entity(handle++, "VERTEX", "100\nAcDbVertex\n" + v);
  text += entity(handle, "SEQEND", "");
  return replaced(kValid, "  0\nLINE\n", text + "  0\nLINE\n");
}

// A mesh names its vertices by rank: one that cannot be read takes the whole mesh with it (the
// others would stand for other corners); a lost face or a polyline's vertex costs only itself.
// Expected counts from the fixtures: vertex records written back, the line always kept.
TEST(DxfBadInput, AMeshLosingAVertexIsLeftOutWhole) {
  auto vertex = [](const std::string& x, double y, const char* subclass = "AcDbPolyFaceMeshVertex") {
    return std::string("100\n") + subclass + "\n 10\n" + x + "\n 20\n" + std::to_string(y) + "\n 30\n1\n 70\n" +
           (std::string(subclass) == "AcDb3dPolylineVertex" ? "32" : std::string(subclass) == "AcDbPolyFaceMeshVertex" ? "192" : "64") + "\n";
  };
  auto face = [](int a, int b, int c, const char* x = "0") {
    return std::string("100\nAcDbFaceRecord\n 10\n") + x + "\n 20\n0\n 30\n0\n 70\n128\n 71\n" + std::to_string(a) +
           "\n 72\n" + std::to_string(b) + "\n 73\n" + std::to_string(c) + "\n";
  };
  auto polyface = [&](const std::string& secondX, const char* faceX) {
    std::vector<std::string> v;
    for (int i = 0; i < 6; ++i) v.push_back(vertex(i == 1 ? secondX : std::to_string(i), i % 2));
    v.push_back(face(1, 2, 3));
    v.push_back(face(2, 4, 3, faceX));
    v.push_back(face(4, 5, 6));
    return withPolyline(64, 6, 3, v);
  };
  auto grid = [&](const std::string& fifthX) {
    std::vector<std::string> v;
    for (int i = 0; i < 9; ++i) v.push_back(vertex(i == 4 ? fifthX : std::to_string(i / 3), i % 3, "AcDbPolygonMeshVertex"));
    return withPolyline(16, 3, 3, v);
  };
  auto polyline3d = [&](const std::string& secondX) {
    std::vector<std::string> v;
    for (int i = 0; i < 3; ++i) v.push_back(vertex(i == 1 ? secondX : std::to_string(i), 0, "AcDb3dPolylineVertex"));
    return withPolyline(8, 0, 0, v);
  };
  const struct {
    const char* name;
    std::string text;
    const char* message;  // part of the list of what was skipped
    int polylines, vertexRecords;
    bool leftOut;  // the drawing lacks an entity of its file (the mesh, or the vertex lost)
  } cases[] = {
      {"sound polyface mesh", polyface("1", "0"), "", 1, 9, false},
      {"polyface mesh without its second vertex", polyface("nan", "0"),
       "un sommet du maillage manque : entité « POLYLINE » (handle 40) ignorée", 0, 0, true},
      {"polygon mesh 3 x 3 without its fifth vertex", grid("1e999"),
       "un sommet du maillage manque : entité « POLYLINE » (handle 40) ignorée", 0, 0, true},
      // Read without a handle, the mesh is named by none (its stand-in is no handle).
      {"polyface mesh of no handle without its second vertex", replaced(polyface("nan", "0"), "  5\n40\n", ""),
       "un sommet du maillage manque : entité « POLYLINE » ignorée", 0, 0, true},
      {"polyface mesh losing a face record only", polyface("1", "nan"), "entité « VERTEX » ignorée", 1, 8, true},
      {"3D polyline losing a vertex", polyline3d("nan"), "entité « VERTEX » ignorée", 1, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbDatabase db(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
    std::string message, out;
    ASSERT_EQ(readDxfText(c.text, &db, message), Acad::eOk) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(db.zrLeftOut(), c.leftOut ? "1 entité(s) et 0 définition(s) non lue(s)" : "");
    ASSERT_EQ(writeDxfText(&db, out, message), Acad::eOk) << message;
    auto count = [&out](const std::string& what) {
      size_t n = 0;
      for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count("\nPOLYLINE\n"), size_t(c.polylines));
    EXPECT_EQ(count("\nVERTEX\n"), size_t(c.vertexRecords));
    EXPECT_EQ(count("\nSEQEND\n"), size_t(c.polylines));
    EXPECT_EQ(count("\nLINE\n"), 1u);
    AcDbDatabase again(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
    EXPECT_EQ(readDxfText(out, &again, message), Acad::eOk) << message;
    EXPECT_EQ(message.find("ignoré"), std::string::npos) << message;
  }
}

TEST(DxfBadInput, ValidFixtureReadsItsLine) {
  auto db = std::make_unique<AcDbDatabase>(false, true);
  std::string message;
  ASSERT_EQ(readDxfText(kValid, db.get(), message), Acad::eOk) << message;
  EXPECT_EQ(message, "");
  AcDbObjectId id;
  ASSERT_EQ(db->getAcDbObjectId(id, false, AcDbHandle(0x30)), Acad::eOk);
  AcDbObjectPointer<AcDbLine> line(id);
  ASSERT_EQ(line.openStatus(), Acad::eOk);
  EXPECT_EQ(line->startPoint(), AcGePoint3d(1.5, 2.5, 0));
  EXPECT_EQ(line->endPoint(), AcGePoint3d(4, 5, 0));
  EXPECT_EQ(line->ownerId(), db->modelSpaceId());
  EXPECT_GT(db->handseed().value(), 0x30u);
}

TEST(DxfBadInput, ReadingIntoAFullDatabaseIsRefused) {
  AcDbDatabase db;  // holds the default drawing
  std::string message;
  EXPECT_EQ(readDxfText(kValid, &db, message), Acad::eInvalidInput);
  EXPECT_FALSE(message.empty());
}

}  // namespace
}  // namespace zr::dxf

namespace zr::dxf {
namespace {

// Inputs the fuzzer found harmful (tests/data/dxf/fuzz): each opens or is refused cleanly, and
// what opens saves and opens again.
TEST(DxfFuzzRegression, KeptInputsReadSaveAndReadAgain) {
  const std::filesystem::path folder = std::filesystem::path(ZR_TEST_DATA) / "dxf" / "fuzz";
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    AcDbDatabase db(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
    std::string message, out;
    ++count;
    if (readDxfText(text.str(), &db, message) != Acad::eOk) continue;
    ASSERT_EQ(writeDxfText(&db, out, message), Acad::eOk) << message;
    AcDbDatabase again(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
    EXPECT_EQ(readDxfText(out, &again, message), Acad::eOk) << message;
  }
  EXPECT_GT(count, 0u);
}

}  // namespace
}  // namespace zr::dxf
