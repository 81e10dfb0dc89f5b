// Wild-card patterns, selection filters on a fixture drawing, acedSSGet modes and the
// set functions.
#include "ed/selset.h"

#include <set>
#include <string>

#include "ed/selsetinternal.h"
#include "ed/ssfilter.h"
#include "ed/wcmatch.h"
#include "edfixture.h"

namespace zr::ed::test {
namespace {

TEST(WcMatch, PatternsOfTheHost) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  };
  const Case cases[] = {
      {"MNT", "MNT", true},          {"MNT", "mnt", false},          // case-sensitive
      {"Point 12", "Point ##", true}, {"Point 1a", "Point ##", false},
      {"A1", "@#", true},            {"11", "@#", false},
      {"a-b", "a.b", true},          {"a_b", "a.b", true},          {"aXb", "a.b", false},
      {"ZUREREV4", "Z*", true},      {"", "*", true},               {"abc", "a*c*", true},
      {"abc", "a?c", true},          {"ac", "a?c", false},          {"éte", "?te", true},
      {"LINE", "~LINE", false},      {"ARC", "~LINE", true},
      {"B", "[ABC]", true},          {"D", "[A-C]", false},         {"D", "[~A-C]", true},
      {"*x", "`*x", true},           {"ax", "`*x", false},          {"a,b", "a`,b", true},
      {"TEXT", "LINE,TEXT", true},   {"ARC", "LINE,TEXT", false},   {"ab", "[a,b]b", true},
      {"[x", "[x", true},            // an unclosed set is a plain bracket
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " ~ " + c.pattern);
    EXPECT_EQ(acutWcMatch(c.text, c.pattern), c.match ? RTNORM : RTERROR);
  }
  EXPECT_TRUE(wcMatch("mnt-courbes", "MNT*", /*ignoreCase=*/true));
  EXPECT_TRUE(wcMatch("élément", "ÉLÉ*", /*ignoreCase=*/true));
  EXPECT_EQ(acutWcMatch(nullptr, "*"), RTERROR);
}

// Stars that must give back what they took. Expected values worked out by hand from the rules
// of wcmatch.h (not from another glob: "." "#" "@" "~" "`" and "," differ from them).
TEST(WcMatch, StarsGiveBackWhatTheyTook) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  };
  const Case cases[] = {
      {"abcabd", "*abd", true},          {"abcabc", "*abd", false},
      {"aaab", "a*a*b", true},           {"ab", "a*a*b", false},
      {"mississippi", "m*iss*iss*ppi", true},
      {"mississippi", "m*iss*iss*iss*", false},  // "iss" only twice after the m
      {"ab1c", "*#*", true},             {"abc", "*#*", false},
      {"x.y", "*`.*", true},             {"x-y", "*`.*", false},  {"x-y", "*.*", true},
      {"PK12", "A*,PK*", true},          {"PK12", "A*,*K", false},
      {"bbb", "~*a*", true},             {"bab", "~*a*", false},
      {"zzq", "*[p-r]", true},           {"zzs", "*[p-r]", false},
      {"", "**", true},                  {"", "?*", false},         {"a", "*?*", true},
      {"a*b", "*`**", true},             {"ab", "*`**", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " ~ " + c.pattern);
    EXPECT_EQ(acutWcMatch(c.text, c.pattern), c.match ? RTNORM : RTERROR);
  }
}

// Many stars over a long text: tried one way after another, this never ends; it must answer at
// once, with and without regard to case (selection filters ignore it).
TEST(WcMatch, ManyStarsAnswerAtOnce) {
  std::string pattern;
  for (int i = 0; i < 30; ++i) pattern += "*a";
  pattern += "*b";
  const std::string as(60, 'a');
  for (const bool ignoreCase : {false, true}) {
    EXPECT_FALSE(wcMatch(as.c_str(), pattern.c_str(), ignoreCase));
    EXPECT_TRUE(wcMatch((as + "b").c_str(), pattern.c_str(), ignoreCase));
  }
}

