// The host's LISP: reading and printing, evaluation and its errors, and the plug-in interface
// (argument types handed over, results set, definitions per document).
#include <gtest/gtest.h>

#include <functional>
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
  struct Case {
    const char* text;
    const char* printed;
  } cases[] = {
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
  };
  for (const auto& c : cases) EXPECT_EQ(evalPrinted(c.text), c.printed) << c.text;
}

TEST_F(Lisp, EvaluatesForms) {
  struct Case {
    const char* text;
    const char* printed;
  } cases[] = {
      {"(+ 1 2 3)", "6"},
      {"(/ 7 2)", "3"},
      {"(/ 7 2.0)", "3.5"},
      {"(- 5)", "-5"},
      {"(* 65536 65536)", "0"},  // 32-bit integers wrap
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
  };
  for (const auto& c : cases) EXPECT_EQ(evalPrinted(c.text), c.printed) << c.text;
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
