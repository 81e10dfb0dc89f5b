// The host's LISP: reading and printing, evaluation and its errors, and the plug-in interface
// (argument types handed over, results set, definitions per document).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "core/console.h"
#include "lisp/interp.h"
#include "lisp/lisp.h"
#include "lisp/reader.h"

namespace {

using zr::lisp::Value;

std::string evalPrinted(const std::string& text) {
  Value v;
  std::string error;
  if (!zr::lisp::evalText(text, v, error)) return "ERREUR: " + error;
  return zr::lisp::printValue(v);
}

struct Case {
  const char* text;
  const char* printed;
};

// Evaluates each text in turn and compares the printed value of its last expression.
void expectPrinted(std::initializer_list<Case> cases) {
  for (const auto& c : cases) EXPECT_EQ(evalPrinted(c.text), c.printed) << c.text;
}

// Each test works in a document of its own so that definitions and variables do not leak.
class Lisp : public ::testing::Test {
 protected:
  void SetUp() override {
    zr::lisp::setCurrentDocument(&doc_);
    zr::lisp::setInvoker(&Lisp::invoke);
    handler() = nullptr;
  }
  void TearDown() override {
    zr::lisp::forgetApp(&app_);
    zr::lisp::dropDocument(&doc_);
    zr::lisp::setCurrentDocument(nullptr);
    zr::lisp::setCurrentApp(nullptr);
  }
  static std::function<void(int)>& handler() {
    static std::function<void(int)> h;
    return h;
  }
  static int invoke(const void*, int code) {
    if (handler()) handler()(code);
    return RTNORM;
  }
  // Defines `name` for the test's application, as a plug-in does on the load-drawing message.
  void defun(const char* name, int code) {
    zr::lisp::setCurrentApp(&app_);
    ASSERT_EQ(acedDefun(name, code), RTNORM);
    zr::lisp::setCurrentApp(nullptr);
  }
  int doc_ = 0;
  int app_ = 0;
};

TEST_F(Lisp, ReaderAndPrinterAgreeOnEveryKind) {
  expectPrinted({
      {"'(1 -2 +3)", "(1 -2 3)"},
      {"2.5", "2.5"},
      {"1.", "1.0"},
      {"1e20", "1.0e+20"},
      {"(/ 1.0 3)", "0.333333"},
      {"3000000000", "3.0e+09"},  // beyond 32 bits: a real
      {"\"a\\\"b\\\\c\\n\"", "\"a\\\"b\\\\c\\n\""},
      {"\"\\101\"", "\"A\""},
      {"'(1 . 2)", "(1 . 2)"},
      {"'(1 2 . 3)", "(1 2 . 3)"},
      {"'(1 . (2 3))", "(1 2 3)"},
      {"'((a \"b\") nil)", "((A \"b\") nil)"},
      {"'sym", "SYM"},
      {"nil", "nil"},
      {"T", "T"},
      {"(princ)", ""},
  });
}

TEST_F(Lisp, EvaluatesForms) {
  expectPrinted({
      {"(+ 1 2 3)", "6"},
      {"(/ 7 2)", "3"},
      {"(/ 7 2.0)", "3.5"},
      {"(- 5)", "-5"},
      {"(setq a 5 b (* a a)) b", "25"},
      {"(list 1 \"x\" (list 2.0))", "(1 \"x\" (2.0))"},
      {"(car '(1 2))", "1"},
      {"(cdr '(1 . 2))", "2"},
      {"(cdr '(1 2 . 3))", "(2 . 3)"},
      {"(cadr '(1 2 3))", "2"},
      {"(nth 2 '(a b c))", "C"},
      {"(nth 5 '(a b c))", "nil"},
      {"(assoc 8 '((0 . \"LINE\") (8 . \"0\")))", "(8 . \"0\")"},
      {"(cons 1 '(2))", "(1 2)"},
      {"(if (< 1 2) \"oui\" \"non\")", "\"oui\""},
      {"(and 1 nil)", "nil"},
      {"(setq n 0) (foreach x '(1 2 3) (setq n (+ n x))) n", "6"},
      {"(setq i 0) (while (< i 4) (setq i (1+ i))) i", "4"},
      {"(strcat \"ab\" \"cd\")", "\"abcd\""},
      {"(substr \"abcdef\" 2 3)", "\"bcd\""},
      {"(equal '(1 2.0) '(1 2.0))", "T"},
      {"(= 2 2.0)", "T"},
      {"(defun carre (x / y) (setq y (* x x)) y) (carre 4)", "16"},
      {"(setq y 1) (defun f (x / y) (setq y x)) (f 9) y", "1"},  // locals restored
  });
}

TEST_F(Lisp, ListStringAndNumberFunctionsOfLispPrograms) {
  expectPrinted({
      {"(member 2 '(1 2 3))", "(2 3)"},
      {"(member 5 '(1 2 3))", "nil"},
      {"(subst 'x 2 '(1 (2 (2 . 2)) 3))", "(1 (X (X . X)) 3)"},
      {"(subst \"n\" '(8 . \"0\") '((0 . \"LINE\") (8 . \"0\")))", "((0 . \"LINE\") \"n\")"},
      {"(mapcar '1+ '(1 2 3))", "(2 3 4)"},
      {"(mapcar '(lambda (a b) (+ a b)) '(1 2 3) '(10 20))", "(11 22)"},
      {"(mapcar (function (lambda (p) (car p))) '((1 . 2) (3 . 4)))", "(1 3)"},
      {"((lambda (x / y) (setq y 2) (* x y)) 21)", "42"},
      {"(apply '+ '(1 2 3))", "6"},
      {"(apply 'strcat (list \"a\" \"b\"))", "\"ab\""},
      {"(defun cote (p) (caddr p)) (mapcar 'cote '((0 0 1.5) (1 1 2.5)))", "(1.5 2.5)"},
      {"(cond ((= 1 2) \"a\") ((= 1 1) \"b\") (T \"c\"))", "\"b\""},
      {"(cond ((assoc 8 '((8 . \"0\")))))", "(8 . \"0\")"},  // a clause without body
      {"(cond (nil 1))", "nil"},
      {"(reverse '(1 2 3))", "(3 2 1)"},
      {"(append '(1) nil '(2 3))", "(1 2 3)"},
      {"(last '(1 2 3))", "3"},
      {"(length '(1 2 3))", "3"},
      {"(cdar '((1 2) 3))", "(2)"},
      {"(cddr '(1 2 3))", "(3)"},
      {"(atom '(1))", "nil"},
      {"(atom nil)", "T"},
      {"(setq v 3) (list (boundp 'v) (boundp 'rien))", "(T nil)"},
      {"(set 'w 4) w", "4"},
      {"(eval '(+ 1 2))", "3"},
      {"(read \"(1 \\\"a\\\" b)\")", "(1 \"a\" B)"},
      {"(read \"\")", "nil"},
      {"(strlen \"Été\" \"à\")", "4"},
      {"(substr \"Élévation\" 2 4)", "\"léva\""},
      {"(substr \"Été\" 3)", "\"é\""},
      {"(substr \"Été\" 9)", "\"\""},
      {"(strcase \"rue de l'Église\")", "\"RUE DE L'ÉGLISE\""},
      {"(strcase \"ÉTÉ\" T)", "\"été\""},
      {"(list (ascii \"É\") (chr 233) (chr 65))", "(201 \"é\" \"A\")"},
      {"(itoa -12)", "\"-12\""},
      {"(list (atoi \" 12abc\") (atoi \"x\") (atof \"2.5e1x\") (atof \".5\"))", "(12 0 25.0 0.5)"},
      {"(polar '(1.0 1.0) 0.0 2.0)", "(3.0 1.0)"},
      {"(polar '(0 0 5) (/ pi 2) 1)", "(6.12323e-17 1.0 5.0)"},
      {"(distance '(0 0) '(3 4 12))", "5.0"},  // in the plane unless both points are 3D
      {"(distance '(0 0 0) '(3 4 12))", "13.0"},
      {"(angle '(1 1) '(1 0))", "4.71239"},
      {"(list (sin 0) (cos 0) (atan 1 0) (exp 0) (log 1) (expt 2 10) (expt 2.0 0.5))",
       "(0.0 1.0 1.5708 1.0 0.0 1024 1.41421)"},
      {"(list (max 1 2.0) (min 3 -1) (max 4 7))", "(2.0 -1 7)"},
      {"(list (zerop 0.0) (minusp -1) (gcd 12 18) (rem 7 -2) (rem -7.5 2))", "(T T 6 1 -1.5)"},
  });
}

// 32-bit integers as the host's, without undefined behaviour: a result beyond 32 bits is the
// real of the same value.
TEST_F(Lisp, IntegerResultsBeyond32BitsBecomeReals) {
  expectPrinted({
      {"(rem -2147483648 -1)", "0"},
      {"(- (abs -2147483648) 2147483647)", "1.0"},
      {"(- (+ 2147483647 1) 2147483647)", "1.0"},
      {"(- (1+ 2147483647) 2147483647)", "1.0"},
      {"(+ (- -2147483648) 0)", "2.14748e+09"},
      {"(/ -2147483648 -1)", "2.14748e+09"},
      {"(* 65536 65536)", "4.29497e+09"},
      {"(+ (* 65536 65536) 1)", "4.29497e+09"},
      {"(expt 2 31)", "2.14748e+09"},
      {"(expt -1 2147483647)", "-1"},
      {"(+ 2147483646 1)", "2147483647"},
      {"(fix 1e300)", "1.0e+300"},
      {"(fix -2.7)", "-2"},
      {"(fix 2147483647.5)", "2147483647"},
      {"(atoi \"3000000000\")", "3.0e+09"},
      {"(type (* 2 3))", "INT"},
  });
  EXPECT_NE(evalPrinted("(fix (exp 1000))").find("erreur de domaine"), std::string::npos);
}

TEST_F(Lisp, ConsSharesTheRestWithoutChangingIt) {
  EXPECT_EQ(evalPrinted("(setq a '(1 2)) (setq b (cons 0 a)) (setq c (cons 9 a)) (list a b c (cdr b))"),
            "((1 2) (0 1 2) (9 1 2) (1 2))");
  EXPECT_EQ(evalPrinted("(setq l nil) (repeat 3 (setq l (cons (length l) l))) (list l (cdr l) (member 1 l))"),
            "((2 1 0) (1 0) (1 0))");
  // The form being evaluated is consed onto by the code it runs: its items must not move.
  EXPECT_EQ(evalPrinted("(setq f '(progn (repeat 50 (setq g (cons 1 f))) (length g))) (eval f)"), "4");
  EXPECT_EQ(evalPrinted("(setq d '(1 . 2)) (list (cons 0 d) d)"), "((0 1 . 2) (1 . 2))");
}

// Nesting never recurses on the program's stack: reading, printing, comparing, handing to a
// plug-in and freeing all go through; evaluation stops at its named depth.
TEST_F(Lisp, DeepNestingReadsPrintsComparesAndFrees) {
  const int depth = 20000;
  const std::string nested = std::string(depth, '(') + "1" + std::string(depth, ')');
  EXPECT_EQ(evalPrinted("(quote " + nested + ")"), nested);
  EXPECT_EQ(evalPrinted("(equal '" + nested + " (read \"" + nested + "\"))"), "T");
  const std::string quotes = evalPrinted(std::string(depth, '\'') + "x");
  EXPECT_EQ(quotes.size(), (depth - 1) * std::string("(QUOTE )").size() + 1);
  std::string calls;
  for (int k = 0; k < depth; ++k) calls += "(list ";
  calls += std::string(depth, ')');
  EXPECT_NE(evalPrinted(calls).find("profondeur de pile excessive"), std::string::npos);

  // A list 100,000 deep built in a loop, printed, compared, passed to a plug-in and dropped.
  defun("echo", 1);
  handler() = [](int) { acedRetList(acedGetArgs()); };
  EXPECT_EQ(evalPrinted("(setq p nil) (repeat 100000 (setq p (list p))) (length p)"), "1");
  const std::string printed = evalPrinted("p");
  EXPECT_EQ(printed.size(), 2u * 100000 + 3);
  EXPECT_EQ(printed.substr(0, 4), "((((");
  EXPECT_EQ(evalPrinted("(equal p (car (echo p)))"), "T");
  EXPECT_EQ(evalPrinted("(setq p nil)"), "nil");
}

TEST_F(Lisp, MessagesCutLongWords) {
  const std::string word(1'000'000, 'x');
  const std::string error = evalPrinted("(" + word + " 1)");
  EXPECT_EQ(error.rfind("ERREUR: fonction non définie: XXX", 0), 0u) << error.substr(0, 100);
  EXPECT_LT(error.size(), 400u);
  EXPECT_LT(evalPrinted("(+ 1 \"" + word + "\")").size(), 400u);
}

TEST_F(Lisp, ErrorsSayWhatWentWrong) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"(inconnue 1)", "fonction non définie: INCONNUE"},
      {"(+ 1 \"a\")", "type d'argument incorrect"},
      {"(car 1)", "type d'argument incorrect"},
      {"(/ 1 0)", "division par zéro"},
      {"(+ 1 2", "parenthèse fermante manquante"},
      {"\"abc", "chaîne non terminée"},
      {"(1 2)", "fonction incorrecte"},
      {"(setq 1 2)", "symbole attendu"},
      {"(defun boucle () (boucle)) (boucle)", "profondeur de pile excessive"},
  };
  for (const auto& c : cases) {
    const std::string got = evalPrinted(c.text);
    EXPECT_EQ(got.rfind("ERREUR: ", 0), 0u) << c.text << " -> " << got;
    EXPECT_NE(got.find(c.message), std::string::npos) << c.text << " -> " << got;
  }
}