// A long match gives up when the interrupt key was pressed, and leaves the break to its caller.
TEST(WcMatch, InterruptKeyStopsALongMatch) {
  const std::string text(20000, 'a');
  const std::string pattern = "*" + std::string(1000, 'a') + "b";
  bool interrupted = true;
  EXPECT_FALSE(wcMatch(text.c_str(), pattern.c_str(), false, &interrupted));
  EXPECT_FALSE(interrupted);
  requestBreak();
  EXPECT_FALSE(wcMatch((text + "b").c_str(), pattern.c_str(), false, &interrupted));
  EXPECT_TRUE(interrupted);
  EXPECT_TRUE(takeRequestedBreak());
}

// Five entities, numbered 1 to 5 in drawing order:
//   1 LINE "MNT" red, (0,0)-(10,0)          2 TEXT "TEXTES" "Point 12" h 2.5 at (20,20)
//   3 LWPOLYLINE "mnt-courbes" closed, vertices (0,5) (5,10) (10,5)
//   4 CIRCLE "0" at (50,50) r 2, extended data ZUREREV4
//   5 INSERT "POINTS" "PT_TOPO" at (60,0,12.5), extended data ZIZURERO
class Selection : public EdTest {
 protected:
  void SetUp() override {
    EdTest::SetUp();
    const double o[3] = {0, 0, 0}, e[3] = {10, 0, 0}, t[3] = {20, 20, 0};
    const double v1[3] = {0, 5, 0}, v2[3] = {5, 10, 0}, v3[3] = {10, 5, 0};
    const double c[3] = {50, 50, 0}, ins[3] = {60, 0, 12.5};
    drawing.add(acutBuildList(RTDXF0, "LINE", 8, "MNT", 62, 1, 10, o, 11, e, 0), 0, 0, 10, 0);
    drawing.add(acutBuildList(RTDXF0, "TEXT", 8, "TEXTES", 10, t, 40, 2.5, 1, "Point 12", 0),
                20, 20, 30, 22.5);
    drawing.add(acutBuildList(RTDXF0, "LWPOLYLINE", 8, "mnt-courbes", 90, 3, 70, 1, 38, 100.0,
                              10, v1, 10, v2, 10, v3, 0),
                0, 5, 10, 10);
    drawing.add(acutBuildList(RTDXF0, "CIRCLE", 8, "0", 10, c, 40, 2.0, -3, 1001, "ZUREREV4",
                              1070, 2, 0),
                48, 48, 52, 52);
    drawing.add(acutBuildList(RTDXF0, "INSERT", 8, "POINTS", 2, "PT_TOPO", 10, ins, -3, 1001,
                              "ZIZURERO", 1000, "12", 0),
                59, -1, 61, 1);
    state.viewSize = 768;  // one drawing unit per pixel
  }
  void TearDown() override {
    EXPECT_EQ(liveSelectionSets(), 0u) << "a test leaked a selection set";
    EdTest::TearDown();
  }

  // The numbers of the entities in a set, which is then freed; empty when `st` is not RTNORM.
  std::set<int64_t> take(int st, ads_name ss) {
    std::set<int64_t> keys;
    if (st != RTNORM) return keys;
    long n = 0;
    EXPECT_EQ(acedSSLength(ss, &n), RTNORM);
    for (long i = 0; i < n; ++i) {
      ads_name e;
      EXPECT_EQ(acedSSName(ss, i, e), RTNORM);
      keys.insert(e[0]);
    }
    EXPECT_EQ(acedSSFree(ss), RTNORM);
    return keys;
  }

