// Save, reopen, save again: a drawing holding every kind of object the database keeps comes
// back with the same objects, handles, owners and values, passes ezdxf's audit, and its second
// save is the same file as the first.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/dbxrecord.h"
#include "dxf/dxfdocument.h"
#include "dxf/dxffilefiler.h"
#include "dxf/dxfvalue.h"
#include "dxf/tagwriter.h"
#include "dxftestutil.h"
#include "sample_drawing.h"

namespace zr::dxf {
namespace {

using test::ScratchDir;

// "" for equal texts, else the line where they part, from both.
std::string firstDifference(const std::string& a, const std::string& b) {
  size_t line = 1, start = 0;
  for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
    if (i < a.size() && i < b.size() && a[i] == b[i]) {
      if (a[i] == '\n') {
        ++line;
        start = i + 1;
      }
      continue;
    }
    auto lineAt = [&](const std::string& t) { return t.substr(start, t.find('\n', start) - start); };
    return "ligne " + std::to_string(line) + " : « " + lineAt(a) + " » au lieu de « " + lineAt(b) + " »";
  }
  return "";
}

std::string describe(const resbuf* rb) {
  std::string out;
  for (; rb != nullptr; rb = rb->rbnext) {
    out += std::to_string(rb->restype) + " ";
    switch (acutRbValueKind(rb->restype)) {
      case RbValueKind::String: out += rb->resval.rstring != nullptr ? rb->resval.rstring : "(null)"; break;
      case RbValueKind::Real: out += std::to_string(rb->resval.rreal); break;
      case RbValueKind::Point:
        for (double v : rb->resval.rpoint) out += std::to_string(v) + ",";
        break;
      case RbValueKind::Short: out += std::to_string(rb->resval.rint); break;
      case RbValueKind::Long: out += std::to_string(rb->resval.rlong); break;
      case RbValueKind::Binary: out.append("<").append(std::to_string(rb->resval.rbinary.clen)).append(" bytes>"); break;
      case RbValueKind::Name: out.append("#").append(std::to_string(rb->resval.rlname[0])); break;
      default: break;
    }
    out += "\n";
  }
  return out;
}

// Two chains with the same codes and exactly the same values.
bool sameChain(const resbuf* a, const resbuf* b) {
  for (; a != nullptr && b != nullptr; a = a->rbnext, b = b->rbnext) {
    if (a->restype != b->restype) return false;
    switch (acutRbValueKind(a->restype)) {
      case RbValueKind::String:
        if (std::string(a->resval.rstring ? a->resval.rstring : "") != (b->resval.rstring ? b->resval.rstring : ""))
          return false;
        break;
      case RbValueKind::Real:
        if (a->resval.rreal != b->resval.rreal) return false;
        break;
      case RbValueKind::Point:
        for (int i = 0; i < 3; ++i)
          if (a->resval.rpoint[i] != b->resval.rpoint[i]) return false;
        break;
      case RbValueKind::Short:
        if (a->resval.rint != b->resval.rint) return false;
        break;
      case RbValueKind::Long:
        if (a->resval.rlong != b->resval.rlong) return false;
        break;
      case RbValueKind::Int64:
        if (a->resval.mnInt64 != b->resval.mnInt64) return false;
        break;
      case RbValueKind::Binary:
        if (a->resval.rbinary.clen != b->resval.rbinary.clen ||
            std::memcmp(a->resval.rbinary.buf, b->resval.rbinary.buf, size_t(a->resval.rbinary.clen)) != 0)
          return false;
        break;
      case RbValueKind::Name:
        // Entity names differ between databases: the handles they name must not.
        if (AcDbDxfFiler::idOf(*a).handle() != AcDbDxfFiler::idOf(*b).handle()) return false;
        break;
      default:
        break;
    }
  }
  return a == nullptr && b == nullptr;
}

// Every saved object of a database by handle, as the text of its own filing (type, handle,
// owner, extension dictionary, every field, extended data).
std::map<uint64_t, std::string> objectTexts(AcDbDatabase* db) {
  std::map<uint64_t, std::string> texts;
  for (const AcDbObjectId& id : db->allObjectIds()) {
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
    std::string text;
    TagWriter writer(text);
    DxfFileFiler filer(db, writer);
    EXPECT_EQ(obj->dxfOut(&filer), Acad::eOk) << filer.errorMessage();
    obj->close();
    texts[id.handle().value()] = writer.buffer();
  }
  return texts;
}

TEST(DxfRoundTrip, SampleDrawingComesBackUnchanged) {
  ScratchDir dir;
  AcDbDatabase built;
  const zr::test::SampleDrawing sample = zr::test::buildSampleDrawing(&built);
  ASSERT_FALSE(::testing::Test::HasFailure()) << "the sample drawing could not be built";
  const auto builtTexts = objectTexts(&built);

  const std::string first = dir.file("first.dxf");
  std::string message;
  ASSERT_EQ(writeDxf(&built, first, message), Acad::eOk) << message;
  EXPECT_EQ(test::ezdxfAuditErrors(dir, first), "");

  AcDbDatabase* raw = nullptr;
  ASSERT_EQ(readDxf(first, raw, message), Acad::eOk) << message;
  std::unique_ptr<AcDbDatabase> reopened(raw);
  EXPECT_EQ(message, "") << "nothing of our own file is skipped";

  // Every object again, under its handle, with the same owner and values.
  const auto readTexts = objectTexts(reopened.get());
  for (const auto& [handle, text] : builtTexts) {
    auto found = readTexts.find(handle);
    ASSERT_NE(found, readTexts.end()) << "handle " << std::hex << handle << " lost:\n" << text;
    EXPECT_EQ(found->second, text) << "handle " << std::hex << handle;
  }
  // Nothing more comes back but the tables written empty (view, UCS ... settings) and the
  // active view written for the drawing, kept as read.
  for (const auto& [handle, text] : readTexts)
    if (builtTexts.count(handle) == 0) {
      EXPECT_TRUE(text.rfind("  0\nTABLE\n", 0) == 0 || text.rfind("  0\nVPORT\n", 0) == 0) << text;
    }
  EXPECT_EQ(reopened->handseed(), built.handseed());

  // The plug-ins' data, value by value: the xrecord chain (binary chunks included) and the
  // extended data under both applications, with the references pointing at the same handles.
  AcDbObjectId xrecordId, lineId, circleId;
  ASSERT_EQ(reopened->getAcDbObjectId(xrecordId, false, sample.xrecord.handle()), Acad::eOk);
  ASSERT_EQ(reopened->getAcDbObjectId(lineId, false, sample.line.handle()), Acad::eOk);
  ASSERT_EQ(reopened->getAcDbObjectId(circleId, false, sample.circle.handle()), Acad::eOk);
  {
    AcDbObjectPointer<AcDbXrecord> xrec(xrecordId);
    ASSERT_EQ(xrec.openStatus(), Acad::eOk);
    resbuf* got = nullptr;
    ASSERT_EQ(xrec->rbChain(&got), Acad::eOk);
    resbuf* want = zr::test::sampleXrecordChain(circleId);
    EXPECT_TRUE(sameChain(got, want)) << describe(got) << "\n---\n" << describe(want);
    acutRelRb(got);
    acutRelRb(want);
  }
  {
    AcDbObjectPointer<AcDbLine> line(lineId);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    resbuf* got = line->xData();
    resbuf* want = zr::test::sampleXData(circleId);
    EXPECT_TRUE(sameChain(got, want)) << describe(got) << "\n---\n" << describe(want);
    acutRelRb(got);
    acutRelRb(want);
  }

  // The second save is the same file.
  const std::string second = dir.file("second.dxf");
  ASSERT_EQ(writeDxf(reopened.get(), second, message), Acad::eOk) << message;
  const std::string firstText = test::fileText(first), secondText = test::fileText(second);
  EXPECT_EQ(firstDifference(secondText, firstText), "");
}

TEST(DxfRoundTrip, ErasedObjectsLeaveNoDanglingReference) {
  // The circle is named by a group, by the xrecord (330) and by extended data (1005); the line
  // owns an extension dictionary. Erased, they are not saved and nothing in the file may
  // point at them.
  ScratchDir dir;
  AcDbDatabase db;
  const zr::test::SampleDrawing sample = zr::test::buildSampleDrawing(&db);
  ASSERT_FALSE(::testing::Test::HasFailure());
  for (AcDbObjectId id : {sample.circle, sample.line}) {
    AcDbEntityPointer ent(id, AcDb::kForWrite);
    ASSERT_EQ(ent.openStatus(), Acad::eOk);
    ASSERT_EQ(ent->erase(), Acad::eOk);
  }
  const std::string path = dir.file("erased.dxf");
  std::string message;
  ASSERT_EQ(writeDxf(&db, path, message), Acad::eOk) << message;
  EXPECT_EQ(test::ezdxfAuditErrors(dir, path), "");
  AcDbDatabase* raw = nullptr;
  ASSERT_EQ(readDxf(path, raw, message), Acad::eOk) << message;
  std::unique_ptr<AcDbDatabase> back(raw);
  EXPECT_EQ(message, "");
  AcDbObjectId id;
  EXPECT_NE(back->getAcDbObjectId(id, false, sample.circle.handle()) == Acad::eOk && id.isValid(), true);
  EXPECT_NE(back->getAcDbObjectId(id, false, sample.xrecord.handle()) == Acad::eOk && id.isValid(), true)
      << "the erased line's extension dictionary goes with it";
}

TEST(DxfRoundTrip, ReferenceToAnotherDrawingIsNotWritten) {
  // Drawings may share data whose records name objects of one of them: in the other drawing's
  // file the handle would name whatever object has it there.
  AcDbDatabase ici, ailleurs;
  AcDbObjectId etranger = ailleurs.layerId("0"), local = ici.layerId("0");
  ASSERT_EQ(etranger.handle().value(), local.handle().value());
  ads_name nom;
  acdbGetAdsName(nom, etranger);
  {
    AcDbObject* calque = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(calque, local, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbXrecord();
    resbuf* chaine = acutBuildList(90, 7, 330, nom, 0);
    EXPECT_EQ(rec->setFromRbChain(*chaine), Acad::eOk);
    acutRelRb(chaine);
    calque->createExtensionDictionary();
    AcDbObjectId dico = calque->extensionDictionary(), idRec;
    calque->close();
    AcDbObjectPointer<AcDbDictionary> d(dico, AcDb::kForWrite);
    ASSERT_EQ(d.openStatus(), Acad::eOk);
    ASSERT_EQ(d->setAt("ZR_DONNEES", rec, idRec), Acad::eOk);
    rec->close();
  }
  std::string text, message;
  ASSERT_EQ(writeDxfText(&ici, text, message), Acad::eOk) << message;
  const size_t debut = text.find("ZR_DONNEES");
  ASSERT_NE(debut, std::string::npos);
  EXPECT_NE(text.find("\n 90\n7\n330\n0\n", debut), std::string::npos) << text.substr(text.find("AcDbXrecord"), 80);
}

TEST(DxfRoundTrip, EveryExtendedDataApplicationIsRegistered) {
  // A chain adopted without checks (as a filer does) may name an application the drawing has
  // not registered: the save registers it so that other readers accept the file.
  AcDbDatabase db;
  AcDbObjectId layer0 = db.layerId("0");
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, layer0, AcDb::kForWrite), Acad::eOk);
    obj->zrAdoptXData(acutBuildList(1001, "ZIZURERO", 1000, "donnée", 0));
    obj->close();
  }
  ASSERT_FALSE(db.isRegAppRegistered("ZIZURERO"));
  std::string text, message;
  ASSERT_EQ(writeDxfText(&db, text, message), Acad::eOk) << message;
  EXPECT_TRUE(db.isRegAppRegistered("ZIZURERO"));
  AcDbDatabase back(false, true);
  ASSERT_EQ(readDxfText(text, &back, message), Acad::eOk) << message;
  EXPECT_TRUE(back.isRegAppRegistered("ZIZURERO"));
}

}  // namespace
}  // namespace zr::dxf