TEST_F(Lisp, PluginFunctionReceivesArgumentsAsTheHostPassesThem) {
  defun("c:Essai", 7);
  std::vector<int> types;
  int code = -1;
  handler() = [&](int) {
    code = acedGetFunCode();
    for (const resbuf* rb = acedGetArgs(); rb != nullptr; rb = rb->rbnext) types.push_back(rb->restype);
  };
  EXPECT_EQ(evalPrinted("(C:ESSAI 1 70000 2.5 \"s\" '(1 2) '(1 2 3) '(1 \"a\") '(1 . 2) nil T (princ))"), "nil");
  EXPECT_EQ(code, 7);
  const std::vector<int> expected = {RTSHORT, RTLONG, RTREAL, RTSTR, RTPOINT, RT3DPOINT,
                                     RTLB,    RTSHORT, RTSTR, RTLE,  RTLB,    RTSHORT,
                                     RTSHORT, RTDOTE,  RTNIL, RTT,   RTNIL};
  EXPECT_EQ(types, expected);
  EXPECT_EQ(acedGetFunCode(), RTERROR);  // outside a call
  EXPECT_EQ(acedGetArgs(), nullptr);
}

// An allocation that fails (here in a plug-in's function) ends the evaluation with an error and
// leaves the evaluator as before: a defun's bindings restored, no plug-in call left open.
TEST_F(Lisp, MemoryRunningOutIsAnErrorOfTheEvaluation) {
  defun("gourmand", 3);
  handler() = [](int) { throw std::bad_alloc(); };
  expectPrinted({{"(setq x 1) (defun f (x / y) (setq y 2) (gourmand x)) (f 5)", "ERREUR: mémoire insuffisante"},
                 {"(list x y)", "(1 nil)"}});
  EXPECT_EQ(acedGetFunCode(), RTERROR);
  EXPECT_EQ(acedGetArgs(), nullptr);
  handler() = nullptr;
  expectPrinted({{"(f 6)", "nil"}});
  // A string beyond the ceiling is refused before it is made.
  zr::lisp::setStringCeiling(64);
  expectPrinted({{"(setq s \"0123456789abcdef\") (repeat 3 (setq s (strcat s s)))", "ERREUR: mémoire insuffisante"},
                 {"(strlen s)", "64"}});
  zr::lisp::setStringCeiling(0);
  EXPECT_GT(zr::lisp::stringCeiling(), 64u);
  // Strings kept side by side, each far below that ceiling, stop at the memory ceiling: 64 MiB
  // more than the program holds now takes fewer than a hundred of a mebibyte (each made and
  // copied into its list).
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  ASSERT_NE(statm, nullptr);
  unsigned long long pages = 0, resident = 0;
  ASSERT_EQ(std::fscanf(statm, "%llu %llu", &pages, &resident), 2);
  std::fclose(statm);
  zr::lisp::setMemoryCeiling(static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + (size_t(64) << 20));
  expectPrinted({{"(setq m \"0123456789abcdef\") (repeat 16 (setq m (strcat m m))) (strlen m)", "1048576"},
                 {"(setq l nil) (repeat 100 (setq l (cons (strcat m \"x\") l)))", "ERREUR: mémoire insuffisante"},
                 {"(< 0 (length l) 64)", "T"}});
  zr::lisp::setMemoryCeiling(0);
  EXPECT_GT(zr::lisp::memoryCeiling(), size_t(64) << 20);
}

