// Runs of binary records appended in one call are read, copied, cloned and filed exactly as the
// same groups appended one by one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbxrecord.h"
#include "db/rbfiler.h"
#include "dxf/dxfdocument.h"

namespace zr::dxf {
namespace {

// A run: `count` records of `size` bytes, each byte told apart by its record and place.
struct Run {
  size_t size, count;
  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out(size * count);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return out;
  }
};

// Blobs at the chunk's size and either side of it, empty and of one byte; a run longer than a
// block of the record; a record longer than a run's piece may hold (packed as groups).
const Run kRuns[] = {{0, 2}, {1, 3}, {127, 2}, {128, 2}, {300, 3}, {18, 30000}, {13, 5}, {9000, 2}};

void appendGroup(AcDbXrecord& rec, resbuf rb) {
  rb.rbnext = nullptr;
  ASSERT_EQ(rec.appendRbChain(rb), Acad::eOk);
}

void appendRunByGroups(AcDbXrecord& rec, const Run& run, const std::vector<uint8_t>& bytes) {
  for (size_t r = 0; r < run.count; ++r) {
    resbuf count{};
    count.restype = 92;
    count.resval.rlong = static_cast<int32_t>(run.size);
    appendGroup(rec, count);
    for (size_t done = 0; done < run.size; done += 127) {
      resbuf chunk{};
      chunk.restype = 310;
      chunk.resval.rbinary.clen = static_cast<short>(std::min<size_t>(127, run.size - done));
      chunk.resval.rbinary.buf = reinterpret_cast<char*>(const_cast<uint8_t*>(bytes.data() + r * run.size + done));
      appendGroup(rec, chunk);
    }
  }
}

// The record of the fixture: other groups between the runs, built one way or the other.
AcDbXrecord* buildRecord(bool runs) {
  auto* rec = new AcDbXrecord();
  resbuf entier{};
  entier.restype = 90;
  entier.resval.rlong = 7;
  appendGroup(*rec, entier);
  for (const Run& run : kRuns) {
    const std::vector<uint8_t> bytes = run.bytes();
    if (runs)
      EXPECT_EQ(rec->zrAppendBinaryRecords(92, 310, 127, bytes.data(), run.size, run.count), Acad::eOk) << run.size;
    else
      appendRunByGroups(*rec, run, bytes);
    resbuf reel{};
    reel.restype = 40;
    reel.resval.rreal = 0.5 * static_cast<double>(run.size);
    appendGroup(*rec, reel);
  }
  return rec;
}

std::string describe(const resbuf& rb) {
  std::string out = std::to_string(rb.restype) + ":";
  char hex[4];
  switch (acutRbValueKind(rb.restype)) {
    case RbValueKind::Long: out += std::to_string(rb.resval.rlong); break;
    case RbValueKind::Real: out += std::to_string(rb.resval.rreal); break;
    case RbValueKind::Binary:
      for (short i = 0; i < rb.resval.rbinary.clen; ++i) {
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(rb.resval.rbinary.buf[i]));
        out += hex;
      }
      break;
    default: out += "?"; break;
  }
  return out;
}

// The groups through the iterator, with the code it gives before reading each.
std::vector<std::string> throughIterator(const AcDbXrecord& rec) {
  std::vector<std::string> out;
  resbuf item{};
  for (AcDbXrecordIterator it(&rec); !it.done(); it.next()) {
    const int code = it.curRestype();
    EXPECT_EQ(it.getCurRb(item), Acad::eOk);
    EXPECT_EQ(code, item.restype);
    out.push_back(describe(item));
  }
  return out;
}

std::vector<std::string> throughChain(const AcDbXrecord& rec) {
  resbuf* chain = nullptr;
  EXPECT_EQ(rec.rbChain(&chain), Acad::eOk);
  std::vector<std::string> out;
  for (const resbuf* r = chain; r != nullptr; r = r->rbnext) out.push_back(describe(*r));
  acutRelRb(chain);
  return out;
}

// A drawing holding the fixture's record, saved.
std::string saved(bool runs) {
  AcDbDatabase db;
  AcDbXrecord* rec = buildRecord(runs);
  AcDbObjectPointer<AcDbDictionary> nod(db.namedObjectsDictionaryId(), AcDb::kForWrite);
  AcDbObjectId id;
  EXPECT_EQ(nod->setAt("ZR_SUITES", rec, id), Acad::eOk);
  rec->close();
  nod->close();
  std::string text, message;
  EXPECT_EQ(writeDxfText(&db, text, message), Acad::eOk) << message;
  return text;
}

TEST(XrecordBinaryRuns, ReadAsTheSameGroupsByEveryReader) {
  std::unique_ptr<AcDbXrecord> groups(buildRecord(false)), runs(buildRecord(true));
  const std::vector<std::string> want = throughIterator(*groups);
  EXPECT_EQ(runs->zrGroupCount(), groups->zrGroupCount());
  EXPECT_EQ(want.size(), groups->zrGroupCount());
  EXPECT_TRUE(throughIterator(*runs) == want) << "iterator";
  EXPECT_TRUE(throughChain(*runs) == want) << "rbChain";
  // Through the undo log's snapshot: filed out as groups and read back.
  zr::db::ResbufFiler out(AcDbDxfFiler::kUndoFiler, nullptr);
  ASSERT_EQ(runs->dxfOutFields(&out), Acad::eOk);
  std::unique_ptr<resbuf, int (*)(resbuf*)> snapshot(out.takeChain(), acutRelRb);
  zr::db::ResbufFiler in(AcDbDxfFiler::kUndoFiler, nullptr, snapshot.get());
  AcDbXrecord restored;
  ASSERT_EQ(restored.dxfInFields(&in), Acad::eOk);
  EXPECT_TRUE(throughIterator(restored) == want) << "undo snapshot";
  // Stepped over without being read, the iterator lands on the same groups.
  AcDbXrecordIterator it(runs.get());
  resbuf item{};
  for (size_t i = 0; i < want.size(); i += 3) {
    ASSERT_FALSE(it.done()) << i;
    ASSERT_EQ(it.getCurRb(item), Acad::eOk);
    ASSERT_EQ(describe(item), want[i]) << i;
    it.next();
    if (!it.done()) it.next();
    if (!it.done()) it.next();
  }
  EXPECT_TRUE(it.done());
}

