// Records of many groups (a terrain model's data) are filed as their tags are read, and files are
// read a piece at a time: both must give what reading a whole group, or a whole file, gives,
// damaged records included.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbkept.h"
#include "db/dbkeptinternal.h"
#include "db/dbxrecord.h"
#include "dxf/dxfdocument.h"
#include "dxf/dxfinput.h"
#include "dxf/tagreader.h"
#include "dxftestutil.h"

namespace zr::dxf {
namespace {

// Records are filed this many tags at a time while it lives, then as usual again.
class BatchTags {
 public:
  explicit BatchTags(size_t tags) { setRecordBatchTags(tags); }
  ~BatchTags() { setRecordBatchTags(size_t(1) << 16); }
};

// A drawing whose record "ZR_GRAND" holds `n` runs of an integer, a real, a point, a text and a
// binary chunk, with the text "MILIEU" at the middle (where damage is put), saved by the writer.
std::string drawingWithRecord(int n) {
  AcDbDatabase db;
  auto* rec = new AcDbXrecord();
  for (int i = 0; i < n; ++i) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(i), 0xAB, 0x00, 0x7F};
    const double point[3] = {double(i), -double(i), 0.5 * i};
    resbuf* chain = acutBuildList(90, i, 40, i * 0.25, 10, point, 300,
                                  i == n / 2 ? "MILIEU" : "texte", 0);
    resbuf* chunk = acutNewRb(310);
    chunk->resval.rbinary.clen = 4;
    chunk->resval.rbinary.buf = static_cast<char*>(std::malloc(4));
    std::memcpy(chunk->resval.rbinary.buf, bytes, 4);
    resbuf* tail = chain;
    while (tail->rbnext != nullptr) tail = tail->rbnext;
    tail->rbnext = chunk;
    EXPECT_EQ(rec->appendRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
  }
  AcDbObjectPointer<AcDbDictionary> nod(db.namedObjectsDictionaryId(), AcDb::kForWrite);
  AcDbObjectId id;
  EXPECT_EQ(nod->setAt("ZR_GRAND", rec, id), Acad::eOk);
  rec->close();
  nod->close();
  std::string text, message;
  EXPECT_EQ(writeDxfText(&db, text, message), Acad::eOk) << message;
  return text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct Outcome {
  Acad::ErrorStatus status = Acad::eOk;
  std::string message, saved;
  std::vector<std::string> groups;  // the record's groups, "code value", when it is an xrecord
  bool kept = false;                // the record kept as read
};

// A group exactly: its code and its value's bits.
std::string groupText(const resbuf& rb) {
  char buf[96];
  std::string out = std::to_string(rb.restype) + " ";
  const ads_u_val& v = rb.resval;
  switch (acutRbValueKind(rb.restype)) {
    case RbValueKind::String: out += v.rstring != nullptr ? v.rstring : "(nul)"; break;
    case RbValueKind::Real: std::snprintf(buf, sizeof buf, "%a", v.rreal); out += buf; break;
    case RbValueKind::Point:
      std::snprintf(buf, sizeof buf, "%a,%a,%a", v.rpoint[0], v.rpoint[1], v.rpoint[2]);
      out += buf;
      break;
    case RbValueKind::Short: out += std::to_string(v.rint); break;
    case RbValueKind::Long: out += std::to_string(v.rlong); break;
    case RbValueKind::Int64: out += std::to_string(v.mnInt64); break;
    case RbValueKind::Name: out += std::to_string(v.rlname[0]); break;
    case RbValueKind::Binary:
      for (short i = 0; i < v.rbinary.clen; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(v.rbinary.buf[i]));
        out += buf;
      }
      break;
    default: break;
  }
  return out;
}

// What the record "ZR_GRAND" of an opened drawing holds.
void describeRecord(AcDbDatabase& db, Outcome& out) {
  AcDbObjectPointer<AcDbDictionary> nod(db.namedObjectsDictionaryId(), AcDb::kForRead);
  AcDbObjectId id;
  if (nod.openStatus() != Acad::eOk || nod->getAt("ZR_GRAND", id) != Acad::eOk) return;
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk) return;
  out.kept = ZrKeptObject::cast(obj) != nullptr;
  if (auto* rec = AcDbXrecord::cast(obj)) {
    AcDbXrecordIterator it(rec);
    resbuf item{};
    for (; !it.done(); it.next()) {
      it.getCurRb(item);
      out.groups.push_back(groupText(item));
    }
  }
  obj->close();
}