// The memory the program holds now, in bytes.
size_t residentNow() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  unsigned long long pages = 0, resident = 0;
  if (statm == nullptr) return 0;
  const bool lu = std::fscanf(statm, "%llu %llu", &pages, &resident) == 2;
  std::fclose(statm);
  return lu ? static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// Lists are bounded as strings are, and so are the copies of a string that the evaluation makes
// (a variable read, arguments handed over): before, a list doubled by append grew without bound
// (7 GB for 2^25 items), and (setq s (strcat s s)) took several times its string's size past the
// memory ceiling.
TEST_F(Lisp, ListsAndCopiesOfStringsAreBoundedAsStringsAre) {
  // A list past the ceiling (1 MiB: a few thousand items), made by append, cons or mapcar.
  zr::lisp::setStringCeiling(size_t(1) << 20);
  expectPrinted({{"(setq l '(1 2 3 4 5 6 7 8)) (repeat 14 (setq l (append l l))) (length l)", "ERREUR: mémoire insuffisante"},
                 {"(< 1000 (length l) 100000)", "T"},
                 {"(setq c nil) (repeat 200000 (setq c (cons 1 c))) (length c)", "ERREUR: mémoire insuffisante"},
                 {"(< 1000 (length c) 200000)", "T"},
                 {"(setq l nil c nil) (length l)", "0"}});
  zr::lisp::setStringCeiling(0);
  // Copies of a string of 4 MiB, each below the string ceiling, stop at the memory ceiling set
  // 24 MiB above what the program holds.
  expectPrinted({{"(setq m \"0123456789abcdef\") (repeat 18 (setq m (strcat m m))) (strlen m)", "4194304"}});
  zr::lisp::setMemoryCeiling(residentNow() + (size_t(24) << 20));
  expectPrinted({{"(setq a m b m c m d m e m f m g m h m) (strlen h)", "ERREUR: mémoire insuffisante"}});
  zr::lisp::setMemoryCeiling(0);
  expectPrinted({{"(setq m nil a nil b nil c nil d nil e nil f nil g nil h nil)", "nil"}});
}