  std::set<int64_t> selectX(resbuf* filter) {
    ads_name ss;
    const int st = acedSSGet("X", nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    return take(st, ss);
  }
};

TEST_F(Selection, FiltersMatchValuesWildcardsAndDefaults) {
  const double v2[3] = {5, 10, 0};
  struct Case {
    const char* what;
    resbuf* filter;
    std::set<int64_t> expected;
  };
  const Case cases[] = {
      {"type", acutBuildList(RTDXF0, "LINE", 0), {1}},
      {"wild-card type", acutBuildList(RTDXF0, "*LINE", 0), {1, 3}},
      {"layer without regard to case", acutBuildList(8, "mnt*", 0), {1, 3}},
      {"negated pattern", acutBuildList(8, "~MNT*", 0), {2, 4, 5}},
      {"alternatives", acutBuildList(RTDXF0, "TEXT,CIRCLE", 0), {2, 4}},
      {"digits", acutBuildList(1, "Point ##", 0), {2}},
      {"set of letters", acutBuildList(8, "[MT]*", 0), {1, 2, 3}},
      {"colour given", acutBuildList(62, 1, 0), {1}},
      {"colour by layer when absent", acutBuildList(62, 256, 0), {2, 3, 4, 5}},
      {"one vertex of a polyline", acutBuildList(10, v2, 0), {3}},
      {"items side by side all hold", acutBuildList(RTDXF0, "*LINE", 8, "MNT", 0), {1}},
      {"no filter", nullptr, {1, 2, 3, 4, 5}},
      {"nothing matches", acutBuildList(RTDXF0, "ARC", 0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(selectX(c.filter), c.expected);
  }
}

TEST_F(Selection, LogicalAndRelationalOperators) {
  const double p20[3] = {20, 20, 0}, p40[3] = {40, -1, 0};
  struct Case {
    const char* what;
    resbuf* filter;
    std::set<int64_t> expected;
  };
  const Case cases[] = {
      {"<OR", acutBuildList(-4, "<OR", RTDXF0, "LINE", RTDXF0, "CIRCLE", -4, "OR>", 0), {1, 4}},
      {"<AND", acutBuildList(-4, "<AND", RTDXF0, "*LINE", 8, "MNT", -4, "AND>", 0), {1}},
      {"<NOT", acutBuildList(-4, "<NOT", RTDXF0, "LINE", -4, "NOT>", 0), {2, 3, 4, 5}},
      {"<XOR", acutBuildList(-4, "<XOR", 8, "MNT*", RTDXF0, "LWPOLYLINE", -4, "XOR>", 0), {1}},
      {"nested", acutBuildList(-4, "<or", -4, "<AND", RTDXF0, "LINE", 62, 1, -4, "AND>",
                               RTDXF0, "TEXT", -4, "or>", 0), {1, 2}},
      {"NOT of OR", acutBuildList(-4, "<NOT", -4, "<OR", 8, "MNT*", 8, "0", -4, "OR>", -4,
                                  "NOT>", 0), {2, 5}},
      {">", acutBuildList(-4, ">", 40, 2.4, 0), {2}},
      {"<=", acutBuildList(-4, "<=", 40, 2.0, 0), {4}},
      {"<", acutBuildList(-4, "<", 40, 2.0, 0), {}},
      {"=", acutBuildList(-4, "=", 40, 2.5, 0), {2}},
      {"!= on a string", acutBuildList(-4, "!=", 8, "MNT", 0), {2, 3, 4, 5}},
      {"/=", acutBuildList(-4, "/=", 62, 1, 0), {2, 3, 4, 5}},
      {"<>", acutBuildList(-4, "<>", 62, 256, 0), {1}},
      {"per coordinate", acutBuildList(-4, ">=,>=,*", 10, p20, 0), {2, 4}},
      {"one op for all coordinates", acutBuildList(-4, ">", 10, p40, 0), {5}},
      {"& some bit", acutBuildList(-4, "&", 70, 3, 0), {3}},
      {"&= all bits", acutBuildList(-4, "&=", 70, 3, 0), {}},
      {"* anything", acutBuildList(-4, "*", 62, 0, 0), {1, 2, 3, 4, 5}},
      {">= on an integer", acutBuildList(-4, ">=", 90, 3, 0), {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(selectX(c.filter), c.expected);
  }
}

TEST_F(Selection, ApplicationFiltersLookAtExtendedData) {
  struct Case {
    const char* what;
    resbuf* filter;
    std::set<int64_t> expected;
  };
  const Case cases[] = {
      {"one application", acutBuildList(-3, 1001, "ZUREREV4", 0), {4}},
      {"wild-card application", acutBuildList(-3, 1001, "z*", 0), {4, 5}},
      {"every application named", acutBuildList(-3, 1001, "ZUREREV4", 1001, "ZIZURERO", 0), {}},
      {"with other items", acutBuildList(RTDXF0, "INSERT", -3, 1001, "ZIZ*", 0), {5}},
      {"inside an OR", acutBuildList(-4, "<OR", RTDXF0, "LINE", -3, 1001, "ZUREREV4", -4, "OR>", 0),
       {1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(selectX(c.filter), c.expected);
  }
}

// The interrupt key during a filter's long wild-card match cancels the selection, the break left
// for the caller: an interrupted match is no "no match" that a <NOT would turn into a selected
// entity (which a script's ERASE would then erase).
TEST_F(Selection, AnInterruptedMatchCancelsTheSelection) {
  const double o[3] = {0, 0, 0};
  const std::string longText(20000, 'a');
  drawing.add(acutBuildList(RTDXF0, "TEXT", 8, "0", 10, o, 40, 1.0, 1, longText.c_str(), 0), 0, 0, 1, 1);
  const std::string pattern = "*" + std::string(1000, 'a') + "b";
  resbuf* filter = acutBuildList(-4, "<NOT", 1, pattern.c_str(), -4, "NOT>", 0);
  ads_name ss;
  // Without the key the long text does not match: the NOT selects every entity.
  EXPECT_EQ(take(acedSSGet("X", nullptr, nullptr, filter, ss), ss), (std::set<int64_t>{1, 2, 3, 4, 5, 6}));
  requestBreak();
  EXPECT_EQ(acedSSGet("X", nullptr, nullptr, filter, ss), RTCAN);
  EXPECT_TRUE(takeRequestedBreak()) << "the break is left for the caller to take";
  acutRelRb(filter);
}

// The interrupt key stops a selection over a large drawing at once, whatever the filter: the
// selection looks at it before each entity it reads (counted here), cancels and leaves the break
// for the caller, who ends the LISP loop around it.
TEST_F(Selection, TheInterruptKeyStopsASelectionAtOnce) {
  struct Comptee : FakeDrawing {
    int lus = 0;
    int arretA = 0;  // the entity read at which the key is pressed; 0: never
    resbuf* entGet(const int64_t* e, const resbuf* apps) override {
      if (++lus == arretA) requestBreak();
      return FakeDrawing::entGet(e, apps);
    }
  } grand;
  const double o[3] = {0, 0, 0}, e[3] = {1, 0, 0};
  for (int i = 0; i < 1000; ++i) grand.add(acutBuildList(RTDXF0, "LINE", 8, "MNT", 10, o, 11, e, 0), 0, 0, 1, 0);
  state.entities = &grand;
  resbuf* filter = acutBuildList(8, "MNT", 0);
  ads_name ss;
  struct Cas {
    const char* quand;
    bool avant;
    int arretA;
    int lus;  // entities read in all
  };
  const Cas cas[] = {{"before", true, 0, 0}, {"at the 10th entity", false, 10, 10}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quand);
    grand.lus = 0;
    grand.arretA = c.arretA;
    if (c.avant) requestBreak();
    EXPECT_EQ(acedSSGet("X", nullptr, nullptr, filter, ss), RTCAN);
    EXPECT_EQ(grand.lus, c.lus);
    EXPECT_TRUE(takeRequestedBreak()) << "the break is left for the caller to take";
  }
  // Without the key every entity is read and selected.
  grand.lus = grand.arretA = 0;
  ASSERT_EQ(acedSSGet("X", nullptr, nullptr, filter, ss), RTNORM);
  EXPECT_EQ(grand.lus, 1000);
  EXPECT_EQ(acedSSFree(ss), RTNORM);
  acutRelRb(filter);
  state.entities = &drawing;
}

TEST_F(Selection, MalformedFiltersAreRejected) {
  const double p[3] = {0, 0, 0};
  resbuf* cases[] = {
      acutBuildList(-4, "<OR", RTDXF0, "LINE", 0),                      // unclosed
      acutBuildList(RTDXF0, "LINE", -4, "OR>", 0),                      // closed, never opened
      acutBuildList(-4, "<NOT", 8, "A", 8, "B", -4, "NOT>", 0),         // NOT of two
      acutBuildList(-4, "<XOR", 8, "A", -4, "XOR>", 0),                 // XOR of one
      acutBuildList(-4, "<AND", -4, "AND>", 0),                         // empty group
      acutBuildList(-4, "<", 8, "MNT", 0),                              // order on a string
      acutBuildList(-4, ">=", 0),                                       // operator without item
      acutBuildList(-4, "??", 62, 1, 0),                                // unknown operator
      acutBuildList(-4, ">,>", 10, p, 0),                               // two ops on a point
      acutBuildList(-4, "<OR", 8, "A", -4, "AND>", 0),                  // crossed closers
      acutBuildList(-3, 0),                                             // no application
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    SelectionFilter f;
    std::string error;
    EXPECT_FALSE(f.parse(cases[i], &error));
    EXPECT_FALSE(error.empty());
    resbuf* data = acutBuildList(RTDXF0, "LINE", 8, "A", 0);
    EXPECT_FALSE(f.matches(data));
    acutRelRb(data);
    ads_name ss;
    EXPECT_EQ(acedSSGet("X", nullptr, nullptr, cases[i], ss), RTERROR);
    EXPECT_EQ(output(), "\nFiltre de sélection incorrect : " + error);
    acutRelRb(cases[i]);
  }
}

// A chain of `depth` nested (-4 . "<AND") groups around (0 . "LINE").
resbuf* nestedAnds(int depth) {
  resbuf head{};
  resbuf* tail = &head;
  auto add = [&](resbuf* rb) { tail = tail->rbnext = rb; };
  for (int k = 0; k < depth; ++k) add(acutBuildList(-4, "<AND", 0));
  add(acutBuildList(RTDXF0, "LINE", 0));
  for (int k = 0; k < depth; ++k) add(acutBuildList(-4, "AND>", 0));
  return head.rbnext;
}

TEST_F(Selection, NestingOfGroupsIsRefusedPastItsLimitWithoutExhaustingTheStack) {
  resbuf* line = acutBuildList(RTDXF0, "LINE", 0);
  for (const int depth : {100, 5000}) {
    SCOPED_TRACE(depth);
    resbuf* filter = nestedAnds(depth);
    SelectionFilter f;
    std::string error;
    EXPECT_EQ(f.parse(filter, &error), depth <= 100);
    EXPECT_EQ(f.matches(line), depth <= 100);
    if (depth > 100) {
      EXPECT_EQ(error, "groupes imbriqués sur plus de 100 niveaux");
    }
    acutRelRb(filter);
  }
  acutRelRb(line);
}

// The type is checked before an entity's data is written out: only type terms beside the other
// terms may answer, and only as the whole filter would (a CIRCLE on layer "A" passes the OR, a
// LINE is refused by the NOT only once its data is read, a layer term needs the data).
TEST(SelectionFilterType, TypeTermsBesideTheOthersAnswerForTheType) {
  const struct {
    const char* what;
    resbuf* filter;
    std::set<std::string> refused, passed;  // among LINE, CIRCLE, TEXT, LWPOLYLINE; the rest unknown
  } cases[] = {
      {"a list of types, any case, and a layer", acutBuildList(RTDXF0, "line,Circle", 8, "A", 0),
       {"TEXT", "LWPOLYLINE"}, {}},
      {"a list of types alone", acutBuildList(RTDXF0, "line,Circle", 0), {"TEXT", "LWPOLYLINE"}, {"LINE", "CIRCLE"}},
      {"a type refused", acutBuildList(-4, "!=", RTDXF0, "TEXT", 0), {"TEXT"}, {"LINE", "CIRCLE", "LWPOLYLINE"}},
      {"a wild-card type after a layer", acutBuildList(8, "A", RTDXF0, "*LINE", 0), {"CIRCLE", "TEXT"}, {}},
      {"a type inside an OR", acutBuildList(-4, "<OR", RTDXF0, "LINE", 8, "A", -4, "OR>", 0), {}, {}},
      {"a type inside a NOT", acutBuildList(-4, "<NOT", RTDXF0, "LINE", -4, "NOT>", 0), {}, {}},
      {"any type", acutBuildList(-4, "*", RTDXF0, "LINE", 0), {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SelectionFilter f;
    ASSERT_TRUE(f.parse(c.filter));
    for (const char* type : {"LINE", "CIRCLE", "TEXT", "LWPOLYLINE"}) {
      SCOPED_TRACE(type);
      const std::optional<bool> verdict = f.verdictByType(type);
      EXPECT_EQ(verdict.has_value() && !*verdict, c.refused.count(type) == 1);
      EXPECT_EQ(verdict.has_value() && *verdict, c.passed.count(type) == 1);
      resbuf* data = acutBuildList(RTDXF0, type, 8, "B", 0);
      if (verdict.has_value()) {
        EXPECT_EQ(f.matches(data), *verdict);
      }
      acutRelRb(data);
    }
    acutRelRb(c.filter);
  }
}

TEST_F(Selection, ModesWindowCrossingLastPreviousAndPoint) {
  const double a[3] = {-1, -1, 0}, b[3] = {11, 11, 0}, c[3] = {5, 2, 0}, d[3] = {9, 9, 0};
  ads_name ss;
  EXPECT_EQ(take(acedSSGet("W", a, b, nullptr, ss), ss), (std::set<int64_t>{1, 3}));
  EXPECT_EQ(take(acedSSGet("_C", c, d, nullptr, ss), ss), (std::set<int64_t>{3}));
  EXPECT_EQ(take(acedSSGet("W", c, d, nullptr, ss), ss), (std::set<int64_t>{}));  // RTERROR
  EXPECT_EQ(take(acedSSGet("L", nullptr, nullptr, nullptr, ss), ss), (std::set<int64_t>{5}));
  // The previous selection is the last one made.
  EXPECT_EQ(take(acedSSGet("P", nullptr, nullptr, nullptr, ss), ss), (std::set<int64_t>{5}));
  resbuf* circles = acutBuildList(RTDXF0, "CIRCLE", 0);
  EXPECT_EQ(acedSSGet("L", nullptr, nullptr, circles, ss), RTERROR);  // last is no circle
  acutRelRb(circles);
  const double near1[3] = {5, 1, 0};
  EXPECT_EQ(take(acedSSGet(nullptr, near1, nullptr, nullptr, ss), ss), (std::set<int64_t>{1}));
  EXPECT_EQ(acedSSGet("W", a, nullptr, nullptr, ss), RTERROR);
  EXPECT_EQ(acedSSGet("Q", nullptr, nullptr, nullptr, ss), RTERROR);
  EXPECT_EQ(acedSSGet("I", nullptr, nullptr, nullptr, ss), RTERROR);  // no implied selection
}

TEST_F(Selection, InteractiveSelectionReadsItemsUntilAnEmptyLine) {
  struct Case {
    const char* what;
    const char* mode;
    std::vector<const char*> lines;
    int status;
    std::set<int64_t> expected;
  };
  const Case cases[] = {
      {"everything", nullptr, {"tout", ""}, RTNORM, {1, 2, 3, 4, 5}},
      {"English everything", nullptr, {"_all", ""}, RTNORM, {1, 2, 3, 4, 5}},
      {"window", nullptr, {"f -1,-1 11,11", ""}, RTNORM, {1, 3}},
      {"window, corners asked", nullptr, {"_w", "-1,-1", "11,11", ""}, RTNORM, {1, 3}},
      {"crossing", nullptr, {"c 5,2 9,9", ""}, RTNORM, {3}},
      {"last then handles", nullptr, {"d", "#22 #24", ""}, RTNORM, {2, 4, 5}},
      {"points", nullptr, {"5,1", "50,53", "100,100", ""}, RTNORM, {1, 4}},
      {"remove mode", nullptr, {"tout", "r", "#22", "a", "#21", ""}, RTNORM, {1, 3, 4, 5}},
      {"wrong item asked again", nullptr, {"zzz", "d", ""}, RTNORM, {5}},
      {"nothing selected", nullptr, {""}, RTERROR, {}},
      {"escape", nullptr, {"tout", "*cancel*"}, RTCAN, {}},
      {"end of input", nullptr, {"tout"}, RTCAN, {}},
      {"single ends on first find", ":S", {"100,100", "5,1", "#22"}, RTNORM, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Console::instance().clearQueue();
    for (const char* l : c.lines) Console::instance().queue(l);
    ads_name ss;
    const int st = acedSSGet(c.mode, nullptr, nullptr, nullptr, ss);
    EXPECT_EQ(st, c.status);
    EXPECT_EQ(take(st, ss), c.expected);
  }
  Console::instance().clearQueue();
  answers({"tout", ""});
  resbuf* filter = acutBuildList(8, "MNT*", 0);
  ads_name ss;
  output();
  EXPECT_EQ(take(acedSSGet(nullptr, nullptr, nullptr, filter, ss), ss), (std::set<int64_t>{1, 3}));
  acutRelRb(filter);
  EXPECT_EQ(output(), "\nChoix des objets : \n2 trouvé(s)\nChoix des objets : ");
  // "p" gives it back.
  answers({"p", ""});
  EXPECT_EQ(take(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), ss), (std::set<int64_t>{1, 3}));
  // A word that is no item is refused with the items a line may hold, "Tout" among them.
  answers({"ALL", ""});
  output();
  EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTERROR);
  const std::string said = output();
  EXPECT_NE(said.find("*Choix incorrect*\nAttendu : un point, Tout (ou _all) pour tout choisir"), std::string::npos)
      << said;
  // Removing counts what left the set: #22 was never in it.
  answers({"#21 #23", "r", "#22 #21", ""});
  EXPECT_EQ(take(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), ss), (std::set<int64_t>{3}));
  const std::string removed = output();
  EXPECT_NE(removed.find("\n2 trouvé(s)"), std::string::npos) << removed;
  EXPECT_NE(removed.find("\n1 retiré(s)"), std::string::npos) << removed;
}

TEST_F(Selection, SetFunctions) {
  const ads_name e1 = {1, FakeDrawing::kDb}, e2 = {2, FakeDrawing::kDb};
  ads_name ss, r;
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, ss), RTNORM);
  long n = -1;
  ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(acedSSAdd(e1, ss, r), RTNORM);
  EXPECT_EQ(r[0], ss[0]);
  EXPECT_EQ(acedSSAdd(e1, ss, r), RTNORM);  // no duplicate
  EXPECT_EQ(acedSSAdd(e2, ss, r), RTNORM);
  int count = 0;
  ASSERT_EQ(acedSSLength(ss, &count), RTNORM);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(acedSSMemb(e2, ss), RTNORM);
  EXPECT_EQ(acedSSDel(e2, ss), RTNORM);
  EXPECT_EQ(acedSSDel(e2, ss), RTERROR);
  EXPECT_EQ(acedSSMemb(e2, ss), RTERROR);
  ads_name e;
  EXPECT_EQ(acedSSName(ss, 1, e), RTERROR);
  EXPECT_EQ(acedSSName(ss, -1, e), RTERROR);
  EXPECT_EQ(acedSSAdd(nullptr, ss, r), RTERROR);
  ads_name single;
  ASSERT_EQ(acedSSAdd(e2, nullptr, single), RTNORM);
  EXPECT_EQ(acedSSMemb(e2, single), RTNORM);
  EXPECT_EQ(acedSSFree(single), RTNORM);
  EXPECT_EQ(acedSSFree(ss), RTNORM);
  EXPECT_EQ(acedSSFree(ss), RTERROR);  // already freed
  EXPECT_EQ(acedSSLength(ss, &n), RTERROR);
  EXPECT_EQ(acedSSLength(e1, &n), RTERROR);  // an entity name is no set
}

}  // namespace
}  // namespace zr::ed::test