Outcome open(const std::string& text, TagInput* input = nullptr) {
  Outcome out;
  AcDbDatabase db(false, true);
  out.status = input != nullptr ? readDxfInput(*input, &db, out.message) : readDxfText(text, &db, out.message);
  if (out.status != Acad::eOk) return out;
  describeRecord(db, out);
  std::string message;
  EXPECT_EQ(writeDxfText(&db, out.saved, message), Acad::eOk) << message;
  return out;
}

void expectSame(const Outcome& got, const Outcome& want, const char* what) {
  EXPECT_EQ(got.status, want.status) << what;
  EXPECT_EQ(got.message, want.message) << what;
  EXPECT_EQ(got.kept, want.kept) << what;
  EXPECT_TRUE(got.groups == want.groups) << what << ": " << got.groups.size() << " groups against "
                                         << want.groups.size();
  EXPECT_TRUE(got.saved == want.saved) << what << ": the saves differ";
}

TEST(DxfLargeRecord, FiledInBatchesAsWhole) {
  // Each damaged record read in batches of a few tags gives what reading it whole gives: the same
  // groups, messages and save; a repair due anywhere in it reads it whole.
  const std::string base = drawingWithRecord(400);
  const std::string middle = "300\nMILIEU\n";
  struct Case {
    const char* name;
    std::string text;
    Acad::ErrorStatus status;
    std::string message;  // part of the message
    bool kept;
  };
  const std::vector<Case> cases = {
      {"sound", base, Acad::eOk, "", false},
      {"chunk that is not hexadecimal: kept as read", replaced(base, middle, "310\nZZ\n"), Acad::eOk,
       "conservé tel qu'il a été lu", true},
      {"real that is no number: kept as read without it", replaced(base, middle, " 40\nnan\n"), Acad::eOk,
       "nombres invalides laissés de côté", true},
      {"point whose y is infinite: kept as read without it", replaced(base, middle, " 11\n1\n 21\n1e999\n"), Acad::eOk,
       "valeur invalide « 1e999 » pour le code de groupe 21", true},
      {"chunk of an odd length: repaired", replaced(base, middle, "310\nABC\n"), Acad::eOk, "longueur impaire", false},
      // A record's data is another application's: kept in its order, whatever its pairing.
      {"point with its y apart: kept in its order", replaced(base, middle, " 11\n1\n 31\n3\n 21\n2\n"), Acad::eOk, "",
       false},
      {"point without its y: kept as read", replaced(base, middle, " 11\n1\n"), Acad::eOk, "", false},
      {"reference that is no handle", replaced(base, middle, "330\nPASUNHANDLE\n"), Acad::eOk,
       "référence « PASUNHANDLE » invalide", false},
      {"extended data of an impossible application", replaced(base, "  0\nENDSEC\n  0\nEOF", "1001\nMAUVAIS<>NOM\n1000\nx\n  0\nENDSEC\n  0\nEOF"),
       Acad::eOk, "MAUVAIS<>NOM", false},
      {"malformed tag: the file is refused", replaced(base, middle, "abc\nMILIEU\n"), Acad::eBadDwgFile,
       "code de groupe invalide « abc »", false},
  };
  for (const Case& c : cases) {
    Outcome whole;
    {
      BatchTags all(TagReader::kWholeGroup);
      whole = open(c.text);
    }
    BatchTags few(5);
    const Outcome batched = open(c.text);
    expectSame(batched, whole, c.name);
    EXPECT_EQ(whole.status, c.status) << c.name << ": " << whole.message;
    EXPECT_NE(whole.message.find(c.message), std::string::npos) << c.name << ": " << whole.message;
    EXPECT_EQ(whole.kept, c.kept) << c.name << ": " << whole.message;
    if (c.status == Acad::eOk && !c.kept && whole.message.find("ignoré") == std::string::npos) {
      EXPECT_GE(whole.groups.size(), 400u * 5) << c.name;
    }
  }
}