TEST_F(Lisp, PluginResultsReachLispAsSet) {
  defun("resultat", 1);
  std::function<void()> set;
  handler() = [&](int) {
    if (set) set();
  };
  const ads_point p = {1.0, 2.0, 3.5};
  const ads_name e = {0x2f, 1};
  struct Case {
    std::function<void()> set;
    const char* printed;
  } cases[] = {
      {nullptr, "nil"},  // a function that sets nothing returns nil
      {[] { acedRetVoid(); }, ""},
      {[] { acedRetT(); }, "T"},
      {[] { acedRetInt(-3); }, "-3"},
      {[] { acedRetReal(0.25); }, "0.25"},
      {[] { acedRetStr("é\"t"); }, "\"é\\\"t\""},
      {[&] { acedRetPoint(p); }, "(1.0 2.0 3.5)"},
      {[&] { acedRetName(e, RTENAME); }, "<Entity name: 2f>"},
      {[&] { acedRetName(e, RTPICKS); }, "<Selection set: 47>"},
      {[] {
         resbuf* rb = acutBuildList(RTLB, RTSHORT, 1, RTSTR, "un", RTDOTE, RTLB, RTSHORT, 2, RTSTR, "deux",
                                    RTDOTE, 0);
         acedRetList(rb);
         acutRelRb(rb);
       },
       "((1 . \"un\") (2 . \"deux\"))"},
      {[] {
         resbuf* rb = acutBuildList(RTSHORT, 1, RTLB, RTREAL, 2.0, RTLE, 0);
         acedRetList(rb);
         acutRelRb(rb);
       },
       "(1 (2.0))"},
      {[] { acedRetNil(); acedRetInt(4); }, "4"},  // the last call wins
  };
  for (const auto& c : cases) {
    set = c.set;
    EXPECT_EQ(evalPrinted("(resultat)"), c.printed);
  }
  EXPECT_EQ(acedRetInt(1), RTERROR);  // outside a call
}

