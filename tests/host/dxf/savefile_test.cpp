// Saving and opening drawings through files: a failed save leaves the previous file as it was,
// a .dwg path opens the .dxf beside it, and the database's own readDwgFile/saveAs use them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbdatabaseinternal.h"
#include "db/dbdict.h"
#include "db/dbxrecord.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "dxf/dxfdocument.h"
#include "dxftestutil.h"

namespace zr::dxf {
namespace {

using test::addLine;
using test::ScratchDir;

// A drawing of one line saved at path; the file's text (empty when the save failed).
std::string savedOnce(AcDbDatabase& db, const std::string& path) {
  addLine(db, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  std::string message;
  return writeDxf(&db, path, message) == Acad::eOk ? test::fileText(path) : std::string();
}

TEST(DxfSave, FailedSaveKeepsThePreviousFile) {
  ScratchDir dir;
  const std::string path = dir.file("plan.dxf");
  AcDbDatabase db;
  std::string message;
  const std::string before = savedOnce(db, path);
  ASSERT_FALSE(before.empty());

  // A value that cannot be written (a non-finite real in extended data, as a filer may adopt
  // it) makes the save fail half-way.
  AcDbObjectId bad = addLine(db, AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0));
  {
    AcDbObjectPointer<AcDbLine> line(bad, AcDb::kForWrite);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    line->zrAdoptXData(acutBuildList(1001, "ACAD", 1040, std::nan(""), 0));
  }
  EXPECT_NE(writeDxf(&db, path, message), Acad::eOk);
  EXPECT_NE(message.find("non finie"), std::string::npos) << message;
  EXPECT_EQ(test::fileText(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("")), {}), 1)
      << "no temporary file is left behind";

