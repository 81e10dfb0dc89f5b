// Duzozu2000 through LISP: justified texts, lines, polylines and file removal.
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "db/dbents.h"
#include "db/dbpl.h"
#include "db/dbsymtb.h"
#include "services_fixture.h"

namespace {
// Opens every model-space entity for read and returns them; entities that fail to open are left
// out, and the caller must close the rest with closeAll. The order follows entityIds, which
// PvLiDrawsBetweenConsecutivePoints relies on when it reads the third line at index 2.
std::vector<AcDbEntity*> openModelSpace(AcDbDatabase* db) {
  std::vector<AcDbEntity*> out;
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  for (AcDbObjectId id : ms->entityIds()) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) == Acad::eOk) out.push_back(e);
  }
  ms->close();
  return out;
}
// Clearing after closing keeps the vector from holding closed pointers when it is refilled.
void closeAll(std::vector<AcDbEntity*>& v) {
  for (AcDbEntity* e : v) e->close();
  v.clear();
}
}  // namespace

// Each justification string should map to a horizontal and vertical mode pair; an unknown letter
// or an empty string should draw no text.
TEST_F(Services, PvTxtJustifications) {
  struct Case { const char* justif; bool drawn; AcDb::TextHorzMode h; AcDb::TextVertMode v; };
  const Case cases[] = {{"c", true, AcDb::kTextCenter, AcDb::kTextBottom},
                        {"Milieu", true, AcDb::kTextMid, AcDb::kTextVertMid},
                        {"r", true, AcDb::kTextRight, AcDb::kTextBottom},
                        {"L", true, AcDb::kTextLeft, AcDb::kTextBase},
                        {"X", false, AcDb::kTextLeft, AcDb::kTextBase},
                        {"", false, AcDb::kTextLeft, AcDb::kTextBase}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.justif);
    // For the first case the expression is (pv_txt "c" '(5 6 12) 2.5 0 "PK 1+200").
    std::string expr = std::string("(pv_txt \"") + c.justif + "\" '(5 6 12) 2.5 0 \"PK 1+200\")";
    EXPECT_EQ(eval(expr), "");  // void result: nothing printed
    auto ents = openModelSpace(db());
    ASSERT_EQ(ents.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      auto* t = AcDbText::cast(ents[0]);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->horizontalMode(), c.h);
      EXPECT_EQ(t->verticalMode(), c.v);
      EXPECT_EQ(t->height(), 2.5);
      EXPECT_EQ(t->widthFactor(), 1.0);
      EXPECT_STREQ(t->textStringConst(), "PK 1+200");
      // Left text keeps its insertion in position(); the other modes place it at alignmentPoint().
      AcGePoint3d at = c.h == AcDb::kTextLeft ? t->position() : t->alignmentPoint();
      EXPECT_EQ(at, AcGePoint3d(5, 6, 0));  // z = 12 dropped
    }
    for (AcDbEntity* e : ents) {  // start the next case on an empty drawing
      // Entities come back open for read, so erasing first needs a write open.
      e->upgradeOpen();
      e->erase();
    }
    closeAll(ents);
  }
}

TEST_F(Services, PvTxtArgumentErrors) {
  struct Case { const char* args; const char* message; };
  const Case cases[] = {
      {"1 '(0 0) 1.0 0 \"t\"", "\nparam justif: non str"},
      {"\"c\" 5 1.0 0 \"t\"", "\nparam position: non point"},
      {"\"c\" '(0 0) 100000 0 \"t\"", "\n1er param: non reel"},
      {"\"c\" '(0 0) \"h\" 0 \"t\"", "\n1er param: non reel"},
      {"\"c\" '(0 0) 1 \"r\" \"t\"", "\nparam rot: non reel"},
      {"\"c\" '(0 0) 1 0 7", "\n1er param texte: non str"},
      {"\"c\" '(0 0) 1 0", "\n1er param texte: non str"},
  };
  // Each malformed call should print its message and draw nothing; a height of 100000 gets the
  // same message as a string height.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // Discards earlier output so the search below sees only this call's messages.
    zr::Console::instance().takeOutput();
    eval(std::string("(pv_txt ") + c.args + ")");
    EXPECT_NE(zr::Console::instance().takeOutput().find(c.message), std::string::npos);
    EXPECT_TRUE(openModelSpace(db()).empty());
  }
}

TEST_F(Services, PvLiDrawsBetweenConsecutivePoints) {
  // Four points give three lines, one per consecutive pair; (1 1 5) lands at z = 0.
  eval("(pv_li '(0 0) '(1 0) '(1 1 5) '(0 1))");
  auto ents = openModelSpace(db());
  ASSERT_EQ(ents.size(), 3u);
  auto* l = AcDbLine::cast(ents[2]);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->startPoint(), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(l->endPoint(), AcGePoint3d(0, 1, 0));
  closeAll(ents);
  // The string stops the chain after (7 5), giving two lines; a single point and no argument add
  // none, so 3 + 2 = 5.
  eval("(pv_li '(5 5) '(6 5) '(7 5) \"stop\" '(8 5))");
  eval("(pv_li '(9 9))");
  eval("(pv_li)");
  ents = openModelSpace(db());
  EXPECT_EQ(ents.size(), 5u);
  closeAll(ents);
}

TEST_F(Services, PvPliFromOneList) {
  // One quoted list of three points gives one open polyline with three vertices.
  eval("(pv_pli '((0 0) (10 0) (10 5 3)))");
  auto ents = openModelSpace(db());
  ASSERT_EQ(ents.size(), 1u);
  auto* pl = AcDbPolyline::cast(ents[0]);
  ASSERT_NE(pl, nullptr);
  EXPECT_EQ(pl->numVerts(), 3u);
  EXPECT_FALSE(pl->isClosed());
  closeAll(ents);
  // Three separate points: the first and last items are taken for the list marks.
  eval("(pv_pli '(0 0) '(1 1) '(2 2))");
  eval("(pv_pli)");
  ents = openModelSpace(db());
  // The first polyline was closed but not erased, so it is the single entity left.
  EXPECT_EQ(ents.size(), 1u);  // one vertex draws nothing
  closeAll(ents);
}

TEST_F(Services, PvDelFile) {
  // mkstemp creates the file under a unique name; its descriptor is closed before the removal.
  char path[] = "/tmp/zrdelXXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  // pvdelfile returns 1 after a removal and nil for a missing file, a non-string or no argument.
  EXPECT_EQ(eval(std::string("(pvdelfile \"") + path + "\")"), "1");
  EXPECT_NE(access(path, F_OK), 0);
  EXPECT_EQ(eval(std::string("(pvdelfile \"") + path + "\")"), "nil");
  EXPECT_EQ(eval("(pvdelfile 3)"), "nil");
  EXPECT_EQ(eval("(pvdelfile)"), "nil");
}