TEST(DxfLargeRecord, FileReadInPiecesAsInMemory) {
  // Read from the file in small pieces, given back behind the reader: a record kept as read
  // after a failure far into it is read again from the file, whole.
  test::ScratchDir dir;
  const std::string text = replaced(drawingWithRecord(2000), "300\nMILIEU\n", "310\nZZ\n");
  const std::string path = dir.file("grand.dxf");
  std::ofstream(path, std::ios::binary) << text;
  const Outcome inMemory = open(text);
  ASSERT_TRUE(inMemory.kept) << inMemory.message;
  BatchTags few(64);
  for (const size_t piece : {size_t(4096), size_t(100000), DxfInput::kPiece}) {
    DxfInput input(piece, 8192);
    std::string message;
    ASSERT_TRUE(input.open(path, message)) << message;
    expectSame(open(text, &input), inMemory, "pieces");
  }
  // Through the program's own path, and saved again unchanged.
  AcDbDatabase* db = nullptr;
  std::string message;
  const std::string sound = dir.file("sain.dxf");
  std::ofstream(sound, std::ios::binary) << drawingWithRecord(20000);
  ASSERT_EQ(readDxf(sound, db, message), Acad::eOk) << message;
  std::unique_ptr<AcDbDatabase> owned(db);
  std::string saved;
  ASSERT_EQ(writeDxfText(db, saved, message), Acad::eOk) << message;
  EXPECT_TRUE(saved == test::fileText(sound)) << "the save of a large record differs from the file read";
}

TEST(DxfInputPieces, GivenBackAndReadAgain) {
  // Tags read through pieces of a few bytes, given back behind the reader, then read again from
  // an early place, are those of the text in memory; a file changed meanwhile is refused.
  test::ScratchDir dir;
  std::string text;
  for (int i = 0; i < 3000; ++i) text += " 90\n" + std::to_string(i) + "\n  0\nLIGNE\n";
  const std::string path = dir.file("tags.dxf");
  std::ofstream(path, std::ios::binary) << text;
  auto allTags = [](TagReader& reader) {
    std::vector<std::string> out;
    Tag tag;
    while (reader.next(tag)) {
      out.push_back(std::to_string(tag.code) + " " + std::string(tag.text) + " @" + std::to_string(tag.line));
      if (out.size() % 7 == 0) reader.release(reader.mark());
    }
    EXPECT_FALSE(reader.failed()) << reader.error();
    return out;
  };
  TagReader memory(text);
  const std::vector<std::string> want = allTags(memory);
  ASSERT_EQ(want.size(), 6000u);
  for (const size_t piece : {size_t(1), size_t(7), size_t(4096)}) {
    DxfInput input(piece, 4096);
    std::string message;
    ASSERT_TRUE(input.open(path, message)) << message;
    TagReader reader(input);
    Tag tag;
    ASSERT_TRUE(reader.next(tag));
    const TagReader::Mark early = reader.mark();
    std::vector<std::string> got = {std::to_string(tag.code) + " " + std::string(tag.text) + " @" + std::to_string(tag.line)};
    for (const std::string& t : allTags(reader)) got.push_back(t);
    EXPECT_TRUE(got == want) << "piece " << piece;
    ASSERT_TRUE(reader.rewind(early));
    std::vector<std::string> again = allTags(reader);
    EXPECT_TRUE(std::vector<std::string>(want.begin() + 1, want.end()) == again) << "piece " << piece;
  }
  DxfInput input(4096, 4096);
  std::string message;
  ASSERT_TRUE(input.open(path, message)) << message;
  TagReader reader(input);
  const TagReader::Mark start = reader.mark();
  allTags(reader);
  std::ofstream(path, std::ios::binary | std::ios::app) << " 90\n1\n";
  EXPECT_FALSE(reader.rewind(start));
  EXPECT_NE(reader.error().find("a changé pendant sa lecture"), std::string::npos) << reader.error();
}

}  // namespace
}  // namespace zr::dxf