TEST_F(Lisp, DefinitionsBelongToTheirDocumentAndApplication) {
  defun("pl_test", 3);
  EXPECT_TRUE(zr::lisp::isDefinedFunction("PL_TEST"));
  int other = 0;
  zr::lisp::setCurrentDocument(&other);
  EXPECT_FALSE(zr::lisp::isDefinedFunction("pl_test"));
  EXPECT_NE(evalPrinted("(pl_test)").find("fonction non définie"), std::string::npos);
  zr::lisp::dropDocument(&other);
  zr::lisp::setCurrentDocument(&doc_);

  zr::lisp::setCurrentApp(&app_);
  EXPECT_EQ(acedUndef("pl_test", 4), RTERROR);  // wrong code
  EXPECT_EQ(acedUndef("PL_TEST", 3), RTNORM);
  EXPECT_EQ(acedUndef("pl_test", 3), RTERROR);  // gone
  EXPECT_EQ(acedDefun("", 1), RTERROR);
  zr::lisp::setCurrentApp(nullptr);
  EXPECT_EQ(acedDefun("orphelin", 1), RTERROR);  // no application being served

  defun("a_oublier", 1);
  zr::lisp::forgetApp(&app_);
  EXPECT_FALSE(zr::lisp::isDefinedFunction("a_oublier"));
}

