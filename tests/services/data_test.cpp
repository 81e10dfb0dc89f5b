// The data plug-in through LISP: object snaps, the support path, progress window arguments,
// grouping, and function codes out of range.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "core/resbuf.h"
#include "db/dbdict.h"
#include "db/dbgroup.h"
#include "ed/sysvars.h"
#include "ed/sysvarsinternal.h"
#include "services_fixture.h"
#include "lisp/lisp.h"
#include "ui/window.h"
#include "ui/windowinternal.h"

namespace {
// The live progress windows (template 200) of the data plug-in.
std::vector<HWND> progressWindows() {
  std::vector<HWND> out;
  for (HWND w : zr::ui::topLevelWindows()) {
    if (zr::ui::isLive(w) && w->id == 200) out.push_back(w);
  }
  return out;
}

int barPosition(HWND dialog) { return static_cast<int>(SendMessage(zr::ui::findChild(dialog, 201), PBM_GETPOS)); }

std::string text(HWND dialog) {
  char buf[256] = {};
  CWnd* w = CWnd::FromHandle(zr::ui::findChild(dialog, 200));
  w->GetWindowText(buf, sizeof buf);
  return buf;
}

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

TEST_F(Services, ProgressWindowShowsFractionAndText) {
  eval("(ZurerevBeginMsg)");
  eval("(ZurerevBeginMsg)");  // already open: no second window
  auto windows = progressWindows();
  ASSERT_EQ(windows.size(), 1u);
  HWND dlg = windows[0];
  struct Case { const char* call; int position; const char* text; };
  const Case cases[] = {
      {"(ZurerevMessage 0.5 \"Calcul des profils\")", 50, "Calcul des profils"},
      {"(ZurerevMessage 0.999 \"b\")", 99, "b"},
      {"(ZurerevMessage 0.29 \"c\")", 29, "c"},  // 28.999... as a double
      {"(ZurerevMessage 1e308 \"haut\")", 100, "haut"},  // past the bar, and past an int
      {"(ZurerevMessage 3e7 \"h\")", 100, "h"},
      {"(ZurerevMessage -1e308 \"bas\")", 0, "bas"},
      {"(ZurerevMessage -0.5 \"b2\")", 0, "b2"},
      {"(ZurerevMessage 1 \"entier\")", 100, "entier"},
      {"(ZurerevMessage 0.1 \"d\" 3)", 100, "entier"},   // three arguments: nothing
      {"(ZurerevMessage \"e\" 0.1)", 100, "entier"},     // text first: nothing
      {"(ZurerevMessage 0.1)", 100, "entier"},
      // Beyond the bar: at its end, the percentage never converted out of an integer's range.
      {"(ZurerevMessage 3e7 \"x\")", 100, "x"},
      {"(ZurerevMessage -1e308 \"y\")", 0, "y"},
      {"(ZurerevMessage 1e308 \"z\")", 100, "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    eval(c.call);
    EXPECT_EQ(barPosition(dlg), c.position);
    EXPECT_EQ(text(dlg), c.text);
  }
  eval("(ZurerevEndMsg)");
  EXPECT_TRUE(progressWindows().empty());
  eval("(ZurerevEndMsg)");
  eval("(ZurerevMessage 0.5 \"x\")");
  EXPECT_TRUE(progressWindows().empty());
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

TEST_F(Services, FunctionCodesOutOfRangeCallNothing) {
  // Names defined for the plug-ins with codes their tables do not hold.
  for (const char* name : {"data", "Duzozu2000"}) {
    zr::app::Application* app = zr::app::findApplication(name);
    ASSERT_NE(app, nullptr);
    zr::lisp::setCurrentApp(app);
    ASSERT_EQ(acedDefun(std::string("hors_table_").append(name).c_str(), 8), RTNORM);
    ASSERT_EQ(acedDefun(std::string("code_negatif_").append(name).c_str(), -3), RTNORM);
    zr::lisp::setCurrentApp(nullptr);
  }
  setOsmode(39);
  for (const char* call : {"(hors_table_data)", "(code_negatif_data)", "(hors_table_Duzozu2000)",
                           "(code_negatif_Duzozu2000)"}) {
    SCOPED_TRACE(call);
    EXPECT_EQ(eval(call).rfind("error", 0), std::string::npos);
  }
  EXPECT_EQ(zr::ed::sysVarInt("OSMODE"), 39);
  EXPECT_TRUE(progressWindows().empty());
}

// The symbols a plug-in's library gives other libraries, demangled ("T name" lines of nm).
std::vector<std::string> exportsOf(const std::string& name) {
  const std::string command = "nm -DC --defined-only " + std::string(ZR_BINARY_DIR) + "/lib/" + name + ".so";
  std::vector<std::string> symbols;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return symbols;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const size_t type = text.find(' ');
    if (type == std::string::npos || type + 3 > text.size()) continue;
    if (std::islower(static_cast<unsigned char>(text[type + 1]))) continue;  // local to the library
    const std::string symbol = text.substr(type + 3);
    // clang's UndefinedBehaviorSanitizer gives the type information of function types (it checks
    // indirect calls) default visibility: no code or data of the plug-in.
    if (symbol.rfind("typeinfo", 0) == 0 && symbol.find('(') != std::string::npos) continue;
    symbols.push_back(symbol);
  }
  pclose(pipe);
  return symbols;
}

TEST_F(Services, PluginsExportOnlyTheirEntryPointsAndDeclaredInterfaces) {
  // The common library is compiled into each plug-in with hidden visibility, so each keeps its
  // own module state (identifier counter, group mark, shared buffers); the survey-points plug-in
  // adds the point classes and functions the terrain plug-in links against.
  const std::vector<std::string> entryPoints = {"acrxEntryPoint", "zrApiVersion"};
  for (const char* name : {"data", "Duzozu2000", "Zideze2000W"}) {
    std::vector<std::string> symbols = exportsOf(name);
    std::sort(symbols.begin(), symbols.end());
    EXPECT_EQ(symbols, entryPoints) << name;
  }
  const std::vector<std::string> survey = exportsOf("Rizizidi2000");
  const std::vector<std::string> prefixes = {"pointDuDessin::", "listePointsDuDessin::", "projetsTopo::",
                                             "annulationTablesPoints::"};
  const std::vector<std::string> functions = {"acrxEntryPoint", "zrApiVersion", "tablesPoints", "purgeInfosTopo()",
                                              "setSrcInfosTopo(AcDbDatabase*, projetsTopo*, int, int)"};
  for (const std::string& symbol : survey) {
    const bool declared = std::find(functions.begin(), functions.end(), symbol) != functions.end() ||
                          std::any_of(prefixes.begin(), prefixes.end(),
                                      [&](const std::string& p) { return symbol.rfind(p, 0) == 0; });
    EXPECT_TRUE(declared) << symbol;
  }
  for (const std::string& needed : functions) {
    EXPECT_NE(std::find(survey.begin(), survey.end(), needed), survey.end()) << needed;
  }
  // The terrain plug-in adds the accessor of its data manager, and that of the counters of the
  // pictures its undo takes (read by the tests).
  std::vector<std::string> terrain = exportsOf("vrel2000");
  std::sort(terrain.begin(), terrain.end());
  EXPECT_EQ(terrain, (std::vector<std::string>{"GetZurerevAnnulation(void*&)", "GetZurerevData(void*&)",
                                               "acrxEntryPoint", "zrApiVersion"}));
  for (const char* member : {"projetsTopo::projetsTopo()", "projetsTopo::~projetsTopo()", "projetsTopo::reset()",
                             "projetsTopo::removeAll()", "projetsTopo::SaveToXrecord(CResbuf&)",
                             "projetsTopo::LoadFromXrecord(CResbuf&)", "pointDuDessin::setParams(char const*, AcGePoint3d&, int)",
                             "annulationTablesPoints::annulationTablesPoints()",
                             "annulationTablesPoints::~annulationTablesPoints()"}) {
    EXPECT_NE(std::find(survey.begin(), survey.end(), member), survey.end()) << member;
  }
}
