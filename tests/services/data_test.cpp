// The data plug-in through LISP: object snaps, the support path, progress window arguments,
// grouping, and function codes out of range.
#include "core/resbuf.h"
#include "db/dbdict.h"
#include "db/dbgroup.h"
#include "ed/sysvars.h"
#include "services_fixture.h"

namespace {
void setOsmode(int v) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(v);
  ASSERT_EQ(acedSetVar("OSMODE", &rb), RTNORM);
}
}  // namespace

TEST_F(Services, ResetOsModeWithoutSaveGivesZero) {
  setOsmode(39);
  eval("(ResetOsMode)");
  EXPECT_EQ(zr::ed::sysVarInt("OSMODE"), 0);
}

TEST_F(Services, OsModeSuspendAndRestore) {
  struct Case { int before; int suspended; int restored; };
  const Case cases[] = {{39, 16423, 39}, {16423, 16423, 39}, {0, 16384, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    setOsmode(c.before);
    eval("(NoOsMode)");
    EXPECT_EQ(zr::ed::sysVarInt("OSMODE"), c.suspended);
    eval("(ResetOsMode)");
    EXPECT_EQ(zr::ed::sysVarInt("OSMODE"), c.restored);
  }
}

TEST_F(Services, ZurerevFileBuildsTheInstallPath) {
  EXPECT_EQ(eval("(ZurerevFile \"chklist.dcl\")"), "\"c:/zurerev4.5/chklist.dcl\"");
  EXPECT_EQ(eval("(ZurerevFile \"a.dcl\" 3)"), "\"c:/zurerev4.5/a.dcl\"");
  EXPECT_EQ(eval("(ZurerevFile 12)"), "nil");
  EXPECT_EQ(eval("(ZurerevFile)"), "nil");
  std::string longName(400, 'n');
  EXPECT_EQ(eval("(ZurerevFile \"" + longName + "\")"), "\"c:/zurerev4.5/" + longName + "\"");
}

TEST_F(Services, ProgressCallsWithoutWindowOrBadArgumentsDoNothing) {
  for (const char* call : {"(ZurerevMessage 0.5 \"x\")", "(ZurerevEndMsg)", "(ZurerevBeginMsg)",
                           "(ZurerevBeginMsg)", "(ZurerevMessage \"x\" 0.5)", "(ZurerevMessage 0.5 \"x\" 1)",
                           "(ZurerevMessage 0.5)", "(ZurerevMessage 1 \"entier\")", "(ZurerevEndMsg)",
                           "(ZurerevEndMsg)"}) {
    SCOPED_TRACE(call);
    EXPECT_EQ(eval(call).rfind("error", 0), std::string::npos);
  }
}

TEST_F(Services, GroupingFromLisp) {
  eval("(ZurerevBeginGroup)");
  eval("(pv_li '(0 0) '(10 0) '(10 5))");
  eval("(ZurerevEndGroup)");
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(db()->getGroupDictionary(dict, AcDb::kForRead), Acad::eOk);
  auto entries = dict->entries();
  dict->close();
  ASSERT_EQ(entries.size(), 1u);
  AcDbGroup* g = nullptr;
  ASSERT_EQ(acdbOpenObject(g, entries[0].second, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(g->numEntities(), 2u);
  EXPECT_TRUE(g->isAnonymous());
  g->close();
}