TEST(XrecordBinaryRuns, FiledAndReadBackAsTheSameGroups) {
  const std::string text = saved(true);
  EXPECT_TRUE(text == saved(false)) << "the saves differ";
  AcDbDatabase db(false, true);
  std::string message;
  ASSERT_EQ(readDxfText(text, &db, message), Acad::eOk) << message;
  AcDbObjectPointer<AcDbDictionary> nod(db.namedObjectsDictionaryId(), AcDb::kForRead);
  AcDbXrecord* back = nullptr;
  ASSERT_EQ(nod->getAt("ZR_SUITES", back, AcDb::kForRead), Acad::eOk);
  std::unique_ptr<AcDbXrecord> groups(buildRecord(false));
  EXPECT_TRUE(throughIterator(*back) == throughIterator(*groups));
  back->close();
}

TEST(XrecordBinaryRuns, RefusedRunsLeaveTheRecordAsItWas) {
  const uint8_t bytes[4] = {1, 2, 3, 4};
  struct Case {
    const char* why;
    int countCode, chunkCode, chunkMax;
    const void* data;
    size_t size;
  };
  const Case cases[] = {
      {"count code of a real", 40, 310, 127, bytes, 4},
      {"count code of 16 bits", 70, 310, 127, bytes, 4},
      {"count code outside the data codes", 1071 + 1, 310, 127, bytes, 4},
      {"chunk code of a string", 92, 300, 127, bytes, 4},
      {"chunk code naming the object", 92, 5, 127, bytes, 4},
      {"chunk of no byte", 92, 310, 0, bytes, 4},
      {"chunk longer than 16 bits", 92, 310, 32768, bytes, 4},
      {"record longer than its count group holds", 92, 310, 127, bytes,
       size_t(std::numeric_limits<int32_t>::max()) + 1},
      {"no data", 92, 310, 127, nullptr, 4},
  };
  std::unique_ptr<AcDbXrecord> rec(buildRecord(true));
  const std::vector<std::string> before = throughIterator(*rec);
  for (const Case& c : cases) {
    EXPECT_EQ(rec->zrAppendBinaryRecords(c.countCode, c.chunkCode, c.chunkMax, c.data, c.size, 2), Acad::eInvalidResBuf)
        << c.why;
    EXPECT_EQ(rec->zrGroupCount(), before.size()) << c.why;
  }
  EXPECT_TRUE(throughIterator(*rec) == before);
  // No record appends nothing, whatever its data.
  EXPECT_EQ(rec->zrAppendBinaryRecords(92, 310, 127, nullptr, 4, 0), Acad::eOk);
  EXPECT_TRUE(throughIterator(*rec) == before);
}

TEST(XrecordBinaryRuns, CopiedWithTheirRunsOrRefusedAsGroupByGroup) {
  std::unique_ptr<AcDbXrecord> runs(buildRecord(true));
  const std::vector<std::string> want = throughIterator(*runs);
  AcDbXrecord copy;
  ASSERT_EQ(copy.zrAppendGroupsOf(*runs), Acad::eOk);
  EXPECT_EQ(copy.zrGroupCount(), want.size());
  EXPECT_TRUE(throughIterator(copy) == want);
  // Onto itself: the groups twice.
  ASSERT_EQ(copy.zrAppendGroupsOf(copy), Acad::eOk);
  std::vector<std::string> twice = want;
  twice.insert(twice.end(), want.begin(), want.end());
  EXPECT_TRUE(throughIterator(copy) == twice);
  EXPECT_EQ(copy.zrGroupCount(), twice.size());

  // Records read as they came, holding a group appendRbChain refuses: the copy is refused and
  // leaves the target as it was.
  struct Case {
    const char* why;
    resbuf* groups;
    Acad::ErrorStatus status;
  };
  const Case cases[] = {
      {"a group naming the object", acutBuildList(90, 1, 5, "AB", 0), Acad::eInvalidResBuf},
      {"a real not a number", acutBuildList(90, 1, 40, std::nan(""), 0), Acad::eInvalidInput},
  };
  for (const Case& c : cases) {
    resbuf* chain = acutBuildList(100, "AcDbXrecord", 280, 1, 0);
    chain->rbnext->rbnext = c.groups;
    zr::db::ResbufFiler in(AcDbDxfFiler::kCopyFiler, nullptr, chain);
    AcDbXrecord read;
    ASSERT_EQ(read.dxfInFields(&in), Acad::eOk) << c.why;
    ASSERT_EQ(read.zrGroupCount(), 2u) << c.why;
    EXPECT_EQ(copy.zrAppendGroupsOf(read), c.status) << c.why;
    EXPECT_TRUE(throughIterator(copy) == twice) << c.why;
    acutRelRb(chain);
  }
}

}  // namespace
}  // namespace zr::dxf