TEST_F(Lisp, RegisteredFunctionIsCalledDirectly) {
  defun("direct", 9);
  static int directCalls = 0;
  int invokes = 0;
  handler() = [&](int) { ++invokes; };
  zr::lisp::setCurrentApp(&app_);
  ASSERT_EQ(acedRegFunc([]() { ++directCalls; return acedRetInt(acedGetFunCode()); }, 9), RTNORM);
  zr::lisp::setCurrentApp(nullptr);
  EXPECT_EQ(evalPrinted("(direct)"), "9");
  EXPECT_EQ(directCalls, 1);
  EXPECT_EQ(invokes, 0);  // no invoke message when a function is registered
  EXPECT_EQ(acedRegFunc([]() { return RTNORM; }, 1), RTERROR);  // outside an application
}

TEST_F(Lisp, InvokeCallsBuiltinsAndPluginFunctions) {
  resbuf* args = acutBuildList(RTSTR, "+", RTSHORT, 2, RTREAL, 0.5, 0);
  resbuf* result = nullptr;
  ASSERT_EQ(acedInvoke(args, &result), RTNORM);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->restype, RTREAL);
  EXPECT_DOUBLE_EQ(result->resval.rreal, 2.5);
  acutRelRb(result);
  acutRelRb(args);

  defun("double_pt", 2);
  handler() = [](int) {
    const resbuf* a = acedGetArgs();
    ads_point p = {a->resval.rpoint[0] * 2, a->resval.rpoint[1] * 2, 0};
    acedRetPoint(p);
  };
  const ads_point in = {1, 2, 0};
  args = acutBuildList(RTSTR, "double_pt", RTPOINT, in, 0);
  ASSERT_EQ(acedInvoke(args, &result), RTNORM);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->restype, RT3DPOINT);
  EXPECT_DOUBLE_EQ(result->resval.rpoint[1], 4.0);
  acutRelRb(result);
  acutRelRb(args);

  args = acutBuildList(RTSTR, "nulle_part", 0);
  EXPECT_EQ(acedInvoke(args, &result), RTERROR);
  EXPECT_EQ(result, nullptr);
  acutRelRb(args);
}

TEST_F(Lisp, PrincWritesToTheCommandLine) {
  zr::Console::instance().takeOutput();
  EXPECT_EQ(evalPrinted("(princ \"a\\tb\") (prin1 \"c\")"), "\"c\"");
  EXPECT_EQ(zr::Console::instance().takeOutput(), "a\tb\"c\"");
}

TEST(LispReader, NeedsMoreInputWhileParenthesesAreOpen) {
  EXPECT_TRUE(zr::lisp::needsMoreInput("(setq a (list 1"));
  EXPECT_TRUE(zr::lisp::needsMoreInput("(princ \"(\""));
  EXPECT_FALSE(zr::lisp::needsMoreInput("(princ \")\") ; ("));
}

}  // namespace