  // A folder that does not exist: nothing is written, the error says so.
  EXPECT_NE(writeDxf(&db, dir.file("absent/plan.dxf"), message), Acad::eOk);
  EXPECT_FALSE(message.empty());
}

// The disk refusing bytes in the middle of a large record (the file size limit standing for a
// full disk): the save fails with the system's reason, not as if the drawing were at fault, and
// the previous file stays.
TEST(DxfSave, RefusedWriteInALargeRecordFailsTheSave) {
  ScratchDir dir;
  const std::string path = dir.file("plan.dxf");
  AcDbDatabase db;
  const std::string before = savedOnce(db, path);
  ASSERT_FALSE(before.empty());
  // About 20 MB of binary chunks in one record: more than two of the writer's pieces.
  auto* rec = new AcDbXrecord();
  for (int batch = 0; batch < 80; ++batch) {
    resbuf head{};
    resbuf* tail = &head;
    for (int i = 0; i < 1000; ++i) {
      tail = tail->rbnext = acutNewRb(310);
      tail->resval.rbinary.clen = 127;
      tail->resval.rbinary.buf = static_cast<char*>(std::malloc(127));
      std::memset(tail->resval.rbinary.buf, batch + i, 127);
    }
    ASSERT_EQ(rec->appendRbChain(*head.rbnext), Acad::eOk);
    acutRelRb(head.rbnext);
  }
  {
    AcDbObjectPointer<AcDbDictionary> nod(db.namedObjectsDictionaryId(), AcDb::kForWrite);
    AcDbObjectId id;
    ASSERT_EQ(nod->setAt("ZR_GRAND", rec, id), Acad::eOk);
    rec->close();
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{size_t(2) << 20, size_t(2) << 20};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    std::string why;
    const bool failed = writeDxf(&db, path, why) != Acad::eOk;
    ::_exit(failed && !why.empty() && why.find("non finie") == std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save must fail with the disk's reason";
  EXPECT_EQ(test::fileText(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("")), {}), 1)
      << "no temporary file is left behind";
}

// A drawing read in another version or form than the save's is said once, at its first save:
// the version written and the one read, a binary file written as text, texts of a code page
// written in UTF-8. A drawing read in the form written, or made here, says nothing.
TEST(DxfSave, FormatOfADrawingFromElsewhereIsSaidOnce) {
  auto file = [](const std::string& header) {
    return "  0\nSECTION\n  2\nHEADER\n" + header + "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n"
           " 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n  0\nENDSEC\n  0\nEOF\n";
  };
  const struct {
    std::string header;
    const char* said;
  } cases[] = {
      {"  9\n$ACADVER\n  1\nAC1009\n",
       "enregistré au format AC1024 (R2010), lu en AC1009 (R12), textes en ANSI_1252 enregistrés en UTF-8"},
      {"  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1251\n",
       "enregistré au format AC1024 (R2010), lu en AC1015 (R2000), textes en ANSI_1251 enregistrés en UTF-8"},
      {"  9\n$ACADVER\n  1\nAC1021\n", "enregistré au format AC1024 (R2010), lu en AC1021 (R2007)"},
      // The releases of the oldest versions (before, AC1003 was said R9 and AC1002 R2.6).
      {"  9\n$ACADVER\n  1\nAC1003\n",
       "enregistré au format AC1024 (R2010), lu en AC1003 (R2.6), textes en ANSI_1252 enregistrés en UTF-8"},
      {"  9\n$ACADVER\n  1\nAC1002\n",
       "enregistré au format AC1024 (R2010), lu en AC1002 (R2.5), textes en ANSI_1252 enregistrés en UTF-8"},
      {"  9\n$ACADVER\n  1\nAC1001\n",
       "enregistré au format AC1024 (R2010), lu en AC1001 (R2.22), textes en ANSI_1252 enregistrés en UTF-8"},
      {"", "enregistré au format AC1024 (R2010), lu en un format sans $ACADVER"},
      {"  9\n$ACADVER\n  1\nAC1024\n", ""},
      {"  9\n$ACADVER\n  1\nAC1032\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    std::string message;
    auto db = test::readText(file(c.header), message);
    EXPECT_EQ(formatChange(db.get()), c.said);
    EXPECT_EQ(formatChange(db.get()), "") << "said once";
  }
  AcDbDatabase made;
  addLine(made, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(formatChange(&made), "");
}

// The first save over the file a drawing was read from keeps that file as "name.bak"; later
// What the plug-ins add to a drawing read from a file (their application, a dictionary and a
// record of it) is said once, at the first save that writes it; a drawing made here, or one
// that gained nothing, says nothing.
TEST(DxfSave, ApplicationAdditionsToADrawingFromElsewhereAreSaidOnce) {
  const std::string text =
      "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  std::string message;
  auto db = test::readText(text, message);
  EXPECT_EQ(applicationAdditions(db.get()), "") << "nothing added yet";
  {
    AcDbRegAppTable* apps = nullptr;
    ASSERT_EQ(acdbOpenObject(apps, db->regAppTableId(), AcDb::kForWrite), Acad::eOk);
    auto* app = new AcDbRegAppTableRecord();
    app->setName("ZUREREV4");
    ASSERT_EQ(apps->add(app), Acad::eOk);
    app->close();
    apps->close();
    AcDbDictionary* root = nullptr;
    ASSERT_EQ(acdbOpenObject(root, db->namedObjectsDictionaryId(), AcDb::kForWrite), Acad::eOk);
    auto* mine = new AcDbDictionary();
    AcDbObjectId mineId, recordId;
    ASSERT_EQ(root->setAt("ZUREREV", mine, mineId), Acad::eOk);
    auto* record = new AcDbXrecord();
    ASSERT_EQ(mine->setAt("CREE", record, recordId), Acad::eOk);
    record->close();
    mine->close();
    root->close();
  }
  EXPECT_EQ(applicationAdditions(db.get()),
            "Enregistré avec ce que les applications ajoutent au dessin (avec leur date de création) : application(s) "
            "enregistrée(s) ZUREREV4 ; 1 dictionnaire(s) et 1 enregistrement(s) de données");
  EXPECT_EQ(applicationAdditions(db.get()), "") << "said once";
  AcDbDatabase made;
  addLine(made, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(applicationAdditions(&made), "");
}

// saves leave the backup alone, and saving elsewhere makes none.
TEST(DxfSave, FirstSaveOverTheOriginalKeepsItAsBak) {
  ScratchDir dir;
  const std::string path = dir.file("plan.dxf");
  {
    AcDbDatabase made;
    addLine(made, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    std::string message;
    ASSERT_EQ(writeDxf(&made, path, message), Acad::eOk) << message;
  }
  const std::string original = test::fileText(path);
  AcDbDatabase* raw = nullptr;
  std::string message;
  ASSERT_EQ(readDxf(path, raw, message), Acad::eOk) << message;
  std::unique_ptr<AcDbDatabase> db(raw);

  ASSERT_EQ(writeDxf(db.get(), dir.file("copie.dxf"), message), Acad::eOk) << message;
  EXPECT_FALSE(std::filesystem::exists(dir.file("copie.bak")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("plan.bak")));

  addLine(*db, AcGePoint3d(5, 5, 0), AcGePoint3d(6, 6, 0));
  ASSERT_EQ(writeDxf(db.get(), path, message), Acad::eOk) << message;
  EXPECT_EQ(test::fileText(dir.file("plan.bak")), original);
  const std::string firstSave = test::fileText(path);
  EXPECT_NE(firstSave, original);

  addLine(*db, AcGePoint3d(7, 7, 0), AcGePoint3d(8, 8, 0));
  ASSERT_EQ(writeDxf(db.get(), path, message), Acad::eOk) << message;
  EXPECT_EQ(test::fileText(dir.file("plan.bak")), original) << "the backup keeps the file as it came";
  EXPECT_NE(test::fileText(path), firstSave);
}

TEST(DxfSave, DwgPathOpensTheDxfAndDatabaseFunctionsUseTheFiles) {
  ScratchDir dir;
  AcDbDatabase db;
  AcDbObjectId id = addLine(db, AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
  const AcDbHandle handle = id.handle();
  ASSERT_EQ(db.saveAs(dir.file("BIBLIO.DXF").c_str()), Acad::eOk) << zr::db::lastFileMessage();

  AcDbDatabase* opened = nullptr;
  std::string message;
  ASSERT_EQ(readDxf(dir.file("BIBLIO.dwg"), opened, message), Acad::eOk) << message;
  std::unique_ptr<AcDbDatabase> owner(opened);
  AcDbObjectId again;
  ASSERT_EQ(opened->getAcDbObjectId(again, false, handle), Acad::eOk);
  AcDbObjectPointer<AcDbLine> line(again);
  ASSERT_EQ(line.openStatus(), Acad::eOk);
  EXPECT_EQ(line->endPoint(), AcGePoint3d(4, 5, 6));

  AcDbDatabase viaDb(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
  EXPECT_EQ(viaDb.readDwgFile(dir.file("BIBLIO.dwg").c_str()), Acad::eOk) << zr::db::lastFileMessage();
  EXPECT_EQ(viaDb.getAcDbObjectId(again, false, handle), Acad::eOk);

  AcDbDatabase missing(false, true);
  EXPECT_EQ(missing.readDwgFile(dir.file("absent.dwg").c_str()), Acad::eFileNotFound);
}

}  // namespace
}  // namespace zr::dxf
